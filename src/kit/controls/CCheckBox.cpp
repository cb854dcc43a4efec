/*
 * A custom-painted check box with checked, unchecked and grayed states. Every change goes through
 * SetState, which animates FCheckAmount between 0 and 1 and calls OnChange; Toggle steps through
 * the states, a left click toggles on release inside the widget, and Space toggles. SetPresets
 * fills the draw options and state colours, mostly from the current palette. paintEvent lays out
 * box and caption by Allignment and layout direction, and PaintBox draws the box with its fill and
 * border blending into the accent as FCheckAmount rises, then the mark.
 */
#include "kit/controls/CCheckBox.h"

#include "kit/drawing/AccentColor.h"
#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tabrino {

namespace {

// Sets only Leave, Enter and Down; any other member is left as it was.
void SetColors(CStateColors& c, TColor leave, TColor enter, TColor down) {
    c.Leave = leave;
    c.Enter = enter;
    c.Down = down;
}

// Straight RGB blend: t 0 gives a, 1 gives b, 0.5 the midpoint; alpha is not carried over and
// comes out opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

} // namespace

CCheckBox::CCheckBox(QWidget* parent) : QWidget(parent) {
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    FText = QStringLiteral("Check box");
    // Runs before FAnim exists; SetPresets does not use it.
    SetPresets(ccpDefault);
    FAnim = new QVariantAnimation(this);
    connect(FAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        FCheckAmount = v.toDouble();
        update();
    });
    resize(sizeHint());
}

void CCheckBox::SetText(const QString& Value) {
    FText = Value;
    setAccessibleName(Value);
    updateGeometry();
    update();
}

// Setting the current state again does nothing and raises no OnChange. Only a visible box with
// Animation.Enable animates, for a duration scaled by the distance left, e.g. DurationMs 200 going
// from 0.4 to 0 takes 80 ms; a hidden box jumps. Checked and grayed both target 1, so switching
// between them changes the mark at once.
void CCheckBox::SetState(TCheckBoxState Value) {
    if (Value == FState) return;
    FState = Value;
    const double target = Value == cbUnchecked ? 0.0 : 1.0;
    FAnim->stop();
    if (Animation.Enable && isVisible()) {
        FAnim->setStartValue(FCheckAmount);
        FAnim->setEndValue(target);
        FAnim->setDuration(qMax(1, int(Animation.DurationMs() * qAbs(target - FCheckAmount))));
        FAnim->start();
    } else {
        FCheckAmount = target;
    }
    update();
    // OnChange fires straight away, before any animation ends.
    if (OnChange) OnChange(this, FState);
}

void CCheckBox::SetPresets(CCheckBoxPresets Value) {
    FPreset = Value;
    // Colours are taken from the palette as it is when this runs.
    const bool dark = PaletteIsDark();
    const TColor base = ResolveKitColor(SystemColor(sciWindow));
    const TColor face = ButtonFaceColor();
    const TColor text = ResolveKitColor(SystemColor(sciWindowText));
    switch (Value) {
    // ccpNone leaves Options and the colours as they are.
    case ccpNone:
        break;
    case ccpDefault:
    // Hover and pressed fills are darker on a light palette (-10, -22) and lighter on a dark one
    // (+14, +28); the resting border is text blended toward the button face by 55.
    case ccpFluent:
        Options.DrawStyle = cdmFluent;
        Options.Roundness = 5;
        Options.Width = 1;
        SetColors(Colors, base, ChangeColorLight(base, dark ? 14 : -10),
                  ChangeColorLight(base, dark ? 28 : -22));
        SetColors(ColorsBorder, BlendColors(text, face, 55), text, text);
        break;
    case ccpMetro:
        Options.DrawStyle = cdmSharp;
        Options.Roundness = 0;
        Options.Width = 2;
        SetColors(Colors, base, base, ChangeColorLight(base, dark ? 28 : -22));
        SetColors(ColorsBorder, BlendColors(text, face, 70), text, text);
        break;
    case ccpWin32:
        Options.DrawStyle = cdmWin32;
        Options.Roundness = 0;
        Options.Width = 1;
        // The classic look uses fixed colours whatever the palette.
        SetColors(Colors, 0xFFFFFF, 0xFFF8F0, 0xF7E4CC);
        SetColors(ColorsBorder, 0x333333, 0xD77800, 0x995400);
        break;
    }
    update();
}

