#pragma once
// tabrino-cli's exchange commands: convert between documents, workbooks and delimited text, and
// list a workbook's worksheets.
#include "cli/CliOptions.h"

#include <QTextStream>

namespace tabrino::cli {

// True when `convert` has a workbook or delimited text on either side.
bool IsExchangeConvert(const CliOptions& options);
int ExchangeConvertCommand(const CliOptions& options, QTextStream& err);
int SheetsCommand(const CliOptions& options, QTextStream& out, QTextStream& err);

} // namespace tabrino::cli
