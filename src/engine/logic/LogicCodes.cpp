// Logic codes. The text a cell shows is its stored text rewritten round after round: a round
// applies every code handler once, in a fixed order, each to the first occurrence of its code,
// and the rewriting ends when a round leaves in place the "=" it started from. Documents rely on
// the exact order and on the first-occurrence rule, so both are kept as they are.
#include "engine/logic/Expression.h"
#include "engine/logic/LogicClock.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"
#include "engine/logic/SystemTexts.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tabrino {

namespace {

// Nested evaluations allowed below one shown cell; a deeper one is a runaway reference.
constexpr int RecursionLimit = 100;
constexpr TColor StopColor = 0x000080;
constexpr char16_t StopIcon = 0xE783;

[[noreturn]] void StopForRecursion(TPoint cell) {
    Mgr::StopDrawEngine(true, StopColor, QString(QChar(StopIcon)), DIALOGS(138),
                        LangText(139).arg(QString::number(cell.X), QString::number(cell.Y)));
    throw ESilentAbort();
}

// One outermost evaluation remembers the nested evaluations it made. A nested evaluation
// depends only on its text, its cell and, through the recursion limit, on its depth, so a
// repeated one is answered from memory when it cannot reach the limit from where it is asked
// now. Without this, references that fan out ([x,y-1]+[x,y-2] down a column) cost exponential
// time although every cell is evaluated the same way each time.
struct NestedKey {
    QString Text;
    TPoint Cell;
    bool operator==(const NestedKey&) const = default;
};

size_t qHash(const NestedKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.Text, key.Cell.X, key.Cell.Y);
}

struct NestedResult {
    QString Text;
    bool LiveCellSeen = false;
    int Reach = 0; // how much deeper than its start the evaluation went
};

struct Evaluation {
    QHash<NestedKey, NestedResult> Done;
    int Deepest = 0; // the deepest nesting count reached so far
};

thread_local Evaluation* Running = nullptr;

// ParseItemCode of a text nested in the current evaluation, from memory where possible.
QString Nested(const QString& text, TPoint cell, int count) {
    if (!text.contains(u'=')) return Mgr::ParseItemCode(text, cell, count);
    Evaluation& evaluation = *Running;
    const NestedKey key{text, cell};
    const auto found = evaluation.Done.constFind(key);
    if (found != evaluation.Done.cend() && count + found->Reach <= RecursionLimit) {
        Mgr::View().LiveCellSeen = found->LiveCellSeen;
        evaluation.Deepest = std::max(evaluation.Deepest, count + found->Reach);
        return found->Text;
    }
    const int outer = evaluation.Deepest;
    evaluation.Deepest = count;
    QString result = Mgr::ParseItemCode(text, cell, count);
    const int reach = evaluation.Deepest - count;
    evaluation.Deepest = std::max(outer, evaluation.Deepest);
    evaluation.Done.insert(key, {result, Mgr::View().LiveCellSeen, reach});
    return result;
}

// Which parts of the text being rewritten came from outside it (another cell's stored text,
// the system's names) and through how many such insertions in a row. A code inside such a part
// continues a chain of references, and the chain counts toward the recursion limit like nested
// evaluations do: two cells that insert each other with some text before the code would
// otherwise make the text grow for ever, since each round moves the "=" further right.
class Provenance {
public:
    int DepthAt(qsizetype index) const {
        for (const Part& part : Parts)
            if (index >= part.Start && index < part.End) return part.Depth;
        return 0;
    }

    // Text [at, at + removed) was replaced by `inserted` characters of the given depth.
    void Replaced(qsizetype at, qsizetype removed, qsizetype inserted, int depth) {
        if (Parts.empty() && depth == 0) return;
        const qsizetype end = at + removed;
        const qsizetype shift = inserted - removed;
        std::vector<Part> next;
        next.reserve(Parts.size() + 2);
        for (const Part& part : Parts) {
            if (part.End <= at) {
                next.push_back(part);
            } else if (part.Start >= end) {
                next.push_back({part.Start + shift, part.End + shift, part.Depth});
            } else {
                if (part.Start < at) next.push_back({part.Start, at, part.Depth});
                if (part.End > end) next.push_back({at + inserted, part.End + shift, part.Depth});
            }
        }
        if (depth > 0 && inserted > 0) next.push_back({at, at + inserted, depth});
        Parts = std::move(next);
    }

private:
    struct Part {
        qsizetype Start; // index of the first character
        qsizetype End;   // index after the last one
        int Depth;
    };
    std::vector<Part> Parts;
};

