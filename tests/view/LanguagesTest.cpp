// The languages as a user meets them: chosen in the welcome window, in the Help page's
// language box, and loaded at the next start; with the shipped German file.
#include "view/editors/TCordEdit.h"
#include "view/editors/TSelEdit.h"
#include "view/main/EditorStartup.h"
#include "view/services/LanguageBox.h"
#include "view/main/Ribbon.h"
#include "view/main/TGUI.h"
#include "view/messages/MessageCenter.h"
#include "view/messages/TMessagesAll.h"
#include "view/picker/TPopPick.h"
#include "view/search/TSearchForm.h"
#include "view/stats/TStats.h"

#include "engine/seams/MessageTables.h"
#include "kit/controls/CCheckBox.h"
#include "kit/dialogs/DialogButtons.h"
#include "services/languages/Lang.h"
#include "services/languages/WindowTexts.h"
#include "services/languages/format/LangStructure.h"
#include "services/languages/format/LanguageList.h"
#include "services/startup/AppFolders.h"

#include "services/TempHome.h"
#include "view/WaitFor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// Each test gets a temporary home and a fresh EditorStartup whose program exit is replaced with a
// function that does nothing.
class LanguagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting first means a language left behind by an earlier test does not change this
        // test's expected texts.
        Lang::ResetToBuiltIn();
        Startup.EndProgram = [](int) {};
        // Puts the executable path inside the temporary home rather than the real program
        // location.
        Startup.ExecutablePath = Home.Path(QStringLiteral("bin/tabrino"));
    }
    // Later tests expect the built-in English texts again.
    void TearDown() override { Lang::ResetToBuiltIn(); }
    static QStringList LabelTexts(const QWidget& window) {
        // findChildren ignores visibility, so labels on hidden welcome pages are collected too.
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    // Home is declared before Startup, so Startup, whose executable path lies inside Home, is
    // destroyed first.
    test::TempHome Home;
    EditorStartup Startup;
};

TEST_F(LanguagesTest, TheWelcomeWindowSwitchesAtOnceAndRemembersTheChoice) {
    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
    TWelcomeForm* welcome = Startup.Welcome();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(LabelTexts(*welcome).contains(QStringLiteral("Welcome to Tabrino!")));
    ASSERT_GE(welcome->LanguageBox()->count(), 9); // every shipped language is offered

    // Changing the combo's text switches the language at once, without waiting for the finish.
    welcome->LanguageBox()->setCurrentText(QStringLiteral("Deutsch"));
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_DE");
    EXPECT_TRUE(LabelTexts(*welcome).contains(QStringLiteral("Willkommen bei Tabrino!")));
    EXPECT_EQ(welcome->NextButton()->text(), u"Weiter");
    EXPECT_EQ(welcome->LanguageBox()->currentText(), u"Deutsch"); // the list keeps its choice
    // Until the wizard finishes, not even the application data folder exists.
    EXPECT_FALSE(QFileInfo::exists(AppData())); // nothing written before the finish

    // Four calls to Next reach the last page, where the button offers to finish.
    for (int page = 0; page < 4; ++page)
        welcome->Next();
    EXPECT_EQ(welcome->NextButton()->text(), u"Fertigstellen");
    Startup.WelcomeFinish(welcome->Choices());
    // The saved setting is the locale identifier followed by CRLF.
    EXPECT_EQ(test::TempHome::ReadFile(Lang::GetFileID()), "lang_DE\r\n");
    EXPECT_EQ(Startup.Gui().Messages().Lines().first(),
              QStringLiteral("ℹ ") + MessageTables::Current().Dialogs[115]);
    EXPECT_TRUE(MessageTables::Current().Dialogs[115].startsWith(u"Willkommen!"));
    EXPECT_EQ(Startup.Languages()->List()->currentText(), u"Deutsch");
}

