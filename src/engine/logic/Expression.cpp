#include "engine/logic/Expression.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace tabrino {

namespace {

enum class Function { None, Sin, Cos, Tan, Cotan, Lg, Ln, Sqrt, Cbrt, Trunc, Round, Pow };

struct FunctionName {
    const char16_t* Name;
    Function Kind;
};

constexpr std::array<FunctionName, 13> FunctionNames{{
    {u"sin", Function::Sin},
    {u"cos", Function::Cos},
    {u"tan", Function::Tan},
    {u"cotan", Function::Cotan},
    {u"lg", Function::Lg},
    {u"ln", Function::Ln},
    {u"sqrt", Function::Sqrt},
    {u"\u221A", Function::Sqrt},
    {u"cbrt", Function::Cbrt},
    {u"\u221B", Function::Cbrt},
    {u"trunc", Function::Trunc},
    {u"round", Function::Round},
    {u"pow", Function::Pow},
}};

constexpr qsizetype LongestFunctionName = 6;

[[noreturn]] void Fail(const char* what) {
    throw EExpressionError(QString::fromLatin1(what));
}

double Finite(double value) {
    if (!std::isfinite(value)) Fail("Invalid floating point operation");
    return value;
}

// The function whose name ends right before index `open`. The longest name wins, so that
// "cotan" is not read as "tan" after a stray "co".
Function FunctionBefore(const QString& text, qsizetype open, qsizetype& nameLength) {
    for (qsizetype length = std::min(LongestFunctionName, open); length >= 1; --length) {
        const QStringView candidate = QStringView(text).mid(open - length, length);
        for (const FunctionName& f : FunctionNames) {
            if (candidate == QStringView(f.Name)) {
                nameLength = length;
                return f.Kind;
            }
        }
    }
    nameLength = 0;
    return Function::None;
}

double RoundHalfEven(double x) {
    const double floor = std::floor(x);
    const double rest = x - floor;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0)) return floor + 1;
    return floor;
}

double Apply(Function f, double x) {
    const double radians = x * std::numbers::pi / 180;
    switch (f) {
    case Function::None:
        return x;
    case Function::Sin:
        return Finite(std::sin(radians));
    case Function::Cos:
        return Finite(std::cos(radians));
    case Function::Tan:
        return Finite(std::tan(radians));
    case Function::Cotan: {
        const double tangent = std::tan(radians);
        if (tangent == 0) Fail("Floating point division by zero");
        return Finite(1 / tangent);
    }
    case Function::Lg:
        if (x <= 0) Fail("Invalid floating point operation");
        return Finite(std::log10(x));
    case Function::Ln:
        if (x <= 0) Fail("Invalid floating point operation");
        return Finite(std::log(x));
    case Function::Sqrt:
        if (x < 0) Fail("Invalid floating point operation");
        return Finite(std::sqrt(x));
    case Function::Cbrt:
        if (x <= 0) Fail("Invalid floating point operation");
        return Finite(std::exp(std::log(x) / 3));
    case Function::Trunc:
        return std::trunc(x);
    case Function::Round:
        return RoundHalfEven(x);
    case Function::Pow:
        return Finite(x * x);
    }
    return x;
}

// Index of the `n`-th (from 1) occurrence of `c`, or -1.
qsizetype NthIndex(const QString& text, QChar c, qsizetype n) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < n; ++i) {
        at = text.indexOf(c, at + 1);
        if (at < 0) return -1;
    }
    return at;
}

// Index of the ")" that closes the "(" at `open`, counting nested brackets; -1 when none does.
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

// Replaces every bracket group by its value, the last "(" first.
void ResolveBrackets(QString& s) {
    const qsizetype groups = s.count(u'(');
    // A group is evaluated only when its "(" lies before `limit` (1-based): first the end of the
    // text, then the ")" of the group handled last.
    qsizetype limit = s.size();
    for (qsizetype k = groups; k >= 1; --k) {
        qsizetype open = NthIndex(s, u'(', k);
        if (open < 0) continue;
        if (open > 0 && IsNumberChar(s[open - 1])) {
            s.insert(open, u'*');
            ++open;
        }
        qsizetype nameLength = 0;
        const Function f = FunctionBefore(s, open, nameLength);
        if (open + 1 >= limit) continue;
        const qsizetype close = MatchingClose(s, open);
        if (close < 0) Fail("Unmatched bracket");
        const double value =
            Apply(f, EvaluateExpression(QStringView(s).mid(open + 1, close - open - 1)));
        const qsizetype from = open - nameLength;
        s.replace(from, close - from + 1, FloatToStr(value));
        limit = close + 1;
    }
}

