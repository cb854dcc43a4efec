/*
 * Tests the settings window TSettings end to end against a temporary home. The fixture points the
 * workspace and file types at test folders and records the window's outside services in fields the
 * tests read. A window opens over the current UserSettings, and its controls are found by object
 * name and changed. SaveBtClick then validates and may ask about moving the workspace. On success
 * it marks the window accepted, with AcceptedValues that ApplyAcceptedSettings puts into effect.
 * Further tests cover range clamping, validation pages, storage counting on the worker pool, file
 * associations, page switching, wheel scrolling, caption fitting and where each text comes from.
 */
#include "services/settings/ColorSwatches.h"
#include "services/settings/SettingsFile.h"
#include "services/settings/SettingsIO.h"
#include "services/settings/SettingsRules.h"
#include "services/settings/SettingsSave.h"
#include "services/settings/SettingsTexts.h"
#include "services/settings/StorageUsage.h"
#include "services/settings/TSettings.h"
#include "services/settings/WorkspaceEvents.h"
#include "services/styles/InterfaceStyles.h"

#include "base/SizeText.h"
#include "engine/analysis/WorkerPool.h"
#include "engine/seams/MessageTables.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/controls/CSlider.h"
#include "kit/drawing/KitValues.h"
#include "platform/DesktopFileTypes.h"

#include "TempHome.h"
#include "kit/FindControl.h"
#include "view/HeldPool.h"
#include "view/WaitFor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace tabrino {
namespace {

using test::Find;

// A home, a workspace with one document, file types kept in the test's folders, and the
// outside services of the window recorded.
class SettingsWindowTest : public ::testing::Test {
protected:
    // Types is initialised from Home's paths, which works because Home is declared, and so
    // constructed, before Types.
    SettingsWindowTest()
        : Types(FileTypeFolders{Home.Path(QStringLiteral("data")), Home.Path(QStringLiteral("system")), false}) {
        Home.MakeAppData();
        Workspace = Home.Path(QStringLiteral("docs/Tabrino/"));
        QDir().mkpath(Workspace);
        // A 1000-byte document gives the workspace a known size for the storage count.
        test::TempHome::WriteFile(Workspace + QStringLiteral("database.tabrino"), QByteArray(1000, 'd'));
        UserSettings().Workspace = Workspace;
        ApplyAppearance(UserSettings());
        Services.Languages.Chosen = [this](const QString& name) { LanguagesChosen << name; };
        Services.PlaySound = [this](int index) { SoundsPlayed << index; };
        // The picker returns whatever the test has put in Picked, which is empty until a test sets
        // it.
        Services.PickFolder = [this](const QString&) { return Picked; };
        Services.Executable = QStringLiteral("/opt/tabrino/tabrino");
    }

    // Each call makes a new window over the current UserSettings and the recorded services, and
    // the caller owns it.
    std::unique_ptr<TSettings> Open() { return std::make_unique<TSettings>(UserSettings(), Services); }

