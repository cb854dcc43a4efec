#pragma once
// The page printer's preview: the page shown, drawn by its source at the size of the box (and
// again when the box changes size), centred; a click opens the image viewer. Without a page it
// shows the "could not be loaded" image.
#include <QImage>
#include <QWidget>

#include <functional>

namespace tabrino {

// The 250 x 250 image shown instead of a page: `text` centred, wrapped when it does not fit.
QImage NoPreviewImage(const QString& text);

class TPagePreview : public QWidget {
public:
    explicit TPagePreview(QWidget* parent = nullptr);

    // `page` draws the page to fit the given size in device pixels; an empty source, or one that
    // gives a null image, shows `missing` instead.
    using PageSource = std::function<QImage(QSize)>;
    void Show(PageSource page, const QImage& missing);
    // What the box shows now (drawn if it was not yet), for tests.
    QImage Shown();
    bool ShowsPage() const { return !Missing; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize Room() const;
    void DrawIfNeeded();

    PageSource Page;
    QImage MissingImage;
    QImage Image;
    QSize DrawnFor;
    bool Missing = true;
};

} // namespace tabrino
