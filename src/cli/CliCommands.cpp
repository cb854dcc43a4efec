/*
 * Implements tabrino-cli's plain document commands. Each one builds an engine scope, opens a
 * document where one is named, acts on the engine's current document through Mgr, and may save it.
 * The result is 0 on success and 1 on a failure that has been reported on the error stream.
 * Convert is the exception: it returns 2 for a suffix other than .tabrino, before any engine
 * exists. Every Mgr query runs after OpenDocument, because the queries read whatever document the
 * engine holds.
 */
#include "cli/CliCommands.h"

#include "cli/CliDocument.h"
#include "cli/CliPrompts.h"
#include "engine/grid/ColorText.h"
#include "engine/console/ConsoleDisplay.h"
#include "engine/console/ConsoleRun.h"
#include "engine/file/DocumentFile.h"
#include "engine/grid/Mgr.h"

#include <QFileInfo>

namespace tabrino::cli {

namespace {

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

} // namespace

// The EngineScope is built without the command line's prompt and message objects, since this
// command only clears the database and prints its default sizes and visible area.
int NewCommand(QTextStream& out) {
    EngineScope engine;
    Mgr::ClearDataBase();
    const TPoint size = Mgr::ArraySize();
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    out << "columns: " << size.X << '\n'
        << "lines: " << size.Y << '\n'
        << "visible columns: " << sheet.Colons << '\n'
        << "visible lines: " << sheet.Lines << '\n';
    return 0;
}

// Opens without create, so a missing file is reported and gives status 1 rather than an empty
// document.
int InfoCommand(const CliOptions& options, QTextStream& out, QTextStream& err) {
    CliEngine engine(options, err);
    const QString path = AbsolutePath(options.Operands.first());
    if (!OpenDocument(path, false, err)) return 1;
    const Document& d = Mgr::Doc();
    out << "path: " << d.CurrentDocument << '\n'
        << "columns: " << d.ArraySize.X << '\n'
        << "lines: " << d.ArraySize.Y << '\n'
        << "visible columns: " << d.GridSettings.Sheet.Colons << '\n'
        << "visible lines: " << d.GridSettings.Sheet.Lines << '\n'
        << "encrypted: " << BoolText(d.EncryptionEnabled) << '\n';
    return 0;
}

// Opens with create set, so a missing file starts as an empty document. The commands then run in
// order against one shared history, and the first refused or raising command ends the run with
// status 1 before anything is saved.
int RunCommandLines(const CliOptions& options, QTextStream& out, QTextStream& err) {
    CliEngine engine(options, err);
    if (!OpenDocument(AbsolutePath(options.Operands.first()), true, err)) return 1;
    QStringList history;
    for (const QString& command : options.Commands) {
        // The undo snapshot that the main window's timer takes between two commands.
        Mgr::TakeRequestedSnapshot();
        // An empty command still takes its snapshot but is neither run nor added to the history.
        if (command.isEmpty()) continue;
        history.append(command);
        // If an exception skips ShowConsoleResult, `show` stays default-constructed and only
        // `failure` is used.
        ConsoleShow show;
        QString failure;
        try {
            const ConsoleOutcome outcome = RunConsoleCommand(command);
            // A script's typo or wrong coordinate must not pass unnoticed: a refused command
            // fails the run like one that raised.
            if (outcome.Refused) {
                // Standard output is flushed before the error, so the output of earlier commands
                // comes first when both streams go to one terminal.
                out.flush();
                err << "tabrino-cli: \"" << command << "\": " << outcome.Text << '\n';
                err.flush();
                return 1;
            }
            show = ShowConsoleResult(outcome.Text, history);
        } catch (const EConvertError& e) {
            failure = e.Message();
        } catch (const ESilentAbort&) {
            failure = QStringLiteral("abandoned");
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        if (!failure.isNull()) {
            out.flush();
            err << "tabrino-cli: \"" << command << "\": EXCEPTION OCCURED! COMMAND FAILED. E5 ("
                << failure << ")\n";
            err.flush();
            return 1;
        }
        // A command can ask for the history to be cleared; later commands then see an empty
        // history.
        if (show.ClearHistory) history.clear();
        // Output already printed cannot be cleared: "cls" prints nothing.
        if (!show.ClearOutput)
            for (const QString& line : show.Lines)
                out << line << '\n';
        // Flushed after each command, so its output is out before the next command can fail and
        // write to standard error.
        out.flush();
    }
    // A final snapshot after the last command, so that command's changes are captured like those
    // between commands.
    Mgr::TakeRequestedSnapshot();
    // Saves only when --save gave a target; otherwise the run changes nothing on disk.
    if (options.SaveTo && !SaveDocument(AbsolutePath(*options.SaveTo), options.Yes, err)) return 1;
    return 0;
}

// Every operand's suffix is checked before the engine is created, so a wrong format costs no
// opening and gives usage status 2.
int ConvertCommand(const CliOptions& options, QTextStream& err) {
    for (const QString& path : options.Operands) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != QStringLiteral("tabrino")) {
            err << "tabrino-cli: unsupported format '." << suffix << "' of " << path
                << " (supported: .tabrino)\n";
            return 2;
        }
    }
    CliEngine engine(options, err);
    if (!OpenDocument(AbsolutePath(options.Operands[0]), false, err)) return 1;
    // The second operand is the target, and replacing a partly read file there still needs --yes.
    return SaveDocument(AbsolutePath(options.Operands[1]), options.Yes, err) ? 0 : 1;
}

} // namespace tabrino::cli
