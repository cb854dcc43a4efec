/*
 * Turns the text printed by --help into a groff man page and a bash completion script, so both
 * follow the usage text. ReadHelpTable parses that text once into a synopsis, free paragraphs and
 * titled sections of term and description entries. HelpCommands and GeneralOptions pull commands,
 * options, their value placeholders and operands from the Commands and Options sections. ManPage
 * writes groff, escaping text through Roff and styling terms through RoffTerm. BashCompletion
 * writes a script with one case branch per command, giving its options, the options whose value is
 * a file or a free text, and one letter per operand.
 */
#include "cli/CliHelpFormats.h"

#include <QRegularExpression>

namespace tabrino::cli {
namespace {

qsizetype Indent(const QString& line) {
    qsizetype n = 0;
    while (n < line.size() && line[n] == u' ') ++n;
    return n;
}

// A term's word without its brackets and repetition mark: "[-c" -> "-c", "COMMAND]..." ->
// "COMMAND".
QString Bare(const QString& token) {
    // The repetition mark is removed before the closing brackets, so it is recognised only when it
    // follows them, as in "COMMAND]...".
    QString s = token;
    if (s.endsWith(QStringLiteral("..."))) s.chop(3);
    while (s.startsWith(u'[')) s.remove(0, 1);
    while (s.endsWith(u']')) s.chop(1);
    return s;
}

// A placeholder is any word whose first character is upper case, such as DOC or NAME.
bool IsPlaceholder(const QString& word) { return !word.isEmpty() && word[0].isUpper(); }

// The options named in a term's words from `from` on; other words are operands.
void ReadTermWords(const QStringList& words, qsizetype from, QList<HelpOption>& options,
                   QStringList* operands) {
    for (qsizetype i = from; i < words.size(); ++i) {
        const QString word = Bare(words[i]);
        // Words without a leading dash are operands; a word that was only brackets becomes empty
        // after Bare and is dropped.
        if (!word.startsWith(u'-')) {
            if (operands && !word.isEmpty()) operands->append(word);
            continue;
        }
        HelpOption option{word, {}};
        // "--save OUT" and "[--sheet NAME]" take a value; "[--whole]" closes its bracket.
        const bool closed = words[i].endsWith(u']') || words[i].endsWith(QStringLiteral("]..."));
        // A following placeholder becomes the option's value and is skipped. For example, words
        // "--sheet" and "NAME]" give --sheet with value NAME, while "[--whole]" takes no value
        // because its bracket closes on the word itself.
        if (!closed && i + 1 < words.size() && IsPlaceholder(Bare(words[i + 1])))
            option.Value = Bare(words[++i]);
        options.append(option);
    }
}

// Placeholders that name a file, and so complete as file names.
bool NamesFile(const QString& placeholder) {
    static const QStringList files{QStringLiteral("DOC"), QStringLiteral("IN"),
                                   QStringLiteral("OUT"), QStringLiteral("FILE")};
    // Besides the four fixed names, any placeholder containing a dot counts as a file.
    return files.contains(placeholder) || placeholder.contains(u'.');
}

// --- groff ---

// Text for a groff line: backslashes escaped, a dash that starts a word written as a minus (an
// option to copy), a line that would read as a request protected.
QString Roff(const QString& text) {
    // Works character by character. A backslash becomes \e, and a dash at the start or after a
    // space, dash, "(" or "[" becomes \-, so "--sheet" becomes "\-\-sheet" while a hyphen inside a
    // word stays as it is.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            out += QStringLiteral("\\e");
        } else if (c == u'-' && (i == 0 || text[i - 1] == u' ' || text[i - 1] == u'-' ||
                                 text[i - 1] == u'(' || text[i - 1] == u'[')) {
            out += QStringLiteral("\\-");
        } else {
            out += c;
        }
    }
    // groff would read a line starting with a dot or an apostrophe as a request, so the zero-width
    // \& is put in front.
    if (out.startsWith(u'.') || out.startsWith(u'\'')) out.prepend(QStringLiteral("\\&"));
    return out;
}

// A term in man-page style: command words and options bold, placeholders italic.
QString RoffTerm(const QString& term) {
    QStringList parts;
    for (const QString& token : term.split(u' ', Qt::SkipEmptyParts)) {
        const QString word = Bare(token);
        // Each token is split around its bare word, so for "[--sheet" the "[" stays in roman, the
        // word is set in bold, and \fR restores roman for anything after it.
        const qsizetype at = token.indexOf(word);
        const QString before = token.left(at);
        const QString after = token.mid(at + word.size());
        const QString font = IsPlaceholder(word) ? QStringLiteral("\\fI") : QStringLiteral("\\fB");
        parts.append(before + font + Roff(word) + QStringLiteral("\\fR") + Roff(after));
    }
    return parts.join(u' ');
}

