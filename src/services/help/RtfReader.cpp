/*
 * Reads RTF bytes into paragraphs of runs in one forward pass. Reader keeps the character state of
 * the open group in Current, pushes a copy at each "{" and pops it at "}", so bold, size, colour
 * and skipping end with their group. Control words pass through ControlWord to Apply. Text passes
 * through Character, which extends the last run or starts a new one when the look changes. Colour
 * table entries are gathered into Colors as each ends at ";", and \cf looks them up by index. Run
 * moves its result out.
 */
#include "services/help/RtfReader.h"

#include <QHash>

#include <array>

namespace tabrino {
namespace {

// The characters of Windows code page 1252 at 0x80..0x9F (the rest of the page is Latin-1).
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes 0x80..0x9F go through the table; every other byte is taken as the same code point, as in
// Latin-1.
QChar FromCodePage(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return QChar(Cp1252High[byte - 0x80]);
    return QChar(char16_t(byte));
}

// Destinations whose whole group is skipped.
bool SkippedDestination(const QByteArray& word) {
    // Built once on first use; the lookup is a linear search of the list.
    static const QList<QByteArray> names = {
        "fonttbl", "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
        "headerf", "footerl", "footerr", "footerf", "footnote", "field", "fldinst", "object",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "themedata",
        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "filetbl", "bkmkstart",
        "bkmkend", "pntext", "pntxtb", "pntxta", "shp", "nonshppict", "title", "author"};
    return names.contains(word);
}

// Named symbols the topics may use.
QChar NamedSymbol(const QByteArray& word) {
    // \line gives U+2028, a break that stays in the same paragraph. \tab keeps a real tab, unlike
    // a literal tab, which Character turns into a space. An unknown word gives a null QChar.
    static const QHash<QByteArray, char16_t> symbols = {
        {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"tab", u'\t'}, {"line", 0x2028}};
    const auto it = symbols.constFind(word);
    return it == symbols.cend() ? QChar() : QChar(*it);
}

struct State {
    bool Bold = false, Italic = false, Underline = false;
    int HalfPoints = 0;
    int Color = -1;
    int SkipAfterUnicode = 1; // \uc
    bool Skip = false;        // inside a skipped destination
    bool ColorTable = false;
};

class Reader {
public:
    // Only references are kept, so the data and limits must outlive the Reader; ReadRtf uses it as
    // a temporary within one call.
    Reader(const QByteArray& data, const RtfLimits& limits) : Data(data), Limits(limits) {}

    std::optional<RtfText> Run(QString* error) {
        // Checked before any parsing. LoadTopic reads one byte beyond MaxBytes, so an oversized
        // file is caught here.
        if (Data.size() > Limits.MaxBytes) return Fail(error, QStringLiteral("The file is too large."));
        qsizetype start = 0;
        while (start < Data.size() && (Data[start] == ' ' || Data[start] == '\r' || Data[start] == '\n' || Data[start] == '\t'))
            ++start;
        // Leading spaces, tabs and line breaks are allowed; the loop then reads the "{" found here
        // as the outer group.
        if (!Data.mid(start, 5).startsWith("{\\rtf"))
            return Fail(error, QStringLiteral("The file is not rich text."));
        // Paragraphs is never empty from here on, so last() is always valid in Character, SetAlign
        // and Paragraph; the trim at the end keeps at least one.
        Text.Paragraphs.append(RtfParagraph{});
        Pos = start;
        while (Pos < Data.size()) {
            const char c = Data[Pos];
            if (c == '{') {
                ++Pos;
                // With MaxDepth 64, sixty-four groups may be open at once, and the sixty-fifth "{"
                // refuses the whole file.
                if (Stack.size() >= Limits.MaxDepth)
                    return Fail(error, QStringLiteral("The groups are nested too deeply."));
                Stack.append(Current);
                // "{\*\name" marks a destination a reader may skip when it does not know it.
                if (Data.mid(Pos, 2) == "\\*") Current.Skip = true;
                // A group nested in the colour table is not part of the table.
                Current.ColorTable = false;
            } else if (c == '}') {
                ++Pos;
                // A last colour entry without its ";" is still added when the table's group
                // closes.
                if (Current.ColorTable && HasColorPart) EndColor();
                // A "}" with nothing open keeps the current state, so extra closing braces do
                // nothing; groups still open at the end are simply never popped.
                if (!Stack.isEmpty()) Current = Stack.takeLast();
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                ++Pos;
            } else {
                ++Pos;
                // Raw text is literal: a ";" here ends a colour entry and a tab becomes a space,
                // unlike the same characters reached through escapes.
                Character(FromCodePage(static_cast<unsigned char>(c)), true);
            }
        }
        // An empty last paragraph is what a closing \par leaves.
        if (Text.Paragraphs.size() > 1 && Text.Paragraphs.last().Runs.isEmpty())
            Text.Paragraphs.removeLast();
        return std::move(Text);
    }

private:
    std::optional<RtfText> Fail(QString* error, const QString& reason) {
        if (error) *error = reason;
        return std::nullopt;
    }

