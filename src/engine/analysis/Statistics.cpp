#include "engine/analysis/Statistics.h"

#include "engine/grid/Mgr.h"

#include <QFileInfo>
#include <QLocale>

#include <future>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrino {

int GridCounts::PercentFilled() const {
    if (cells <= 0) return 0;
    return 100 - int(double(ecells) / double(cells) * 100);
}

GridCounts CountGrid(const GridSnapshot& grid) {
    GridCounts c;
    c.rows = grid.LineCount();
    c.colons = grid.Columns();
    c.cells = c.rows * c.colons;
    for (int y = 0; y < c.rows; ++y) {
        const LineRef::RawView line = grid.Line(y).Raw();
        int filled = 0;
        const int stored = std::min(line.Cells, c.colons);
        for (int x = 0; x < stored; ++x)
            filled += line.Ends[x] != line.Begin(x);
        const int rcells = c.colons - filled;
        if (rcells == c.colons) ++c.erows;
        c.ecells += rcells;
    }
    return c;
}

namespace {

bool IsDigit(unsigned char u) {
    return static_cast<unsigned>(u - '0') <= 9u;
}

// Scans the stored bytes of whole lines: a Latin-1 byte is one character; in UTF-8 a lead byte is
// one character (two UTF-16 units for a four-byte sequence) and continuation bytes are skipped.
// Only blanks and ASCII digits matter besides the length. A line's cells lie back to back, so the
// counts that look at a byte and the one before it are taken over the whole line, sixteen bytes
// at a time, and mended at the starts of cells (a blank that begins a cell ends no word); no
// continuation byte follows a blank or a digit, so pairs of bytes are pairs of characters there.
//
// A scan may cover a part of the grid: it counts as if no digit run were in progress at its
// start and records what joining it to the part before needs (Join).
struct TextScan {
    TextCounts Counts;
    qint64 DigitRun = 0;      // digits of the run in progress at the end
    qint64 LeadingDigits = 0; // digits before the first other character
    bool SawOther = false;    // a character other than a digit was met

    void Line(const LineRef::RawView& line, int stored) {
        const auto* b = reinterpret_cast<const unsigned char*>(line.Bytes);
        const size_t n = line.Ends[stored - 1];
        if (n == 0) return;
        const bool utf8 = line.Utf8;
        // Byte 0 has no byte before it in the line: a run carried from the lines before ends
        // there, and a blank there begins a cell.
        qint64 spc = 0, wrd = 0, nrs = 0, chars = 0;
        const auto one = [&](unsigned char u, unsigned char before) {
            spc += u == ' ';
            wrd += u == ' ' && before != ' ';
            nrs += !IsDigit(u) && IsDigit(before);
            chars += !utf8 ? 1 : (u & 0xC0) == 0x80 ? 0 : u >= 0xF0 ? 2 : 1;
        };
        one(b[0], ' ');
        if (!IsDigit(b[0]) && DigitRun != 0) ++nrs;
        size_t i = 1;
#if defined(__SSE2__)
        const __m128i blank = _mm_set1_epi8(' '), below0 = _mm_set1_epi8('0' - 1),
                      above9 = _mm_set1_epi8('9' + 1), top2 = _mm_set1_epi8(char(0xC0)),
                      continuation = _mm_set1_epi8(char(0x80)), four = _mm_set1_epi8(char(0xF0)),
                      zero = _mm_setzero_si128();
        const auto digits = [&](__m128i v) {
            return _mm_and_si128(_mm_cmpgt_epi8(v, below0), _mm_cmpgt_epi8(above9, v));
        };
        const auto sum = [&](__m128i counters) {
            const __m128i s = _mm_sad_epu8(counters, zero);
            return qint64(_mm_cvtsi128_si32(s)) + _mm_cvtsi128_si32(_mm_srli_si128(s, 8));
        };
        while (i + 16 <= n) {
            // Byte counters (0 - mask adds one) summed before they can wrap.
            __m128i cSpc = zero, cWrd = zero, cNrs = zero, cCont = zero, cFour = zero;
            const size_t batch = i;
            for (int blocks = 0; blocks < 255 && i + 16 <= n; ++blocks, i += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i - 1));
                const __m128i sp = _mm_cmpeq_epi8(v, blank);
                cSpc = _mm_sub_epi8(cSpc, sp);
                cWrd = _mm_sub_epi8(cWrd, _mm_andnot_si128(_mm_cmpeq_epi8(p, blank), sp));
                cNrs = _mm_sub_epi8(cNrs, _mm_andnot_si128(digits(v), digits(p)));
                if (utf8) {
                    cCont =
                        _mm_sub_epi8(cCont, _mm_cmpeq_epi8(_mm_and_si128(v, top2), continuation));
                    cFour = _mm_sub_epi8(cFour, _mm_cmpeq_epi8(_mm_max_epu8(v, four), v));
                }
            }
            spc += sum(cSpc);
            wrd += sum(cWrd);
            nrs += sum(cNrs);
            // Every byte; in UTF-8 less the continuation bytes and one more per four-byte lead.
            chars += qint64(i - batch);
            if (utf8) chars += sum(cFour) - sum(cCont);
        }
#endif
        for (; i < n; ++i)
            one(b[i], b[i - 1]);
        // A blank that begins a cell (after the first) was counted as ending a word.
        for (int x = 1; x < stored; ++x) {
            const quint32 begin = line.Ends[x - 1];
            if (begin > 0 && line.Ends[x] > begin && b[begin] == ' ' && b[begin - 1] != ' ') --wrd;
        }
        Counts.spc += spc;
        Counts.wrd += wrd;
        Counts.nrs += nrs;
        Counts.caract += chars;
        // The digit run in progress after this line, and the digits before its first other
        // character.
        size_t first = 0;
        while (first < n && IsDigit(b[first]))
            ++first;
        if (!SawOther) LeadingDigits += qint64(first);
        if (first == n) {
            DigitRun += qint64(n);
            return;
        }
        size_t last = n - 1;
        while (IsDigit(b[last]))
            --last;
        SawOther = true;
        DigitRun = qint64(n - 1 - last);
    }

    void Lines(const GridSnapshot& grid, int from, int to) {
        const int columns = grid.Columns();
        for (int y = from; y < to; ++y) {
            const LineRef::RawView line = grid.Line(y).Raw();
            const int stored = std::min(line.Cells, columns);
            if (stored > 0) Line(line, stored);
        }
    }

    // This scan followed by `next`, a scan of the texts that come right after.
    void Join(const TextScan& next) {
        Counts.spc += next.Counts.spc;
        Counts.wrd += next.Counts.wrd;
        Counts.caract += next.Counts.caract;
        Counts.nrs += next.Counts.nrs;
        // A run in progress here ends at the first other character there, unless the digits
        // there continue it (then `next` counted the joined run already).
        if (DigitRun != 0 && next.SawOther && next.LeadingDigits == 0) ++Counts.nrs;
        if (!SawOther) LeadingDigits += next.LeadingDigits;
        DigitRun = next.SawOther ? next.DigitRun : DigitRun + next.DigitRun;
        SawOther = SawOther || next.SawOther;
    }
};

} // namespace

