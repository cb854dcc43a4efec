// tabrino-cli print: a range of a document's lines as PDF pages, drawn by the page printer's
// painters.
#include "cli/CliCommands.h"
#include "cli/CliDocument.h"
#include "render/print/PdfPrint.h"

#include <QFileInfo>

namespace tabrino::cli {

namespace {

// Exit status 2 marks a usage error, as the help's exit-status paragraph says; unlike the one in
// main, this prints only the message, not the help text.
int UsageError(QTextStream& err, const QString& message) {
    err << "tabrino-cli: " << message << '\n';
    err.flush();
    return 2;
}

// Exit status 1: the document could not be read or the PDF could not be written.
int Failed(QTextStream& err, const QString& message) {
    err << "tabrino-cli: " << message << '\n';
    err.flush();
    return 1;
}


} // namespace

// Operands[0] is DOC and Operands[1] is OUT.pdf; main calls this only with exactly two operands,
// so both indexes exist.
int PrintCommand(const CliOptions& options, QTextStream& err) {
    const QString out = AbsolutePath(options.Operands[1]);
    // suffix() is the part after the last dot, compared in lower case: "out.PDF" passes, while
    // "out.pdf.bak" is refused.
    if (QFileInfo(out).suffix().toLower() != QLatin1StringView("pdf"))
        return UsageError(err, QStringLiteral("print writes a PDF file (.pdf), not %1").arg(out));
    // What the command line says is checked before the document is read.
    if (options.Range && !MakePrintPlan(*options.Range, QStringLiteral("1")))
        return UsageError(err, QStringLiteral("--range needs FIRST-LAST, whole numbers with LAST above "
                                          "FIRST, not '%1'")
                                   .arg(*options.Range));
    // As with --range above, each value is judged alone by pairing it with a fixed valid partner:
    // the range with "1" line a page, the lines a page with the range "0-1".
    if (options.LinesPerPage && !MakePrintPlan(QStringLiteral("0-1"), *options.LinesPerPage))
        return UsageError(err, QStringLiteral("--lines-per-page needs a whole number of 1 or more, "
                                          "not '%1'")
                                   .arg(*options.LinesPerPage));

    CliEngine engine(options, err);
    const QString path = AbsolutePath(options.Operands.first());
    // A missing DOC is an error here, unlike run, which starts from an empty document.
    if (!QFileInfo(path).isFile())
        return Failed(err, path + QStringLiteral(" is not a document file"));
    if (!OpenDocument(path, false, err)) return 1;
    const Document& d = Mgr::Doc();
    // Pages of a document read only in part would look complete while lines are missing.
    if (d.Incomplete.IsSet())
        return Failed(err, QStringLiteral("%1 was not read completely (%2); nothing was printed")
                               .arg(path, d.Incomplete.What));

    // Without --lines-per-page, the count is the document's visible lines, turned into text so
    // that it goes through the same MakePrintPlan parsing as a user value.
    const QString perPage =
        options.LinesPerPage.value_or(QString::number(d.GridSettings.Sheet.Lines));
    // With 40 lines a page and no --range, the range is "0-40". trimmed() turns a user value of "
    // 40" into "0-40" as well.
    const QString range = options.Range.value_or(QStringLiteral("0-") + perPage.trimmed());
    const auto plan = MakePrintPlan(range, perPage);
    // The message names the document's own line count, because that value is the one used when
    // --lines-per-page is absent.
    if (!plan)
        return Failed(err, QStringLiteral("the document's %1 lines a page cannot form pages; give "
                                          "--lines-per-page")
                               .arg(perPage));
    TPrintOptions print;
    print.Grayscale = options.Grayscale;
    // The column titles need both conditions: no --no-top-box and the document's own top-box
    // setting enabled.
    print.TopBox = !options.NoTopBox && d.GridSettings.Sheet.EnableTopInfoBox;
    print.Footer = true;
    // Both --landscape and no flag at all give landscape; only --portrait changes it.
    print.Orientation = options.Portrait.value_or(false) ? TPrintOrientation::Portrait
                                                        : TPrintOrientation::Landscape;
    try {
        const TPdfPrintResult result =
            PrintToPdf(out, *plan, print, d.CurrentDocument, QDateTime::currentDateTime());
        if (result.Outcome != TPrintOutcome::Printed) return Failed(err, result.Error);
    } catch (const std::bad_alloc&) {
        return Failed(err, QStringLiteral("not enough memory to print %1").arg(path));
    }
    return 0;
}

} // namespace tabrino::cli
