#pragma once
// A panel that covers part of a window while background work runs: a turning ring of dots and
// two lines of text. The animation runs only while the panel is shown.
#include <QTimer>
#include <QWidget>

namespace tabrino {

class BusyPanel : public QWidget {
public:
    explicit BusyPanel(QWidget* parent = nullptr);
    QString Line1 = QStringLiteral("Computing data...");
    QString Line2 = QStringLiteral("This may take a while ");
    // The animation step shown (advances every 80 ms while visible).
    int Frame() const { return FFrame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer Animation;
    int FFrame = 0;
};

} // namespace tabrino