TextCounts CountText(const GridSnapshot& grid) {
    TextScan scan;
    scan.Lines(grid, 0, grid.LineCount());
    return scan.Counts;
}

std::pair<GridCounts, TextCounts> CountAll(const GridSnapshot& grid) {
    // The text count is the heavy one: its first half runs on another thread while this one
    // counts the second half and the grid.
    const int middle = grid.LineCount() / 2;
    auto first = std::async(std::launch::async, [&grid, middle] {
        TextScan scan;
        scan.Lines(grid, 0, middle);
        return scan;
    });
    TextScan second;
    second.Lines(grid, middle, grid.LineCount());
    GridCounts g = CountGrid(grid);
    TextScan text = first.get();
    text.Join(second);
    return {g, text.Counts};
}

QStringList& StatisticNames() {
    static QStringList names{QStringLiteral("Total Rows:"),    QStringLiteral("Total Colons:"),
                             QStringLiteral("Empty Rows:"),    QStringLiteral("Total Cells:"),
                             QStringLiteral("Empty Cells:"),   QStringLiteral("Total Spaces:"),
                             QStringLiteral("Total Words:"),   QStringLiteral("Total Characters:"),
                             QStringLiteral("Total Numbers:"), QStringLiteral("Storage Used:")};
    return names;
}

QStringList StatisticLines(const GridCounts& g, const TextCounts& t, const QString& storage) {
    const QStringList& n = StatisticNames();
    const qint64 values[] = {g.rows, g.colons, g.erows,  g.cells, g.ecells,
                             t.spc,  t.wrd,    t.caract, t.nrs};
    QStringList lines;
    for (int i = 0; i < 9; ++i) {
        // Names 6 to 8 end in a colon with no blank after it.
        const QString gap = (i >= 6 && i <= 8) ? QString() : QStringLiteral(" ");
        lines.append(n.value(i) + gap + QString::number(values[i]));
    }
    lines.append(n.value(9) + QStringLiteral(" ") + storage);
    return lines;
}

qint64 Mgr::FileSize(const QString& fileName) {
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists()) return -1;
    return info.size();
}

QString Mgr::FileSizeInStr(const QString& fileName) {
    const qint64 s = FileSize(fileName);
    if (s < 0) return QStringLiteral("NaN");
    if (s < 1024) return QString::number(s) + QStringLiteral(" B");
    if (s < 1048576) return QString::number(s / 1024) + QStringLiteral(" KB");
    if (s < 1073741824) return QString::number(s / 1048576) + QStringLiteral(" MB");
    const double gb = double(qint64(double(s) / 1073741824.0 * 10)) / 10;
    return QLocale().toString(gb, 'g', 15) + QStringLiteral(" GB");
}

} // namespace tabrino
