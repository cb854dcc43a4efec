/*
 * Sets the interval and single-shot mode of each main-window timer. Only Ms and NonPriority1s are
 * connected here, to the OnMs and OnSecond slots. ScheduleMs and WakeSecondTick do nothing until
 * SetRunning(true) sets Enabled.
 */
#include "view/main/MainTimers.h"

namespace tabrino {

MainTimers::MainTimers() {
    Ms.setSingleShot(true);
    Ms.setInterval(0);
    connect(&Ms, &QTimer::timeout, this, [this] {
        if (OnMs) OnMs();
    });
    NonPriority1s.setInterval(1000);
    connect(&NonPriority1s, &QTimer::timeout, this, [this] {
        if (OnSecond) OnSecond();
        // After each tick the timer stops itself when NeedsSecondTick is unset or returns false;
        // WakeSecondTick starts it again.
        if (!NeedsSecondTick || !NeedsSecondTick()) NonPriority1s.stop();
    });
    RqDelay.setSingleShot(true);
    RqDelay.setInterval(1);
    AutoSave.setInterval(300000);
    DelayedUpdateCheck.setSingleShot(true);
    DelayedUpdateCheck.setInterval(10000);
    HideMForm.setSingleShot(true);
    HideMForm.setInterval(1000);
}

void MainTimers::ScheduleMs() {
    if (Enabled && !Ms.isActive()) Ms.start();
}

void MainTimers::SetRunning(bool running) {
    Enabled = running;
    if (!running) {
        Ms.stop();
        NonPriority1s.stop();
        RqDelay.stop();
        return;
    }
    // Enabled is set first because ScheduleMs and WakeSecondTick both check it; turning on starts
    // RqDelay's 1 ms shot, queues one Ms run and starts the second tick if needed.
    RqDelay.start();
    ScheduleMs();
    WakeSecondTick();
}

void MainTimers::WakeSecondTick() {
    if (Enabled && !NonPriority1s.isActive() && NeedsSecondTick && NeedsSecondTick())
        NonPriority1s.start();
}

void MainTimers::SyncAutoSave(int intervalMs) {
    // Zero or a negative interval stops auto-save.
    if (intervalMs <= 0) {
        AutoSave.stop();
        return;
    }
    // Restarts only on a new interval or a stopped timer, so calling twice with 300000 keeps the
    // running countdown instead of resetting it.
    if (AutoSave.interval() != intervalMs || !AutoSave.isActive()) {
        AutoSave.setInterval(intervalMs);
        AutoSave.start();
    }
}

} // namespace tabrino
