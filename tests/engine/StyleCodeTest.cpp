/*
 * Checks the style code: the "{$STR-ITM:" prefix up to "}" that GetCell with false writes before a
 * cell's text, and that SetCell parses back into a TCellStyling. The tests cover the order the
 * parts are written in, which values are left out, how keys are searched when read, and keepstyle.
 * They also cover conversion errors, repaint marking of visible cells, integer and colour parsing,
 * and the refusal of reserved separators by CheckValidString. Each test opens its own EngineScope.
 */
#include "ScriptedPrompts.h"
#include "engine/grid/ColorText.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

const QString M = QStringLiteral("{$STR-ITM:");

// Reads the stored style directly, without going through the code text.
TCellStyling StyleAt(int y, int x) {
    return Mgr::Doc().Cells.Style(y, x);
}

TEST(StyleCode, WritesPartsInTheirFixedOrder) {
    EngineScope engine;
    TCellStyling s;
    s.enb_fontbold = s.enb_fontitalic = s.enb_fontuline = s.enb_fontustrike = true;
    s.enb_fontnm = true;
    s.customfontnm = QStringLiteral("Segoe UI");
    s.enb_fontalign = true;
    s.customfontalign = -2;
    s.enb_fontcolor = true;
    s.customfontcolor = 0x0000FF;
    s.enb_cellcolor = true;
    s.customcellcolor = 0x00D7821A;
    s.enb_cellborder = true;
    s.customcellborder = 3;
    s.customcellborderthick = 2;
    s.customcellbordercolor = static_cast<TColor>(0xFF000005);
    // The parts come out as FonNm, FonAlg, FonClr, CellClr, EnbBord, BrdThick, BrdClr, FonSty, and
    // FonSty lists italic, bold, striked, underln in that order. 0x0000FF has a name and is
    // written clRed, while the cell colour is written as $ and eight hex digits. The border colour
    // is signed decimal: 0xFF000005 read as a 32-bit int is -16777211.
    engine.Doc().Cells.SetCell(0, 0, u"Total", s);
    EXPECT_EQ(Mgr::GetCell(0, 0, false),
              M + QStringLiteral("FonNm\"Segoe UI\"FonAlg\"-2\"FonClr\"clRed\"CellClr\"$00D7821A\""
                                 "EnbBord\"3\"BrdThick\"2\"BrdClr\"-16777211\""
                                 "FonSty\"italicboldstrikedunderln\"}Total"));
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("Total"));

    // Reading it back gives the same style and text.
    Mgr::SetCell(Mgr::GetCell(0, 0, false), 1, 0, false);
    // Writing the code and reading it back reproduce every field.
    EXPECT_EQ(StyleAt(1, 0), s);
    EXPECT_EQ(Mgr::GetCell(1, 0, true), QStringLiteral("Total"));
}

TEST(StyleCode, UnstyledAndDisabledValuesWriteNoCode) {
    EngineScope engine;
    engine.Doc().Cells.SetText(0, 0, u"abc");
    EXPECT_EQ(Mgr::GetCell(0, 0, false), QStringLiteral("abc"));

    TCellStyling hidden;
    // Values set without their enb_ flag write no code. Reading the plain text back resets the
    // thickness to 0, so such values are lost on a round trip.
    hidden.customcellborderthick = 3;
    hidden.customfontnm = QStringLiteral("Arial");
    engine.Doc().Cells.SetCell(0, 1, u"x", hidden);
    EXPECT_EQ(Mgr::GetCell(0, 1, false), QStringLiteral("x"));
    Mgr::SetCell(Mgr::GetCell(0, 1, false), 0, 1, false);
    EXPECT_EQ(StyleAt(0, 1).customcellborderthick, 0);
}

struct ReadCase {
    const char16_t* input;
    const char16_t* text;
    TCellStyling style;
};

// Builds a default TCellStyling and applies the setter; the captureless lambdas in the cases
// convert to this function pointer.
TCellStyling With(void (*set)(TCellStyling&)) {
    TCellStyling s;
    set(s);
    return s;
}

