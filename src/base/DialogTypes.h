#pragma once
// Values shared by every dialog of both programs and by the engine's prompt seam: message kinds,
// the button set (a 16-bit mask, bit n for member n) and the result numbers of the buttons.
#include <cstdint>

namespace tabrino {

enum CMessageType : int {
    ctInformation = 0,
    ctError = 1,
    ctCritical = 2,
    ctQuestion = 3,
    ctSucess = 4,
    ctWarning = 5,
    ctStar = 6,
};

// The platform-style message types that one overload of the dialog wrapper accepts.
enum TMsgDlgType : int { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : int {
    mbYes = 0,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};
constexpr int DialogButtonCount = 12;

// A set of TMsgDlgBtn members.
using TMsgDlgButtons = std::uint16_t;
constexpr TMsgDlgButtons ButtonBit(TMsgDlgBtn b) {
    return static_cast<TMsgDlgButtons>(1u << b);
}
template <typename... B> constexpr TMsgDlgButtons Buttons(B... b) {
    return static_cast<TMsgDlgButtons>((ButtonBit(b) | ... | 0u));
}

// Result numbers returned by dialogs. Closing a window without a button gives mrCancel.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

constexpr int ButtonResult(TMsgDlgBtn b) {
    constexpr int results[DialogButtonCount] = {mrYes,     mrNo,       mrOk,     mrCancel,
                                                mrAbort,   mrRetry,    mrIgnore, mrAll,
                                                mrNoToAll, mrYesToAll, mrHelp,   mrClose};
    return results[b];
}

constexpr CMessageType MessageTypeOf(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return ctWarning;
    case mtError:
        return ctError;
    case mtConfirmation:
        return ctQuestion;
    default:
        return ctInformation;
    }
}

} // namespace tabrino
