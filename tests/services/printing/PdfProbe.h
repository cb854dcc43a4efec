#pragma once
// Reading a printed PDF back with poppler's command-line tools: its page count and page size
// (pdfinfo) and the text of one page (pdftotext).
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace tabrino::test {

inline QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The number of pages, or -1 when the file is not a readable PDF.
inline int PdfPages(const QString& path) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The first page's size in points.
inline QSizeF PdfPageSize(const QString& path) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    const auto match =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

// The text of page `page` (from 1), or of every page when 0.
inline QString PdfText(const QString& path, int page = 0) {
    QStringList arguments;
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << QStringLiteral("-layout") << path << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), arguments);
}

} // namespace tabrino::test
