/*
 * Tests the popup picker and the PickWriters functions, which write styling to every cell in the
 * selection, and the editor commands that open the picker's pages. The fixture resizes the grid to
 * 6 x 10 for each test. Select sets the selection corners directly in the view. Style reads one
 * cell's styling. Press clicks a button by object name on the page the picker's stack is showing,
 * so StartInterfaceAt must pick the page first. Most checks read back styling through
 * Mgr::Doc().Cells.
 */
#include "view/features/EditorFeatures.h"
#include "view/picker/PickWriters.h"
#include "view/picker/TPopPick.h"

#include "engine/GridFixtures.h"
#include "engine/ScriptedPrompts.h"
#include "engine/grid/Mgr.h"

#include "kit/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using namespace Qt::StringLiterals;

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        test::SizeGrid(6, 10);
    }
    static void Select(TPoint anchor, TPoint end) {
        Mgr::View().SelectionAnchor = anchor;
        Mgr::View().SelectionEnd = end;
    }
    // Cells.Style takes the row first, so Style(x, y) passes (y, x).
    static const TCellStyling& Style(int x, int y) { return Mgr::Doc().Cells.Style(y, x); }
    // Walks the whole grid, adding 1 for each cell whose styling passes the test.
    static int CellsWith(bool (*test)(const TCellStyling&)) {
        int n = 0;
        for (int y = 0; y < Mgr::ArraySize().Y; ++y)
            for (int x = 0; x < Mgr::ArraySize().X; ++x) n += test(Style(x, y));
        return n;
    }
    // Clicks the named button of the page shown.
    void Press(const char* name) {
        QWidget* page = picker->Contain()->currentWidget();
        auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
        // The name is streamed into the failure message, so a missing button names itself.
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // The application exists before the windows below are made (each test may run alone).
    QApplication& app = test::EnsureApp();
    test::ScriptedPrompts prompts;
    // The scope keeps the address of prompts, which is declared above it and so outlives it.
    EngineScope scope{&prompts};
    std::unique_ptr<TPopPick> picker = std::make_unique<TPopPick>();
};

TEST_F(PickerTest, SwatchColoursTheSelectionFromEitherCorner) {
    // The same rectangle is given with its corners in both orders; columns 1..3 by rows 2..5 make
    // 3 * 4 = 12 coloured cells either way.
    for (auto [anchor, end] : {std::pair{TPoint{3, 5}, TPoint{1, 2}}, std::pair{TPoint{1, 2}, TPoint{3, 5}}}) {
        test::SizeGrid(6, 10);
        Select(anchor, end);
        picker->StartInterfaceAt(puSetCellColor, {0, 0});
        EXPECT_TRUE(picker->isVisible());
        Press("Swatch2");
        // A swatch click writes and closes the picker.
        EXPECT_FALSE(picker->isVisible());
        // Exactly the 12 selected cells are coloured, so nothing outside the rectangle is touched.
        EXPECT_EQ(CellsWith([](const TCellStyling& s) { return s.enb_cellcolor; }), 12);
        for (int x = 1; x <= 3; ++x)
            for (int y = 2; y <= 5; ++y) EXPECT_EQ(Style(x, y).customcellcolor, TColor(0x5EF3FB));
        EXPECT_TRUE(Mgr::Doc().SnapshotRequested);
    }
    picker->StartInterfaceAt(puSelectCellFont, {0, 0});
    // The font page's swatch sets the font colour of the selection from the last pass, columns
    // 1..3 and rows 2..5, which includes (2, 3).
    Press("Swatch11");
    EXPECT_TRUE(Style(2, 3).enb_fontcolor);
    EXPECT_EQ(Style(2, 3).customfontcolor, TColor(0));
    picker->StartInterfaceAt(puSetCellColor, {0, 0});
    // Clear removes the cell colour from all cells it had coloured.
    Press("Clear");
    EXPECT_EQ(CellsWith([](const TCellStyling& s) { return s.enb_cellcolor; }), 0);
}

TEST_F(PickerTest, ColourDialogChoiceOrCancel) {
    Select({0, 0}, {0, 1});
    // Stands in for the colour dialog; returning true with a colour means that colour is applied.
    picker->ChooseColor = [](TColor& c) { c = 0x123456; return true; };
    picker->StartInterfaceAt(puSetBorderColor, {0, 0});
    Press("MoreColors");
    EXPECT_EQ(Style(0, 1).customcellbordercolor, 0x123456);
    // Returning false stands for a cancelled dialog: the picker closes and nothing is written.
    picker->ChooseColor = [](TColor&) { return false; };
    picker->StartInterfaceAt(puSetCellColor, {0, 0});
    Press("MoreColors");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(Style(0, 1).enb_cellcolor);
}

