#pragma once
// The manual page and the bash completion of tabrino-cli, both made from the `Usage` text that
// --help prints, so the three never disagree. The text's layout is the contract: "Usage: " and
// the synopsis on the first line; a line at column 0 ending in ":" starts a section; a line
// indented by two blanks starts an entry whose term ends at the first run of two blanks; deeper
// indented lines continue the entry's description; other lines at column 0 are paragraphs.
#include <QList>
#include <QString>
#include <QStringList>

namespace tabrino::cli {

struct HelpEntry {
    QString Term; // "run DOC [-c COMMAND]... [--save OUT]"
    QString Text; // the description, its lines joined by blanks
};

struct HelpSection {
    QString Title; // "Commands", without the colon
    QList<HelpEntry> Entries;
};

struct HelpTable {
    QString Synopsis; // after "Usage: "
    QList<HelpSection> Sections;
    QStringList Paragraphs; // the free text after the sections, one item per paragraph
};

HelpTable ReadHelpTable(const QString& usage);

// One option named in a command's term: "--save OUT" gives {"--save", "OUT"}, "[--whole]"
// gives {"--whole", ""}.
struct HelpOption {
    QString Name;
    QString Value;
};

// A command of the "Commands" section: its word, its operands' placeholders in order and the
// options its term names. Entries whose term starts with "-" (--version, --help) are not
// commands.
struct HelpCommand {
    QString Name;
    QStringList Operands;
    QList<HelpOption> Options;
};

QList<HelpCommand> HelpCommands(const HelpTable& table);
// The options of every command that opens a document (the sections titled "Options ...").
QList<HelpOption> GeneralOptions(const HelpTable& table);

// groff source of the manual page tabrino-cli(1).
QString ManPage(const HelpTable& table);
// A bash script defining the completion of tabrino-cli ("complete -F").
QString BashCompletion(const HelpTable& table);

} // namespace tabrino::cli
