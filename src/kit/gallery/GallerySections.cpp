// The control sections of the gallery.
#include "GalleryWindow.h"

#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/color/CColorBox.h"
#include "kit/color/CColorBright.h"
#include "kit/color/CColorWheel.h"
#include "kit/controls/CGlassBlur.h"
#include "kit/controls/CImage.h"
#include "kit/controls/CPanel.h"
#include "kit/controls/CProgress.h"
#include "kit/controls/CSlider.h"
#include "kit/controls/CStandardIcon.h"
#include "kit/drawing/KitColors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tabrino::gallery {

namespace {

// Indexed by the button preset's numeric value, so the order must follow CButtonPreset and the
// array needs at least ButtonPresetCount entries.
const char* const PresetNames[] = {
    "Custom",      "Fluent",        "Fluent flat", "Fluent round", "Metro",
    "Metro link",  "Metro simple",  "Metro fade",  "Fluent gray",  "Classic",
    "New classic", "Global colour", "Win32",       "Aero link",    "Link",
};

// A centred caption at 90% of the default label font size, placed under each icon or image.
QLabel* Caption(const QString& text) {
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    l->setFont(f);
    return l;
}

// A small landscape for the image draw modes: sky, sun and hills.
QPixmap SamplePicture() {
    // 120 x 80 px; the transparent fill is fully covered by the sky gradient that follows.
    QPixmap pix(120, 80);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 80);
    sky.setColorAt(0, QColor(70, 140, 230));
    sky.setColorAt(1, QColor(190, 225, 255));
    p.fillRect(pix.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    // A sun of radius 12 near the top right.
    p.drawEllipse(QPointF(88, 24), 12, 12);
    QPainterPath hills;
    hills.moveTo(0, 80);
    // One cubic curve from the bottom-left corner to the right edge at y 48, closed along the
    // bottom edge to form the hills.
    hills.cubicTo(30, 40, 60, 70, 120, 48);
    hills.lineTo(120, 80);
    hills.closeSubpath();
    p.setBrush(QColor(60, 160, 80));
    p.drawPath(hills);
    return pix;
}

// Builds a fixed-size button showing one preset. IgnoreGlobalSync keeps ButtonGlobalSync from
// replacing the preset when the button paints, and acNone keeps the accent colour out of it.
CButton* PresetButton(CButtonPreset preset, const QString& text) {
    auto* b = new CButton;
    b->SetText(text);
    b->Preset.Kind = preset;
    b->Preset.Color = 0xD77800;
    b->Preset.IgnoreGlobalSync = true;
    b->UseAccentColor = acNone;
    b->setFixedSize(150, 38);
    // The custom preset gets its own colours; the pressed colour and BLine share one value.
    if (preset == cbprCustom) {
        b->Colors.Leave = 0x7A3E9D;
        b->Colors.Enter = 0x9A5EBD;
        b->Colors.Down = b->Colors.BLine = 0x5A1E7D;
    }
    // The two link presets show a second line of text, so they are made taller and given a 7 pt
    // sub-text font.
    if (preset == cbprAeroLink || preset == cbprLink) {
        b->SubText = QStringLiteral("Opens the next step");
        b->setFixedSize(150, 50);
        b->SubTextFont.setPointSize(7);
    }
    return b;
}

} // namespace

