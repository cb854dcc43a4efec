/*
 * Advances a start-up counter tick by tick and runs numbered steps through RunStep. A busy flag
 * holds the ticks while a step runs or waits.
 */
#include "services/startup/StartupSequence.h"

namespace tabrino {

void StartupSequence::InitItem(int step) {
    if (StepBusy || step < Languages || step > Finish) return;
    StepBusy = true;
    const bool keepBusy = RunStep && RunStep(step);
    if (!keepBusy) StepBusy = false;
}

void StartupSequence::Tick() {
    if (StepBusy) return;
    const auto status = [this](const char* text) {
        if (ShowStatus) ShowStatus(QString::fromLatin1(text));
    };
    switch (Progress) {
    case 0: status("Starting Up"); break;
    // The counter starts at 0 and grows by 5, so these cases fall on the 3rd, 11th, 13th, 15th and
    // 19th ticks. At 70 a status is shown but no step runs.
    case 10: status("Loading Language Files"); InitItem(Languages); break;
    case 50: status("Detecting Settings"); InitItem(FirstRun); break;
    case 60: status("Loading Settings"); InitItem(SettingsAndDocument); break;
    case 70: status("Loading RUZ"); break;
    case 90: status("Loading Graphical User Interface"); InitItem(Window); break;
    default: break;
    }
    // From 100 on, every free tick calls Finish again.
    if (Progress >= 100) InitItem(Finish);
    Progress += 5;
    if (ShowProgress) ShowProgress(Progress);
}

void StartupSequence::RunAllSteps() {
    for (int step = Languages; step <= Finish; ++step)
        InitItem(step);
}

} // namespace tabrino
