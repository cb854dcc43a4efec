#pragma once
// The theme of the uninstaller's windows: light or dark as the desktop prefers (unless forced),
// the desktop's accent colour, and the colour sets both looks are made of. One manager serves
// every themed window (FXForm) of the process; when the desktop's preference changes it
// recolours them all.
#include "base/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tabrino {

class FXForm;

// What the desktop prefers.
struct DesktopAppearance {
    bool Dark = false;
    std::optional<TColor> Accent;
    friend bool operator==(const DesktopAppearance&, const DesktopAppearance&) = default;
};

// Where the preference comes from. Changed is called (on the user-interface thread) when the
// desktop reports a change.
class AppearanceSource {
public:
    virtual ~AppearanceSource() = default;
    virtual DesktopAppearance Read() = 0;
    std::function<void()> Changed;
};

enum FXDarkSetting { fdsAuto, fdsForceDark, fdsForceLight };

struct FXColorSets {
    TColor Accent = 0xD47800;
    TColor LightBackground = 0xF3F3F3;
    TColor DarkBackground = 0x202020;
    TColor LightForeground = 0x1B1B1A;
    TColor DarkForeground = 0xFFFFFF;
};

class FXThemeManager {
public:
    // Without a source the desktop's own (see DesktopAppearance.h) is used.
    explicit FXThemeManager(std::unique_ptr<AppearanceSource> Source = nullptr);
    ~FXThemeManager();
    FXThemeManager(const FXThemeManager&) = delete;
    FXThemeManager& operator=(const FXThemeManager&) = delete;

    bool DarkTheme() const { return dark_; }
    FXDarkSetting DarkThemeMode() const { return mode_; }
    void SetDarkThemeMode(FXDarkSetting Mode);
    bool LegacyFontColor = true;
    FXColorSets ColorSets;

    // The desktop's accent (0xD77800 when it names none) lightened by 50; hover and pressed
    // shades lightened by 25 and -25 from there.
    TColor AccentColor() const;
    TColor AccentHover() const;
    TColor AccentPressed() const;

    TColor Background() const;
    TColor Foreground() const;

    // Reads the desktop again and, when anything changed, updates the application's palette
    // (which the kit's dialogs use) and every window's theme. The source's change signal calls
    // it.
    void DesktopChanged();

    void Register(FXForm* Form);
    void Unregister(FXForm* Form);

private:
    void Apply(const DesktopAppearance& Appearance);
    void UpdateWindows();
    void ApplyApplicationPalette() const;

    std::unique_ptr<AppearanceSource> source_;
    FXDarkSetting mode_ = fdsAuto;
    DesktopAppearance desktop_;
    bool dark_ = false;
    std::vector<FXForm*> forms_;
};

} // namespace tabrino
