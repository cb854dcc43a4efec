#pragma once
// Writing to the terminal the program was started from. The program is started either from a
// shell (in a terminal, or by a script) or from the desktop; only in the first case does text on
// standard output reach anyone.
#include <QString>

#include <functional>

namespace tabrino {

// The executable of the process that started this one (the target of /proc/<parent>/exe),
// empty when it cannot be read.
QString GetParentProcessName();

// Whether this process was started from a shell: standard output is a terminal, or the parent
// process is a shell (sh, bash, dash, zsh, fish, ksh, mksh, csh, tcsh, busybox).
bool ConsoleCalled();
// The shell test on an executable's path alone.
bool IsShellProgram(const QString& ExecutablePath);

// Writes Text and a line break to standard error.
void WriteErrorLine(const QString& Text);

class SysConsole {
public:
    // Whether the program was started from a shell (ConsoleCalled, unless Called replaces it).
    bool CalledFromShell() const { return Called ? Called() : ConsoleCalled(); }
    // True at once when already connected; false unless Force or ConsoleCalled(); otherwise
    // writes the line "OFF", marks itself connected and returns true.
    bool Connect(bool Force);
    // Writes Text and a line break when connected or when Connect(false) succeeds.
    void QuickOutput(const QString& Text);
    void Disconnect();
    bool Connected() const { return connected_; }

    // Where output goes (standard output unless replaced) and how the shell test is made; for
    // tests.
    std::function<void(const QString&)> Write;
    std::function<bool()> Called;

private:
    void WriteLine(const QString& Text);
    bool connected_ = false;
};

} // namespace tabrino