    test::TempHome Home;
    ScopedFileTypeFolders Types;
    QString Workspace;
    SettingsWindowServices Services;
    QStringList LanguagesChosen;
    QList<int> SoundsPlayed;
    QString Picked;
};

TEST_F(SettingsWindowTest, ClosingWithoutSaveChangesOnlyWhatActsAtOnce) {
    // The lines are taken before the window opens, so any difference afterwards comes from the
    // window.
    const QStringList before = SettingsFile::Lines(UserSettings());
    auto w = Open();
    w->show();
    Find<CCheckBox>(*w, "HighPerfUndo")->SetChecked(true);
    Find<CSlider>(*w, "ScrollEd")->SetPosition(40);
    Find<QLineEdit>(*w, "workpath")->setText(Home.Path(QStringLiteral("elsewhere")));
    Find<QComboBox>(*w, "themselect")->setCurrentIndex(3);
    w->ShowPage(spExperience);
    auto* swatches = Find<ColorSwatches>(*w, "Swatches");
    QTest::mouseClick(swatches, Qt::LeftButton, {}, swatches->SwatchRect(5).center());
    // A click starts the marker sliding toward the swatch. The wait lets the slide finish before
    // the marker's position is checked.
    EXPECT_EVENTUALLY(!swatches->Sliding());
    EXPECT_EQ(swatches->MarkerX(), swatches->SwatchRect(5).x());
    w->close();

    // Closing does not accept, so the checkbox, slider, path and style changes are dropped.
    EXPECT_FALSE(w->Accepted());
    QStringList expected = before;
    expected[16] = QStringLiteral("Color ID: 5"); // the swatch acts at once
    EXPECT_EQ(SettingsFile::Lines(UserSettings()), expected);
    // No settings file is written, and the typed folder is not created.
    EXPECT_FALSE(QFileInfo::exists(AppData() + QStringLiteral("useroptions.cfg")));
    EXPECT_FALSE(QFileInfo::exists(Home.Path(QStringLiteral("elsewhere"))));
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
}

TEST_F(SettingsWindowTest, SaveAppliesAndWritesTheFile) {
    auto w = Open();
    Find<CCheckBox>(*w, "HighPerfUndo")->SetChecked(true);
    Find<CCheckBox>(*w, "DisableItemHighl")->SetChecked(true);
    Find<CSlider>(*w, "ScrollEd")->SetPosition(40);
    // AutoSaveInterval position 2 comes out as 60000 ms below.
    Find<CSlider>(*w, "AutoSaveInterval")->SetPosition(2);
    Find<CSlider>(*w, "DragOrSelection")->SetPosition(1);
    Find<QSpinBox>(*w, "LineHeight")->setValue(60);
    Find<QComboBox>(*w, "themselect")->setCurrentIndex(3);
    Find<QComboBox>(*w, "NotifSound")->setCurrentIndex(1);
    auto* swatches = Find<ColorSwatches>(*w, "Swatches");
    QTest::mouseClick(swatches, Qt::LeftButton, {}, swatches->SwatchRect(1).center());
    w->SaveBtClick();
    ASSERT_TRUE(w->Accepted());
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty()); // the workspace did not change
    // The checks below follow ApplyAcceptedSettings, which takes the accepted values into
    // UserSettings, the button globals and the settings file.
    ApplyAcceptedSettings(w->AcceptedValues());

    const TUserSettings& s = UserSettings();
    EXPECT_TRUE(s.DisableUndoAndRedo);
    EXPECT_FALSE(s.ItemHighlighting);
    EXPECT_EQ(s.ScrollMultiplier, 40);
    EXPECT_EQ(s.AutoSaveInterval, 60000);
    EXPECT_TRUE(s.DragOverSelection);
    EXPECT_EQ(s.AutoLineSizeHeight, 60);
    EXPECT_EQ(s.ThemeIDSelection, 3);
    EXPECT_EQ(s.NotificationSound, 1);
    EXPECT_EQ(s.ColorID, 1);
    EXPECT_EQ(ButtonGlobalPreset, cbprMetro);
    EXPECT_EQ(ButtonGlobalColor, AccentColorOfID(1));
    // Saving queues message 88 first in the engine's queue, shown not minimised.
    EXPECT_EQ(Home.Engine.Queue().Slots()[0].Text, DIALOGS(88));
    EXPECT_FALSE(Home.Engine.Queue().Slots()[0].Minimised);
    QByteArray expected;
    for (const QString& line : SettingsFile::Lines(s)) expected += line.toUtf8() + "\r\n";
    // The file holds each line in UTF-8 with CRLF after it.
    EXPECT_EQ(test::TempHome::ReadFile(AppData() + QStringLiteral("useroptions.cfg")), expected);
}

