/*
 * Tells whether the program was started from a terminal or a shell, and writes lines either to
 * standard error or, through SysConsole, to standard output. SysConsole writes only after Connect
 * succeeds, forced or when CalledFromShell agrees, and stays connected until Disconnect.
 */
#include "uninstaller/engine/SysConsole.h"

#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace tabrino {

QString GetParentProcessName() {
    // The parent's /proc exe link gives its program's path; the result is empty when the link
    // cannot be read.
    const QString link = QStringLiteral("/proc/%1/exe").arg(::getppid());
    return QFileInfo(link).symLinkTarget();
}

bool IsShellProgram(const QString& ExecutablePath) {
    static const char* const shells[] = {"sh",  "bash", "dash", "zsh",  "fish",
                                         "ksh", "mksh", "csh",  "tcsh", "busybox"};
    // Only the file name counts, lower-cased, so "/usr/bin/Bash" matches "bash".
    const QString name = QFileInfo(ExecutablePath).fileName().toLower();
    for (const char* shell : shells)
        if (name == QLatin1String(shell)) return true;
    return false;
}

bool ConsoleCalled() {
    // Either standard output is a terminal or the parent is a known shell.
    return ::isatty(STDOUT_FILENO) == 1 || IsShellProgram(GetParentProcessName());
}

void WriteErrorLine(const QString& Text) {
    const QByteArray bytes = Text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

bool SysConsole::Connect(bool Force) {
    if (connected_) return true;
    // Unforced, Connect succeeds only when CalledFromShell agrees; a failure leaves connected_
    // false, so a later call tries again.
    if (!Force && !CalledFromShell()) return false;
    WriteLine(QStringLiteral("OFF"));
    connected_ = true;
    return true;
}

void SysConsole::QuickOutput(const QString& Text) {
    if (connected_ || Connect(false)) WriteLine(Text);
}

void SysConsole::Disconnect() {
    connected_ = false;
    // Flushed so that lines still buffered reach standard output.
    std::fflush(stdout);
}

void SysConsole::WriteLine(const QString& Text) {
    // When the Write hook is set it takes every line instead of standard output.
    if (Write) {
        Write(Text);
        return;
    }
    const QByteArray bytes = Text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

} // namespace tabrino
