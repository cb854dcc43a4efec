#pragma once
// CColorBox: a box of colour swatches from a palette preset (or a list of one's own); a click
// picks a swatch, the arrow keys move the pick.
#include "kit/controls/ControlTypes.h"
#include "base/Color.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tabrino {

class CColorBox : public QWidget {
public:
    explicit CColorBox(QWidget* parent = nullptr);

    CColorBoxPresets Presets() const { return FPreset; }
    // Fills the swatches with a preset palette; clpNone keeps the current ones.
    void SetPresets(CColorBoxPresets Value);
    QList<TColor> Colors() const { return FColors; }
    void SetColors(const QList<TColor>& Value);
    // The picked swatch, or -1.
    int ItemIndex() const { return FIndex; }
    void SetItemIndex(int Value);
    // The picked colour (black when none is picked).
    TColor Color() const { return FIndex >= 0 ? FColors[FIndex] : 0; }
    int SwatchSize = 22;
    int Spacing = 3;

    // The palette of a preset.
    static QList<TColor> PresetColors(CColorBoxPresets Preset);

    std::function<void(CColorBox* Sender, TColor Color)> OnChange;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Columns() const;
    QRectF SwatchRect(int Index) const;
    void Pick(int Index);

    CColorBoxPresets FPreset = clpFluent;
    QList<TColor> FColors;
    int FIndex = -1;
};

} // namespace tabrino
