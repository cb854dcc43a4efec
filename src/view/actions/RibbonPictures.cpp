/*
 * Loads the ribbon's SVG line drawings, recolours their pure black to the application palette's
 * text colours, and wraps each in an icon engine that renders the vector drawing at whatever size
 * is asked. Every icon carries two recoloured copies of the drawing: one for normal painting and
 * one for the disabled mode. RibbonPicture reads each file once per name and keeps the icon in a
 * shared cache until ClearRibbonPictures empties it. CollapseGlyph builds its drawings from inline
 * SVG on every call and caches nothing.
 */
#include "view/actions/RibbonPictures.h"

#include "services/startup/AppFolders.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace tabrino {
namespace {

// Renders the drawing at the size and pixel ratio asked for, so it never scales a bitmap.
class SvgIconEngine final : public QIconEngine {
public:
    SvgIconEngine(QByteArray normal, QByteArray disabled)
        : Normal(std::move(normal)), Disabled(std::move(disabled)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The renderer parses the stored bytes on every paint. The disabled copy is used only for
        // QIcon::Disabled, so Active and Selected both draw the normal one.
        QSvgRenderer renderer(mode == QIcon::Disabled ? Disabled : Normal);
        renderer.render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The buffer has physical pixels (size times scale), while the pixel ratio lets painting
        // use logical coordinates. For 16x16 at scale 2, a 32x32 pixmap is filled through a 16x16
        // rect.
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        pm.setDevicePixelRatio(scale);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine* clone() const override { return new SvgIconEngine(Normal, Disabled); }

private:
    QByteArray Normal;
    QByteArray Disabled;
};

QHash<QString, QIcon>& Cache() {
    static QHash<QString, QIcon> cache;
    return cache;
}

} // namespace

QIcon RibbonPicture(const QString& name) {
    if (name.isEmpty()) return {};
    auto& cache = Cache();
    // A hit returns the icon as it was coloured at its first load, even if the palette has changed
    // since; only ClearRibbonPictures forces a reload.
    if (const auto it = cache.constFind(name); it != cache.cend()) return *it;
    QFile file(ShippedDataDir() + QStringLiteral("pictures/ribbon/") + name + QStringLiteral(".svg"));
    // A missing or unreadable file gives a null icon that is not cached, so the next call tries
    // the file again.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray svg = file.readAll();
    const QPalette palette = QApplication::palette();
    QByteArray normal = svg;
    // Only the literal text #000000 is recoloured; black written any other way stays black.
    // QColor::name() supplies the #rrggbb form.
    normal.replace("#000000", palette.color(QPalette::Active, QPalette::Text).name().toLatin1());
    QByteArray disabled = svg;
    disabled.replace("#000000", palette.color(QPalette::Disabled, QPalette::Text).name().toLatin1());
    QIcon icon(new SvgIconEngine(normal, disabled));
    cache.insert(name, icon);
    return icon;
}

QIcon CollapseGlyph(bool collapsed) {
    // 16 x 16: a solid triangle, or a heavy arrow (a broad shaft under a wide head).
    static const char* const triangle = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)"
                                        R"(<path d="M2 4.5 L14 4.5 L8 12.5 Z" fill="#000000"/></svg>)";
    static const char* const arrow = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)"
                                     R"(<path d="M5.5 1 L10.5 1 L10.5 7.5 L14.5 7.5 L8 15 L1.5 7.5 L5.5 7.5 Z")"
                                     R"( fill="#000000"/></svg>)";
    const QPalette palette = QApplication::palette();
    QByteArray normal(collapsed ? arrow : triangle);
    QByteArray disabled = normal;
    // The collapse button uses the palette's ButtonText colours, not Text.
    normal.replace("#000000", palette.color(QPalette::Active, QPalette::ButtonText).name().toLatin1());
    disabled.replace("#000000", palette.color(QPalette::Disabled, QPalette::ButtonText).name().toLatin1());
    return QIcon(new SvgIconEngine(normal, disabled));
}

void ClearRibbonPictures() { Cache().clear(); }

} // namespace tabrino
