/*
 * Tests how CButton resolves its colours and preset kind from the global button settings, presets,
 * accent modes and a template button, and how the desktop accent colour is read and cached. The
 * fixture routes the accent lookup through its own Accent and Now fields, so a test changes the
 * desktop colour or the clock simply by assigning them. After each test it resets the process-wide
 * button settings so that none leaks into the next.
 */
#include "kit/drawing/AccentColor.h"
#include "kit/controls/CButton.h"
#include "kit/drawing/KitValues.h"
#include "base/ColorRoutines.h"
#include "platform/DesktopAccent.h"

#include "kit/TestApp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

class ButtonLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        // Both lambdas capture this, and TearDown removes them before the fixture goes away.
        SetAccentSource([this] { return Accent; }, [this] { return Now; });
    }
    void TearDown() override {
        // These settings are global, so each is set back to a fixed value that the next test
        // starts from.
        SetAccentSource(nullptr, nullptr);
        ButtonGlobalSync = false;
        ButtonGlobalPreset = cbprFluent;
        ButtonGlobalColor = 0xFF0000;
        CustomAccentColor = 0xC57517;
    }
    // The desktop accent the source reports, and the clock in milliseconds that the 30-second
    // cache is measured against.
    std::optional<TColor> Accent = TColor(0x00AA00);
    qint64 Now = 1'000'000;
};

TEST_F(ButtonLookTest, GlobalStyleReachesButtonsThatDoNotIgnoreIt) {
    CButton follows;
    CButton keeps;
    keeps.Preset.IgnoreGlobalSync = true;
    // Both buttons get the same own preset, so IgnoreGlobalSync is the only difference between
    // them.
    for (CButton* b : {&follows, &keeps}) {
        b->Preset.Kind = cbprWin32;
        b->Preset.Color = 0x123456;
    }
    ButtonGlobalSync = true;
    ButtonGlobalPreset = cbprMetro;
    ButtonGlobalColor = 0x00FF00;
    follows.ResolveLook();
    keeps.ResolveLook();
    EXPECT_EQ(follows.Preset.Kind, cbprMetro);
    EXPECT_EQ(follows.Preset.Color, 0x00FF00);
    EXPECT_EQ(keeps.Preset.Kind, cbprWin32);
    EXPECT_EQ(keeps.Preset.Color, 0x123456);
    // Without the sync nothing changes.
    ButtonGlobalSync = false;
    follows.Preset.Kind = cbprClassic;
    follows.ResolveLook();
    EXPECT_EQ(follows.Preset.Kind, cbprClassic);
}

TEST_F(ButtonLookTest, PresetColoursFollowThePresetColour) {
    CButton b;
    b.UseAccentColor = acNone;
    b.Preset.Kind = cbprFluent;
    b.Preset.Color = 0x404080;
    b.ResolveLook();
    EXPECT_EQ(b.Colors.Leave, 0x404080);
    // Fluent builds its three states from the preset colour: hover is lightened by 40 and pressed
    // is darkened by 40, with white text on this dark colour.
    EXPECT_EQ(b.Colors.Enter, ChangeColorLight(0x404080, 40));
    EXPECT_EQ(b.Colors.Down, ChangeColorLight(0x404080, -40));
    EXPECT_EQ(b.TextColors.Leave, 0xFFFFFF);

    b.Preset.Color = 0xFFFFFF; // a white button with black text
    b.ResolveLook();
    EXPECT_EQ(b.Colors.Leave, 0xFFFFFF);
    // On white, hover darkens by 25 instead, and the text turns black.
    EXPECT_EQ(b.Colors.Enter, ChangeColorLight(0xFFFFFF, -25));
    EXPECT_EQ(b.TextColors.Leave, 0);

    // cbprGlobalApplyColor takes the global colour; ApplyOnce returns the kind to custom.
    b.Preset.Kind = cbprGlobalApplyColor;
    b.Preset.ApplyOnce = true;
    b.ResolveLook();
    EXPECT_EQ(b.Colors.Leave, ButtonGlobalColor);
    EXPECT_EQ(b.Preset.Kind, cbprCustom);

    // Presets other than the global colour are not applied when the pen excludes them.
    b.Preset.Kind = cbprWin32;
    b.Pen.GlobalPresetExcept = true;
    // This marker colour would be overwritten if the Win32 preset ran, so it shows whether the
    // preset was skipped.
    b.Colors.Leave = 0x010203;
    b.ResolveLook();
    EXPECT_EQ(b.Colors.Leave, 0x010203);
}

