/*
 * Tests for the help centre, feedback mail, screenshots, tips, about and maker windows. Hooks are
 * replaced by recording lambdas, so no browser, mail client or message box opens. The HelpWindows
 * fixture gives each test a temporary home and a Warnings list for forms to report into. MakeHelp
 * lays out a small help folder with one good topic, one picture and one damaged topic. Topics load
 * on a timer, so tests shorten LoadingTimer and wait for Loading to turn false before clicking
 * topic buttons.
 */
#include "services/about/AboutRules.h"
#include "services/help/FeedbackMail.h"
#include "services/help/HelpTopics.h"
#include "services/about/TAboutUILicense.h"
#include "services/help/TFeedbackForm.h"
#include "services/help/THelpForm.h"
#include "services/help/TScreenshotTool.h"
#include "services/help/TTips.h"
#include "engine/seams/MessageTables.h"
#include "services/help/TipPicker.h"
#include "services/about/TVelSoftwareUI.h"

#include "TempHome.h"

#include <QDir>
#include <QHash>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextBlock>
#include <QCheckBox>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

class HelpWindows : public ::testing::Test {
protected:
    // A help folder with one English topic (1) that has one picture, and a damaged topic (2).
    QString MakeHelp() {
        // The root keeps a trailing slash; the locale folder is appended to it.
        const QString root = Home.Path(QStringLiteral("HelpFile/"));
        QDir().mkpath(root + QStringLiteral("lang_EN"));
        // A minimal rich-text file with a colour table, a bold title and one coloured word.
        test::TempHome::WriteFile(root + QStringLiteral("lang_EN/document1.rtf"),
                                  "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\b Grid\\b0\\par The \\cf1 grid\\cf0 .\\par}");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The picture for topic 1, shown in the reader's first picture slot.
        picture.save(root + QStringLiteral("lang_EN/imgcat1-1.png"));
        // Plain text under a rich-text name, so loading topic 2 fails.
        test::TempHome::WriteFile(root + QStringLiteral("lang_EN/document2.rtf"), "not rich text");
        return root;
    }
    test::TempHome Home;
    QStringList Warnings;
};

TEST_F(HelpWindows, HelpCentreLoadsTopicsAndReportsMissingFiles) {
    THelpForm form(MakeHelp());
    form.OnWarning = [this](const QString& text) { Warnings.append(text); };
    // A 1 ms interval lets the timed load finish quickly.
    form.LoadingTimer().setInterval(1);
    form.Open(QStringLiteral("lang_EN"));
    EXPECT_TRUE(form.Loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Loading(); }, 5000));
    EXPECT_TRUE(Warnings.isEmpty());

    // Button 0 opens topic 1 under its title.
    form.Button(0)->click(); // "User Interface", topic 1
    ASSERT_TRUE(form.ReaderOpen());
    EXPECT_EQ(form.TopicTitle(), QStringLiteral("User Interface"));
    // After conversion the title and paragraph become two lines of plain text.
    EXPECT_EQ(form.Document().toPlainText(), QStringLiteral("Grid\nThe grid."));
    EXPECT_TRUE(form.PictureShown(0));
    EXPECT_FALSE(form.PictureShown(1));
    // The look controls act at once; a size that is no number is ignored.
    form.SizeField->setText(QStringLiteral("20"));
    const QTextCharFormat large = form.Document().begin().begin().fragment().charFormat();
    EXPECT_DOUBLE_EQ(large.fontPointSize(), 20.0);
    // A size that is not a number leaves the previous size in place.
    form.SizeField->setText(QStringLiteral("big"));
    EXPECT_DOUBLE_EQ(form.Document().begin().begin().fragment().charFormat().fontPointSize(),
                     large.fontPointSize());
    form.Back();
    EXPECT_FALSE(form.ReaderOpen());

    // Button 2 asks for topic 3, which has no file, so a warning is given and the reader stays
    // closed.
    form.Button(2)->click(); // topic 3 has no file
    EXPECT_EQ(Warnings.value(0), QStringLiteral("File not found. Try to redownload the help files. E4"));
    EXPECT_FALSE(form.ReaderOpen());
    // The damaged topic's warning ends with the same advice as the missing-file warning.
    form.Button(1)->click(); // topic 2 is not rich text
    EXPECT_TRUE(Warnings.value(1).endsWith(QStringLiteral("Try to redownload the help files. E4")));
    EXPECT_FALSE(form.ReaderOpen());

    // A locale without its folder: every topic reports the missing file.
    Warnings.clear();
    // No lang_DE folder exists, so each of these five buttons gives the same missing-file warning.
    form.Open(QStringLiteral("lang_DE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Loading(); }, 5000));
    for (int i : {0, 1, 2, 4, 5}) form.Button(i)->click();
    EXPECT_EQ(Warnings.size(), 5);
    EXPECT_EQ(Warnings.count(QStringLiteral("File not found. Try to redownload the help files. E4")), 5);

    bool feedback = false;
    form.OnFeedback = [&] { feedback = true; };
    // The feedback button calls OnFeedback instead of opening a topic.
    form.Button(HelpFeedbackButton)->click();
    EXPECT_TRUE(feedback);
}

// The form is shown first so the test can see it hidden afterwards.
TEST_F(HelpWindows, HelpCentreWithoutItsFolderHidesAndWarns) {
    THelpForm form(Home.Path(QStringLiteral("nowhere/")));
    form.OnWarning = [this](const QString& text) { Warnings.append(text); };
    form.LoadingTimer().setInterval(1);
    form.show();
    form.Open(QStringLiteral("lang_EN"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Warnings.isEmpty(); }, 5000));
    EXPECT_EQ(Warnings, QStringList{QStringLiteral("The directory containing the help data cannot be found! E4")});
    EXPECT_FALSE(form.isVisible());
}