// Values outside what the controls can show are brought into their range when the window is
// filled, and Save writes the value the control shows.
TEST_F(SettingsWindowTest, OutOfRangeValuesAreShownAndSavedInRange) {
    // From these cases, scrolling is kept between 1 and 80, line height between 5 and 200, and
    // colour between 1 and 6. An auto-save of 120000, which the slider cannot show, comes back as
    // 1800000.
    const struct {
        const char* what;
        std::function<void(TUserSettings&)> set;
        std::function<int(const TUserSettings&)> get;
        int saved;
    } cases[] = {
        {"scroll 500", [](TUserSettings& s) { s.ScrollMultiplier = 500; }, [](const TUserSettings& s) { return s.ScrollMultiplier; }, 80},
        {"scroll -4", [](TUserSettings& s) { s.ScrollMultiplier = -4; }, [](const TUserSettings& s) { return s.ScrollMultiplier; }, 1},
        {"auto-save 120000", [](TUserSettings& s) { s.AutoSaveInterval = 120000; }, [](const TUserSettings& s) { return s.AutoSaveInterval; }, 1800000},
        {"line height 1", [](TUserSettings& s) { s.AutoLineSizeHeight = 1; }, [](const TUserSettings& s) { return s.AutoLineSizeHeight; }, 5},
        {"line height 999", [](TUserSettings& s) { s.AutoLineSizeHeight = 999; }, [](const TUserSettings& s) { return s.AutoLineSizeHeight; }, 200},
        {"editor 3", [](TUserSettings& s) { s.EditorMethod = 3; }, [](const TUserSettings& s) { return s.EditorMethod; }, 1},
        {"sound 7", [](TUserSettings& s) { s.NotificationSound = 7; }, [](const TUserSettings& s) { return s.NotificationSound; }, 1},
        {"sound -1", [](TUserSettings& s) { s.NotificationSound = -1; }, [](const TUserSettings& s) { return s.NotificationSound; }, 0},
        {"button style 9", [](TUserSettings& s) { s.ThemeIDSelection = 9; }, [](const TUserSettings& s) { return s.ThemeIDSelection; }, 6},
        {"colour 0", [](TUserSettings& s) { s.ColorID = 0; }, [](const TUserSettings& s) { return s.ColorID; }, 1},
        {"colour 9", [](TUserSettings& s) { s.ColorID = 9; }, [](const TUserSettings& s) { return s.ColorID; }, 6},
    };
    // ResetUserSettings starts each case from the defaults, so one case's value never carries into
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetUserSettings();
        UserSettings().Workspace = Workspace;
        c.set(UserSettings());
        auto w = Open();
        // Save is clicked without touching a control, so the accepted value is the one the control
        // was filled with.
        w->SaveBtClick();
        ASSERT_TRUE(w->Accepted());
        EXPECT_EQ(c.get(w->AcceptedValues()), c.saved);
    }
}

TEST_F(SettingsWindowTest, ValidationNamesThePageOfTheFirstProblem) {
    test::TempHome::WriteFile(Home.Path(QStringLiteral("a-file")), "x");
    const struct {
        const char* what;
        std::function<void(TUserSettings&)> set;
        std::optional<TSettingsPage> page;
    } cases[] = {
        {"good", [](TUserSettings&) {}, std::nullopt},
        {"no workspace", [](TUserSettings& s) { s.Workspace.clear(); }, spStorage},
        {"relative workspace", [](TUserSettings& s) { s.Workspace = QStringLiteral("docs/Tabrino/"); }, spStorage},
        {"workspace is a file", [this](TUserSettings& s) { s.Workspace = Home.Path(QStringLiteral("a-file")); }, spStorage},
        {"auto-save 120000", [](TUserSettings& s) { s.AutoSaveInterval = 120000; }, spStorage},
        {"scroll 0", [](TUserSettings& s) { s.ScrollMultiplier = 0; }, spUserInterface},
        {"unknown style", [](TUserSettings& s) { s.Theme = QStringLiteral("Nope"); }, spUserInterface},
        {"colour 7", [](TUserSettings& s) { s.ColorID = 7; }, spExperience},
        {"scroll 0 before a bad workspace", [](TUserSettings& s) { s.ScrollMultiplier = 0; s.Workspace.clear(); }, spUserInterface},
    };
    for (const auto& c : cases) {
        TUserSettings s;
        s.Workspace = Workspace;
        c.set(s);
        // ValidateSettings returns the first problem with the page it belongs on, or nothing. The
        // last case shows that an interface problem is reported ahead of a storage problem.
        const auto problem = ValidateSettings(s, &InterfaceStyles::Exists);
        ASSERT_EQ(problem.has_value(), c.page.has_value()) << c.what;
        if (problem) { EXPECT_EQ(problem->Page, *c.page) << c.what; }
    }
}