// The next operator: the first "*" after the first character, else the first "/", else the
// first "+", else the first "-" after the first character (a "-" in front is a sign).
qsizetype NextOperator(const QString& s) {
    qsizetype at = s.indexOf(u'*', 1);
    if (at < 0) at = s.indexOf(u'/');
    if (at < 0) at = s.indexOf(u'+');
    if (at < 0) at = s.indexOf(u'-', 1);
    return at;
}

// Applies the operators one at a time until none is left or one lacks an operand.
void ResolveOperators(QString& s) {
    for (;;) {
        const qsizetype op = NextOperator(s);
        if (op < 0) return;
        // Left operand: skip what is no number character, then take the number characters; a
        // "-" that starts the text belongs to it.
        qsizetype i = op - 1;
        while (i >= 0 && !IsNumberChar(s[i]))
            --i;
        if (i < 0) return;
        while (i >= 0 && IsNumberChar(s[i]))
            --i;
        qsizetype start = i + 1;
        if (start == 1 && s[0] == u'-') start = 0;
        // Right operand: the same rightwards; whatever was skipped stays in the operand text.
        qsizetype j = op + 1;
        while (j < s.size() && !IsNumberChar(s[j]))
            ++j;
        if (j == s.size()) return;
        while (j < s.size() && IsNumberChar(s[j]))
            ++j;
        const double left = TryReadNumber(QStringView(s).mid(start, op - start)).value_or(0);
        const double right = TryReadNumber(QStringView(s).mid(op + 1, j - op - 1)).value_or(0);
        double value = 0;
        switch (s[op].unicode()) {
        case u'*':
            value = left * right;
            break;
        case u'/':
            if (right == 0) Fail("Floating point division by zero");
            value = left / right;
            break;
        case u'+':
            value = left + right;
            break;
        default:
            value = left - right;
            break;
        }
        s.replace(start, j - start, FloatToStr(Finite(value)));
    }
}

// The value of "digits operator digits" for "+", "-" and "*" when it is a whole number below
// 1E15: the rewriting below gives exactly that (the most common expression, a coordinate such
// as "5+1"). Nothing for any other text.
std::optional<double> SimpleArithmetic(QStringView text) {
    const auto digits = [&text](qsizetype from, qsizetype& to, qint64& value) {
        value = 0;
        to = from;
        while (to < text.size() && text[to].unicode() >= u'0' && text[to].unicode() <= u'9' &&
               to - from < 15)
            value = value * 10 + (text[to++].unicode() - u'0');
        return to > from;
    };
    qsizetype op = 0;
    qsizetype end = 0;
    qint64 left = 0;
    qint64 right = 0;
    if (!digits(0, op, left) || op >= text.size()) return std::nullopt;
    const char16_t sign = text[op].unicode();
    if (sign != u'+' && sign != u'-' && sign != u'*') return std::nullopt;
    if (!digits(op + 1, end, right) || end != text.size()) return std::nullopt;
    const double value = sign == u'+'   ? double(left) + double(right)
                         : sign == u'-' ? double(left) - double(right)
                                        : double(left) * double(right);
    if (std::abs(value) >= 1e15) return std::nullopt;
    return value;
}

} // namespace

double EvaluateExpression(QStringView text) {
    if (const auto value = TryReadNumber(text)) return *value;
    if (const auto value = SimpleArithmetic(text)) return *value;
    QString s = text.toString();
    s.remove(u' ');
    s.remove(DecimalSeparator() == u"." ? u',' : u'.');
    ResolveBrackets(s);
    ResolveOperators(s);
    return ReadNumber(s);
}

} // namespace tabrino
