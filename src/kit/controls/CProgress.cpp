/*
 * Draws a progress bar whose fill follows FShown, a displayed position that trails FPosition while
 * an animation runs. SetPosition clamps the value and, when visible with animation on, starts
 * FAnim either sliding FShown toward the target or, for atyFade, fading the new fill in over the
 * old width FFadeFrom. SetPresets only assigns colours and border options, so fields set
 * afterwards win. paintEvent draws in layers: track, fill, beacon edge, border, then a caption
 * whose colour changes at the fill's edge.
 */
#include "kit/controls/CProgress.h"

#include "kit/drawing/AccentColor.h"
#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tabrino {

CProgress::CProgress(QWidget* parent) : QWidget(parent) {
    FAnim = new QVariantAnimation(this);
    connect(FAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // One animation serves both modes; the selector decides on each tick whether the value is
        // the fade alpha or the shown position.
        if (AnimateProgress.AnimationSelector == atyFade)
            FFade = v.toDouble();
        else
            FShown = v.toDouble();
        update();
    });
    SetPresets(cprStandard);
    resize(sizeHint());
}

void CProgress::SetRange(int Min, int Max) {
    FMin = Min;
    // A Max below Min collapses to Min, and re-setting the position clamps it into the new range.
    FMax = qMax(Min, Max);
    SetPosition(FPosition);
}

int CProgress::Percent() const {
    // An empty range would divide by zero, so it reads 100 at or past Max and 0 below.
    if (FMax == FMin) return FPosition >= FMax ? 100 : 0;
    // 64-bit arithmetic keeps wide ranges from overflowing; Min 0, Max 200, Position 50 gives 25.
    return static_cast<int>((qint64(FPosition) - FMin) * 100 / (qint64(FMax) - FMin));
}

void CProgress::SetPosition(int Value) {
    const int target = qBound(FMin, Value, FMax);
    const bool changed = target != FPosition;
    FPosition = target;
    FAnim->stop();
    const double to = FPosition;
    // No change, a hidden control or atyNone jumps straight to the target and ends any fade at
    // full alpha.
    if (!changed || !isVisible() || AnimateProgress.AnimationSelector == atyNone) {
        FShown = to;
        FFade = 1;
        update();
        return;
    }
    const int speed = qMax(1, AnimateProgress.Speed);
    const double range = qMax(1.0, double(FMax) - FMin);
    if (AnimateProgress.AnimationSelector == atyFade) {
        FFadeFrom = FShown;
        FShown = to;
        FFade = 0;
        FAnim->setStartValue(0.0);
        FAnim->setEndValue(1.0);
        // A fade lasts 2500/speed ms whatever the distance; speed 5 gives 500 ms.
        FAnim->setDuration(2500 / speed);
    } else {
        FAnim->setStartValue(FShown);
        FAnim->setEndValue(to);
        // A slide starts from the bar's current shown position and lasts in proportion to the
        // distance: speed 2 moving 25 across a range of 100 gives 4000/2 * 0.25 = 500 ms, with 1
        // ms at the least.
        FAnim->setDuration(qMax(1, int(4000 / speed * qAbs(to - FShown) / range)));
    }
    FAnim->start();
}

void CProgress::SetPresets(CProgressPreset Value) {
    FPreset = Value;
    // Colours follow the palette at the time of the call only.
    const bool dark = PaletteIsDark();
    TrackColor = dark ? 0x3A3A3A : 0xE6E6E6;
    // These defaults are reset on every call, and each preset below overrides what it needs.
    ProgressbarOptions.BorderRadius = 4;
    ProgressbarOptions.Border = false;
    switch (Value) {
    // cprNone keeps FillColor but still gets the reset track colour, radius and border.
    case cprNone:
        break;
    case cprStandard:
        FillColor = RgbColor(6, 176, 37);
        break;
    case cprError:
        FillColor = RgbColor(218, 38, 38);
        break;
    case cprBlue:
        FillColor = RgbColor(0, 120, 215);
        break;
    case cprMarble:
        FillColor = dark ? RgbColor(200, 200, 205) : RgbColor(120, 124, 132);
        ProgressbarOptions.BorderRadius = 10;
        break;
    case cprModern:
        // The platform accent is read once, here.
        FillColor = AdjustAccentColor(PlatformAccentColor());
        ProgressbarOptions.BorderRadius = 10;
        break;
    case cprBeacon:
        FillColor = RgbColor(255, 140, 0);
        ProgressbarOptions.BorderRadius = 2;
        break;
    case cprWindows:
        FillColor = RgbColor(6, 176, 37);
        TrackColor = dark ? 0x333333 : 0xE6E6E6;
        ProgressbarOptions.BorderRadius = 0;
        ProgressbarOptions.Border = true;
        ProgressbarOptions.BorderColor = 0xBCBCBC;
        break;
    }
    update();
}