TEST_F(SettingsWindowTest, SaveWithABadWorkspaceStaysOpenOnTheStoragePage) {
    test::TempHome::WriteFile(Home.Path(QStringLiteral("a-file")), "x");
    const struct {
        QString typed;
        QString caption;
    } cases[] = {
        {QStringLiteral("relative/folder"), QStringLiteral("Settings")},
        {Home.Path(QStringLiteral("a-file/sub")), QStringLiteral("Workspace cannot be created")},
        {Home.Path(QStringLiteral("two/levels")), QStringLiteral("Workspace cannot be created")},
    };
    // A relative path is refused under the window's own caption. A path under a plain file, or one
    // whose parent folder is also missing, cannot be created.
    for (const auto& c : cases) {
        // Prompts are cleared for each case, so the count below sees only this Save.
        Home.Prompts.Asked.clear();
        auto w = Open();
        w->show();
        Find<QLineEdit>(*w, "workpath")->setText(c.typed);
        w->SaveBtClick();
        EXPECT_FALSE(w->Accepted()) << c.typed.toStdString();
        EXPECT_TRUE(w->isVisible());
        // On a refused workspace the window stays open on the Storage page, and UserSettings keeps
        // the old workspace.
        EXPECT_EQ(w->CurrentPage(), spStorage);
        ASSERT_EQ(Home.Prompts.Asked.size(), 1);
        EXPECT_EQ(Home.Prompts.Asked[0].Caption, c.caption);
        EXPECT_EQ(UserSettings().Workspace, Workspace);
    }
}

// The move question: No takes the new folder and leaves the files; Yes moves them, tells the
// listeners and lets the current document follow; refusals and closing the question keep the
// window open with nothing changed.
TEST_F(SettingsWindowTest, AnotherWorkspaceAsksWhetherToMoveTheFiles) {
    const QString document = Workspace + QStringLiteral("database.tabrino");
    const QString target = Home.Path(QStringLiteral("Moved Here"));
    const struct {
        const char* what;
        QString typed;
        QList<int> answers;
        bool accepted;
        bool moved;
        QString warning; // the second prompt's text, when one is expected
    } cases[] = {
        {"same folder without its slash", Workspace.chopped(1), {}, true, false, {}},
        {"No", target, {mrNo}, true, false, {}},
        {"question closed", target, {mrCancel}, false, false, {}},
        {"Yes", target, {mrYes}, true, true, {}},
        {"Yes into itself", Workspace + QStringLiteral("Inner"), {mrYes}, false, false, SettingsText(stNewInsideOld)},
    };
    // The first case types the workspace without its final slash. With the slash added it is the
    // same folder, so no question is asked and nothing moves.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Home.Prompts.Asked.clear();
        Home.Prompts.DialogAnswers = c.answers;
        // The current document is set anew for each case, because a Yes case moves it.
        Mgr::Doc().CurrentDocument = document;
        QList<QStringList> told;
        // The listener is removed right after Save, while told is still alive, so it never
        // outlives the list it captures.
        const int listener = AddWorkspaceMovedListener([&told](const QString& from, const QString& to) { told.append(QStringList{from, to}); });
        auto w = Open();
        Find<QLineEdit>(*w, "workpath")->setText(c.typed);
        w->SaveBtClick();
        RemoveWorkspaceMovedListener(listener);
        EXPECT_EQ(w->Accepted(), c.accepted);
        if (c.accepted) { EXPECT_EQ(w->AcceptedValues().Workspace, WithFinalSlash(c.typed)); }
        // Each answer given means one prompt. The refusal of a folder inside the old one adds one
        // more prompt, whose text is the warning.
        EXPECT_EQ(Home.Prompts.Asked.size(), c.answers.size() + (c.warning.isEmpty() ? 0 : 1));
        // The move question's caption is checked only in the cases that ask it.
        if (!c.answers.isEmpty()) { EXPECT_EQ(Home.Prompts.Asked[0].Caption, DIALOGS(122)); }
        if (!c.warning.isEmpty()) { EXPECT_EQ(Home.Prompts.Asked.back().Text, c.warning); }
        EXPECT_EQ(QFileInfo::exists(document), !c.moved);
        if (c.moved) {
            ASSERT_EQ(told.size(), 1);
            // The listener hears the old workspace and the new one with its slash added.
            EXPECT_EQ(told[0], (QStringList{Workspace, target + u'/'}));
            EXPECT_EQ(Mgr::Doc().CurrentDocument, target + QStringLiteral("/database.tabrino"));
            EXPECT_TRUE(QFileInfo::exists(Mgr::Doc().CurrentDocument));
            // The files are moved back, so the next case starts from the original workspace and
            // document.
            ASSERT_EQ(WorkspaceMove::Move(target, Workspace), TWorkspaceMove::Moved); // back
        } else {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_EQ(Mgr::Doc().CurrentDocument, document);
        }
    }
}

