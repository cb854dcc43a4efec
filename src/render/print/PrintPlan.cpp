/*
 * Turns the user's range and lines-per-page texts into a TPrintPlan, and derives the grid settings
 * the page bodies are drawn with from the document's settings.
 */
#include "render/print/PrintPlan.h"

#include <QStringList>

#include <limits>

namespace tabrino {

namespace {

// A whole number that fits the grid's line numbers, or nothing.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    // Fails on empty text or a value outside int, so the caller gets nothing.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<TPrintPlan> MakePrintPlan(const QString& rangeText, const QString& linesPerPageText) {
    QString range = rangeText;
    range.remove(QLatin1Char(' '));
    // Only the first two parts are read, so "10-20-30" reads as 10 to 20. A leading minus, as in
    // "-5-10", leaves an empty first part and is refused.
    const QStringList parts = range.split(QLatin1Char('-'));
    if (parts.size() < 2) return std::nullopt;
    const auto first = WholeNumber(parts[0]);
    const auto last = WholeNumber(parts[1]);
    if (!first || !last) return std::nullopt;
    // Widened to 64 bits so that `last - first` cannot overflow an int.
    const qint64 length = qint64(*last) - *first;
    // "5-5" gives length 0, and a reversed range gives a negative length; both are refused.
    if (length < 1) return std::nullopt;
    const auto perPage = WholeNumber(linesPerPageText.trimmed());
    // No page count can be formed from 0 or fewer lines a page: refused like an unreadable value.
    if (!perPage || *perPage < 1) return std::nullopt;
    TPrintPlan plan;
    plan.FirstLine = *first;
    plan.RangeLength = length;
    plan.LinesPerPage = *perPage;
    // The count is rounded up: length 100 at 30 lines a page gives (100+29)/30 = 4 pages.
    plan.PageCount = (length + *perPage - 1) / *perPage;
    return plan;
}

TGridSettings PrintGridSettings(const TGridSettings& document, int linesPerPage, bool grayscale) {
    TGridSettings g;
    g.Sheet.Colons = document.Sheet.Colons;
    g.Sheet.Lines = linesPerPage;
    g.Sheet.EnableVertLines = true;
    g.Sheet.EnableHorizLines = true;
    g.Sheet.EnableTopInfoBox = false;
    g.Sheet.EnableNumberBoxLines = false;
    g.Sheet.EnableTopBoxLines = false;
    g.Font = document.Font;
    // The grayscale colours replace the document's colours entirely, and the font and columns are
    // kept either way.
    if (grayscale) {
        g.Colors = TColorSettings{0xFFFFFF, 0, 0x000000, 0, 0x808080, 0, 0};
    } else {
        g.Colors = document.Colors;
    }
    g.OverrideDirtyStatus = true;
    g.AllowDrawSelection = false;
    return g;
}

} // namespace tabrino
