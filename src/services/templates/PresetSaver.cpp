/*
 * Runs the "Save as Preset" exchange through Mgr's dialogs and maps each way out to a
 * TPresetOutcome. The texts come from CreateFormWindowText. The name and description are cleaned
 * to config.txt's limits before the blank check. Writing is left to MakePresetFolder, which
 * receives a callback that writes the open document to the path it chooses. Only Saved carries a
 * folder.
 */
#include "services/templates/PresetSaver.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/settings/SettingsIO.h"
#include "services/templates/CreateFormTexts.h"
#include "services/templates/TemplateFiles.h"

namespace tabrino {

TPresetResult SaveAsPreset(const QString& workspace) {
    const QString space = workspace.isEmpty() ? UserSettings().Workspace : workspace;
    Mgr::cbdialog(CreateFormWindowText(cfPresetBetaCaption), CreateFormWindowText(cfPresetBetaText),
                  ctWarning, Buttons(mbOK));
    QString name, description;
    // Short-circuited: the description is asked only when the name was confirmed.
    if (!Mgr::cbinputquery(CreateFormWindowText(cfPresetNameCaption),
                           CreateFormWindowText(cfPresetNamePrompt), name) ||
        !Mgr::cbinputquery(CreateFormWindowText(cfPresetDescCaption),
                           CreateFormWindowText(cfPresetDescPrompt), description))
        return {TPresetOutcome::Cancelled, {}};
    // Only what config.txt can carry: one line each, so blanks alone count as empty too.
    const TTemplateConfig config{CleanTemplateText(name, NameLimit),
                                 CleanTemplateText(description, DescriptionLimit)};
    if (config.Name.isEmpty() || config.Description.isEmpty()) {
        Mgr::cbdialog(CreateFormWindowText(cfPresetBlankCaption),
                      CreateFormWindowText(cfPresetBlankText), ctWarning, Buttons(mbOK));
        return {TPresetOutcome::Blank, {}};
    }
    QString error;
    // MakePresetFolder chooses the folder and calls back with the file path, which the callback
    // passes to Mgr::WriteSaveData.
    const QString folder = MakePresetFolder(
        space, config, [](const QString& path) { return Mgr::WriteSaveData(path, false); },
        &error);
    if (folder.isEmpty()) {
        // A document the writer refused has been reported by the writer itself.
        if (!error.isEmpty())
            Mgr::cbdialog(DIALOGS(14), CreateFormWindowText(cfPresetFailed).arg(error), ctError,
                          Buttons(mbOK));
        return {TPresetOutcome::Failed, {}};
    }
    // The log entry names the folder that was made.
    Mgr::Message().MsLog(CreateFormWindowText(cfPresetSaved).arg(folder), 1, -1, false);
    return {TPresetOutcome::Saved, folder};
}

} // namespace tabrino
