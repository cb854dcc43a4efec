#pragma once
// CColorBright: a vertical strip from a base colour at full brightness (top) to black (bottom);
// a click or drag picks the brightness.
#include "base/Color.h"

#include <QWidget>

#include <functional>

namespace tabrino {

class CColorBright : public QWidget {
public:
    explicit CColorBright(QWidget* parent = nullptr);

    TColor BaseColor() const { return FBase; }
    void SetBaseColor(TColor Value);
    // 0 (black) .. 255 (the base colour).
    int Brightness() const { return FBrightness; }
    void SetBrightness(int Value);
    // The base colour at the picked brightness.
    TColor Color() const;

    std::function<void(CColorBright* Sender, int Brightness)> OnChange;

    QSize sizeHint() const override { return QSize(24, 200); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PickAt(double y);
    QRectF Strip() const;

    TColor FBase = 0xFFFFFF;
    int FBrightness = 255;
};

} // namespace tabrino
