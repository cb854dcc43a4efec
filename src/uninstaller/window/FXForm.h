#pragma once
// The themed window base: a window that takes its background and text colours from the theme
// manager and follows it when the desktop switches between light and dark or changes its
// accent. Derived windows recolour their own parts in ThemeChange.
#include "uninstaller/window/FXThemeManager.h"

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tabrino {

enum FXThemeType { fttRedraw, fttAppTheme };

class FXForm : public QWidget {
public:
    explicit FXForm(FXThemeManager& Theme, QWidget* parent = nullptr);
    ~FXForm() override;

    FXThemeManager& Theme() const { return theme_; }

    // Takes the theme's colours: ThemeChange first (fttAppTheme when the background changes,
    // else fttRedraw), then the background, which fades to its new colour over 80 ms while the
    // window is shown and changes at once otherwise, and the window's text colour.
    void UpdateTheme();

    // The background colour shown now (during a fade, the colour reached so far).
    QColor BackgroundShown() const { return background_; }
    // Duration of the background fade.
    static constexpr int FadeMs = 80;

protected:
    virtual void ThemeChange(FXThemeType Kind, bool Dark, TColor Accent);
    void paintEvent(QPaintEvent* event) override;

private:
    void SetBackground(const QColor& Color);

    FXThemeManager& theme_;
    QColor background_;
    bool themed_ = false;
    QVariantAnimation* fade_ = nullptr;
};

} // namespace tabrino
