#pragma once
// CMessageBox: the uninstaller's plain box, the text with one OK button.
#include "kit/dialogs/CDialogBox.h"

namespace tabrino {

class CMessageBox : public CDialogBox {
public:
    void Execute();
};

} // namespace tabrino
