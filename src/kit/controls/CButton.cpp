/*
 * A custom push button built on QAbstractButton. The constructor sets default colours and two
 * animations that move FHover and FShrink from 0 to 1, values read when the button paints. Default
 * and Cancel work through an event filter on the button's top-level window: WatchWindowKeys keeps
 * the filter on the current window, event() re-runs it when the parent changes, and IsFirstWith
 * lets only the earliest-created qualifying button react. A click with a non-zero ModalResult ends
 * a QDialog window with that result, and ResolveLook merges global sync, accent colour and preset
 * into the colours.
 */
#include "kit/controls/CButton.h"

#include "kit/drawing/AccentColor.h"
#include "kit/drawing/ButtonPresets.h"
#include "kit/drawing/KitValues.h"
#include "base/ColorRoutines.h"

#include <QDialog>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QVariantAnimation>

namespace tabrino {

namespace {

// One counter shared by all buttons, starting at 1, so a lower serial always means created
// earlier.
quint64 NextSerial() {
    static quint64 serial = 0;
    return ++serial;
}

// The keypad modifier is ignored so keypad Enter counts; any other modifier, such as Shift or
// Ctrl, makes the key not match.
bool IsPlainKey(const QKeyEvent* e, std::initializer_list<int> keys) {
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    for (int k : keys)
        if (e->key() == k) return true;
    return false;
}

} // namespace

CButton::CButton(QWidget* parent) : QAbstractButton(parent), FSerial(NextSerial()) {
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    SubTextFont = QFont(QStringLiteral("Segoe UI"), 8);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(150, 40);
    SetText(QStringLiteral("Button"));
    // Hover is the base lightened by 40 and pressed and BLine darkened by 40, in
    // ChangeColorLight's units.
    Colors.Leave = 0xD77800;
    Colors.Enter = ChangeColorLight(Colors.Leave, 40);
    Colors.Down = Colors.BLine = ChangeColorLight(Colors.Leave, -40);
    TextColors.Leave = TextColors.Enter = TextColors.Down = TextColors.BLine = 0xFFFFFF;

    // Start and end values set here are replaced by AnimateHover and AnimatePress before each
    // start.
    FHoverAnim = new QVariantAnimation(this);
    FHoverAnim->setStartValue(0.0);
    FHoverAnim->setEndValue(1.0);
    connect(FHoverAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        FHover = v.toDouble();
        update();
    });
    FPressAnim = new QVariantAnimation(this);
    FPressAnim->setStartValue(0.0);
    FPressAnim->setEndValue(1.0);
    connect(FPressAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        FShrink = v.toDouble();
        update();
    });
    // Also runs for the click() calls made for Enter and Escape, so those keys end the dialog the
    // same way a mouse click does.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (ModalResult == 0) return;
        if (auto* dialog = dynamic_cast<QDialog*>(window())) dialog->done(ModalResult);
    });
}

CButton::~CButton() {
    if (FWatchedWindow) FWatchedWindow->removeEventFilter(this);
}

// A state forced by SetState wins until an enter, leave or press clears FForcedState.
CButtonState CButton::State() const {
    if (FForcedState) return FState;
    if (isDown()) return mbsDown;
    return underMouse() ? mbsEnter : mbsLeave;
}

void CButton::SetState(CButtonState State) {
    FForcedState = true;
    FState = State;
    FHover = State == mbsLeave ? 0.0 : 1.0;
    FShrink = State == mbsDown ? 1.0 : 0.0;
    update();
}

void CButton::SetDefault(bool Value) {
    FDefault = Value;
    WatchWindowKeys();
}

void CButton::SetCancel(bool Value) {
    FCancel = Value;
    WatchWindowKeys();
}

// The window is watched only while Default or Cancel is set; a button without a parent is its own
// window and is not watched. Returning early when the target is unchanged keeps the filter from
// being installed twice; event() calls this again on ParentChange because window() can change when
// the button is reparented.
void CButton::WatchWindowKeys() {
    QWidget* target = (FDefault || FCancel) ? window() : nullptr;
    if (target == this) target = nullptr;
    if (target == FWatchedWindow) return;
    if (FWatchedWindow) FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = target;
    if (FWatchedWindow) FWatchedWindow->installEventFilter(this);
}

// The member pointer lets one routine test FDefault or FCancel. Every widget in the window is
// scanned; a visible, enabled other button with the flag and a smaller serial makes this one lose,
// e.g. serial 5 loses to serial 3. Hidden or disabled buttons never block.
bool CButton::IsFirstWith(bool CButton::*Flag) const {
    const QWidget* w = window();
    for (QWidget* child : w->findChildren<QWidget*>()) {
        auto* other = dynamic_cast<CButton*>(child);
        if (!other || other == this || !(other->*Flag)) continue;
        if (!other->isVisible() || !other->isEnabled()) continue;
        if (other->FSerial < FSerial) return false;
    }
    return true;
}

// The filter sees key presses that reach the window object, including ones passed up unhandled
// from its children; a hidden or disabled button ignores them.
bool CButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWatchedWindow && event->type() == QEvent::KeyPress && isVisible() &&
        isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = FDefault && IsPlainKey(key, {Qt::Key_Return, Qt::Key_Enter});
        const bool escape = FCancel && IsPlainKey(key, {Qt::Key_Escape});
        if ((enter && IsFirstWith(&CButton::FDefault)) ||
            (escape && IsFirstWith(&CButton::FCancel))) {
            click();
            // Returning true consumes the key, so other buttons' filters and the window do not
            // handle it again; a button that is not first returns false and lets it pass on.
            return true;
        }
    }
    return QAbstractButton::eventFilter(watched, event);
}

