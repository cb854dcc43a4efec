// The layout manager: the check of its values, the themes, the window's controls over a values
// record, and Save's applying to the document, including a resize that runs out of memory.
#include "services/layout/FontListDelegate.h"
#include "services/layout/LayoutApply.h"
#include "services/layout/LayoutCheck.h"
#include "services/layout/LayoutTexts.h"
#include "services/layout/LayoutThemes.h"
#include "services/layout/LayoutValues.h"
#include "services/layout/ColorSwatch.h"
#include "services/layout/TDesignManager.h"

#include "engine/grid/Mgr.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/controls/CSlider.h"
#include "services/settings/SettingsFile.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include "TempHome.h"
#include "kit/FindControl.h"
#include "kit/ModalDriver.h"
#include "view/WaitFor.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QMap>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::Find;

// Builds a record with the array size as typed text and the page size as numbers, 8 columns by 12
// lines unless given; every other field keeps its default.
TLayoutValues Values(const char* columns, const char* rows, int colons = 8, int lines = 12) {
    TLayoutValues v;
    v.Columns = QString::fromUtf8(columns);
    v.Rows = QString::fromUtf8(rows);
    v.Colons = colons;
    v.Lines = lines;
    return v;
}

// The exact texts CheckLayout produces; the cases compare them word for word.
const QString Empty = QStringLiteral("Array size cannot be empty!");
const QString NotANumber = QStringLiteral("The Values are Invalid");
const QString BelowPage = QStringLiteral("The array size cannot be smaller than the page size!");
const QString TooBig = QStringLiteral("The value is too big. ( > 10000000 )");

