#pragma once
// CColorWheel: a disc of hues around and saturations outward; a click or drag picks the hue and
// saturation under the pointer. The brightness comes from outside (a CColorBright).
#include "base/Color.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace tabrino {

class CColorWheel : public QWidget {
public:
    explicit CColorWheel(QWidget* parent = nullptr);

    // The colour at the marker with the current brightness.
    TColor Color() const;
    // Moves the marker to a colour's hue and saturation and takes its brightness.
    void SetColor(TColor Value);
    double Hue() const { return FHue; }               // 0 .. 1
    double Saturation() const { return FSaturation; } // 0 .. 1
    double Value() const { return FValue; }           // 0 .. 1
    void SetValue(double Value);
    // The colour at full brightness for the marker's place (what a brightness strip starts from).
    TColor FullColor() const;

    std::function<void(CColorWheel* Sender, TColor Color)> OnChange;

    QSize sizeHint() const override { return QSize(200, 200); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PickAt(const QPointF& Point);
    QRectF Disc() const;

    double FHue = 0;
    double FSaturation = 0;
    double FValue = 1;
    QImage FCache; // the disc at the current size and pixel ratio
};

} // namespace tabrino
