/*
 * Converts between TColor values and QColor. System colours are resolved through the running
 * application's palette when there is one, and through ResolveSystemColor otherwise. RoleOf maps
 * the low byte of a system colour to a palette role and colour group. ResolveKitColor uses it, and
 * ToQColor resolves a colour first and then splits it into red, green and blue.
 */
#include "render/colors/QtColors.h"

#include "base/ColorRoutines.h"

#include <QGuiApplication>
#include <QPalette>

namespace tabrino {

namespace {

// The palette role that stands for a system colour index, or -1.
int RoleOf(int index, QPalette::ColorGroup& group) {
    // The group is Active unless a case below switches it; grey text and inactive caption text
    // read the text colour of the Disabled group.
    group = QPalette::Active;
    switch (index) {
    case sciWindow:
        return QPalette::Base;
    case sciWindowText:
    case sciMenuText:
    case sciCaptionText:
        return QPalette::WindowText;
    case sciBtnFace:
    case sciMenu:
    case sciMenuBar:
    case sciBackground:
    case sciAppWorkSpace:
        return QPalette::Window;
    case sciBtnText:
        return QPalette::ButtonText;
    case sciHighlight:
    case sciMenuHighlight:
        return QPalette::Highlight;
    case sciHighlightText:
        return QPalette::HighlightedText;
    case sciGrayText:
    case sciInactiveCaptionText:
        group = QPalette::Disabled;
        return QPalette::Text;
    case sciBtnShadow:
        return QPalette::Mid;
    case sciBtnHighlight:
        return QPalette::Light;
    case sci3DDkShadow:
        return QPalette::Shadow;
    case sci3DLight:
        return QPalette::Midlight;
    case sciInfoText:
        return QPalette::ToolTipText;
    case sciInfoBk:
        return QPalette::ToolTipBase;
    case sciHotLight:
        return QPalette::Link;
    default:
        // An index with no role sends the caller on to ResolveSystemColor.
        return -1;
    }
}

} // namespace

QColor ToQColor(TColor Color) {
    const TColor c = ResolveKitColor(Color);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

TColor ToTColor(const QColor& Color) {
    // toRgb comes first, so a colour given in HSV or another spec still yields its red, green and
    // blue.
    const QColor rgb = Color.toRgb();
    return RgbColor(rgb.red(), rgb.green(), rgb.blue());
}

TColor ResolveKitColor(TColor Color) {
    if (!IsSystemColor(Color)) return Color;
    // qobject_cast gives null for a plain QCoreApplication or when no application exists, so
    // console tools and tests get the fixed theme.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QPalette::ColorGroup group;
        // The index is the low byte of the colour: 0xFF000005 gives index 5.
        const int role = RoleOf(static_cast<int>(static_cast<quint32>(Color) & 0xFF), group);
        if (role >= 0)
            return ToTColor(
                QGuiApplication::palette().color(group, static_cast<QPalette::ColorRole>(role)));
    }
    return ResolveSystemColor(Color);
}

} // namespace tabrino
