/*
 * Holds the help text of tabrino-cli and turns the arguments after the program name into a
 * CliOptions. ParseOptions takes the first argument as the command and walks the rest once. Each
 * option the command accepts fills its field, and an option that takes a value consumes the next
 * argument whatever it looks like. Any other argument starting with '-' (except a lone '-') is a
 * usage error, and everything else becomes an operand, in order. Only the shape of the line is
 * checked here: main checks operand counts and required options per command, and the print command
 * checks values such as --range.
 */
#include "cli/CliOptions.h"

namespace tabrino::cli {

// --help prints this text, and main builds the manual page and the bash completion from it through
// ReadHelpTable, so its layout is a contract: section titles at column 0 ending in ':', entries
// indented by two blanks with the term ending at the first run of two blanks, continuation lines
// indented deeper, and free paragraphs at column 0 after the sections.
const char* const Usage =
    "Usage: tabrino-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  --version         print the program name and version\n"
    "  --help            print this help\n"
    "  new               create an empty document in memory and describe it\n"
    "  info DOC          open DOC and print its path, size, visible window and encryption\n"
    "  run DOC [-c COMMAND]... [--save OUT]\n"
    "                    open DOC (an empty document when it does not exist), run each console\n"
    "                    COMMAND in order and print its result; --save OUT writes the document\n"
    "                    to OUT at the end, replacing it. A command that fails or is refused\n"
    "                    (unknown, a cell outside the document, a reserved separator) ends\n"
    "                    the run without saving. -c help lists the console's commands.\n"
    "  convert IN OUT [--sheet NAME] [--true-values]\n"
    "                    read IN and write OUT, formats chosen by extension: .tabrino, .xlsx,\n"
    "                    .csv, .tsv, .txt (tab-separated); --sheet picks a workbook's worksheet\n"
    "                    (needed when it has several); exports write the cells' values, with\n"
    "                    --true-values the stored texts\n"
    "  sheets BOOK.xlsx  print the names of the workbook's worksheets, one a line\n"
    "  sort DOC --column N [--numbers] [--whole] --save OUT\n"
    "                    sort the lines by column N (from 0): as numbers with --numbers, each\n"
    "                    run of non-empty cells on its own unless --whole; write OUT\n"
    "  stats DOC         print the document's statistics and how full it is\n"
    "  search DOC QUERY  print every cell that contains QUERY, letter case ignored: column,\n"
    "                    line, 1 when the whole text equals it (else 0), and the text, separated\n"
    "                    by tabs; a backslash, tab, CR or LF in the text is written \\\\, \\t, \\r, \\n\n"
    "  protect DOC --new-password NEW [--password OLD]\n"
    "                    protect DOC with the password NEW (Argon2id key, XChaCha20-Poly1305),\n"
    "                    replacing its protection, old or new; an empty NEW removes it. DOC is\n"
    "                    rewritten in place, atomically; --password opens it when it is protected\n"
    "  print DOC OUT.pdf [--range FIRST-LAST] [--lines-per-page N] [--portrait] [--landscape] [--grayscale] [--no-top-box]\n"
    "                    print lines FIRST to LAST of DOC into the PDF file OUT.pdf as the page\n"
    "                    printer does (A4, landscape unless --portrait): N lines a page (default\n"
    "                    the document's visible lines), every page full, the column titles on\n"
    "                    top unless --no-top-box or the document hides them, and a line with\n"
    "                    the version, the time and the document's path at the bottom;\n"
    "                    --grayscale prints grey lines and black text on white. The range\n"
    "                    defaults to 0 to N. OUT.pdf is replaced only once it is complete\n"
    "\n"
    "Options of every command that opens a document:\n"
    "  --password PW     the password of an encrypted document\n"
    "  --yes             answer Yes to every question (otherwise No, or Cancel)\n"
    "\n"
    "Questions and messages are printed to standard error with their captions.\n"
    "Exit status: 0 success; 1 a document could not be read or written, or a command\n"
    "failed or was refused; 2 usage error.\n";

std::optional<CliOptions> ParseOptions(const QStringList& args, QString& error) {
    CliOptions o;
    // main already answers an empty argument list with the help text; this check keeps the
    // function's own contract for any other caller.
    if (args.isEmpty()) {
        error = QStringLiteral("no command given");
        return std::nullopt;
    }
    // The command is not checked against the known ones here: "--foo" or "bogus" is stored as is,
    // and main rejects it later.
    o.Command = args.first();
    // These flags decide which options are recognised. An option of another command falls through
    // to the unknown-option error: "convert a b --save c" fails on --save.
    const bool run = o.Command == QStringLiteral("run");
    const bool sort = o.Command == QStringLiteral("sort");
    const bool convert = o.Command == QStringLiteral("convert");
    const bool protect = o.Command == QStringLiteral("protect");
    const bool print = o.Command == QStringLiteral("print");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Consumes the next argument unconditionally, so "-c --save" stores "--save" as a console
        // command. When the option is last, it sets the error naming that option and returns
        // false.
        const auto value = [&](QString& out) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("option %1 needs a value").arg(a);
                return false;
            }
            out = args[++i];
            return true;
        };
        QString v;
        // --yes and --password are accepted with every command; main refuses them only for new.
        if (a == QStringLiteral("--yes")) {
            o.Yes = true;
        } else if (a == QStringLiteral("--password")) {
            if (!value(v)) return std::nullopt;
            o.Password = v;
        } else if (protect && a == QStringLiteral("--new-password")) {
            if (!value(v)) return std::nullopt;
            o.NewPassword = v;
        } else if (run && a == QStringLiteral("-c")) {
            if (!value(v)) return std::nullopt;
            o.Commands.append(v);
        } else if ((run || sort) && a == QStringLiteral("--save")) {
            if (!value(v)) return std::nullopt;
            o.SaveTo = v;
        } else if (sort && a == QStringLiteral("--column")) {
            if (!value(v)) return std::nullopt;
            bool ok = false;
            o.Column = v.toInt(&ok);
            if (!ok) {
                error = QStringLiteral("--column needs a number, not '%1'").arg(v);
                return std::nullopt;
            }
        } else if (convert && a == QStringLiteral("--sheet")) {
            if (!value(v)) return std::nullopt;
            o.Sheet = v;
        } else if (convert && a == QStringLiteral("--true-values")) {
            o.TrueValues = true;
        } else if (print && a == QStringLiteral("--range")) {
            if (!value(v)) return std::nullopt;
            o.Range = v;
        } else if (print && a == QStringLiteral("--lines-per-page")) {
            if (!value(v)) return std::nullopt;
            o.LinesPerPage = v;
        } else if (print && (a == QStringLiteral("--portrait") || a == QStringLiteral("--landscape"))) {
            const bool portrait = a == QStringLiteral("--portrait");
            if (o.Portrait && *o.Portrait != portrait) {
                error = QStringLiteral("--portrait and --landscape exclude each other");
                return std::nullopt;
            }
            o.Portrait = portrait;
        } else if (print && a == QStringLiteral("--grayscale")) {
            o.Grayscale = true;
        } else if (print && a == QStringLiteral("--no-top-box")) {
            o.NoTopBox = true;
        } else if (sort && a == QStringLiteral("--numbers")) {
            o.Numbers = true;
        } else if (sort && a == QStringLiteral("--whole")) {
            o.Whole = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            error = QStringLiteral("unknown option '%1'").arg(a);
            return std::nullopt;
        } else {
            // Operands keep their command-line order, which main and the commands rely on: for
            // convert, IN comes before OUT.
            o.Operands.append(a);
        }
    }
    return o;
}

} // namespace tabrino::cli
