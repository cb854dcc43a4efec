/*
 * Carries out the settings window's Save. ConfirmWorkspace settles the workspace folder, possibly
 * moving the old workspace's files there. ApplyAcceptedSettings then copies the accepted values
 * into the shared record and hands them to the kit, the interface style, the engine and the file.
 * After a move, WorkspaceMoved and FollowCurrentDocument point other parts and the open document
 * at the new place.
 */
#include "services/settings/SettingsSave.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/drawing/KitValues.h"
#include "services/settings/SettingsIO.h"
#include "services/settings/SettingsRules.h"
#include "services/settings/SettingsTexts.h"
#include "services/settings/WorkspaceEvents.h"
#include "services/startup/AppLifetime.h"
#include "services/styles/InterfaceStyles.h"

#include <QDir>
#include <QFileInfo>

namespace tabrino {
namespace {

void Warn(const QString& title, const QString& text) {
    Mgr::cbdialog(title, text, ctWarning, Buttons(mbOK));
}

// The current document follows the files: a document that was inside the old workspace and is
// gone is looked for at the same place under the new one, then by its name directly in it.
void FollowCurrentDocument(const QString& oldFolder, const QString& newFolder) {
    QString& document = Mgr::Doc().CurrentDocument;
    // Nothing to follow when no document is open or its path still exists.
    if (document.isEmpty() || QFileInfo::exists(document)) return;
    const QString doc = QDir::cleanPath(document);
    const QString old = QDir::cleanPath(oldFolder);
    QStringList candidates;
    // For old "/w", document "/w/sub/a.tab" and new "/n/", the candidates are "/n/sub/a.tab" and
    // then "/n/a.tab". The added "/" keeps "/w2/x" from counting as inside "/w".
    if (doc.startsWith(old + u'/')) candidates << newFolder + doc.mid(old.size() + 1);
    candidates << newFolder + QFileInfo(doc).fileName();
    for (const QString& candidate : candidates) {
        // The first candidate that is an existing file wins; if none is, the document keeps its
        // old path.
        if (QFileInfo(candidate).isFile()) {
            document = candidate;
            return;
        }
    }
}

} // namespace

QString WithFinalSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

bool ConfirmWorkspace(const QString& oldWorkspace, const QString& typed, QString& workspace,
                      const WorkspaceMoveOptions& moveOptions) {
    // A failed mkdir is not checked here; the isDir test on the next line decides.
    if (!QFileInfo(typed).isDir()) QDir().mkdir(typed);
    if (!QFileInfo(typed).isDir()) {
        Warn(SettingsText(stNoWorkspaceTitle), SettingsText(stNoWorkspaceText));
        return false;
    }
    const QString folder = WithFinalSlash(typed);
    // The folders are compared through WorkspaceMove::CanonicalPath, not as typed, so two
    // spellings of the old folder count as no move.
    if (WorkspaceMove::CanonicalPath(typed) == WorkspaceMove::CanonicalPath(oldWorkspace)) {
        workspace = folder;
        return true;
    }
    const int answer = Mgr::cbdialog(DIALOGS(122), DIALOGS(123), ctQuestion, Buttons(mbYes, mbNo));
    if (answer == mrNo) {
        workspace = folder;
        return true;
    }
    // Any answer other than Yes or No, such as closing the dialog, cancels the Save.
    if (answer != mrYes) return false;
    QString error;
    switch (WorkspaceMove::Move(oldWorkspace, typed, moveOptions, &error)) {
    case TWorkspaceMove::Moved:
        // Both paths carry a final slash here.
        WorkspaceMoved(WithFinalSlash(oldWorkspace), folder);
        FollowCurrentDocument(oldWorkspace, folder);
        break;
    case TWorkspaceMove::SameFolder:
    case TWorkspaceMove::NothingToMove:
        break;
    case TWorkspaceMove::DestinationInsideSource:
        Warn(DIALOGS(124), SettingsText(stNewInsideOld));
        return false;
    case TWorkspaceMove::SourceInsideDestination:
        Warn(DIALOGS(124), SettingsText(stOldInsideNew));
        return false;
    case TWorkspaceMove::DestinationNotEmpty:
        Warn(DIALOGS(124), SettingsText(stNewNotEmpty));
        return false;
    case TWorkspaceMove::Failed:
        Warn(DIALOGS(124), DIALOGS(125));
        return false;
    }
    workspace = folder;
    return true;
}

void ApplyAcceptedSettings(const TUserSettings& values) {
    try {
        TUserSettings& live = UserSettings();
        CopyWindowSettings(values, live);
        // The window's field may lack the final slash; the live record always gets one.
        live.Workspace = WithFinalSlash(live.Workspace);
        // Must be computed before ApplyAppearance, which overwrites ButtonGlobalColor; afterwards
        // the change could no longer be seen.
        const bool accentChanged = AccentColorOfID(live.ColorID) != ButtonGlobalColor;
        ApplyAppearance(live);
        if (accentChanged) Mgr::NewMessageToQueue(DIALOGS(88), false);
        if (live.Theme != InterfaceStyles::Active()) InterfaceStyles::Apply(live.Theme);
        PushSettingsToEngine(live);
        // The file is written last, after every value has been handed on.
        SettingsIO(true);
    } catch (const std::exception&) {
        // Only std::exception is caught; the suffix marks which step ended the program.
        TerminateApplication(DIALOGS(89) + QStringLiteral(" E5"));
    }
}

} // namespace tabrino
