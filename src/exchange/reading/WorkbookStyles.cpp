/*
 * Turns a workbook's theme and styles XML into one CellFormat per cell format record, giving
 * whether it shows dates and its font and fill styling. ReadTheme overwrites default theme colours
 * with those of the file's first colour scheme. ReadStyles collects fonts, fills, cell formats,
 * custom number formats and an optional indexed palette through StylesHandler. It then resolves
 * every colour reference against the theme, the file's palette or the default palette, applying
 * tints. The theme must therefore be read before the styles; colours arrive as 0xRRGGBB and are
 * stored as TColor with red in the low byte.
 */
#include "exchange/reading/WorkbookStyles.h"

#include "exchange/reading/XmlStream.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tabrino {

namespace {

// The default palette of indexed colours as 0xRRGGBB; 64 and 65 are the system's text and
// window colours.
constexpr quint32 IndexedPalette[66] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000,
    0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC,
    0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF,
    0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF,
    0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600,
    0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399,
    0x333333, 0x000000, 0xFFFFFF};

// The office theme's colours as 0xRRGGBB, by theme index.
constexpr quint32 DefaultTheme[12] = {0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A,
                                      0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000,
                                      0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};

// Swaps the outer bytes, so 0xRRGGBB becomes TColor's 0xBBGGRR: 0x123456 gives 0x563412. The swap
// is its own inverse, which ApplyTint's packing relies on.
constexpr TColor FromRgb(quint32 rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

bool ReadHex(const char* text, quint32& value) {
    if (!text) return false;
    const size_t n = std::strlen(text);
    // Accepts exactly six digits (RGB) or eight (ARGB); callers mask to the low 24 bits, dropping
    // the alpha byte. Any other length or a non-hex character fails.
    if (n != 6 && n != 8) return false;
    const auto r = std::from_chars(text, text + n, value, 16);
    return r.ec == std::errc() && r.ptr == text + n;
}

int ReadInt(const char* text, int fallback) {
    if (!text) return fallback;
    int value = 0;
    const size_t n = std::strlen(text);
    const auto r = std::from_chars(text, text + n, value);
    // The whole text must be a number; a trailing character or an out-of-range value gives the
    // fallback.
    return r.ec == std::errc() && r.ptr == text + n ? value : fallback;
}

double ReadDouble(const char* text) {
    if (!text) return 0;
    double value = 0;
    const size_t n = std::strlen(text);
    const auto r = std::from_chars(text, text + n, value);
    // A tint outside [-1, 1] is clamped, so "1.5" reads as 1. A value that does not parse or is
    // not finite reads as 0, meaning no tint.
    return r.ec == std::errc() && std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0;
}

// A flag element such as <b/> or <b val="0"/>.
bool FlagValue(const char** attributes) {
    const char* v = XmlAttribute(attributes, "val");
    // A flag with no val attribute is on; only "0" and "false" turn it off.
    return !v || !(std::strcmp(v, "0") == 0 || std::strcmp(v, "false") == 0);
}

// A colour as the file refers to it, resolved once the palette and theme are known.
struct ColorRef {
    // None means no colour element was seen; Automatic means one was seen without rgb, theme or
    // indexed. Both resolve to the caller's automatic colour.
    enum Kind { None, Automatic, Rgb, Theme, Indexed } What = None;
    quint32 Value = 0;
    double Tint = 0;
};

ColorRef ReadColor(const char** attributes) {
    ColorRef c;
    c.Tint = ReadDouble(XmlAttribute(attributes, "tint"));
    quint32 v = 0;
    // The attributes are tried in order: rgb, then theme, then indexed. The tint is read for every
    // kind.
    if (ReadHex(XmlAttribute(attributes, "rgb"), v)) {
        c.What = ColorRef::Rgb;
        c.Value = v & 0xFFFFFF;
    } else if (const char* t = XmlAttribute(attributes, "theme")) {
        c.What = ColorRef::Theme;
        // An unreadable theme index falls back to 1, and any index is clamped into the 12 theme
        // slots, so "20" reads as 11.
        c.Value = quint32(std::clamp(ReadInt(t, 1), 0, 11));
    } else if (const char* i = XmlAttribute(attributes, "indexed")) {
        c.What = ColorRef::Indexed;
        // An unreadable index falls back to 64. Values up to 65535 are kept, and those beyond both
        // palettes resolve to the automatic colour later.
        c.Value = quint32(std::clamp(ReadInt(i, 64), 0, 65535));
    } else {
        c.What = ColorRef::Automatic;
    }
    return c;
}

struct FontRecord {
    bool Bold = false, Italic = false, Strike = false, SingleUnderline = false;
    ColorRef Color;
};

struct FillRecord {
    bool Solid = false;
    bool Patterned = false;
    ColorRef Fore, Back;
};

struct XfRecord {
    int NumFmt = 0, Font = 0, Fill = 0;
};

} // namespace