TEST(LayoutCheckTest, MessagesComeInOrderAndDecideValidity) {
    test::TempHome home;
    struct Case {
        const char* Name;
        TLayoutValues Values;
        QStringList Messages;
        bool Valid;
        bool Question;
    };
    // Three picture records: one enabled with a path the checker reports missing, the same one
    // switched off, and one whose size also brings the memory question.
    TLayoutValues picture = Values("8", "1728");
    picture.PictureEnabled = true;
    picture.PicturePath = QStringLiteral("/nowhere/sky.jpg");
    TLayoutValues pictureOff = picture;
    pictureOff.PictureEnabled = false;
    TLayoutValues bigWithPicture = Values("100000", "100000");
    bigWithPicture.PictureEnabled = true;
    bigWithPicture.PicturePath = QStringLiteral("/nowhere/sky.jpg");
    const QString missing = QStringLiteral("The file /nowhere/sky.jpg does not exist");
    // Size fields are trimmed before they are read. Below the page means fewer columns than Colons
    // or fewer lines than Lines, so 8 columns under a page of 10 fail, and so does -5. 10000000 is
    // the largest size allowed. With both fields at fault, the columns' message comes first.
    const QList<Case> cases = {
        {"the start size", Values("8", "1728"), {}, true, false},
        {"blanks around numbers", Values(" 12 ", "300 "), {}, true, false},
        {"columns below Colons", Values("8", "1728", 10), {BelowPage}, false, false},
        {"lines below the page", Values("20", "11", 8, 12), {BelowPage}, false, false},
        {"a negative size is below the page", Values("-5", "100"), {BelowPage}, false, false},
        {"an empty field", Values("", "100"), {Empty}, false, false},
        {"a blank field", Values("20", "  "), {Empty}, false, false},
        {"not a number", Values("12abc", "100"), {NotANumber}, false, false},
        {"beyond 32 bits", Values("99999999999", "100"), {NotANumber}, false, false},
        {"empty and not a number", Values("", "x"), {Empty, NotANumber}, false, false},
        {"columns too big", Values("10000001", "100"), {TooBig}, false, false},
        {"exactly the limit", Values("10000000", "12"), {}, true, false},
        {"both too big", Values("20000000", "20000000"), {TooBig, TooBig}, false, false},
        {"below the page and too big", Values("5", "20000000"), {BelowPage, TooBig}, false, false},
        {"a missing picture does not invalidate", picture, {missing}, true, false},
        {"a switched-off picture is not looked for", pictureOff, {}, true, false},
        {"46339 squared fits in 32 bits", Values("46339", "46339"), {}, true, false},
        {"46340 squared does not", Values("46340", "46340"), {}, true, true},
        {"100000 by 100000", Values("100000", "100000"), {}, true, true},
        {"the picture message comes before the question", bigWithPicture, {missing}, true, true},
        {"no question for invalid values", Values("10000001", "10000000"), {TooBig}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The file-exists callback always answers false, so an enabled picture is always reported
        // missing.
        const TLayoutCheck check = CheckLayout(c.Values, [](const QString&) { return false; });
        QStringList texts;
        // Every message, the picture one included, is an information prompt titled Invalid Value
        // with only an OK button.
        for (const TLayoutPrompt& m : check.Messages) {
            texts << m.Text;
            EXPECT_EQ(m.Caption, u"Invalid Value");
            EXPECT_EQ(m.Kind, ctInformation);
            EXPECT_EQ(m.Buttons, Buttons(mbOK));
        }
        EXPECT_EQ(texts, c.Messages);
        EXPECT_EQ(check.Valid, c.Valid);
        ASSERT_EQ(check.MemoryQuestion.has_value(), c.Question);
        if (c.Question) {
            EXPECT_EQ(check.MemoryQuestion->Caption, u"Warning");
            EXPECT_EQ(check.MemoryQuestion->Text,
                      u"You are about to occupy a unsafe amount of memory. Proceeding may crash the "
                      u"application. Are you sure you wish to proceed?");
            EXPECT_EQ(check.MemoryQuestion->Kind, ctError);
            EXPECT_EQ(check.MemoryQuestion->Buttons, Buttons(mbYes, mbNo));
        }
    }
}

// ErrorFree shows the messages, then asks; only Yes makes large values valid.
TEST(LayoutCheckTest, ErrorFreeShowsTheMessagesThenAsks) {
    // A fresh home for each answer keeps the recorded prompts apart. The first answer closes the
    // picture message and the second answers the memory question; only Yes makes ErrorFree return
    // true.
    for (const int answer : {int(mrYes), int(mrNo), int(mrCancel)}) {
        test::TempHome home;
        home.Prompts.DialogAnswers = {mrOk, answer};
        TLayoutValues v = Values("100000", "100000");
        v.PictureEnabled = true;
        v.PicturePath = QStringLiteral("/nowhere/sky.jpg");
        EXPECT_EQ(ErrorFree(CheckLayout(v, [](const QString&) { return false; })), answer == mrYes);
        ASSERT_EQ(home.Prompts.Asked.size(), 2);
        EXPECT_EQ(home.Prompts.Asked[0].Text, u"The file /nowhere/sky.jpg does not exist");
        EXPECT_EQ(home.Prompts.Asked[1].Caption, u"Warning");
        EXPECT_EQ(home.Prompts.Asked[1].MessageKind, ctError);
    }
    test::TempHome home;
    // Two empty fields give a single message, and ErrorFree then returns false without asking
    // anything more.
    EXPECT_FALSE(ErrorFree(CheckLayout(Values("", ""), {})));
    ASSERT_EQ(home.Prompts.Asked.size(), 1);
    EXPECT_EQ(home.Prompts.Asked[0].Text, Empty);
}

class LayoutWindowTest : public ::testing::Test {
protected:
    // The style-offer flag belongs to the process, so it is cleared before and after each test to
    // keep a No to all from silencing other tests. The services record each style switched to,
    // treat only paths ending in here.jpg as existing, return Picked as the chosen picture, and
    // record the window the backups open over.
    LayoutWindowTest() {
        Home.MakeAppData();
        StyleOfferDeclined() = false;
        Services.SwitchStyle = [this](const QString& style) { Styles << style; };
        Services.FileExists = [](const QString& path) { return path.endsWith(u"here.jpg"); };
        Services.PickPicture = [this](const QString&) { return Picked; };
        Services.OpenBackups = [this](QWidget* over) { BackupsOver = over; };
    }
    ~LayoutWindowTest() override { StyleOfferDeclined() = false; }

    std::unique_ptr<TDesignManager> Open(const TLayoutValues& v) {
        return std::make_unique<TDesignManager>(v, Services);
    }

    test::TempHome Home;
    TDesignManagerServices Services;
    QStringList Styles;
    QString Picked;
    QWidget* BackupsOver = nullptr;
};

// Every field differs from its default, so a field the controls drop shows up in the round trip.
TLayoutValues Sample() {
    TLayoutValues v;
    v.FontName = QStringLiteral("DejaVu Serif");
    v.InfoTextBold = true;
    v.Colons = 14;
    v.Lines = 40;
    v.Columns = QStringLiteral("30");
    v.Rows = QStringLiteral("5000");
    v.Colors = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777};
    v.BottomPane = false;
    v.EnableTopInfoBox = false;
    v.CellHoverHighlight = false;
    v.LineHighlight = true;
    v.HoverOpacity = 90;
    v.EnableNumberBoxLines = true;
    v.PictureEnabled = true;
    v.PicturePath = QStringLiteral("/pictures/here.jpg");
    return v;
}

