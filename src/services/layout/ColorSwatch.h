#pragma once
// One colour swatch of the layout manager: a button filled with its colour and a caption drawn
// readably on it. The window opens the colour dialog on a click and sets the chosen colour.
#include "base/Color.h"

#include <QAbstractButton>

namespace tabrino {

class ColorSwatch : public QAbstractButton {
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TColor FColor = 0;
    bool FHover = false;
};

} // namespace tabrino
