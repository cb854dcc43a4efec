/*
 * The dialog window tracks its own client size and a list of anchored children. SetClientSize
 * applies the size change to each child before fixing the window size, so children must be
 * anchored before the window grows. CentreOnScreen uses the tracked size. Closing through reject
 * gives mrCancel, and Escape is ignored.
 */
#include "kit/dialogs/DialogForm.h"

#include "base/DialogTypes.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace tabrino {

DialogForm::DialogForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
}

void DialogForm::SetAnchors(QWidget* Child, int Anchors) {
    for (Anchored& entry : FAnchors)
        if (entry.Child == Child) {
            // Anchoring a child again replaces its entry, so the change is never applied to it
            // twice.
            entry.Anchors = Anchors;
            return;
        }
    FAnchors.append({Child, Anchors});
}

void DialogForm::SetClientSize(int Width, int Height) {
    Width = qMax(1, Width);
    Height = qMax(1, Height);
    // The change is measured from the last tracked size, which starts at 0. Example: from 300 to
    // 340 wide, dw is 40, so a right-only child moves 40 and a left-and-right child widens by 40.
    const int dw = Width - FClientWidth;
    const int dh = Height - FClientHeight;
    for (const Anchored& entry : FAnchors) {
        QWidget* child = entry.Child;
        // The QPointer becomes null once the child is deleted. Such entries are skipped but stay
        // in the list.
        if (!child) continue;
        const int a = entry.Anchors;
        QRect g = child->geometry();
        if (a & akRight) {
            if (a & akLeft)
                g.setWidth(g.width() + dw);
            else
                g.translate(dw, 0);
        }
        if (a & akBottom) {
            if (a & akTop)
                g.setHeight(g.height() + dh);
            else
                g.translate(0, dh);
        }
        child->setGeometry(g);
    }
    FClientWidth = Width;
    FClientHeight = Height;
    setFixedSize(Width, Height);
}

void DialogForm::SetFormColor(const QColor& Color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, Color);
    setPalette(p);
    // Without autoFillBackground the palette's Window colour would not be painted.
    setAutoFillBackground(true);
}

void DialogForm::CentreOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Uses the tracked client size, not the frame, with the halves truncated by integer division.
    move(area.left() + (area.width() - FClientWidth) / 2,
         area.top() + (area.height() - FClientHeight) / 2);
}

void DialogForm::reject() {
    // done(mrCancel) instead of QDialog's Rejected, so the close command gives the same result as
    // Cancel.
    done(mrCancel);
}

void DialogForm::keyPressEvent(QKeyEvent* event) {
    // Escape belongs to a Cancel button; it does not close the window by itself.
    if (event->key() == Qt::Key_Escape) {
        // Returning here skips QDialog's own Escape handling, which would call reject.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tabrino
