#include "kit/dialogs/CDialog.h"

#include "kit/dialogs/DialogButtons.h"

namespace tabrino {

CDialog::CDialog() {
    ExtraSpacingUnits = 5;
}

int CDialog::Execute() {
    ExecuteInherited();
    Form->setMinimumHeight(FTitlebarHeight + ImageHeight);

    const QPoint labelAt = Prompt ? Prompt->pos() : QPoint(3 * DialogUnits.x(), DialogUnits.y());
    Icon = new CStandardIcon(Form);
    Icon->setGeometry(labelAt.x(), labelAt.y(), ImageHeight, ImageHeight);
    Icon->SetSelectedIcon(MessageKindIcon(FKind));
    MessageBeep(MessageBeepCode(FKind));

    if (Prompt) {
        Prompt->move(Prompt->x() + ImageHeight + FButtonOffset, Prompt->y());
        // Short texts stand centred beside the icon.
        if (Prompt->height() < ImageHeight) Prompt->resize(Prompt->width(), ImageHeight);
    }

    CreateButtonRow(FButtons);
    // Right to left, the icon stands at the right edge and the text beside it on its left.
    if (Form->layoutDirection() == Qt::RightToLeft) {
        const int formW = Form->ClientWidth();
        for (QWidget* part : {static_cast<QWidget*>(Icon), static_cast<QWidget*>(Prompt)})
            if (part) part->move(formW - part->x() - part->width(), part->y());
    }

    // Keyboard roles. Several buttons may be marked default; Enter takes the first created.
    if (CButton* cancel = ButtonOf(mbCancel)) cancel->SetCancel(true);
    if (CButton* ok = ButtonOf(mbOK))
        ok->SetDefault(true);
    else if (CButton* yes = ButtonOf(mbYes))
        yes->SetDefault(true);
    CButton* second = ButtonOf(mbAll) ? ButtonOf(mbAll) : ButtonOf(mbYesToAll);
    for (int bit = 0; !second && bit < DialogButtonCount; ++bit)
        second = ButtonOf(static_cast<TMsgDlgBtn>(bit));
    if (second) second->SetDefault(true);
    // The button Enter activates starts with the focus, so Enter means the same button whether
    // the window or the focused button takes it.
    for (int bit = 0; bit < DialogButtonCount; ++bit) {
        CButton* b = ButtonOf(static_cast<TMsgDlgBtn>(bit));
        if (b && b->Default()) {
            b->setFocus();
            break;
        }
    }

    const int footerH = HasButtons ? FButtonHeight + 2 * FButtonOffset : 0;
    const int needed = Icon->y() + ImageHeight + footerH + FButtonOffset;
    if (Form->ClientHeight() < needed) Form->SetClientSize(Form->ClientWidth(), needed);

    const int result = ModalExecution(true);
    Icon = nullptr;
    return result;
}

} // namespace tabrino