// The controls show a record and give the same record back; every field reaches a control.
TEST_F(LayoutWindowTest, ControlsCarryEveryValue) {
    const TLayoutValues v = Sample();
    auto w = Open(v);
    // Controls filled from a record read back the same record, an invalid rows text such as oops
    // included.
    EXPECT_EQ(w->ReadControls(), v);
    TLayoutValues other = v;
    other.FontName = QStringLiteral("DejaVu Sans");
    other.InfoTextBold = false;
    other.Colons = 3;
    other.Lines = 99;
    other.Columns = QStringLiteral("31");
    other.Rows = QStringLiteral("oops");
    other.Colors[6] = 0x0000FF;
    other.BottomPane = true;
    other.EnableTopInfoBox = true;
    other.CellHoverHighlight = true;
    other.LineHighlight = false;
    other.HoverOpacity = 215;
    other.EnableNumberBoxLines = false;
    other.PictureEnabled = false;
    other.PicturePath = QStringLiteral("/pictures/other.jpg");
    w->FillControls(other);
    EXPECT_EQ(w->ReadControls(), other);
    // The controls themselves, as a user changes them.
    Find<CCheckBox>(*w, "BPane")->SetChecked(false);
    Find<CSlider>(*w, "HoverOpacity")->SetPosition(10); // held to 25
    Find<QSpinBox>(*w, "E_Edit_1")->setValue(75);        // held to 60
    Find<QLineEdit>(*w, "Xdata")->setText(QStringLiteral("64"));
    // The slider and the spin box hold the values set on them to their limits, and ReadControls
    // returns the held values.
    const TLayoutValues read = w->ReadControls();
    EXPECT_FALSE(read.BottomPane);
    EXPECT_EQ(read.HoverOpacity, 25);
    EXPECT_EQ(read.Colons, 60);
    EXPECT_EQ(read.Columns, u"64");
}

// A font the system lacks stays the document's; the page size a document holds outside the
// usual range is kept when nothing is changed.
TEST_F(LayoutWindowTest, KeepsValuesTheControlsWouldNotOffer) {
    TLayoutValues v = Sample();
    v.FontName = QStringLiteral("No Such Font Family");
    v.Colons = 80;
    v.Lines = 5;
    v.Rows = QStringLiteral("5");
    auto w = Open(v);
    EXPECT_EQ(w->ReadControls(), v);
}

