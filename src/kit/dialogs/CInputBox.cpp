/*
 * Builds the input dialog on the common layout. Execute adds an edit line under the prompt, grows
 * the window by the edit's height plus two button offsets and adds the button row. It then runs
 * the window modally without freeing it, so the entered text can still be read. Only after that is
 * the window freed, Edit cleared and DialogResult set from the modal result. Password masking uses
 * a proxy style owned by the edit line that changes only the masking character.
 */
#include "kit/dialogs/CInputBox.h"

#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QStyleFactory>

namespace tabrino {

namespace {

// The application's style with another masking character for password entry.
class PasswordCharStyle : public QProxyStyle {
public:
    PasswordCharStyle(QStyle* base, QChar mask) : QProxyStyle(base), FMask(mask) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return FMask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar FMask;
};

} // namespace

QString CInputBox::Execute() {
    ExecuteInherited();
    // Without a prompt label the edit line starts three average character widths in and one text
    // height down.
    const int left = Prompt ? Prompt->x() : 3 * DialogUnits.x();
    const int top = (Prompt ? Prompt->geometry().bottom() + 1 : DialogUnits.y()) + FButtonOffset;

    Edit = new QLineEdit(Form);
    QFont font = TextFont();
    font.setPointSizeF(font.pointSizeF() + 2);
    Edit->setFont(font);
    Edit->setText(FValue);
    if (!FPasswordChar.isNull()) {
        Edit->setEchoMode(QLineEdit::Password);
        // The proxy wraps a fresh instance of the edit line's current style, created by name.
        // Parenting it to Edit makes it go with the edit line.
        auto* style =
            new PasswordCharStyle(QStyleFactory::create(Edit->style()->name()), FPasswordChar);
        style->setParent(Edit);
        Edit->setStyle(style);
    }
    if (FNumbersOnly)
        Edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit));
    QPalette p = Edit->palette();
    p.setColor(QPalette::Base, ToQColor(ChangeColorLight(FormColor(), -10)));
    p.setColor(QPalette::Text, ToQColor(TextColor()));
    Edit->setPalette(p);
    const int editH = Edit->sizeHint().height();
    // The width leaves the same margin on both sides: left 18 in a 300-wide client gives a width
    // of 264.
    Edit->setGeometry(left, top, Form->ClientWidth() - 2 * left, editH);
    // Also anchored right, so the edit line keeps its margins when the buttons widen the window.
    Form->SetAnchors(Edit, DialogForm::akLeft | DialogForm::akTop | DialogForm::akRight);
    // The footer is anchored to the bottom and moves with it.
    Form->SetClientSize(Form->ClientWidth(), Form->ClientHeight() + editH + 2 * FButtonOffset);

    CreateButtonRow(FCanCancel ? Buttons(mbOK, mbCancel) : Buttons(mbOK));
    if (CButton* ok = ButtonOf(mbOK)) ok->SetDefault(true);
    if (CButton* cancel = ButtonOf(mbCancel)) cancel->SetCancel(true);
    // The start text is selected, so typing replaces it.
    Edit->selectAll();
    Edit->setFocus();

    // False keeps the window alive so the text can be read. FreeForm then deletes Edit with the
    // form, hence the reset to nullptr.
    const int result = ModalExecution(false);
    const QString entered = Edit->text();
    FreeForm();
    Edit = nullptr;
    // Any other result, including closing the window, returns the start value unchanged.
    if (result == mrOk) {
        DialogResult = cidrOk;
        return entered;
    }
    DialogResult = cidrCancel;
    return FValue;
}

} // namespace tabrino