TEST_F(PickerTest, BorderThicknessDefaultsAndStyleOff) {
    Select({0, 0}, {1, 0});
    TCellStyling thick;
    thick.customcellborderthick = 4;
    thick.customcellborder = 3;
    // Row 0, column 1, which Style reads as Style(1, 0).
    Mgr::Doc().Cells.SetStyle(0, 1, thick);
    PickWriters::ApplyBorderColor(0xFF, false);
    // A cell without a thickness gets 1 when it gains a border colour, while the cell already at 4
    // keeps its value.
    EXPECT_EQ(Style(0, 0).customcellborderthick, 1);
    EXPECT_EQ(Style(1, 0).customcellborderthick, 4);
    EXPECT_TRUE(Style(0, 0).enb_cellborder);

    Select({2, 0}, {2, 0});
    PickWriters::ApplyBorderStyle(4);
    // A border style on a cell without a thickness also sets a thickness, here 2.
    EXPECT_EQ(Style(2, 0).customcellborderthick, 2);
    EXPECT_EQ(Style(2, 0).customcellborder, 4);
    // -1 turns the border off but leaves the stored style, so turning it back on can restore 4.
    PickWriters::ApplyBorderStyle(-1);
    EXPECT_FALSE(Style(2, 0).enb_cellborder);
    EXPECT_EQ(Style(2, 0).customcellborder, 4);

    PickWriters::ApplyBorderColor(0, true);
    // With true as the second argument, the border stays off and the thickness is left at 2.
    EXPECT_FALSE(Style(2, 0).enb_cellborder);
    EXPECT_EQ(Style(2, 0).customcellborderthick, 2);
    PickWriters::ApplyBorderThickness(1, true);
    EXPECT_EQ(Style(2, 0).customcellborderthick, 1);
}

TEST_F(PickerTest, ThicknessInputWritesOnlyANumber) {
    Select({0, 0}, {0, 0});
    picker->StartInterfaceAt(puSetBorderThick, {0, 0});
    // The null string, the empty string and "x7" are each refused, leaving the picker open and the
    // thickness at 0; only "7" is written.
    prompts.QueryAnswers = {QString(), QStringLiteral(""), QStringLiteral("x7"), QStringLiteral("7")};
    for (int i = 0; i < 3; ++i) {
        Press("ThickX");
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(Style(0, 0).customcellborderthick, 0);
    }
    Press("ThickX");
    EXPECT_EQ(Style(0, 0).customcellborderthick, 7);
    EXPECT_TRUE(Style(0, 0).enb_cellborder);
    // The first prompt must ask for a number and accept digits only.
    ASSERT_FALSE(prompts.Asked.isEmpty());
    EXPECT_EQ(prompts.Asked[0].Caption, QStringLiteral("Enter a number"));
    EXPECT_TRUE(prompts.Asked[0].NumbersOnly);
    picker->StartInterfaceAt(puSetBorderThick, {0, 0});
    Press("Thick3");
    EXPECT_EQ(Style(0, 0).customcellborderthick, 3);
}