// Returns the first section titled exactly `title`, or null; the pointer points into `table` and
// is valid only while `table` is.
const HelpSection* FindSection(const HelpTable& table, const QString& title) {
    for (const HelpSection& section : table.Sections)
        if (section.Title == title) return &section;
    return nullptr;
}

bool IsExitStatus(const QString& paragraph) {
    return paragraph.startsWith(QStringLiteral("Exit status:"));
}

// --- bash ---

// Only plain option and command words reach the script, so nothing in it needs quoting.
bool IsPlainWord(const QString& word) {
    // One or two leading dashes, then a letter or digit, then letters, digits or dashes: "--sheet"
    // and "convert" pass, while a lone "-" or a word with other characters does not.
    static const QRegularExpression plain(QStringLiteral("^-{0,2}[A-Za-z0-9][-A-Za-z0-9]*$"));
    return plain.match(word).hasMatch();
}

// " a b ", so a word is found with *" $w "*; " " for none.
QString Spaced(const QStringList& words) {
    return words.isEmpty() ? QStringLiteral(" ") : u' ' + words.join(u' ') + u' ';
}

} // namespace

// Reads line by line. "Usage: " gives the synopsis, an unindented line ending with ":" opens a
// section, other unindented lines form paragraphs, a line indented by two spaces starts an entry,
// and any other indent continues the last entry. Indented lines before the first section are
// ignored.
HelpTable ReadHelpTable(const QString& usage) {
    HelpTable table;
    bool paragraphOpen = false;
    for (const QString& line : usage.split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            paragraphOpen = false;
            continue;
        }
        // Checked before the indent tests, so the usage line never becomes a paragraph.
        if (line.startsWith(QStringLiteral("Usage: "))) {
            table.Synopsis = line.mid(7).trimmed();
            continue;
        }
        const qsizetype indent = Indent(line);
        if (indent == 0 && line.endsWith(u':')) {
            table.Sections.append({line.chopped(1), {}});
            paragraphOpen = false;
        } else if (indent == 0) {
            // A wrapped paragraph continues until a blank line or a line ending a sentence.
            if (paragraphOpen) {
                table.Paragraphs.last() += u' ' + line.trimmed();
            } else {
                table.Paragraphs.append(line.trimmed());
            }
            // A line ending without a period keeps the paragraph open, so the next unindented line
            // is joined to it with a space; a blank line or a section title also closes it.
            paragraphOpen = !line.trimmed().endsWith(u'.');
        } else if (!table.Sections.isEmpty()) {
            QList<HelpEntry>& entries = table.Sections.last().Entries;
            if (indent == 2) {
                const QString rest = line.mid(2);
                // The term and description are split at the first run of two spaces: "  TERM
                // DESCRIPTION" gives "TERM" and "DESCRIPTION". Without such a gap the whole line
                // is the term, and its text comes only from continuation lines.
                const qsizetype gap = rest.indexOf(QStringLiteral("  "));
                entries.append({gap < 0 ? rest.trimmed() : rest.left(gap),
                                gap < 0 ? QString() : rest.mid(gap).trimmed()});
            } else if (!entries.isEmpty()) {
                QString& text = entries.last().Text;
                if (!text.isEmpty()) text += u' ';
                text += line.trimmed();
            }
        }
    }
    return table;
}

// Only the Commands section is read. An entry whose first word has no leading dash is a command,
// and its remaining words give its options and operands; an empty table or missing section gives
// an empty list.
QList<HelpCommand> HelpCommands(const HelpTable& table) {
    QList<HelpCommand> commands;
    const HelpSection* section = FindSection(table, QStringLiteral("Commands"));
    if (!section) return commands;
    for (const HelpEntry& entry : section->Entries) {
        const QStringList words = entry.Term.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words.first().startsWith(u'-')) continue;
        HelpCommand command;
        command.Name = words.first();
        ReadTermWords(words, 1, command.Options, &command.Operands);
        commands.append(command);
    }
    return commands;
}

