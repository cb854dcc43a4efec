/*
 * Drives the uninstaller window and the desktop-appearance readers inside a running Qt
 * application. A fixture lays out an installation under a temporary home. It also builds a theme
 * manager whose appearance source reads a DesktopAppearance that the test edits directly, and
 * calling that source's Changed stands in for a desktop notification. Window tests create the form
 * and call FormCreate. Where exact frames matter, they step the page slide and the uninstall run
 * by hand instead of waiting on timers. The remaining tests feed raw portal and GNOME setting
 * values to the parsing helpers, and to a portal object on a connection that is not connected.
 */
#include "base/ColorRoutines.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/controls/CProgress.h"
#include "kit/drawing/KitColors.h"
#include "uninstaller/window/Artwork.h"
#include "uninstaller/window/DesktopAppearance.h"
#include "uninstaller/window/TForm1.h"
#include "uninstaller/window/WindowTexts.h"

#include "UninstallFixture.h"
#include "kit/TestApp.h"

#include <QLabel>
#include <QTest>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// The desktop's preference as the test sets it.
class TestAppearance : public AppearanceSource {
public:
    // Keeps a pointer rather than a copy, so edits to the fixture's desktop show up on the next
    // Read.
    explicit TestAppearance(DesktopAppearance* now) : now_(now) {}
    DesktopAppearance Read() override { return *now_; }

private:
    DesktopAppearance* now_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }

    TempHome home;
    // Install is built from home, so it has to be declared after it.
    Install app{home};
    DesktopAppearance desktop;
    // Stays a raw pointer so tests can call Changed on it, while theme's unique_ptr owns and
    // deletes it. Members are destroyed in reverse order, so theme and source go before desktop,
    // and source never reads a destroyed desktop.
    TestAppearance* source = new TestAppearance(&desktop);
    FXThemeManager theme{std::unique_ptr<AppearanceSource>(source)};
};

// Text colour is compared through the palette's WindowText role for labels and check boxes alike.
QColor TextOf(QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

// The table fits 694 − 478·(step/25)², rounded to the nearest pixel. For example, step 12 gives
// 694 − 478·0.2304 = 694 − 110.1 = 583.9, which rounds to 584, and step 5 gives 694 − 19.1, which
// rounds to 675.
TEST(PageSlideTest, QuadraticEaseInFromTheRightEdge) {
    const struct {
        int step;
        int left;
    } cases[] = {{0, 694}, {1, 693}, {5, 675}, {12, 584}, {20, 388}, {24, 253}, {25, 216}};
    for (const auto& c : cases)
        EXPECT_EQ(SlidePosition(694, 216 - 694, c.step, PageSlide::Steps), c.left) << c.step;
}

TEST_F(WindowTest, PagesFollowTheRunAndSlideInFromTheRight) {
    app.Lay();
    TForm1 form(theme);
    // A true End would mean the form is not to be used, and every later step here depends on it
    // going on.
    ASSERT_FALSE(form.FormCreate(app.folder, {}).End);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), QSize(694, 371));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Test App Uninstaller"));
    EXPECT_EQ(form.ProgramTitle->text(), app.name);
    EXPECT_EQ(form.Pages[0]->pos(), QPoint(216, 48));
    EXPECT_TRUE(form.Pages[0]->isVisible());
    EXPECT_FALSE(form.Pages[1]->isVisible());
    EXPECT_TRUE(form.Navigation_Uninstall->isVisible());
    EXPECT_FALSE(form.Navigation_Exit->isVisible());
    EXPECT_TRUE(form.RemoveDataOption->isVisible());

    // Unticking the option keeps the data folder.
    QTest::mouseClick(form.RemoveDataOption, Qt::LeftButton, {}, QPoint(9, 15));
    EXPECT_FALSE(form.Run().RemoveProgramData);

    // Uninstall: page 2 starts just outside the right edge, steps in, then page 1 hides.
    QTest::mouseClick(form.Navigation_Uninstall, Qt::LeftButton);
    EXPECT_EQ(form.Run().CurrentPage, 2);
    EXPECT_TRUE(form.UninstallTick.isActive());
    EXPECT_FALSE(form.Navigation_Uninstall->isVisible());
    EXPECT_EQ(form.Pages[1]->pos(), QPoint(694, 45));
    EXPECT_TRUE(form.Pages[0]->isVisible());
    QList<int> lefts;
    // Each Step advances one frame, so lefts[i] holds the position after step i + 1. That is why
    // lefts[11] matches step 12 in the table above.
    for (int i = 0; i < PageSlide::Steps; ++i) {
        form.Slide.Step();
        lefts.append(form.Pages[1]->x());
    }
    EXPECT_EQ(lefts[0], 693);
    EXPECT_EQ(lefts[11], 584);
    EXPECT_EQ(lefts.last(), 216);
    // Walking the list backwards checks that x never increases during the slide.
    EXPECT_TRUE(std::is_sorted(lefts.rbegin(), lefts.rend()));
    EXPECT_FALSE(form.Slide.Running());
    // Page 1 is hidden only after the last step, so it stays visible behind the sliding page.
    EXPECT_FALSE(form.Pages[0]->isVisible());

    // The run, tick by tick (the test stands in for the timer).
    form.UninstallTick.stop();
    form.Run().Tick();
    form.Run().Tick();
    form.Run().Tick();
    // After three ticks the CD widget is shown and animating, and the fourth tick finishes the run
    // and hides it.
    EXPECT_TRUE(form.CD->isVisible());
    EXPECT_TRUE(form.CD->Animating());
    form.Run().Tick();
    EXPECT_EQ(form.Progress->Position(), 100);
    EXPECT_FALSE(form.CD->isVisible());
    EXPECT_TRUE(form.Navigation_Exit->isVisible());
    // The timer drives this slide to its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Pages[2]->pos() == QPoint(216, 56); }));
    // Page 2 is hidden only once the second slide ends, as page 1 was after the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Pages[1]->isVisible(); }));
    EXPECT_TRUE(form.Pages[2]->isVisible());
    // The program folder is gone, but the data folder stays because the option was unticked
    // earlier.
    EXPECT_FALSE(QFileInfo::exists(app.folder));
    EXPECT_TRUE(QFileInfo::exists(app.data));
}

