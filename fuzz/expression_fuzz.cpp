// Evaluates arbitrary texts as expressions, cell numbers and coordinates. Input: one flag byte
// (bit 0: decimal comma), then the text. No input may crash or hang; a value the evaluator gives
// is finite and reads back from its own text.
#include "engine/logic/Expression.h"
#include "engine/grid/Mgr.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    static EngineScope* engine = new EngineScope;
    (void)engine;
    if (size == 0) return 0;
    static const QLocale dot(QLocale::English, QLocale::UnitedStates);
    static const QLocale comma(QLocale::German, QLocale::Germany);
    QLocale::setDefault(data[0] & 1 ? comma : dot);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    // "digits operator digits" (up to 15 digits each) is answered by a shortcut;
    // "(digits)operator digits" takes the full rewriting and must give the same value. The
    // pattern is anchored at the true end: "$" would also match before a final line feed, and
    // the evaluator rightly refuses a text with one.
    static const QRegularExpression simple(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,15})([-+*][0-9]{1,15})")));
    if (const auto m = simple.match(text); m.hasMatch()) {
        try {
            const double direct = EvaluateExpression(text);
            const double rewritten =
                EvaluateExpression(u'(' + m.captured(1) + u')' + m.captured(2));
            if (direct != rewritten) std::abort();
        } catch (const EExpressionError&) {
            std::abort(); // whole numbers with one operator always have a value
        }
    }
    try {
        const double value = EvaluateExpression(text);
        if (!std::isfinite(value)) std::abort();
        const auto again = TryReadNumber(FloatToStr(value));
        if (!again || std::abs(*again - value) > 1e-14 * std::max(1.0, std::abs(value)))
            std::abort();
    } catch (const EExpressionError&) {
    }
    (void)Mgr::GetPureNumber(text);
    (void)Mgr::GetCoordParanth(text, TPoint{2, 5}, QStringLiteral("("), QStringLiteral(")"));
    return 0;
}
