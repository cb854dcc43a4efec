#include "uninstaller/engine/InstallReport.h"

#include "base/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace tabrino {

namespace {

// 1 << 20 bytes; anything past it is not read.
constexpr qint64 MaxReportBytes = 1 << 20;
constexpr int FirstValueLine = 3; // lines 3 to 8, counted from 1
constexpr int ValueCount = 6;

// True only when bytes is at least as long as mark and begins with it; empty input matches no
// mark.
bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < qsizetype(mark.size())) return false;
    qsizetype i = 0;
    for (unsigned char c : mark)
        if (static_cast<unsigned char>(bytes[i++]) != c) return false;
    return true;
}

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // Stateless, so each call decodes on its own; invalid sequences are replaced rather than
    // stopping the decode.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString FindInstallReport(const QString& Folder) {
    const QDir dir(Folder);
    // The exact name is checked first, so it wins even when other matching names exist.
    if (QFileInfo(dir.filePath(QLatin1String(InstallReportName))).isFile())
        return dir.filePath(QLatin1String(InstallReportName));
    // The listing in name order, as the system's own listing gives it; the last match wins.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QString found;
    // Each match replaces the one before, so the last in the sorted list is returned; with no
    // match, found stays empty.
    for (const QString& name : names)
        if (name.contains(QLatin1String("InstallReport"), Qt::CaseSensitive))
            found = dir.filePath(name);
    return found;
}

QString DecodeReportText(const QByteArray& Bytes) {
    // The mark is sliced off so that it does not become a character at the start of the text.
    if (StartsWith(Bytes, {0xEF, 0xBB, 0xBF}))
        return Decode(QStringConverter::Utf8, QByteArrayView(Bytes).sliced(3));
    if (StartsWith(Bytes, {0xFF, 0xFE}))
        return Decode(QStringConverter::Utf16LE, QByteArrayView(Bytes).sliced(2));
    if (StartsWith(Bytes, {0xFE, 0xFF}))
        return Decode(QStringConverter::Utf16BE, QByteArrayView(Bytes).sliced(2));
    // Without a mark, one strict UTF-8 attempt is made; any invalid sequence sets hasError, and
    // Latin-1 then maps every byte to one character, so the fallback cannot fail.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(Bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(Bytes);
}

QStringList SplitReportLines(const QString& Text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = Text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = Text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(Text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && Text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // A last line without a break is still kept; empty text gives an empty list.
    if (start < size) lines.append(Text.mid(start));
    return lines;
}

QString ReportValue(const QString& Line) {
    // indexOf gives -1 when there is no colon, so mid(0) returns the whole line. "Path: /opt/x"
    // gives " /opt/x" with its space.
    return Line.mid(Line.indexOf(u':') + 1);
}

ReportReading ReadReportText(const QString& Text) {
    const QStringList lines = SplitReportLines(Text);
    ReportReading reading;
    AppOptions& o = reading.Options;
    for (int n = 0; n < ValueCount; ++n) {
        const int index = FirstValueLine - 1 + n;
        // The first missing line stops the loop. With five lines, indices 2 to 4 are read,
        // ValuesRead is 3, and the missing line is FirstValueLine + ValuesRead = 6.
        if (index >= lines.size()) break;
        const QString value = ReportValue(lines[index]);
        switch (n) {
        case 0:
            o.AppName = value;
            break;
        case 1:
            o.InstallPath = value;
            break;
        case 2:
            o.AppDataPath = value;
            break;
        case 3:
            o.CreateStartMenu = StrToBoolean(value);
            break;
        case 4:
            o.CreateDesktop = StrToBoolean(value);
            break;
        default:
            o.ExeLocation = value;
            break;
        }
        reading.ValuesRead = n + 1;
    }
    return reading;
}

ReportReading ReadReportFile(const QString& Path) {
    QFile file(Path);
    // An unopenable file gives the default reading, with ValuesRead 0 and empty options.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ReadReportText(DecodeReportText(file.read(MaxReportBytes)));
}

QString IncompleteReportMessage(int MissingLine) {
    return QStringLiteral("The Install Report file is incomplete: line %1 is missing.")
        .arg(MissingLine);
}

} // namespace tabrino
