/*
 * Holds the theme state shared by all themed windows: the last desktop appearance read from the
 * source, the dark-mode setting, and the dark flag derived from the two. Desktop changes arrive
 * through the source's Changed callback into DesktopChanged, and mode changes through
 * SetDarkThemeMode; both go through Apply and then UpdateWindows. UpdateWindows sets the
 * application palette and calls UpdateTheme on each registered FXForm, which reads its colours
 * back through the getters here.
 */
#include "uninstaller/window/FXThemeManager.h"

#include "base/ColorRoutines.h"
#include "uninstaller/window/DesktopAppearance.h"
#include "uninstaller/window/FXForm.h"

#include "kit/drawing/KitColors.h"

#include <QApplication>

#include <algorithm>

namespace tabrino {

namespace {
constexpr TColor MissingAccent = 0xD77800;
}

FXThemeManager::FXThemeManager(std::unique_ptr<AppearanceSource> Source)
    : source_(Source ? std::move(Source) : MakeDesktopAppearanceSource()) {
    // The callback captures this; the destructor clears it before the manager goes away.
    source_->Changed = [this] { DesktopChanged(); };
    // No window is registered yet, so only the state is set here; the first Register applies the
    // palette.
    Apply(source_->Read());
}

FXThemeManager::~FXThemeManager() {
    // Cleared before the members are destroyed, so nothing the source raises while being torn down
    // reaches a half-destroyed manager.
    source_->Changed = nullptr;
}

void FXThemeManager::SetDarkThemeMode(FXDarkSetting Mode) {
    mode_ = Mode;
    // Reapplies the stored desktop reading rather than a fresh one, and refreshes the windows even
    // when the result is unchanged.
    Apply(desktop_);
    UpdateWindows();
}

TColor FXThemeManager::AccentColor() const {
    // The hover and pressed shades start from this lightened colour, so their offsets come on top
    // of the 50.
    return ChangeColorLight(desktop_.Accent.value_or(MissingAccent), 50);
}
TColor FXThemeManager::AccentHover() const {
    return ChangeColorLight(AccentColor(), 25);
}
TColor FXThemeManager::AccentPressed() const {
    return ChangeColorLight(AccentColor(), -25);
}

TColor FXThemeManager::Background() const {
    return dark_ ? ColorSets.DarkBackground : ColorSets.LightBackground;
}
TColor FXThemeManager::Foreground() const {
    return dark_ ? ColorSets.DarkForeground : ColorSets.LightForeground;
}

void FXThemeManager::DesktopChanged() {
    const DesktopAppearance now = source_->Read();
    // Compared field by field, accent included, so a notice that brings nothing new causes no
    // repaint.
    if (now == desktop_) return;
    Apply(now);
    UpdateWindows();
}

void FXThemeManager::Register(FXForm* Form) {
    if (std::find(forms_.begin(), forms_.end(), Form) != forms_.end()) return;
    // The first window to register triggers the application palette, so dialogs match the theme
    // before any desktop change.
    if (forms_.empty()) ApplyApplicationPalette();
    forms_.push_back(Form);
}

void FXThemeManager::Unregister(FXForm* Form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), Form), forms_.end());
}

void FXThemeManager::Apply(const DesktopAppearance& Appearance) {
    desktop_ = Appearance;
    // Forced dark is always dark, forced light is never dark, and auto follows the desktop.
    dark_ = mode_ == fdsForceDark || (mode_ == fdsAuto && Appearance.Dark);
}

void FXThemeManager::ApplyApplicationPalette() const {
    // The kit's dialogs take their colours from the application's palette.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QPalette palette = QApplication::palette();
        const QColor background = ToQColor(Background());
        const QColor text = ToQColor(Foreground());
        // The button face is shifted from the background by 18 in the dark look and by -10 in the
        // light one.
        const QColor face = ToQColor(ChangeColorLight(Background(), dark_ ? 18 : -10));
        for (const auto role : {QPalette::Window, QPalette::Base})
            palette.setColor(role, background);
        palette.setColor(QPalette::Button, face);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
        palette.setColor(QPalette::Highlight, ToQColor(AccentColor()));
        palette.setColor(QPalette::ToolTipBase, face);
        palette.setColor(QPalette::ToolTipText, text);
        QApplication::setPalette(palette);
    }
}

void FXThemeManager::UpdateWindows() {
    ApplyApplicationPalette();
    // Loops over a copy, so a form that registers or unregisters during UpdateTheme cannot
    // invalidate the loop.
    const std::vector<FXForm*> forms = forms_;
    for (FXForm* form : forms)
        form->UpdateTheme();
}

} // namespace tabrino