TEST_F(LayoutWindowTest, CategoriesShowOnePageWithItsButtonRaised) {
    auto w = Open(Sample());
    EXPECT_EQ(w->CurrentPage(), lpAspect);
    // Each menu button shows its own page and is the only one drawn in the cbprFluent kind; the
    // other buttons use cbprMetroLink.
    for (const TLayoutPage page : {lpPersonalization, lpBackups, lpProperties, lpAspect}) {
        w->MenuButton(page)->click();
        EXPECT_EQ(w->CurrentPage(), page);
        for (int i = 0; i < LayoutPageCount; ++i)
            EXPECT_EQ(w->MenuButton(TLayoutPage(i))->Preset.Kind, i == page ? cbprFluent : cbprMetroLink);
    }
    w->MenuButton(lpBackups)->click();
    // The backups button calls OpenBackups with the window itself as the parent.
    Find<CButton>(*w, "CallBackClt")->click();
    EXPECT_EQ(BackupsOver, w.get());
}

TEST_F(LayoutWindowTest, TheWheelScrollsAPageBy25PixelsANotch) {
    auto w = Open(Sample());
    w->resize(780, 500);
    w->show();
    QScrollArea* area = w->PageArea(lpAspect);
    // A tall page gives the scroll bar a range, and EXPECT_EVENTUALLY waits until the layout has
    // set it.
    area->widget()->setMinimumHeight(3000);
    EXPECT_EVENTUALLY(area->verticalScrollBar()->maximum() > 100);
    const auto wheel = [&](int delta) {
        const QPointF at(10, 10);
        // An angle delta of 120 on the vertical axis is one notch of the wheel.
        QWheelEvent event(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &event);
    };
    // One notch down scrolls 25 pixels, two notches scroll 50 more to 75, and one notch up returns
    // to 50.
    wheel(-120);
    EXPECT_EQ(area->verticalScrollBar()->value(), 25);
    wheel(-240);
    EXPECT_EQ(area->verticalScrollBar()->value(), 75);
    wheel(120);
    EXPECT_EQ(area->verticalScrollBar()->value(), 50);
}

TEST_F(LayoutWindowTest, PictureControlsFollowTheirCheckBox) {
    TLayoutValues v = Sample();
    v.PictureEnabled = false;
    auto w = Open(v);
    auto* path = Find<QLineEdit>(*w, "PBgPath");
    auto* browse = Find<CButton>(*w, "BrowsePicture");
    // The path field and the browse button are enabled only while the picture check box is
    // checked.
    EXPECT_FALSE(path->isEnabled());
    EXPECT_FALSE(browse->isEnabled());
    EXPECT_EQ(path->placeholderText(), u"Image Path (JPEG)");
    Find<CCheckBox>(*w, "PictureBg")->SetChecked(true);
    EXPECT_TRUE(path->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    Picked = QStringLiteral("/pictures/chosen.png");
    browse->click();
    EXPECT_EQ(path->text(), Picked);
    Picked.clear(); // a cancelled choice keeps the field
    browse->click();
    EXPECT_EQ(path->text(), u"/pictures/chosen.png");
}

// Each theme sets the first six swatches and keeps the seventh; the style offer follows.
TEST_F(LayoutWindowTest, ThemesSetSixSwatchesAndKeepTheSeventh) {
    struct Expected {
        const char* Name;
        std::array<TColor, 6> Colors;
        const char* Style;
    };
    const QList<Expected> table = {
        {"Default", {0xF5F5F5, 0x808080, 0x000000, 0x000000, 0xE2E2E2, 0xFFFF00}, "Windows"},
        {"Full Dark", {0x000000, 0xE2E2E2, 0xE2E2E2, 0xE2E2E2, 0x000000, 0x808080}, "Windows10 Dark"},
        {"Dark Purple", {0x37292B, 0x808080, 0xB5E2E1, 0xE2F3F3, 0x5D4548, 0x9CBC1A}, "Tablet Dark"},
        {"Ocean", {0xFF8000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF8A5E, 0xECFE85}, "Windows10 Blue"},
        {"Blue Light", {0xECFE85, 0x808080, 0x000000, 0x000000, 0xFFFFB3, 0xFFFF80}, "Tablet Light"},
        {"Spook Medows", {0xECFE85, 0x808080, 0x000000, 0x000000, 0xFFFFB3, 0xFFBD35}, "Tablet Dark"},
    };
    auto w = Open(Sample());
    QList<QAction*> actions = w->ThemeMenu()->actions();
    ASSERT_EQ(actions.size(), table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].Name);
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(table[i].Name));
        // Yes accepts the style offer every time, so the styles are recorded in theme order and
        // Styles.value(i) belongs to theme i.
        Home.Prompts.DialogAnswers = {mrYes};
        actions[i]->trigger();
        const TLayoutValues v = w->ReadControls();
        for (int s = 0; s < 6; ++s) EXPECT_EQ(v.Colors[s], table[i].Colors[s]) << "swatch " << s + 1;
        // The seventh swatch keeps Sample's 0x777777 through every theme.
        EXPECT_EQ(v.Colors[6], 0x777777);
        EXPECT_EQ(Styles.value(i), QString::fromUtf8(table[i].Style));
    }
    // Each theme asks one question, offering Yes, No and No to all.
    ASSERT_EQ(Home.Prompts.Asked.size(), table.size());
    EXPECT_EQ(Home.Prompts.Asked[0].Caption, u"Apply theme?");
    EXPECT_EQ(Home.Prompts.Asked[0].Text, u"Would you like to automaticly apply the UI theme as well?");
    EXPECT_EQ(Home.Prompts.Asked[0].MessageKind, ctQuestion);
    EXPECT_EQ(Home.Prompts.Asked[0].Buttons, Buttons(mbYes, mbNo, mbNoToAll));
}