// Reads the shipped help under HelpRoot for every locale and every button.
TEST_F(HelpWindows, ShippedTopicsReadInEveryLanguage) {
    const QStringList locales = QStringLiteral("lang_EN lang_RO lang_FR lang_DE lang_RU lang_IT lang_ES lang_AR lang_PR")
                                    .split(u' ');
    QHash<int, QString> english;
    for (const QString& locale : locales)
        for (const HelpButton& button : HelpButtons) {
            // Buttons with topic 0 carry no topic file and are skipped.
            if (button.Topic == 0) continue;
            SCOPED_TRACE((locale + QStringLiteral(" topic %1").arg(button.Topic)).toStdString());
            const LoadedTopic topic = LoadTopic(HelpRoot(), locale, button.Topic);
            ASSERT_FALSE(topic.Missing);
            ASSERT_TRUE(topic.Text) << topic.Error.toStdString();
            const QString text = topic.Text->PlainText();
            // Each topic must have more than 800 characters of text.
            EXPECT_GT(text.size(), 800);
            // A translation, not a copy of the English topic; right-to-left topics say so.
            if (locale == QLatin1String("lang_EN"))
                english.insert(button.Topic, text);
            else
                EXPECT_NE(text, english.value(button.Topic));
            // Only the Arabic topics read right to left.
            EXPECT_EQ(text.isRightToLeft(), locale == QLatin1String("lang_AR"));
            const HelpTopicFiles files = TopicFiles(HelpRoot(), locale, button.Topic);
            // Every picture listed for the topic must decode as an image.
            for (const QString& picture : files.Pictures) EXPECT_FALSE(QImage(picture).isNull()) << picture.toStdString();
        }
}

TEST_F(HelpWindows, FeedbackMailKeepsEveryFieldWhole) {
    FeedbackInfo info{QStringLiteral("0.42.0"), QStringLiteral("1728 / 8"), QStringLiteral("64"),
                      QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("6.1.0-18"),
                      QStringLiteral("debian 12 linux 6.1.0-18 (x86_64)")};
    // The title holds characters that would break a query if left unencoded.
    const QString title = QStringLiteral("Crash & burn #2 ? 100% = ünïcode");
    // Text that looks like an extra mail field must stay inside the body.
    const QString text = QStringLiteral("Line one&cc=evil@example.org\nLine #two");
    const QUrl url = FeedbackMailUrl(QStringLiteral("support@velmorsoftware.example"), title, text, info);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("support@velmorsoftware.example"));
    EXPECT_TRUE(url.fragment().isNull());
    const QUrlQuery query(url);
    // Exactly two query items, subject and body, so the body added no field.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    // The subject comes back as the title with one extra character appended.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), title + QChar(0x2009));
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    EXPECT_EQ(body, FeedbackBody(text, info));
    // Line breaks become CRLF, and the information block follows a blank line.
    EXPECT_TRUE(body.startsWith(QStringLiteral("Line one&cc=evil@example.org\r\nLine #two\r\n\r\nInformation: \r\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("• App Arhitecture: 64 Bit\r\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("• Build:6.1.0-18\r\n")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("System Define String:\r\ndebian 12 linux 6.1.0-18 (x86_64)")));
    // Line breaks travel as %0D%0A.
    EXPECT_TRUE(url.toEncoded().contains("%0D%0A"));
    // No raw '#' survives encoding, so no field can start a fragment.
    EXPECT_FALSE(url.toEncoded().contains('#'));
    EXPECT_EQ(CurrentFeedbackInfo().WordSize, QString::number(QSysInfo::WordSize));
    // ArraySize is a fixed string, the same on every machine.
    EXPECT_EQ(CurrentFeedbackInfo().ArraySize, QStringLiteral("1728 / 8"));
}