TEST(StyleCode, ReadsCodesByTheSearchRules) {
    // Text before the code is dropped, so "ab…cd" keeps "cd". A } before the marker makes the text
    // after that first } the cell text, and no style is read. Colour names match in any case,
    // while FonSty words are case-sensitive, so "BOLD" sets nothing. BrdThick is read even with no
    // EnbBord. An unclosed value still enables its field and leaves its value at the default.
    const ReadCase cases[] = {
        {u"{$STR-ITM:FonSty\"underlnitalic\"}x", u"x",
         With([](TCellStyling& s) { s.enb_fontuline = s.enb_fontitalic = true; })},
        {u"ab{$STR-ITM:FonAlg\"3\"}cd", u"cd",
         With([](TCellStyling& s) { s.enb_fontalign = true, s.customfontalign = 3; })},
        {u"x}y{$STR-ITM:FonAlg\"3\"}z", u"y{$STR-ITM:FonAlg\"3\"}z", TCellStyling{}},
        {u"{$STR-ITM:FonClr\"$000000FF\"}", u"",
         With([](TCellStyling& s) { s.enb_fontcolor = true, s.customfontcolor = 0xFF; })},
        {u"{$STR-ITM:FonClr\"clRed\"}", u"",
         With([](TCellStyling& s) { s.enb_fontcolor = true, s.customfontcolor = 0xFF; })},
        {u"{$STR-ITM:FonClr\"CLRED\"}", u"",
         With([](TCellStyling& s) { s.enb_fontcolor = true, s.customfontcolor = 0xFF; })},
        {u"{$STR-ITM:CellClr\"0x10\"FonClr\"nonsense\"}t", u"t", With([](TCellStyling& s) {
             // CellClr accepts 0x hex. An unknown colour name still enables the font colour but
             // leaves it 0.
             s.enb_cellcolor = true, s.customcellcolor = 16, s.enb_fontcolor = true;
         })},
        // A font name that contains a key is also found by that key's search: the value is then
        // the text between the name's closing quote and the next quote.
        {u"{$STR-ITM:FonNm\"XFonClr\"CellClr\"clRed\"}t", u"t", With([](TCellStyling& s) {
             s.enb_fontnm = true, s.customfontnm = QStringLiteral("XFonClr");
             s.enb_fontcolor = true, s.customfontcolor = 0;
             s.enb_cellcolor = true, s.customcellcolor = 0xFF;
         })},
        // Border values are read as colour text; a bad border kind is 0.
        {u"{$STR-ITM:EnbBord\"x\"BrdThick\"clNavy\"BrdClr\"-5\"}", u"", With([](TCellStyling& s) {
             // "x" is no border kind, so the kind stays 0 while the border is enabled. BrdThick
             // takes the colour value of clNavy.
             s.enb_cellborder = true, s.customcellborderthick = 0x800000;
             s.customcellbordercolor = -5;
         })},
        {u"{$STR-ITM:BrdThick\"4\"}", u"",
         With([](TCellStyling& s) { s.customcellborderthick = 4; })},
        // Only the first occurrence of a key counts; unknown text is ignored.
        {u"{$STR-ITM:FonAlg\"2\"FonAlg\"3\"Junk\"1\"}q", u"q",
         With([](TCellStyling& s) { s.enb_fontalign = true, s.customfontalign = 2; })},
        {u"{$STR-ITM:FonSty\"BOLD\"}q", u"q", TCellStyling{}},
        {u"{$STR-ITM:FonNm\"unclosed}q", u"q", With([](TCellStyling& s) { s.enb_fontnm = true; })},
        {u"{$STR-ITM:}", u"", TCellStyling{}},
    };
    for (const ReadCase& c : cases) {
        EngineScope engine;
        Mgr::SetCell(QString::fromUtf16(c.input), 0, 0, false);
        EXPECT_EQ(Mgr::GetCell(0, 0, true), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(StyleAt(0, 0), c.style) << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(StyleCode, PlainTextsKeepOrClearTheStyle) {
    EngineScope engine;
    Mgr::SetCell(M + QStringLiteral("FonSty\"bold\"}old"), 0, 0, false);
    // With keepstyle and no complete code, the text is stored whole and the bold style stays.
    // "a}b" has a brace without the marker; the next text has the marker without a brace.
    Mgr::SetCell(QStringLiteral("a}b"), 0, 0, true);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("a}b"));
    EXPECT_TRUE(StyleAt(0, 0).enb_fontbold);
    Mgr::SetCell(QStringLiteral("{$STR-ITM:no close"), 0, 0, true);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("{$STR-ITM:no close"));
    EXPECT_TRUE(StyleAt(0, 0).enb_fontbold);
    // Without keepstyle, a plain text clears the style.
    Mgr::SetCell(QStringLiteral("plain"), 0, 0, false);
    EXPECT_TRUE(StyleAt(0, 0).IsEmptyStyle());
    // A code replaces the style even with keepstyle.
    Mgr::SetCell(M + QStringLiteral("FonAlg\"2\"}c"), 0, 0, false);
    Mgr::SetCell(M + QStringLiteral("FonSty\"italic\"}c"), 0, 0, true);
    EXPECT_FALSE(StyleAt(0, 0).enb_fontalign);
    EXPECT_TRUE(StyleAt(0, 0).enb_fontitalic);
}

TEST(StyleCode, BadAlignmentRaisesAfterStoringText) {
    EngineScope engine;
    try {
        // Parts are read in their written order. FonNm is applied before the bad FonAlg throws and
        // FonSty is never reached, yet the text "new" is already stored.
        Mgr::SetCell(M + QStringLiteral("FonNm\"Arial\"FonAlg\"abc\"FonSty\"bold\"}new"), 2, 1,
                     false);
        FAIL() << "expected the conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid integer value"));
    }
    EXPECT_EQ(Mgr::GetCell(2, 1, true), QStringLiteral("new"));
    EXPECT_TRUE(StyleAt(2, 1).enb_fontnm);
    EXPECT_FALSE(StyleAt(2, 1).enb_fontbold) << "fields after the bad value are not read";

    // A font name ending in the alignment key makes the alignment search read a non-number.
    EXPECT_THROW(Mgr::SetCell(M + QStringLiteral("FonNm\"MyFonAlg\"}t"), 0, 0, false),
                 EConvertError);
    // The name is stored before the alignment search throws.
    EXPECT_EQ(StyleAt(0, 0).customfontnm, QStringLiteral("MyFonAlg"));
}

