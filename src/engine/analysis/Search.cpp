#include "engine/analysis/Search.h"

#include "engine/analysis/LowerText.h"

#include <algorithm>
#include <future>
#include <utility>

namespace tabrino {

namespace {

// Scratch space of the thread for lowered texts.
std::vector<char>& LoweredScratch(size_t bytes) {
    thread_local std::vector<char> scratch;
    if (scratch.size() < LoweredRoom(bytes)) scratch.resize(LoweredRoom(bytes));
    return scratch;
}

} // namespace

LowerCaseMatcher::LowerCaseMatcher(const QString& query)
    : Lowered(query.toLower()), LoweredUtf8(Lowered.toUtf8()), Pair(StoredAsciiPair(LoweredUtf8)),
      Decoded(!Lowered.isValidUtf16()) {}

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

// The whole line is lowered at once and searched; a match counts only inside one cell. The
// lowered cells end where the stored ones do unless some character changed its length, and
// then the line is lowered again cell by cell to know where they end.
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
    if (Pair >= 0 && !MayHoldAsciiPair(raw.Bytes, bytes, LoweredUtf8[Pair], LoweredUtf8[Pair + 1]))
        return;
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
    const auto q = size_t(LoweredUtf8.size());
    int x = 0;
    for (size_t from = 0;;) {
        const size_t at = FindBytes(text, from, n, LoweredUtf8);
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

std::vector<TSearchHit> FindCells(const GridSnapshot& grid, const QString& query,
                                  const std::atomic<bool>* cancel) {
    if (query.isEmpty()) return {};
    const LowerCaseMatcher matcher(query);
    const int columns = grid.Columns();
    auto searchLines = [&](int from, int to) {
        std::vector<TSearchHit> found;
        for (int y = from; y < to; ++y) {
            if (cancel && (y & 1023) == 0 && cancel->load(std::memory_order_relaxed)) break;
            matcher.FindInLine(grid.Line(y), columns, y, found);
        }
        return found;
    };
    // Two halves on two threads; the first half's matches come first.
    const int middle = grid.LineCount() / 2;
    auto first = std::async(std::launch::async, searchLines, 0, middle);
    std::vector<TSearchHit> second = searchLines(middle, grid.LineCount());
    std::vector<TSearchHit> hits = first.get();
    hits.insert(hits.end(), second.begin(), second.end());
    return hits;
}

std::vector<TSearchMatch> ItemSearch(const GridSnapshot& grid, const QString& query,
                                     const std::atomic<bool>* cancel) {
    const std::vector<TSearchHit> hits = FindCells(grid, query, cancel);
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
