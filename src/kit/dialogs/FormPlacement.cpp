#include "kit/dialogs/FormPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace tabrino {
namespace {

// The widget's outer rectangle in global coordinates.
QRect GlobalFrame(const QWidget* widget) {
    if (widget->isWindow()) return widget->frameGeometry();
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

void CentreFormOver(QWidget* Form, const QWidget* Over, bool Show) {
    if (Form == nullptr) return;
    QRect over;
    if (Over != nullptr) {
        over = GlobalFrame(Over);
    } else {
        const QScreen* screen = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
        if (screen) over = screen->availableGeometry();
    }
    // A window not shown yet still has its default size: its layout gives it its own size only
    // when it is first shown, which would move its centre away. Settle it first, as showing does.
    if (Form->isWindow() && !Form->isVisible()) {
        Form->ensurePolished();
        if (QLayout* layout = Form->layout()) layout->activate();
        if (!Form->testAttribute(Qt::WA_Resized)) Form->adjustSize();
    }
    const QRect form = GlobalFrame(Form);
    const QPoint topLeft(over.left() + over.width() / 2 - form.width() / 2,
                         over.top() + over.height() / 2 - form.height() / 2);
    if (Form->isWindow() || Form->parentWidget() == nullptr)
        Form->move(topLeft);
    else
        Form->move(Form->parentWidget()->mapFromGlobal(topLeft));
    if (Show) Form->show();
}

bool PointerOverForm(const QWidget* Form, const QPoint& Pointer) {
    if (Form == nullptr) return false;
    const QRect frame = GlobalFrame(Form);
    return frame.left() < Pointer.x() && Pointer.x() < frame.left() + frame.width() &&
           frame.top() < Pointer.y() && Pointer.y() < frame.top() + frame.height();
}

bool PointerOverForm(const QWidget* Form) {
    return PointerOverForm(Form, QCursor::pos());
}

} // namespace tabrino
