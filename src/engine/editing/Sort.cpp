// Sorting the grid's lines by one column.
//
// The order produced is exactly that of an insertion sort which, for each line j in turn, scans
// the lines above it from j - 1 upwards and stops at the first line whose key its own key is
// "greater" than, then moves line j just below it. A line with an empty key never moves. It is
// computed here in O(n log n) on precomputed keys:
//
// - Keys that compare with nothing (numbers that are NaN) stop every scan: such a line never
//   moves and nothing passes it, so it splits the section into independent parts.
// - Lines with an empty text never move, but a later line may pass them when its key is not
//   greater than theirs. They split a part into runs. Every run stays sorted, so a line lands in
//   the last run unless it passes the empty line before that run (key <= the empty text's key)
//   and the whole run (all keys >= its own); it then lands in the last earlier run holding a
//   smaller key, or at the top.
// - Within a run the result is ascending, and a later line goes above earlier equal ones.
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace tabrino {

namespace {

// Sorts `v` by `less`, a strict total order, so the result is the one order there is: large
// ranges are sorted in two halves on two threads and merged.
template <typename T, typename Less> void ParallelSort(std::vector<T>& v, Less less) {
    constexpr size_t Parallel = 65536;
    if (v.size() < Parallel || std::thread::hardware_concurrency() < 2) {
        std::sort(v.begin(), v.end(), less);
        return;
    }
    const auto middle = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::thread half([&] { std::sort(v.begin(), middle, less); });
    std::sort(middle, v.end(), less);
    half.join();
    std::inplace_merge(v.begin(), middle, v.end(), less);
}

// Sorts a run (line numbers, ascending; the key of line l is key index l - first) ascending, a
// later line above earlier equal ones, by its distinct keys when there are few of them: each
// distinct key is sorted once and the lines are placed by counting. `hash` and `equal` take key
// indices and agree with `less` (equal keys are those neither less than the other). False
// (run untouched) when the keys are mostly distinct; the caller then sorts the lines themselves.
template <typename Hash, typename Equal, typename Less>
bool SortByDistinctKeys(std::vector<int>& run, int first, Hash hash, Equal equal, Less less) {
    const size_t n = run.size();
    if (n < 4096) return false;
    const size_t most = n / 16; // more distinct keys than this: sorting the lines is as quick
    size_t capacity = 1024;     // slots of the table, a power of two at least twice the keys
    std::vector<int> slots(capacity, -1); // per slot: a distinct key's number, or -1
    std::vector<int> keyOf;               // per distinct key: the key index standing for it
    std::vector<int> distinct(n);         // per line of the run: its distinct key's number
    const auto insert = [&](int key, size_t h) {
        for (size_t slot = h & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
            const int d = slots[slot];
            if (d < 0) {
                slots[slot] = int(keyOf.size());
                keyOf.push_back(key);
                return int(keyOf.size()) - 1;
            }
            if (equal(keyOf[size_t(d)], key)) return d;
        }
    };
    for (size_t i = 0; i < n; ++i) {
        const int key = run[i] - first;
        distinct[i] = insert(key, hash(key));
        if (keyOf.size() * 2 > capacity) {
            if (keyOf.size() > most) return false;
            capacity *= 4;
            slots.assign(capacity, -1);
            for (size_t d = 0; d < keyOf.size(); ++d) {
                size_t slot = hash(keyOf[d]) & (capacity - 1);
                while (slots[slot] >= 0)
                    slot = (slot + 1) & (capacity - 1);
                slots[slot] = int(d);
            }
        }
    }
    std::vector<int> byKey(keyOf.size());
    for (size_t d = 0; d < byKey.size(); ++d)
        byKey[d] = int(d);
    std::sort(byKey.begin(), byKey.end(),
              [&](int a, int b) { return less(keyOf[size_t(a)], keyOf[size_t(b)]); });
    // Where each distinct key's lines start in the result.
    std::vector<size_t> start(keyOf.size() + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++start[size_t(distinct[i])];
    size_t at = 0;
    for (const int d : byKey) {
        const size_t count = start[size_t(d)];
        start[size_t(d)] = at;
        at += count;
    }
    // The run is ascending, so walking it backwards puts later lines above earlier equal ones.
    std::vector<int> sorted(n);
    for (size_t i = n; i-- > 0;)
        sorted[start[size_t(distinct[i])]++] = run[i];
    run = std::move(sorted);
    return true;
}

quint64 MixHash(quint64 h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// Text keys as UTF-8 bytes in one arena, with their first eight bytes as a number for quick
// comparisons. UTF-8 byte order is code point order, which is UTF-16 code unit order unless a
// text holds a character beyond U+FFFF; then the keys are compared as UTF-16 instead.
class TextKeys {
public:
    void Add(const LineRef& line, int x) {
        const auto offset = quint64(Arena.size());
        line.VisitText(x, [&](auto view) {
            if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
                Arena.append(view.data(), size_t(view.size()));
            } else {
                for (char c : view) {
                    const auto u = static_cast<unsigned char>(c);
                    if (u < 0x80) {
                        Arena.push_back(c);
                    } else {
                        Arena.push_back(char(0xC0 | (u >> 6)));
                        Arena.push_back(char(0x80 | (u & 0x3F)));
                    }
                }
            }
        });
        Key k;
        k.Offset = offset;
        k.Length = quint64(Arena.size()) - offset;
        for (size_t i = 0; i < 8; ++i) {
            const unsigned char c =
                i < k.Length ? static_cast<unsigned char>(Arena[offset + i]) : 0;
            k.Prefix = (k.Prefix << 8) | c;
            Supplementary = Supplementary || c >= 0xF0;
        }
        for (size_t i = 8; i < k.Length && !Supplementary; ++i)
            Supplementary = static_cast<unsigned char>(Arena[offset + i]) >= 0xF0;
        Keys.push_back(k);
    }
    bool Less(size_t a, size_t b) const {
        const Key& ka = Keys[a];
        const Key& kb = Keys[b];
        if (Supplementary) return Decoded(ka) < Decoded(kb);
        if (ka.Prefix != kb.Prefix) return ka.Prefix < kb.Prefix;
        const int c = std::memcmp(Arena.data() + ka.Offset, Arena.data() + kb.Offset,
                                  size_t(std::min(ka.Length, kb.Length)));
        return c != 0 ? c < 0 : ka.Length < kb.Length;
    }
    bool IsEmpty(size_t a) const { return Keys[a].Length == 0; }

    // Sorts the lines of a run (line numbers; key i belongs to line first + i) ascending, a later
    // line above earlier equal ones. The first sixteen bytes of each key travel with it, so the
    // sort reads the arena only for keys that agree in all of them.
    void SortRun(std::vector<int>& run, int first) const {
        if (Supplementary) {
            ParallelSort(run, [&](int a, int b) {
                const Key& ka = Keys[size_t(a - first)];
                const Key& kb = Keys[size_t(b - first)];
                const QString da = Decoded(ka), db = Decoded(kb);
                if (da != db) return da < db;
                return a > b;
            });
            return;
        }
        const auto hash = [&](int key) {
            const Key& k = Keys[size_t(key)];
            quint64 h = MixHash(k.Prefix ^ k.Length);
            for (quint64 i = 8; i < k.Length; i += 8) {
                quint64 word = 0;
                std::memcpy(&word, Arena.data() + k.Offset + i,
                            size_t(std::min<quint64>(8, k.Length - i)));
                h = MixHash(h ^ word);
            }
            return size_t(h);
        };
        const auto equal = [&](int a, int b) {
            const Key& ka = Keys[size_t(a)];
            const Key& kb = Keys[size_t(b)];
            return ka.Prefix == kb.Prefix && ka.Length == kb.Length &&
                   std::memcmp(Arena.data() + ka.Offset, Arena.data() + kb.Offset,
                               size_t(ka.Length)) == 0;
        };
        const auto less = [&](int a, int b) { return Less(size_t(a), size_t(b)); };
        if (SortByDistinctKeys(run, first, hash, equal, less)) return;
        struct Entry {
            quint64 K0, K1;
            quint64 Offset;
            quint32 Length;
            int Line;
        };
        std::vector<Entry> entries(run.size());
        for (size_t i = 0; i < run.size(); ++i) {
            const Key& k = Keys[size_t(run[i] - first)];
            quint64 k1 = 0;
            for (size_t j = 8; j < 16; ++j)
                k1 = (k1 << 8) |
                     (j < k.Length ? static_cast<unsigned char>(Arena[k.Offset + j]) : 0u);
            entries[i] = {k.Prefix, k1, k.Offset, quint32(k.Length), run[i]};
        }
        const char* arena = Arena.data();
        ParallelSort(entries, [arena](const Entry& a, const Entry& b) {
            if (a.K0 != b.K0) return a.K0 < b.K0;
            if (a.K1 != b.K1) return a.K1 < b.K1;
            // The first sixteen bytes agree (a shorter key padded with zeros).
            if (a.Length > 16 && b.Length > 16) {
                const int c = std::memcmp(arena + a.Offset + 16, arena + b.Offset + 16,
                                          std::min(a.Length, b.Length) - 16);
                if (c != 0) return c < 0;
            }
            if (a.Length != b.Length) return a.Length < b.Length;
            return a.Line > b.Line;
        });
        for (size_t i = 0; i < run.size(); ++i)
            run[i] = entries[i].Line;
    }

private:
    struct Key {
        quint64 Prefix = 0;
        quint64 Offset = 0;
        quint64 Length = 0;
    };
    std::string Arena;
    std::vector<Key> Keys;
    bool Supplementary = false;
    QString Decoded(const Key& k) const {
        return QString::fromUtf8(Arena.data() + k.Offset, qsizetype(k.Length));
    }
};

// GetPureNumber, with a shortcut for the commonest key: a plain whole number.
double NumberKey(const LineRef& line, int x) {
    const bool plain = line.VisitText(x, [](auto view) {
        if (view.size() == 0 || view.size() > 15) return false;
        for (qsizetype i = 0; i < view.size(); ++i) {
            const char c = view.data()[i];
            if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && view.size() > 1)) return false;
        }
        return true;
    });
    if (!plain) return Mgr::GetPureNumber(line.Text(x));
    return line.VisitText(x, [](auto view) {
        qint64 v = 0;
        if (view.isEmpty()) return 0.0;
        const char* p = view.data();
        const bool negative = p[0] == '-';
        for (qsizetype i = negative ? 1 : 0; i < view.size(); ++i)
            v = v * 10 + (p[i] - '0');
        return double(negative ? -v : v);
    });
}

// Minimum key of each run, with a query for the last run whose minimum is below a value.
template <typename Less> class RunMinima {
public:
    explicit RunMinima(Less less) : IsLess(less) {}
    void AddRun() {
        Minima.push_back(-1);
        if (Minima.size() > Tree.size() / 2) Grow();
    }
    int Count() const { return int(Minima.size()); }
    void Lower(int run, int index) {
        int& m = Minima[size_t(run)];
        if (m >= 0 && !IsLess(index, m)) return;
        m = index;
        size_t node = Tree.size() / 2 + size_t(run);
        Tree[node] = index;
        for (node /= 2; node >= 1; node /= 2)
            Tree[node] = Smaller(Tree[2 * node], Tree[2 * node + 1]);
    }
    // The last run holding a key below the key at `index`, or -1.
    int LastBelow(int index) const { return Find(1, 0, int(Tree.size() / 2), index); }

private:
    Less IsLess;
    std::vector<int> Minima; // per run: index of its smallest key, -1 while empty
    std::vector<int> Tree{-1, -1};

    int Smaller(int a, int b) const {
        if (a < 0) return b;
        if (b < 0) return a;
        return IsLess(b, a) ? b : a;
    }
    void Grow() {
        const size_t leaves = std::max<size_t>(1, Tree.size() / 2) * 2;
        Tree.assign(leaves * 2, -1);
        for (size_t i = 0; i < Minima.size(); ++i)
            Tree[leaves + i] = Minima[i];
        for (size_t node = leaves - 1; node >= 1; --node)
            Tree[node] = Smaller(Tree[2 * node], Tree[2 * node + 1]);
    }
    int Find(size_t node, int lo, int hi, int index) const {
        const int m = Tree[node];
        if (m < 0 || !IsLess(m, index) || lo >= Count()) return -1;
        if (hi - lo == 1) return lo;
        const int mid = (lo + hi) / 2;
        const int right = Find(2 * node + 1, mid, hi, index);
        return right >= 0 ? right : Find(2 * node, lo, mid, index);
    }
};

// Sorts one part (no NaN keys) of lines first..last; returns the new order of line numbers.
// `sortRun` sorts a run ascending, a later line above earlier equal ones.
template <typename Less, typename SortRun>
void SortPart(int first, int last, const std::vector<bool>& emptyText, Less less, int emptyKeyIndex,
              SortRun sortRun, std::vector<int>& order) {
    // Runs of moving lines, separated by the empty-text lines that start them.
    std::vector<std::vector<int>> runs(1);
    std::vector<int> separators; // separators[i - 1] starts run i
    RunMinima<Less> minima(less);
    minima.AddRun();
    for (int j = first; j <= last; ++j) {
        if (emptyText[size_t(j - first)]) {
            separators.push_back(j);
            runs.emplace_back();
            minima.AddRun();
            continue;
        }
        int target = int(runs.size()) - 1;
        const bool passesEmpty = emptyKeyIndex >= 0 && !less(emptyKeyIndex, j);
        if (passesEmpty && target > 0) {
            // Passes every empty line; lands in the last run holding a smaller key.
            const int below = minima.LastBelow(j);
            target = below >= 0 ? below : 0;
        }
        runs[size_t(target)].push_back(j);
        // The minima only serve lines that pass the empty lines.
        if (emptyKeyIndex >= 0) minima.Lower(target, j);
    }
    for (size_t r = 0; r < runs.size(); ++r) {
        if (r > 0) order.push_back(separators[r - 1]);
        auto& run = runs[r];
        sortRun(run);
        order.insert(order.end(), run.begin(), run.end());
    }
}

} // namespace

