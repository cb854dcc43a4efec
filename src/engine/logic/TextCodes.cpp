// The text and number helpers of the logic codes that other parts of the program share: the
// number in a cell text (also used to sort and count by number), blank removal, first and last
// occurrences and the value part of a settings line.
#include "engine/grid/Mgr.h"
#include "engine/logic/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tabrino {

namespace {

// Removes every occurrence of `word` from `text`, also those that the removal itself brings
// together, and returns how many were removed. One pass: a character is kept until the kept
// text ends in `word`, which is then dropped again.
qsizetype RemoveEvery(QString& text, QStringView word) {
    if (word.isEmpty() || text.size() < word.size()) return 0;
    if (!text.contains(word)) return 0;
    QString kept;
    kept.reserve(text.size());
    qsizetype count = 0;
    for (const QChar c : std::as_const(text)) {
        kept += c;
        if (kept.size() >= word.size() && QStringView(kept).right(word.size()) == word) {
            kept.chop(word.size());
            ++count;
        }
    }
    text = kept;
    return count;
}

// `base` raised to `exponent`, saturated to the 64-bit limits.
qint64 SaturatedPower(qint64 base, qsizetype exponent) {
    qint64 result = 1;
    for (qsizetype i = 0; i < exponent; ++i) {
        qint64 next = 0;
        if (__builtin_mul_overflow(result, base, &next)) {
            const bool negative = (result < 0) != (base < 0);
            return negative ? std::numeric_limits<qint64>::min()
                            : std::numeric_limits<qint64>::max();
        }
        result = next;
        if (result == 0 || result == 1) break;
    }
    return result;
}

struct Multiplier {
    const char16_t* Word;
    int PowerOfTen;
};

// In this order: a longer word is removed before a shorter one it contains.
constexpr std::array<Multiplier, 9> Multipliers{{
    {u"trilion", 12},
    {u"tril", 12},
    {u"bilion", 9},
    {u"bil", 9},
    {u"milion", 6},
    {u"mil", 6},
    {u"thousands", 3},
    {u"thousand", 3},
    {u"k", 3},
}};

} // namespace

double Mgr::GetPureNumber(const QString& str) {
    QString s = TRMSpace(str).toLower();
    // The multiplier is kept as a power of ten: "5 kkkkkkk" is 5E21, beyond 64-bit integers.
    qint64 power = 0;
    const bool anyWord = std::any_of(s.cbegin(), s.cend(), [](QChar c) {
        return c == u'k' || c == u't' || c == u'b' || c == u'm';
    });
    if (anyWord) {
        for (const Multiplier& m : Multipliers)
            power += qint64(RemoveEvery(s, QStringView(m.Word))) * m.PowerOfTen;
    }
    if (DecimalSeparator() == u",") {
        s.remove(u'.');
        s.replace(u',', u'.');
    }
    const double value = ReadLenientNumber(s);
    if (value == 0 || power == 0) return value;
    return value * std::pow(10.0, double(power));
}

qint64 Mgr::NumberAcronTime(QString& str, const QString& acron, qint64 zeros, bool min1) {
    const qsizetype count = RemoveEvery(str, acron);
    if (count == 0) return min1 ? 1 : 0;
    return SaturatedPower(zeros, count);
}

QString Mgr::TRMSpace(const QString& str) {
    QString result = str;
    result.remove(u' ');
    return result;
}

QString Mgr::ReplaceChar(const QString& str, qsizetype frompos, qsizetype topos) {
    const qsizetype first = std::max<qsizetype>(frompos, 1) - 1;
    const qsizetype last = std::min<qsizetype>(topos - 1, str.size()); // 1-based, inclusive
    if (first >= last) return str;
    QString result = str.left(first);
    result.reserve(str.size());
    for (qsizetype i = first; i < last; ++i)
        if (str[i] != u' ') result += str[i];
    result += QStringView(str).mid(last);
    return result;
}

QString Mgr::InStringReplace(const QString& mainstr, const QString& replace,
                             const QString& replacewith) {
    if (replace.isEmpty()) return mainstr;
    const qsizetype at = mainstr.indexOf(replace);
    if (at < 0) return mainstr;
    QString result = mainstr;
    result.replace(at, replace.size(), replacewith);
    return result;
}

qsizetype Mgr::PosLast(const QString& LongStr, const QString& ShortSbStr) {
    if (ShortSbStr.isEmpty()) return 0;
    return LongStr.lastIndexOf(ShortSbStr) + 1;
}

QString Mgr::parsedata(const QString& text) {
    // A line without ": " gives its text from the second character on.
    const qsizetype at = text.indexOf(QStringLiteral(": "));
    return text.mid(at < 0 ? 1 : at + 2, 100);
}

} // namespace tabrino
