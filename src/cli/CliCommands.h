#pragma once
// The commands of tabrino-cli. Each runs on fresh engine instances and returns the exit status.
#include "cli/CliOptions.h"

#include <QTextStream>

namespace tabrino::cli {

int NewCommand(QTextStream& out);
int InfoCommand(const CliOptions& options, QTextStream& out, QTextStream& err);
int RunCommandLines(const CliOptions& options, QTextStream& out, QTextStream& err);
int ConvertCommand(const CliOptions& options, QTextStream& err);
int SortCommand(const CliOptions& options, QTextStream& err);
int StatsCommand(const CliOptions& options, QTextStream& out, QTextStream& err);
int SearchCommand(const CliOptions& options, QTextStream& out, QTextStream& err);
int ProtectCommand(const CliOptions& options, QTextStream& err);
// Needs a QGuiApplication (the offscreen platform will do).
int PrintCommand(const CliOptions& options, QTextStream& err);

} // namespace tabrino::cli