TEST_F(LayoutWindowTest, NoToAllStopsTheStyleOfferForTheRun) {
    auto w = Open(Sample());
    Home.Prompts.DialogAnswers = {mrNo, mrNoToAll};
    // Themes 1 and 2 are answered No and No to all, and neither switches a style. A new window
    // then applies Ocean's colours without asking, since the flag outlives the first window.
    w->ChooseTheme(1);
    w->ChooseTheme(2);
    EXPECT_EQ(Home.Prompts.Asked.size(), 2);
    EXPECT_TRUE(Styles.isEmpty());
    auto again = Open(Sample()); // the flag is the process's, not the window's
    again->ChooseTheme(3);
    EXPECT_EQ(Home.Prompts.Asked.size(), 2);
    EXPECT_EQ(again->ReadControls().Colors[0], 0xFF8000);
}

// A click on a swatch opens the kit's colour dialog at the swatch's colour; Ok takes its colour.
TEST_F(LayoutWindowTest, ASwatchTakesTheColourDialogsChoice) {
    auto w = Open(Sample());
    w->show();
    for (const bool confirm : {true, false}) {
        QString shownAt;
        // Runs when the colour dialog opens. It records the text of the seven-character hex field,
        // types #3366CC over it, and presses Ok or Cancel.
        test::WhenModal([&](QDialog* dialog) {
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (edit->maxLength() != 7) continue; // the hexadecimal field
                shownAt = edit->text();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("#3366CC"));
            }
            for (CButton* button : dialog->findChildren<CButton*>())
                if (button->Text() == (confirm ? u"Ok" : u"Cancel")) button->click();
        });
        // Swatch 3 opens at Sample's 0x444444. Ok takes the typed colour and Cancel keeps the old
        // one.
        w->Swatch(3)->click();
        EXPECT_EQ(shownAt, u"#444444");
        EXPECT_EQ(w->ReadControls().Colors[3], confirm ? RgbColor(0x33, 0x66, 0xCC) : 0x444444);
        // The swatch is set back so the Cancel pass opens at the same colour.
        if (confirm) w->Swatch(3)->SetColor(0x444444);
    }
}