bool CButton::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) WatchWindowKeys();
    return QAbstractButton::event(event);
}

// Enter and Return click a focused button directly; other keys, such as Space, go to the base
// class.
void CButton::keyPressEvent(QKeyEvent* event) {
    if (IsPlainKey(event, {Qt::Key_Return, Qt::Key_Enter})) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Pointer events end any state forced by SetState.
void CButton::enterEvent(QEnterEvent* event) {
    FForcedState = false;
    AnimateHover(true);
    QAbstractButton::enterEvent(event);
}

void CButton::leaveEvent(QEvent* event) {
    FForcedState = false;
    AnimateHover(false);
    QAbstractButton::leaveEvent(event);
}

void CButton::mousePressEvent(QMouseEvent* event) {
    FForcedState = false;
    QAbstractButton::mousePressEvent(event);
    // The press animation starts only if the base class actually put the button down.
    if (isDown()) AnimatePress(true);
}

void CButton::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractButton::mouseReleaseEvent(event);
    // Release always animates back to 0, even when no press had started.
    AnimatePress(false);
}

void CButton::AnimateHover(bool In) {
    const double target = In ? 1.0 : 0.0;
    FHoverAnim->stop();
    if (!Animations.FadeAnimation) {
        FHover = target;
        update();
        return;
    }
    // Duration is 1500 * distance / speed ms and starts from the current FHover, so reversing
    // midway is smooth and shorter: FASpeed 10 from 0.3 to 1 takes 1500 * 0.7 / 10 = 105 ms.
    const int speed = qMax(1, Animations.FASpeed);
    FHoverAnim->setStartValue(FHover);
    FHoverAnim->setEndValue(target);
    FHoverAnim->setDuration(qMax(1, int(1500 * qAbs(target - FHover) / speed)));
    FHoverAnim->start();
}

void CButton::AnimatePress(bool Down) {
    const double target = Down ? 1.0 : 0.0;
    FPressAnim->stop();
    // With press animation off FShrink stays 0; with it on but the engine off it jumps straight to
    // the target.
    if (!Animations.PressAnimation || !Animations.PAAnimateEngine) {
        FShrink = Animations.PressAnimation ? target : 0.0;
        update();
        return;
    }
    const int steps = qMax(1, Animations.PAShrinkAmount);
    FPressAnim->setStartValue(FShrink);
    FPressAnim->setEndValue(target);
    // Duration is PADelay * steps * 10 ms with each factor at least 1, e.g. 2 * 5 * 10 = 100 ms.
    FPressAnim->setDuration(qMax(1, qMax(1, Animations.PADelay) * steps * 10));
    FPressAnim->start();
}

void CButton::CopyLookFrom(const CButton& t) {
    Preset.Color = t.Preset.Color;
    Preset.Kind = t.Preset.Kind == cbprFluent ? cbprCustom : t.Preset.Kind;
    Preset.PenColorAuto = t.Preset.PenColorAuto;
    Preset.ApplyOnce = t.Preset.ApplyOnce;
    UseAccentColor = t.UseAccentColor;
    Colors = t.Colors;
    FlatButton = t.FlatButton;
    FlatComplete = t.FlatComplete;
    setCursor(t.cursor());
    setFont(t.font());
    FontAutoSize = t.FontAutoSize;
    GradientOptions = t.GradientOptions;
    RoundAmount = t.RoundAmount;
    RoundTransparent = t.RoundTransparent;
    TextColors = t.TextColors;
    UnderLine = t.UnderLine;
    update();
}

// Order matters: global sync overwrites Kind and Color first so the preset applied below uses
// them; an accent mode then recomputes the state colours; the preset is skipped when
// Pen.GlobalPresetExcept is set, unless Kind is cbprGlobalApplyColor. ApplyOnce sets Kind to
// cbprCustom after one application, but with global sync on and IgnoreGlobalSync off the next call
// sets Kind again.
void CButton::ResolveLook() {
    if (ButtonGlobalSync && !Preset.IgnoreGlobalSync) {
        Preset.Kind = ButtonGlobalPreset;
        Preset.Color = ButtonGlobalColor;
    }
    if (UseAccentColor != acNone) {
        // The accent is lightened by 15 first; hover and pressed are then ±40 from that.
        const TColor normal = ChangeColorLight(AccentColorOf(UseAccentColor), 15);
        Colors.Leave = normal;
        Colors.Enter = ChangeColorLight(normal, 40);
        Colors.Down = Colors.BLine = ChangeColorLight(normal, -40);
    }
    const bool excluded = Pen.GlobalPresetExcept && Preset.Kind != cbprGlobalApplyColor;
    if (Preset.Kind != cbprCustom && !excluded) {
        ApplyButtonPreset(*this);
        if (Preset.ApplyOnce) Preset.Kind = cbprCustom;
    }
}

// Width is text advance + 2 * TextWallSpacing + 10, plus font height + 8 with an icon or picture;
// height is at least 32. A 60-pixel caption with spacing 10 and font height 17 gives 90 x 32, or
// 115 x 32 with an icon. Sub text adds its line height and can widen the button to fit itself plus
// spacing, icon room and 18.
QSize CButton::sizeHint() const {
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(text()) + 2 * TextWallSpacing + 10;
    int h = qMax(32, fm.height() + 14);
    if (ButtonIcon != cicNone || !BPicture.isNull()) w += fm.height() + 8;
    if (SubTextEnabled && !SubText.isEmpty()) {
        const QFontMetrics sub(SubTextFont);
        w = qMax(w, sub.horizontalAdvance(SubText) + 2 * TextWallSpacing + fm.height() + 18);
        h += sub.height();
    }
    return QSize(w, h);
}

} // namespace tabrino
