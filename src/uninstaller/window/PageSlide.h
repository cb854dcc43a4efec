#pragma once
// The page slide: a new page enters from just outside the window's right edge and moves to its
// place in 25 steps of 10 ms with a quadratic ease-in; when it arrives the old page is hidden.
// Driven by a timer on the user-interface thread; a new slide finishes the running one first.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tabrino {

// The left edge after Step of Steps: Start + Delta x t², t = Step / Steps, rounded.
int SlidePosition(int Start, int Delta, int Step, int Steps);

class PageSlide {
public:
    static constexpr int Steps = 25;
    static constexpr int StepMs = 10;

    PageSlide();

    // Brings Page to the front at (StartLeft, Top), shows it and starts moving it to EndLeft;
    // Old (may be null or Page itself) is hidden when the move ends.
    void Start(QWidget* Page, QWidget* Old, int StartLeft, int EndLeft, int Top);
    // One step of the move (the timer calls it).
    void Step();
    bool Running() const { return timer_.isActive(); }
    int StepsDone() const { return step_; }

private:
    void Finish();

    QTimer timer_;
    QPointer<QWidget> page_;
    QPointer<QWidget> old_;
    int start_ = 0;
    int delta_ = 0;
    int step_ = 0;
};

} // namespace tabrino
