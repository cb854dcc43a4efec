// services-preview WINDOW [--dark] [--rtl] [--locale ID] [--shot FILE]
//   WINDOW: update0 .. update4 (the update window in each state, driven by a loopback server)
//         | help | help1 .. help6 (a topic) | feedback | screenshot | tips | about | about-egg
//         | terms | maker | lemons
// Shows one window over a plain stand-in main window; with --shot, saves a picture of the
// screen once the window has settled and quits.
#include "services/about/TAboutUILicense.h"
#include "services/help/TFeedbackForm.h"
#include "services/help/THelpForm.h"
#include "services/help/HelpTopics.h"
#include "services/about/TLemonForm.h"
#include "services/help/TScreenshotTool.h"
#include "services/help/TTips.h"
#include "services/about/TToSForm.h"
#include "services/about/TVelSoftwareUI.h"
#include "services/styles/InterfaceStyles.h"
#include "services/update/TUpdateForm.h"
#include "services/startup/AppFolders.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace tabrino;

namespace {

// Answers every request with `answer`, or never when it is empty.
class Server {
public:
    explicit Server(const QByteArray& answer) {
        // Port 0 lets the system pick a free port on the loopback address; Url() reads the port
        // chosen.
        Tcp.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Tcp, &QTcpServer::newConnection, &Tcp, [this, answer] {
            while (QTcpSocket* socket = Tcp.nextPendingConnection()) {
                // Each readyRead drains the request, then, unless the answer is empty, writes a
                // minimal HTTP response carrying the length and closes; with an empty answer the
                // connection stays open with no reply.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                    socket->readAll();
                    if (answer.isEmpty()) return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(answer.size()) +
                                  "\r\nConnection: close\r\n\r\n" + answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/v.txt").arg(Tcp.serverPort())); }
    QTcpServer Tcp;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString window = args.value(1);
    // The value after --shot or --locale is the next argument; a flag given last yields an empty
    // string, and without --locale the locale is lang_EN.
    const QString shot = args.contains(QStringLiteral("--shot")) ? args.value(args.indexOf(QStringLiteral("--shot")) + 1) : QString();
    const QString locale = args.contains(QStringLiteral("--locale")) ? args.value(args.indexOf(QStringLiteral("--locale")) + 1) : QStringLiteral("lang_EN");
    InterfaceStyles::Apply(args.contains(QStringLiteral("--dark")) ? QStringLiteral("Windows10 Dark") : QStringLiteral("Windows10"));
    // --rtl mirrors every widget through the application's layout direction.
    if (args.contains(QStringLiteral("--rtl"))) app.setLayoutDirection(Qt::RightToLeft);

    QWidget main;
    main.setWindowTitle(QStringLiteral("  Tabrino - Main GUI"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Up to 1100×760, at least 80 pixels smaller than the available screen in each direction,
    // placed 40 pixels in from its top-left corner.
    main.resize(qMin(1100, screen.width() - 80), qMin(760, screen.height() - 80));
    main.move(screen.topLeft() + QPoint(40, 40));
    main.show();

    QWidget* shown = nullptr;
    // Lives until main returns, so the update form's client can reach it for the whole run.
    std::unique_ptr<Server> server;
    if (window.startsWith(QStringLiteral("update"))) {
        auto* form = new TUpdateForm(&main);
        // The digit after "update" picks the state; "update" alone or "update0" gives 0, which
        // shows the form without starting a check.
        const int state = window.mid(6).toInt();
        // The state indexes this array to choose the server's answer; state 4 gets a server that
        // never replies.
        const QByteArray answers[] = {"", "0.42.0", "0.43.0", "garbage", ""};
        if (state > 0) {
            server = std::make_unique<Server>(answers[state]);
            form->Client().SetUrl(server->Url());
            // State 3 then points the client at port 1 on the loopback address instead of the
            // server.
            if (state == 3) form->Client().SetUrl(QUrl(QStringLiteral("http://127.0.0.1:1/v.txt")));
            form->StartUpdateCheck();
        }
        shown = form;
    } else if (window.startsWith(QStringLiteral("help"))) {
        auto* form = new THelpForm(HelpRoot(), &main);
        // "help-loading" also gives topic 0 below, because "-loading" reads as no number.
        form->LoadingTimer().setInterval(window == QStringLiteral("help-loading") ? 60000 : 10);
        form->Open(locale);
        const int topic = window.mid(4).toInt();
        // The topic opens 100 ms later, after Open has run.
        if (topic > 0) QTimer::singleShot(100, form, [form, topic] { form->OpenTopic(topic); });
        shown = form;
    } else if (window == QStringLiteral("feedback")) {
        auto* form = new TFeedbackForm(&main);
        form->Prepare();
        shown = form;
    } else if (window == QStringLiteral("screenshot")) {
        shown = new TScreenshotTool(&main);
    } else if (window == QStringLiteral("tips")) {
        auto* form = new TTips(&main);
        form->NewTip();
        shown = form;
    } else if (window.startsWith(QStringLiteral("about"))) {
        auto* form = new TAboutUILicense(QString(), &main);
        // about-egg drops the picture at the notice's top-left corner before the window is shown.
        if (window == QStringLiteral("about-egg")) form->DropPicture(form->Notice->geometry().topLeft());
        shown = form;
    } else if (window == QStringLiteral("terms")) {
        // English passes an empty folder; any other locale passes its folder under the shipped
        // Lang directory.
        const QString folder = locale == QStringLiteral("lang_EN") ? QString() : ShippedDataDir() + QStringLiteral("Lang/") + locale;
        shown = new TToSForm(folder, &main);
    } else if (window == QStringLiteral("maker")) {
        shown = new TVelSoftwareUI(&main);
    } else if (window == QStringLiteral("lemons")) {
        auto* form = new TLemonForm(&main);
        form->Toggle(true);
        shown = form;
    } else {
        std::fprintf(stderr, "unknown window\n");
        return 2;
    }
    // Moves the pointer to the screen's corner, away from the window.
    QCursor::setPos(0, 0);
    shown->show();
    // Centred on the main window after show(), once the window's size is known.
    shown->move(main.geometry().center() - QPoint(shown->width() / 2, shown->height() / 2));
    if (!shot.isEmpty()) {
        QTimer::singleShot(1500, &app, [&app, shot, shown] {
            // The window alone, at the screen's pixel ratio.
            const QRect frame = shown->frameGeometry();
            // Grabs the screen region under the window's frame, title bar included, so anything
            // covering that region is captured too.
            QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(shot);
            app.quit();
        });
    }
    return app.exec();
}
