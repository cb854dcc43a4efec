#pragma once
// CDialog: the message dialog, a kind icon beside the text and a row of buttons. Execute
// returns the result number of the button pressed (2 when the window is closed without one).
#include "kit/dialogs/CDialogBox.h"
#include "kit/controls/CStandardIcon.h"

namespace tabrino {

class CDialog : public CDialogBox {
public:
    CDialog();

    CMessageType Kind() const { return FKind; }
    void SetKind(CMessageType Value) { FKind = Value; }
    TMsgDlgButtons Buttons() const { return FButtons; }
    void SetButtons(TMsgDlgButtons Value) { FButtons = Value; }

    int Execute();

    int ImageHeight = 40;
    CStandardIcon* Icon = nullptr; // while the window exists

private:
    CMessageType FKind = ctInformation;
    TMsgDlgButtons FButtons = ButtonBit(mbOK);
};

} // namespace tabrino
