#pragma once
// The image viewer "Image Viewer": one printed page, centred and scaled to fit a resizable tool
// window. The page is drawn by its source at the size it is shown, so it stays sharp at any
// window size and pixel ratio.
#include <QImage>
#include <QWidget>

#include <functional>

class QEvent;

namespace tabrino {

// The viewer's size for a page of `orientation` (1 landscape, 2 portrait): width and height are
// swapped when a landscape page would be shown in a window that is not wider than high, or a
// portrait page in one that is wider than high.
QSize ViewerSizeFor(int orientation, QSize size);

class TPrintImageView : public QWidget {
public:
    static constexpr int StartWidth = 462;
    static constexpr int StartHeight = 618;

    // `page` draws the page to fit the given size in device pixels.
    using PageSource = std::function<QImage(QSize)>;
    TPrintImageView(QWidget* parent, PageSource page);

    // Where the page is drawn inside the window (tests).
    QRect PageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    PageSource Page;
    QImage Shown;
    QSize DrawnFor; // the room the shown page was drawn for, in device pixels
};

// Opens the viewer over `over` (the page printer) for a page of `orientation`; it closes and
// frees itself.
TPrintImageView* ShowPrintImageView(QWidget* over, int orientation,
                                    TPrintImageView::PageSource page);

} // namespace tabrino