TEST_F(ButtonLookTest, AccentModesGiveTheirColours) {
    CButton b;
    b.Preset.Kind = cbprCustom;
    b.UseAccentColor = acAccent;
    b.ResolveLook();
    // acAccent lightens the desktop accent 0x00AA00 by 15, then builds hover and pressed from that
    // as Fluent does.
    const TColor normal = ChangeColorLight(0x00AA00, 15);
    EXPECT_EQ(b.Colors.Leave, normal);
    EXPECT_EQ(b.Colors.Enter, ChangeColorLight(normal, 40));
    EXPECT_EQ(b.Colors.Down, ChangeColorLight(normal, -40));
    EXPECT_EQ(AccentColorOf(acAccentCustom), CustomAccentColor);
    // acNone yields a fixed colour rather than the desktop accent.
    EXPECT_EQ(AccentColorOf(acNone), 0xD47800);
}

TEST_F(ButtonLookTest, AdjustedAccentHasAReadableBrightness) {
    const struct {
        TColor accent, adjusted;
    } cases[] = {
        {RgbColor(200, 200, 200), RgbColor(155, 155, 155)}, // brightness 200 lowered to 155
        {RgbColor(10, 10, 10), RgbColor(110, 110, 110)},    // brightness 10 raised to 110
        {RgbColor(0, 120, 215), RgbColor(0, 120, 215)},     // 111: already readable
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdjustAccentColor(c.accent), c.adjusted) << c.accent;
        Accent = c.accent;
        // Moving the clock on by 60 seconds passes the 30-second cache, so AccentColorOf sees each
        // round's new accent.
        Now += 60'000;
        EXPECT_EQ(AccentColorOf(acAccentAdjust), c.adjusted);
    }
    EXPECT_EQ(ColorBrightness(AdjustAccentColor(RgbColor(200, 200, 200)), 255), 155);
}

TEST_F(ButtonLookTest, DesktopAccentIsReadAgainAfterThirtySeconds) {
    // The first read takes 0x00AA00 from the source and stamps it with Now.
    EXPECT_EQ(PlatformAccentColor(), 0x00AA00);
    Accent = 0x0000CC;
    Now += 30'000;
    EXPECT_EQ(PlatformAccentColor(), 0x00AA00); // not yet more than 30 seconds
    Now += 1;
    EXPECT_EQ(PlatformAccentColor(), 0x0000CC);
    Accent = std::nullopt; // the desktop tells none
    Now += 30'001;
    // When the desktop gives no colour, the fallback is DefaultPlatformAccent.
    EXPECT_EQ(PlatformAccentColor(), DefaultPlatformAccent);
}

TEST_F(ButtonLookTest, DesktopAccentComesFromTheDesktopSettings) {
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    // Points the config directory at an empty temporary one, so kdeglobals is read only from
    // there. The earlier value is put back at the end.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    // Opening WriteOnly truncates, so each write replaces the whole file.
    const auto write = [&](const char* text) {
        QFile f(dir.filePath(QStringLiteral("kdeglobals")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Only the key under [General] counts; the one under [Colors:View] is passed over.
    write("[Colors:View]\nAccentColor=1,2,3\n[General]\nAccentColor=61,174,233\n");
    EXPECT_EQ(ReadDesktopAccentColor(), RgbColor(61, 174, 233));
    // The #RRGGBB form is accepted as well as three decimal components.
    write("[General]\nAccentColor=#102030\n");
    EXPECT_EQ(ReadDesktopAccentColor(), RgbColor(0x10, 0x20, 0x30));
    // A component above 255 makes the whole value unreadable.
    write("[General]\nAccentColor=300,1,1\n");
    EXPECT_EQ(ReadDesktopAccentColor(), std::nullopt);
    write("[General]\nColorScheme=Breeze\n");
    EXPECT_EQ(ReadDesktopAccentColor(), std::nullopt);
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
}

TEST_F(ButtonLookTest, TemplateLookIsCopiedAndFluentBecomesCustom) {
    CButton t;
    t.Preset.Kind = cbprFluent;
    t.Preset.Color = 0x112233;
    t.UseAccentColor = acNone;
    t.Colors.Leave = 0x445566;
    t.RoundAmount = 3;
    t.UnderLine.Enable = true;
    QFont font = t.font();
    font.setPointSize(13);
    t.setFont(font);
    CButton b;
    // Preset, accent mode, colours, rounding, underline and font are all copied, but a Fluent kind
    // arrives as cbprCustom.
    b.CopyLookFrom(t);
    EXPECT_EQ(b.Preset.Kind, cbprCustom);
    EXPECT_EQ(b.Preset.Color, 0x112233);
    EXPECT_EQ(b.UseAccentColor, acNone);
    EXPECT_EQ(b.Colors.Leave, 0x445566);
    EXPECT_EQ(b.RoundAmount, 3);
    EXPECT_TRUE(b.UnderLine.Enable);
    EXPECT_EQ(b.font().pointSize(), 13);
    EXPECT_EQ(b.Colors.Owner(), &b); // the groups keep their own control
    // Kinds other than Fluent are copied unchanged.
    t.Preset.Kind = cbprMetro;
    b.CopyLookFrom(t);
    EXPECT_EQ(b.Preset.Kind, cbprMetro);
}

} // namespace
} // namespace tabrino
