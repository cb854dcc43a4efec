#include "services/startup/DecorateForm.h"

#include "services/startup/AppFolders.h"

#include <QEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace tabrino {
namespace {

const char* const DecoratedProperty = "tabrinoDecorated";

// Paints the picture scaled to its own size, so it stays crisp at any pixel ratio, and keeps
// itself 5 pixels from the parent's right edge; in a right-to-left language, where headings
// start at the right, it is mirrored to the left edge.
class FadePicture final : public QWidget {
public:
    explicit FadePicture(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        Renderer.load(ShippedDataDir() + QStringLiteral("pictures/Fade.svg"));
        resize(225, 80);
        parent->installEventFilter(this);
        Place();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (parentWidget()->isRightToLeft()) {
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        if (Renderer.isValid()) Renderer.render(&painter, rect());
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange) {
            Place();
            update();
        }
        return false;
    }

private:
    void Place() {
        const QWidget* form = parentWidget();
        move(form->isRightToLeft() ? 5 : form->width() - width() - 5, 0);
        lower();
    }
    QSvgRenderer Renderer;
};

} // namespace

void MarkDecorated(QWidget& form) { form.setProperty(DecoratedProperty, true); }

void DecorateForm(QWidget& form) {
    if (form.property(DecoratedProperty).toBool() || form.height() <= 100) return;
    MarkDecorated(form);
    new FadePicture(&form);
}

} // namespace tabrino