TEST_F(LanguagesTest, TheHelpPageRemembersAChoiceAndOffersTheRestartOnce) {
    // The test creates the application data folder itself here, so the choice can be written
    // without the welcome wizard.
    Home.MakeAppData();
    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
    LanguageBox* box = Startup.Languages();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->List()->currentText(), u"English");
    EXPECT_TRUE(Startup.Gui().MenuHold().isAncestorOf(box));
    int restarts = 0;
    // Counts restart requests instead of restarting the program.
    box->OnRestart = [&restarts] { ++restarts; };
    const int linesBefore = int(Startup.Gui().Messages().Lines().size());

    box->Choose(QStringLiteral("Deutsch"));
    // Two choices in a row: only the last one is saved, the running language stays English, and
    // the notice is logged only once.
    box->Choose(QString::fromUtf8("Fran\u00e7ais"));
    EXPECT_EQ(test::TempHome::ReadFile(Lang::GetFileID()), "lang_FR\r\n");
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_EN"); // applied at the next start
    EXPECT_FALSE(box->Notice()->isHidden());
    EXPECT_EQ(box->Notice()->text(), u"Restart to apply changes!");
    const QStringList lines = Startup.Gui().Messages().Lines();
    ASSERT_EQ(lines.size(), linesBefore + 1); // logged once
    EXPECT_EQ(lines.last(), QStringLiteral("ℹ ") + LangText(31));
    // Clicking the notice calls OnRestart exactly once.
    box->Notice()->click();
    EXPECT_EQ(restarts, 1);
}

TEST_F(LanguagesTest, TheRememberedLanguageIsLoadedAtStart) {
    Home.MakeAppData();
    ASSERT_TRUE(Lang::SaveLanguageSetting(QStringLiteral("lang_DE")));
    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
    // No prompt is shown when a saved language setting is found at start.
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_DE");
    EXPECT_EQ(DIALOGS(3), u"Fertig!");
    EXPECT_EQ(DialogButtonCaption(mbYes), u"Ja");
    EXPECT_EQ(DialogButtonCaption(mbCancel), u"Abbrechen");
    EXPECT_EQ(Lang::WindowText(QStringLiteral("GUI"), 9, QStringLiteral("Save")), u"Speichern");
    LanguageBox* box = Startup.Languages();
    EXPECT_EQ(box->List()->currentText(), u"Deutsch");
    EXPECT_TRUE(LabelTexts(*box).contains(QStringLiteral("Sprache:")));
    EXPECT_EQ(box->Notice()->text(), u"Zum Übernehmen neu starten!");
}

TEST_F(LanguagesTest, OpenWindowsFollowASwitchBothWays) {
    // The windows exist before the switch, so these checks show that already open windows update
    // their texts in both directions.
    TSearchForm search;
    MessageCenter log;
    TMessagesAll messages(log);
    TStats stats;
    Lang::LanguageChange(QStringLiteral("Deutsch"), true);
    EXPECT_EQ(search.windowTitle(), u"Suchen");
    EXPECT_EQ(search.AdvOptionReveal->text(), u"Erweitert");
    EXPECT_EQ(search.Text->placeholderText(), u"Suchbegriff eingeben");
    EXPECT_EQ(messages.windowTitle(), u"Programmnachrichten");
    EXPECT_EQ(messages.ClearButton()->toolTip(), u"Nachrichten leeren");
    // Built text keeps its number after the switch: German label plus the current count, 0.
    EXPECT_EQ(stats.ValueLabel(0)->text(), u"Zeilen gesamt: 0");
    EXPECT_EQ(stats.ReCalc()->text(), u"Neu berechnen");

    Lang::LanguageChange(QStringLiteral("English"), true);
    EXPECT_EQ(search.windowTitle(), u"Search");
    EXPECT_EQ(search.AdvOptionReveal->text(), u"Advanced Options");
    EXPECT_EQ(messages.windowTitle(), u"Application Messages");
    EXPECT_EQ(stats.ValueLabel(0)->text(), u"Total Rows: 0");
}

