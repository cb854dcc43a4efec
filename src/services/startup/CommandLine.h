#pragma once
// The editor's command line: document paths and the switches "/debug", "/quick", "/reset" and
// "/reset-app-data", examined one by one from the first.
#include <QString>
#include <QStringList>

#include <functional>

namespace tabrino {

struct TCommandLine {
    QString StartDocument; // the last argument that names an existing file
    bool QuickStart = false;
    bool Debug = false;
    bool EndProgram = false; // the restore prompt ended the program; no start-up step runs
};

// Examines `args` (without the program's own name). Switches are compared exactly. Each
// "/reset" or "/reset-app-data" calls `restorePrompt`; when it returns true the program ends
// and the examination stops there.
TCommandLine ExamineCommandLine(const QStringList& args,
                                const std::function<bool()>& restorePrompt);

// The restore prompt ("Tabrino Restore", Yes / No / Help) on the engine's prompts. Yes deletes
// the data folder `appData` with everything in it; Help asks whether to open the support site
// and calls `openSite` on Yes. Returns true when the program must end (Yes, No, Help), false
// when the dialog was closed otherwise.
bool RunRestorePrompt(const QString& appData, const std::function<void(const QString&)>& openSite);

// The maker's support site offered by the restore prompt's Help answer.
QString SupportSite();

} // namespace tabrino
