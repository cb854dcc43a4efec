/*
 * Tests the kit's controls through their setters and synthetic input. It covers check box state
 * cycling, clamping in the progress bar and slider, picture placement, animated GIF loading,
 * standard icon colours, the colour box and the colour dialog. ControlsTest makes sure the
 * application exists and provides Click, which sends a left press and release at the widget's
 * centre. Keys and typing go through the test helpers, and modal dialogs are driven by callbacks
 * registered with WhenModal before the dialog opens.
 */
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/color/CColorBox.h"
#include "kit/color/CColorDialog.h"
#include "kit/controls/CImage.h"
#include "kit/controls/CProgress.h"
#include "kit/controls/CSlider.h"
#include "kit/dialogs/DialogForm.h"
#include "kit/drawing/StandardIcons.h"

#include "kit/ModalDriver.h"
#include "kit/TestApp.h"

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
    // The events go straight to the widget through sendEvent, so no window has to be shown or
    // focused.
    static void Click(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
};

TEST_F(ControlsTest, CheckBoxCyclesItsStatesAndReportsEveryChange) {
    CCheckBox box;
    QList<TCheckBoxState> changes;
    // Every change arrives with the box itself as sender and the new state.
    box.OnChange = [&](CCheckBox* sender, TCheckBoxState state) {
        EXPECT_EQ(sender, &box);
        changes.append(state);
    };
    Click(&box);
    Click(&box);
    // Without AllowGrayed, each click toggles between checked and unchecked.
    EXPECT_EQ(changes, (QList<TCheckBoxState>{cbChecked, cbUnchecked}));
    box.AllowGrayed = true;
    changes.clear();
    Click(&box);
    Click(&box);
    test::SendKey(&box, Qt::Key_Space);
    // With AllowGrayed the cycle is checked, grayed, unchecked, and Space advances it just as a
    // click does.
    EXPECT_EQ(changes, (QList<TCheckBoxState>{cbChecked, cbGrayed, cbUnchecked}));
    box.SetChecked(true); // set by code: reported too
    box.SetChecked(true); // no change: not reported
    // After the cycle the box is unchecked, so the first SetChecked(true) is a change and the
    // second is not: 3 + 1 = 4 reports.
    EXPECT_EQ(changes.size(), 4);
    EXPECT_TRUE(box.Checked());
}

TEST_F(ControlsTest, ProgressHoldsItsPositionAndShowsThePercentage) {
    CProgress bar;
    bar.SetRange(10, 30);
    bar.SetPosition(15);
    // Percent is measured from the low end of the range: (15 - 10) / (30 - 10) = 25.
    EXPECT_EQ(bar.Percent(), 25);
    // Positions outside the range are clamped: 99 becomes 30 (100 %) and -5 becomes 10 (0 %).
    bar.SetPosition(99);
    EXPECT_EQ(bar.Position(), 30);
    EXPECT_EQ(bar.Percent(), 100);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 10);
    EXPECT_EQ(bar.OverlayText(), QStringLiteral("0%"));
    bar.TextOverlay.Caption = QStringLiteral("Copying");
    bar.SetPosition(20);
    // The caption comes before the percentage, separated by a space; 20 is halfway through 10 to
    // 30.
    EXPECT_EQ(bar.OverlayText(), QStringLiteral("Copying 50%"));
    bar.TextOverlay.Percentage = false;
    EXPECT_EQ(bar.OverlayText(), QStringLiteral("Copying"));
}

TEST_F(ControlsTest, SliderMovesWithinItsRange) {
    CSlider slider;
    slider.SetRange(0, 50);
    QList<int> seen;
    slider.OnChange = [&](CSlider*, int position) { seen.append(position); };
    // 60 is clamped to 50 and reported as 50. Left steps down by one, Home and End jump to the
    // ends, and PageUp from 0 moves to 5.
    slider.SetPosition(60);
    test::SendKey(&slider, Qt::Key_Left);
    test::SendKey(&slider, Qt::Key_Home);
    test::SendKey(&slider, Qt::Key_PageUp);
    test::SendKey(&slider, Qt::Key_End);
    EXPECT_EQ(seen, (QList<int>{50, 49, 0, 5, 50}));
}

