#include "engine/analysis/Search.h"

#include "engine/analysis/LowerText.h"

#include <algorithm>
#include <future>
#include <type_traits>
#include <utility>

namespace tabrino {

namespace {

// Scratch space of the thread for lowered texts.
std::vector<char>& LoweredScratch(size_t bytes) {
    thread_local std::vector<char> scratch;
    if (scratch.size() < LoweredRoom(bytes)) scratch.resize(LoweredRoom(bytes));
    return scratch;
}

// Appends a hit for every cell of a line that holds a match within its own text: `find(from)`
// gives the next match at or after byte `from` of the line's texts (as searched) or `n`, `ends`
// the end of each cell there, `q` the length of a match.
template <typename Find>
void CollectHits(Find find, size_t n, size_t q, const quint32* ends, int stored, int y,
                 std::vector<TSearchHit>& out) {
    int x = 0;
    for (size_t from = 0;;) {
        const size_t at = find(from);
        if (at >= n) break;
        while (x < stored && ends[x] <= at)
            ++x;
        if (x >= stored) break;
        if (at + q <= ends[x]) {
            const quint32 begin = x == 0 ? 0 : ends[x - 1];
            out.push_back({{x, y}, ends[x] - begin == q});
            from = ends[x];
        } else {
            from = at + 1; // spans two cells: look further
        }
    }
}

} // namespace

LowerCaseMatcher::LowerCaseMatcher(const QString& query)
    : Lowered(query.toLower()), LoweredUtf8(Lowered.toUtf8()), Pair(StoredAsciiPair(LoweredUtf8)),
      Decoded(!Lowered.isValidUtf16()) {
    Latin1Lower = Latin1LowerTable();
    if (!Latin1Lower) return;
    const bool fits =
        std::all_of(Lowered.begin(), Lowered.end(), [](QChar c) { return c.unicode() < 0x100; });
    Latin1 = fits ? Latin1Lines::Scan : Latin1Lines::NeverMatch;
    if (fits) LoweredLatin1 = Lowered.toLatin1();
}

bool LowerCaseMatcher::MatchesDecoded(const LineRef& line, int x, bool* identical) const {
    const QString lowered = line.Text(x).toLower();
    const bool found = lowered.contains(Lowered);
    if (identical) *identical = found && lowered.size() == Lowered.size();
    return found;
}

bool LowerCaseMatcher::Matches(const LineRef& line, int x, bool* identical) const {
    if (identical) *identical = false;
    if (Lowered.isEmpty()) {
        if (identical) *identical = line.TextIsEmpty(x);
        return true;
    }
    if (Decoded) return MatchesDecoded(line, x, identical);
    return line.VisitText(x, [&](auto view) {
        const auto n = size_t(view.size());
        if constexpr (std::is_same_v<decltype(view), QLatin1StringView>) {
            if (Latin1 == Latin1Lines::NeverMatch) return false;
            if (Latin1 == Latin1Lines::Scan) {
                const bool found =
                    FindLowerLatin1(view.data(), 0, n, LoweredLatin1, Latin1Lower) < n;
                if (identical) *identical = found && n == size_t(LoweredLatin1.size());
                return found;
            }
        }
        std::vector<char>& scratch = LoweredScratch(n);
        bool resized = false;
        const char* end = LowerText(view.data(), n, line.IsUtf8(), scratch.data(), resized);
        if (!end) return MatchesDecoded(line, x, identical);
        const auto lowered = size_t(end - scratch.data());
        const bool found = FindBytes(scratch.data(), 0, lowered, LoweredUtf8) < lowered;
        if (identical) *identical = found && lowered == size_t(LoweredUtf8.size());
        return found;
    });
}

// The whole line is searched at once; a match counts only inside one cell. A Latin-1 line is
// searched in its stored bytes. In a UTF-8 line only the cells that hold two ASCII bytes of the
// query in their stored form are lowered and searched; for a query without such a pair the line
// is lowered at once: the lowered cells end where the stored ones do unless some character
// changed its length, and then the line is lowered again cell by cell to know where they end.
void LowerCaseMatcher::FindInLine(const LineRef& line, int columns, int y,
                                  std::vector<TSearchHit>& out) const {
    const LineRef::RawView raw = line.Raw();
    const int stored = std::min(raw.Cells, columns);
    if (stored <= 0) return;
    if (Decoded || LoweredUtf8.isEmpty()) {
        for (int x = 0; x < stored; ++x) {
            bool identical = false;
            if (Matches(line, x, &identical)) out.push_back({{x, y}, identical});
        }
        return;
    }
    const quint32 bytes = raw.Ends[stored - 1];
    if (!raw.Utf8 && Latin1 != Latin1Lines::Lower) {
        if (Latin1 == Latin1Lines::NeverMatch) return;
        CollectHits(
            [&](size_t from) {
                return FindLowerLatin1(raw.Bytes, from, bytes, LoweredLatin1, Latin1Lower);
            },
            bytes, size_t(LoweredLatin1.size()), raw.Ends, stored, y, out);
        return;
    }
    if (Pair >= 0) {
        // Only a cell that holds the pair within it can match: each such cell is lowered and
        // searched on its own, the rest of the line never is.
        int x = 0;
        for (size_t from = 0;;) {
            const size_t at =
                FindAsciiPair(raw.Bytes, from, bytes, LoweredUtf8[Pair], LoweredUtf8[Pair + 1]);
            if (at >= bytes) return;
            while (raw.Ends[x] <= at)
                ++x; // at < bytes, the end of the last cell
            if (at + 1 >= raw.Ends[x]) {
                from = at + 1; // the pair spans two cells
                continue;
            }
            bool identical = false;
            if (Matches(line, x, &identical)) out.push_back({{x, y}, identical});
            from = raw.Ends[x];
        }
    }
    std::vector<char>& scratch = LoweredScratch(bytes);
    bool resized = false;
    const char* end = LowerText(raw.Bytes, bytes, raw.Utf8, scratch.data(), resized);
    const quint32* ends = raw.Ends;
    thread_local std::vector<quint32> loweredEnds;
    if (end && resized) {
        loweredEnds.resize(size_t(stored));
        char* o = scratch.data();
        for (int x = 0; x < stored && o; ++x) {
            o = LowerText(raw.Bytes + raw.Begin(x), raw.Ends[x] - raw.Begin(x), raw.Utf8, o,
                          resized);
            if (o) loweredEnds[size_t(x)] = quint32(o - scratch.data());
        }
        end = o;
        ends = loweredEnds.data();
    }
    if (!end) {
        // Not valid UTF-8 (no reader stores such): cell by cell through decoded strings.
        for (int x = 0; x < stored; ++x) {
            bool identical = false;
            if (MatchesDecoded(line, x, &identical)) out.push_back({{x, y}, identical});
        }
        return;
    }
    const char* text = scratch.data();
    const auto n = size_t(end - text);
    CollectHits([&](size_t from) { return FindBytes(text, from, n, LoweredUtf8); }, n,
                size_t(LoweredUtf8.size()), ends, stored, y, out);
}

std::vector<TSearchHit> FindCells(const GridSnapshot& grid, const QString& query,
                                  const std::atomic<bool>* cancel, int threads) {
    if (query.isEmpty()) return {};
    const LowerCaseMatcher matcher(query);
    const int columns = grid.Columns(), lines = grid.LineCount();
    auto searchLines = [&](int from, int to) {
        std::vector<TSearchHit> found;
        for (int y = from; y < to; ++y) {
            if (cancel && (y & 1023) == 0 && cancel->load(std::memory_order_relaxed)) break;
            matcher.FindInLine(grid.Line(y), columns, y, found);
        }
        return found;
    };
    // One run of lines per thread, the first on this one; the runs' matches come in line order.
    const int parts = std::clamp(threads, 1, std::max(1, lines / 4096));
    const auto bound = [&](int part) { return int(qint64(lines) * part / parts); };
    std::vector<std::future<std::vector<TSearchHit>>> others;
    for (int part = 1; part < parts; ++part)
        others.push_back(std::async(std::launch::async, searchLines, bound(part), bound(part + 1)));
    std::vector<TSearchHit> hits = searchLines(0, bound(1));
    for (auto& other : others) {
        const std::vector<TSearchHit> found = other.get();
        hits.insert(hits.end(), found.begin(), found.end());
    }
    return hits;
}

std::vector<TSearchMatch> ItemSearch(const GridSnapshot& grid, const QString& query,
                                     const std::atomic<bool>* cancel, int threads) {
    const std::vector<TSearchHit> hits = FindCells(grid, query, cancel, threads);
    std::vector<TSearchMatch> matches;
    matches.reserve(hits.size());
    for (const TSearchHit& hit : hits)
        matches.push_back({hit.CellPosition, grid.Line(hit.CellPosition.Y).Text(hit.CellPosition.X),
                           hit.identical});
    return matches;
}

WindowSearchOutcome RunWindowSearch(const GridSnapshot& grid, const WindowSearchOptions& options,
                                    WindowSearchState& state, int& minLine, int& vpos, int colons,
                                    int lines, QString* queuedMessage,
                                    const std::function<void(int)>& progress) {
    WindowSearchOutcome out;
    const bool restarted = std::exchange(state.LoopRestarted, false);
    if (options.Query.isEmpty()) return out;
    const int size = grid.LineCount();
    const int step = (minLine == size || minLine == size - 1) ? 0 : 1;

    int firstColumn = 0, lastColumn = colons - 1;
    if (options.Where == SearchWhere::UpToColon) lastColumn = options.ChosenColumn;
    if (options.Where == SearchWhere::Colon) firstColumn = lastColumn = options.ChosenColumn;
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, grid.Columns() - 1);