TEST_F(SettingsWindowTest, StorageIsCountedOffTheInterfaceThreadAndDroppedForAClosedWindow) {
    QDir().mkpath(Workspace + QStringLiteral("Templates/t"));
    test::TempHome::WriteFile(Workspace + QStringLiteral("Templates/t/template.tabrino"), QByteArray(2500, 't'));
    // 1000 bytes of document plus 2500 of template give 3500, so files in subfolders are counted.
    EXPECT_EQ(StorageUsage::TotalSize(Workspace), 3500);
    auto w = Open();
    // The count runs on the worker pool, so the text is awaited rather than read at once.
    EXPECT_EVENTUALLY(w->StorageText() == SizeToText(2, 3500));
    EXPECT_EQ(Find<QLabel>(*w, "StorageValue")->text(), SizeToText(2, 3500));

    // The receiver goes while the count waits in the pool: nothing is called.
    bool called = false;
    {
        // HeldPool keeps the pool busy, so the Measure job queued below cannot run until Release.
        test::HeldPool held(WorkerPool());
        auto* receiver = new QObject;
        StorageUsage::Measure(receiver, Workspace, [&called](qint64) { called = true; });
        // The receiver is deleted while its job still waits.
        delete receiver;
        held.Release();
        WorkerPool().waitForDone();
    }
    // Posted results are delivered now, and the callback must not run for a receiver that is
    // already gone.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    // And a window closed before its count came back.
    {
        test::HeldPool held(WorkerPool());
        // A window is made and destroyed while its own count waits in the held pool. Delivering
        // the late result below must not reach the destroyed window.
        Open().reset();
        held.Release();
        WorkerPool().waitForDone();
    }
    QCoreApplication::sendPostedEvents();
}

TEST_F(SettingsWindowTest, FileAssociationsActAtOnce) {
    auto w = Open();
    w->ShowPage(spStorage);
    auto* status = Find<QLabel>(*w, "AssocStatus");
    auto* local = Find<CCheckBox>(*w, "LocalUsrAssoc");
    local->SetChecked(true);
    // The status follows the box: text 119 while the chosen association is absent and 118 once it
    // exists, with the button for the next action underlined.
    EXPECT_EQ(status->text(), DIALOGS(119));
    EXPECT_TRUE(Find<CButton>(*w, "FileAssioc")->font().underline());
    QTest::mouseClick(Find<CButton>(*w, "FileAssioc"), Qt::LeftButton);
    // The click acts at once, with no Save: the association exists right after it.
    EXPECT_TRUE(DesktopFileTypeExists(QStringLiteral("tabrino"), true));
    EXPECT_EQ(status->text(), DIALOGS(118));
    EXPECT_TRUE(Find<CButton>(*w, "RemoveAssoc")->font().underline());
    local->SetChecked(false); // the system's association is another one
    EXPECT_EQ(status->text(), DIALOGS(119));
    local->SetChecked(true);
    QTest::mouseClick(Find<CButton>(*w, "RemoveAssoc"), Qt::LeftButton);
    EXPECT_FALSE(DesktopFileTypeExists(QStringLiteral("tabrino"), true));
    EXPECT_EQ(status->text(), DIALOGS(119));
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());

    // System-wide without the right to write there.
    test::TempHome::WriteFile(Home.Path(QStringLiteral("readonly")), "a file, so no folder can be made in it");
    // The system folder now lies under a plain file, so writing the system association fails.
    ScopedFileTypeFolders locked(FileTypeFolders{Home.Path(QStringLiteral("data")), Home.Path(QStringLiteral("readonly/share")), false});
    local->SetChecked(false);
    QTest::mouseClick(Find<CButton>(*w, "FileAssioc"), Qt::LeftButton);
    // The failure shows exactly one prompt, with caption 120 and text 121, and the status stays at
    // absent.
    ASSERT_EQ(Home.Prompts.Asked.size(), 1);
    EXPECT_EQ(Home.Prompts.Asked[0].Caption, DIALOGS(120));
    EXPECT_EQ(Home.Prompts.Asked[0].Text, DIALOGS(121));
    EXPECT_EQ(status->text(), DIALOGS(119));
}