    void ControlWord() {
        ++Pos; // the backslash
        if (Pos >= Data.size()) return;
        const char c = Data[Pos];
        // A backslash followed by a non-letter is a control symbol: it takes exactly one character
        // and no parameter.
        if (!IsLetter(c)) {
            ++Pos;
            switch (c) {
            // Escaped braces and backslash are text, not grouping. "\~" gives a no-break space and
            // "\_" gives a no-break hyphen.
            case '\\': case '{': case '}': Character(QLatin1Char(c), false); break;
            case '~': Character(QChar(0x00A0), false); break;
            case '_': Character(QChar(0x2011), false); break;
            case '-': break; // optional hyphen
            case '*': break; // handled at the group's start
            case '\'': Hex(); break;
            case '\r': case '\n': Paragraph(); break; // "\<newline>" is \par
            default: break;
            }
            return;
        }
        const qsizetype begin = Pos;
        while (Pos < Data.size() && IsLetter(Data[Pos]) && Pos - begin < 32) ++Pos;
        const QByteArray word = Data.mid(begin, Pos - begin);
        bool hasValue = false;
        qint64 value = 0;
        bool negative = false;
        // A minus counts only before a digit; otherwise it stays in the data and is read as text.
        if (Pos < Data.size() && Data[Pos] == '-' && Pos + 1 < Data.size() && IsDigit(Data[Pos + 1])) {
            negative = true;
            ++Pos;
        }
        const qsizetype digits = Pos;
        while (Pos < Data.size() && IsDigit(Data[Pos])) {
            // Only the first ten digits are added, which fits a qint64, and the value is then
            // clamped to the int range. "\fs99999999999" reads 9999999999 and becomes 2147483647,
            // which \fs then bounds to 400.
            if (Pos - digits < 10) value = value * 10 + (Data[Pos] - '0');
            ++Pos;
            hasValue = true;
        }
        if (negative) value = -value;
        if (Pos < Data.size() && Data[Pos] == ' ') ++Pos; // the delimiter belongs to the word
        Apply(word, hasValue, static_cast<int>(qBound(qint64(-2147483647), value, qint64(2147483647))));
    }

    void Apply(const QByteArray& word, bool hasValue, int value) {
        // A toggle turns on when the word has no value or a non-zero one: "\b" and "\b1" set bold,
        // and "\b0" clears it.
        const bool on = !hasValue || value != 0;
        // Skip stays set until the group's "}" restores the state saved at its "{", so everything
        // in that group is dropped.
        if (SkippedDestination(word)) {
            Current.Skip = true;
            return;
        }
        if (Current.Skip) return;
        // A later table replaces an earlier one; its entries are gathered until its group closes.
        if (word == "colortbl") {
            Current.ColorTable = true;
            Current.Skip = false;
            Colors.clear();
            HasColorPart = false;
            return;
        }
        // Inside the table only the colour parts count, each clamped to 0..255; every other word
        // is ignored.
        if (Current.ColorTable) {
            if (word == "red") Red = qBound(0, value, 255), HasColorPart = true;
            else if (word == "green") Green = qBound(0, value, 255), HasColorPart = true;
            else if (word == "blue") Blue = qBound(0, value, 255), HasColorPart = true;
            return;
        }
        if (word == "par") Paragraph();
        else if (word == "pard") { Text.Paragraphs.last().Align = raLeft; Align = raLeft; }
        else if (word == "plain") { const int uc = Current.SkipAfterUnicode; Current = State{}; Current.SkipAfterUnicode = uc; }
        else if (word == "b") Current.Bold = on;
        else if (word == "i") Current.Italic = on;
        else if (word == "ul") Current.Underline = on;
        else if (word == "ulnone") Current.Underline = false;
        else if (word == "fs") Current.HalfPoints = hasValue ? qBound(0, value, 400) : 0;
        else if (word == "cf") Current.Color = (hasValue && value > 0 && value < Colors.size()) ? Colors[value] : -1;
        else if (word == "uc") Current.SkipAfterUnicode = qBound(0, value, 8);
        else if (word == "u" && hasValue) Unicode(value);
        else if (word == "ql") SetAlign(raLeft);
        else if (word == "qc") SetAlign(raCenter);
        else if (word == "qr") SetAlign(raRight);
        else if (word == "qj") SetAlign(raJustify);
        else if (const QChar symbol = NamedSymbol(word); !symbol.isNull()) Character(symbol, false);
    }

