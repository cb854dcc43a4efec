// The languages as a user meets them: chosen in the welcome window, in the Help page's
// language box, and loaded at the next start; with the shipped German file.
#include "view/main/EditorStartup.h"
#include "view/main/LanguageBox.h"
#include "view/main/Ribbon.h"
#include "view/main/TGUI.h"
#include "view/messages/MessageCenter.h"
#include "view/messages/TMessagesAll.h"
#include "view/search/TSearchForm.h"

#include "engine/seams/MessageTables.h"
#include "kit/dialogs/DialogButtons.h"
#include "services/languages/Lang.h"
#include "services/languages/WindowTexts.h"
#include "services/startup/AppFolders.h"

#include "services/TempHome.h"
#include "view/WaitFor.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

class LanguagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Lang::ResetToBuiltIn();
        Startup.EndProgram = [](int) {};
        Startup.ExecutablePath = Home.Path(QStringLiteral("bin/tabrino"));
    }
    void TearDown() override { Lang::ResetToBuiltIn(); }
    static QStringList LabelTexts(const QWidget& window) {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    test::TempHome Home;
    EditorStartup Startup;
};

TEST_F(LanguagesTest, TheWelcomeWindowSwitchesAtOnceAndRemembersTheChoice) {
    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
    TWelcomeForm* welcome = Startup.Welcome();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(LabelTexts(*welcome).contains(QStringLiteral("Welcome to Tabrino!")));
    ASSERT_GE(welcome->LanguageBox()->count(), 9); // every shipped language is offered

    welcome->LanguageBox()->setCurrentText(QStringLiteral("Deutsch"));
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_DE");
    EXPECT_TRUE(LabelTexts(*welcome).contains(QStringLiteral("Willkommen bei Tabrino!")));
    EXPECT_EQ(welcome->NextButton()->text(), u"Weiter");
    EXPECT_EQ(welcome->LanguageBox()->currentText(), u"Deutsch"); // the list keeps its choice
    EXPECT_FALSE(QFileInfo::exists(AppData())); // nothing written before the finish

    for (int page = 0; page < 4; ++page)
        welcome->Next();
    EXPECT_EQ(welcome->NextButton()->text(), u"Fertigstellen");
    Startup.WelcomeFinish(welcome->Choices());
    EXPECT_EQ(test::TempHome::ReadFile(Lang::GetFileID()), "lang_DE\r\n");
    EXPECT_EQ(Startup.Gui().Messages().Lines().first(),
              QStringLiteral("ℹ ") + MessageTables::Current().Dialogs[115]);
    EXPECT_TRUE(MessageTables::Current().Dialogs[115].startsWith(u"Willkommen!"));
    EXPECT_EQ(Startup.Languages()->List()->currentText(), u"Deutsch");
}

TEST_F(LanguagesTest, TheHelpPageRemembersAChoiceAndOffersTheRestartOnce) {
    Home.MakeAppData();
    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
    LanguageBox* box = Startup.Languages();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->List()->currentText(), u"English");
    EXPECT_TRUE(Startup.Gui().MenuHold().isAncestorOf(box));
    int restarts = 0;
    box->OnRestart = [&restarts] { ++restarts; };
    const int linesBefore = int(Startup.Gui().Messages().Lines().size());

    box->Choose(QStringLiteral("Deutsch"));
    box->Choose(QString::fromUtf8("Fran\u00e7ais"));
    EXPECT_EQ(test::TempHome::ReadFile(Lang::GetFileID()), "lang_FR\r\n");
    EXPECT_EQ(Lang::CurrentLocale(), u"lang_EN"); // applied at the next start
    EXPECT_FALSE(box->Notice()->isHidden());
    EXPECT_EQ(box->Notice()->text(), u"Restart to apply changes!");
    const QStringList lines = Startup.Gui().Messages().Lines();
    ASSERT_EQ(lines.size(), linesBefore + 1); // logged once
    EXPECT_EQ(lines.last(), QStringLiteral("ℹ ") + LangText(31));
    box->Notice()->click();
    EXPECT_EQ(restarts, 1);
}

TEST_F(LanguagesTest, TheRememberedLanguageIsLoadedAtStart) {
    Home.MakeAppData();
    ASSERT_TRUE(Lang::SaveLanguageSetting(QStringLiteral("lang_DE")));
    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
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
    TSearchForm search;
    MessageCenter log;
    TMessagesAll messages(log);
    Lang::LanguageChange(QStringLiteral("Deutsch"), true);
    EXPECT_EQ(search.windowTitle(), u"Suchen");
    EXPECT_EQ(search.AdvOptionReveal->text(), u"Erweiterte Optionen");
    EXPECT_EQ(search.Text->placeholderText(), u"Suchbegriff eingeben");
    EXPECT_EQ(messages.windowTitle(), u"Programmnachrichten");
    EXPECT_EQ(messages.ClearButton()->toolTip(), u"Nachrichten leeren");

    Lang::LanguageChange(QStringLiteral("English"), true);
    EXPECT_EQ(search.windowTitle(), u"Search");
    EXPECT_EQ(search.AdvOptionReveal->text(), u"Advanced Options");
    EXPECT_EQ(messages.windowTitle(), u"Application Messages");
}

} // namespace
} // namespace tabrino