    const int from = options.Down ? minLine + step : 0;
    const int to = options.Down ? size - 1 : std::min(minLine + step, size - 1);
    const LowerCaseMatcher matcher(options.Query);
    int found = -1;
    for (int y = std::max(from, 0); y <= to && found < 0; ++y) {
        if (state.SearchCancel.exchange(false)) {
            out.What = WindowSearchOutcome::Cancelled;
            out.Progress = 100;
            return out;
        }
        out.Progress = size > 1 ? int(double(y) / double(size - 1) * 100) : 100;
        if (progress) progress(out.Progress);
        const LineRef& line = grid.Line(y);
        for (int x = firstColumn; x <= lastColumn; ++x) {
            const bool match = options.ExactReplica
                                   ? line.Text(x) == options.Query
                                   : !line.TextIsEmpty(x) && matcher.Matches(line, x);
            if (match) {
                found = y;
                break;
            }
        }
    }

    if (found >= 0) {
        out.FoundLine = found;
        if (options.Loop && found == state.LastFoundLine && found >= size - lines && !restarted) {
            // The view cannot scroll past this match: start over from the top, once.
            minLine = 0;
            state.LoopRestarted = true;
            out.What = WindowSearchOutcome::Restart;
            return out;
        }
        if (found < size - lines) {
            minLine = found;
            vpos = 0;
        } else {
            minLine = std::max(size - lines, 0);
            vpos = found - minLine;
        }
        state.LoopWrapped = false;
        state.LastFoundLine = found;
        out.What = WindowSearchOutcome::Found;
        out.Progress = 100;
        return out;
    }

    const QString noResults = QStringLiteral("The search query lead to no results.");
    out.What = WindowSearchOutcome::NotFound;
    if (!options.Loop) {
        if (queuedMessage) *queuedMessage = noResults;
    } else if (!state.LoopWrapped) {
        state.LoopSavedLine = minLine;
        minLine = 0;
        state.LoopWrapped = true;
        out.What = WindowSearchOutcome::Restart;
    } else {
        minLine = state.LoopSavedLine;
        state.LoopWrapped = false;
        if (queuedMessage) *queuedMessage = noResults;
    }
    return out;
}

} // namespace tabrino
