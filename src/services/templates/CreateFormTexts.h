#pragma once
// The texts of the new-document window and of "Save as Preset", from the "CreateForm" branch of
// the language in use (English built in).
#include <QString>

namespace tabrino {

enum CreateFormText {
    cfCaption,           // the window's caption
    cfTitle,             // Title
    cfList,              // Button_List
    cfCancel,            // Button_Cancel
    cfCreate,            // Button_Create
    cfPresetBetaCaption, // the warning before a preset is saved
    cfPresetBetaText,
    cfPresetNameCaption, // the name question
    cfPresetNamePrompt,
    cfPresetDescCaption, // the description question
    cfPresetDescPrompt,
    cfPresetBlankCaption, // a name or description left empty
    cfPresetBlankText,
    cfPrevious,      // hint of the back arrow
    cfNext,          // hint of the next arrow
    cfCreateFailed,  // the copy into the workspace failed; %1 the reason
    cfPresetFailed,  // the preset could not be written; %1 the reason
    cfPresetSaved,   // the message log after a preset is saved; %1 the folder
    cfNoTemplate,    // the entry's template file is missing
    CreateFormTextCount
};

QString CreateFormWindowText(CreateFormText text);

} // namespace tabrino