TEST_F(PickerTest, FontPageIsPresetFromTheAnchorAndApplied) {
    TCellStyling s;
    s.enb_fontnm = true;
    s.customfontnm = QStringLiteral("DejaVu Serif");
    s.enb_fontitalic = true;
    Mgr::Doc().Cells.SetStyle(4, 2, s);
    // The anchor (2, 4) is the cell styled above (row 4, column 2), so the font page is preset
    // from it rather than from the other corner.
    Select({2, 4}, {3, 4});
    picker->StartInterfaceAt(puSetFontStyle, {0, 0});
    EXPECT_TRUE(picker->EnableCustomFont->isChecked());
    EXPECT_TRUE(picker->FontList->isEnabled());
    EXPECT_EQ(picker->FontList->currentText(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(picker->ItalicBox->isChecked());
    EXPECT_FALSE(picker->BoldBox->isChecked());
    picker->BoldBox->setChecked(true);
    // Apply writes the page's whole state: the new bold plus the preset italic and font name, here
    // checked on the other selected cell (3, 4).
    Press("FontApply");
    EXPECT_TRUE(Style(3, 4).enb_fontbold);
    EXPECT_TRUE(Style(3, 4).enb_fontitalic);
    EXPECT_EQ(Style(3, 4).customfontnm, QStringLiteral("DejaVu Serif"));

    picker->StartInterfaceAt(puSetFontStyle, {0, 0});
    Press("FontReset");
    EXPECT_FALSE(Style(3, 4).enb_fontbold);
    EXPECT_FALSE(Style(3, 4).enb_fontitalic);
    // Reset leaves the custom-font flag on the cell unchanged while clearing bold and italic.
    EXPECT_TRUE(Style(3, 4).enb_fontnm); // the custom-font box keeps its state
}

TEST_F(PickerTest, AlignmentAndClearAllKeepTexts) {
    Select({0, 0}, {1, 1});
    Mgr::SetCell(QStringLiteral("kept"), 1, 1, false);
    PickWriters::ApplyAlignment(3, false);
    PickWriters::ApplyCellColor(0xFF, false);
    PickWriters::ApplyFontStyle({true, QStringLiteral("x"), true, true, true, true});
    EXPECT_EQ(Style(1, 1).customfontalign, 3);
    Select({1, 1}, {0, 0});
    // The 2 x 2 selection, with its corners reversed, gives a return of 4, one for each cell in
    // it.
    EXPECT_EQ(PickWriters::ClearAll(), 4);
    EXPECT_EQ(CellsWith([](const TCellStyling& s) { return !s.IsEmptyStyle(); }), 0);
    EXPECT_EQ(Mgr::GetCell(1, 1, false), QStringLiteral("kept"));
    // Without a selection nothing is written.
    Select({-1, -1}, {-1, -1});
    EXPECT_EQ(PickWriters::ApplyCellColor(0xFF, false), 0);
}

TEST_F(PickerTest, PersonaliseCommandsFollowTheSelectionAndOpenTheirPages) {
    EditorFeatures features(nullptr);
    EXPECT_EQ(EditorFeatures::PersonaliseIds().size(), 8);
    Select({-1, -1}, {-1, -1});
    EXPECT_FALSE(EditorFeatures::PersonaliseEnabled());
    Select({0, 0}, {1, 1});
    EXPECT_TRUE(EditorFeatures::PersonaliseEnabled());
    const struct {
        const char* id;
        TPickUI page;
    } cases[] = {{"Ac_CellColor", puSetCellColor},     {"Ac_FontColor", puSelectCellFont},
                 {"Ac_FontStyling", puSetFontStyle},   {"Ac_BorderStyle", puSetBorderStyle},
                 {"Ac_BorderColor", puSetBorderColor}, {"Ac_BorderWidth", puSetBorderThick},
                 {"Ac_AlignFont", puSetFontAlign}};
    for (const auto& c : cases) {
        const auto run = features.Handler(QString::fromLatin1(c.id));
        ASSERT_TRUE(bool(run)) << c.id;
        run();
        EXPECT_TRUE(features.Picker().isVisible()) << c.id;
        EXPECT_EQ(features.Picker().Page(), c.page) << c.id;
        // Each page's enum value is also its index in the picker's stacked widget.
        EXPECT_EQ(features.Picker().Contain()->currentIndex(), int(c.page)) << c.id;
    }
    PickWriters::ApplyCellColor(0xFF, false);
    features.Handler(u"Ac_ClearAll"_s)();
    EXPECT_TRUE(Style(1, 1).IsEmptyStyle());
    // An id that is not a personalise command yields an empty handler.
    EXPECT_FALSE(bool(features.Handler(u"Ac_Save"_s)));
}

TEST_F(PickerTest, PlacementStaysTenPixelsInsideTheWorkArea) {
    const QRect area(0, 0, 1600, 1000);
    EXPECT_EQ(TPopPick::PlaceWithin({100, 100}, area), QPoint(100, 100));
    // (1500, 950) would overflow a 300 x 200 picker, so each axis is pulled back to edge - size -
    // 10: 1600 - 300 - 10 = 1290 and 1000 - 200 - 10 = 790.
    EXPECT_EQ(TPopPick::PlaceWithin({1500, 950}, area), QPoint(1600 - 300 - 10, 1000 - 200 - 10));
    // 1300 + 300 = 1600 and 800 + 200 = 1000 reach the edge without crossing it, so the point is
    // kept and no margin is applied.
    EXPECT_EQ(TPopPick::PlaceWithin({1300, 800}, area), QPoint(1300, 800)); // fits exactly
}

} // namespace
} // namespace tabrino
