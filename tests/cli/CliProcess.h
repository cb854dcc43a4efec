#pragma once
// Runs the built tabrino-cli as a script would and collects what it printed.
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <functional>

namespace tabrino::test {

struct CliResult {
    int Status = -1; // the exit status; -1 when the program crashed or hung
    QString Out;
    QString Err;
};

// ChildSetup, when given, runs in the new process before the program starts (limits, signals).
inline CliResult Cli(const QStringList& args, const QString& dir = QDir::tempPath(),
                     const std::function<void()>& ChildSetup = {}) {
    QProcess p;
    p.setWorkingDirectory(dir);
    if (ChildSetup) p.setChildProcessModifier(ChildSetup);
    p.start(QStringLiteral(TABRINO_CLI_PATH), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace tabrino::test