// Width is box + 8 + caption + 4, with the gap 0 when there is no caption; height is the taller of
// box and font, plus 6.
QSize CCheckBox::sizeHint() const {
    const QFontMetrics fm(font());
    const int gap = FText.isEmpty() ? 0 : 8;
    return QSize(BoxSize + gap + fm.horizontalAdvance(FText) + 4, qMax(BoxSize, fm.height()) + 6);
}

// Unchecked → checked → grayed (only with AllowGrayed) → unchecked; without AllowGrayed it
// alternates between two states, and a grayed state set from outside goes to unchecked.
void CCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(AllowGrayed ? cbGrayed : cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbUnchecked);
        break;
    }
}

// A press only marks the box as down for painting; the toggle happens on release.
void CCheckBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        FPressed = true;
        update();
    }
}

void CCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FPressed) return;
    FPressed = false;
    // Releasing outside the widget cancels the click.
    if (rect().contains(event->position().toPoint())) Toggle();
    update();
}

void CCheckBox::keyPressEvent(QKeyEvent* event) {
    // Space with no modifiers toggles on key press, not on release.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        Toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CCheckBox::enterEvent(QEnterEvent*) {
    FHover = true;
    update();
}

void CCheckBox::leaveEvent(QEvent*) {
    FHover = false;
    update();
}

void CCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without TrueTransparency the background is painted with the window colour.
    if (!TrueTransparency) p.fillRect(rect(), palette().color(QPalette::Window));
    const QFontMetricsF fm(font());
    const double textW = FText.isEmpty() ? 0 : fm.horizontalAdvance(FText);
    const double gap = FText.isEmpty() ? 0 : 8;
    // The box is BoxSize at most and shrinks to height - 2 in short widgets.
    const double box = qMin<double>(BoxSize, height() - 2);
    double boxLeft = 1;
    double textLeft = box + gap + 1;
    // taLeftJustify puts the caption on the left and the box on the right; taCenter centres the
    // pair, e.g. width 200, box 18, gap 8, text 74 gives the box at (200 - 100) / 2 = 50 and text
    // at 76.
    if (Allignment == taLeftJustify) {
        textLeft = 1;
        boxLeft = width() - box - 1;
    } else if (Allignment == taCenter) {
        boxLeft = (width() - box - gap - textW) / 2;
        textLeft = boxLeft + box + gap;
    }
    // Right to left, box and caption change sides (the caption's alignment is mirrored by the
    // painter).
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Mirroring flips a rectangle horizontally, its new left being width - right.
    const auto mirrored = [this, rtl](const QRectF& r) {
        return rtl ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    const QRectF boxRect = mirrored(QRectF(boxLeft, (height() - box) / 2, box, box));
    PaintBox(p, boxRect);

    QColor text =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    p.setPen(text);
    p.setFont(font());
    // The caption's width is the widget width less box, gap and 2, and longer text is elided with
    // an ellipsis to fit it.
    const QRectF textRect = mirrored(QRectF(textLeft, 0, qMax(0.0, width() - box - gap - 2), height()));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(FText, Qt::ElideRight, textRect.width()));
    // The dotted focus ring sits 2.5 pixels outside the box with corners 2 pixels rounder.
    if (hasFocus()) {
        QColor ring = text;
        ring.setAlpha(140);
        p.setPen(QPen(ring, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(boxRect.adjusted(-2.5, -2.5, 2.5, 2.5), Options.Roundness + 2,
                          Options.Roundness + 2);
    }
}

void CCheckBox::PaintBox(QPainter& p, const QRectF& r) {
    // Pressed beats hover, and hover beats rest, for both fill and border.
    const bool down = FPressed;
    const QColor accent = ToQColor(AccentColor == acNone ? CheckColor : AccentColorOf(AccentColor));
    const TColor fillT = down ? Colors.Down : (FHover ? Colors.Enter : Colors.Leave);
    const TColor borderT =
        down ? ColorsBorder.Down : (FHover ? ColorsBorder.Enter : ColorsBorder.Leave);
    QColor fill = ToQColor(fillT);
    QColor border = ToQColor(borderT);
    const QColor window = palette().color(QPalette::Window);
    // A disabled box has fill and border mixed halfway toward the window colour.
    if (!isEnabled()) {
        fill = Mix(fill, window, 0.5);
        border = Mix(border, window, 0.5);
    }
    const double t = FCheckAmount;
    // A negative width counts as 0; insetting by half the pen keeps the stroke inside r.
    const double w = qMax(0, Options.Width);
    const QRectF o = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    // cdmShape uses half the width as radius, making the box a circle.
    const double radius = Options.DrawStyle == cdmShape ? o.width() / 2 : Options.Roundness;
    // Filled styles blend fill and border into the accent by the check amount; other styles keep
    // their colours and only the mark appears.
    const bool filledStyle = Options.DrawStyle == cdmFluent || Options.DrawStyle == cdmSharp ||
                             Options.DrawStyle == cdmDetalied;
    QColor markColor = accent;
    if (!isEnabled()) markColor = Mix(markColor, window, 0.5);

    // The box, its fill turning into the accent as the check appears.
    QPainterPath shape;
    shape.addRoundedRect(o, radius, radius);
    p.fillPath(shape, filledStyle ? Mix(fill, markColor, t) : fill);
    if (w > 0) {
        p.setPen(QPen(filledStyle ? Mix(border, markColor, t) : border, w));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    // At 0 nothing more is drawn.
    if (t <= 0) return;

    // Filled styles get a tick readable on the accent, the classic look black, and the other
    // styles the accent itself.
    const QColor tickColor = filledStyle ? QColor(ToQColor(TextColorFor(ToTColor(markColor))))
                             : Options.DrawStyle == cdmWin32 ? QColor(Qt::black)
                                                             : markColor;
    p.save();
    // Opacity follows the check amount, so the mark fades in and out.
    p.setOpacity(t);
    if (FState == cbGrayed) {
        // The third state: a bar, or a filled inner square in the classic look.
        const QRectF inner =
            r.adjusted(r.width() * 0.28, r.height() * 0.28, -r.width() * 0.28, -r.height() * 0.28);
        // The inner square is inset 28% per side, leaving the middle 44%: a 20-pixel box gives an
        // 8.8-pixel square, and the bar is 14% of the height, centred.
        if (Options.DrawStyle == cdmWin32 || Options.DrawStyle == cdmShape)
            p.fillRect(inner, tickColor);
        else
            p.fillRect(QRectF(inner.left(), r.center().y() - r.height() * 0.07, inner.width(),
                              r.height() * 0.14),
                       tickColor);
    } else if (Options.DrawStyle == cdmShape) {
        // Checked in cdmShape is a dot with a radius of 24% of the box.
        p.setPen(Qt::NoPen);
        p.setBrush(tickColor);
        p.drawEllipse(r.center(), r.width() * 0.24, r.height() * 0.24);
    } else {
        // The stroke is one eighth of the box width, at least 1.5 pixels.
        QPen pen(tickColor, qMax(1.5, r.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        const QPointF a(r.left() + r.width() * 0.24, r.top() + r.height() * 0.52);
        const QPointF b(r.left() + r.width() * 0.42, r.top() + r.height() * 0.70);
        const QPointF c(r.left() + r.width() * 0.76, r.top() + r.height() * 0.32);
        // The tick is drawn from its start as the check appears.
        const double firstLeg = 0.35;
        // The first 35% of the check amount draws the short leg a→b and the rest draws b→c: t
        // 0.175 is half the first leg, t 0.675 gives (0.675 - 0.35) / 0.65 = half the second.
        if (t < firstLeg) {
            p.drawLine(a, a + (b - a) * (t / firstLeg));
        } else {
            p.drawPolyline(QPolygonF{a, b, b + (c - b) * ((t - firstLeg) / (1 - firstLeg))});
        }
        // cdmDetalied adds a thin ring 1.5 pixels inside the box, the accent moved 35% toward
        // white.
        if (Options.DrawStyle == cdmDetalied) {
            p.setPen(QPen(Mix(markColor, Qt::white, 0.35), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(o.adjusted(1.5, 1.5, -1.5, -1.5), qMax(0.0, radius - 1.5),
                              qMax(0.0, radius - 1.5));
        }
    }
    // Restores the painter's opacity and settings for the rest of paintEvent.
    p.restore();
}

} // namespace tabrino
