/*
 * Paints the uninstaller's pictures in vector form, scaled to any rectangle, with QPainter.
 * PaintPicture is the single entry point: it saves the painter, turns on antialiasing, picks the
 * painting routine for the Picture kind and restores the painter, so the routines may move the
 * origin freely. ArtworkView repaints a fixed picture with the accent colour and dark flag given
 * to SetLook. BusyPicture draws an animation timed from the moment it was shown, repainted by a 16
 * ms timer that runs only while the widget is visible.
 */
#include "uninstaller/window/Artwork.h"

#include "base/ColorRoutines.h"
#include "kit/drawing/KitColors.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tabrino {

namespace {

// Wraps ChangeColorLight so each tint of the accent is given as one amount and comes back as a
// QColor.
QColor Shade(TColor color, int amount) {
    return ToQColor(ChangeColorLight(color, amount));
}

// The cover: an accent gradient with sweeping arcs, an application tile leaving its place and
// a few sparkles.
void PaintCover(QPainter& p, const QRectF& r, TColor accent, bool dark) {
    QPainterPath frame;
    // The arcs and the tile are clipped to this rounded frame, so nothing spills past its corners.
    frame.addRoundedRect(r, 10, 10);
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0, Shade(accent, dark ? -10 : 30));
    sky.setColorAt(1, Shade(accent, dark ? -110 : -70));
    p.fillPath(frame, sky);
    p.save();
    p.setClipPath(frame);
    // Sweeping arcs from the lower left corner.
    const QPointF centre(r.left() - r.width() * 0.2, r.bottom() + r.height() * 0.05);
    for (int i = 0; i < 6; ++i) {
        // Radii grow by 0.13 of the height per ring while the opacity falls from 0.16 to 0.06 at
        // the sixth ring.
        const double radius = r.height() * (0.35 + 0.13 * i);
        QColor c(Qt::white);
        c.setAlphaF(0.16 - 0.02 * i);
        p.setPen(QPen(c, r.width() * 0.035, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in sixteenths of a degree: each arc starts at 20 degrees and spans 60.
        p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 20 * 16,
                  60 * 16);
    }
    // The application tile, lifted and turned a little, with its shadow left behind.
    const double side = r.width() * 0.46;
    const QPointF tile(r.center().x() + r.width() * 0.04, r.top() + r.height() * 0.36);
    QColor shadow(0, 0, 0);
    shadow.setAlphaF(0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // The shadow is drawn before the translate and rotate, so it stays upright and offset 10 px
    // left and 18 px down from where the tile sits.
    p.drawRoundedRect(QRectF(tile.x() - side / 2 - 10, tile.y() - side / 2 + 18, side, side), 14,
                      14);
    p.translate(tile);
    p.rotate(-12);
    QPainterPath box;
    box.addRoundedRect(QRectF(-side / 2, -side / 2, side, side), 14, 14);
    p.fillPath(box, QColor(255, 255, 255, 235));
    const QRectF bar(-side / 2, -side / 2, side, side * 0.22);
    QPainterPath title;
    // A rounded bar plus a plain rectangle over its lower half leaves only the top corners
    // rounded; simplified merges the two into one outline.
    title.addRoundedRect(bar, 14, 14);
    title.addRect(bar.adjusted(0, bar.height() / 2, 0, 0));
    p.fillPath(title.simplified(), Shade(accent, -20));
    p.setPen(QPen(Shade(accent, 10), side * 0.06, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double y = -side * 0.08 + i * side * 0.17;
        // The three content lines end at 0.3, 0.18 and 0.06 of the side, each shorter than the one
        // above.
        p.drawLine(QPointF(-side * 0.3, y), QPointF(side * (0.3 - 0.12 * i), y));
    }
    // The rotation is dropped before restore so the sparkles below are placed on the unturned
    // picture.
    p.resetTransform();
    p.restore();
    // Sparkles where the tile was.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    const QPointF sparks[] = {{0.2, 0.62}, {0.78, 0.58}, {0.32, 0.74}, {0.66, 0.7}};
    const double sizes[] = {7, 5, 4, 6};
    for (int i = 0; i < 4; ++i) {
        const QPointF c(r.left() + sparks[i].x() * r.width(), r.top() + sparks[i].y() * r.height());
        // Sizes are given for a 193 px wide picture and scale with it: at 386 px the first sparkle
        // reaches 14 px from its centre.
        const double s = sizes[i] * r.width() / 193.0;
        QPainterPath star;
        star.moveTo(c.x(), c.y() - s);
        // Each curve bends toward the centre, pinching the four sides into a four-pointed star.
        star.quadTo(c, QPointF(c.x() + s, c.y()));
        star.quadTo(c, QPointF(c.x(), c.y() + s));
        star.quadTo(c, QPointF(c.x() - s, c.y()));
        star.quadTo(c, QPointF(c.x(), c.y() - s));
        p.drawPath(star);
    }
    // The name at the foot.
    QFont font = p.font();
    // At 193 px wide the name is 21 px high; below about 73 px it stays at 8 px.
    font.setPixelSize(qMax(8, int(r.width() * 0.11)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 230));
    p.drawText(r.adjusted(0, 0, 0, -r.height() * 0.06), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("Velsweep"));
}

// A disc with a glyph drawn by Glyph in a square of side s centred at the origin.
template <typename Glyph>
void PaintBadge(QPainter& p, const QRectF& r, const QColor& fill, Glyph glyph) {
    const double s = qMin(r.width(), r.height());
    // Glyphs are drawn around this origin in units of s, so the same glyph fits any rectangle.
    p.translate(r.center());
    QRadialGradient g(QPointF(-s * 0.15, -s * 0.2), s * 0.7);
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The disc's radius is 0.46 of the side, leaving a small margin, and its highlight sits up and
    // to the left of centre.
    p.drawEllipse(QPointF(0, 0), s * 0.46, s * 0.46);
    p.setPen(QPen(Qt::white, s * 0.085, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The glyph is drawn with the white round-capped pen set just above and no brush.
    glyph(s);
    p.resetTransform();
}

// The welcome picture: an open package with an arrow leaving it.
void PaintWelcome(QPainter& p, const QRectF& r, TColor accent, bool dark) {
    const double s = qMin(r.width(), r.height());
    p.translate(r.center());
    const QColor front = Shade(accent, 0);
    const QColor side = Shade(accent, -45);
    const QColor inside = Shade(accent, dark ? -90 : -70);
    // The box: front face, the dark inside seen through the open top, and two flaps.
    const QRectF body(-s * 0.34, -s * 0.02, s * 0.68, s * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(inside);
    // The inside is painted first so the front face drawn next covers its lower edge, leaving a
    // dark strip as the open top.
    p.drawPolygon(QPolygonF({QPointF(-s * 0.34, -s * 0.02), QPointF(-s * 0.26, -s * 0.14),
                             QPointF(s * 0.26, -s * 0.14), QPointF(s * 0.34, -s * 0.02)}));
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, front.lighter(115));
    g.setColorAt(1, front);
    p.setBrush(g);
    p.drawRoundedRect(body, s * 0.04, s * 0.04);
    p.setBrush(side);
    // Two flaps fold outward from the top corners of the box, in the darker side tint.
    p.drawPolygon(QPolygonF({QPointF(-s * 0.34, -s * 0.02), QPointF(-s * 0.46, s * 0.1),
                             QPointF(-s * 0.4, s * 0.14), QPointF(-s * 0.28, -s * 0.02)}));
    p.drawPolygon(QPolygonF({QPointF(s * 0.34, -s * 0.02), QPointF(s * 0.46, s * 0.1),
                             QPointF(s * 0.4, s * 0.14), QPointF(s * 0.28, -s * 0.02)}));
    // A band across the front.
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(QRectF(-s * 0.34, s * 0.1, s * 0.68, s * 0.07));
    // The arrow rising out of the box.
    const QColor arrow = dark ? QColor(235, 235, 235) : QColor(60, 60, 60);
    p.setPen(QPen(arrow, s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft runs from just inside the box up to the head, whose two strokes meet at 0.42 of
    // the side above centre.
    p.drawLine(QPointF(0, s * 0.02), QPointF(0, -s * 0.4));
    p.drawLine(QPointF(0, -s * 0.42), QPointF(-s * 0.13, -s * 0.29));
    p.drawLine(QPointF(0, -s * 0.42), QPointF(s * 0.13, -s * 0.29));
    p.resetTransform();
}

// The working picture: a folder with a circular arrow.
void PaintWorking(QPainter& p, const QRectF& r, TColor accent, bool) {
    const double s = qMin(r.width(), r.height());
    p.translate(r.center());
    QPainterPath folder;
    // The outline starts with the raised tab on the left, then steps down to the body's top edge.
    folder.moveTo(-s * 0.44, -s * 0.26);
    folder.lineTo(-s * 0.14, -s * 0.26);
    folder.lineTo(-s * 0.06, -s * 0.18);
    folder.lineTo(s * 0.44, -s * 0.18);
    folder.lineTo(s * 0.44, s * 0.32);
    folder.lineTo(-s * 0.44, s * 0.32);
    folder.closeSubpath();
    QLinearGradient g(QPointF(0, -s * 0.3), QPointF(0, s * 0.32));
    g.setColorAt(0, QColor(0xF6, 0xC3, 0x4D));
    g.setColorAt(1, QColor(0xE0, 0x98, 0x1C));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(folder);
    p.setPen(QPen(ToQColor(accent), s * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(-s * 0.15, -s * 0.08, s * 0.3, s * 0.3);
    // The arc starts at 60 degrees and spans 280, leaving an 80 degree gap at the upper right.
    p.drawArc(ring, 60 * 16, 280 * 16);
    // The tip is the arc's start point; y is subtracted because Qt's y grows downward while its
    // angles run anticlockwise.
    const QPointF tip(ring.center().x() + ring.width() / 2 * qCos(qDegreesToRadians(60.0)),
                      ring.center().y() - ring.height() / 2 * qSin(qDegreesToRadians(60.0)));
    p.drawLine(tip, tip + QPointF(s * 0.09, -s * 0.005));
    p.drawLine(tip, tip + QPointF(s * 0.02, s * 0.09));
    p.resetTransform();
}

} // namespace

void PaintPicture(QPainter& Painter, const QRectF& Rect, Picture Kind, TColor Accent, bool Dark) {
    // save and restore keep the callers' painter state whatever transforms and pens the routines
    // leave behind.
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    switch (Kind) {
    case Picture::Cover:
        PaintCover(Painter, Rect, Accent, Dark);
        break;
    case Picture::Welcome:
        PaintWelcome(Painter, Rect, Accent, Dark);
        break;
    case Picture::Working:
        PaintWorking(Painter, Rect, Accent, Dark);
        break;
    case Picture::Done:
        PaintBadge(Painter, Rect, QColor(0x2E, 0xA0, 0x43), [&](double s) {
            QPainterPath tick;
            tick.moveTo(-s * 0.2, s * 0.01);
            tick.lineTo(-s * 0.05, s * 0.16);
            tick.lineTo(s * 0.22, -s * 0.14);
            Painter.drawPath(tick);
        });
        break;
    case Picture::Failed:
        PaintBadge(Painter, Rect, QColor(0xD9, 0x3B, 0x2B), [&](double s) {
            Painter.drawLine(QPointF(0, -s * 0.22), QPointF(0, s * 0.06));
            // A round-capped point under the stroke makes the dot of an exclamation mark.
            Painter.drawPoint(QPointF(0, s * 0.2));
        });
        break;
    }
    Painter.restore();
}

ArtworkView::ArtworkView(Picture Kind, QWidget* parent) : QWidget(parent), kind_(Kind) {}

void ArtworkView::SetLook(TColor Accent, bool Dark) {
    accent_ = Accent;
    dark_ = Dark;
    update();
}

void ArtworkView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintPicture(p, QRectF(rect()), kind_, accent_, dark_);
}

BusyPicture::BusyPicture(QWidget* parent) : QWidget(parent) {
    // 16 ms repaints give about 60 frames a second while the widget is shown.
    timer_.setInterval(16);
    QObject::connect(&timer_, &QTimer::timeout, [this] { update(); });
}

void BusyPicture::SetLook(TColor Accent, bool Dark) {
    accent_ = Accent;
    dark_ = Dark;
    update();
}

void BusyPicture::showEvent(QShowEvent*) {
    // The animation starts over from its first position each time the widget is shown.
    startMs_ = QDateTime::currentMSecsSinceEpoch();
    timer_.start();
}

void BusyPicture::hideEvent(QHideEvent*) {
    timer_.stop();
}

void BusyPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = qMin(width(), height());
    const double elapsed = double(QDateTime::currentMSecsSinceEpoch() - startMs_) / 1000.0;
    p.translate(width() / 2.0, height() / 2.0);
    // Five dots chasing each other round the circle, each a little behind the one before, with
    // the ease of a pendulum so they bunch up and spread out.
    const QColor base = ToQColor(accent_);
    for (int i = 0; i < 5; ++i) {
        // One lap takes 1/0.6, about 1.7 s, and each dot runs 0.07 of a lap behind the one before;
        // fmod keeps the sign of a negative time, so the next line moves it back into 0 to 1.
        double t = std::fmod(elapsed * 0.6 - i * 0.07, 1.0);
        if (t < 0) t += 1.0;
        // The sine term makes the angular speed 1 - 0.8 cos(2 pi t): slowest (0.2) at the top,
        // where the dots bunch, and fastest (1.8) half a lap on. At t = 0.25 a dot has covered
        // about 0.12 of a lap. The minus pi/2 puts t = 0 at the top.
        const double angle = 2 * M_PI * (t - std::sin(2 * M_PI * t) / (2 * M_PI) * 0.8) - M_PI / 2;
        const QPointF c(std::cos(angle) * s * 0.38, std::sin(angle) * s * 0.38);
        // Trailing dots are lighter, more so on a dark look, and fade from full opacity to 0.4 for
        // the fifth.
        QColor color = i == 0 ? base : base.lighter(dark_ ? 100 + 12 * i : 100 + 8 * i);
        color.setAlphaF(1.0 - i * 0.15);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(c, s * 0.07, s * 0.07);
    }
}

} // namespace tabrino