TEST_F(SettingsWindowTest, LanguagesSoundsFolderPickerCategoriesAndWheel) {
    auto w = Open();
    w->show();
    auto* languages = Find<QComboBox>(*w, "LanguageDropDown");
    QStringList names;
    for (int i = 0; i < languages->count(); ++i) names << languages->itemText(i);
    // The drop-down lists the default language names in order, nine of them.
    EXPECT_EQ(names, DefaultLanguageChoice().Names);
    EXPECT_EQ(names.size(), 9);
    EXPECT_EQ(names[4].at(0), u'P'); // Latin
    EXPECT_EQ(languages->currentText(), u"English");
    // Filling the drop-down when the window opens reports no choice. Only the change below reports
    // one, once.
    EXPECT_TRUE(LanguagesChosen.isEmpty());
    languages->setCurrentText(QStringLiteral("Deutsch"));
    EXPECT_EQ(LanguagesChosen, QStringList{QStringLiteral("Deutsch")});

    Find<QComboBox>(*w, "NotifSound")->setCurrentIndex(1);
    QTest::mouseClick(Find<CButton>(*w, "PlaySound"), Qt::LeftButton);
    // The play button passes the chosen sound's index, here 1, to the sound service.
    EXPECT_EQ(SoundsPlayed, QList<int>{1});

    Picked = Home.Path(QStringLiteral("Picked"));
    QTest::mouseClick(Find<CButton>(*w, "PickFolder"), Qt::LeftButton);
    // The picked folder is shown with a final slash added.
    EXPECT_EQ(Find<QLineEdit>(*w, "workpath")->text(), Picked + u'/');

    // Menu buttons are named Menu_1 to Menu_N for pages 0 to N-1. Only the clicked one takes the
    // Fluent preset, and the rest MetroLink.
    for (int i = 1; i <= SettingsPageCount; ++i) {
        QTest::mouseClick(Find<CButton>(*w, QStringLiteral("Menu_%1").arg(i).toLatin1().constData()), Qt::LeftButton);
        EXPECT_EQ(w->CurrentPage(), i - 1);
        for (int j = 1; j <= SettingsPageCount; ++j)
            EXPECT_EQ(Find<CButton>(*w, QStringLiteral("Menu_%1").arg(j).toLatin1().constData())->Preset.Kind,
                      i == j ? cbprFluent : cbprMetroLink);
    }

    w->ShowPage(spUserInterface);
    QScrollArea* area = w->PageArea(spUserInterface);
    // The page must scroll at least 50 pixels, or the second notch below would stop early at the
    // bottom.
    ASSERT_GE(area->verticalScrollBar()->maximum(), 50) << "the page no longer scrolls";
    const QPoint at = area->viewport()->rect().center();
    const struct {
        int delta;
        int value;
    } notches[] = {{-120, 25}, {-120, 50}, {120, 25}};
    // Each 120-unit notch moves the page 25 pixels: two notches down reach 50, and one up returns
    // to 25.
    for (const auto& n : notches) {
        QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, n.delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the viewport, where the scroll area receives wheel input.
        QCoreApplication::sendEvent(area->viewport(), &wheel);
        EXPECT_EQ(area->verticalScrollBar()->value(), n.value);
    }
}

