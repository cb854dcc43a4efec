#pragma once
// The command line of tabrino-cli: a command, its operands and its options.
#include <QString>
#include <QStringList>

#include <optional>

namespace tabrino::cli {

struct CliOptions {
    QString Command;
    QStringList Operands;
    QStringList Commands;            // -c COMMAND, in order (run)
    std::optional<QString> SaveTo;   // --save OUT (run)
    std::optional<QString> Password; // --password PW
    std::optional<QString> NewPassword; // --new-password NEW (protect)
    bool Yes = false;                // --yes
    std::optional<int> Column;       // --column N (sort)
    bool Numbers = false;            // --numbers (sort)
    bool Whole = false;              // --whole (sort)
    std::optional<QString> Sheet;    // --sheet NAME (convert)
    bool TrueValues = false;         // --true-values (convert)
    std::optional<QString> Range;    // --range FIRST-LAST (print)
    std::optional<QString> LinesPerPage; // --lines-per-page N (print)
    std::optional<bool> Portrait;    // --portrait or --landscape (print)
    bool Grayscale = false;          // --grayscale (print)
    bool NoTopBox = false;           // --no-top-box (print)
};

// Reads the arguments after the program name. On a usage error returns nothing and sets `error`.
std::optional<CliOptions> ParseOptions(const QStringList& args, QString& error);

extern const char* const Usage;

} // namespace tabrino::cli
