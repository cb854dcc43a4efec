/*
 * Switches the application to the Fusion style. It then installs either a hand-built dark palette,
 * or the style's standard light palette with a grey window and button.
 */
#include "GalleryPalette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tabrino::gallery {

void ApplyPalette(bool Dark) {
    // Set first, because the light branch reads its standard palette from QApplication::style().
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    if (Dark) {
        const QColor window(45, 45, 48);
        const QColor base(30, 30, 32);
        const QColor text(235, 235, 235);
        // The setColor overload that takes only a role fills every colour group; the Disabled
        // entries at the end then override just that group.
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::AlternateBase, window);
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Button, window);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::ToolTipBase, base);
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::Highlight, QColor(0, 120, 215));
        p.setColor(QPalette::HighlightedText, Qt::white);
        // The bevel shades derive from the window colour; for example, lighter(150) raises its
        // value from 48 to 72.
        p.setColor(QPalette::Light, window.lighter(150));
        p.setColor(QPalette::Midlight, window.lighter(125));
        p.setColor(QPalette::Mid, window.lighter(170));
        p.setColor(QPalette::Dark, window.darker(150));
        p.setColor(QPalette::Shadow, Qt::black);
        p.setColor(QPalette::Link, QColor(80, 160, 255));
        p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
    } else {
        // Starts from Fusion's own light palette and changes only the window and button roles.
        p = QApplication::style()->standardPalette();
        p.setColor(QPalette::Window, QColor(240, 240, 240));
        p.setColor(QPalette::Button, QColor(240, 240, 240));
    }
    QApplication::setPalette(p);
}

} // namespace tabrino::gallery