// Each word a third longer, as translations into longer languages are.
QString Longer(const QString& english) {
    QString out;
    QString word;
    const auto flush = [&] {
        // (word.size() + 2) / 3 is a third rounded up. The four-letter "Save" gains two letters
        // and becomes "SaveSa", while an empty word from doubled spaces gains nothing.
        out += word + word.left((word.size() + 2) / 3);
        word.clear();
    };
    for (const QChar c : english) {
        if (c.isSpace()) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    // The last word has no space after it, so it is flushed here.
    flush();
    return out;
}

// Every caption is as wide as its control shows it, and every control lies inside the window
// (a page's controls inside its visible width; pages scroll only up and down).
QStringList Clipped(TSettings& w) {
    QStringList problems;
    // Checks one control. It must lie left to right within inside, measured in frame's
    // coordinates, and its caption must fit its size.
    const auto check = [&problems](QWidget* c, const QRect& inside, const QWidget* frame) {
        const QString name = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
        // The control's rect is mapped into the frame, so it compares with inside in one
        // coordinate system.
        const QRect r(c->mapTo(frame, QPoint(0, 0)), c->size());
        // Only left and right are checked, because pages may scroll up and down.
        if (r.left() < inside.left() || r.right() > inside.right())
            problems << name + QStringLiteral(" lies outside its area");
        QString text;
        bool fits = true;
        if (auto* label = qobject_cast<QLabel*>(c)) {
            text = label->text();
            // A wrapping label fits if the height it needs at its width is no more than the height
            // it has. A single-line label fits if its text is no wider than its contents.
            fits = label->wordWrap() ? label->heightForWidth(label->contentsRect().width()) <= label->height()
                                     : label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width();
        } else if (auto* box = dynamic_cast<CCheckBox*>(c)) {
            text = box->Text();
            fits = box->sizeHint().width() <= box->width();
        } else if (auto* button = dynamic_cast<CButton*>(c)) {
            text = button->Text();
            fits = button->sizeHint().width() <= button->width();
        } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
            text = group->title();
            // A group's title must fit with 16 pixels to spare.
            fits = group->fontMetrics().horizontalAdvance(text) + 16 <= group->width();
        }
        if (!fits) problems << name + QStringLiteral(" cuts \"") + text + u'"';
    };
    for (int page = 0; page < SettingsPageCount; ++page) {
        w.ShowPage(TSettingsPage(page));
        QScrollArea* area = w.PageArea(TSettingsPage(page));
        // Layouts are activated and events processed, so the page just shown has its final sizes
        // before it is measured.
        w.layout()->activate();
        area->widget()->layout()->activate();
        QCoreApplication::processEvents();
        for (QWidget* c : area->widget()->findChildren<QWidget*>())
            if (c->isVisibleTo(&w)) check(c, area->viewport()->rect(), area->viewport());
    }
    // Visible controls that lie in no page area are checked against the whole window.
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w) || w.PageArea(spUserInterface)->isAncestorOf(c)) continue;
        bool inPage = false;
        for (int page = 0; page < SettingsPageCount; ++page) inPage = inPage || w.PageArea(TSettingsPage(page))->isAncestorOf(c);
        if (!inPage) check(c, w.rect(), &w);
    }
    return problems;
}

TEST_F(SettingsWindowTest, EveryCaptionFitsItsControl) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const bool longer : {false, true}) {
            SettingsWindowServices services = Services;
            // With longer on, every settings text is lengthened by Longer before the window shows
            // it.
            if (longer) services.Text = [](int position) { return Longer(SettingsText(position)); };
            TSettings w(UserSettings(), services);
            w.setLayoutDirection(direction);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            // The window opens at a fixed 794 by 471, so every text, longer or not, must fit
            // inside that size.
            EXPECT_EQ(w.size(), QSize(794, 471));
            // Each clipped caption is added to the list, so an empty list means the check passed.
            EXPECT_EQ(Clipped(w), QStringList()) << (longer ? "longer texts" : "English") << " " << direction;
        }
    }
}

TEST_F(SettingsWindowTest, EveryTextComesFromTheSettingsBranch) {
    QList<int> positions;
    for (const Lang::TextSlot& slot : SettingsTextSlots()) positions << slot.Position;
    // Positions 19, 25, 26 and 27 are not among the window's texts.
    for (const int unused : {19, 25, 26, 27}) EXPECT_FALSE(positions.contains(unused));
    // Each position is larger than the one before, so the slots are sorted and none repeats.
    for (int i = 1; i < positions.size(); ++i) EXPECT_LT(positions[i - 1], positions[i]);

    // Every text the window shows comes from a position: a window asked for "#position" shows
    // nothing else.
    SettingsWindowServices services = Services;
    services.Text = [](int position) { return QStringLiteral("#%1").arg(position); };
    TSettings w(UserSettings(), services);
    // The title comes from position 0.
    EXPECT_EQ(w.windowTitle(), u"#0");
    QStringList shown;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(c)) shown << label->text();
        else if (auto* box = dynamic_cast<CCheckBox*>(c)) shown << box->Text();
        else if (auto* button = dynamic_cast<CButton*>(c)) shown << button->Text();
        else if (auto* group = qobject_cast<QGroupBox*>(c)) shown << group->title();
    }
    // These texts the window makes itself: an ellipsis, an arrow and the two association statuses.
    const QStringList ownTexts = {QStringLiteral("…"), QStringLiteral("▶"), DIALOGS(118), DIALOGS(119)};
    for (const QString& text : shown) {
        if (text.isEmpty() || ownTexts.contains(text)) continue;
        bool number = false;
        text.toInt(&number); // the scrolling speed's value
        EXPECT_TRUE(text.startsWith(u'#') || number) << text.toStdString();
    }
}

} // namespace
} // namespace tabrino