TEST_F(WindowTest, ADesktopSwitchRecoloursTheWindowAndEveryText) {
    app.Lay();
    TForm1 form(theme);
    ASSERT_FALSE(form.FormCreate(app.folder, {}).End);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // 0xF3F3F3 is the light background the form shows under the fixture's default-constructed
    // appearance.
    EXPECT_EQ(form.BackgroundShown(), QColor(0xF3, 0xF3, 0xF3));
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    // Requiring at least ten labels keeps the colour loops from passing on an empty list.
    ASSERT_GE(labels.size(), 10);
    for (QLabel* label : labels)
        EXPECT_EQ(TextOf(label), QColor(Qt::black));

    desktop.Dark = true;
    desktop.Accent = RgbColor(0x20, 0x60, 0xC0);
    source->Changed(); // what the desktop's change signal does
    EXPECT_TRUE(theme.DarkTheme());
    for (QLabel* label : labels)
        EXPECT_EQ(TextOf(label), QColor(Qt::white)) << label->text().toStdString();
    EXPECT_EQ(TextOf(form.RemoveDataOption), QColor(Qt::white));
    // The accent in use is the desktop's colour lightened by 50 through ChangeColorLight. The
    // button's hover colour lightens that result by a further 25.
    const TColor accent = ChangeColorLight(RgbColor(0x20, 0x60, 0xC0), 50);
    EXPECT_EQ(theme.AccentColor(), accent);
    EXPECT_EQ(form.Navigation_Uninstall->Colors.Leave, accent);
    EXPECT_EQ(form.Navigation_Uninstall->Colors.Enter, ChangeColorLight(accent, 25));
    EXPECT_EQ(form.Progress->FillColor, accent);
    // The background fades to the dark colour.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.BackgroundShown() == QColor(0x20, 0x20, 0x20); }));
    // The pages take the same dark colour as the window background.
    EXPECT_EQ(form.Pages[0]->palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));

    // Forcing a look wins over the desktop; auto follows it again.
    theme.SetDarkThemeMode(fdsForceLight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.BackgroundShown() == QColor(0xF3, 0xF3, 0xF3); }));
    EXPECT_EQ(TextOf(labels.first()), QColor(Qt::black));
    // The desktop is still dark, so returning to auto brings the dark theme back at once.
    theme.SetDarkThemeMode(fdsAuto);
    EXPECT_TRUE(theme.DarkTheme());
}

