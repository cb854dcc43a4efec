#pragma once
// `Thovbt`: the small floating project button (40 x 40, borderless) at the main window's
// top-left corner. Its picture lights up while the pointer is near its middle; a click opens
// the project list (set by whoever owns it).
#include <QIcon>
#include <QRect>
#include <QWidget>

#include <functional>

namespace tabrino {

// Where the button goes: over the main window's top-left corner when it is maximised, otherwise
// width / 5 pixels above and width / 4.8 pixels left of it (both truncated).
QPoint ProjectButtonPosition(const QRect& mainFrame, bool maximised, int buttonWidth);

class ProjectButton : public QWidget {
public:
    explicit ProjectButton(QWidget* mainWindow);

    // Follows the main window: placed by its frame, shown while it is visible and `allowed` and no
    // modal window is open over it.
    void Follow(bool allowed);
    bool Highlighted() const { return Lit; }
    std::function<void()> Clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Main;
    bool Allowed = false;
    bool Blocked = false; // a modal window is open over the main window
    bool Lit = false;
};

} // namespace tabrino
