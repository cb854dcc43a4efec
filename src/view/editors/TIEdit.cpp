/*
 * Builds an edit line with a confirm button that is placed over a grid cell and stays hidden until
 * shown. Arrange sizes the two side by side, and resizeEvent keeps that layout using the side last
 * chosen. An event filter on the line turns Enter, Escape and Alt + arrows into the OnConfirm,
 * OnCancel and OnNavigate callbacks; unset callbacks are skipped.
 */
#include "view/editors/TIEdit.h"

#include "kit/controls/CButton.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tabrino {

TIEdit::TIEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("IEdit"));
    FWriteED = new QLineEdit(this);
    FWriteED->setObjectName(QStringLiteral("WriteED"));
    FWriteED->setFrame(false);
    FWriteED->installEventFilter(this);
    FEntr = new CButton(this);
    FEntr->setObjectName(QStringLiteral("Entr"));
    FEntr->SetText(QStringLiteral("✓"));
    FEntr->SetDefault(true);
    // The button takes no focus, so clicking it leaves the caret in the edit line.
    FEntr->setFocusPolicy(Qt::NoFocus);
    QObject::connect(FEntr, &QAbstractButton::clicked, this, [this] {
        if (OnConfirm) OnConfirm();
    });
    hide();
}

void TIEdit::Arrange(bool buttonLeft) {
    FButtonLeft = buttonLeft;
    const int w = width(), h = height();
    if (buttonLeft) {
        FEntr->setGeometry(0, 0, ButtonWidth, h);
        FWriteED->setGeometry(ButtonWidth, 0, std::max(0, w - ButtonWidth), h);
    } else {
        FWriteED->setGeometry(0, 0, std::max(0, w - ButtonWidth), h);
        FEntr->setGeometry(w - ButtonWidth, 0, ButtonWidth, h);
    }
}

void TIEdit::resizeEvent(QResizeEvent*) {
    Arrange(FButtonLeft);
}

bool TIEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWriteED && event->type() == QEvent::ShortcutOverride) {
        // Alt with an arrow walks the editor, also with Shift: the main window's keys for moving
        // lines must not take it while a cell is being edited.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                           key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (arrow && (key->modifiers() & Qt::AltModifier)) {
            // Accepting the ShortcutOverride makes Qt deliver the key as a normal key press to the
            // line instead of firing a shortcut.
            event->accept();
            return true;
        }
    }
    if (watched != FWriteED || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (OnConfirm) OnConfirm();
        return true;
    case Qt::Key_Escape:
        if (OnCancel) OnCancel();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Plain arrows fall through, so they still move the caret within the text.
        if (!(key->modifiers() & Qt::AltModifier)) break;
        const int dx = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
        // Alt + Up, for example, reports (0, -1); only one of dx and dy is ever non-zero.
        const int dy = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1 : 0;
        if (OnNavigate) OnNavigate(dx, dy);
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tabrino