// Save keeps the window open on invalid values (on the page that holds them) and accepts
// valid ones; the memory question's No keeps it open.
TEST_F(LayoutWindowTest, SaveClosesOnlyWithValidValues) {
    TLayoutValues v = Sample();
    v.Columns = QStringLiteral("8");
    v.Colons = 10;
    auto w = Open(v);
    w->show();
    // 8 columns under a page of 10 is below the page. One message is shown, the window stays open,
    // and it switches to the Properties page that holds the field.
    w->SaveChangesClick();
    EXPECT_FALSE(w->Accepted());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CurrentPage(), lpProperties);
    ASSERT_EQ(Home.Prompts.Asked.size(), 1);
    EXPECT_EQ(Home.Prompts.Asked[0].Text, BelowPage);

    Find<QLineEdit>(*w, "Xdata")->setText(QStringLiteral("100000"));
    Find<QLineEdit>(*w, "Ydata")->setText(QStringLiteral("100000"));
    // 100000 by 100000 is valid but brings the memory question. No keeps the window open, and that
    // question is the only new prompt.
    Home.Prompts.DialogAnswers = {mrNo};
    w->SaveChangesClick();
    EXPECT_FALSE(w->Accepted());
    EXPECT_EQ(Home.Prompts.Asked.size(), 2);

    Find<QLineEdit>(*w, "Xdata")->setText(QStringLiteral("12"));
    // 12 columns by 100000 lines are accepted and the window closes. The accepted record carries
    // the typed column count and Sample's colours.
    w->SaveChangesClick();
    EXPECT_TRUE(w->Accepted());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->AcceptedValues().Columns, u"12");
    EXPECT_EQ(w->AcceptedValues().Colors, v.Colors);
}

TEST_F(LayoutWindowTest, TheWindowAndItsCategoriesSayWhatTheyAre) {
    auto w = Open(Sample());
    EXPECT_EQ(w->windowTitle(), u"Layout & Design Manager");
    EXPECT_EQ(Find<QLabel>(*w, "Title")->text(), u"Tabrino Database Designer");
    QStringList menus;
    for (int i = 0; i < LayoutPageCount; ++i) menus << w->MenuButton(TLayoutPage(i))->Text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Aspect"), QStringLiteral("Properties"), QStringLiteral("Personalization"), QStringLiteral("Backups")}));
    // One ampersand, the two blanks after it kept.
    EXPECT_EQ(Find<QLabel>(*w, "Wanr")->text(),
              u"Be careful! Changing these some of these settings can affect data &  permanently "
              u"remove cell blocks. Make sure you have a backup!");
    EXPECT_EQ(Find<CButton>(*w, "PreSetter")->Text(), u"💫 Custom Themes");
    EXPECT_EQ(Find<ColorSwatch>(*w, "Col_7")->text(), u"Click Me");
}

// The language files' English reference holds the window's texts at their positions, so that
// every translation is made from what the window shows.
TEST(LayoutTextsTest, TheReferenceHoldsTheWindowsTexts) {
    // Sections start with a bracketed name. Inside [LayoutManager], each line of three
    // tab-separated fields maps its first field, the position, to its third, the English text.
    QFile file(QStringLiteral(TABRINO_SOURCE_DIR "/languages/English.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<int, QString> reference;
    bool inBranch = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) inBranch = line == u"[LayoutManager]";
        const QStringList parts = line.split(u'\t');
        if (inBranch && parts.size() == 3) reference.insert(parts[0].toInt(), parts[2]);
    }
    QMap<int, QString> window;
    // The window's text slots give the same kind of map, so a text added, moved or changed on one
    // side alone fails the comparison.
    for (const Lang::TextSlot& slot : LayoutTextSlots()) window.insert(slot.Position, QString::fromUtf8(slot.English));
    EXPECT_EQ(reference, window);
}

