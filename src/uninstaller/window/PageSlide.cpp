/*
 * Moves a page widget toward its final left edge over a series of timer steps, and hides the page
 * it replaces at the end. Start places and shows the page and starts the timer; each timeout calls
 * Step, which computes the position with SlidePosition, and Finish puts the page exactly at its
 * end and hides the old page.
 */
#include "uninstaller/window/PageSlide.h"

#include <cmath>

namespace tabrino {

int SlidePosition(int Start, int Delta, int Step, int Steps) {
    // With Start 694, Delta -470 and step 5 of 25, t² is 0.04, which gives 694 - 19 = 675; step 25
    // lands on 224. A Steps value of zero or less jumps straight to the end.
    const double t = Steps > 0 ? double(Step) / Steps : 1.0;
    return Start + int(std::lround(Delta * t * t));
}

PageSlide::PageSlide() {
    timer_.setInterval(StepMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
}

void PageSlide::Start(QWidget* Page, QWidget* Old, int StartLeft, int EndLeft, int Top) {
    // A slide still running is completed first, so its old page is hidden and its page sits at its
    // end.
    if (timer_.isActive()) Finish();
    page_ = Page;
    // The page passed as its own old page would otherwise be hidden when the slide ends.
    old_ = Old == Page ? nullptr : Old;
    start_ = StartLeft;
    delta_ = EndLeft - StartLeft;
    step_ = 0;
    Page->raise();
    Page->move(StartLeft, Top);
    Page->show();
    timer_.start();
}

void PageSlide::Step() {
    // page_ is a guarded pointer, so a page destroyed during the slide stops the timer instead of
    // being moved.
    if (!page_) {
        timer_.stop();
        return;
    }
    ++step_;
    page_->move(SlidePosition(start_, delta_, step_, Steps), page_->y());
    if (step_ >= Steps) Finish();
}

void PageSlide::Finish() {
    timer_.stop();
    if (page_) page_->move(start_ + delta_, page_->y());
    if (old_) old_->hide();
    old_ = nullptr;
}

} // namespace tabrino