TEST(StyleCode, MarksVisibleCellsForRepaint) {
    EngineScope engine;
    // With the first visible line at 100, rows 100 to 112 and columns 0 to 7 are marked; row 99,
    // row 113 and column 8 are not. IsDirty takes the column first, then the row relative to the
    // first visible line.
    engine.View().CurrentMinLine = 100;
    struct Case {
        int y, x;
        bool marked;
    } cases[] = {{100, 0, true}, {112, 7, true}, {99, 0, false}, {113, 0, false}, {105, 8, false}};
    for (const Case& c : cases) {
        Mgr::SetCell(QStringLiteral("v"), c.y, c.x, false);
        EXPECT_EQ(engine.View().IsDirty(c.x, c.y - 100), c.marked) << c.x << "," << c.y;
    }
}

TEST(StyleCode, IntegersAndColourTexts) {
    // ReadInteger accepts an optional sign and decimal, $ or 0x hex. Hex of up to 32 significant
    // bits wraps to signed, so $FFFFFFFF is -1, and leading zeros are allowed. Decimal beyond
    // int32, a blank, a fraction, a bare $ and hex over 32 bits give no value.
    struct Case {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {{"12", 12},
                 {"-7", -7},
                 {"+3", 3},
                 {"$FF", 255},
                 {"0x1f", 31},
                 {"$FFFFFFFF", -1},
                 {"-$10", -16},
                 {"2147483647", INT32_MAX},
                 {"-2147483648", INT32_MIN},
                 {"2147483648", {}},
                 {"", {}},
                 {"$", {}},
                 {" 1", {}},
                 {"1.5", {}},
                 {"$1FFFFFFFF", {}},
                 {"$0000000000FF", 255}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadInteger(QString::fromLatin1(c.text)), c.value) << c.text;

    // Every one of the 52 named colours is written by its name and read back from its uppercase
    // form.
    int count = 0;
    const ColorName* names = ColorNames(&count);
    ASSERT_EQ(count, 52);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromLatin1(names[i].Name);
        EXPECT_EQ(ColorToString(names[i].Value), name);
        EXPECT_EQ(StringToColor(name.toUpper()), names[i].Value);
    }
    // Unnamed colours are written as $ and eight hex digits, the high byte kept.
    EXPECT_EQ(ColorToString(0x00D7821A), QStringLiteral("$00D7821A"));
    EXPECT_EQ(ColorToString(static_cast<TColor>(0xFF000019)), QStringLiteral("$FF000019"));
    EXPECT_EQ(StringToColor(QStringLiteral("clNotAColour")), std::nullopt);
}

TEST(StyleCode, CheckValidStringRefusesReservedSeparators) {
    test::ScriptedPrompts prompts;
    EngineScope engine(&prompts);
    // "<|" without "=" and bars between ordinary blanks are allowed and ask nothing.
    EXPECT_NO_THROW(Mgr::CheckValidString(QStringLiteral("a <| b | c")));
    EXPECT_TRUE(prompts.Asked.isEmpty());
    for (const QString& bad : {QStringLiteral("x<|=y"), QStringLiteral("a\u2800|\u2800b")}) {
        // Asked is cleared for each refused text, so each must raise exactly one warning prompt
        // before ESilentAbort is thrown.
        prompts.Asked.clear();
        EXPECT_THROW(Mgr::CheckValidString(bad), ESilentAbort);
        ASSERT_EQ(prompts.Asked.size(), 1);
        EXPECT_EQ(prompts.Asked[0].Caption, QStringLiteral("Attention!"));
        EXPECT_EQ(prompts.Asked[0].Text, DIALOGS(109));
        EXPECT_EQ(prompts.Asked[0].MessageKind, ctWarning);
        EXPECT_EQ(prompts.Asked[0].Buttons, Buttons(mbOK));
    }
}

} // namespace
