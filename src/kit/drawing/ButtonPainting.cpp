// How a CButton paints: the face with its state colour, border, gradient and underline, then
// the icon or picture beside the caption and sub-text.
#include "kit/drawing/ButtonIcons.h"
#include "kit/controls/CButton.h"
#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace tabrino {

namespace {

// Per-channel linear blend: amount 0 gives from and 1 gives to. Red 100 to 200 at 0.25 gives 125.
// The result is always fully opaque.
QColor Mix(TColor from, TColor to, double amount) {
    const QColor a = ToQColor(from);
    const QColor b = ToQColor(to);
    const auto ch = [amount](int x, int y) { return qRound(x + (y - x) * amount); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

// The colour half way to the window background, for disabled buttons.
QColor Faded(const QColor& c, const QColor& background) {
    // Integer average per channel, so 255 and 0 give 127.
    return QColor((c.red() + background.red()) / 2, (c.green() + background.green()) / 2,
                  (c.blue() + background.blue()) / 2);
}

// The largest point size from Max down to Min at which Text fits Box.
QFont FittedFont(QFont font, const QString& text, const QSizeF& box, int min, int max) {
    // An empty text leaves the font's size untouched.
    if (text.isEmpty()) return font;
    const int low = qMax(1, min);
    // Sizes are tried from largest to smallest, and the first that fits in both width and height
    // wins. A Max of 0 starts at 72; a Min of 0 or below becomes 1.
    int size = max > 0 ? max : 72;
    for (; size > low; --size) {
        font.setPointSize(size);
        const QFontMetricsF fm(font);
        if (fm.horizontalAdvance(text) <= box.width() && fm.height() <= box.height()) break;
    }
    // When nothing fits, the loop ends at low. When max is below low, the loop never runs and qMax
    // lifts the size: max 3 and min 5 give 5.
    font.setPointSize(qMax(low, size));
    return font;
}

} // namespace

void CButton::paintEvent(QPaintEvent*) {
    ResolveLook();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintFace(p);
}

void CButton::PaintFace(QPainter& p) {
    const CButtonState state = State();
    const bool down = state == mbsDown;
    // In a forced state the hover fraction is 0 or 1; otherwise it is the animated FHover between
    // 0 and 1.
    const double hover = FForcedState ? (state == mbsLeave ? 0.0 : 1.0) : FHover;
    const QColor window = palette().color(QPalette::Window);

    // With ParentColor or RoundTransparent, no background is filled, so the parent shows around
    // rounded corners.
    if (!ParentColor && !RoundTransparent) p.fillRect(rect(), ToQColor(Color));

    // Each side shrinks by FShrink times PAShrinkAmount pixels: 0.5 times 2 gives 1 pixel.
    const double shrink = Animations.PressAnimation ? FShrink * Animations.PAShrinkAmount : 0.0;
    // Flat buttons get no border, and negative widths are clamped to 0.
    const double penWidth = FlatButton ? 0.0 : qMax(0, Pen.Width);
    QRectF face = QRectF(rect()).adjusted(shrink, shrink, -shrink, -shrink);
    // Inset by half the pen so the border stroke lies inside the face.
    const QRectF outline = face.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    // The radius is half of RoundAmount, capped at half the smaller side. RoundAmount 25 on a 20
    // pixel high button gives 10, a full pill.
    const double radius = qMin(RoundAmount / 2.0, qMin(face.width(), face.height()) / 2);

    QColor fill = down ? ToQColor(Colors.Down) : Mix(Colors.Leave, Colors.Enter, hover);
    double faceOpacity = 1.0;
    // A fully flat button's face fades in with hover, but is opaque while pressed.
    if (FlatComplete && !down) faceOpacity = hover;
    if (!isEnabled()) fill = Faded(fill, window);

    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);

    if (faceOpacity > 0) {
        p.save();
        p.setOpacity(faceOpacity);
        if (GradientOptions.Enabled) {
            // The gradient's end colour switches from Leave to Enter once hover passes half way.
            const TColor end = down ? GradientOptions.Down
                                    : (hover > 0.5 ? GradientOptions.Enter : GradientOptions.Leave);
            QLinearGradient g(face.topLeft(), face.bottomLeft());
            g.setColorAt(0, fill);
            g.setColorAt(1, ToQColor(end));
            p.fillPath(shape, g);
        } else {
            p.fillPath(shape, fill);
        }
        p.restore();
    }

    if (UnderLine.Enable && UnderLine.UnderLineThicknes > 0) {
        // The underline is never thicker than half the face height.
        const double t = qMin<double>(UnderLine.UnderLineThicknes, face.height() / 2);
        QColor line = ToQColor(Colors.BLine);
        if (!isEnabled()) line = Faded(line, window);
        p.save();
        // Clipping to the face shape keeps the bar inside rounded corners.
        p.setClipPath(shape);
        if (UnderLine.UnderLineRound) {
            // A rounded bar stays at least the radius or its own thickness away from each end, and
            // sits one pixel above the bottom edge.
            const double inset = qMax(radius, t);
            const QRectF bar(outline.left() + inset, outline.bottom() - t - 1,
                             outline.width() - 2 * inset, t);
            p.setPen(Qt::NoPen);
            p.setBrush(line);
            p.drawRoundedRect(bar, t / 2, t / 2);
        } else {
            p.fillRect(QRectF(outline.left(), outline.bottom() - t, outline.width(), t), line);
        }
        p.restore();
    }

    // A fully flat button whose face is invisible draws no border unless it has focus.
    if (penWidth > 0 && !(FlatComplete && faceOpacity <= 0 && !hasFocus())) {
        QColor pen;
        // Border colour priority: alternative press, then alternative hover, then window-synced,
        // then auto (the fill darkened by 18%), then the fixed Pen.Color.
        if (Pen.EnableAlternativeColors && down)
            pen = ToQColor(Pen.AltPressColor);
        else if (Pen.EnableAlternativeColors && hover > 0.5)
            pen = ToQColor(Pen.AltHoverColor);
        else if (Pen.FormSyncedColor)
            pen = window;
        else if (Preset.PenColorAuto)
            pen = fill.darker(118);
        else
            pen = ToQColor(Pen.Color);
        // A window-synced border already matches the window, so it is not faded.
        if (!isEnabled() && !Pen.FormSyncedColor) pen = Faded(pen, window);
        p.setPen(QPen(pen, penWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }

    PaintContent(p, face);

    if (hasFocus()) {
        // A thin ring inside the face in the caption's colour: visible on any face colour.
        QColor ring = ToQColor(down ? TextColors.Down : TextColors.Leave);
        ring.setAlpha(150);
        // The ring sits 2.5 pixels inside the border, and its radius shrinks by half that inset so
        // the corners stay concentric.
        const double in = penWidth + 2.5;
        QPen pen(ring, 1);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const double r = qMax(0.0, radius - in / 2);
        p.drawRoundedRect(face.adjusted(in, in, -in, -in), r, r);
    }
}

void CButton::PaintContent(QPainter& p, const QRectF& face) {
    const CButtonState state = State();
    const double hover = FForcedState ? (state == mbsLeave ? 0.0 : 1.0) : FHover;
    QColor textColor = state == mbsDown ? ToQColor(TextColors.Down)
                                        : Mix(TextColors.Leave, TextColors.Enter, hover);
    // For example, readable 0 and faded 200 in a channel give (0 * 55 + 200 * 45) / 100 = 90.
    if (!isEnabled()) {
        // Muted but readable on the faded face.
        const QColor faded = Faded(ToQColor(Colors.Leave), palette().color(QPalette::Window));
        const QColor readable = ToQColor(TextColorFor(ToTColor(faded)));
        textColor = QColor((readable.red() * 55 + faded.red() * 45) / 100,
                           (readable.green() * 55 + faded.green() * 45) / 100,
                           (readable.blue() * 55 + faded.blue() * 45) / 100);
    }

    // TextWallSpacing pads left and right; 2 pixels pad top and bottom.
    const QRectF area = face.adjusted(TextWallSpacing, 2, -TextWallSpacing, -2);
    // Without room, neither the icon nor any text is drawn.
    if (area.width() <= 0 || area.height() <= 0) return;

    const bool hasPicture = !BPicture.isNull();
    // A picture counts as the icon and takes precedence over ButtonIcon.
    const bool hasIcon = hasPicture || ButtonIcon != cicNone;
    const bool sub = SubTextEnabled && !SubText.isEmpty();
    // With ShowCaption off, the caption is empty, so there is no gap, no auto-sizing and no
    // caption line.
    const QString caption = ShowCaption ? text() : QString();

    QFont font = this->font();
    const QFontMetricsF fm(font);
    const bool vertical = BImageLayout == cpTop || BImageLayout == cpBottom;
    double iconSize = 0;
    if (hasIcon) {
        // With sub-text, the icon is the smaller of 60% of the area height or 1.6 lines; otherwise
        // it is 1.05 lines. A picture without sub-text takes half the area height in vertical
        // layouts and three quarters in horizontal ones.
        iconSize = sub ? qMin(area.height() * 0.6, fm.height() * 1.6) : fm.height() * 1.05;
        if (hasPicture && !sub) iconSize = area.height() * (vertical ? 0.5 : 0.75);
        if (vertical && !caption.isEmpty())
            iconSize = qMin(iconSize, area.height() - fm.height() - 4);
        iconSize = qMin(iconSize, qMin(area.width(), area.height()));
    }
    // The gap exists only between an icon and a caption, and is at least 6 pixels.
    const double gap = (hasIcon && !caption.isEmpty()) ? qMax(6.0, fm.height() * 0.4) : 0;

    if (FontAutoSize.Enabled && !caption.isEmpty()) {
        QSizeF box = area.size();
        // Only horizontal layouts give up width to the icon; the box keeps the full area height in
        // both layouts.
        if (!vertical) box.rwidth() -= iconSize + gap;
        font = FittedFont(font, caption, box, FontAutoSize.Min, FontAutoSize.Max);
    }
    const QFontMetricsF tm(font);
    const QFontMetricsF sm(SubTextFont);

    // The text block: the caption and, beneath it, the sub-text.
    const double capW = caption.isEmpty() ? 0 : tm.horizontalAdvance(caption);
    const double subW = sub ? sm.horizontalAdvance(SubText) : 0;
    // The text width is the wider of the caption and the sub-text, cut to the width left beside
    // the icon.
    const double textW =
        qMin(qMax(capW, subW), qMax(0.0, area.width() - (vertical ? 0 : iconSize + gap)));
    const double textH = (caption.isEmpty() ? 0 : tm.height()) + (sub ? sm.height() : 0);

    const double blockW = vertical ? qMax(textW, iconSize) : iconSize + gap + textW;
    const double blockH = vertical ? iconSize + gap + textH : qMax(iconSize, textH);
    // Right to left, the picture and the block change sides; the caption's own alignment is
    // mirrored by the painter.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const CPosition imageLayout = !rtl ? BImageLayout
                                  : BImageLayout == cpLeft ? cpRight
                                  : BImageLayout == cpRight ? cpLeft
                                                            : BImageLayout;
    const TAlignment blockAlign = !rtl ? Allignment
                                  : Allignment == taLeftJustify ? taRightJustify
                                  : Allignment == taRightJustify ? taLeftJustify
                                                                 : Allignment;
    double left = area.left();
    // Left alignment keeps area.left(); centre and right place the whole icon-plus-text block.
    if (blockAlign == taCenter) left = area.center().x() - blockW / 2;
    if (blockAlign == taRightJustify) left = area.right() - blockW;
    // top is used only by the vertical layouts; horizontal layouts centre the icon and the text
    // each on the area's middle.
    const double top = area.center().y() - blockH / 2;

    QRectF iconRect;
    QRectF textRect;
    switch (imageLayout) {
    case cpLeft:
        iconRect = QRectF(left, area.center().y() - iconSize / 2, iconSize, iconSize);
        textRect = QRectF(left + iconSize + gap, area.center().y() - textH / 2, textW, textH);
        break;
    case cpRight:
        textRect = QRectF(left, area.center().y() - textH / 2, textW, textH);
        iconRect = QRectF(left + textW + gap, area.center().y() - iconSize / 2, iconSize, iconSize);
        break;
    case cpTop:
        iconRect = QRectF(left + (blockW - iconSize) / 2, top, iconSize, iconSize);
        textRect = QRectF(left + (blockW - textW) / 2, top + iconSize + gap, textW, textH);
        break;
    case cpBottom:
        textRect = QRectF(left + (blockW - textW) / 2, top, textW, textH);
        iconRect = QRectF(left + (blockW - iconSize) / 2, top + textH + gap, iconSize, iconSize);
        break;
    }

    if (hasPicture) {
        // The picture is scaled to fit the icon rectangle without distortion and centred in it.
        const QSizeF s = QSizeF(BPicture.size()).scaled(iconRect.size(), Qt::KeepAspectRatio);
        const QRectF target(iconRect.center().x() - s.width() / 2,
                            iconRect.center().y() - s.height() / 2, s.width(), s.height());
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A disabled picture is drawn at half opacity.
        if (!isEnabled()) p.setOpacity(0.5);
        p.drawPixmap(target, BPicture, QRectF(BPicture.rect()));
        p.restore();
    } else if (hasIcon) {
        // The font is set first because the font glyph and the question mark are drawn with the
        // painter's font.
        p.setFont(font);
        DrawButtonIcon(p, iconRect, ButtonIcon, textColor, BSegoeIcon);
    }

    // Vertical layouts always centre the text; otherwise the unmirrored Allignment is used.
    const int hAlign = vertical || Allignment == taCenter ? Qt::AlignHCenter
                       : Allignment == taRightJustify     ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    p.setPen(textColor);
    if (!caption.isEmpty()) {
        p.setFont(font);
        const QRectF capRect(textRect.left(), textRect.top(), textRect.width(), tm.height());
        // The caption is cut with a trailing ellipsis when it is wider than the rectangle plus
        // half a pixel.
        p.drawText(capRect, hAlign | Qt::AlignVCenter,
                   tm.elidedText(caption, Qt::ElideRight, capRect.width() + 0.5));
    }
    if (sub) {
        QColor subColor = textColor;
        // The sub-text uses the caption colour at alpha 200 of 255.
        subColor.setAlpha(200);
        p.setPen(subColor);
        p.setFont(SubTextFont);
        // The sub-text line is anchored to the bottom of the text block, under the caption.
        const QRectF subRect(textRect.left(), textRect.bottom() - sm.height(), textRect.width(),
                             sm.height());
        p.drawText(subRect, hAlign | Qt::AlignVCenter,
                   sm.elidedText(SubText, Qt::ElideRight, subRect.width() + 0.5));
    }
}

} // namespace tabrino
