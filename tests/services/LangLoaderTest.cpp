/*
 * Tests how a remembered language fills the message tables, dialog buttons and window texts, and
 * how switching languages works while the program runs. It also covers what is asked when a
 * language cannot be loaded, and how the remembered choice is stored and read. Each test ships
 * language files into a temporary data folder and remembers an identifier in a temporary home.
 * Wherever a language leaves a gap, the built-in English text must show.
 */
#include "services/languages/Lang.h"
#include "services/languages/TextTable.h"
#include "services/languages/WindowTexts.h"

#include "engine/seams/MessageTables.h"
#include "kit/dialogs/DialogButtons.h"
#include "services/startup/AppLifetime.h"

#include "TempHome.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// A language file with `dialogs` DIALOGS items "<prefix> <n>", OBJECTDATA and TIPS, and a GUI
// branch.
std::unique_ptr<TLangStructure> MakeLanguage(TLangLocale locale, const QString& prefix, int dialogs) {
    // DIALOGS items get identifiers 0 to dialogs-1. OBJECTDATA has 19 items, and only identifier
    // 18 carries text, so every other entry falls back to English. GUI item 1 is empty and item 2
    // holds the #13 mark.
    auto s = std::make_unique<TLangStructure>(locale);
    TLangBranch* d = s->AddBranch(QStringLiteral("DIALOGS"));
    for (int i = 0; i < dialogs; ++i)
        d->AddItem(prefix + u' ' + QString::number(i), QString::number(i));
    TLangBranch* o = s->AddBranch(QStringLiteral("OBJECTDATA"));
    for (int i = 0; i < 19; ++i) // up to "No" (18 "Yes", 19 missing: stays English)
        o->AddItem(i == 18 ? prefix + QStringLiteral(" Yes") : QString(), QString::number(i));
    s->AddBranch(QStringLiteral("TIPS"))->AddItem(prefix + QStringLiteral(" tip"), QStringLiteral("0"));
    s->AddBranch(QStringLiteral("NOTICES"))->AddItem(prefix + QStringLiteral(" notice"), QStringLiteral("N0"));
    TLangBranch* gui = s->AddBranch(QStringLiteral("GUI"));
    gui->AddItem(prefix + QStringLiteral(" caption"), QStringLiteral("Caption"));
    gui->AddItem(QString(), QStringLiteral("TabSheet1")); // empty: English stays
    gui->AddItem(QStringLiteral("line#13break"), QStringLiteral("TabSheet2"));
    return s;
}

class LangLoaderTest : public ::testing::Test {
protected:
    // Each test starts from the built-in English tables, reads shipped data from its own temporary
    // folder, and catches the program end in Ended instead of ending the run. TearDown undoes all
    // three so later tests see the defaults.
    void SetUp() override {
        SetShippedDataDir(Data.path() + u'/');
        Lang::ResetToBuiltIn();
        SetProgramEndHandler([this](int code) { Ended = code; });
    }
    void TearDown() override {
        Lang::ResetToBuiltIn();
        SetShippedDataDir(QString());
        SetProgramEndHandler(nullptr);
    }
    // Writes the language where the loader looks for it: Lang/<id>/locales.langxm under the data
    // folder.
    void Ship(const QString& id, const TLangStructure& language) {
        QDir().mkpath(Data.filePath(QStringLiteral("Lang/") + id));
        ASSERT_TRUE(language.SaveToFile(Data.filePath(QStringLiteral("Lang/") + id + QStringLiteral("/locales.langxm"))));
    }
    // The data folder is made first, because SaveLanguageSetting refuses to save without it.
    void Remember(const QString& id) {
        Home.MakeAppData();
        ASSERT_TRUE(Lang::SaveLanguageSetting(id));
    }

    test::TempHome Home;
    QTemporaryDir Data;
    int Ended = -1;
};

