#pragma once
// The main window's "&Export" and "Import" actions and the workbook import they use. They run
// on the user-interface thread to their end and report failures with the failure dialogs, never
// by exceptions.
#include "exchange/ExchangeWindow.h"

#include <QStringList>

namespace tabrino {

// The export dialog ("Export Database File") and the import dialog ("Import a Database file").
FileDialogRequest ExportDialogRequest();
FileDialogRequest ImportDialogRequest();

// "&Export": the save dialog, then the document, a workbook or delimited text by extension.
void Ac_ExportExecute(ExchangeWindow& window);
// "Import": the question, the open dialog, then a workbook (".xlsx", letter case counting),
// delimited text (".csv", ".tsv", or a ".txt" that is no document) or a document file.
void Ac_LoadFromFileExecute(ExchangeWindow& window);
// The export's progress banner with the percentage (-1: no bar).
void ExcelProgQuery(ExchangeWindow& window, int progress);

// Replaces the grid with one worksheet of a workbook, asking which one when there are several.
// False when the choice was cancelled (nothing changed). Raises EExchangeError when the workbook
// cannot be read.
bool ImportExcelDocument(const QString& filename);
// The worksheet names of a workbook in workbook order. When it cannot be read: an empty list if
// `silent`, EExchangeError otherwise.
QStringList ListWorksheets(const QString& filename, bool silent);

} // namespace tabrino