QString CProgress::OverlayText() const {
    const QString percent = QStringLiteral("%1%").arg(Percent());
    if (TextOverlay.Caption.isEmpty()) return TextOverlay.Percentage ? percent : QString();
    return TextOverlay.Percentage ? TextOverlay.Caption + QLatin1Char(' ') + percent
                                  : TextOverlay.Caption;
}

void CProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!TrueTransparency) p.fillRect(rect(), palette().color(QPalette::Window));
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Capping at half the height rounds each end into at most a semicircle.
    const double radius = qMin<double>(ProgressbarOptions.BorderRadius, r.height() / 2);
    QPainterPath track;
    track.addRoundedRect(r, radius, radius);
    p.fillPath(track, ToQColor(TrackColor));

    QColor fill = ToQColor(AccentColor == acNone ? FillColor : AccentColorOf(AccentColor));
    // A disabled bar keeps its hue at a quarter of the saturation.
    if (!isEnabled()) fill.setHsv(fill.hsvHue(), fill.hsvSaturation() / 4, fill.value());
    const double range = qMax(1.0, double(FMax) - FMin);
    const auto widthAt = [&](double pos) {
        // Maps a position to a clamped width; Min 0, Max 100, position 40 on a 200-pixel track
        // gives 80.
        return r.width() * qBound(0.0, (pos - FMin) / range, 1.0);
    };

    p.save();
    // Clipping to the track keeps a narrow fill inside the track's rounded ends.
    p.setClipPath(track);
    const auto fillTo = [&](double w, const QColor& c) {
        if (w <= 0) return;
        const QRectF part(r.left(), r.top(), w, r.height());
        if (FPreset == cprMarble || FPreset == cprWindows) {
            // A soft sheen from the top.
            QLinearGradient g(part.topLeft(), part.bottomLeft());
            g.setColorAt(0, c.lighter(135));
            g.setColorAt(0.5, c);
            g.setColorAt(1, c.darker(110));
            QPainterPath path;
            path.addRoundedRect(part, radius, radius);
            p.fillPath(path, g);
        } else {
            QPainterPath path;
            path.addRoundedRect(part, radius, radius);
            p.fillPath(path, c);
        }
    };
    if (AnimateProgress.AnimationSelector == atyFade && FFade < 1) {
        // During a fade the old width is drawn at full colour and the new width over it with alpha
        // FFade.
        fillTo(widthAt(FFadeFrom), fill);
        QColor faded = fill;
        faded.setAlphaF(FFade);
        fillTo(widthAt(FShown), faded);
    } else {
        fillTo(widthAt(FShown), fill);
    }
    // Draws a 24-pixel white gradient that ends at the fill's leading edge.
    if (FPreset == cprBeacon && FShown > FMin) {
        // A bright edge on the leading end of the fill.
        const double x = r.left() + widthAt(FShown);
        QLinearGradient g(x - 24, 0, x, 0);
        g.setColorAt(0, QColor(255, 255, 255, 0));
        g.setColorAt(1, QColor(255, 255, 255, 120));
        p.fillRect(QRectF(x - 24, r.top(), 24, r.height()), g);
    }
    p.restore();

    if (ProgressbarOptions.Border) {
        p.setPen(QPen(ToQColor(ProgressbarOptions.BorderColor), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(track);
    }

    if (TextOverlay.Enabled) {
        const QString text = OverlayText();
        p.setFont(TextOverlay.Font);
        // The caption keeps its colour over the track and turns to the fill's text colour over
        // the filled part.
        const QColor over = ToQColor(TextColorFor(ToTColor(fill)));
        const QColor under = ToQColor(TextOverlay.Color);
        const double split = r.left() + widthAt(FShown);
        p.save();
        // The text is drawn twice under complementary clips, so a glyph that crosses the fill's
        // edge changes colour part-way.
        p.setClipRect(QRectF(split, 0, width() - split, height()));
        p.setPen(under);
        p.drawText(r, Qt::AlignCenter, text);
        p.setClipRect(QRectF(0, 0, split, height()));
        p.setPen(over);
        p.drawText(r, Qt::AlignCenter, text);
        p.restore();
    }
}

} // namespace tabrino
