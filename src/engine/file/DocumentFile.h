#pragma once
// The document file's fixed texts, its error type, and the rules by which the writer keeps texts
// that the format cannot carry from breaking a file (see docs/document-file.md).
#include <QString>
#include <QStringList>
#include <QStringView>

#include <stdexcept>

namespace tabrino {

// An error the reader raises to its caller: a size that is no integer while opening a document
// ("Integer Overflow") or a size below 1 ("Integer Stack Overflow. Invalid Array Size").
class EDocumentLoadError : public std::runtime_error {
public:
    explicit EDocumentLoadError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

namespace docfile {

inline constexpr QStringView HeaderLine = u"<=TABRINO DOCUMENT=>";
inline constexpr QStringView StartLine = u"[DOCUMENT-START]";
inline constexpr QStringView CheckText = u"60718";
inline constexpr QStringView CellSeparator = u"\u2800|\u2800";
inline constexpr QStringView TitleMarker = u"<|=";
// The cell separator as it stands in the file.
inline constexpr char CellSeparatorUtf8[] = "\xE2\xA0\x80|\xE2\xA0\x80";
inline constexpr int CellSeparatorBytes = 7;

// The header keys, in the order the reader tests them on each line.
inline constexpr const char* Keys[] = {
    "IsEncrypted:",    "ArraySize:",     "Colon Prefrences:", "Doc-Engine:",
    "Color-Settings:", "Grid-Settings:", "Image-Settings:",   "TopBox:"};

// "true" or "false".
QString BoolText(bool value);
// "true", "1" and "-1" are true (case-sensitive); anything else is false.
bool ReadBoolText(const QString& text);

// The position of the first `sub` in `s` counted from 1, 0 when absent.
qsizetype Pos(QStringView sub, QStringView s);
// Up to `count` characters of `s` from position `index` (counted from 1); an index below 1 counts
// as 1, and a count below 1 or an index past the end gives the empty text.
QString Copy(const QString& s, qsizetype index, qsizetype count);

// Writer rules. Each returns the text as it must be written; texts that need no change come back
// unchanged (and unshared).
//
// A line break (CR LF, CR or LF) becomes one blank. In a cell string, every cell separator and a
// trailing U+2800 "|" get a zero-width space (U+200B) after the "|", so that no separator starts
// inside the text.
QString CleanCellString(const QString& cell);
// A text on a header line (font name, picture path): line breaks as above, and a zero-width space
// after the first character of every header key and of "[DOCUMENT-START]" in it.
QString CleanHeaderText(const QString& text);
// A column title of column `column` in a document of `columns` columns: as CleanHeaderText, a
// zero-width space inside every "<|=", and one at the end when the title's final digits would
// join the next column's marker into the marker of another column.
QString CleanTitle(const QString& title, int column, int columns);

} // namespace docfile
} // namespace tabrino
