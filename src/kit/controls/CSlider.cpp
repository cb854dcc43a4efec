/*
 * Turns mouse presses, drags and keys into positions and draws a track filled up to the thumb.
 * Every change goes through SetPosition, which clamps to FMin..FMax and runs OnChange only when
 * the value really changes. PositionAt maps a pointer x to a position along TrackRect, and
 * paintEvent maps the position back to an x on the same rectangle, mirrored right to left. State
 * is derived from FDragging and FHover, which the mouse, enter and leave handlers set. The presets
 * choose the track and thumb sizes, the colours and the thumb shape.
 */
#include "kit/controls/CSlider.h"

#include "kit/drawing/AccentColor.h"
#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tabrino {

// StrongFocus lets the arrow, Page and Home/End keys reach keyPressEvent. WA_Hover is set
// alongside the enter and leave handlers that drive the hover look.
CSlider::CSlider(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(QFont(QStringLiteral("Segoe UI"), 8));
    SetPresets(cspFluent);
    resize(sizeHint());
}

// A Max below Min becomes Min, so the range can shrink to one value. Passing the old position back
// through SetPosition clamps it to the new range and fires OnChange if it moved.
void CSlider::SetRange(int Min, int Max) {
    FMin = Min;
    FMax = qMax(Min, Max);
    SetPosition(FPosition);
}

void CSlider::SetPosition(int Value) {
    const int v = qBound(FMin, Value, FMax);
    // A value equal to the current one, including one clamped to it, neither repaints nor fires
    // OnChange.
    if (v == FPosition) return;
    FPosition = v;
    update();
    if (OnChange) OnChange(this, FPosition);
}

CSliderState CSlider::State() const {
    if (FDragging) return cssDown;
    return FHover ? cssEnter : cssLeave;
}

void CSlider::SetPresets(CSliderPreset Value) {
    FPreset = Value;
    // Darkness is read only when a preset is applied, so a later palette change keeps the old
    // background until SetPresets runs again.
    const bool dark = PaletteIsDark();
    switch (Value) {
    // cspNone leaves every setting as it stands; only cspWin32 also replaces AccentColor and
    // Foreground.
    case cspNone:
        break;
    case cspFluent:
        SliderOptions.TrackHeight = 4;
        SliderOptions.ThumbSize = 20;
        SliderOptions.RoundTrack = true;
        Background = dark ? 0x6E6E6E : 0x8A8A8A;
        break;
    case cspMetro:
        SliderOptions.TrackHeight = 6;
        SliderOptions.ThumbSize = 12;
        SliderOptions.RoundTrack = false;
        Background = dark ? 0x5A5A5A : 0xC8C8C8;
        break;
    case cspWin32:
        AccentColor = acNone;
        Foreground = 0xD77800;
        SliderOptions.TrackHeight = 4;
        SliderOptions.ThumbSize = 14;
        SliderOptions.RoundTrack = false;
        Background = 0xE7EAEA;
        break;
    }
    update();
}

// The track is inset by half a thumb plus one pixel at each end, so the thumb stays inside at Min
// and Max. Example: 200×32, ThumbSize 20, TrackHeight 4 gives left 11, top 14, width 178, height
// 4. A width of at least 1 keeps PositionAt from dividing by zero.
QRectF CSlider::TrackRect() const {
    const double thumb = qMin<double>(SliderOptions.ThumbSize, height() - 2);
    const double h = qMax(1, SliderOptions.TrackHeight);
    return QRectF(thumb / 2 + 1, (height() - h) / 2, qMax(1.0, width() - thumb - 2), h);
}

int CSlider::PositionAt(double x) const {
    const QRectF t = TrackRect();
    // Right to left, the minimum is at the right end.
    const double along = layoutDirection() == Qt::RightToLeft ? t.right() - x : x - t.left();
    // Clamping to 0..1 makes a drag past either end give Min or Max. Example: x 100 on that track
    // gives along 89, f 0.5, and 50 on a 0..100 range.
    const double f = qBound(0.0, along / t.width(), 1.0);
    return FMin + qRound(f * (double(FMax) - FMin));
}

void CSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The drag starts on the press, so a click anywhere on the track moves the thumb straight
    // there.
    FDragging = true;
    SetPosition(PositionAt(event->position().x()));
    update();
}

void CSlider::mouseMoveEvent(QMouseEvent* event) {
    if (FDragging) SetPosition(PositionAt(event->position().x()));
}

// A release of any button ends the drag, even though only the left button starts one.
void CSlider::mouseReleaseEvent(QMouseEvent*) {
    FDragging = false;
    update();
}

void CSlider::enterEvent(QEnterEvent*) {
    FHover = true;
    update();
}

