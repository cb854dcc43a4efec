/*
 * Converts between .tabrino documents, .xlsx workbooks and csv, tsv or txt text, and lists a
 * workbook's worksheets. Readers and writers are chosen from each path's lower-cased suffix.
 * Reading fills the engine's current document, either by opening a document or by installing an
 * imported table, and writing exports from that same document, so the read must finish before the
 * write. Errors from reading and writing arrive as exceptions and are turned into status 1.
 * Unknown suffixes, and --sheet on input that is not a workbook, give status 2 before any engine
 * exists.
 */
#include "cli/CliExchange.h"

#include "cli/CliDocument.h"
#include "engine/logic/SystemTexts.h"
#include "exchange/TableFiles.h"
#include "exchange/reading/WorkbookReader.h"
#include "exchange/writing/XlsxWriter.h"

#include <QFileInfo>

namespace tabrino::cli {

namespace {

enum class Format { Document, Workbook, Csv, Tsv, Txt, Unknown };

Format FormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1StringView("tabrino")) return Format::Document;
    if (suffix == QLatin1StringView("xlsx")) return Format::Workbook;
    if (suffix == QLatin1StringView("csv")) return Format::Csv;
    if (suffix == QLatin1StringView("tsv")) return Format::Tsv;
    if (suffix == QLatin1StringView("txt")) return Format::Txt;
    return Format::Unknown;
}

// Anything other than Csv or Tsv maps to Txt, so this is only meaningful for the three text
// formats.
TextKind TextKindOf(Format f) {
    return f == Format::Csv ? TextKind::Csv : f == Format::Tsv ? TextKind::Tsv : TextKind::Txt;
}

// The sheet to read: the one named by --sheet, or the only one.
int ChooseSheet(const QStringList& names, const CliOptions& options, const QString& path) {
    // A named sheet must match a worksheet name exactly; a missing name throws with the full list
    // of names.
    if (options.Sheet) {
        const qsizetype index = names.indexOf(*options.Sheet);
        if (index < 0)
            throw EExchangeError(QStringLiteral("%1 has no worksheet \"%2\" (it has: %3)")
                                     .arg(path, *options.Sheet, names.join(QLatin1StringView(", "))));
        return int(index);
    }
    // Without --sheet, a workbook with zero or with several worksheets is refused with its names
    // listed; exactly one gives index 0.
    if (names.size() != 1)
        throw EExchangeError(QStringLiteral("%1 has %2 worksheets; choose one with --sheet NAME: %3")
                                 .arg(path)
                                 .arg(names.size())
                                 .arg(names.join(QLatin1StringView(", "))));
    return 0;
}

// Reads `path` into the engine's document; false (reported) when it could not be read.
bool ReadInput(const QString& path, Format format, const CliOptions& options, QTextStream& err) {
    // A .txt file that IsDocumentFile recognises is opened as a document instead of being read as
    // delimited text.
    if (format == Format::Document || (format == Format::Txt && IsDocumentFile(path)))
        return OpenDocument(path, false, err);
    // Only the import paths check existence here; OpenDocument reports a missing document itself.
    if (!QFileInfo::exists(path)) throw EExchangeError(QStringLiteral("%1 does not exist").arg(path));
    if (format == Format::Workbook) {
        WorkbookReader book(path);
        const int index = ChooseSheet(book.SheetNames(), options, path);
        // The sheet is read with the current document's cell styling and then installed as the
        // document's table.
        InstallImportedTable(book.ReadSheet(index, Mgr::Doc().Cells.Styling()));
    } else {
        InstallImportedTable(ReadTextFile(path, TextKindOf(format)));
    }
    // After an import the document records the source path as its current document.
    Mgr::Doc().CurrentDocument = path;
    return true;
}

// Only a .tabrino target goes through SaveDocument and its incomplete-read check. The other
// writers return true here, so their failures can reach the caller only as exceptions.
bool WriteOutput(const QString& path, Format format, bool replaceIncomplete, QTextStream& err) {
    if (format == Format::Document) return SaveDocument(path, replaceIncomplete, err);
    if (format == Format::Workbook) {
        ExportRows rows(true);
        WriteWorkbook(path, rows, {});
    } else {
        ExportRows rows(false);
        WriteTextFile(path, TextKindOf(format), rows);
    }
    return true;
}

int Failed(QTextStream& err, const QString& message) {
    err << "tabrino-cli: " << message << '\n';
    err.flush();
    return 1;
}

} // namespace

// True when any operand has a suffix other than .tabrino, including unknown ones so this command
// reports them, or when --sheet or --true-values is given.
bool IsExchangeConvert(const CliOptions& options) {
    return std::any_of(options.Operands.begin(), options.Operands.end(),
                       [](const QString& path) { return FormatOf(path) != Format::Document; }) ||
           options.Sheet || options.TrueValues;
}

// Validation happens before the engine is built: an unknown suffix or --sheet on input that is not
// a workbook is a usage error with status 2.
int ExchangeConvertCommand(const CliOptions& options, QTextStream& err) {
    for (const QString& path : options.Operands) {
        if (FormatOf(path) == Format::Unknown) {
            err << "tabrino-cli: unsupported format '." << QFileInfo(path).suffix() << "' of " << path
                << " (supported: .tabrino, .xlsx, .csv, .tsv, .txt)\n";
            return 2;
        }
    }
    const QString in = AbsolutePath(options.Operands[0]);
    const QString out = AbsolutePath(options.Operands[1]);
    if (options.Sheet && FormatOf(in) != Format::Workbook) {
        err << "tabrino-cli: --sheet applies to a workbook (.xlsx) only\n";
        return 2;
    }
    CliEngine engine(options, err);
    // Set before reading and writing. As the message below says, --true-values makes the codes
    // themselves be written instead of their evaluated results.
    Mgr::View().TrueValues = options.TrueValues;
    try {
        // The read and the write share one try, so any exception from either becomes a single
        // message and status 1, and a failed read skips the write.
        if (!ReadInput(in, FormatOf(in), options, err)) return 1;
        return WriteOutput(out, FormatOf(out), options.Yes, err) ? 0 : 1;
    } catch (const EExchangeError& e) {
        return Failed(err, e.Message());
    } catch (const ESilentAbort&) {
        return Failed(err, QStringLiteral("a logic code nests too deeply to be evaluated; nothing "
                                          "was written (--true-values writes the codes themselves)"));
    } catch (const EUserNameError& e) {
        return Failed(err, QString::fromLocal8Bit(e.what()));
    } catch (const std::bad_alloc&) {
        // Running out of memory on a large input is reported as a failure to convert rather than
        // ending the process.
        return Failed(err, QStringLiteral("not enough memory to convert %1").arg(in));
    }
}

// Needs no engine: it opens the workbook only to print its worksheet names, one per line.
int SheetsCommand(const CliOptions& options, QTextStream& out, QTextStream& err) {
    try {
        WorkbookReader book(AbsolutePath(options.Operands.first()));
        for (const QString& name : book.SheetNames())
            out << name << '\n';
        return 0;
    } catch (const EExchangeError& e) {
        return Failed(err, e.Message());
    }
}

} // namespace tabrino::cli