QWidget* GalleryWindow::ButtonsSection() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Four per row: preset kind k goes to row k / 4, column k % 4.
    for (int kind = 0; kind < ButtonPresetCount; ++kind)
        grid->addWidget(
            PresetButton(static_cast<CButtonPreset>(kind), QString::fromLatin1(PresetNames[kind])),
            kind / 4, kind % 4);

    // Accent modes, icons, pictures and states.
    int row = ButtonPresetCount / 4 + 1;
    // row starts one below the last preset row. With 15 presets, the last one sits at row 3,
    // column 2, and row is 15 / 4 + 1 = 4.
    const struct {
        CAccentColor accent;
        const char* text;
    } accents[] = {{acAccent, "Accent"},
                   {acAccentAdjust, "Adjusted accent"},
                   {acAccentCustom, "Custom accent"}};
    int col = 0;
    // The three accent buttons keep the default preset and set only the accent mode; the disabled
    // button then fills the fourth column.
    for (const auto& a : accents) {
        auto* b = new CButton;
        b->SetText(QString::fromLatin1(a.text));
        b->UseAccentColor = a.accent;
        b->Preset.IgnoreGlobalSync = true;
        b->setFixedSize(150, 38);
        grid->addWidget(b, row, col++);
    }
    auto* disabled = new CButton;
    disabled->SetText(QStringLiteral("Disabled"));
    disabled->Preset.IgnoreGlobalSync = true;
    disabled->setEnabled(false);
    disabled->setFixedSize(150, 38);
    grid->addWidget(disabled, row, col);

    ++row;
    const struct {
        CButtonIcon icon;
        const char* text;
    } icons[] = {{cicTrueYes, "Ok"}, {cicNo, "Cancel"}, {cicRetry, "Retry"}, {cicNoAllow, "Abort"}};
    col = 0;
    // Each of the four buttons in this row carries one CButtonIcon beside its text.
    for (const auto& i : icons) {
        auto* b = new CButton;
        b->SetText(QString::fromLatin1(i.text));
        b->ButtonIcon = i.icon;
        b->Preset.IgnoreGlobalSync = true;
        b->setFixedSize(150, 38);
        grid->addWidget(b, row, col++);
    }
    ++row;
    auto* white = PresetButton(cbprFluent, QStringLiteral("White preset"));
    // The same as the Fluent entry above, but with a white preset colour.
    white->Preset.Color = 0xFFFFFF;
    grid->addWidget(white, row, 0);
    auto* picture = new CButton;
    picture->SetText(QStringLiteral("Picture"));
    picture->BPicture = SamplePicture();
    // The picture sits above the text, so this button is 70 px high instead of 38.
    picture->BImageLayout = cpTop;
    picture->Preset.IgnoreGlobalSync = true;
    picture->setFixedSize(150, 70);
    grid->addWidget(picture, row, 1);
    const struct {
        CButtonIcon icon;
        const char* text;
        CPosition at;
    } more[] = {{cicFolder, "Open", cpLeft}, {cicSettings, "Settings", cpRight}};
    col = 2;
    for (const auto& m : more) {
        auto* b = PresetButton(cbprFluentRound, QString::fromLatin1(m.text));
        b->ButtonIcon = m.icon;
        b->BImageLayout = m.at;
        // Aligned to the top so these 38 px buttons sit at the top of the row that the picture
        // button makes taller.
        grid->addWidget(b, row, col++, Qt::AlignTop);
    }
    return Section(QStringLiteral("Buttons: every preset, accent modes, icons, states"), content);
}

QWidget* GalleryWindow::IconsSection() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        VelIconType icon;
        const char* name;
    } icons[] = {{ciconInformation, "Information"},
                 {ciconError, "Error"},
                 {ciconStop, "Stop"},
                 {ciconQuestion, "Question"},
                 {ciconCheckmark, "Checkmark"},
                 {ciconWarning, "Warning"},
                 {ciconStar, "Star"}};
    int col = 0;
    for (const auto& i : icons) {
        // Each icon is a 48 x 48 CStandardIcon on row 0, with its caption in the same column on
        // row 1.
        auto* icon = new CStandardIcon;
        icon->SetSelectedIcon(i.icon);
        icon->setFixedSize(48, 48);
        grid->addWidget(icon, 0, col, Qt::AlignHCenter);
        grid->addWidget(Caption(QString::fromLatin1(i.name)), 1, col++);
    }
    return Section(QStringLiteral("Standard icons"), content);
}

QWidget* GalleryWindow::ChecksSection() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        CCheckBoxPresets preset;
        CCheckBoxDrawStyle style;
        TCheckBoxState state;
        const char* text;
        bool enabled;
    } boxes[] = {
        {ccpFluent, cdmFluent, cbChecked, "Fluent", true},
        {ccpFluent, cdmFluent, cbUnchecked, "Fluent, unchecked", true},
        {ccpFluent, cdmFluent, cbGrayed, "Fluent, grayed", true},
        {ccpMetro, cdmSharp, cbChecked, "Metro", true},
        {ccpWin32, cdmWin32, cbChecked, "Win32", true},
        {ccpWin32, cdmWin32, cbGrayed, "Win32, grayed", true},
        {ccpFluent, cdmMinimal, cbChecked, "Minimal", true},
        {ccpFluent, cdmShape, cbChecked, "Shape", true},
        {ccpFluent, cdmDetalied, cbChecked, "Detailed", true},
        {ccpFluent, cdmFluent, cbChecked, "Disabled", false},
    };
    // Two per row: entry i goes to row i / 2, column i % 2, so the ten boxes fill five rows.
    int i = 0;
    for (const auto& b : boxes) {
        auto* box = new CCheckBox;
        box->SetPresets(b.preset);
        box->Options.DrawStyle = b.style;
        // Set on every box before SetState, including the grayed entries.
        box->AllowGrayed = true;
        box->SetText(QString::fromLatin1(b.text));
        // Animation is off only for the SetState call that sets the starting state; it is on for
        // every later change.
        box->Animation.Enable = false;
        box->SetState(b.state);
        box->Animation.Enable = true;
        box->setEnabled(b.enabled);
        // Takes the size hint after the text and style are set, so the grid cannot squeeze a box
        // below it.
        box->setMinimumWidth(box->sizeHint().width());
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    return Section(QStringLiteral("Check boxes"), content);
}