// The position (from 1) of the first "=" at or after position p; 0 when there is none or p < 1.
qsizetype PosFrom(const QString& text, qsizetype p) {
    if (p < 1) return 0;
    return text.indexOf(u'=', p - 1) + 1;
}

// Index of the ")" closing the "(" at `open`, counting nested brackets; -1 when none does.
qsizetype MatchingClose(const QString& text, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')' && --depth == 0)
            return i;
    }
    return -1;
}

// A coordinate of a cell reference: the expression's value truncated toward zero. Nothing when
// it cannot be evaluated or lies beyond the integer range (it could not name a cell then).
std::optional<int> ReadCoordinate(QStringView part) {
    double value = 0;
    try {
        value = std::trunc(part.contains(u' ') ? EvaluateExpression(Mgr::TRMSpace(part.toString()))
                                               : EvaluateExpression(part));
    } catch (const EExpressionError&) {
        return std::nullopt;
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Appends the decimal text of `n`.
void AppendNumber(QVarLengthArray<char16_t, 64>& text, int n) {
    char16_t digits[12];
    char16_t* end = digits + 12;
    char16_t* p = end;
    unsigned magnitude = n < 0 ? 0u - unsigned(n) : unsigned(n);
    do {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (n < 0) *--p = u'-';
    text.append(p, end - p);
}

struct ClockCode {
    const char16_t* Code;
    ClockPart Part;
};

// "=datetime" comes before "=date" and "=time", so that the longer code wins.
constexpr std::array<ClockCode, 10> ClockCodeTable{{
    {u"=datetime", ClockPart::DateTime},
    {u"=date", ClockPart::Date},
    {u"=time", ClockPart::Time},
    {u"=year", ClockPart::Year},
    {u"=month", ClockPart::Month},
    {u"=week", ClockPart::Week},
    {u"=day", ClockPart::Day},
    {u"=hour", ClockPart::Hour},
    {u"=minute", ClockPart::Minute},
    {u"=second", ClockPart::Second},
}};

class Rewriter {
public:
    Rewriter(const QString& data, TPoint cell, int count)
        : Text(data), FirstEquals(Text.indexOf(u'=')), Cell(cell), Count(count) {
        NoteLetters(0, Text.size());
    }

    QString Run() {
        qsizetype p = 1;
        for (;;) {
            p = PosFrom(Text, p);
            if (FirstEquals >= 0) {
                CellCode();
                EqCode();
                TrimCode();
                ClockCodes();
                SystemCodes();
            }
            if (PosFrom(Text, p) == p) return Text;
        }
    }

private:
    // Whether the text may hold `code`, by the letters that have followed an "=" in it: most of
    // the fifteen searches of a round are skipped. Letters are added as text comes in and never
    // removed, which keeps the set a superset of what the text holds.
    bool MayHold(QStringView code) const { return Letters & (1u << (code[1].unicode() - u'a')); }

    // Adds the letters after an "=" at indexes [from, to) of the text.
    void NoteLetters(qsizetype from, qsizetype to) {
        for (qsizetype i = std::max<qsizetype>(from, 0); i < to && i + 1 < Text.size(); ++i) {
            if (Text[i] != u'=') continue;
            const char16_t c = Text[i + 1].unicode();
            if (c >= u'a' && c <= u'z') Letters |= 1u << (c - u'a');
        }
    }

    // The first occurrence of `code`, or -1. Every code starts with "=", so the search starts at
    // the first one.
    qsizetype Find(QStringView code) const {
        return FirstEquals >= 0 && MayHold(code) ? Text.indexOf(code, FirstEquals) : -1;
    }

    // The first occurrence of `code` with its bracket: the code text runs from the code's "="
    // (`at`) to the ")" (`close`) matching the first "(" after it. False without such a bracket.
    bool FindBracketed(QStringView code, qsizetype& at, qsizetype& close) {
        at = Find(code);
        if (at < 0) return false;
        const qsizetype open = Text.indexOf(u'(', at + code.size());
        if (open < 0) return false;
        close = MatchingClose(Text, open);
        return close >= 0;
    }

    void Replace(qsizetype at, qsizetype length, const QString& with, bool fromOutside) {
        int depth = Origin.DepthAt(at);
        if (fromOutside) {
            ++depth;
            if (Count + depth > RecursionLimit) StopForRecursion(Cell);
            Running->Deepest = std::max(Running->Deepest, Count + depth);
        }
        Text.replace(at, length, with);
        Origin.Replaced(at, length, with.size(), depth);
        NoteLetters(at - 1, at + with.size() + 1);
        if (FirstEquals >= at) FirstEquals = Text.indexOf(u'=', at);
    }

    // "=cell(X,Y)": the stored text of cell (X, Y), evaluated by the following rounds as part
    // of this cell's text.
    void CellCode() {
        qsizetype at = 0;
        qsizetype close = 0;
        if (!FindBracketed(u"=cell", at, close)) return;
        const QString argument = Nested(Text.mid(at + 5, close - at - 4), Cell, Count);
        // A "=cell" that stays is met again every round: its coordinates are read once.
        if (!CellArgumentRead || argument != CellArgument) {
            CellArgument = argument;
            CellTarget =
                Mgr::GetCoordParanth(argument, Cell, QStringLiteral("("), QStringLiteral(")"));
            CellArgumentRead = true;
        }
        const TPoint target = CellTarget;
        if (!Mgr::InBounds(target.X, target.Y) || target == Cell) return;
        Replace(at, close - at + 1, Mgr::Doc().Cells.Text(target.Y, target.X), true);
    }

    // "=eq(expression)" with references [X,Y] to the number shown in other cells.
    void EqCode() {
        qsizetype at = 0;
        qsizetype close = 0;
        if (!FindBracketed(u"=eq", at, close)) return;
        const QString code = Mgr::TRMSpace(Text.mid(at, close - at + 1));
        QString expression = code.mid(4, code.size() - 5);
        for (qsizetype i = 0; i < expression.size(); ++i) {
            if (expression[i] != u'[') continue;
            const qsizetype end = expression.indexOf(u']', i);
            if (end < 0) break;
            const TPoint target = Mgr::GetCoordParanth(expression.mid(i, end - i + 1), Cell,
                                                       QStringLiteral("["), QStringLiteral("]"));
            // A reference outside the grid reads as an empty cell.
            double number = 0;
            if (Mgr::InBounds(target.X, target.Y))
                number = Mgr::GetPureNumber(
                    Nested(Mgr::Doc().Cells.Text(target.Y, target.X), target, Count));
            expression.replace(i, end - i + 1, FloatToStr(number));
        }
        double value = 0;
        try {
            value = EvaluateExpression(expression);
        } catch (const EExpressionError&) {
            value = 0;
        }
        Replace(at, close - at + 1, FloatToStr(value), false);
    }

    // "=trim(N,text)": the first N characters of the evaluated text (a blank after the comma
    // counts); a negative N leaves the code.
    void TrimCode() {
        qsizetype at = 0;
        qsizetype close = 0;
        if (!FindBracketed(u"=trim", at, close)) return;
        const QString code = Text.mid(at, close - at + 1);
        const qsizetype open = code.indexOf(u'(');
        const qsizetype comma = code.indexOf(u',', open);
        if (comma < 0) return; // no text to trim: the code stays
        const qint64 count = ReadLenientInteger(QStringView(code).mid(open + 1, comma - open - 1));
        const QString value = Nested(code.mid(comma + 1, code.size() - comma - 2), Cell, Count);
        if (count < 0) return;
        Replace(at, code.size(), value.left(qsizetype(count)), false);
    }

    void ClockCodes() {
        for (const ClockCode& clock : ClockCodeTable) {
            const QStringView code(clock.Code);
            const qsizetype at = Find(code);
            if (at < 0) continue;
            Replace(at, code.size(), ClockText(clock.Part), false);
            Mgr::View().LiveCellSeen = true;
        }
    }

    void SystemCodes() {
        const QStringView pcinfo(u"=pcinfo");
        if (const qsizetype at = Find(pcinfo); at >= 0)
            Replace(at, pcinfo.size(), PcInfoText(), true);
        const QStringView username(u"=username");
        if (const qsizetype at = Find(username); at >= 0)
            Replace(at, username.size(), Mgr::WUserName(), true);
    }

    QString Text;
    qsizetype FirstEquals; // index of the first "=" in Text, -1 without one
    quint32 Letters = 0;   // bit n: some "=" has been followed by the n-th letter
    Provenance Origin;
    QString CellArgument; // the last "=cell" argument read, and its coordinates
    TPoint CellTarget;
    bool CellArgumentRead = false;
    TPoint Cell;
    int Count; // the nesting count of this evaluation, from 1
};

} // namespace

QString Mgr::ParseItemCode(const QString& data, TPoint currentcell, int recursioncount) {
    ViewState& view = View();
    if (view.TrueValues) return data;
    view.LiveCellSeen = false;
    if (recursioncount >= RecursionLimit) StopForRecursion(currentcell);
    const int count = recursioncount + 1;
    if (Running) {
        Running->Deepest = std::max(Running->Deepest, count);
        if (!data.contains(u'=')) return data;
        return Rewriter(data, currentcell, count).Run();
    }
    if (!data.contains(u'=')) return data;
    const DecimalSeparatorScope separator;
    Evaluation evaluation;
    evaluation.Deepest = count;
    struct Finish {
        ~Finish() { Running = nullptr; }
    } finish;
    Running = &evaluation;
    return Rewriter(data, currentcell, count).Run();
}

QList<QStringList> Mgr::ParseArrayCode(const QList<QStringList>& arr) {
    if (View().TrueValues) return arr;
    QList<QStringList> result = arr;
    for (qsizetype i = 0; i < result.size(); ++i) {
        QStringList& line = result[i];
        for (qsizetype j = 0; j < line.size(); ++j)
            line[j] = ParseItemCode(arr[i][j], TPoint{int(j), int(i)}, 0);
    }
    return result;
}

TPoint Mgr::GetCoordParanth(const QString& para, TPoint currentcell, const QString& pthtype1,
                            const QString& pthtype2) {
    TPoint result{-1, -1};
    const QString lower = para.toLower();
    // The first "x" becomes the column and then the first "y" the line; the column's digits hold
    // no "y", so both are found in the text as it is.
    const qsizetype x = lower.indexOf(u'x');
    const qsizetype y = lower.indexOf(u'y');
    QVarLengthArray<char16_t, 64> text;
    text.reserve(lower.size() + 22);
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (i == x)
            AppendNumber(text, currentcell.X);
        else if (i == y)
            AppendNumber(text, currentcell.Y);
        else
            text.append(lower[i].unicode());
    }
    const QStringView t(text.constData(), text.size());
    const auto find = [&t](const QString& bracket) {
        return bracket.size() == 1 ? t.indexOf(bracket[0]) : t.indexOf(bracket);
    };
    const qsizetype open = find(pthtype1);
    const qsizetype close = find(pthtype2);
    if (open < 0 || close < 0 || pthtype1.isEmpty()) return result;
    const qsizetype from = open + pthtype1.size();
    const QStringView inner = close > from ? t.mid(from, close - from) : QStringView();
    // The column is the part before the first ",", the line the part after it.
    const qsizetype comma = inner.indexOf(u',');
    const auto column = ReadCoordinate(comma < 0 ? QStringView() : inner.first(comma));
    if (!column) return result;
    result.X = *column;
    if (const auto line = ReadCoordinate(comma < 0 ? inner : inner.mid(comma + 1)))
        result.Y = *line;
    return result;
}

void Mgr::StopDrawEngine(bool allowretry, TColor color, const QString& icon, const QString& line1,
                         const QString& line2) {
    ViewState& view = View();
    view.StopNotice = TStopNotice{allowretry, color, icon, line1, line2};
    view.DrawStopped = true;
    Hooks().StopDrawEngine(allowretry, color, icon, line1, line2);
}

} // namespace tabrino
