// languages-preview LANGUAGE WINDOW [--dark] [--page N] [--shot FILE]
//   LANGUAGE: lang_EN or a shipped language's identifier (lang_DE, lang_RU, lang_AR, ...)
//   WINDOW: main | dialog | welcome
// Applies the language as the editor does at start, shows the window and, with --shot, saves a
// picture of the screen once it has settled and quits. --dark uses the editor's dark style;
// --page shows the welcome window's page N (0 to 4).
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/DialogRoutines.h"
#include "services/languages/Lang.h"
#include "services/startup/AppFolders.h"
#include "services/settings/SettingsIO.h"
#include "services/styles/InterfaceStyles.h"
#include "services/welcome/TWelcomeForm.h"
#include "view/services/LanguageBox.h"
#include "view/main/Ribbon.h"
#include "view/main/TGUI.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace tabrino;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString language = args.value(1, QStringLiteral("lang_EN"));
    const QString which = args.value(2, QStringLiteral("main"));
    const qsizetype shotAt = args.indexOf(QStringLiteral("--shot"));
    const QString shot = shotAt > 0 ? args.value(shotAt + 1) : QString();
    // Built four levels below the build folder, one deeper than the programs look.
    if (ShippedDataDir().isEmpty())
        SetShippedDataDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../../../data"));
    InterfaceStyles::Apply(args.contains(QStringLiteral("--dark")) ? QStringLiteral("Windows10 SlateGray")
                                                                   : QStringLiteral("Windows"));
    if (!Lang::LoadLanguageFromLocale(language)) {
        std::fprintf(stderr, "The language %s cannot be loaded\n", qPrintable(language));
        return 1;
    }
    const auto takeShot = [shot] {
        if (!shot.isEmpty()) QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
        // exit, not quit: quitting asks every window to close, and the welcome window asks back.
        QCoreApplication::exit(0);
    };
    const auto later = [&takeShot](int ms) {
        QTimer::singleShot(ms, qApp, [&takeShot] { takeShot(); });
    };

    std::unique_ptr<QWidget> window;
    if (which == u"welcome") {
        auto* welcome = new TWelcomeForm(Lang::AvailableLanguages(),
                                         LanguageById(language)->DisplayName);
        welcome->setAttribute(Qt::WA_DeleteOnClose, false);
        window.reset(welcome);
        welcome->move(40, 40);
        const qsizetype pageAt = args.indexOf(QStringLiteral("--page"));
        for (int page = pageAt > 0 ? args.value(pageAt + 1).toInt() : 0; page > 0; --page)
            welcome->Next();
        welcome->show();
    } else if (which == u"dialog") {
        later(800);
        ShowMessageDialog(MessageTables::Current().Dialogs[25], LangText(4), ctQuestion,
                          Buttons(mbYes, mbNo, mbCancel), cbprFluent, static_cast<TColor>(0xFF000005),
                          false, 255, true);
        return 0;
    } else {
        auto* gui = new TGUI(UserSettings());
        window.reset(gui);
        InstallLanguageBox(*gui)->Fill(Lang::AvailableLanguages(), LanguageById(language)->DisplayName);
        gui->MenuHold().SelectTab(gui->MenuHold().Tabs()->tabText(gui->MenuHold().Tabs()->count() - 2));
        gui->move(20, 20);
        gui->resize(1000, 560);
        gui->show();
    }
    if (!shot.isEmpty()) later(800);
    return QApplication::exec();
}