TEST_F(LangLoaderTest, WithoutLangsetTheProgramIsEnglish) {
    Ship(QStringLiteral("lang_DE"), *MakeLanguage(DE_DE, QStringLiteral("de"), 3));
    Lang::LoadLanguageFiles();
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_EN");
    EXPECT_FALSE(Lang::IsLoaded());
    EXPECT_EQ(DIALOGS(0), u"Mouse on line:");
    EXPECT_EQ(Lang::ChosenDisplayName(), u"English");
    // English is offered first, then each shipped language by its display name, even though none
    // is remembered.
    EXPECT_EQ(Lang::AvailableLanguages(), (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")}));
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
}

TEST_F(LangLoaderTest, TheRememberedLanguageFillsTablesButtonsAndWindowTexts) {
    Ship(QStringLiteral("lang_DE"), *MakeLanguage(DE_DE, QStringLiteral("de"), 10));
    Remember(QStringLiteral("lang_DE"));
    Lang::LoadLanguageFiles();
    ASSERT_TRUE(Lang::IsLoaded());
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_DE");
    EXPECT_EQ(Lang::ChosenDisplayName(), u"Deutsch");
    // Ten items: entries 0 to 9 translated, the rest English.
    EXPECT_EQ(DIALOGS(9), u"de 9");
    EXPECT_EQ(DIALOGS(10), u"Welcome!");
    EXPECT_EQ(TIPS(0), u"de tip");
    // NOTICES item N0 fills the incomplete-caption notice; a notice the file lacks keeps its
    // built-in text.
    EXPECT_EQ(NOTICES(ntIncompleteCaption), u"de notice");
    EXPECT_EQ(NOTICES(ntLostUnreadable), BuiltInNotices().value(ntLostUnreadable));
    EXPECT_EQ(OBJECTDATA(17), u"Ok"); // an empty item falls back
    // The Yes caption comes from OBJECTDATA item 18. No has no item and stays English, and the
    // message tables carry the same captions as the dialog buttons.
    EXPECT_EQ(DialogButtonCaption(mbYes), u"de Yes");
    EXPECT_EQ(DialogButtonCaption(mbNo), u"No");
    EXPECT_EQ(MessageTables::Current().ButtonCaptions.value(mbYes), u"de Yes");

    EXPECT_EQ(Lang::WindowText(QStringLiteral("GUI"), 0, QStringLiteral("Main")), u"de caption");
    // A window text falls back to the English passed in when its item is empty, lies beyond the
    // branch's items, or its branch is missing. That English keeps its blanks, and a #13 mark
    // becomes a line break.
    EXPECT_EQ(Lang::WindowText(QStringLiteral("GUI"), 1, QStringLiteral("  File  ")), u"  File  ");
    EXPECT_EQ(Lang::WindowText(QStringLiteral("GUI"), 2, QStringLiteral("x")), u"line\nbreak");
    EXPECT_EQ(Lang::WindowText(QStringLiteral("GUI"), 77, QStringLiteral("beyond")), u"beyond");
    EXPECT_EQ(Lang::WindowText(QStringLiteral("Settings"), 0, QStringLiteral("Settings")), u"Settings");
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
}

TEST_F(LangLoaderTest, ASecondLanguageStartsFromEnglish) {
    Ship(QStringLiteral("lang_DE"), *MakeLanguage(DE_DE, QStringLiteral("de"), 10));
    Ship(QStringLiteral("lang_FR"), *MakeLanguage(FR_FR, QStringLiteral("fr"), 2));
    // A change with true applies the language at once, without a restart.
    Lang::LanguageChange(QStringLiteral("Deutsch"), true);
    EXPECT_EQ(DIALOGS(5), u"de 5");
    Lang::LanguageChange(QString::fromUtf8("Fran\u00e7ais"), true);
    // French has only two DIALOGS items, so entry 5 shows the built-in text. The tables are reset
    // to English before the next language fills them.
    EXPECT_EQ(DIALOGS(1), u"fr 1");
    EXPECT_EQ(DIALOGS(5), MessageTables::BuiltIn().Dialogs[5]); // not German
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_FR");
    // And back to English at once, without a restart.
    Lang::LanguageChange(QStringLiteral("English"), true);
    EXPECT_FALSE(Lang::IsLoaded());
    EXPECT_EQ(MessageTables::Current().Dialogs, MessageTables::BuiltIn().Dialogs);
    EXPECT_EQ(DialogButtonCaptions(), MessageTables::BuiltIn().ButtonCaptions);
}

TEST_F(LangLoaderTest, ALanguageThatCannotBeLoadedAsksWhatToDo) {
    // Without its TIPS branch the Italian file cannot be loaded.
    auto broken = MakeLanguage(IT_IT, QStringLiteral("it"), 3);
    broken->DeleteBranch(QStringLiteral("TIPS"));
    Ship(QStringLiteral("lang_IT"), *broken);
    const struct {
        const char* Name;
        QString Remembered;
        int Answer;
        bool LangsetKept;
        int Ended;
    } cases[] = {
        {"a folder that is missing, Yes", QStringLiteral("lang_DE"), mrYes, false, -1},
        {"a file without a table, No", QStringLiteral("lang_IT"), mrNo, true, 1},
        {"an identifier outside the list, Cancel", QStringLiteral("../../etc"), mrCancel, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ended = -1;
        Home.Prompts.Asked.clear();
        Remember(c.Remembered);
        // The first answer closes the warning, the second answers the revert question.
        Home.Prompts.DialogAnswers = {mrOk, c.Answer};
        Lang::LoadLanguageFiles();
        ASSERT_EQ(Home.Prompts.Asked.size(), 2);
        EXPECT_EQ(Home.Prompts.Asked[0].Caption, u"Issue with language files");
        EXPECT_EQ(Home.Prompts.Asked[0].MessageKind, ctWarning);
        EXPECT_EQ(Home.Prompts.Asked[1].Caption, u"Revert default?");
        EXPECT_EQ(Home.Prompts.Asked[1].Text,
                  u"Revert language to default?\r\rYes) Revert to default language\rNo) Terminate "
                  u"Application\rCancel) Open application anyway.");
        EXPECT_EQ(Home.Prompts.Asked[1].Buttons, Buttons(mbYes, mbNo, mbCancel));
        EXPECT_EQ(QFileInfo::exists(Lang::GetFileID()), c.LangsetKept);
        EXPECT_EQ(Ended, c.Ended);
        EXPECT_EQ(Lang::CurrentLocale(), u"lang_EN");
        EXPECT_EQ(DIALOGS(0), u"Mouse on line:");
    }
    // After the loop the remembered identifier is the one outside the list, and no display name
    // matches it.
    EXPECT_EQ(Lang::ChosenDisplayName(), QString()); // the remembered id is not offered
}

TEST_F(LangLoaderTest, LangsetIsWrittenWholeAndNeverMakesTheDataFolder) {
    // Without the data folder nothing is saved, and neither the save nor a change of language
    // creates the folder.
    EXPECT_FALSE(Lang::SaveLanguageSetting(QStringLiteral("lang_DE")));
    EXPECT_FALSE(QFileInfo::exists(AppData())); // its absence marks the first run
    Lang::LanguageChange(QStringLiteral("Deutsch"), false);
    EXPECT_FALSE(QFileInfo::exists(AppData()));

    Home.MakeAppData();
    Lang::LanguageChange(QStringLiteral("Deutsch"), false);
    // The setting holds the identifier followed by CR LF. A change with false only remembers the
    // language and does not load it.
    EXPECT_EQ(test::TempHome::ReadFile(Lang::GetFileID()), "lang_DE\r\n");
    EXPECT_FALSE(Lang::IsLoaded()); // remembered only
    // An unknown display name leaves the setting as it was, and the folder holds no file besides
    // langset.ini.
    Lang::LanguageChange(QStringLiteral("Klingon"), false);
    EXPECT_EQ(test::TempHome::ReadFile(Lang::GetFileID()), "lang_DE\r\n");
    EXPECT_EQ(QDir(AppData()).entryList(QDir::Files), QStringList{QStringLiteral("langset.ini")});

    const struct {
        QByteArray Bytes;
        const char* Id;
    } reads[] = {{"lang_RU", "lang_RU"}, {"\xEF\xBB\xBFlang_RU\r\nmore", "lang_RU"},
                 {"  lang_RU \rjunk", "lang_RU"}, {"", ""}, {"\n\nlang_RU", ""}};
    for (const auto& r : reads)
        EXPECT_EQ(LanguageSettingFromBytes(r.Bytes), QString::fromLatin1(r.Id)) << r.Bytes.constData();
}

// A window that counts the language changes it hears.
class Listener : public QWidget {
public:
    // Counts the QEvent::LanguageChange events this window receives.
    int Heard = 0;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) ++Heard;
        QWidget::changeEvent(event);
    }
};

TEST_F(LangLoaderTest, ApplyingTellsEveryWindowOnceAndArabicTurnsTheLayout) {
    Ship(QStringLiteral("lang_AR"), *MakeLanguage(AR_AR, QStringLiteral("ar"), 3));
    Listener window;
    QLabel label;
    label.setTextFormat(Qt::RichText);
    QLineEdit edit;
    TextTable texts(QStringLiteral("GUI"));
    // The label is bound to GUI item 0 with markup as its English, and the edit's placeholder is
    // bound to item 2.
    texts.Add(&label, 0, "<b>Main</b>").Add(&edit, 2, "Search", TextTable::Placeholder);

    // The Arabic display name selects the shipped Arabic language. Every open window hears exactly
    // one change, and the layout turns right to left.
    Lang::LanguageChange(QStringLiteral("\u0639\u0631\u0628\u064a"), true);
    QCoreApplication::processEvents(); // nothing more may be waiting
    EXPECT_EQ(window.Heard, 1);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    // Qt's own dialogs speak the language too (qt6-translations-l10n).
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel");
    texts.Apply();
    EXPECT_EQ(label.text(), u"ar caption");
    // Applied texts are set as plain text, so a translation is never read as markup.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(edit.placeholderText(), u"line\nbreak");

    // Resetting to the built-in texts sends one more change and restores left to right and Qt's
    // untranslated texts.
    Lang::ResetToBuiltIn();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Heard, 2);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel");
    texts.Apply();
    EXPECT_EQ(label.text(), u"<b>Main</b>"); // shown as it stands, never as markup
}

} // namespace
} // namespace tabrino
