#pragma once
// The timed start-up: a progress counter advanced by 5 on every tick of the start-up screen's
// timer, running the five steps at fixed counter values. Plain logic; the start-up screen
// drives it and shows what it reports.
#include <QString>

#include <functional>

namespace tabrino {

class StartupSequence {
public:
    enum Step { Languages = 1, FirstRun = 2, SettingsAndDocument = 3, Window = 4, Finish = 5 };

    // Runs one step. Returns true when the step leaves the step-busy flag set (the first-run
    // step waiting for the welcome window); ResumeAfterWait clears it later.
    std::function<bool(int step)> RunStep;
    std::function<void(const QString&)> ShowStatus;
    std::function<void(int)> ShowProgress;

    // One tick: nothing while a step runs; otherwise the status and step of the counter's
    // value, the finish from 100 on, then the counter advances by 5.
    void Tick();
    // Runs step `step` unless one is running; other numbers return at once.
    void InitItem(int step);
    // The quick start: steps 1 to 5 one after another.
    void RunAllSteps();
    // The welcome window finished: the sequence continues where it waited.
    void ResumeAfterWait() { StepBusy = false; }

    int Counter() const { return Progress; }
    bool Busy() const { return StepBusy; }
    void Restart() { Progress = 0; }

private:
    int Progress = 0;
    bool StepBusy = false;
};

} // namespace tabrino