class StylesHandler final : public XmlHandler {
public:
    QList<FontRecord> Fonts;
    QList<FillRecord> Fills;
    QList<XfRecord> Xfs;
    QHash<int, bool> CustomDates; // custom number format id -> shows dates
    QList<quint32> Palette;       // indexedColors, when the file has its own

    // Depth counts the elements open before this one: the root at 0, sections such as fonts at 1,
    // their records at 2, a record's children at 3 and fill colours at 4. indexedColors sits one
    // level deeper, inside colors. A section is entered only at its own depth, so a same-named
    // element deeper down does not switch sections.
    void Start(std::string_view name, const char** a) override {
        if (name == "fonts" && Depth == 1) Section = InFonts;
        else if (name == "fills" && Depth == 1) Section = InFills;
        else if (name == "cellXfs" && Depth == 1) Section = InXfs;
        else if (name == "numFmts" && Depth == 1) Section = InNumFmts;
        else if (name == "indexedColors" && Depth == 2) Section = InPalette;
        else if (Section == InFonts) StartFont(name, a);
        else if (Section == InFills) StartFill(name, a);
        else if (Section == InXfs && name == "xf" && Depth == 2)
            Xfs.append(XfRecord{ReadInt(XmlAttribute(a, "numFmtId"), 0), ReadInt(XmlAttribute(a, "fontId"), 0),
                        ReadInt(XmlAttribute(a, "fillId"), 0)});
        else if (Section == InNumFmts && name == "numFmt") {
            const char* code = XmlAttribute(a, "formatCode");
            // A repeated id keeps the last format, and an id that does not parse is stored under
            // -1.
            CustomDates.insert(ReadInt(XmlAttribute(a, "numFmtId"), -1),
                               code && FormatCodeIsDate(QString::fromUtf8(code)));
        } else if (Section == InPalette && name == "rgbColor") {
            quint32 v = 0;
            Palette.append(ReadHex(XmlAttribute(a, "rgb"), v) ? v & 0xFFFFFF : 0);
        }
        // Depth rises for every element, matched or not, so End's decrement keeps the count
        // balanced.
        ++Depth;
    }

    void End(std::string_view name) override {
        // Decrementing first restores the depth at which the closing element opened, which is the
        // depth its section was entered at.
        --Depth;
        if ((Depth == 1 && (name == "fonts" || name == "fills" || name == "cellXfs" ||
                            name == "numFmts")) ||
            (Depth == 2 && name == "indexedColors"))
            Section = Outside;
    }

private:
    enum { Outside, InFonts, InFills, InXfs, InNumFmts, InPalette } Section = Outside;
    int Depth = 0;

    void StartFont(std::string_view name, const char** a) {
        if (name == "font" && Depth == 2) {
            Fonts.append(FontRecord{});
            return;
        }
        // A font's properties come only from its direct children, and any before the first font
        // record are ignored.
        if (Fonts.isEmpty() || Depth != 3) return;
        FontRecord& f = Fonts.last();
        if (name == "b") f.Bold = FlagValue(a);
        else if (name == "i") f.Italic = FlagValue(a);
        else if (name == "strike") f.Strike = FlagValue(a);
        else if (name == "u") {
            const char* v = XmlAttribute(a, "val");
            // Only a single underline counts: <u/> or val="single". Any other val leaves it off.
            f.SingleUnderline = !v || std::strcmp(v, "single") == 0;
        } else if (name == "color") f.Color = ReadColor(a);
    }

    void StartFill(std::string_view name, const char** a) {
        if (name == "fill" && Depth == 2) {
            Fills.append(FillRecord{});
            return;
        }
        if (Fills.isEmpty()) return;
        FillRecord& f = Fills.last();
        if (name == "patternFill" && Depth == 3) {
            const char* type = XmlAttribute(a, "patternType");
            // "solid" sets Solid, any other named pattern except "none" sets Patterned, and no
            // patternType sets neither.
            f.Solid = type && std::strcmp(type, "solid") == 0;
            f.Patterned = type && !f.Solid && std::strcmp(type, "none") != 0;
        } else if (name == "fgColor" && Depth == 4) {
            f.Fore = ReadColor(a);
        } else if (name == "bgColor" && Depth == 4) {
            f.Back = ReadColor(a);
        }
    }
};

