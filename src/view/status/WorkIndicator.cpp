/*
 * Keeps the work indicator's state and announces every change through Changed; ProgressAnimWidget
 * paints from that state. WorkMode shows or hides the indicator and restarts a single-shot
 * 5-second timer whose timeout calls WorkMode with work false. With marquee set, a 10 ms timer
 * steps the position up to 100, then ends with its own caption and no percentage. While that timer
 * runs, every WorkMode call is dropped.
 */
#include "view/status/WorkIndicator.h"

#include "base/ColorRoutines.h"
#include "engine/seams/MessageTables.h"

#include <QPainter>
#include <QPainterPath>

namespace tabrino {
namespace {

// Colours arrive as 0x00BBGGRR integers, so the low byte is red: 0x0000FF would give pure red.
QColor FromBgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

WorkIndicator::WorkIndicator() : Text(DIALOGS(7)), Color(FromBgr(0xC57517)) {
    ReturnIdle.setInterval(5000);
    ReturnIdle.setSingleShot(true);
    connect(&ReturnIdle, &QTimer::timeout, this,
            [this] { WorkMode(false, QString(), false, 0, false, WorkColor); });
    FakeAnimationProgress.setInterval(10);
    connect(&FakeAnimationProgress, &QTimer::timeout, this, [this] { AnimationStep(); });
}

void WorkIndicator::WorkMode(bool work, const QString& text, bool marquee, int position,
                             bool showPercent, int color) {
    // While the animation runs, every call is dropped, including the idle timer's, so the
    // animation always reaches 100.
    if (FakeAnimationProgress.isActive()) return;
    Color = FromBgr(color);
    if (!work) {
        Text = DIALOGS(7);
        Shown = false;
        Notify();
        return;
    }
    if (marquee) {
        ReturnIdle.stop();
        FakeAnimationProgress.start();
    }
    Pos = position;
    // The marker text is checked first, then the empty text; any other text is shown as given.
    Text = text == u"defaulttextid" ? DIALOGS(6) : text.isEmpty() ? DIALOGS(8) : text;
    Percent = showPercent;
    Shown = true;
    // Restarted on each busy call, so the indicator returns to idle 5 seconds after the last one.
    ReturnIdle.start();
    Notify();
}

void WorkIndicator::AnimationStep() {
    ++Pos;
    // The position may start anywhere below 100: from 40 it reaches 100 after 60 ticks, about 600
    // ms.
    if (Pos >= 100) {
        FakeAnimationProgress.stop();
        Pos = 100;
        Text = DIALOGS(3);
        Percent = false;
        ReturnIdle.start();
    }
    Notify();
}

void WorkIndicator::StopAnimation() { FakeAnimationProgress.stop(); }

QString WorkIndicator::DisplayText() const {
    if (!Percent) return Text;
    return Text + QString::number(Pos) + u'%';
}

void WorkIndicator::Notify() {
    // Changed may be unset, in which case changes go unannounced.
    if (Changed) Changed();
}

ProgressAnimWidget::ProgressAnimWidget(WorkIndicator& state, QWidget* parent)
    : QWidget(parent), State(state) {
    setObjectName(QStringLiteral("ProgressAnim"));
    setFixedWidth(140); // wide enough for "Syncing Workspace 100%"
}

void ProgressAnimWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 3, -1, -3);
    QPainterPath shape;
    shape.addRoundedRect(frame, 8, 8);
    p.fillPath(shape, QColor(0x37, 0x37, 0x37));
    QRectF bar = frame;
    // The position is held to 0..100 for the fill: at 50, the 138-wide frame gets a 69-wide bar.
    bar.setWidth(frame.width() * qBound(0, State.Position(), 100) / 100.0);
    p.save();
    p.setClipPath(shape);
    p.fillRect(bar, State.BarColor());
    p.restore();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7.5);
    p.setFont(font);
    p.setPen(Qt::white);
    // The caption is elided to leave 4 pixels free at each side of the frame.
    p.drawText(frame, Qt::AlignCenter, p.fontMetrics().elidedText(State.DisplayText(),
                                                                   Qt::ElideRight,
                                                                   int(frame.width()) - 8));
}

} // namespace tabrino
