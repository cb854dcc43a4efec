// windows-preview WINDOW [--shot FILE] [--dark]
//   WINDOW: picker0 .. picker6 | search | search-expanded | stats | stats-done | favorites |
//           access | access-old (a document protected with the older cipher)
//           backup | projects-ribbon | projects-floating (the backup window and the project
//           picker under the main window's project button or the floating button, over demo
//           folders in a temporary folder)
// Shows one window over a demo document; with --shot, saves a picture of the screen once the
// window has settled and quits.
// windows-preview clip-copy SECONDS: copies a 3 x 2 block to the clipboard and keeps it there.
// windows-preview clip-paste: pastes the clipboard at cell (0, 0) and prints the cells written.
#include "engine/grid/Mgr.h"
#include "services/access/TAccess.h"
#include "services/backups/TBackupForm.h"
#include "services/projects/Tprojectpick.h"
#include "services/settings/SettingsIO.h"
#include "view/main/ProjectButton.h"
#include "view/main/Ribbon.h"
#include "view/main/TGUI.h"
#include "view/clipboard/ClipboardCommands.h"
#include "view/favorites/FavMenu.h"
#include "view/picker/TPopPick.h"
#include "view/search/TSearchForm.h"
#include "view/stats/TStats.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QToolButton>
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
    // The limits are set from the new size before any cell is written.
    Mgr::SetArrayLimits();
    for (int y = 0; y < lines; ++y)
        Mgr::SetCell(QStringLiteral("item %1 of 42 apples").arg(y), y, y % 10, false);
    Mgr::View().SelectionAnchor = {1, 2};
    Mgr::View().SelectionEnd = {3, 5};
}