// The small editors' texts come from their branches: a language gives each listed position a
// text of its own ("<branch> <position>"), every control shows it, and English comes back.
TEST_F(LanguagesTest, EditorWindowsShowTheirBranchesTexts) {
    // Tells shown() whether to read the window title or the control's own text.
    enum Shown { Title, Caption, Placeholder };
    struct Row {
        const char* Branch;
        int Position;
        const char* Window; // the window's key in `windows` below
        const char* Object; // empty: the window itself
        Shown What;
        const char* English;
    };
    // InstantSet position 4 appears three times because one text serves all three Select buttons.
    const Row rows[] = {
        {"CordEdit", 0, "cord", "", Title, "Cordinate Editor"},
        {"CordEdit", 1, "cord", "Ceditinf", Caption, "You are editing at the coordinates:"},
        {"CordEdit", 2, "cord", "Valuetxt", Caption, "... with the following value"},
        {"CordEdit", 3, "cord", "OptCLSEdit", Caption, "Close After Save"},
        {"CordEdit", 4, "cord", "NavTxt", Caption, "Navigate (Alt + Arrow)"},
        {"CordEdit", 5, "cord", "SaveEdit", Caption, "Save"},
        {"CordEdit", 6, "cord", "CancelEdit", Caption, "Nevermind"},
        {"InstantSet", 0, "sel", "", Title, "Selected Edit"},
        {"InstantSet", 1, "sel", "ModeCol", Caption, "Column"},
        {"InstantSet", 2, "sel", "ModeRow", Caption, "Row"},
        {"InstantSet", 3, "sel", "ModeRect", Caption, "Rect"},
        {"InstantSet", 4, "sel", "Sel1", Caption, "Select"},
        {"InstantSet", 4, "sel", "Sel2", Caption, "Select"},
        {"InstantSet", 4, "sel", "Sel3", Caption, "Select"},
        {"InstantSet", 5, "sel", "RectFR", Caption, "From X, Y"},
        {"InstantSet", 6, "sel", "RectTO", Caption, "To X, Y"},
        {"InstantSet", 7, "sel", "WriteBox", Placeholder, "Written Value"},
        {"InstantSet", 8, "sel", "BtCancel", Caption, "Cancel"},
        {"InstantSet", 9, "sel", "BtWrite", Caption, "Write"},
        {"CellEditors", 0, "pick", "CFontName", Caption, "Enable custom font"},
        {"CellEditors", 1, "pick", "FSty_Bold", Caption, "Bold"},
        {"CellEditors", 2, "pick", "FSty_Italic", Caption, "Italic"},
        {"CellEditors", 3, "pick", "FSty_Striked", Caption, "StrikedOut"},
        {"CellEditors", 4, "pick", "FSty_Underln", Caption, "Underline"},
        {"GUI", 42, "gui", "Entr", Caption, "✓"},
    };

    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
    TCordEdit cord(&Startup.Gui());
    TSelEdit sel(&Startup.Gui());
    TPopPick pick(&Startup.Gui());
    const QMap<QString, QWidget*> windows{{QStringLiteral("cord"), &cord},
                                          {QStringLiteral("sel"), &sel},
                                          {QStringLiteral("pick"), &pick},
                                          {QStringLiteral("gui"), &Startup.Gui()}};
    // Finds the control by object name, or uses the window itself when Object is empty. It reads
    // the title or the first text property matching its type: placeholder, button text, label,
    // group title, then the kit check box. The kit check box is matched with dynamic_cast.
    const auto shown = [&windows](const Row& row) -> QString {
        QWidget* window = windows.value(QString::fromLatin1(row.Window));
        QWidget* w = *row.Object ? window->findChild<QWidget*>(QString::fromLatin1(row.Object)) : window;
        // A missing control returns a marker string naming it, so the check fails readably instead
        // of dereferencing null.
        if (!w) return QStringLiteral("<no ") + QString::fromLatin1(row.Object) + u'>';
        if (row.What == Title) return w->windowTitle();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->placeholderText();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
        if (auto* box = dynamic_cast<CCheckBox*>(w)) return box->Text();
        return QStringLiteral("<unreadable>");
    };
    // The expected translation is the branch and position, for example "CordEdit 3".
    const auto translated = [](const Row& row) {
        return QString::fromLatin1(row.Branch) + u' ' + QString::number(row.Position);
    };

    auto language = std::make_unique<TLangStructure>(DE_DE);
    for (const char* branch : {"CordEdit", "InstantSet", "CellEditors", "GUI"}) {
        TLangBranch* items = language->AddBranch(QString::fromLatin1(branch));
        // Count is the highest listed position plus one; for GUI, only 42 is listed, so it gets 43
        // items.
        int count = 0;
        for (const Row& row : rows)
            if (qstrcmp(row.Branch, branch) == 0) count = std::max(count, row.Position + 1);
        for (int position = 0; position < count; ++position) {
            const bool listed = std::any_of(std::begin(rows), std::end(rows), [&](const Row& row) {
                return qstrcmp(row.Branch, branch) == 0 && row.Position == position;
            });
            // Unlisted positions stay empty, so they keep their English.
            items->AddItem(listed ? QString::fromLatin1(branch) + u' ' + QString::number(position)
                                  : QString(),
                           QString::number(position));
        }
    }
    for (const Row& row : rows) EXPECT_EQ(shown(row), QString::fromUtf8(row.English)) << row.Object;

    // The language is built in memory and applied under the lang_DE entry, with no language file.
    Lang::ApplyStructure(std::move(language), *LanguageById(QStringLiteral("lang_DE")));
    for (const Row& row : rows) EXPECT_EQ(shown(row), translated(row)) << row.Object;

    Lang::ResetToBuiltIn();
    for (const Row& row : rows) EXPECT_EQ(shown(row), QString::fromUtf8(row.English)) << row.Object;
}

