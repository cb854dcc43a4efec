#pragma once
// The two searches over the stored cell texts: the search window's step from match to match,
// and the text search that lists every match. Both read a snapshot and may run on a worker
// thread; their effects on the view are applied on the user-interface thread.
#include "engine/grid/CellGrid.h"

#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace tabrino {

struct TSearchMatch {
    TPoint CellPosition;
    QString CellText;
    bool identical = false;
    bool operator==(const TSearchMatch&) const = default;
};

// A cell found by the text search, without its text.
struct TSearchHit {
    TPoint CellPosition;
    bool identical = false;
};

// Case-insensitive containment as the searches define it: the query occurs in the text when
// both are lower-cased (QString::toLower). Built once per query. Latin-1 lines are searched in
// their stored bytes; UTF-8 texts are lowered straight from their stored bytes (LowerText) and
// searched there.
class LowerCaseMatcher {
public:
    explicit LowerCaseMatcher(const QString& query);
    // Whether the cell's lower-cased text contains the lower-cased query, and whether it equals it.
    bool Matches(const LineRef& line, int x, bool* identical = nullptr) const;
    // Appends the cells of `line` (up to `columns`) that match, in column order.
    void FindInLine(const LineRef& line, int columns, int y, std::vector<TSearchHit>& out) const;

private:
    QString Lowered;
    QByteArray LoweredUtf8;
    // Two ASCII bytes of the lowered query that a cell must hold in its stored form to match
    // (StoredAsciiPair); cells of UTF-8 lines without them are not lowered at all. -1 when the
    // query has none.
    qsizetype Pair = -1;
    // A query with a lone surrogate has no UTF-8 form: such queries compare decoded texts.
    bool Decoded = false;
    // Latin-1 texts lower to Latin-1 texts of the same length, so Latin-1 lines are searched
    // where they are stored for the lowered query's Latin-1 form (FindLowerLatin1), and never
    // match a query with a character beyond Latin-1. Lowered into UTF-8 like the others when
    // Qt's mapping does not allow that (Latin1LowerTable).
    enum class Latin1Lines { Scan, NeverMatch, Lower } Latin1 = Latin1Lines::Lower;
    QByteArray LoweredLatin1;
    const unsigned char* Latin1Lower = nullptr;
    bool MatchesDecoded(const LineRef& line, int x, bool* identical) const;
};

// All matches of the whole grid, line by line, column by column, on up to `threads` threads (the
// calling one included). Returns early with what it had when `cancel` becomes true (the caller
// then discards it).
std::vector<TSearchHit> FindCells(const GridSnapshot& grid, const QString& query,
                                  const std::atomic<bool>* cancel = nullptr, int threads = 1);
// The same with the text of every cell found.
std::vector<TSearchMatch> ItemSearch(const GridSnapshot& grid, const QString& query,
                                     const std::atomic<bool>* cancel = nullptr, int threads = 1);

// The search window's options and the state it keeps between searches.
enum class SearchWhere { All, Colon, UpToColon };

struct WindowSearchOptions {
    QString Query;
    bool Down = true;
    SearchWhere Where = SearchWhere::All;
    int ChosenColumn = 0; // the number chosen in the list of the chosen "where" option
    bool Loop = false;
    bool ExactReplica = false;
};

struct WindowSearchState {
    int LastFoundLine = 0;
    bool LoopWrapped = false;
    int LoopSavedLine = 0;
    // Set when a search restarted from the top because its match was the last one found in
    // the last screenful; the restarted search then reports that match instead of restarting.
    bool LoopRestarted = false;
    std::atomic<bool> SearchCancel{false};
};

// What one search of the window did, for the user-interface thread to apply.
struct WindowSearchOutcome {
    enum Kind { Nothing, Cancelled, Found, NotFound, Restart } What = Nothing;
    int FoundLine = -1;
    int Progress = 0; // the progress bar, 0..100
};

// One search over the snapshot with the view values it starts from (steps 1 to 8), changing
// only `state`, `minLine` and `vpos` and the queued message as the search defines.
WindowSearchOutcome RunWindowSearch(const GridSnapshot& grid, const WindowSearchOptions& options,
                                    WindowSearchState& state, int& minLine, int& vpos, int colons,
                                    int lines, QString* queuedMessage,
                                    const std::function<void(int)>& progress = {});

} // namespace tabrino