TEST_F(WindowTest, SilentRunClosesTheHiddenWindowWhenDone) {
    app.Lay();
    TForm1 form(theme);
    bool closed = false;
    // Closed is the only sign of the end the test gets, since the silent window is never shown.
    form.Closed = [&closed] { closed = true; };
    ASSERT_FALSE(form.FormCreate(app.folder, {QStringLiteral("-silent")}).End);
    // A no-op ErrorStream keeps any error text of the run out of the test output.
    form.Run().ErrorStream = [](const QString&) {};
    // Four ticks complete the run, as they do in the visible test.
    for (int i = 0; i < 4; ++i)
        form.Run().Tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Run().ExitCode(), 0);
}

TEST(DesktopAppearanceTest, ReadsThePortalsAndTheDesktopsValues) {
    // A uint of 1, bare or wrapped in QDBusVariant, means dark, while 0 and 2 do not. A value of
    // another type gives no answer at all.
    EXPECT_EQ(PortalPrefersDark(QVariant::fromValue(uint(1))), true);
    EXPECT_EQ(PortalPrefersDark(QVariant::fromValue(QDBusVariant(uint(1)))), true);
    EXPECT_EQ(PortalPrefersDark(QVariant::fromValue(uint(2))), false);
    EXPECT_EQ(PortalPrefersDark(QVariant::fromValue(uint(0))), false);
    EXPECT_EQ(PortalPrefersDark(QVariant(QStringLiteral("dark"))), std::nullopt);
    EXPECT_EQ(PortalAccent(QVariant(QStringLiteral("blue"))), std::nullopt);

    // The cases show values may come quoted and may end in a newline. 'darkish' and the empty
    // string show that containing the word dark is not enough.
    for (const char* dark : {"'prefer-dark'\n", "'Adwaita-dark'", "'Breeze:dark'"})
        EXPECT_TRUE(GnomeValuePrefersDark(QLatin1String(dark))) << dark;
    for (const char* light : {"'default'", "'prefer-light'", "'Adwaita'", "", "'darkish'"})
        EXPECT_FALSE(GnomeValuePrefersDark(QLatin1String(light))) << light;
    // A known accent name maps to a fixed colour, and an unknown name gives no colour.
    EXPECT_EQ(GnomeAccent(QStringLiteral("'teal'\n")), RgbColor(0x21, 0x90, 0xA4));
    EXPECT_EQ(GnomeAccent(QStringLiteral("'mauve'")), std::nullopt);
}

TEST(DesktopAppearanceTest, PortalChangeSignalUpdatesTheAppearance) {
    EnsureApp();
    // A connection under a name that was never connected leaves the portal unavailable, so only
    // the direct SettingChanged calls below feed it.
    PortalAppearance portal(QDBusConnection(QStringLiteral("not connected")));
    EXPECT_FALSE(portal.Available());
    int changes = 0;
    portal.Changed = [&changes] { ++changes; };
    const QString ns = QStringLiteral("org.freedesktop.appearance");
    portal.SettingChanged(ns, QStringLiteral("color-scheme"), QDBusVariant(uint(1)));
    EXPECT_TRUE(portal.Current().Dark);
    portal.SettingChanged(QStringLiteral("org.gnome.desktop.interface"),
                          QStringLiteral("color-scheme"), QDBusVariant(uint(2)));
    portal.SettingChanged(ns, QStringLiteral("contrast"), QDBusVariant(uint(1)));
    // Only color-scheme in the org.freedesktop.appearance namespace counts. The same key in
    // another namespace and another key in the right namespace both leave the count at one.
    EXPECT_EQ(changes, 1);
    portal.SettingChanged(ns, QStringLiteral("color-scheme"), QDBusVariant(uint(0)));
    EXPECT_FALSE(portal.Current().Dark);
    EXPECT_EQ(changes, 2);
}
