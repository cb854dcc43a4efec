#pragma once
// The six accent colour swatches of the settings window with the marker under the chosen one.
// A click chooses at once; the marker then slides to the swatch, 8 pixels per 1 ms tick, until
// it is within 8 pixels (the timer runs only while it slides).
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tabrino {

class ColorSwatches : public QWidget {
public:
    explicit ColorSwatches(QWidget* parent = nullptr);

    int Selected() const { return FSelected; }
    // Selects "Color ID" `id` (1 to 6); the marker slides there, or jumps when not `animate`.
    void SetSelected(int id, bool animate);
    // The swatch of `id` in this widget's coordinates.
    QRect SwatchRect(int id) const;
    int MarkerX() const { return FMarkerX; }
    bool Sliding() const { return FSlide.isActive(); }

    std::function<void(int id)> OnChoose;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Step();

    int FSelected = 2;
    int FMarkerX = 0;
    QTimer FSlide;
};

} // namespace tabrino
