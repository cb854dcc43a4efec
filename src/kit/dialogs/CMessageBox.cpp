/*
 * Runs the plain box: common layout, one default OK button, then frees the window.
 */
#include "kit/dialogs/CMessageBox.h"

namespace tabrino {

void CMessageBox::Execute() {
    ExecuteInherited();
    CreateButtonRow(Buttons(mbOK));
    if (CButton* ok = ButtonOf(mbOK)) ok->SetDefault(true);
    ModalExecution(true);
}

} // namespace tabrino