// Screenshots get numbered names beside an existing file.
TEST_F(HelpWindows, ScreenshotsNeverReplaceAFile) {
    const QString desk = Home.Path(QStringLiteral("Desktop"));
    QDir().mkpath(desk);
    test::TempHome::WriteFile(desk + QStringLiteral("/ScreenShot.bmp"), "the user's own file");
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // ScreenShot.bmp already exists, so numbering starts at (2).
    const QString first = SaveScreenshot(image, desk);
    const QString second = SaveScreenshot(image, desk);
    EXPECT_EQ(first, desk + QStringLiteral("/ScreenShot (2).bmp"));
    EXPECT_EQ(second, desk + QStringLiteral("/ScreenShot (3).bmp"));
    EXPECT_EQ(test::TempHome::ReadFile(desk + QStringLiteral("/ScreenShot.bmp")), QByteArray("the user's own file"));
    EXPECT_EQ(QImage(first).size(), QSize(20, 10));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(desk).entryList(QDir::Files | QDir::Hidden).size(), 3);
    QString error;
    // A folder that does not exist gives an empty path and an error text.
    EXPECT_TRUE(SaveScreenshot(image, Home.Path(QStringLiteral("missing/folder")), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(HelpWindows, FeedbackWindowSendsAndPhotographs) {
    QWidget main;
    main.resize(300, 200);
    main.show();
    TFeedbackForm form(&main);
    QList<QUrl> opened;
    QStringList errors;
    form.OpenUrl = [&](const QUrl& url) { opened.append(url); };
    form.OnError = [&](const QString& text) { errors.append(text); };
    // Prepare makes the screenshot folder.
    form.Prepare();
    EXPECT_TRUE(QDir(form.ScreenshotFolder()).exists());

    // The main window is chosen; the shot opens as a local file the same size as a grab of it.
    form.ChooseTarget = [] { return int(stMainForm); };
    form.ScreenshotButton->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(QImage(opened[0].toLocalFile()).size(), main.grab().size());
    // The backup window is not open, so one error is reported and nothing is opened.
    form.ChooseTarget = [] { return int(stBackup); }; // not open
    form.ScreenshotButton->click();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(opened.size(), 1);
    // A choice of -1 opens nothing.
    form.ChooseTarget = [] { return -1; };
    form.ScreenshotButton->click();
    EXPECT_EQ(opened.size(), 1);

    form.show();
    form.TitleField->setText(QStringLiteral("Hello"));
    form.TextField->setPlainText(QStringLiteral("World"));
    // Sending opens one mailto address and hides the form.
    form.SendButton->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(form.isVisible());
}

// Each tip differs from the one before, even with a generator that never varies.
TEST(TipPicker, NeverRepeatsAndEnds) {
    // A generator that always gives 0 would loop for ever if the picker drew until it differs.
    TipPicker stubborn([](int) { return 0; });
    int last = -1;
    for (int i = 0; i < 20; ++i) {
        // The stubborn generator still yields a fresh tip in range on every call.
        const int tip = stubborn.Next(11);
        EXPECT_NE(tip, last);
        EXPECT_GE(tip, 0);
        EXPECT_LT(tip, 11);
        last = tip;
    }
    TipPicker picker;
    QSet<int> followers;
    // With the default generator, 2000 draws never repeat the previous tip.
    for (int i = 0; i < 2000; ++i) {
        const int before = picker.Last();
        const int tip = picker.Next(11);
        ASSERT_NE(tip, before);
        if (before == 3) followers.insert(tip);
    }
    // After tip 3, each of the other ten tips appeared at least once.
    EXPECT_EQ(followers.size(), 10); // any of the other ten can follow
    // With no tips the picker gives -1; with one tip it gives 0 every time, the one case where a
    // repeat is allowed.
    EXPECT_EQ(TipPicker().Next(0), -1);
    TipPicker single;
    EXPECT_EQ(single.Next(1), 0);
    EXPECT_EQ(single.Next(1), 0);
}

TEST_F(HelpWindows, TipsWindowFollowsTheSetting) {
    UserSettings().TipsOnStartup = false;
    int draws = 0;
    // The counter taken modulo n gives a fixed sequence of draws.
    TTips tips(nullptr, [&](int n) { return draws++ % n; });
    EXPECT_FALSE(tips.TipsToggle->isChecked());
    tips.NewTip();
    const QString first = tips.TipText->text();
    // The shown text is the tip table's entry at the current index.
    EXPECT_EQ(first, TIPS(tips.TipIndex()));
    tips.NewTipButton->click();
    EXPECT_NE(tips.TipText->text(), first);
    // Toggling the box writes the setting at once.
    tips.TipsToggle->click();
    EXPECT_TRUE(UserSettings().TipsOnStartup);
    tips.show();
    tips.CloseBt->click();
    EXPECT_FALSE(tips.isVisible());
}

// The about window's labels, hidden reaction and link handling.
TEST_F(HelpWindows, AboutWindowEasterEggAndLinks) {
    TAboutUILicense about({});
    QList<QUrl> opened;
    about.OpenUrl = [&](const QUrl& url) { opened.append(url); };
    bool terms = false;
    about.OnTerms = [&] { terms = true; };
    EXPECT_EQ(about.VersionLine->text(), QStringLiteral("Version 0.42.0"));
    EXPECT_EQ(about.ProductLine->text(), QStringLiteral("Tabrino Database Manager"));
    // Either of two arrow prefixes is accepted.
    EXPECT_TRUE(about.Terms->text().startsWith(QStringLiteral("🢂 ")) ||
                about.Terms->text().startsWith(QStringLiteral("→ ")));
    EXPECT_TRUE(about.Terms->text().endsWith(QStringLiteral(" Terms and Conditions")));
    // A drop far from the notice does nothing; one just above its top-left corner starts the
    // hidden reaction and changes the notice's style sheet to the checked colour.
    about.DropPicture(QPoint(200, 100)); // far from the notice
    EXPECT_FALSE(about.EasterEgg());
    about.DropPicture(about.Notice->geometry().topLeft() + QPoint(30, -4));
    EXPECT_TRUE(about.EasterEgg());
    EXPECT_TRUE(about.Notice->styleSheet().contains(QStringLiteral("#d21f1f")));
    // Designer opens one address; Terms calls OnTerms and opens nothing.
    QTest::mouseClick(about.Designer, Qt::LeftButton);
    QTest::mouseClick(about.Terms, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(terms);
}

TEST_F(HelpWindows, TermsComeFromTheLanguageFolder) {
    // With no folder, or a folder lacking LicenseTerms.lang, the built-in terms are used.
    EXPECT_EQ(TermsText({}), BuiltInTerms());
    const QString folder = Home.Path(QStringLiteral("lang_DE"));
    QDir().mkpath(folder);
    EXPECT_EQ(TermsText(folder), BuiltInTerms());
    // The file starts with a UTF-8 byte-order mark and uses CRLF; the mark is dropped and CRLF
    // becomes LF.
    test::TempHome::WriteFile(folder + QStringLiteral("/LicenseTerms.lang"), "\xEF\xBB\xBFNutzungsbedingungen\r\nZeile");
    EXPECT_EQ(TermsText(folder), QStringLiteral("Nutzungsbedingungen\nZeile"));
}

// Opacity runs from 0 to 255 in steps of 5.
TEST(LemonFade, FadesByFiveAndHidesAtZero) {
    LemonFade fade;
    EXPECT_EQ(fade.Opacity(), 0);
    fade.Show();
    int ticks = 0;
    while (fade.Tick()) ++ticks;
    // Fifty ticks return true and the fifty-first, which reaches 255, returns false.
    EXPECT_EQ(ticks + 1, 51);
    EXPECT_EQ(fade.Opacity(), 255);
    // Show on a fully opaque fade starts again from transparent.
    fade.Show(); // already opaque: starts again from transparent
    EXPECT_EQ(fade.Opacity(), 0);
    while (fade.Tick()) {}
    // After Hide, the first tick drops the opacity by 5, to 250.
    fade.Hide();
    EXPECT_TRUE(fade.Tick());
    EXPECT_EQ(fade.Opacity(), 250);
    while (fade.Tick()) {}
    EXPECT_EQ(fade.Opacity(), 0);
    // At opacity 0 the fade is no longer visible.
    EXPECT_FALSE(fade.Visible());
}

// Each link button opens its address through the hook.
TEST_F(HelpWindows, MakerWindowOpensItsAddresses) {
    TVelSoftwareUI maker;
    QList<QUrl> opened;
    maker.OpenUrl = [&](const QUrl& url) { opened.append(url); };
    bool lemon = false;
    maker.OnLemon = [&] { lemon = true; };
    for (QPushButton* button : maker.LinkButtons) button->click();
    // Clicking the buttons in order opens Addresses in that same order.
    EXPECT_EQ(opened, TVelSoftwareUI::Addresses());
    maker.Lemon->click();
    EXPECT_TRUE(lemon);
}

} // namespace
} // namespace tabrino