namespace {

class ThemeHandler final : public XmlHandler {
public:
    explicit ThemeHandler(ThemeColors& theme) : Theme(theme) {}
    void Start(std::string_view name, const char** a) override {
        ++Depth;
        // Only the first colour scheme is read; Done stops any later one from replacing its
        // colours.
        if (name == "clrScheme" && SchemeDepth == 0 && !Done) {
            SchemeDepth = Depth;
        } else if (SchemeDepth && Depth == SchemeDepth + 1) {
            // The theme index swaps the first two pairs: 0 lt1, 1 dk1, 2 lt2, 3 dk2, ...
            static constexpr std::string_view Names[12] = {
                "lt1",     "dk1",     "lt2",     "dk2",     "accent1", "accent2",
                "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
            // Each child of the scheme selects a slot by name; an unknown name sets -1, so its
            // colour elements are skipped.
            Slot = -1;
            for (int i = 0; i < 12; ++i)
                if (name == Names[i]) Slot = i;
        } else if (SchemeDepth && Depth == SchemeDepth + 2 && Slot >= 0) {
            quint32 v = 0;
            // A system colour contributes its last known value. Any other colour kind, or an
            // unreadable value, leaves the slot at its earlier colour.
            if ((name == "srgbClr" && ReadHex(XmlAttribute(a, "val"), v)) ||
                (name == "sysClr" && ReadHex(XmlAttribute(a, "lastClr"), v)))
                Theme[size_t(Slot)] = FromRgb(v);
        }
    }
    void End(std::string_view) override {
        // Depth is compared before it is decremented, so this fires when the clrScheme element
        // itself closes.
        if (Depth == SchemeDepth) {
            SchemeDepth = 0;
            Done = true;
        }
        --Depth;
    }

private:
    ThemeColors& Theme;
    int Depth = 0;
    int SchemeDepth = 0; // depth of the first colour scheme while inside it
    bool Done = false;
    int Slot = -1;
};

} // namespace

WorkbookStyles::WorkbookStyles() {
    // Starts from the default theme, so theme references resolve even when the file has no theme
    // part.
    for (size_t i = 0; i < Theme.size(); ++i)
        Theme[i] = FromRgb(DefaultTheme[i]);
}

void WorkbookStyles::ReadTheme(const QByteArray& xml) {
    // The parse writes into a copy, and Theme changes only after ParseXml has returned.
    ThemeColors theme = Theme;
    ThemeHandler handler(theme);
    ParseXml(xml, QStringLiteral("the workbook's theme"), handler);
    Theme = theme;
}

void WorkbookStyles::ReadStyles(const QByteArray& xml) {
    StylesHandler h;
    ParseXml(xml, QStringLiteral("the workbook's styles"), h);

    const auto resolve = [&](const ColorRef& c, TColor automatic) -> TColor {
        // Starts from the caller's automatic colour: an indexed value outside both palettes keeps
        // it, and the tint is still applied to it.
        TColor color = automatic;
        switch (c.What) {
        case ColorRef::None:
        case ColorRef::Automatic:
            return automatic;
        case ColorRef::Rgb:
            color = FromRgb(c.Value);
            break;
        case ColorRef::Theme:
            color = Theme[c.Value];
            break;
        case ColorRef::Indexed:
            // The file's own palette serves at most the first 64 indices. Indices 64 and 65, and
            // any index the file's palette lacks, come from the default table.
            if (c.Value < quint32(h.Palette.size()) && c.Value < 64)
                color = FromRgb(h.Palette[c.Value]);
            else if (c.Value < 66)
                color = FromRgb(IndexedPalette[c.Value]);
            break;
        }
        return c.Tint != 0 ? ApplyTint(color, c.Tint) : color;
    };

    Formats.clear();
    Formats.reserve(h.Xfs.size());
    for (const XfRecord& xf : h.Xfs) {
        CellFormat f;
        // A number format counts as a date when it is a built-in date format or a custom one whose
        // code shows a date; an unknown id is no date.
        f.IsDate = BuiltInFormatIsDate(xf.NumFmt) || h.CustomDates.value(xf.NumFmt, false);
        TCellStyling& s = f.Style;
        // A font or fill index out of range leaves that part of the style at its default.
        if (xf.Font >= 0 && xf.Font < h.Fonts.size()) {
            const FontRecord& font = h.Fonts[xf.Font];
            const TColor text = resolve(font.Color, 0x000000);
            // Text colour is enabled only when it differs from black, so an explicit black font
            // reads the same as no colour.
            s.enb_fontcolor = text != 0x000000;
            if (s.enb_fontcolor) s.customfontcolor = text;
            s.enb_fontbold = font.Bold;
            s.enb_fontuline = font.SingleUnderline;
            s.enb_fontitalic = font.Italic;
            s.enb_fontustrike = font.Strike;
        }
        if (xf.Fill >= 0 && xf.Fill < h.Fills.size()) {
            const FillRecord& fill = h.Fills[xf.Fill];
            TColor cell = 0xFFFFFF;
            // A solid fill paints its foreground colour (automatic black), while a patterned fill
            // is reduced to its background (automatic white). A resulting white is treated as no
            // cell colour.
            if (fill.Solid) cell = resolve(fill.Fore, 0x000000);
            else if (fill.Patterned) cell = resolve(fill.Back, 0xFFFFFF);
            s.enb_cellcolor = cell != 0xFFFFFF;
            if (s.enb_cellcolor) s.customcellcolor = cell;
        }
        Formats.append(f);
    }
}

bool BuiltInFormatIsDate(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58) || (id >= 71 && id <= 81);
}

