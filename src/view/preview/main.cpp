// windows-preview WINDOW [--shot FILE] [--dark]
//   WINDOW: picker0 .. picker6 | search | search-expanded | stats | stats-done | favorites |
//           access | access-old (a document protected with the older cipher)
// Shows one window over a demo document; with --shot, saves a picture of the screen once the
// window has settled and quits.
// windows-preview clip-copy SECONDS: copies a 3 x 2 block to the clipboard and keeps it there.
// windows-preview clip-paste: pastes the clipboard at cell (0, 0) and prints the cells written.
#include "engine/grid/Mgr.h"
#include "services/access/TAccess.h"
#include "view/clipboard/ClipboardCommands.h"
#include "view/favorites/FavMenu.h"
#include "view/picker/TPopPick.h"
#include "view/search/TSearchForm.h"
#include "view/stats/TStats.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>

using namespace tabrino;

namespace {

void DemoDocument(int lines) {
    Mgr::ArraySize() = {10, lines};
    Mgr::SetArrayLimits();
    for (int y = 0; y < lines; ++y)
        Mgr::SetCell(QStringLiteral("item %1 of 42 apples").arg(y), y, y % 10, false);
    Mgr::View().SelectionAnchor = {1, 2};
    Mgr::View().SelectionEnd = {3, 5};
}

void DarkPalette(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0, 120, 215));
    app.setPalette(p);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString which = args.value(1, QStringLiteral("search"));
    const qsizetype shotAt = args.indexOf(QStringLiteral("--shot"));
    const QString shot = shotAt > 0 ? args.value(shotAt + 1) : QString();
    if (args.contains(QStringLiteral("--dark"))) DarkPalette(app);

    if (which == QStringLiteral("clip-copy") || which == QStringLiteral("clip-paste")) {
        Mgr::ArraySize() = {4, 20};
        ClipboardCommands clip;
        Mgr::View().hpos = 0;
        Mgr::View().vpos = 0;
        if (which == QStringLiteral("clip-copy")) {
            Mgr::SetArrayLimits();
            const QStringList cells = QStringLiteral("name,qty,note,bolt,12,it's <b>").split(u',');
            for (int i = 0; i < cells.size(); ++i) Mgr::SetCell(cells[i], i / 3, i % 3, false);
            Mgr::View().SelectionAnchor = {0, 0};
            Mgr::View().SelectionEnd = {2, 1};
            clip.Copy1Click(false);
            QTimer::singleShot(args.value(2, QStringLiteral("30")).toInt() * 1000, &app, &QApplication::quit);
            return app.exec();
        }
        Mgr::SetArrayLimits();
        Mgr::ClearDataBase();
        clip.Paste1Click(false);
        for (int y = 0; y < 4; ++y) {
            QStringList row;
            for (int x = 0; x < 4; ++x) row.append(Mgr::GetCell(y, x, false));
            std::printf("%s\n", qPrintable(row.join(QStringLiteral(" | "))));
        }
        return 0;
    }

    QWidget backdrop;
    backdrop.setWindowTitle(QStringLiteral("backdrop"));
    backdrop.resize(900, 620);
    backdrop.move(40, 40);
    backdrop.show();

    std::unique_ptr<QWidget> window;
    int settle = 600;
    if (which.startsWith(QStringLiteral("picker"))) {
        DemoDocument(1728);
        auto* picker = new TPopPick;
        picker->StartInterfaceAt(TPickUI(which.mid(6).toInt()), QPoint(200, 150));
        window.reset(picker);
    } else if (which.startsWith(QStringLiteral("search"))) {
        DemoDocument(1728);
        auto* form = new TSearchForm;
        form->InitSearch(&backdrop);
        form->Text->setText(QStringLiteral("apples"));
        if (which == QStringLiteral("search-expanded")) form->AdvOptionRevealClick();
        QTimer::singleShot(100, form, [form] { form->FindClick(); });
        window.reset(form);
    } else if (which.startsWith(QStringLiteral("stats"))) {
        const bool done = which == QStringLiteral("stats-done");
        DemoDocument(done ? 1728 : 3'000'000);
        auto* stats = new TStats;
        stats->Present(&backdrop);
        stats->CalculateAll();
        settle = done ? 1500 : 250;
        window.reset(stats);
    } else if (which.startsWith(QStringLiteral("access"))) {
        DemoDocument(1728);
        Mgr::Doc().EncryptionEnabled = true;
        Mgr::Doc().DocumentPassword = QStringLiteral("demo");
        Mgr::Doc().LegacyProtection = which == QStringLiteral("access-old");
        auto* access = new TAccess(&backdrop);
        access->move(backdrop.frameGeometry().center() - access->rect().center());
        access->show();
        window.reset(access);
    } else if (which == QStringLiteral("favorites")) {
        DemoDocument(1728);
        auto* menu = new FavMenu;
        menu->AddFavoriteEntry(QStringLiteral("Invoices"), 40);
        menu->AddFavoriteEntry(QStringLiteral("Suppliers"), 120);
        menu->popup(QPoint(120, 120));
        window.reset(menu);
    }
    if (!shot.isEmpty()) {
        QTimer::singleShot(settle, &app, [&app, shot] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
            app.quit();
        });
    }
    return app.exec();
}