// Every section whose title starts with "Options" contributes, including longer titles. Operands
// are discarded by passing null.
QList<HelpOption> GeneralOptions(const HelpTable& table) {
    QList<HelpOption> options;
    for (const HelpSection& section : table.Sections) {
        if (!section.Title.startsWith(QStringLiteral("Options"))) continue;
        for (const HelpEntry& entry : section.Entries)
            ReadTermWords(entry.Term.split(u' ', Qt::SkipEmptyParts), 0, options, nullptr);
    }
    return options;
}

// Writes the header and NAME, the SYNOPSIS, a DESCRIPTION followed by the free paragraphs, one
// groff section per help section, and EXIT STATUS last. The exit-status paragraph is held back
// from the description for that final section.
QString ManPage(const HelpTable& table) {
    QString page;
    const auto line = [&page](const QString& text) { page += text + u'\n'; };
    line(QStringLiteral(".\\\" Made by \"tabrino-cli --help-man\" from the text of --help."));
    line(QStringLiteral(".TH TABRINO\\-CLI 1 \"\" \"%1 %2\" \"User Commands\"")
             .arg(QStringLiteral(TABRINO_PRODUCT_NAME), QStringLiteral(TABRINO_VERSION_TEXT)));
    line(QStringLiteral(".SH NAME"));
    line(QStringLiteral("tabrino\\-cli \\- the Tabrino document engine without a window"));

    line(QStringLiteral(".SH SYNOPSIS"));
    const HelpSection* commands = FindSection(table, QStringLiteral("Commands"));
    // Each command entry gets its own synopsis line, separated by .br. Without a Commands section
    // the usage line minus its first word is used instead.
    if (commands) {
        for (const HelpEntry& entry : commands->Entries) {
            line(QStringLiteral("\\fBtabrino\\-cli\\fR ") + RoffTerm(entry.Term));
            line(QStringLiteral(".br"));
        }
    } else {
        line(QStringLiteral("\\fBtabrino\\-cli\\fR ") +
             RoffTerm(table.Synopsis.section(u' ', 1)));
    }

    line(QStringLiteral(".SH DESCRIPTION"));
    line(QStringLiteral("\\fBtabrino\\-cli\\fR is the document engine of %1 without a window, "
                        "for scripts and batch work: it reads and writes \\fI.tabrino\\fR "
                        "documents, exchanges them with workbooks and delimited text, runs the "
                        "editor's console commands on them, sorts, searches and counts.")
             .arg(QStringLiteral(TABRINO_PRODUCT_NAME)));
    for (const QString& paragraph : table.Paragraphs) {
        if (IsExitStatus(paragraph)) continue;
        line(QStringLiteral(".PP"));
        line(Roff(paragraph));
    }

    for (const HelpSection& section : table.Sections) {
        // The groff section name is the title's first word in upper case, so a title "Options for
        // documents" gives .SH OPTIONS followed by the full title as a lead-in paragraph.
        line(QStringLiteral(".SH ") + section.Title.section(u' ', 0, 0).toUpper());
        // A longer title says what the section's entries apply to.
        if (section.Title.contains(u' ')) {
            line(QStringLiteral(".PP"));
            line(Roff(section.Title) + u':');
        }
        for (const HelpEntry& entry : section.Entries) {
            line(QStringLiteral(".TP"));
            line(RoffTerm(entry.Term));
            line(Roff(entry.Text));
        }
    }

    for (const QString& paragraph : table.Paragraphs) {
        if (!IsExitStatus(paragraph)) continue;
        line(QStringLiteral(".SH \"EXIT STATUS\""));
        // "0 success; 1 ...; 2 ..." becomes one tagged paragraph per status.
        const QString statuses = paragraph.mid(paragraph.indexOf(u':') + 1).trimmed();
        // Splits only at a semicolon followed by whitespace, digits and a space, so "0 success; 1
        // failure; 2 usage." gives three items, while a semicolon inside a description that no
        // status number follows stays in it.
        static const QRegularExpression split(QStringLiteral(";\\s+(?=\\d+ )"));
        for (QString item : statuses.split(split)) {
            if (item.endsWith(u'.')) item.chop(1);
            // The first space separates the status, set in bold, from its description, which gets
            // back the period chopped above.
            const qsizetype blank = item.indexOf(u' ');
            line(QStringLiteral(".TP"));
            line(QStringLiteral(".B ") + item.left(blank));
            line(Roff(item.mid(blank + 1)) + u'.');
        }
    }
    return page;
}

