#pragma once
// CInputBox: a dialog with one edit line under the text, and OK (plus Cancel when it can be
// cancelled). Execute returns the entered text on OK and Value unchanged otherwise.
#include "kit/dialogs/CDialogBox.h"

#include <QLineEdit>

namespace tabrino {

enum CInputBoxResult : int { cidrCancel = 0, cidrOk = 1 };

class CInputBox : public CDialogBox {
public:
    QString Value() const { return FValue; }
    void SetValue(const QString& Text) { FValue = Text; }
    bool CanCancel() const { return FCanCancel; }
    void SetCanCancel(bool Value) { FCanCancel = Value; }
    // A null character shows the text in clear.
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar Value) { FPasswordChar = Value; }
    // Only the digits 0-9 can be typed or pasted.
    bool NumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool Value) { FNumbersOnly = Value; }

    QString Execute();

    CInputBoxResult DialogResult = cidrCancel;
    QLineEdit* Edit = nullptr; // while the window exists

private:
    QString FValue;
    bool FCanCancel = true;
    bool FNumbersOnly = false;
    QChar FPasswordChar;
};

} // namespace tabrino
