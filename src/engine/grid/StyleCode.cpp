// The cell style code: a cell travels as one string, an optional code "{$STR-ITM:...}" in front
// of its text.
#include "engine/grid/ColorText.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"
#include "engine/grid/StyleCode.h"

namespace tabrino {

namespace {

const QString StyleMarker = QStringLiteral("{$STR-ITM:");
// CheckValidString refuses texts that contain this separator or the title marker.
const QString CellSeparator = QStringLiteral("\u2800|\u2800");
const QString TitleMarker = QStringLiteral("<|=");

void AppendPart(QString& code, QLatin1StringView key, const QString& value) {
    code += key;
    code += u'"';
    code += value;
    code += u'"';
}

// The value of the first occurrence of `key` in `inner`: the text strictly between the first
// double quote after the key's first character and the next double quote. Empty when either
// quote is missing.
std::optional<QString> FindValue(const QString& inner, QLatin1StringView key) {
    const qsizetype at = inner.indexOf(key);
    if (at < 0) return std::nullopt;
    // The search for the quote starts one past the key's start, so the first quote after the key
    // opens the value.
    const qsizetype open = inner.indexOf(u'"', at + 1);
    if (open < 0) return QString();
    const qsizetype close = inner.indexOf(u'"', open + 1);
    if (close < 0) return QString();
    return inner.mid(open + 1, close - open - 1);
}

// An unreadable colour text gives colour 0 rather than an error.
TColor ColorOrZero(const QString& text) {
    return StringToColor(text).value_or(0);
}

} // namespace

TCellStyling StyleAfterTravel(const TCellStyling& style) {
    TCellStyling s = style;
    if (!s.enb_fontnm) s.customfontnm.clear();
    if (!s.enb_fontalign) s.customfontalign = 0;
    if (!s.enb_fontcolor) s.customfontcolor = 0;
    if (!s.enb_cellcolor) s.customcellcolor = 0;
    // The border thickness and border colour are only written together with EnbBord, so they are
    // dropped along with the border flag.
    if (!s.enb_cellborder) s.customcellborder = s.customcellborderthick = s.customcellbordercolor = 0;
    return s;
}

void Mgr::MarkCellDirty(int Y, int X) {
    ViewState& v = View();
    const TSheetSettings& sheet = GridSettings().Sheet;
    if (v.CurrentMinLine <= Y && Y <= v.CurrentMinLine + sheet.Lines && X < sheet.Colons)
        v.MarkDirty(X, Y - v.CurrentMinLine);
}

void Mgr::MarkLinesDirty(int from, int to) {
    ViewState& v = View();
    const TSheetSettings& sheet = GridSettings().Sheet;
    // Only columns that are both shown and inside the grid are marked.
    const int columns = std::min(sheet.Colons, ArraySize().X);
    const int first = std::max(from, v.CurrentMinLine);
    // When the range lies entirely off screen, first exceeds last and the loop marks nothing.
    const int last = std::min(to, v.CurrentMinLine + sheet.Lines);
    for (int y = first; y <= last; ++y)
        v.DirtyCells.MarkRow(y - v.CurrentMinLine, columns);
}

QString StyleCodeText(const TCellStyling& s) {
    if (!s.HasVisibleFlag()) return {};
    QString code = StyleMarker;
    if (s.enb_fontnm) AppendPart(code, QLatin1StringView("FonNm"), s.customfontnm);
    if (s.enb_fontalign)
        AppendPart(code, QLatin1StringView("FonAlg"), QString::number(s.customfontalign));
    if (s.enb_fontcolor)
        AppendPart(code, QLatin1StringView("FonClr"), ColorToString(s.customfontcolor));
    if (s.enb_cellcolor)
        AppendPart(code, QLatin1StringView("CellClr"), ColorToString(s.customcellcolor));
    if (s.enb_cellborder) {
        AppendPart(code, QLatin1StringView("EnbBord"), QString::number(s.customcellborder));
        AppendPart(code, QLatin1StringView("BrdThick"), QString::number(s.customcellborderthick));
        AppendPart(code, QLatin1StringView("BrdClr"), QString::number(s.customcellbordercolor));
    }
    // Style words are joined without a separator (italic and bold give "italicbold");
    // SplitCellString tests each word with contains.
    if (s.enb_fontitalic || s.enb_fontbold || s.enb_fontustrike || s.enb_fontuline) {
        QString styles;
        if (s.enb_fontitalic) styles += QLatin1StringView("italic");
        if (s.enb_fontbold) styles += QLatin1StringView("bold");
        if (s.enb_fontustrike) styles += QLatin1StringView("striked");
        if (s.enb_fontuline) styles += QLatin1StringView("underln");
        AppendPart(code, QLatin1StringView("FonSty"), styles);
    }
    code += u'}';
    return code;
}

QString Mgr::GetCell(int Y, int X, bool JustContents) {
    const CellGrid& cells = Doc().Cells;
    if (JustContents) return cells.Text(Y, X);
    return StyleCodeText(cells.Style(Y, X)) + cells.Text(Y, X);
}

bool SplitCellString(const QString& ToData, QString& text, TCellStyling& s) {
    // The text is everything after the first "}" in the string. For example,
    // "{$STR-ITM:FonClr"…"}abc" stores the text "abc".
    const qsizetype a = ToData.indexOf(StyleMarker);
    const qsizetype b = ToData.indexOf(u'}');
    if (a < 0 || b < 0) return false;
    // The text is filled before any style field is parsed, so SetCell's error path stores the
    // right text.
    text = ToData.mid(b + 1);
    const qsizetype innerStart = a + StyleMarker.size();
    // A "}" right after the marker leaves no inner part, and every field then stays at its
    // default.
    const QString inner = b > innerStart ? ToData.mid(innerStart, b - innerStart) : QString();
    s = TCellStyling{};
    if (auto v = FindValue(inner, QLatin1StringView("FonNm"))) {
        s.enb_fontnm = true;
        s.customfontnm = *v;
    }
    if (auto v = FindValue(inner, QLatin1StringView("FonAlg"))) {
        s.enb_fontalign = true;
        const auto align = ReadInteger(*v);
        // Only FonAlg raises on a value that is no integer; the other numeric fields fall back to
        // 0.
        if (!align) throw EConvertError(*v);
        s.customfontalign = *align;
    }
    if (auto v = FindValue(inner, QLatin1StringView("FonClr"))) {
        s.enb_fontcolor = true;
        s.customfontcolor = ColorOrZero(*v);
    }
    if (auto v = FindValue(inner, QLatin1StringView("CellClr"))) {
        s.enb_cellcolor = true;
        s.customcellcolor = ColorOrZero(*v);
    }
    if (auto v = FindValue(inner, QLatin1StringView("EnbBord"))) {
        s.enb_cellborder = true;
        s.customcellborder = ReadInteger(*v).value_or(0);
    }
    // BrdThick and BrdClr are read even without EnbBord and set no flag of their own.
    if (auto v = FindValue(inner, QLatin1StringView("BrdThick")))
        s.customcellborderthick = ColorOrZero(*v);
    if (auto v = FindValue(inner, QLatin1StringView("BrdClr")))
        s.customcellbordercolor = ColorOrZero(*v);
    if (auto v = FindValue(inner, QLatin1StringView("FonSty"))) {
        // Each style flag depends only on whether its word appears anywhere in the value.
        s.enb_fontitalic = v->contains(QLatin1StringView("italic"));
        s.enb_fontbold = v->contains(QLatin1StringView("bold"));
        s.enb_fontustrike = v->contains(QLatin1StringView("striked"));
        s.enb_fontuline = v->contains(QLatin1StringView("underln"));
    }
    return true;
}

void Mgr::SetCell(const QString& ToData, int Y, int X, bool keepstyle) {
    CellGrid& cells = Doc().Cells;
    QString text;
    TCellStyling s;
    bool coded = false;
    try {
        coded = SplitCellString(ToData, text, s);
    } catch (const EConvertError&) {
        // The text and the fields read so far are stored before the error escapes.
        cells.SetCell(Y, X, text, s);
        throw;
    }
    // Three cases apply. A coded string replaces both text and style. Plain text with keepstyle
    // changes only the text. Plain text without keepstyle also resets the style to empty.
    if (coded)
        cells.SetCell(Y, X, text, s);
    else if (keepstyle)
        cells.SetText(Y, X, ToData);
    else
        cells.SetCell(Y, X, ToData, TCellStyling{});

    MarkCellDirty(Y, X);
}

void Mgr::CheckValidString(const QString& str) {
    if (!str.contains(CellSeparator) && !str.contains(TitleMarker)) return;
    cbdialog(OBJECTDATA(25), DIALOGS(109), mtWarning, Buttons(mbOK));
    // The warning has already been shown, so the abort carries no message of its own.
    throw ESilentAbort();
}

} // namespace tabrino
