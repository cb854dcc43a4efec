#include "view/main/EditorStartup.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/FormPlacement.h"
#include "kit/paths/FileTypes.h"
#include "services/languages/Lang.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"
#include "services/startup/AppLifetime.h"
#include "services/startup/DecorateForm.h"
#include "services/startup/SingleInstance.h"
#include "services/startup/TInitScreen.h"
#include "services/startup/WindowPlacement.h"
#include "services/styles/InterfaceStyles.h"
#include "services/welcome/TWelcomeForm.h"
#include "view/services/LanguageBox.h"
#include "view/main/TGUI.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>

namespace tabrino {

// The default end exits the Qt event loop with the given code; the executable path comes from the
// running binary.
EditorStartup::EditorStartup()
    : EndProgram([](int code) { QCoreApplication::exit(code); }),
      ExecutablePath(QCoreApplication::applicationFilePath()) {}

EditorStartup::~EditorStartup() {
    // The welcome window is created with new in StepFirstRun; QPointer is null once that window
    // has been destroyed, so it is only deleted while it still exists.
    if (WelcomeWindow) delete WelcomeWindow.data();
}

bool EditorStartup::Start(const QStringList& args) {
    // The windows of the start, the main window first.
    Main = std::make_unique<TGUI>(UserSettings());
    Init = std::make_unique<TInitScreen>();
    RegisterTerminateWindow(Main.get());
    RegisterTerminateWindow(Init.get());
    DecorateForm(*Main);
    LanguageList = InstallLanguageBox(*Main);
    // The main window's timers stay stopped until StepFinish turns them on.
    Main->Timers().SetRunning(false);
    // The close query receives Save as its way to store unsaved changes, using Save's result.
    Main->CloseQuery = [this] { return FormCloseQuery(*Main, [this] { return Main->Commands().Save(); }); };
    // Closing the start-up screen ends the program only when the main window accepts its own
    // close.
    Init->OnCloseWhileVisible = [this] {
        if (Main->close()) EndProgram(0);
    };
    Init->Sequence().RunStep = [this](int step) { return RunStep(step); };

    // The restore prompt is handed over as a callback; when the command line asks the program to
    // end, Start returns false and no window is shown.
    Cmd = ExamineCommandLine(args, [] {
        return RunRestorePrompt(AppData(), [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    });
    if (Cmd.EndProgram) return false;
    Main->SetDebugMode(Cmd.Debug);

    Init->LoadTM().start();
    Init->SetVersionLine(QStringLiteral("Version ") + QStringLiteral(TABRINO_VERSION_TEXT));
    Main->Timers().HideMForm.start();
    // Moves the main window left by its own width so it sits off screen while the start runs.
    Main->move(-Main->width(), Main->y());

    // Without quick start the screen is centred and shown and its timer is started; quick start
    // stops both timers and runs every step at once instead.
    if (!Cmd.QuickStart) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            Init->move(screen->geometry().center() - Init->rect().center());
        Init->show();
        Init->activateWindow();
    } else {
        Init->LoadTM().stop();
        Main->Timers().HideMForm.stop();
        Init->Sequence().RunAllSteps();
    }
    return true;
}

bool EditorStartup::RunStep(int step) {
    switch (step) {
    case StartupSequence::Languages:
        // Counted each time, so callers can see how often the languages were loaded.
        ++LanguageLoadCount;
        Lang::LoadLanguageFiles();
        LanguageList->Fill(Lang::AvailableLanguages(), Lang::ChosenDisplayName());
        return false;
    case StartupSequence::FirstRun:
        return StepFirstRun();
    case StartupSequence::SettingsAndDocument:
        StepSettingsAndDocument();
        return false;
    case StartupSequence::Window:
        StepWindow();
        return false;
    case StartupSequence::Finish:
        StepFinish();
        return false;
    default:
        return false;
    }
}

bool EditorStartup::StepFirstRun() {
    // An existing data folder means this is not a first run, so the sequence moves straight on.
    if (QFileInfo(AppData()).isDir()) return false;
    Init->hide();
    // Nothing advances while the welcome window is open; its finish starts the timer again.
    Init->LoadTM().stop();
    // When the single-instance lock cannot be acquired, the program ends with code 0 and true is
    // returned.
    Instance = std::make_unique<SingleInstance>(InstanceName(ExecutablePath));
    if (!Instance->Acquire([this] {
            Main->showNormal();
            Main->raise();
            Main->activateWindow();
        })) {
        EndProgram(0);
        return true;
    }
    auto* welcome = new TWelcomeForm(Lang::AvailableLanguages(), QStringLiteral("English"));
    WelcomeWindow = welcome;
    // A language chosen here applies at once; "langset.ini" is written at the finish, when the
    // data folder exists.
    welcome->OnLanguageChosen = [](const QString& name) { Lang::LanguageChange(name, true); };
    welcome->OnFinish = [this](const WelcomeChoices& choices) { WelcomeFinish(choices); };
    welcome->OnCancelSetup = [this] { EndProgram(0); };
    DecorateForm(*welcome);
    CentreFormOver(welcome, nullptr, true);
    welcome->activateWindow();
    // Restarts the hiding timer and moves the main window off screen again while the welcome
    // window is open.
    Main->Timers().HideMForm.start();
    Main->move(-Main->width(), Main->y());
    return true;
}

void EditorStartup::WelcomeFinish(const WelcomeChoices& choices) {
    // The pointer is null if the welcome window was already destroyed.
    if (WelcomeWindow) WelcomeWindow->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        Main->move(screen->geometry().center() - Main->rect().center());
    const QString data = AppData();
    QDir().mkpath(data);
    QDir().mkpath(data + QStringLiteral("Temp"));
    // The language is saved only when the chosen name matches a known language.
    if (const LanguageInfo* language = LanguageByName(choices.Language))
        Lang::SaveLanguageSetting(language->Identifier);
    LanguageList->Fill(Lang::AvailableLanguages(), Lang::ChosenDisplayName());
    Main->MsLog(DIALOGS(115), 1, -1, false);
    TUserSettings& settings = UserSettings();
    if (choices.FileAssociations) {
        try {
            RegisterFileType(QStringLiteral("tabrino"), DIALOGS(126), ShippedDataDir() +
                             QStringLiteral("icons/hicolor/scalable/apps/tabrino.svg"),
                             true, ExecutablePath);
        } catch (const std::exception&) {
            // The association is a convenience; the editor works without it.
        }
    }
    // The theme is recorded in the settings only when applying it succeeded.
    if (choices.DarkTheme && InterfaceStyles::Apply(QStringLiteral("Windows10 SlateGray")))
        settings.Theme = QStringLiteral("Windows10 SlateGray");
    settings.AutoOpenLastDocument = choices.OpenLastDocument;
    settings.CheckUpdatesAtStartup = choices.CheckForUpdates;
    // Resumes the paused sequence and restarts the timer that StepFirstRun stopped.
    Init->Sequence().ResumeAfterWait();
    Init->LoadTM().start();
}

void EditorStartup::StepSettingsAndDocument() {
    try {
        InitializeApplication(Cmd.StartDocument);
        // The opened document is the first state Undo returns to: the first snapshot is taken
        // (silently) at the first tick, before any edit.
        Mgr::ClearUndoRedo();
        // The backup window needs the workspace: leftovers of an interrupted backup or restore,
        // the age rule and the backup timer.
        Main->Services().StartUp();
    } catch (const std::exception&) {
        TerminateApplication(QStringLiteral(
            "A Severe error occured while loading the application system. Please contact the "
            "developer for more information. E9"));
    }
    Main->ApplySettings();
}

void EditorStartup::StepWindow() {
    try {
        // A missing or unreadable position file is ignored, and the window keeps its current
        // placement.
        LoadPlacement(*Main, AppData() + QStringLiteral("position.dat"));
    } catch (...) {
    }
    // The update check is deferred to a timer rather than run during start-up.
    if (UserSettings().CheckUpdatesAtStartup) Main->Timers().DelayedUpdateCheck.start();
}

void EditorStartup::StepFinish() {
    // The flag makes the finish take effect only once, even if the step is reached again.
    if (Finished) return;
    Finished = true;
    Init->hide();
    Init->LoadTM().stop();
    // The main window is shown for good now; the start-up's hiding timer must not hide it.
    Main->Timers().HideMForm.stop();
    Main->Timers().SetRunning(true);
    Main->show();
    Main->raise();
    Main->activateWindow();
    Main->PlaceProjectButton();
    // The grid takes the keys; a focused search box would also keep a caret blinking.
    Main->GHold().setFocus();
    Main->Services().ShowStartupTips();
}

} // namespace tabrino
