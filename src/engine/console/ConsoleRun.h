#pragma once
// Running one console command line, with the verdict that callers other than the console window
// need: scripts stop at a command that was refused.
#include <QString>

#include <utility>

namespace tabrino {

struct ConsoleOutcome {
    // Implicit, so that commands which are never refused return their text as it is.
    ConsoleOutcome(QString text = {}, bool refused = false)
        : Text(std::move(text)), Refused(refused) {}
    QString Text;         // what Mgr::RunCommand returns
    bool Refused = false; // unknown, or its arguments were not accepted: nothing was changed
};

// Mgr::RunCommand with the verdict; raises what Mgr::RunCommand raises.
ConsoleOutcome RunConsoleCommand(const QString& cmd);

} // namespace tabrino
