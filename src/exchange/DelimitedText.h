#pragma once
// Delimited text (CSV, tab-separated): one record a line, fields split by one delimiter, fields
// that hold the delimiter, a quote or a line break enclosed in double quotes with inner quotes
// doubled (RFC 4180). Reading accepts CR LF, LF and CR line ends and a UTF-8 byte-order mark;
// text that is not valid UTF-8 is read as Latin-1 so that no byte is lost.
#include "exchange/ExchangeError.h"
#include "exchange/ImportedTable.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringView>

#include <array>
#include <string>
#include <string_view>

namespace tabrino {

// The delimiter of a text: among comma, semicolon, tab and vertical bar, the one found on the
// most of the first lines (outside quotes) with the same count on each; `fallback` when none is.
char DetectDelimiter(const QByteArray& text, char fallback);

// Reads delimited text into a table of `Rows` records by the most fields of a record (one empty
// cell for an empty text). Raises EExchangeError when a record has more fields than a grid can.
// A text of `splitFrom` bytes or more is read on two threads.
ImportedTable ReadDelimitedText(const QByteArray& text, char delimiter, qsizetype splitFrom = 4 << 20);

// Writes records to a file atomically: the file is replaced only when Commit succeeds.
class DelimitedWriter {
public:
    // `lineEnd` is "\r\n" (CSV) or "\n" (tab-separated). Raises EExchangeError when the file
    // cannot be created.
    DelimitedWriter(const QString& path, char delimiter, const char* lineEnd);
    void Field(std::string_view utf8); // the next field of the current record
    void EndRecord();
    void Commit(); // raises EExchangeError when the file could not be written

private:
    QSaveFile File;
    char Delimiter;
    const char* LineEnd;
    bool FirstField = true;
    std::array<bool, 256> Quoted{}; // the bytes that make a field quoted
    std::string Buffer;
    void Flush();
};

} // namespace tabrino