// Entries are drawn in their own fonts, made only when painted.
TEST_F(LayoutWindowTest, FontsAreMadeOnlyForTheEntriesDrawn) {
    auto w = Open(Sample());
    auto* list = Find<QComboBox>(*w, "FontsLister");
    auto* delegate = dynamic_cast<FontListDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // No font exists until an entry is drawn. Asking for one entry's font makes exactly one, in
    // that family at the list's point size.
    EXPECT_EQ(delegate->FontsMade(), 0);
    const QFont base = list->font();
    const QFont drawn = delegate->EntryFont(QStringLiteral("DejaVu Serif"), base);
    EXPECT_EQ(drawn.families().value(0), u"DejaVu Serif");
    EXPECT_EQ(drawn.pointSizeF(), base.pointSizeF());
    EXPECT_EQ(delegate->FontsMade(), 1);
    // A symbol font's name is drawn in the list's font, where it can be read.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Symbol))
        EXPECT_EQ(delegate->EntryFont(family, base).families().value(0), base.families().value(0)) << family.toStdString();
}

// Save's values reach the document and the settings; the document is marked changed, the grid
// resized with the cells that fit, the picture loaded and the settings file written.
class LayoutApplyTest : public ::testing::Test {
protected:
    struct Hooks : ViewHooks {
        int PictureLoads = 0;
        void LoadBackGroundImage() override { ++PictureLoads; }
    };
    LayoutApplyTest() {
        Home.MakeAppData();
        Previous = Mgr::Context().Hooks;
        Mgr::Context().Hooks = &Recorder;
        Document& d = Mgr::Doc();
        d.ArraySize = {10, 200};
        Mgr::SetArrayLimits();
        d.Cells.SetText(2, 3, u"kept");
        d.Cells.SetText(150, 9, u"far");
        d.ColumnTitles[9] = QStringLiteral("Tenth");
        d.FavoriteLines[150] = true;
        d.DocumentModified = false;
    }
    ~LayoutApplyTest() override { Mgr::Context().Hooks = Previous; }

    test::TempHome Home;
    Hooks Recorder;
    ViewHooks* Previous = nullptr;
};

TEST_F(LayoutApplyTest, ValuesRoundTripIntoTheDocument) {
    Document& d = Mgr::Doc();
    // The colours map to the grid settings: index 0 is the background, 4 the top box, 5 the line
    // highlight and 6 the cell highlight.
    TLayoutValues v = LayoutValuesOf(d, UserSettings());
    EXPECT_EQ(v.Columns, u"10");
    EXPECT_EQ(v.Rows, u"200");
    EXPECT_EQ(v.Colors[0], d.GridSettings.Colors.BackGround);
    EXPECT_EQ(v.Colors[6], d.GridSettings.Colors.CellHigh);
    TLayoutValues changed = Sample();
    changed.Columns = QStringLiteral("30");
    changed.Rows = QStringLiteral("100");
    EXPECT_EQ(ApplyLayout(changed, UserSettings()), TLayoutResize::Resized);

    EXPECT_EQ(LayoutValuesOf(d, UserSettings()), changed);
    EXPECT_EQ(d.ArraySize, (TPoint{30, 100}));
    EXPECT_EQ(d.GridSettings.Colors.LineHigh, 0x666666);
    EXPECT_EQ(d.GridSettings.Colors.TopBox, 0x555555);
    EXPECT_TRUE(d.DocumentModified);
    EXPECT_EQ(d.Cells.Text(2, 3), u"kept");
    EXPECT_EQ(d.Cells.Text(150, 9), QString()); // beyond the new lines
    EXPECT_EQ(Recorder.PictureLoads, 1);
    // The bottom pane and the top box lines are in the settings file.
    const QStringList lines = SettingsFile::Lines(UserSettings());
    // The same line index holds the same text in memory and in the file, whose lines end in CR LF.
    EXPECT_EQ(lines[3], u"Hide Bottom Pane: false");
    EXPECT_EQ(lines[10], u"No Line on Nr. bar: true");
    EXPECT_EQ(QString::fromUtf8(test::TempHome::ReadFile(AppData() + QStringLiteral("useroptions.cfg")))
                  .split(QStringLiteral("\r\n")).value(3),
              u"Hide Bottom Pane: false");
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
}

