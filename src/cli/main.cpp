// tabrino-cli: the document engine without a window, for scripts, tests and benchmarks.
#include "cli/CliCommands.h"
#include "cli/CliExchange.h"
#include "cli/CliHelpFormats.h"
#include "cli/CliOptions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstring>
#include <memory>

using namespace tabrino::cli;

namespace {

// Unlike the commands' own usage errors, this appends the whole help text after the message; the
// exit status is 2.
int UsageError(QTextStream& err, const QString& message) {
    err << "tabrino-cli: " << message << "\n\n" << Usage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Printing draws with Qt Gui, which needs a platform: without a display the offscreen one.
    // The other commands stay on Qt Core and start without one.
    const bool gui = argc > 1 && std::strcmp(argv[1], "print") == 0;
    // A QT_QPA_PLATFORM already set by the user is left as it is.
    if (gui && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QGuiApplication>(argc, argv)
            : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name, as ParseOptions expects.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        err << Usage;
        return 2;
    }
    const QString& first = args.first();
    // --version and --help count only as the sole argument. With anything after them they reach
    // ParseOptions as a command and end as an unknown command.
    if (first == QLatin1String("--version") && args.size() == 1) {
        out << TABRINO_PRODUCT_NAME << ' ' << TABRINO_VERSION_TEXT << '\n';
        return 0;
    }
    if ((first == QLatin1String("--help") || first == QLatin1String("-h")) && args.size() == 1) {
        out << Usage;
        return 0;
    }
    // Not in the help: what the package installs, the manual page and the bash completion.
    if (first == QLatin1String("--help-man") && args.size() == 1) {
        // The manual page is built from Usage on each call, so it matches --help.
        out << ManPage(ReadHelpTable(QString::fromUtf8(Usage)));
        return 0;
    }
    if (first == QLatin1String("--completion") && args.size() == 2 &&
        args[1] == QLatin1String("bash")) {
        out << BashCompletion(ReadHelpTable(QString::fromUtf8(Usage)));
        return 0;
    }
    QString error;
    const auto options = ParseOptions(args, error);
    if (!options) return UsageError(err, error);
    // Each command is taken only with its exact operand count and required options. A known
    // command that fails them gets "wrong arguments": sort with one operand and --column 2 but no
    // --save ends in that error.
    const qsizetype operands = options->Operands.size();
    const QString& command = options->Command;
    // new takes no operands and refuses --yes and --password, which ParseOptions accepts for every
    // command.
    if (command == QLatin1String("new") && operands == 0 && !options->Yes && !options->Password)
        return NewCommand(out);
    if (command == QLatin1String("info") && operands == 1) return InfoCommand(*options, out, err);
    if (command == QLatin1String("run") && operands == 1)
        return RunCommandLines(*options, out, err);
    // IsExchangeConvert decides which of the two converters handles this IN and OUT.
    if (command == QLatin1String("convert") && operands == 2)
        return IsExchangeConvert(*options) ? ExchangeConvertCommand(*options, err)
                                           : ConvertCommand(*options, err);
    if (command == QLatin1String("sheets") && operands == 1) return SheetsCommand(*options, out, err);
    if (command == QLatin1String("sort") && operands == 1 && options->Column && options->SaveTo)
        return SortCommand(*options, err);
    if (command == QLatin1String("stats") && operands == 1) return StatsCommand(*options, out, err);
    if (command == QLatin1String("search") && operands == 2)
        return SearchCommand(*options, out, err);
    if (command == QLatin1String("protect") && operands == 1 && options->NewPassword)
        return ProtectCommand(*options, err);
    if (command == QLatin1String("print") && operands == 2) return PrintCommand(*options, err);
    // Only consulted after every dispatch failed, to tell wrong arguments of a known command from
    // an unknown command.
    static const QStringList known{QStringLiteral("new"),  QStringLiteral("info"),
                                   QStringLiteral("run"),  QStringLiteral("convert"),
                                   QStringLiteral("sort"), QStringLiteral("stats"),
                                   QStringLiteral("search"), QStringLiteral("sheets"),
                                   QStringLiteral("protect"), QStringLiteral("print")};
    if (known.contains(command))
        return UsageError(err, QStringLiteral("wrong arguments for '%1'").arg(command));
    return UsageError(err, QStringLiteral("unknown command '%1'").arg(command));
}
