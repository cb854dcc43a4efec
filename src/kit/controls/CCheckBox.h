#pragma once
// CCheckBox: a check box with a caption, drawn in one of several styles, with an animated check.
// A click (or Space) moves the state unchecked -> checked -> (grayed when AllowGrayed) ->
// unchecked; OnChange runs after every change of the state, whatever changed it.
#include "kit/controls/ControlSettings.h"

#include <QWidget>

#include <functional>

class QPainter;
class QVariantAnimation;

namespace tabrino {

class CCheckBox : public QWidget {
public:
    explicit CCheckBox(QWidget* parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString& Value);
    // taRightJustify: the caption right of the box (the usual), taLeftJustify left of it,
    // taCenter the box and caption centred together.
    TAlignment Allignment = taRightJustify;

    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool AllowGrayed = false;

    CCheckBoxPresets Presets() const { return FPreset; }
    // Sets the draw style, roundness and colours of a preset (ccpNone keeps them).
    void SetPresets(CCheckBoxPresets Value);
    CAccentColor AccentColor = acAccentAdjust;
    TColor CheckColor = 0xD77800; // the checked fill when AccentColor is acNone
    bool TrueTransparency = true; // when false the control fills its background
    CControlAnimation Animation{this};
    CCheckBoxOptions Options{this};
    int BoxSize = 18;
    CStateColors Colors{this};       // the box's fill while unchecked
    CStateColors ColorsBorder{this}; // the box's border

    std::function<void(CCheckBox* Sender, TCheckBoxState State)> OnChange;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Toggle();
    void PaintBox(QPainter& p, const QRectF& box);

    QString FText;
    TCheckBoxState FState = cbUnchecked;
    CCheckBoxPresets FPreset = ccpNone;
    bool FPressed = false;
    bool FHover = false;
    double FCheckAmount = 0; // 0 unchecked .. 1 checked, animated
    QVariantAnimation* FAnim = nullptr;
};

} // namespace tabrino
