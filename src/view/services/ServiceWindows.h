#pragma once
// The application services' windows as the main window reaches them: the backup window (made
// once the settings and the workspace are known, it runs the backup timer for the whole run),
// the project picker under the ribbon's project button or the floating button, and the update,
// help, about, tips, feedback and maker's windows by their ribbon commands.
#include <QString>

#include <memory>

class QWidget;

namespace tabrino {

class TBackupForm;
class TGUI;
class Tprojectpick;

class ServiceWindows {
public:
    explicit ServiceWindows(TGUI& gui);
    ~ServiceWindows();

    // After the settings and the workspace are read: the backup window with what an interrupted
    // backup or restore left, the age rule and the backup timer; the update window.
    void StartUp();
    // The backup timer follows the backup period setting again (after the settings change).
    void SyncBackupTimer();

    void ShowBackups();
    // The picker under `under`, or under the ribbon's project button when null.
    void ShowProjects(QWidget* under = nullptr);
    void ShowUpdateCenter();
    void ShowHelp();
    void ShowAbout();
    void ShowTips();
    void ShowFeedback();
    void ShowMaker();
    // At the end of start-up: the tips window when the setting asks for it.
    void ShowStartupTips();
    // The delayed start-up check: shows the update window only when a newer version exists.
    void StartupUpdateCheck();

    TBackupForm& Backups();
    Tprojectpick& Projects();

private:
    // The language folder of the language in use; empty for English, which is built in.
    static QString LanguageFolder();

    TGUI& Gui;
    std::unique_ptr<TBackupForm> Backup;
    std::unique_ptr<Tprojectpick> Picker;
    int WorkspaceListener = -1;
};

} // namespace tabrino
