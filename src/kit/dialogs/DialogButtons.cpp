/*
 * Holds the dialogs' lookup tables and the beep hook. Captions live in a function-local static
 * list that callers may edit, and icons in a fixed array indexed by button. Kind icons and beep
 * codes come from switches. MessageBeep checks the stored handler on each call.
 */
#include "kit/dialogs/DialogButtons.h"

#include <QApplication>

namespace tabrino {

namespace {

std::function<void(int)>& BeepHandler() {
    // A function-local static exists on first use, whatever the order of static initialisation.
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

QStringList& DialogButtonCaptions() {
    static QStringList captions = {
        QStringLiteral("Yes"),        QStringLiteral("No"),    QStringLiteral("Ok"),
        QStringLiteral("Cancel"),     QStringLiteral("Abort"), QStringLiteral("Retry"),
        QStringLiteral("Ignore"),     QStringLiteral("All"),   QStringLiteral("No to All"),
        QStringLiteral("Yes to All"), QStringLiteral("Help"),  QStringLiteral("Close"),
    };
    return captions;
}

QString DialogButtonCaption(TMsgDlgBtn Button) {
    // QStringList::value gives an empty string for an index out of range, so a shortened table
    // yields empty captions rather than failing.
    return DialogButtonCaptions().value(Button);
}

CButtonIcon DialogButtonIcon(TMsgDlgBtn Button) {
    constexpr CButtonIcon icons[DialogButtonCount] = {
        cicYes,     cicNo,      cicTrueYes, cicNo,  cicNoAllow,  cicRetry,
        cicNoAllow, cicTrueYes, cicNo,      cicYes, cicQuestion, cicNo,
    };
    // A button outside the table gives cicNone.
    return Button >= 0 && Button < DialogButtonCount ? icons[Button] : cicNone;
}

VelIconType MessageKindIcon(CMessageType Kind) {
    switch (Kind) {
    case ctInformation:
        return ciconInformation;
    case ctError:
        return ciconError;
    case ctCritical:
        return ciconStop;
    case ctQuestion:
        return ciconQuestion;
    case ctSucess:
        return ciconCheckmark;
    case ctWarning:
        return ciconWarning;
    case ctStar:
        return ciconStar;
    }
    // Reached only for a value outside the listed kinds.
    return ciconNone;
}

int MessageBeepCode(CMessageType Kind) {
    switch (Kind) {
    case ctError:
    case ctCritical:
        return 20;
    case ctQuestion:
        return 70;
    case ctSucess:
    case ctWarning:
        return 50;
    // ctInformation, ctStar and any other kind give 0.
    default:
        return 0;
    }
}

void MessageBeep(int Code) {
    // An empty std::function tests false, so setting an empty handler brings back the platform
    // beep.
    if (BeepHandler()) {
        BeepHandler()(Code);
        return;
    }
    QApplication::beep();
}

void SetMessageBeepHandler(std::function<void(int)> Handler) {
    BeepHandler() = std::move(Handler);
}

} // namespace tabrino
