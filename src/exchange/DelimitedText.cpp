#include "exchange/DelimitedText.h"

#include "engine/grid/Mgr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <thread>

namespace tabrino {

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond
// U+10FFFF).
bool IsValidUtf8(const unsigned char* p, const unsigned char* end) {
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; min = 0x80; code = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; min = 0x800; code = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; min = 0x10000; code = c & 0x07; }
        else return false;
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

QByteArray AsUtf8(const QByteArray& text) {
    QByteArray bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (IsValidUtf8(p, p + bytes.size())) return bytes;
    return QString::fromLatin1(bytes).toUtf8();
}

} // namespace

char DetectDelimiter(const QByteArray& text, char fallback) {
    constexpr std::array<char, 4> Candidates{',', ';', '\t', '|'};
    constexpr int SampleLines = 20;
    std::array<std::vector<int>, 4> counts;
    std::array<int, 4> line{};
    bool quoted = false;
    int lines = 0;
    const qsizetype limit = std::min<qsizetype>(text.size(), 1 << 20);
    for (qsizetype i = 0; i < limit && lines < SampleLines; ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < limit && text[i + 1] == '\n') ++i;
            for (size_t k = 0; k < Candidates.size(); ++k) {
                counts[k].push_back(line[k]);
                line[k] = 0;
            }
            ++lines;
            continue;
        }
        for (size_t k = 0; k < Candidates.size(); ++k)
            line[k] += c == Candidates[k];
    }
    if (lines < SampleLines && std::any_of(line.begin(), line.end(), [](int n) { return n > 0; }))
        for (size_t k = 0; k < Candidates.size(); ++k)
            counts[k].push_back(line[k]);
    // The best candidate appears on every sampled line the same number of times; a candidate
    // with varying counts is only taken when no consistent one exists.
    int best = -1;
    int bestScore = 0;
    for (size_t k = 0; k < Candidates.size(); ++k) {
        const std::vector<int>& n = counts[k];
        if (n.empty() || n[0] == 0) continue;
        const bool consistent = std::all_of(n.begin(), n.end(), [&](int v) { return v == n[0]; });
        const int score = (consistent ? 1'000'000 : 0) + n[0];
        if (score > bestScore) {
            bestScore = score;
            best = int(k);
        }
    }
    return best < 0 ? fallback : Candidates[size_t(best)];
}

namespace {

EExchangeError TooManyLines() {
    return EExchangeError(QStringLiteral("the text has more lines than a document can"));
}

// Reads the records that start before `stop` (from `p`, a record's start) into `lines`, widening
// `columns`; returns where the next record starts.
const char* ReadRecords(const char* p, const char* stop, const char* end, char delimiter,
                        std::vector<LineRef>& lines, int& columns) {
    // The bytes that end an unquoted field.
    std::array<bool, 256> stops{};
    stops[static_cast<unsigned char>(delimiter)] = stops['\n'] = stops['\r'] = true;
    // A field is a view of the input, or, when it was quoted, built in `text` (where
    // `Begin` is its offset until the record is complete).
    struct Field {
        const char* Source; // null: in `text`
        qsizetype Begin, Size;
    };
    std::string text;
    std::vector<Field> fields;
    std::vector<QUtf8StringView> views;
    std::vector<unsigned char> tops; // the largest byte of each field
    const auto topOf = [](const char* from, const char* to) {
        unsigned char top = 0;
        for (; from < to; ++from)
            top = std::max(top, static_cast<unsigned char>(*from));
        return top;
    };
    while (p < stop) {
        text.clear();
        fields.clear();
        tops.clear();
        // One record: fields until an unquoted line end.
        for (;;) {
            unsigned char top = 0;
            const bool quoted = p < end && *p == '"';
            const size_t from = text.size();
            if (quoted) {
                ++p;
                for (;;) {
                    const char* q = static_cast<const char*>(memchr(p, '"', size_t(end - p)));
                    if (!q) { // an unclosed quote runs to the end of the text
                        text.append(p, size_t(end - p));
                        p = end;
                        break;
                    }
                    text.append(p, size_t(q - p));
                    p = q + 1;
                    if (p < end && *p == '"') {
                        text += '"';
                        ++p;
                        continue;
                    }
                    break;
                }
                top = topOf(text.data() + from, text.data() + text.size());
            }
            // Unquoted text (or what follows a closing quote) up to the delimiter or line end.
            const char* start = p;
            while (p < end && !stops[static_cast<unsigned char>(*p)]) {
                top = std::max(top, static_cast<unsigned char>(*p));
                ++p;
            }
            if (quoted) {
                text.append(start, size_t(p - start));
                fields.push_back({nullptr, qsizetype(from), qsizetype(text.size() - from)});
            } else {
                fields.push_back({start, 0, p - start});
            }
            tops.push_back(top);
            if (fields.size() > size_t(MaxGridSide))
                throw EExchangeError(QStringLiteral("a line holds more fields than a document can"));
            if (p < end && *p == delimiter) {
                ++p;
                continue;
            }
            break;
        }
        // The line end: CR LF, LF or CR.
        if (p < end && *p == '\r') {
            ++p;
            if (p < end && *p == '\n') ++p;
        } else if (p < end && *p == '\n') {
            ++p;
        }
        views.resize(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            views[i] = QUtf8StringView(f.Source ? f.Source : text.data() + f.Begin, f.Size);
        }
        lines.push_back(LineRef::FromUtf8Cells(views.data(), nullptr, int(views.size()), tops.data()));
        columns = std::max(columns, int(views.size()));
        if (lines.size() > size_t(MaxGridSide)) throw TooManyLines();
    }
    return p;
}

// A record start near the middle of the text: after a line feed, outside quotes if the quotes
// pair up as RFC 4180 writes them (the caller checks that it is one).
const char* MiddleRecord(const char* begin, const char* end) {
    const char* middle = begin + (end - begin) / 2;
    bool quoted = false;
    for (const char* q = begin; (q = static_cast<const char*>(std::memchr(q, '"', size_t(middle - q))));
         ++q)
        quoted = !quoted;
    for (const char* q = middle; q < end; ++q) {
        if (*q == '"') quoted = !quoted;
        else if (*q == '\n' && !quoted) return q + 1;
    }
    return end;
}

} // namespace

