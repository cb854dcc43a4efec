#include "base/TextRoutines.h"

#include <algorithm>
#include <limits>

namespace tabrino {

namespace {

// A 1-based inclusive range cut to a text of the given length, as a 0-based start and a count.
// A count of 0 means the range holds no character; start is then meaningless.
struct Span {
    qsizetype Start = 0;
    qsizetype Count = 0;
};

Span CutRange(qsizetype Length, qsizetype From, qsizetype To) {
    const qsizetype first = std::max<qsizetype>(From, 1);
    const qsizetype last = std::min(To, Length);
    if (first > last) return {};
    return {first - 1, last - first + 1};
}

// The 0-based index before which an insertion at 1-based position Pos goes.
qsizetype InsertIndex(qsizetype Length, qsizetype Pos) {
    return std::clamp<qsizetype>(Pos, 1, Length + 1) - 1;
}

Qt::CaseSensitivity Sensitivity(bool IgnoreCase) {
    return IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

QStringList SplitText(const QString& Text, const QString& Separator) {
    // QString::split with an empty separator would cut between every character.
    if (Separator.isEmpty()) return {Text};
    return Text.split(Separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString DeleteRange(const QString& Text, qsizetype From, qsizetype To) {
    const Span span = CutRange(Text.size(), From, To);
    QString result = Text;
    if (span.Count > 0) result.remove(span.Start, span.Count);
    return result;
}

QString ReplaceRange(const QString& Text, qsizetype From, qsizetype To, const QString& New) {
    const Span span = CutRange(Text.size(), From, To);
    if (span.Count == 0) return InsertAt(Text, From, New);
    QString result = Text;
    result.replace(span.Start, span.Count, New);
    return result;
}

QString InsertAt(const QString& Text, qsizetype Pos, const QString& New) {
    QString result = Text;
    result.insert(InsertIndex(Text.size(), Pos), New);
    return result;
}

QString LeftPart(const QString& Text, qsizetype Count) {
    // QString::left returns the whole text for a negative count.
    if (Count <= 0) return {};
    return Text.left(Count);
}

qsizetype CountOccurrences(const QString& Sub, const QString& Text, bool IgnoreCase) {
    if (Sub.isEmpty()) return 0;
    const Qt::CaseSensitivity cs = Sensitivity(IgnoreCase);
    qsizetype count = 0;
    for (qsizetype at = Text.indexOf(Sub, 0, cs); at >= 0; at = Text.indexOf(Sub, at + 1, cs))
        ++count;
    return count;
}

qsizetype NthOccurrence(const QString& Sub, const QString& Text, qsizetype N, bool IgnoreCase,
                        qsizetype Offset) {
    if (N <= 0 || Sub.isEmpty()) return 0;
    // QString::indexOf counts a negative start from the end, so it must never see one.
    qsizetype from = std::max<qsizetype>(Offset, 0);
    if (from >= Text.size()) return 0;
    const Qt::CaseSensitivity cs = Sensitivity(IgnoreCase);
    qsizetype at = -1;
    // Each step finds a later occurrence or stops, so a huge N ends after at most Text.size().
    for (qsizetype found = 0; found < N; ++found) {
        at = Text.indexOf(Sub, from, cs);
        if (at < 0) return 0;
        from = at + 1;
    }
    return at + 1;
}

QString CopyRange(const QString& Text, qsizetype From, qsizetype To, bool Exclusive) {
    if (Exclusive) {
        // Step inwards without overflowing; a range at the limits of the type holds nothing.
        if (From == std::numeric_limits<qsizetype>::max()) return {};
        if (To == std::numeric_limits<qsizetype>::min()) return {};
        ++From;
        --To;
    }
    const Span span = CutRange(Text.size(), From, To);
    return Text.mid(span.Start, span.Count);
}

QStringList TextToLines(const QString& Text) {
    return Text.split(QChar(u'\r'), Qt::KeepEmptyParts);
}

QString LinesToText(const QStringList& List) {
    return List.join(QChar(u'\r'));
}

void ArrayToList(const QStringList& Array, QStringList& List) {
    // Assignment, not clear-then-append, so that passing the same list twice keeps its items.
    List = Array;
}

void InsertLines(qsizetype Index, const QStringList& Source, QStringList& Target) {
    const qsizetype at = std::clamp<qsizetype>(Index, 0, Target.size());
    QStringList result;
    result.reserve(Target.size() + Source.size());
    // Read Source before Target changes: they may be the same list.
    result << Target.mid(0, at) << Source << Target.mid(at);
    Target = std::move(result);
}

bool StrToBoolean(const QString& Text) {
    return Text == QLatin1String("true") || Text == QLatin1String("1") ||
           Text == QLatin1String("-1");
}

QString BooleanToStr(bool Value) {
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace tabrino
