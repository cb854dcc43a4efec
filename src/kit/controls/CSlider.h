#pragma once
// CSlider: a horizontal slider with a filled track and a round thumb; drag it, click the track
// or use the arrow, Page and Home/End keys. With Indicator, the value shows above the thumb
// while it is dragged.
#include "kit/controls/ControlSettings.h"

#include <QWidget>

#include <functional>

namespace tabrino {

class CSlider : public QWidget {
public:
    explicit CSlider(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetRange(int Min, int Max);
    int Position() const { return FPosition; }
    // Held to Min..Max; OnChange runs when the position changes.
    void SetPosition(int Value);
    CSliderState State() const;

    CAccentColor AccentColor = acAccentAdjust;
    CSliderPreset Presets() const { return FPreset; }
    void SetPresets(CSliderPreset Value);
    TColor Foreground = 0xD77800; // the filled part when AccentColor is acNone
    TColor Background = 0xC8C8C8; // the rest of the track
    CSliderOptions SliderOptions{this};
    bool Indicator = true;
    TColor IndicatorColor = 0x2B2B2B;

    std::function<void(CSlider* Sender, int Position)> OnChange;

    QSize sizeHint() const override { return QSize(200, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF TrackRect() const;
    int PositionAt(double x) const;

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    CSliderPreset FPreset = cspFluent;
    bool FDragging = false;
    bool FHover = false;
};

} // namespace tabrino