// Every caption of the fixed-size windows fits its control in every shipped language (German
// is usually the longest): a button, check box or single-line label needs no more width than it
// has, and a group box's title fits the box.
TEST_F(LanguagesTest, CaptionsFitTheirControlsInEveryLanguage) {
    const auto tooNarrow = [](QWidget& window) {
        // Showing the window and activating its layout settles the widget widths before they are
        // measured.
        window.show();
        if (QLayout* layout = window.layout()) layout->activate();
        QStringList clipped;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // Only controls visible on the current page are checked.
            if (!w->isVisibleTo(&window)) continue;
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
                text = label->text();
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                text = group->title();
            if (text.isEmpty()) continue;
            int needed = w->sizeHint().width();
            // A group box's size hint does not show its title's needs, so the title's text width
            // plus 16 pixels is used instead.
            if (qobject_cast<QGroupBox*>(w)) needed = w->fontMetrics().horizontalAdvance(text) + 16;
            if (qobject_cast<QCommandLinkButton*>(w)) {
                // Its title in bold at 9 points after the 20-pixel arrow and its margins (7 + 6
                // before the title, 4 after); the description wraps.
                QFont title = w->font();
                title.setBold(true);
                title.setPointSizeF(9.0);
                // 37 is the 20-pixel arrow plus 7 + 6 before the title and 4 after it.
                needed = QFontMetrics(title).horizontalAdvance(text) + 37;
            }
            // Each failure records the text with the needed and the actual width, for example
            // "Weiter (80 > 75)".
            if (needed > w->width()) clipped << text + QStringLiteral(" (%1 > %2)").arg(needed).arg(w->width());
        }
        return clipped;
    };
    for (const LanguageInfo& language : Languages()) {
        SCOPED_TRACE(language.Identifier.toStdString());
        // Each shipped language is loaded directly, and the check confirms it became current
        // before any window is built.
        Lang::LoadLanguageFromLocale(language.Identifier);
        ASSERT_EQ(Lang::CurrentLocale(), language.Identifier);
        TWelcomeForm welcome(Lang::AvailableLanguages());
        // The form lives on the stack, so it must not delete itself when it closes.
        welcome.setAttribute(Qt::WA_DeleteOnClose, false);
        // Checks each of the five welcome pages before moving to the next one.
        for (int page = 0; page < 5; ++page) {
            EXPECT_EQ(tooNarrow(welcome), QStringList()) << "welcome page " << page;
            welcome.Next();
        }
        welcome.hide();
        TSearchForm search;
        EXPECT_EQ(tooNarrow(search), QStringList()) << "search";
        search.hide();
        TStats stats;
        EXPECT_EQ(tooNarrow(stats), QStringList()) << "statistics";
        stats.hide();
    }
}

} // namespace
} // namespace tabrino
