#pragma once
// The install report: a text file beside the uninstaller whose lines 3 to 8 each hold a label,
// a colon and a value. It is read as lines, never parsed as XML.
#include "uninstaller/engine/AppOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tabrino {

// The report's usual name.
inline constexpr char InstallReportName[] = "InstallReport.xml";

// The report in Folder: "InstallReport.xml" when it exists, else the last entry of the folder's
// listing (sorted by name, as the system lists it) whose name contains "InstallReport" (letter
// case counts). Empty when there is none.
QString FindInstallReport(const QString& Folder);

// The text of a report file: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; without one
// the bytes are UTF-8 when they are valid UTF-8 and 8-bit Latin-1 text otherwise.
QString DecodeReportText(const QByteArray& Bytes);

// The lines of a text ended by CR, LF or CR LF. A line break at the very end opens no further
// line, so "a\nb\n" has two lines and "a\n\n" has "a" and an empty one.
QStringList SplitReportLines(const QString& Text);

// Everything after the first colon, unchanged (no trimming; later colons stay). A line without
// a colon is its own value.
QString ReportValue(const QString& Line);

struct ReportReading {
    AppOptions Options;
    // How many of the lines 3 to 8 were present (6 for a whole report). Reading stops at the
    // first missing line; the fields after it stay empty.
    int ValuesRead = 0;
    bool Complete() const { return ValuesRead == 6; }
};

// Reads lines 3 to 8 of a report's text. The booleans are true exactly for "true", "1", "-1".
ReportReading ReadReportText(const QString& Text);

// The report file: ValuesRead 0 when it cannot be read. At most the first mebibyte is read;
// a report is a few hundred bytes.
ReportReading ReadReportFile(const QString& Path);

// The message for a report that ended before line 8 (line numbers from 1).
QString IncompleteReportMessage(int MissingLine);

} // namespace tabrino