    // Paragraph copies Align into each new paragraph, so an alignment holds until \pard or another
    // \q word.
    void SetAlign(TRtfAlign align) {
        Align = align;
        Text.Paragraphs.last().Align = align;
    }

    void Unicode(int value) {
        if (value < 0) value += 65536;
        if (value < 0 || value > 0xFFFF) value = 0xFFFD;
        Character(QChar(static_cast<char16_t>(value)), false);
        // The fallback characters for readers without Unicode follow; skip them.
        for (int skip = Current.SkipAfterUnicode; skip > 0 && Pos < Data.size();) {
            const char c = Data[Pos];
            if (c == '{' || c == '}') break;
            // An escaped byte "\'hh" takes four bytes and counts as one character, and another
            // control symbol takes two. A control word or a brace ends the skip early, and raw
            // line breaks do not count.
            if (c == '\\') {
                if (Pos + 1 < Data.size() && Data[Pos + 1] == '\'') Pos = qMin(Pos + 4, Data.size());
                else if (Pos + 1 < Data.size() && IsLetter(Data[Pos + 1])) break;
                else Pos = qMin(Pos + 2, Data.size());
            } else if (c == '\r' || c == '\n') {
                ++Pos;
                continue;
            } else {
                ++Pos;
            }
            --skip;
        }
    }

    // Reads up to two hex digits: "\'e9" gives byte 0xE9, and "\'4" followed by a non-hex
    // character gives byte 4. No digit at all adds nothing. The byte is decoded as raw text is.
    void Hex() {
        int byte = 0;
        int read = 0;
        while (read < 2 && Pos < Data.size()) {
            const char c = Data[Pos];
            int digit = 0;
            if (IsDigit(c)) digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else break;
            byte = byte * 16 + digit;
            ++Pos;
            ++read;
        }
        if (read == 0) return;
        Character(FromCodePage(static_cast<unsigned char>(byte)), false);
    }

    void Character(QChar c, bool literal) {
        // In the colour table only a literal ";" matters, and it ends an entry; all other text
        // there is dropped.
        if (Current.ColorTable) {
            if (literal && c == u';') EndColor();
            return;
        }
        if (Current.Skip) return;
        if (literal && c == u'\t') c = u' ';
        RtfParagraph& paragraph = Text.Paragraphs.last();
        RtfRun look{QString(), Current.Bold, Current.Italic, Current.Underline, Current.HalfPoints, Current.Color};
        // Characters with the same look extend the last run, so a paragraph starts a new run only
        // where bold, italic, underline, size or colour change.
        if (paragraph.Runs.isEmpty() || !SameLook(paragraph.Runs.last(), look))
            paragraph.Runs.append(look);
        paragraph.Runs.last().Text.append(c);
    }

    static bool SameLook(const RtfRun& a, const RtfRun& b) {
        return a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline &&
               a.HalfPoints == b.HalfPoints && a.Color == b.Color;
    }

    void Paragraph() {
        // A paragraph break inside a skipped group or the colour table adds nothing.
        if (Current.Skip || Current.ColorTable) return;
        Text.Paragraphs.append(RtfParagraph{});
        Text.Paragraphs.last().Align = Align;
    }

    void EndColor() {
        // Entries past MaxColors are dropped, so \cf with a higher index gives the default colour.
        // An entry with no colour part is stored as -1, the default.
        if (Colors.size() < Limits.MaxColors)
            Colors.append(HasColorPart ? (Red << 16 | Green << 8 | Blue) : -1);
        // The parts are reset for the next entry whether or not this one was kept.
        Red = Green = Blue = 0;
        HasColorPart = false;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    const QByteArray& Data;
    const RtfLimits& Limits;
    qsizetype Pos = 0;
    RtfText Text;
    State Current;
    QList<State> Stack;
    QList<int> Colors;
    int Red = 0, Green = 0, Blue = 0;
    bool HasColorPart = false;
    TRtfAlign Align = raLeft;
};

} // namespace

QString RtfParagraph::PlainText() const {
    QString text;
    // Runs are joined with nothing between them.
    for (const RtfRun& run : Runs) text += run.Text;
    return text;
}

QString RtfText::PlainText() const {
    QStringList lines;
    for (const RtfParagraph& paragraph : Paragraphs) lines.append(paragraph.PlainText());
    // Paragraphs are joined by "\n", with none after the last.
    return lines.join(u'\n');
}

// A new Reader per call, so no state carries over from one file to the next.
std::optional<RtfText> ReadRtf(const QByteArray& data, QString* error, const RtfLimits& limits) {
    return Reader(data, limits).Run(error);
}

} // namespace tabrino
