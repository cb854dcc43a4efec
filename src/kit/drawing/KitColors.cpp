/*
 * Reads two things about the kit's look: the resolved button-face colour, and whether the
 * application palette is dark.
 */
#include "kit/drawing/KitColors.h"

#include "base/ColorRoutines.h"

#include <QGuiApplication>
#include <QPalette>

namespace tabrino {

TColor ButtonFaceColor() {
    return ResolveKitColor(SystemColor(sciBtnFace));
}

bool PaletteIsDark() {
    // Without a QGuiApplication (no application at all, or only a QCoreApplication) there is no
    // palette to read, so the answer is light.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

} // namespace tabrino
