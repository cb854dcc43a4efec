#include "engine/file/GridLineWriter.h"

#include "engine/file/DocumentFile.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrino {

namespace {

using namespace docfile;

// Bytes that send a cell to the careful path: line breaks, the start of a style marker, and
// (in UTF-8 lines only) the bar of a possible cell separator.
constexpr std::array<bool, 256> SpecialBytes = [] {
    std::array<bool, 256> t{};
    t['\r'] = t['\n'] = t['{'] = t['|'] = true;
    return t;
}();

// The whole line at once when no cell has a style: every text copied as it is (the caller
// found no byte that needs a look), each followed by the separator. False (nothing written)
// for a line with styles.
template <typename Sink>
bool AppendPlainLine(const LineRef& line, const LineRef::RawView& raw, int storedCells, int columns,
                     Sink& sink) {
    for (int x = 0; x < storedCells; ++x)
        if (line.Style(x) != EmptyStyleId) return false;
    const quint32 lineBytes = storedCells > 0 ? raw.Ends[storedCells - 1] : 0;
    const qsizetype total = qsizetype(lineBytes) + qsizetype(columns) * CellSeparatorBytes;
    // 16 bytes of slack: short texts are copied 16 bytes at a time, the excess being
    // overwritten by what follows.
    char* o = sink.Room(total + 16);
    const char* p = raw.Bytes;
    for (int x = 0; x < storedCells; ++x) {
        const quint32 begin = raw.Begin(x), n = raw.Ends[x] - begin;
        if (n <= 16 && begin + 16 <= lineBytes)
            std::memcpy(o, p + begin, 16);
        else
            std::memcpy(o, p + begin, n);
        o += n;
        std::memcpy(o, CellSeparatorUtf8, CellSeparatorBytes);
        o += CellSeparatorBytes;
    }
    for (int x = storedCells; x < columns; ++x, o += CellSeparatorBytes)
        std::memcpy(o, CellSeparatorUtf8, CellSeparatorBytes);
    sink.Commit(total);
    return true;
}

// The position of the first byte from `from` on that a cell may not be copied with as it is
// (see SpecialBytes; in Latin-1 lines also every byte above 0x7F, which takes two bytes in
// UTF-8); UINT32_MAX when there is none before `to`.
quint32 NextSpecial(const char* p, quint32 from, quint32 to, bool utf8) {
    quint32 i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i brace = _mm_set1_epi8('{'), bar = _mm_set1_epi8(utf8 ? '|' : '\r');
    // One bit per byte of the 16 at q that needs a look.
    const auto marks = [&](const char* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, brace), _mm_cmpeq_epi8(v, bar)));
        return unsigned(_mm_movemask_epi8(hit) | (utf8 ? 0 : _mm_movemask_epi8(v)));
    };
    for (; i + 16 <= to; i += 16)
        if (const unsigned mask = marks(p + i)) return i + quint32(__builtin_ctz(mask));
    if (i < to && to >= 16) {
        // The last bytes: one load ending at `to`, without the bytes before i.
        const unsigned mask = marks(p + to - 16) & (~0u << (16 - (to - i)));
        return mask ? to - 16 + quint32(__builtin_ctz(mask)) : UINT32_MAX;
    }
#endif
    for (; i < to; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (utf8 ? SpecialBytes[b] : (b >= 0x80 || (SpecialBytes[b] && b != '|'))) return i;
    }
    return UINT32_MAX;
}

// Copies code and text as they are; false (nothing written) when the text holds a byte that
// needs the careful path.
template <typename View, typename Sink>
bool AppendPlain(const QByteArray& code, View view, Sink& sink) {
    const auto* p = reinterpret_cast<const unsigned char*>(view.data());
    const qsizetype n = view.size();
    constexpr bool latin1 = std::is_same_v<View, QLatin1StringView>;
    qsizetype extra = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (SpecialBytes[b] && (b != '|' || !latin1)) return false;
        if (latin1 && b >= 0x80) ++extra;
    }
    sink.Append(code);
    const qsizetype size = n + extra;
    char* o = sink.Room(size);
    if (extra == 0) {
        if (n) std::memcpy(o, p, size_t(n));
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char b = p[i];
            if (b < 0x80) {
                *o++ = static_cast<char>(b);
            } else {
                *o++ = static_cast<char>(0xC0 | (b >> 6));
                *o++ = static_cast<char>(0x80 | (b & 0x3F));
            }
        }
    }
    sink.Commit(size);
    return true;
}

// The cell string through the writer's rules: an unstyled text that would read back as a
// style code gets the empty code in front; line breaks and separators are made harmless.
template <typename View, typename Sink>
void AppendCareful(const QByteArray& code, View view, Sink& sink) {
    const QString text = view.toString();
    QString cell = QString::fromUtf8(code) + text;
    static const QString marker = QStringLiteral("{$STR-ITM:");
    if (code.isEmpty() && cell.contains(marker) && cell.contains(u'}'))
        cell.prepend(QStringLiteral("{$STR-ITM:}"));
    sink.Append(CleanCellString(cell).toUtf8());
}

} // namespace