void CSlider::leaveEvent(QEvent*) {
    FHover = false;
    update();
}

void CSlider::keyPressEvent(QKeyEvent* event) {
    // A page is a tenth of the range, at least 1: 0..100 gives 10, 0..5 gives 1. Steps past either
    // end are clamped by SetPosition.
    const int page = qMax(1, (FMax - FMin) / 10);
    int key = event->key();
    // Right to left, the arrows follow the mirrored track.
    if (layoutDirection() == Qt::RightToLeft && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        SetPosition(FPosition - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        SetPosition(FPosition + 1);
        break;
    case Qt::Key_PageDown:
        SetPosition(FPosition - page);
        break;
    case Qt::Key_PageUp:
        SetPosition(FPosition + page);
        break;
    case Qt::Key_Home:
        SetPosition(FMin);
        break;
    case Qt::Key_End:
        SetPosition(FMax);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF t = TrackRect();
    // An empty range draws the thumb at the Min end instead of dividing by zero.
    const double f = FMax == FMin ? 0.0 : (double(FPosition) - FMin) / (double(FMax) - FMin);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double x = rtl ? t.right() - f * t.width() : t.left() + f * t.width();
    QColor fore = ToQColor(AccentColor == acNone ? Foreground : AccentColorOf(AccentColor));
    QColor back = ToQColor(Background);
    const QColor window = palette().color(QPalette::Window);
    // When disabled, the filled part takes the track colour and the rest is lightened, so no
    // accent shows.
    if (!isEnabled()) {
        fore = back;
        back = back.lighter(110);
    }
    // Half the height as radius gives the track round ends.
    const double r = SliderOptions.RoundTrack ? t.height() / 2 : 0;
    QPainterPath rest;
    rest.addRoundedRect(t, r, r);
    p.fillPath(rest, back);
    QPainterPath done;
    // The filled part runs from the thumb to the Min end: the left edge normally, the right edge
    // right to left.
    done.addRoundedRect(rtl ? QRectF(x, t.top(), t.right() - x, t.height())
                            : QRectF(t.left(), t.top(), x - t.left(), t.height()),
                        r, r);
    p.fillPath(done, fore);

    const double size = qMin<double>(SliderOptions.ThumbSize, height() - 2);
    const QPointF c(x, height() / 2.0);
    switch (FPreset) {
    case cspMetro: {
        // The Metro thumb is two thirds of the size wide and twice the size tall, clipped to the
        // control.
        const QRectF thumb(c.x() - size / 3, c.y() - size, size * 2 / 3, size * 2);
        p.fillRect(thumb.intersected(QRectF(rect())),
                   State() == cssLeave ? fore : fore.lighter(120));
        break;
    }
    case cspWin32: {
        QPainterPath thumb;
        thumb.addRect(QRectF(c.x() - size / 4, c.y() - size / 2 - 2, size / 2, size + 4));
        p.fillPath(thumb, State() == cssLeave ? QColor(0, 120, 215) : QColor(23, 23, 23));
        break;
    }
    default: {
        // A ring in the window colour around an accent dot that grows when hovered.
        p.setPen(QPen(window.darker(PaletteIsDark() ? 60 : 115), 1));
        p.setBrush(PaletteIsDark() ? window.lighter(160) : QColor(Qt::white));
        p.drawEllipse(c, size / 2 - 0.5, size / 2 - 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(fore);
        // Radii as fractions of the size: at 20 pixels the dot is 5.2 at rest, 6.8 hovered and 5.6
        // pressed.
        const double dot = State() == cssDown ? 0.28 : State() == cssEnter ? 0.34 : 0.26;
        p.drawEllipse(c, size * dot, size * dot);
        break;
    }
    }
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::WindowText);
        ring.setAlpha(120);
        p.setPen(QPen(ring, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The dotted focus ring stands 2 pixels outside the thumb.
        p.drawEllipse(c, size / 2 + 2, size / 2 + 2);
    }
    if (Indicator && FDragging) {
        const QString text = QString::number(FPosition);
        const QFontMetricsF fm(font());
        // The bubble sits at the top edge, centred on the thumb, with 5 pixels of room on each
        // side of the number.
        const QRectF bubble(c.x() - fm.horizontalAdvance(text) / 2 - 5, 0,
                            fm.horizontalAdvance(text) + 10, fm.height() + 2);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(IndicatorColor));
        p.drawRoundedRect(bubble, 3, 3);
        p.setPen(ToQColor(TextColorFor(IndicatorColor)));
        p.drawText(bubble, Qt::AlignCenter, text);
    }
}

} // namespace tabrino
