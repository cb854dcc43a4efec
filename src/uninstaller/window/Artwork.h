#pragma once
// The uninstaller's own pictures, painted as vectors so they are sharp at every pixel ratio:
// the cover beside the pages, one picture per page, and the busy animation of the last step.
#include "base/Color.h"

#include <QTimer>
#include <QWidget>

class QPainter;

namespace tabrino {

enum class Picture { Cover, Welcome, Working, Done, Failed };

// Paints Kind into Rect. Accent is the theme's accent colour; Dark the theme.
void PaintPicture(QPainter& Painter, const QRectF& Rect, Picture Kind, TColor Accent, bool Dark);

// A picture as a control.
class ArtworkView : public QWidget {
public:
    ArtworkView(Picture Kind, QWidget* parent = nullptr);
    void SetLook(TColor Accent, bool Dark);
    Picture Kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture kind_;
    TColor accent_ = 0xD47800;
    bool dark_ = false;
};

// Dots running round a circle, while shown.
class BusyPicture : public QWidget {
public:
    explicit BusyPicture(QWidget* parent = nullptr);
    void SetLook(TColor Accent, bool Dark);
    bool Animating() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer_;
    qint64 startMs_ = 0;
    TColor accent_ = 0xD47800;
    bool dark_ = false;
};

} // namespace tabrino
