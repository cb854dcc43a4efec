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

// Case-insensitive containment as the searches define it: the query occurs in the text when
// both are lower-cased. Built once per query; fast on Latin-1 and ASCII texts.
class LowerCaseMatcher {
public:
    explicit LowerCaseMatcher(const QString& query);
    // Whether the cell's lower-cased text contains the lower-cased query, and whether it equals it.
    bool Matches(const LineRef& line, int x, bool* identical = nullptr) const;
    // The lowered query as Latin-1 bytes; null when it holds characters beyond Latin-1.
    const QByteArray& LoweredLatin1Query() const { return LoweredLatin1; }
    bool IsAsciiQuery() const { return QueryIsAscii; }

private:
    QString Lowered;
    QByteArray LoweredLatin1; // empty when the lowered query has characters beyond Latin-1
    bool QueryIsAscii = false;
};

// All matches of the whole grid, line by line, column by column. Returns early with what it had
// when `cancel` becomes true (the caller then discards it).
std::vector<TSearchMatch> ItemSearch(const GridSnapshot& grid, const QString& query,
                                     const std::atomic<bool>* cancel = nullptr);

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
