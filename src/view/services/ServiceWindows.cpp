/*
 * Holds the main window's secondary windows and routes the ribbon's service commands to them. The
 * backup window and the project picker are created on first use and reused after that. The backup
 * window's reload and pre-restore hooks go through the main window's commands. A workspace-moved
 * listener, added in the constructor and removed in the destructor, rewrites the project list's
 * paths.
 */
#include "view/services/ServiceWindows.h"

#include "services/backups/TBackupForm.h"
#include "services/about/TAboutUILicense.h"
#include "services/help/TFeedbackForm.h"
#include "services/help/THelpForm.h"
#include "services/help/TTips.h"
#include "services/about/TVelSoftwareUI.h"
#include "services/languages/Lang.h"
#include "services/projects/ProjectList.h"
#include "services/projects/Tprojectpick.h"
#include "services/settings/WorkspaceEvents.h"
#include "services/startup/AppFolders.h"
#include "services/update/UpdateCenter.h"
#include "view/main/Ribbon.h"
#include "view/main/TGUI.h"

#include <QToolButton>

namespace tabrino {

ServiceWindows::ServiceWindows(TGUI& gui) : Gui(gui) {
    // A moved workspace takes the project list's paths with it; the backup window finds the new
    // workspace by itself.
    WorkspaceListener = AddWorkspaceMovedListener(
        [](const QString& oldFolder, const QString& newFolder) {
            RewriteProjectPaths(oldFolder, newFolder);
        });
}

ServiceWindows::~ServiceWindows() { RemoveWorkspaceMovedListener(WorkspaceListener); }

TBackupForm& ServiceWindows::Backups() {
    // Created once, with its hooks; later calls return the same window.
    if (!Backup) {
        Backup = std::make_unique<TBackupForm>();
        Backup->ReloadDocument = [this] { Gui.Commands().Reload(); };
        // A restore waits for an auto-save that is writing into the workspace.
        Backup->BeforeRestore = [this] { Gui.Commands().AutoSaveWriter().Wait(); };
    }
    return *Backup;
}

Tprojectpick& ServiceWindows::Projects() {
    if (!Picker) Picker = std::make_unique<Tprojectpick>();
    return *Picker;
}

void ServiceWindows::StartUp() {
    // StartUp creates the backup window through Backups() if it does not exist yet.
    Backups().StartUp();
    UpdateForm(&Gui);
}

void ServiceWindows::SyncBackupTimer() { Backups().SyncBackupTimer(); }

void ServiceWindows::ShowBackups() { ShowBackupWindow(Backups(), &Gui); }

void ServiceWindows::ShowProjects(QWidget* under) {
    if (!under) {
        // The ribbon's button of the project command.
        const QAction* command = Gui.Actions().Action(QStringLiteral("Mn_Project"));
        // The loop does not stop at a match, so the last visible button with the command wins.
        for (QToolButton* button : Gui.MenuHold().findChildren<QToolButton*>())
            if (command && button->defaultAction() == command && button->isVisible()) under = button;
    }
    // With no visible button, the picker is placed relative to the main window.
    ShowProjectPicker(Projects(), under ? under : &Gui);
}

void ServiceWindows::ShowUpdateCenter() { tabrino::ShowUpdateCenter(&Gui); }

void ServiceWindows::ShowHelp() { ShowHelpCenter(&Gui, Lang::CurrentLocale()); }

void ServiceWindows::ShowAbout() { tabrino::ShowAbout(&Gui, LanguageFolder()); }

void ServiceWindows::ShowTips() { tabrino::ShowTips(&Gui); }

void ServiceWindows::ShowFeedback() { tabrino::ShowFeedback(&Gui); }

void ServiceWindows::ShowMaker() { ShowMakerWindow(&Gui); }

void ServiceWindows::ShowStartupTips() { tabrino::ShowStartupTips(&Gui); }

void ServiceWindows::StartupUpdateCheck() { tabrino::StartupUpdateCheck(&Gui).Run(); }

QString ServiceWindows::LanguageFolder() {
    const QString locale = Lang::CurrentLocale();
    // An empty locale and lang_EN both give an empty folder; any other locale gives
    // ShippedDataDir() followed by "Lang/", the locale and a slash.
    if (locale.isEmpty() || locale == QLatin1StringView("lang_EN")) return {};
    return ShippedDataDir() + QStringLiteral("Lang/") + locale + u'/';
}

} // namespace tabrino
