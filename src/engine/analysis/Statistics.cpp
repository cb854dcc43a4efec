#include "engine/analysis/Statistics.h"

#include "engine/grid/Mgr.h"

#include <QFileInfo>
#include <QLocale>

#include <future>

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
        const LineRef& line = grid.Line(y);
        int filled = 0;
        const int stored = std::min(line.StoredCells(), c.colons);
        for (int x = 0; x < stored; ++x)
            filled += !line.TextIsEmpty(x);
        const int rcells = c.colons - filled;
        if (rcells == c.colons) ++c.erows;
        c.ecells += rcells;
    }
    return c;
}

namespace {

// Scans texts character by character on the stored bytes: a Latin-1 byte is one character; in
// UTF-8 a lead byte is one character (two UTF-16 units for a four-byte sequence) and
// continuation bytes are skipped. Only blanks and ASCII digits matter besides the length.
//
// A scan may cover a part of the grid: it counts as if no digit run were in progress at its
// start and records what joining it to the part before needs (Join).
struct TextScan {
    TextCounts Counts;
    qint64 DigitRun = 0;      // digits of the run in progress at the end
    qint64 LeadingDigits = 0; // digits before the first other character
    bool SawOther = false;    // a character other than a digit was met

    void Text(const char* p, qsizetype n, bool utf8) {
        bool previousBlank = false;
        for (qsizetype j = 0; j < n; ++j) {
            const auto u = static_cast<unsigned char>(p[j]);
            if (utf8 && u >= 0x80) {
                if ((u & 0xC0) == 0x80) continue;
                Counts.caract += u >= 0xF0 ? 2 : 1;
            } else {
                ++Counts.caract;
            }
            if (static_cast<unsigned>(u - '0') <= 9u) {
                ++DigitRun;
                if (!SawOther) ++LeadingDigits;
                previousBlank = false;
                continue;
            }
            SawOther = true;
            if (DigitRun != 0) {
                DigitRun = 0;
                ++Counts.nrs;
            }
            if (u == ' ') {
                ++Counts.spc;
                if (j > 0 && !previousBlank) ++Counts.wrd;
                previousBlank = true;
            } else {
                previousBlank = false;
            }
        }
    }

    void Lines(const GridSnapshot& grid, int from, int to) {
        const int columns = grid.Columns();
        for (int y = from; y < to; ++y) {
            const LineRef::RawView line = grid.Line(y).Raw();
            const int stored = std::min(line.Cells, columns);
            for (int x = 0; x < stored; ++x) {
                const quint32 b = line.Begin(x);
                Text(line.Bytes + b, qsizetype(line.Ends[x] - b), line.Utf8);
            }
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
