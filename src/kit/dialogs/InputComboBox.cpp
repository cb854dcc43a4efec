/*
 * Shows a modal choice dialog and returns the chosen item. The form's font gives the average
 * character width X and the line height Y, and MulDiv turns dialog units into pixels: four
 * horizontal units make one X, eight vertical units make one Y. The label, combo box and buttons
 * are placed from top to bottom, each below the previous one, and the client size is set last from
 * the buttons' bottom edge. All widgets are children of the stack-held form and are destroyed with
 * it when the function returns.
 */
#include "kit/dialogs/InputComboBox.h"

#include "kit/dialogs/DialogForm.h"
#include "base/DialogTypes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace tabrino {

namespace {

// a x b / c rounded half away from zero, as the platform's multiply-then-divide does.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so large inputs cannot overflow. Rounding adds or subtracts
    // half of c before the division, so MulDiv(1, 6, 4) = (6 + 2) / 4 = 2 and MulDiv(-1, 6, 4) =
    // (-6 - 2) / 4 = -2.
    const qint64 p = qint64(a) * b;
    const qint64 q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(q);
}

} // namespace

QString ShowInputCombo(const QString& Caption, const QString& Prompt, const QStringList& Items) {
    DialogForm form;
    form.setWindowTitle(Caption);
    const QFontMetrics fm(form.font());
    // The width of the 52 letters divided by 52 gives the average character width.
    const int X = fm.horizontalAdvance(
                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                  52;
    const int Y = fm.height();

    auto* label = new QLabel(Prompt, &form);
    label->setWordWrap(true);
    // With X = 7, the label is MulDiv(164, 7, 4) = (1148 + 2) / 4 = 287 pixels wide.
    const int labelW = MulDiv(164, X, 4);
    label->setGeometry(MulDiv(8, X, 4), MulDiv(8, Y, 8), labelW, label->heightForWidth(labelW));

    auto* combo = new QComboBox(&form);
    combo->setEditable(false);
    combo->addItems(Items);
    // With no items, the index -1 leaves the current text empty, so Ok then returns the same empty
    // text as Cancel.
    combo->setCurrentIndex(Items.isEmpty() ? -1 : 0);
    // bottom() is the last pixel row, so the +1 moves to the first row below it and the 5 is the
    // gap.
    combo->setGeometry(label->x(), label->geometry().bottom() + 1 + 5, labelW,
                       combo->sizeHint().height());

    const int buttonsTop = combo->geometry().bottom() + 1 + 15;
    const QSize buttonSize(MulDiv(50, X, 4), MulDiv(14, Y, 8));
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &form);
    ok->setGeometry(QRect(QPoint(MulDiv(38, X, 4), buttonsTop), buttonSize));
    ok->setDefault(true);
    // Capturing the form by reference is sound because exec() runs inside this scope.
    QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.done(mrOk); });
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &form);
    cancel->setGeometry(QRect(QPoint(MulDiv(92, X, 4), buttonsTop), buttonSize));
    QObject::connect(cancel, &QPushButton::clicked, &form, [&form] { form.done(mrCancel); });
    // Escape answers the Cancel button.
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));

    form.SetClientSize(MulDiv(180, X, 4), buttonsTop + buttonSize.height() + 13);
    form.CentreOnScreen();
    combo->setFocus();
    // exec() returns the code passed to done(); any other close counts as a cancel.
    if (form.exec() != mrOk) return QString();
    return combo->currentText();
}

} // namespace tabrino
