// Reads arbitrary bytes as an install report: no input may crash, and the reader keeps its
// contracts (at most six values, no line break inside a line, lines that read back the same
// when written with LF, values that are their lines after the first colon).
#include "uninstaller/engine/InstallReport.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = DecodeReportText(bytes);
    const QStringList lines = SplitReportLines(text);
    for (const QString& line : lines)
        if (line.contains(u'\r') || line.contains(u'\n')) std::abort();
    QString joined = lines.join(u'\n');
    if (!lines.isEmpty()) joined += u'\n';
    if (SplitReportLines(joined) != lines) std::abort();
    const ReportReading reading = ReadReportText(text);
    if (reading.ValuesRead < 0 || reading.ValuesRead > 6) std::abort();
    if (reading.ValuesRead != qBound(0, int(lines.size()) - 2, 6)) std::abort();
    if (reading.ValuesRead >= 1 && reading.Options.AppName != ReportValue(lines[2])) std::abort();
    if (reading.ValuesRead >= 2 && reading.Options.InstallPath != ReportValue(lines[3]))
        std::abort();
    return 0;
}