QWidget* GalleryWindow::ProgressSection() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        CProgressPreset preset;
        const char* name;
        int position;
    } bars[] = {{cprStandard, "Standard", 64}, {cprError, "Error", 35},   {cprBlue, "Blue", 80},
                {cprMarble, "Marble", 50},     {cprModern, "Modern", 72}, {cprBeacon, "Beacon", 45},
                {cprWindows, "Windows", 58}};
    int i = 0;
    for (const auto& b : bars) {
        auto* bar = new CProgress;
        bar->SetPresets(b.preset);
        // Same pattern as the check boxes: atyNone while the starting position is set, then
        // atySolid for later changes.
        bar->AnimateProgress.AnimationSelector = atyNone;
        bar->SetPosition(b.position);
        bar->AnimateProgress.AnimationSelector = atySolid;
        bar->TextOverlay.Enabled = true;
        bar->TextOverlay.Caption = QString::fromLatin1(b.name);
        // Modern bars are 10 px high and drop the caption overlay that was enabled just above; the
        // others are 22 px and show their name.
        bar->setFixedHeight(b.preset == cprModern ? 10 : 22);
        if (b.preset == cprModern) bar->TextOverlay.Enabled = false;
        grid->addWidget(bar, i / 2, i % 2);
        ++i;
    }
    return Section(QStringLiteral("Progress bars"), content);
}

QWidget* GalleryWindow::SlidersSection() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    const CSliderPreset presets[] = {cspFluent, cspMetro, cspWin32};
    // Gives the three presets positions 30, 55 and 80.
    int position = 30;
    for (CSliderPreset preset : presets) {
        auto* slider = new CSlider;
        slider->SetPresets(preset);
        slider->SetPosition(position);
        position += 25;
        layout->addWidget(slider);
    }
    auto* panel = new CPanel;
    panel->UseAccentColor = acAccentAdjust;
    panel->RoundAmount = 6;
    panel->setFixedHeight(24);
    layout->addWidget(panel);
    auto* glass = new CGlassBlur;
    glass->SetPicture(SamplePicture());
    // Read once when the section is built; a later palette switch does not update it.
    glass->SetDarkTheme(PaletteIsDark());
    glass->setFixedHeight(40);
    layout->addWidget(glass);
    return Section(QStringLiteral("Sliders, an accent panel and glass"), content);
}

QWidget* GalleryWindow::ImagesSection() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    // One pixmap shared by all seven images.
    const QPixmap picture = SamplePicture();
    const struct {
        TDrawMode mode;
        const char* name;
        int opacity;
    } modes[] = {{dmFill, "Fill", 255},          {dmFit, "Fit", 255},
                 {dmStretch, "Stretch", 255},    {dmCenter, "Center", 255},
                 {dmCenter3Fill, "Banner", 255}, {dmTile, "Tile", 255},
                 {dmFit, "Opacity 50%", 128}};
    // The last entry repeats dmFit at opacity 128 of 255, about half.
    int col = 0;
    for (const auto& m : modes) {
        auto* image = new CImage;
        image->SetPicture(picture);
        image->SetDrawMode(m.mode);
        image->SetOpacity(m.opacity);
        image->Transparent = false;
        // Transparent is switched off, and the Color is picked from the palette's darkness at
        // build time.
        image->Color = PaletteIsDark() ? 0x202020 : 0xFFFFFF;
        image->setFixedSize(88, 88);
        grid->addWidget(image, 0, col);
        grid->addWidget(Caption(QString::fromLatin1(m.name)), 1, col++);
    }
    return Section(QStringLiteral("Images: draw modes"), content);
}

QWidget* GalleryWindow::ColoursSection() {
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* wheel = new CColorWheel;
    wheel->setFixedSize(140, 140);
    wheel->SetColor(0xD77800);
    auto* bright = new CColorBright;
    bright->setFixedSize(24, 140);
    bright->SetBaseColor(wheel->FullColor());
    // Value is a 0..1 fraction mapped onto 0..255; for example, 0.5 gives qRound(127.5) = 128.
    bright->SetBrightness(qRound(wheel->Value() * 255));
    // The two controls are linked both ways. A wheel change passes its full colour to the strip,
    // and a strip change sets the wheel's value to b / 255, so 255 gives 1.0.
    wheel->OnChange = [bright](CColorWheel* w, TColor) { bright->SetBaseColor(w->FullColor()); };
    bright->OnChange = [wheel](CColorBright*, int b) { wheel->SetValue(b / 255.0); };
    auto* boxes = new QWidget;
    auto* boxLayout = new QVBoxLayout(boxes);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    for (CColorBoxPresets preset : {clpFluent, clpMetro}) {
        auto* box = new CColorBox;
        // Swatch size and spacing are set before the preset and the index, and the fixed size is
        // taken from the size hint after all of them.
        box->SwatchSize = 14;
        box->Spacing = 3;
        box->SetPresets(preset);
        // The two boxes start on different items: 16 for Fluent and 4 for Metro.
        box->SetItemIndex(preset == clpFluent ? 16 : 4);
        box->setFixedSize(box->sizeHint());
        boxLayout->addWidget(box);
    }
    boxLayout->addStretch();
    layout->addWidget(wheel);
    layout->addWidget(bright);
    layout->addWidget(boxes);
    layout->addStretch();
    return Section(QStringLiteral("Colour wheel, brightness strip, palette boxes"), content);
}

} // namespace tabrino::gallery
