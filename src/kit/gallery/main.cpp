// kit-gallery: shows every control and every dialog kind of the kit for review.
//
//   kit-gallery [--dark] [--no-sync] [--dialog NAME]
//
// --dark uses a dark palette, --no-sync turns off the application-wide button style (which the
// editor turns on when its settings load), --dialog opens one dialog over the gallery at start.
#include "GalleryPalette.h"
#include "GalleryWindow.h"

#include "kit/dialogs/DialogButtons.h"
#include "kit/drawing/KitValues.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kit-gallery"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
    const QCommandLineOption noSync(QStringLiteral("no-sync"),
                                    QStringLiteral("Buttons ignore the application-wide style."));
    const QCommandLineOption dialog(
        QStringLiteral("dialog"),
        QStringLiteral("Open a dialog at start: %1.")
            .arg(tabrino::gallery::GalleryWindow::DialogNames().join(QStringLiteral(", "))),
        QStringLiteral("name"));
    parser.addOptions({dark, noSync, dialog});
    parser.process(app);

    tabrino::gallery::ApplyPalette(parser.isSet(dark));
    tabrino::ButtonGlobalSync = !parser.isSet(noSync);
    // Reviewing the look needs no sound.
    tabrino::SetMessageBeepHandler([](int) {});

    tabrino::gallery::GalleryWindow window;
    window.show();
    if (parser.isSet(dialog)) {
        const QString name = parser.value(dialog);
        if (!tabrino::gallery::GalleryWindow::DialogNames().contains(name)) {
            qWarning("unknown dialog: %s", qPrintable(name));
            return 2;
        }
        QTimer::singleShot(300, [name] { tabrino::gallery::GalleryWindow::OpenDialog(name); });
    }
    return QApplication::exec();
}