void Mgr::SortArrray(int ColX, bool CompareAsNr, bool SortByRegion) {
    const TPoint size = ArraySize();
    if (ColX < 0 || ColX > size.X - 1) {
        NewMessageToQueue(DIALOGS(85) + QStringLiteral(" E7"), false);
        return;
    }
    CellGrid& cells = Doc().Cells;

    // Sections: the whole grid, or each run of lines whose key cell is not empty.
    std::vector<std::pair<int, int>> sections;
    if (SortByRegion) {
        for (int y = 0; y < size.Y;) {
            if (CellIsEmpty(y, ColX)) {
                ++y;
                continue;
            }
            const int start = y;
            while (y < size.Y && !CellIsEmpty(y, ColX))
                ++y;
            sections.emplace_back(start, y - 1);
        }
    } else if (size.Y > 0) {
        sections.emplace_back(0, size.Y - 1);
    }
    if (sections.empty()) return;

    for (const auto& section : sections) {
        // Plain copies: lambdas below capture them (clang cannot capture structured bindings).
        const int first = section.first, last = section.second;
        if (first == last) continue;
        const int n = last - first + 1;
        // Keys by offset from `first`; one extra key is the empty text's.
        std::vector<bool> emptyText(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (i + 16 < n) cells.Line(first + i + 16).Prefetch();
            emptyText[size_t(i)] = cells.TextIsEmpty(first + i, ColX);
        }
        const int emptyKey = first + n; // the line number the empty text's key stands at

        std::vector<int> order;
        order.reserve(size_t(n));
        if (CompareAsNr) {
            std::vector<double> numbers(size_t(n) + 1);
            for (int i = 0; i < n; ++i)
                numbers[size_t(i)] = NumberKey(cells.Line(first + i), ColX);
            numbers[size_t(n)] = GetPureNumber(QString());
            auto number = [&](int line) { return numbers[size_t(line - first)]; };
            auto less = [&](int a, int b) { return number(a) < number(b); };
            // The keys travel with the lines, so the sort reads no other memory.
            auto sortRun = [&](std::vector<int>& run) {
                // -0 and 0 are equal keys: hashed as the same number.
                const auto bits = [&](int key) {
                    const double v = numbers[size_t(key)] + 0.0;
                    quint64 b = 0;
                    std::memcpy(&b, &v, sizeof b);
                    return b;
                };
                if (SortByDistinctKeys(
                        run, first, [&](int key) { return size_t(MixHash(bits(key))); },
                        [&](int a, int b) { return numbers[size_t(a)] == numbers[size_t(b)]; },
                        [&](int a, int b) { return numbers[size_t(a)] < numbers[size_t(b)]; }))
                    return;
                std::vector<std::pair<double, int>> keyed(run.size());
                for (size_t i = 0; i < run.size(); ++i)
                    keyed[i] = {number(run[i]), run[i]};
                ParallelSort(keyed, [](const auto& a, const auto& b) {
                    if (a.first < b.first) return true;
                    if (b.first < a.first) return false;
                    return a.second > b.second;
                });
                for (size_t i = 0; i < run.size(); ++i)
                    run[i] = keyed[i].second;
            };
            // NaN keys never move and stop every scan: they split the section into parts.
            int partStart = first;
            for (int y = first; y <= last + 1; ++y) {
                if (y <= last && !std::isnan(number(y))) continue;
                if (y > partStart) {
                    std::vector<bool> partEmpty(emptyText.begin() + (partStart - first),
                                                emptyText.begin() + (y - first));
                    SortPart(partStart, y - 1, partEmpty, less,
                             std::isnan(number(emptyKey)) ? -1 : emptyKey, sortRun, order);
                }
                if (y <= last) order.push_back(y);
                partStart = y + 1;
            }
        } else {
            TextKeys keys;
            for (int i = 0; i < n; ++i)
                keys.Add(cells.Line(first + i), ColX);
            auto less = [&](int a, int b) {
                return keys.Less(size_t(a - first), size_t(b - first));
            };
            // Every text is greater than the empty one, so nothing passes an empty line.
            SortPart(
                first, last, emptyText, less, -1,
                [&](std::vector<int>& run) { keys.SortRun(run, first); }, order);
        }

        // The lines are taken in their old order and put straight into their new places, then
        // set in the new order: every line block is touched in memory order or fetched ahead,
        // not looked up at random once per line.
        std::vector<int> place(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            place[size_t(order[size_t(i)] - first)] = i;
        std::vector<LineRef> sorted(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            sorted[size_t(place[size_t(i)])] = cells.Line(first + i);
        for (int i = 0; i < n; ++i) {
            if (i + 16 < n) sorted[size_t(i + 16)].Prefetch();
            LineRef& line = sorted[size_t(i)];
            if (!line.SharesBlockWith(cells.Line(first + i))) {
                cells.SetLine(first + i, std::move(line));
                // Repainted at the next table redraw (the sort's callers redraw marked cells).
                MarkLinesDirty(first + i, first + i);
            }
        }
    }
    Doc().SnapshotRequested = true;
    WorkProgress() = 0;
}

} // namespace tabrino
