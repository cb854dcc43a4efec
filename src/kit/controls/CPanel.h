#pragma once
// CPanel: a plain surface for grouping controls, in its own colour or an accent colour.
#include "kit/controls/ControlTypes.h"
#include "base/Color.h"

#include <QWidget>

namespace tabrino {

class CPanel : public QWidget {
public:
    explicit CPanel(QWidget* parent = nullptr);

    // acNone paints Color; the accent modes paint AccentColorOf(mode).
    CAccentColor UseAccentColor = acNone;
    TColor Color = 0xFF00000F; // the button-face system colour
    int RoundAmount = 0;       // corner radius in pixels
    // The colour painted now.
    TColor PaintColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tabrino
