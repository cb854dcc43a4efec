#pragma once
// The start-up screen: a borderless 543 x 281 window with the product's name, edition, version,
// a progress bar and a status line, dragged by any of its parts. Its 5 ms timer drives the
// start-up sequence.
#include "services/startup/StartupSequence.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace tabrino {

class TInitScreen : public QWidget {
public:
    TInitScreen();

    StartupSequence& Sequence() { return Steps; }
    QTimer& LoadTM() { return Timer; }
    void SetVersionLine(const QString& text);
    QString Status() const;
    int Progress() const;
    // Called when the screen is closed while visible (the program then ends).
    std::function<void()> OnCloseWhileVisible;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    StartupSequence Steps;
    QTimer Timer;
    QLabel* ver = nullptr;
    QLabel* statut = nullptr;
    QProgressBar* prog = nullptr;
    QPoint DragOffset;
    bool Dragging = false;
};

} // namespace tabrino
