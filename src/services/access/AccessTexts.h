#pragma once
// The texts of the access window and of its questions, from the "AccessManager" branch of the
// language in use (English built in).
#include "services/languages/WindowTexts.h"

#include <QString>

namespace tabrino {

enum AccessText {
    atCaption,            // the window's caption
    atTitle,              // Title
    atSubtitle,           // Subtitle
    atEncryptionGroup,    // EncrHold
    atOtherGroup,         // OtherHold
    atFinishGroup,        // FinishHold
    atPrimaryOptions,     // SubCat_1
    atEnableEncryption,   // enbencrypt
    atManagePassword,     // PassManage
    atChangePassword,     // BtChangePas
    atAdvancedOptions,    // SubCat_2
    atMaxSha,             // ShaEncr
    atDone,               // ApplSave
    atDiscard,            // ClosSave
    atNewPasswordCaption, // caption of the two password questions
    atNewPasswordText,    // the first question
    atRepeatPasswordText, // the second question
    atPasswordsDiffer,    // the two answers differ
    atNeedsPassword,      // "Enable Encryption" ticked without a password
    atOldProtection,      // the document uses the older cipher
    atPasswordPending,    // a new password waits for Done
    AccessTextCount
};

// The branch's name, and a text's position and built-in English.
inline constexpr const char* AccessBranch = "AccessManager";
const Lang::TextSlot& AccessTextSlot(AccessText text);
QString AccessWindowText(AccessText text);

} // namespace tabrino
