#include "engine/analysis/Search.h"

#include <cstring>
#include <future>

#include <algorithm>
#include <array>

namespace tabrino {

namespace {

// Lower-case mapping of Latin-1 characters; every Latin-1 character lowers to one Latin-1
// character, so a Latin-1 text lowers byte by byte. A slot of 0 marks a character that does not
// (none in current Unicode, but the table is built from the running Qt's mapping to be sure).
const std::array<unsigned char, 256>& Latin1Lower() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 1; c < 256; ++c) {
            const QString lowered = QString(QChar(c)).toLower();
            t[size_t(c)] = lowered.size() == 1 && lowered[0].unicode() < 256
                               ? static_cast<unsigned char>(lowered[0].unicode())
                               : 0;
        }
        return t;
    }();
    return table;
}

// Lowers Latin-1 bytes into `out`; false when a character has no one-byte lower case.
bool LowerLatin1(const char* p, qsizetype n, QByteArray& out) {
    const auto& table = Latin1Lower();
    out.resize(n);
    char* o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto u = static_cast<unsigned char>(p[i]);
        if (u && !table[u]) return false;
        o[i] = static_cast<char>(table[u]);
    }
    return true;
}

bool IsAscii(const char* p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

} // namespace

LowerCaseMatcher::LowerCaseMatcher(const QString& query) : Lowered(query.toLower()) {
    bool latin1 = true;
    QueryIsAscii = true;
    for (QChar c : Lowered) {
        latin1 = latin1 && c.unicode() < 256;
        QueryIsAscii = QueryIsAscii && c.unicode() < 128;
    }
    if (latin1) LoweredLatin1 = Lowered.toLatin1();
}

bool LowerCaseMatcher::Matches(const LineRef& line, int x, bool* identical) const {
    thread_local QByteArray scratch;
    return line.VisitText(x, [&](auto view) {
        const char* p = view.data();
        const qsizetype n = view.size();
        // Byte-wise for Latin-1 texts, and for ASCII texts in UTF-8 lines.
        const bool bytewise = !line.IsUtf8() || IsAscii(p, n);
        if (bytewise && LowerLatin1(p, n, scratch)) {
            const bool found = !LoweredLatin1.isNull() && (!line.IsUtf8() || QueryIsAscii) &&
                               scratch.contains(LoweredLatin1);
            if (identical) *identical = found && scratch.size() == LoweredLatin1.size();
            return found;
        }
        const QString lowered = view.toString().toLower();
        const bool found = lowered.contains(Lowered);
        if (identical) *identical = found && lowered.size() == Lowered.size();
        return found;
    });
}

// Finds the cells of one line whose lower-cased text contains the query. Whole Latin-1 lines,
// and the ASCII texts of UTF-8 lines, are lowered byte by byte and searched at once; only texts
// with other characters are decoded and lowered one by one.
class LineSearcher {
public:
    explicit LineSearcher(const LowerCaseMatcher& matcher)
        : Matcher(matcher), Latin1(matcher.LoweredLatin1Query()),
          AsciiQuery(matcher.IsAsciiQuery()) {}

    void Search(const LineRef& line, int columns, int y, std::vector<TSearchMatch>& out) {
        const LineRef::RawView raw = line.Raw();
        const int stored = std::min(raw.Cells, columns);
        if (stored <= 0) return;
        Found.assign(size_t(stored), 0);
        const quint32 bytes = raw.Ends[stored - 1];
        const bool bytewiseQuery = !Latin1.isNull() && (!raw.Utf8 || AsciiQuery);
        if (bytewiseQuery) {
            LowerBytes(raw.Bytes, bytes, raw.Utf8);
            FindAll(raw, stored);
        }
        if (raw.Utf8) {
            // Texts with characters beyond ASCII: decode and lower each.
            for (int x = 0; x < stored; ++x) {
                if (Found[size_t(x)]) continue;
                const quint32 b = raw.Begin(x);
                if (IsAscii(raw.Bytes + b, raw.Ends[x] - b)) continue;
                bool identical = false;
                if (Matcher.Matches(line, x, &identical)) Found[size_t(x)] = identical ? 2 : 1;
            }
        }
        for (int x = 0; x < stored; ++x)
            if (Found[size_t(x)]) out.push_back({{x, y}, line.Text(x), Found[size_t(x)] == 2});
    }

private:
    const LowerCaseMatcher& Matcher;
    const QByteArray& Latin1;
    bool AsciiQuery;
    QByteArray Scratch;
    std::vector<char> Found; // per cell: 0 no match, 1 match, 2 identical

    void LowerBytes(const char* p, quint32 n, bool utf8) {
        const auto& table = Latin1Lower();
        Scratch.resize(n);
        char* o = Scratch.data();
        for (quint32 i = 0; i < n; ++i) {
            const auto u = static_cast<unsigned char>(p[i]);
            // In UTF-8 only ASCII letters lower byte-wise; other bytes stay as they are.
            o[i] = utf8 && u >= 0x80 ? char(u) : static_cast<char>(table[u]);
        }
    }

    void FindAll(const LineRef::RawView& raw, int stored) {
        const char* text = Scratch.constData();
        const auto q = size_t(Latin1.size());
        const char* end = text + Scratch.size();
        const char* from = text;
        int x = 0;
        while (size_t(end - from) >= q) {
            const auto* hit =
                static_cast<const char*>(memmem(from, size_t(end - from), Latin1.constData(), q));
            if (!hit) break;
            const auto pos = quint32(hit - text);
            while (x < stored && raw.Ends[x] <= pos)
                ++x;
            if (x >= stored) break;
            if (pos + q <= raw.Ends[x]) {
                // Inside cell x: a match there (in a UTF-8 line only if the cell is ASCII, or
                // the bytes matched are ASCII, which an ASCII query's bytes always are).
                const quint32 length = raw.Ends[x] - raw.Begin(x);
                Found[size_t(x)] = length == q ? 2 : 1;
                from = text + raw.Ends[x];
            } else {
                from = hit + 1; // spans two cells: look further
            }
        }
    }
};

std::vector<TSearchMatch> ItemSearch(const GridSnapshot& grid, const QString& query,
                                     const std::atomic<bool>* cancel) {
    std::vector<TSearchMatch> matches;
    if (query.isEmpty()) return matches;
    const LowerCaseMatcher matcher(query);
    const int columns = grid.Columns();

    auto searchLines = [&](int from, int to) {
        std::vector<TSearchMatch> found;
        LineSearcher searcher(matcher);
        for (int y = from; y < to; ++y) {
            if (cancel && (y & 1023) == 0 && cancel->load(std::memory_order_relaxed)) break;
            searcher.Search(grid.Line(y), columns, y, found);
        }
        return found;
    };
    // Two halves on two threads; the first half's matches come first.
    const int middle = grid.LineCount() / 2;
    auto first = std::async(std::launch::async, searchLines, 0, middle);
    std::vector<TSearchMatch> second = searchLines(middle, grid.LineCount());
    matches = first.get();
    matches.insert(matches.end(), std::make_move_iterator(second.begin()),
                   std::make_move_iterator(second.end()));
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
