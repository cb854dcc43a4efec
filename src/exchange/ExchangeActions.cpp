/*
 * Runs the export and import actions. Export asks for a file name, adds an extension by filter
 * index when the name has none, and hands the name to ExportByExtension, which writes the document
 * format, a workbook with a progress banner, or delimited text. Import asks for confirmation, then
 * reads a workbook, delimited text or a document file by extension, installs the result and marks
 * the document changed. Both actions catch every exception and show it as a warning dialog.
 * ImportExcelDocument and ListWorksheets open workbooks through WorkbookReader after trimming the
 * file name.
 */
#include "exchange/ExchangeActions.h"

#include "engine/seams/MessageTables.h"
#include "exchange/TableFiles.h"
#include "exchange/reading/WorkbookReader.h"
#include "exchange/writing/XlsxWriter.h"

#include <QFileInfo>

namespace tabrino {

namespace {

constexpr int BusyColor = 0xBE5210;

// The text after the last "." of the file's own name (not of its folders); empty without one.
QString ExtensionOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Only the file's own name is searched: "/data/v1.2/table" gives an empty extension, "a.b.CSV"
    // gives "CSV".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Writes the document's values to `name` in the format its extension names.
void ExportByExtension(ExchangeWindow& window, const QString& name) {
    // Lowercased, so ".XLSX" exports as a workbook, while the import compares the extension with
    // its letter case.
    const QString extension = ExtensionOf(name).toLower();
    if (extension == QLatin1StringView("tabrino")) {
        Mgr::WriteSaveData(name, false);
        return;
    }
    if (extension == QLatin1StringView("xlsx")) {
        // Progress -1 shows the banner without a bar before any row is written.
        ExcelProgQuery(window, -1);
        ExportRows rows(true);
        WriteWorkbook(name, rows, [&window](int p) { ExcelProgQuery(window, p); });
        return;
    }
    if (const auto kind = TextKindOf(name)) {
        ExportRows rows(false);
        WriteTextFile(name, *kind, rows);
        return;
    }
    // An extension no format answers to would otherwise end as if a file had been written.
    throw EExchangeError(QStringLiteral("no export format for .%1").arg(extension));
}

} // namespace

FileDialogRequest ExportDialogRequest() {
    return {QStringLiteral("Export Database File"),
            {{QStringLiteral("Text Files"), QStringLiteral("*.txt")},
             {QStringLiteral("Tabrino Database Files"), QStringLiteral("*.tabrino")},
             {QStringLiteral("Excel Spreadsheet"), QStringLiteral("*.xlsx")},
             {QStringLiteral("Xml Document"), QStringLiteral("*.xml")},
             {QStringLiteral("All Files"), QStringLiteral("*")}},
            2};
}

FileDialogRequest ImportDialogRequest() {
    return {QStringLiteral("Import a Database file"),
            {{QStringLiteral("All Database Files"),
              QStringLiteral("*.txt;*.csv;*.tsv;*.tabrino;*.database;*.xlsx;*.xls")},
             {QStringLiteral("Excel Documents"), QStringLiteral("*.xlsx;*.xls")},
             {QStringLiteral("Tabrino Documents"), QStringLiteral("*.tabrino")},
             {QStringLiteral("Text Documents"), QStringLiteral("*.txt;*.csv;*.tsv")},
             {QStringLiteral("All Files"), QStringLiteral("*")}},
            1};
}

void ExcelProgQuery(ExchangeWindow& window, int progress) {
    window.WriteMessageOnForm(DIALOGS(110).replace(QLatin1StringView("%1"), QLatin1StringView("Excel")), 6,
                              progress);
}

void Ac_ExportExecute(ExchangeWindow& window) {
    FileDialogRequest request = ExportDialogRequest();
    QString name;
    int filter = request.FilterIndex;
    // A cancelled dialog returns with nothing written; the user may also change `filter`.
    if (!window.SaveFileDialog(request, name, filter)) return;
    try {
        // The filter index follows the dialog's list from 1: text, document, workbook, Xml. "All
        // Files" adds nothing, so a name without a dot then fails in ExportByExtension and ends in
        // the warning dialog.
        if (!QFileInfo(name).fileName().contains(u'.')) {
            switch (filter) {
            case 1:
                name += QLatin1StringView(".txt");
                break;
            case 2:
                name += QLatin1StringView(".tabrino");
                break;
            case 3:
                name += QLatin1StringView(".xlsx");
                break;
            case 4:
                // Xml has no writer: the message is shown and nothing is written.
                window.MsLog(DIALOGS(37).replace(QLatin1StringView("%1"), QLatin1StringView("Xml")), 1, -1, true);
                return;
            default:
                break;
            }
        }
        window.MsLog(DIALOGS(36), 1, 33, false);
        ExportByExtension(window, name);
        // Reached only when the export finished without an exception.
        window.WorkMode(true, DIALOGS(35), true, 0, true, BusyColor);
    } catch (...) {
        Mgr::cbdialog(DIALOGS(14), DIALOGS(34) + QLatin1StringView(" E5/E3"), ctWarning, Buttons(mbOK));
        window.MsLog(DIALOGS(34), 2, 6, false);
    }
}

void Ac_LoadFromFileExecute(ExchangeWindow& window) {
    if (Mgr::cbdialog(DIALOGS(45), DIALOGS(49), ctQuestion, Buttons(mbYes, mbNo)) == mrYes) {
        QString name;
        if (window.OpenFileDialog(ImportDialogRequest(), name)) {
            try {
                const QString extension = ExtensionOf(name);
                const auto text = TextKindOf(name);
                bool imported = true;
                // A ".xlsx" name goes to the workbook reader; "Report.XLSX" falls through to the
                // other branches.
                if (extension == QLatin1StringView("xlsx")) {
                    imported = ImportExcelDocument(name);
                } else if (text && !(*text == TextKind::Txt && IsDocumentFile(name))) {
                    InstallImportedTable(ReadTextFile(name, *text));
                } else {
                    Mgr::LoadSaveData(name, false);
                }
                // `imported` is false only when the sheet choice was cancelled; then the grid and
                // the changed state stay as they were.
                if (imported) {
                    window.WorkMode(true, DIALOGS(44), true, 0, true, BusyColor);
                    Mgr::ChangesMade();
                }
            } catch (...) {
                Mgr::cbdialog(DIALOGS(14), DIALOGS(50) + QLatin1StringView(" E5/E3"), ctWarning,
                              Buttons(mbClose));
            }
        }
    }
    // Runs on every path, including a "No" answer and a cancelled open dialog.
    window.ClearViewPart(0);
}

bool ImportExcelDocument(const QString& filename) {
    WorkbookReader book(filename.trimmed());
    const QStringList& names = book.SheetNames();
    int index = 0;
    // A workbook with exactly one sheet is read without asking.
    if (names.size() != 1) {
        const QString chosen = Mgr::InputCombo(DIALOGS(112), DIALOGS(113), names);
        // An empty choice means cancelled; a name not in the list also gives -1 and cancels.
        index = chosen.isEmpty() ? -1 : int(names.indexOf(chosen));
        if (index < 0) return false;
    }
    // The sheet is read with the document's cell styling.
    InstallImportedTable(book.ReadSheet(index, Mgr::Doc().Cells.Styling()));
    return true;
}

QStringList ListWorksheets(const QString& filename, bool silent) {
    try {
        return WorkbookReader(filename.trimmed()).SheetNames();
    } catch (const EExchangeError&) {
        if (silent) return {};
        throw;
    }
}

} // namespace tabrino