TEST_F(ControlsTest, ImageDrawModesPlaceThePicture) {
    const QSizeF pic(100, 50);
    const QSizeF box(200, 200);
    // dmFill covers the box: scaling by max(200/100, 200/50) = 4 gives 400 x 200, centred at x =
    // -100. dmFit scales by the smaller factor, 2, to 200 x 100 at y = 50. dmCenter keeps 100 x 50
    // at ((200 - 100) / 2, (200 - 50) / 2) = (50, 75).
    const struct {
        TDrawMode mode;
        QRectF rect;
    } cases[] = {
        {dmFill, QRectF(-100, 0, 400, 200)},
        {dmFit, QRectF(0, 50, 200, 100)},
        {dmStretch, QRectF(0, 0, 200, 200)},
        {dmCenter, QRectF(50, 75, 100, 50)},
        {dmCenterFill, QRectF(-100, 0, 400, 200)}, // smaller than the control: filled
        {dmCenter3Fill, QRectF(0, 50, 200, 100)},
        {dmCenterFit, QRectF(50, 75, 100, 50)}, // fits: natural size
        {dmNormal, QRectF(0, 0, 100, 50)},
        {dmTile, QRectF(0, 0, 100, 50)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CImage::PlacePicture(pic, box, c.mode), c.rect) << c.mode;
    // A picture larger than the control.
    EXPECT_EQ(CImage::PlacePicture(QSizeF(400, 400), box, dmCenterFill),
              QRectF(-100, -100, 400, 400));
    // dmCenterFill keeps the larger picture at its own size, centred at (-100, -100), while
    // dmCenterFit shrinks it to the box.
    EXPECT_EQ(CImage::PlacePicture(QSizeF(400, 400), box, dmCenterFit), QRectF(0, 0, 200, 200));
    // An empty picture size yields an empty rectangle for any mode.
    EXPECT_TRUE(CImage::PlacePicture(QSizeF(), box, dmFit).isEmpty());
}

TEST_F(ControlsTest, ImagePlaysGifsByItsSettings) {
    // Two frames of one pixel, looping for ever.
    static const unsigned char gif[] = {
        'G', 'I',  'F',  '8', '9',  'a',  1,    0,   1,    0,    0x80, 0,   0,   0,    0,
        0,   255,  255,  255, 0x21, 0xFF, 11,   'N', 'E',  'T',  'S',  'C', 'A', 'P',  'E',
        '2', '.',  '0',  3,   1,    0,    0,    0,   0x21, 0xF9, 4,    0,   10,  0,    0,
        0,   0x2C, 0,    0,   0,    0,    1,    0,   1,    0,    0,    2,   2,   0x44, 1,
        0,   0x21, 0xF9, 4,   0,    10,   0,    0,   0,    0x2C, 0,    0,   0,   0,    1,
        0,   1,    0,    0,   2,    2,    0x4C, 1,   0,    0x3B};
    // The bytes are written to a temporary file because LoadFromFile takes a path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spin.gif"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(gif), sizeof gif);
    }
    CImage image;
    ASSERT_TRUE(image.LoadFromFile(path));
    EXPECT_TRUE(image.IsAnimated());
    EXPECT_FALSE(image.Picture().isNull());
    image.SetGifSettings(false, 50);
    // The speed given to SetGifSettings reads back through GifSettings.
    EXPECT_EQ(image.GifSettings().AnimationSpeed, 50);
    // A failed load returns false and clears the picture loaded before it.
    EXPECT_FALSE(image.LoadFromFile(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(image.Picture().isNull());
}

TEST_F(ControlsTest, StandardIconsUseTheirColours) {
    const struct {
        VelIconType icon;
        QPoint inside; // a point of the fill, off the glyph
        QColor fill;
    } cases[] = {
        {ciconCheckmark, {20, 33}, QColor(0, 0xE9, 0)},
        {ciconError, {9, 20}, QColor(0xFF, 0x0E, 0x24)},
        {ciconQuestion, {9, 20}, QColor(0x13, 0x3E, 0xFF)},
        {ciconInformation, {9, 20}, QColor(0x13, 0x3E, 0xFF)},
    };
    for (const auto& c : cases) {
        // Each icon is drawn on a transparent 40 x 40 image. The corner must stay transparent, and
        // the chosen point must show exactly the listed fill colour.
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        DrawStandardIcon(p, QRectF(0, 0, 40, 40), c.icon);
        p.end();
        EXPECT_EQ(image.pixelColor(c.inside), c.fill) << c.icon;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << c.icon;
    }
    QImage none(40, 40, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    QPainter p(&none);
    // ciconNone draws nothing, not even at the centre.
    DrawStandardIcon(p, QRectF(0, 0, 40, 40), ciconNone);
    p.end();
    EXPECT_EQ(none.pixelColor(20, 20).alpha(), 0);
}

TEST_F(ControlsTest, ColourBoxPalettesAndPicking) {
    EXPECT_EQ(CColorBox::PresetColors(clpFluent).size(), 48);
    EXPECT_EQ(CColorBox::PresetColors(clpMetro).size(), 20);
    EXPECT_EQ(CColorBox::PresetColors(clpWin32).size(), 48);
    CColorBox box;
    box.SetPresets(clpWin32);
    // -1 marks that OnChange has not run yet.
    TColor picked = -1;
    box.OnChange = [&](CColorBox*, TColor c) { picked = c; };
    // With no swatch selected, Right selects the first one, index 0, and reports its colour.
    test::SendKey(&box, Qt::Key_Right); // the first swatch
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(picked, RgbColor(0xFF, 0x80, 0x80));
    box.SetColors({0x000001, 0x000002});
    box.SetPresets(clpNone); // keeps the own colours
    EXPECT_EQ(box.Colors().size(), 2);
}

TEST_F(ControlsTest, ColourDialogFieldsChooseTheColour) {
    CColorDialog dialog;
    dialog.Advanced = true;
    // The callback runs once the dialog is shown modally, before Execute returns; it checks the
    // fields and then closes the dialog.
    test::WhenModal([&](QDialog* form) {
        EXPECT_EQ(form->size(), QSize(600, 400));
        // The hex field writes red first while TColor keeps red in its low byte, so the 0x0000FF
        // given to Execute shows as #FF0000.
        EXPECT_EQ(dialog.HexEdit->text(), QStringLiteral("#FF0000")); // starts at the default (red)
        dialog.HexEdit->setFocus();
        dialog.HexEdit->selectAll();
        // Typing a new hex value updates the other fields: green 255, red 0, and the decimal form
        // of 0x00FF00, which is 65280.
        test::TypeText(form, QStringLiteral("#00ff00"));
        EXPECT_EQ(dialog.GreenEdit->value(), 255);
        EXPECT_EQ(dialog.RedEdit->value(), 0);
        EXPECT_EQ(dialog.DecimalEdit->text(), QStringLiteral("65280"));
        dialog.OkButton->click();
    });
    // OK makes Execute return true and leaves the choice in Color.
    EXPECT_TRUE(dialog.Execute(0x0000FF));
    EXPECT_EQ(dialog.Color, 0x00FF00);

    test::WhenModal([&](QDialog* form) {
        // Without Advanced the form is 100 pixels lower and has no hex field, so HexEdit stays
        // null.
        EXPECT_EQ(form->size(), QSize(600, 300));
        EXPECT_EQ(dialog.HexEdit, nullptr);
        form->close();
    });
    dialog.Advanced = false;
    // Closing without OK makes GetColor return the colour it was given.
    EXPECT_EQ(dialog.GetColor(0x123456), 0x123456);

    test::WhenModal([&](QDialog*) {
        // Clearing the selection first makes Right pick the first swatch, and Return accepts it;
        // the palette shown is the Fluent one.
        dialog.Palette->SetItemIndex(-1);
        test::SendKey(dialog.Palette, Qt::Key_Right);
        test::SendKey(dialog.Form, Qt::Key_Return);
    });
    TColor value = 0;
    // ModifyColor writes the chosen colour back into its argument.
    dialog.ModifyColor(value);
    EXPECT_EQ(value, CColorBox::PresetColors(clpFluent).first());
}

} // namespace
} // namespace tabrino
