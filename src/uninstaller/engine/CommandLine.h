#pragma once
// The uninstaller's switches. Each parameter's first character (any character, usually "-" or
// "/") is dropped and the rest lower-cased; the result is looked up in the table below, and
// anything else is ignored. So "-Silent", "/start" and "xkeepappdata" are switches, "--start"
// is not.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tabrino {

enum class Switch { Help, Start, Silent, CloseAfterFinish, KeepAppData };

// The switch a parameter names, if any.
std::optional<Switch> SwitchOf(const QString& Parameter);

// The switches of a command line (without the program name), in their order.
std::vector<Switch> ParseSwitches(const QStringList& Parameters);

// Whether the parameters ask for a silent run. Known before the switches are handled, so that
// a problem found earlier (no report) is told on standard error instead of in a window.
bool AsksForSilentRun(const QStringList& Parameters);

// Whether the run shows no window: a silent run, or a help request from a shell (ConsoleCalled).
// Such runs tell every problem on standard error, since no one would see a dialog.
bool RunsWithoutWindow(const QStringList& Parameters, bool ConsoleCalled);

// "Avalabile Parameters:", an empty line, 24 "-", then one line per switch ("-name -> what it
// does"), ending with a line break.
QString ParameterList();

} // namespace tabrino
