#pragma once
// Pieces of the console interpreter shared by its files: the cut command line, the help text and
// the pictures.
#include <QString>
#include <QStringList>

#include <vector>

namespace tabrino::console {

// A command line cut at its blanks. Argument n lies between blank n and blank n + 1 (both counted
// from 1); a missing blank gives the empty argument. Rest(n) is everything after blank n, or the
// whole line when there is no blank n.
class CommandLine {
public:
    explicit CommandLine(const QString& cmd);
    const QString& Text() const { return Cmd; }
    QString Arg(int n) const;
    QString Rest(int n) const;
    // Arg(n) or Rest(n) read as a decimal integer ("$" for hexadecimal); EConvertError otherwise.
    int Number(int n) const;
    int RestNumber(int n) const;

private:
    QString Cmd;
    std::vector<qsizetype> Blanks;
    qsizetype Blank(int n) const {
        return n >= 1 && size_t(n) <= Blanks.size() ? Blanks[size_t(n - 1)] : -1;
    }
};

// The result of "help" with an optional query (ConsoleHelp.cpp).
QString HelpText(const QString& query);
// The 32 help lines in their order.
const QStringList& HelpLines();

// The pictures of "ver" and "output_ansii" as lines (ConsoleArt.cpp).
const QStringList& VersionLogo();
const QStringList& AnsiiArt();

} // namespace tabrino::console