ImportedTable ReadDelimitedText(const QByteArray& original, char delimiter, qsizetype splitFrom) {
    const QByteArray bytes = AsUtf8(original);
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    ImportedTable table;
    table.Columns = 1;
    // A large text is read in two halves side by side, from a record start near the middle.
    // The first half's reading must end exactly there (a quote that does not pair up as
    // expected moves the records); otherwise the second half's lines are dropped and the
    // reading goes on from where the first ended.
    const char* split = bytes.size() >= splitFrom ? MiddleRecord(begin, end) : end;
    std::vector<LineRef> second;
    int secondColumns = 1;
    std::exception_ptr secondFailure;
    std::thread other;
    if (split < end)
        other = std::thread([&] {
            try {
                ReadRecords(split, end, end, delimiter, second, secondColumns);
            } catch (...) {
                secondFailure = std::current_exception();
            }
        });
    const char* stopped = nullptr;
    try {
        stopped = ReadRecords(begin, split, end, delimiter, table.Lines, table.Columns);
    } catch (...) {
        if (other.joinable()) other.join();
        throw;
    }
    if (other.joinable()) other.join();
    if (stopped == split && split < end) {
        if (secondFailure) std::rethrow_exception(secondFailure);
        if (table.Lines.size() + second.size() > size_t(MaxGridSide)) throw TooManyLines();
        table.Lines.insert(table.Lines.end(), std::make_move_iterator(second.begin()),
                           std::make_move_iterator(second.end()));
        table.Columns = std::max(table.Columns, secondColumns);
    } else if (stopped < end) {
        ReadRecords(stopped, end, end, delimiter, table.Lines, table.Columns);
    }
    table.Rows = std::max<int>(1, int(table.Lines.size()));
    table.Lines.resize(size_t(table.Rows));
    return table;
}

DelimitedWriter::DelimitedWriter(const QString& path, char delimiter, const char* lineEnd)
    : File(path), Delimiter(delimiter), LineEnd(lineEnd) {
    Quoted['"'] = Quoted['\n'] = Quoted['\r'] = Quoted[static_cast<unsigned char>(delimiter)] = true;
    if (!File.open(QIODevice::WriteOnly))
        throw EExchangeError(QStringLiteral("%1 cannot be written: %2").arg(path, File.errorString()));
    Buffer.reserve(1 << 22);
}

void DelimitedWriter::Field(std::string_view field) {
    if (!FirstField) Buffer += Delimiter;
    FirstField = false;
    size_t i = 0;
    while (i < field.size() && !Quoted[static_cast<unsigned char>(field[i])])
        ++i;
    // A text starting with a byte-order mark is quoted too: at the start of the file, a reader
    // would take the mark for the file's own and drop it.
    if (i == field.size() && !field.starts_with("\xEF\xBB\xBF")) {
        Buffer.append(field);
        return;
    }
    Buffer += '"';
    for (const char c : field) {
        if (c == '"') Buffer += '"';
        Buffer += c;
    }
    Buffer += '"';
}

void DelimitedWriter::EndRecord() {
    Buffer += LineEnd;
    FirstField = true;
    if (Buffer.size() >= (1u << 22)) Flush();
}

void DelimitedWriter::Flush() {
    if (!Buffer.empty() && File.write(Buffer.data(), qint64(Buffer.size())) != qint64(Buffer.size()))
        throw EExchangeError(QStringLiteral("%1 could not be written: %2")
                                 .arg(File.fileName(), File.errorString()));
    Buffer.clear();
}

void DelimitedWriter::Commit() {
    Flush();
    if (!File.commit())
        throw EExchangeError(QStringLiteral("%1 could not be written: %2")
                                 .arg(File.fileName(), File.errorString()));
}

} // namespace tabrino