template <typename Sink> void GridLineWriter::AppendLine(int y, int columns, Sink& sink) {
    const GridSnapshot& cells = Grid;
    const bool stored = y < cells.LineCount();
    const LineRef empty;
    const LineRef& line = stored ? cells.Line(y) : empty;
    const LineRef::RawView raw = line.Raw();
    const int storedCells = std::min(raw.Cells, std::min(columns, cells.Columns()));
    const quint32 lineBytes = storedCells > 0 ? raw.Ends[storedCells - 1] : 0;
    quint32 special = NextSpecial(raw.Bytes, 0, lineBytes, raw.Utf8);
    if (special == UINT32_MAX && columns - storedCells <= 64 &&
        AppendPlainLine(line, raw, storedCells, columns, sink))
        return;
    static const QByteArray none;
    for (int x = 0; x < storedCells; ++x) {
        const StyleId id = line.Style(x);
        bool careful = false;
        const QByteArray& code = id == EmptyStyleId ? none : Codes.Code(id, careful);
        const quint32 begin = raw.Begin(x), end = raw.Ends[x];
        if (special >= end && !careful) {
            const qsizetype n = qsizetype(end - begin), c = code.size();
            char* o = sink.Room(c + n + CellSeparatorBytes);
            if (c) std::memcpy(o, code.constData(), size_t(c));
            std::memcpy(o + c, raw.Bytes + begin, size_t(n));
            std::memcpy(o + c + n, CellSeparatorUtf8, CellSeparatorBytes);
            sink.Commit(c + n + CellSeparatorBytes);
            continue;
        }
        line.VisitText(x, [&](auto view) {
            if (careful || !AppendPlain(code, view, sink)) AppendCareful(code, view, sink);
        });
        sink.Append(QByteArrayView(CellSeparatorUtf8, CellSeparatorBytes));
        if (special < end) special = NextSpecial(raw.Bytes, end, lineBytes, raw.Utf8);
    }
    // The empty cells after the last stored one, in runs of separators.
    constexpr int Run = 4096;
    for (int x = storedCells; x < columns;) {
        const int n = std::min(Run, columns - x);
        char* o = sink.Room(qsizetype(n) * CellSeparatorBytes);
        for (int i = 0; i < n; ++i)
            std::memcpy(o + qsizetype(i) * CellSeparatorBytes, CellSeparatorUtf8,
                        CellSeparatorBytes);
        sink.Commit(qsizetype(n) * CellSeparatorBytes);
        x += n;
    }
}

template <typename Sink>
void GridLineWriter::AppendLines(int from, int to, int columns, Sink& sink) {
    const GridSnapshot& cells = Grid;
    for (int y = from; y < to; ++y) {
        // Lines are separate blocks, scattered in memory once sorted: fetched ahead, the block's
        // start 16 lines ahead, its texts 8 lines ahead.
        if (y + 16 < cells.LineCount()) cells.Line(y + 16).Prefetch();
        if (y + 8 < cells.LineCount()) {
            const LineRef::RawView ahead = cells.Line(y + 8).Raw();
            if (ahead.Bytes) {
                __builtin_prefetch(ahead.Bytes);
                __builtin_prefetch(ahead.Bytes + 64);
            }
        }
        AppendLine(y, columns, sink);
        sink.Append("\r\n");
    }
}

template void GridLineWriter::AppendLine(int, int, LineBuffer&);
template void GridLineWriter::AppendLines(int, int, int, DocumentOutput&);

void WriteGridLines(const GridSnapshot& grid, int lines, int columns, DocumentOutput& out,
                    bool oneThread) {
    constexpr int Batch = 2048;
    GridLineWriter writer(grid);
    const bool parallel = !oneThread &&
        lines >= 8 * Batch && columns <= 4096 && std::thread::hardware_concurrency() >= 2;
    if (!parallel) {
        // Straight into the output: a line of millions of cells never stands whole in memory.
        for (int y = 0; y < lines && !out.HasFailed(); y += 1024)
            writer.AppendLines(y, std::min(lines, y + 1024), columns, out);
        return;
    }
    // Batches 0, 2, 4, ... are built here, 1, 3, 5, ... by a helper thread into two buffers that
    // take turns; each goes to the output in order.
    const int batches = (lines + Batch - 1) / Batch;
    std::mutex lock;
    std::condition_variable changed;
    std::array<LineBuffer, 2> slots;
    std::array<bool, 2> ready{};
    bool stop = false;
    std::exception_ptr failure; // what stopped the helper (bad_alloc), raised here after it
    std::thread helper([&] {
        try {
            GridLineWriter other(grid);
            for (int b = 1; b < batches; b += 2) {
                const size_t slot = size_t(b / 2) % 2;
                {
                    std::unique_lock guard(lock);
                    changed.wait(guard, [&] { return !ready[slot] || stop; });
                    if (stop) return;
                }
                slots[slot].Clear();
                other.AppendLines(b * Batch, std::min(lines, (b + 1) * Batch), columns,
                                  slots[slot]);
                {
                    std::lock_guard guard(lock);
                    ready[slot] = true;
                }
                changed.notify_all();
            }
        } catch (...) {
            {
                std::lock_guard guard(lock);
                failure = std::current_exception();
            }
            changed.notify_all();
        }
    });
    // Stops and joins the helper however this thread leaves (a failed write, bad_alloc).
    struct Join {
        std::thread& Helper;
        std::mutex& Lock;
        std::condition_variable& Changed;
        bool& Stop;
        ~Join() {
            {
                std::lock_guard guard(Lock);
                Stop = true;
            }
            Changed.notify_all();
            Helper.join();
        }
    };
    {
        Join join{helper, lock, changed, stop};
        LineBuffer own;
        for (int b = 0; b < batches && !out.HasFailed(); b += 2) {
            own.Clear();
            writer.AppendLines(b * Batch, std::min(lines, (b + 1) * Batch), columns, own);
            out.Append(own.View());
            if (b + 1 >= batches) break;
            const size_t slot = size_t(b / 2) % 2; // the slot of batch b + 1
            {
                std::unique_lock guard(lock);
                changed.wait(guard, [&] { return ready[slot] || failure; });
                if (failure) break;
            }
            out.Append(slots[slot].View());
            {
                std::lock_guard guard(lock);
                ready[slot] = false;
            }
            changed.notify_all();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

} // namespace tabrino
