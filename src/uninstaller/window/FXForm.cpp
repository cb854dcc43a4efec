/*
 * Base window that paints itself in the theme manager's background colour and keeps its text
 * colours in step with the manager. The constructor registers with the manager, which calls
 * UpdateTheme on every registered form; UpdateTheme lets the derived class recolour its parts
 * through ThemeChange, then sets the text colours and either fades or jumps the background. Each
 * step of the fade goes through SetBackground, so background_ always holds the colour being
 * painted.
 */
#include "uninstaller/window/FXForm.h"

#include "kit/drawing/KitColors.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tabrino {

FXForm::FXForm(FXThemeManager& Theme, QWidget* parent) : QWidget(parent), theme_(Theme) {
    // The paint event fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    theme_.Register(this);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(FadeMs);
    QObject::connect(fade_, &QVariantAnimation::valueChanged,
                     [this](const QVariant& value) { SetBackground(value.value<QColor>()); });
}

FXForm::~FXForm() {
    theme_.Unregister(this);
}

void FXForm::UpdateTheme() {
    const QColor target = ToQColor(theme_.Background());
    const QColor text = ToQColor(theme_.Foreground());
    // The first call always counts as a change, so derived windows receive fttAppTheme once at
    // start.
    const bool changes = !themed_ || target != background_;
    ThemeChange(changes ? fttAppTheme : fttRedraw, theme_.DarkTheme(), theme_.AccentColor());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    setPalette(p);
    // Stopped first so that a fade still running cannot overwrite the colour set below.
    fade_->stop();
    // Hidden windows and the first theming jump straight to the target; a fade starts from the
    // colour shown now, which during an earlier fade is a blend.
    if (isVisible() && themed_ && changes) {
        fade_->setStartValue(background_);
        fade_->setEndValue(target);
        fade_->start();
    } else {
        SetBackground(target);
    }
    themed_ = true;
    update();
}

void FXForm::ThemeChange(FXThemeType, bool, TColor) {}

void FXForm::SetBackground(const QColor& Color) {
    background_ = Color;
    QPalette p = palette();
    p.setColor(QPalette::Window, Color);
    p.setColor(QPalette::Base, Color);
    p.setColor(QPalette::Button, Color);
    setPalette(p);
    update();
}

void FXForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
}

} // namespace tabrino
