/*
 * Turns the parameters of a command line into switches. SwitchOf names one parameter,
 * ParseSwitches applies it to each parameter, and the two predicates search the resulting list,
 * which keeps the given order and any repeats.
 */
#include "uninstaller/engine/CommandLine.h"

#include <algorithm>

namespace tabrino {

std::optional<Switch> SwitchOf(const QString& Parameter) {
    // mid(1) drops the first character, whatever it is, before the lookup. "--Start" becomes
    // "-start" and matches nothing, and an empty parameter gives an empty name, which matches
    // nothing either.
    const QString name = Parameter.mid(1).toLower();
    if (name == QLatin1String("help")) return Switch::Help;
    if (name == QLatin1String("start")) return Switch::Start;
    if (name == QLatin1String("silent")) return Switch::Silent;
    if (name == QLatin1String("closeafterfinish")) return Switch::CloseAfterFinish;
    if (name == QLatin1String("keepappdata")) return Switch::KeepAppData;
    return std::nullopt;
}

std::vector<Switch> ParseSwitches(const QStringList& Parameters) {
    std::vector<Switch> switches;
    for (const QString& parameter : Parameters)
        if (const auto s = SwitchOf(parameter)) switches.push_back(*s);
    return switches;
}

bool AsksForSilentRun(const QStringList& Parameters) {
    const std::vector<Switch> switches = ParseSwitches(Parameters);
    return std::find(switches.begin(), switches.end(), Switch::Silent) != switches.end();
}

bool RunsWithoutWindow(const QStringList& Parameters, bool ConsoleCalled) {
    const std::vector<Switch> switches = ParseSwitches(Parameters);
    const auto asks = [&switches](Switch s) {
        return std::find(switches.begin(), switches.end(), s) != switches.end();
    };
    // -help alone hides the window only when ConsoleCalled is true. For example, "-help" from a
    // terminal gives true, and the same parameter from a launcher gives false.
    return asks(Switch::Silent) || (asks(Switch::Help) && ConsoleCalled);
}

QString ParameterList() {
    return QStringLiteral("Avalabile Parameters:\n"
                          "\n"
                          "------------------------\n"
                          "-help -> Shows this information\n"
                          "-silent -> Uninstalls without showing a window and ends when done\n"
                          "-start -> Starts uninstalling as soon as the window opens\n"
                          "-closeafterfinish -> Ends the program when uninstalling has finished\n"
                          "-keepappdata -> Keeps the program's data folder\n");
}

} // namespace tabrino