// The first words offered are the command names plus the option words that lead Commands entries.
// Each command's case branch lists its sorted option names, the space-padded lists of options
// taking a file or a text, and one letter per operand, which the script uses to decide what to
// complete.
QString BashCompletion(const HelpTable& table) {
    const QList<HelpCommand> commands = HelpCommands(table);
    const QList<HelpOption> general = GeneralOptions(table);

    QStringList firstWords;
    for (const HelpCommand& command : commands)
        if (IsPlainWord(command.Name)) firstWords.append(command.Name);
    if (const HelpSection* section = FindSection(table, QStringLiteral("Commands"))) {
        for (const HelpEntry& entry : section->Entries) {
            const QString word = entry.Term.section(u' ', 0, 0);
            // An option leading a Commands entry is offered only as the first word and gets no
            // branch of its own.
            if (word.startsWith(u'-') && IsPlainWord(word)) firstWords.append(word);
        }
    }

    QString branches;
    for (const HelpCommand& command : commands) {
        if (!IsPlainWord(command.Name)) continue;
        QList<HelpOption> options = command.Options;
        // The general options belong to the commands that open something.
        if (!command.Operands.isEmpty()) options += general;
        QStringList names, files, texts;
        for (const HelpOption& option : options) {
            // The first occurrence of a name wins, so a command's own option comes before a
            // general one of the same name; names that are not plain words are left out.
            if (!IsPlainWord(option.Name) || names.contains(option.Name)) continue;
            names.append(option.Name);
            // An option without a value is completed only as a name and is never treated as taking
            // the next word.
            if (option.Value.isEmpty()) continue;
            (NamesFile(option.Value) ? files : texts).append(option.Name);
        }
        QString kinds;
        // One letter per operand in help order: for operands DOC and TEXT this gives "ft", read by
        // the script's ${operands:n:1}.
        for (const QString& operand : command.Operands) kinds += NamesFile(operand) ? u'f' : u't';
        // Only the option names are sorted; the file and text lists are used just for membership
        // tests, so their order does not matter.
        names.sort();
        branches += QStringLiteral("    %1)\n"
                                   "        options='%2'\n"
                                   "        files='%3'\n"
                                   "        texts='%4'\n"
                                   "        operands='%5'\n"
                                   "        ;;\n")
                        .arg(command.Name, names.join(u' '), Spaced(files), Spaced(texts), kinds);
    }

    // Both markers are filled by a single multi-argument arg call, so text substituted for %1 is
    // never scanned again for %2; the script's own $ and quoting stay literal.
    return QStringLiteral(
               "# bash completion for tabrino-cli, made by \"tabrino-cli --completion bash\" "
               "from the text of --help.\n"
               "\n"
               "_tabrino_cli_files() {\n"
               "    compopt -o filenames 2>/dev/null\n"
               "    local IFS=$'\\n'\n"
               "    COMPREPLY=($(compgen -f -- \"$1\"))\n"
               "}\n"
               "\n"
               "_tabrino_cli() {\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
               "    COMPREPLY=()\n"
               "    if ((COMP_CWORD == 1)); then\n"
               "        COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
               "        return 0\n"
               "    fi\n"
               "    # Per command: its options, those whose value is a file or a free text, and\n"
               "    # its operands in order (f a file, t a text).\n"
               "    local options files texts operands\n"
               "    case ${COMP_WORDS[1]} in\n"
               "%2"
               "    *) return 0 ;;\n"
               "    esac\n"
               "    if [[ $files == *\" $prev \"* ]]; then\n"
               "        _tabrino_cli_files \"$cur\"\n"
               "        return 0\n"
               "    fi\n"
               "    [[ $texts == *\" $prev \"* ]] && return 0\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
               "        return 0\n"
               "    fi\n"
               "    # The operand being typed: count the words before it that are neither\n"
               "    # options nor their values.\n"
               "    local i n=0\n"
               "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
               "        if [[ \"$files$texts\" == *\" ${COMP_WORDS[i]} \"* ]]; then\n"
               "            ((i++))\n"
               "        elif [[ ${COMP_WORDS[i]} != -* ]]; then\n"
               "            ((n++))\n"
               "        fi\n"
               "    done\n"
               "    case ${operands:n:1} in\n"
               "    f) _tabrino_cli_files \"$cur\" ;;\n"
               "    t) ;;\n"
               "    *) COMPREPLY=($(compgen -W \"$options\" -- \"$cur\")) ;;\n"
               "    esac\n"
               "    return 0\n"
               "}\n"
               "\n"
               "complete -F _tabrino_cli tabrino-cli\n")
        .arg(firstWords.join(u' '), branches);
}

} // namespace tabrino::cli