// A resize that runs out of memory keeps the document's size and every cell, title and
// favourite mark; the other values stay applied and "Data Overflow" tells what happened.
TEST_F(LayoutApplyTest, AFailedResizeKeepsTheOldSizeAndLosesNothing) {
    Document& d = Mgr::Doc();
    const TSheetSettings sheet = d.GridSettings.Sheet;
    struct Case {
        const char* Name;
        const char* Columns;
        const char* Rows;
        std::function<void()> Resize;
    };
    // Each case also asks for a page of 3 by 15 and a new background colour. The page stays with
    // the old grid, while the colour is applied.
    const QList<Case> cases = {
        // The engine refuses a side beyond its limit as it refuses an allocation that fails.
        {"the engine's own refusal", "10000001", "100", {}},
        // Half-way: the lines already cut to the new size when the allocation fails.
        {"a failure half-way", "4", "20", [] {
             // Cuts the cells and titles to the new size, as a resize in progress would, then
             // fails. ApplyLayout must bring back the 10 by 200 grid with all its contents.
             Mgr::Doc().Cells.Resize(4, 20);
             Mgr::Doc().ColumnTitles.resize(4);
             throw std::bad_alloc();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Home.Prompts.Asked.clear();
        TLayoutValues v = LayoutValuesOf(d, UserSettings());
        v.Columns = QString::fromUtf8(c.Columns);
        v.Rows = QString::fromUtf8(c.Rows);
        v.Colons = 3;
        v.Lines = 15;
        v.Colors[0] = 0x123456;
        // Both cases return KeptOldSize and keep size, page, cells, title and mark as they were.
        // The colour is still applied, the document is marked changed, and one Data Overflow error
        // names the requested size.
        EXPECT_EQ(ApplyLayout(v, UserSettings(), c.Resize), TLayoutResize::KeptOldSize);
        EXPECT_EQ(d.ArraySize, (TPoint{10, 200}));
        EXPECT_EQ(d.Cells.Columns(), 10);
        EXPECT_EQ(d.Cells.LineCount(), 200);
        EXPECT_EQ(d.GridSettings.Sheet.Colons, sheet.Colons);
        EXPECT_EQ(d.GridSettings.Sheet.Lines, sheet.Lines);
        EXPECT_EQ(d.Cells.Text(2, 3), u"kept");
        EXPECT_EQ(d.Cells.Text(150, 9), u"far");
        EXPECT_EQ(d.ColumnTitles.at(9), u"Tenth");
        EXPECT_TRUE(d.FavoriteLines.at(150));
        EXPECT_EQ(d.GridSettings.Colors.BackGround, 0x123456);
        EXPECT_TRUE(d.DocumentModified);
        ASSERT_EQ(Home.Prompts.Asked.size(), 1);
        EXPECT_EQ(Home.Prompts.Asked[0].Caption, u"Data Overflow");
        EXPECT_EQ(Home.Prompts.Asked[0].MessageKind, ctError);
        EXPECT_EQ(Home.Prompts.Asked[0].Text,
                  QStringLiteral("There is not enough memory for a grid of %1 columns and %2 lines. "
                                 "The document keeps its size of 10 columns and 200 lines; nothing "
                                 "was lost.")
                      .arg(QString::fromUtf8(c.Columns), QString::fromUtf8(c.Rows)));
        // The settings file is still written, even though the resize failed.
        EXPECT_TRUE(QFileInfo::exists(AppData() + QStringLiteral("useroptions.cfg")));
    }
}

} // namespace
} // namespace tabrino
