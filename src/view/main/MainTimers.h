#pragma once
// The main window's timers. Nothing here polls: what happens "on the next tick" after a change
// runs once from a zero-delay single shot that the change schedules (`Ms`); the one-second tick
// runs only while messages are queued; the auto-save interval follows the setting.
#include <QTimer>

#include <functional>

namespace tabrino {

class MainTimers : public QObject {
public:
    MainTimers();

    // `Ms`: runs `OnMs` once, promptly, after whatever asked for it (coalesced).
    void ScheduleMs();
    // Starts or stops the regular ticks (start-up switches them on at its end).
    void SetRunning(bool running);
    bool Running() const { return Enabled; }
    // Starts the one-second tick when `NeedsSecondTick` says so; it stops itself otherwise.
    void WakeSecondTick();
    // The auto-save interval in ms; 0 switches auto-save off.
    void SyncAutoSave(int intervalMs);

    QTimer Ms;                    // zero-delay single shot
    QTimer NonPriority1s;         // 1000 ms, only while needed
    QTimer RqDelay;               // the first idle set-up, once
    QTimer AutoSave;              // the auto-save period
    QTimer DelayedUpdateCheck;    // 10 s, once
    QTimer HideMForm;             // 1 s, once: hides the main window during start-up

    std::function<void()> OnMs;
    std::function<void()> OnSecond;
    std::function<bool()> NeedsSecondTick;

private:
    bool Enabled = false;
};

} // namespace tabrino