void DarkPalette(QApplication& app) {
    // The Fusion style draws with the application palette, so the dark colours below show.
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

void WriteFile(const QString& path, const QByteArray& bytes) {
    // The parent folders are created first; a file that cannot be opened is skipped without a
    // message.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A data folder with a few backups and a workspace, in `root`.
TBackupPlaces DemoBackups(const QString& root) {
    const TBackupPlaces places{root + QStringLiteral("/data/Backups/"), root + QStringLiteral("/docs/Tabrino/"),
                               root + QStringLiteral("/data/docsstore.cfg")};
    for (const char* name : {"Workspace Manual-Backup 3-2-2022 9.5", "Workspace Auto-Backup 10-2-2022 14.30",
                             "Workspace Auto-Backup 11-2-2022 8.0", "Old documents"})
        WriteFile(places.BackupFolder + QString::fromUtf8(name) + QStringLiteral("/shop.tabrino"),
                  QByteArray(180000, 'x'));
    WriteFile(places.Workspace + QStringLiteral("shop.tabrino"), "x");
    return places;
}

void DemoProjects(const QString& data, const QString& workspace) {
    QByteArray list = "%DOCSSTORE%\r\n";
    const char* entries[][2] = {{"Default Project", "0"}, {"Shop inventory", "2"},
                                {"Club members", "8"},    {"Passwords", "6"}};
    for (const auto& e : entries)
        list += QByteArray(e[0]) + " $-|-$ " + e[1] + " $-|-$ " + workspace.toUtf8() +
                QByteArray(e[0]).toLower().replace(' ', '-') + ".tabrino $-|-$ \r\n";
    // This line has none of the separators the entries use.
    list += "broken line\r\n";
    WriteFile(data + QStringLiteral("docsstore.cfg"), list);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString which = args.value(1, QStringLiteral("search"));
    const qsizetype shotAt = args.indexOf(QStringLiteral("--shot"));
    // A --shot given as the last argument yields an empty name, so no picture is taken; shotAt > 0
    // keeps the program name out.
    const QString shot = shotAt > 0 ? args.value(shotAt + 1) : QString();
    if (args.contains(QStringLiteral("--dark"))) DarkPalette(app);

    if (which == QStringLiteral("clip-copy") || which == QStringLiteral("clip-paste")) {
        // Both clipboard modes use a 4-column, 20-line array.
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
            // The process stays alive for the given seconds (30 by default) so the copied content
            // stays on the clipboard, then quits.
            QTimer::singleShot(args.value(2, QStringLiteral("30")).toInt() * 1000, &app, &QApplication::quit);
            return app.exec();
        }
        Mgr::SetArrayLimits();
        // The array is emptied first, so the printout shows only what the paste wrote.
        Mgr::ClearDataBase();
        clip.Paste1Click(false);
        for (int y = 0; y < 4; ++y) {
            QStringList row;
            for (int x = 0; x < 4; ++x) row.append(Mgr::GetCell(y, x, false));
            std::printf("%s\n", qPrintable(row.join(QStringLiteral(" | "))));
        }
        return 0;
    }

    if (which == QStringLiteral("backup") || which.startsWith(QStringLiteral("projects"))) {
        // Declared first, the temporary folder is destroyed last, after the windows, and
        // QTemporaryDir then removes it with its demo files.
        QTemporaryDir root;
        std::unique_ptr<QWidget> shown;
        std::unique_ptr<TGUI> main;
        if (which == QStringLiteral("backup")) {
            auto* form = new TBackupForm(nullptr, DemoBackups(root.path()));
            ShowBackupWindow(*form, nullptr);
            form->move(60, 60);
            shown.reset(form);
        } else {
            const QString data = root.filePath(QStringLiteral("data/"));
            const QString workspace = root.filePath(QStringLiteral("docs/"));
            DemoProjects(data, workspace);
            // This is set before the main window is built, since TGUI is constructed from these
            // settings.
            UserSettings().AllowTopMenuButton = true;
            main = std::make_unique<TGUI>(UserSettings());
            main->resize(1100, 700);
            main->move(120, 80);
            main->show();
            auto* picker = new Tprojectpick(nullptr, data, workspace);
            shown.reset(picker);
            // The project picker opens 900 ms into the event loop, after the main window has been
            // shown.
            QTimer::singleShot(900, picker, [&main, picker, which] {
                QWidget* under = nullptr;
                if (which == QStringLiteral("projects-floating")) {
                    // No Q_OBJECT in the button: found by its name and a dynamic_cast.
                    auto* button = dynamic_cast<ProjectButton*>(main->findChild<QWidget*>(QStringLiteral("Thovbt")));
                    if (button) {
                        button->Follow(true);
                        under = button;
                    }
                } else {
                    main->MenuHold().Tabs()->setCurrentIndex(0); // File, which holds the button
                    // The last visible tool button whose text contains "Project" wins; with no
                    // match, under stays null.
                    for (QToolButton* b : main->findChildren<QToolButton*>())
                        if (b->isVisible() && b->text().contains(QStringLiteral("Project"))) under = b;
                }
                ShowProjectPicker(*picker, under);
            });
        }
        if (!shot.isEmpty()) {
            // The 1800 ms delay leaves time for the picker that opens at 900 ms.
            QTimer::singleShot(1800, &app, [&app, shot] {
                QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
                app.quit();
            });
        }
        return app.exec();
    }

    // A plain window behind every preview here; it is also handed to the search, stats and access
    // windows.
    QWidget backdrop;
    backdrop.setWindowTitle(QStringLiteral("backdrop"));
    backdrop.resize(900, 620);
    backdrop.move(40, 40);
    backdrop.show();

    std::unique_ptr<QWidget> window;
    // The default wait before the shot, in milliseconds; stats changes it below.
    int settle = 600;
    if (which.startsWith(QStringLiteral("picker"))) {
        DemoDocument(1728);
        auto* picker = new TPopPick;
        // "picker" has six characters, so "picker3" gives page 3, puSetBorderStyle, and a bare
        // "picker" gives 0.
        picker->StartInterfaceAt(TPickUI(which.mid(6).toInt()), QPoint(200, 150));
        window.reset(picker);
    } else if (which.startsWith(QStringLiteral("search"))) {
        DemoDocument(1728);
        auto* form = new TSearchForm;
        form->InitSearch(&backdrop);
        form->Text->setText(QStringLiteral("apples"));
        if (which == QStringLiteral("search-expanded")) form->AdvOptionRevealClick();
        // The search runs 100 ms after the event loop starts, with the form already set up.
        QTimer::singleShot(100, form, [form] { form->FindClick(); });
        window.reset(form);
    } else if (which.startsWith(QStringLiteral("stats"))) {
        const bool done = which == QStringLiteral("stats-done");
        // stats uses 3,000,000 lines with a 250 ms shot, and stats-done uses 1728 lines with a
        // 1500 ms shot, so the two pictures are taken at different points of CalculateAll's work.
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
        // The access window is centred on the backdrop's frame.
        access->move(backdrop.frameGeometry().center() - access->rect().center());
        access->show();
        window.reset(access);
    } else if (which == QStringLiteral("favorites")) {
        DemoDocument(1728);
        auto* menu = new FavMenu;
        menu->AddFavoriteEntry(QStringLiteral("Invoices"), 40);
        menu->AddFavoriteEntry(QStringLiteral("Suppliers"), 120);
        // The menu pops up at a fixed screen point, so the shot always finds it in the same place.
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