bool FormatCodeIsDate(QStringView code) {
    // Only the first section decides (positive numbers).
    bool quoted = false;
    // Example: "0.00;yyyy" returns false at the ';'. "[Red]0" skips the bracket and returns false,
    // "[hh]:mm" returns true, and "\"day\"0" skips the quoted text and returns false.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        switch (c) {
        case u'"':
            quoted = true;
            break;
        case u'\\':
        case u'_':
        case u'*':
            ++i; // the next character is shown as it is (or is padding)
            break;
        case u'[': {
            const qsizetype close = code.indexOf(u']', i);
            // An unclosed bracket ends the scan with no date.
            if (close < 0) return false;
            const QStringView inside = code.sliced(i + 1, close - i - 1);
            // Elapsed time: [h], [hh], [m], [mm], [s], [ss].
            if (!inside.isEmpty() &&
                std::all_of(inside.begin(), inside.end(), [&](QChar ch) {
                    return ch.toLower() == inside[0].toLower();
                }) &&
                QStringView(u"hms").contains(inside[0].toLower()))
                return true;
            // Any other bracket is skipped whole, so letters inside it, such as the d of "[Red]",
            // never count.
            i = close;
            break;
        }
        case u';':
            return false;
        default:
            // Any date or time letter outside quotes and brackets counts, in either case.
            if (QStringView(u"yYmMdDhHsS").contains(QChar(c))) return true;
        }
    }
    return false;
}

// Converts to hue, saturation and lightness, moves only the lightness, and converts back. A
// negative tint darkens toward black and a positive one lightens toward white. Lightness 0.5 with
// tint -0.25 gives 0.375; with tint 0.4 it gives 0.5×0.6+0.4 = 0.7.
TColor ApplyTint(TColor color, double tint) {
    const double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0,
                 b = ((color >> 16) & 0xFF) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double l = (mx + mn) / 2, h = 0, s = 0;
    const double d = mx - mn;
    if (d > 0) {
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        // Hue is computed in sixths of the circle and scaled to [0, 1) below; the +6 keeps it
        // non-negative when green is below blue.
        if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h /= 6;
    }
    l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
    const auto channel = [&](double t) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        if (t < 0) t += 1;
        if (t > 1) t -= 1;
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    const auto byte = [](double v) { return TColor(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // A grey has no saturation, so all three channels take the new lightness directly.
    if (s == 0) {
        const TColor v = byte(l);
        return v | (v << 8) | (v << 16);
    }
    // Red, green and blue sample the hue shifted by +1/3, 0 and -1/3. The result is packed with
    // red in the low byte, like the input.
    return byte(channel(h + 1.0 / 3)) | (byte(channel(h)) << 8) | (byte(channel(h - 1.0 / 3)) << 16);
}

} // namespace tabrino
