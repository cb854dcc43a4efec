/*
 * Builds the picker window and its seven pages, shows one page near a screen position, and turns
 * each press into one PickWriters call followed by FinishPick. The constructor adds the pages to
 * the stack in TPickUI order, so StartInterfaceAt uses a TPickUI value directly as the page index.
 * Every write goes through Write, which runs the writer, then hides the picker, marks the change,
 * redraws and calls AfterWrite. InOwnDialog is raised around the colour dialog and the thickness
 * input, so changeEvent does not hide the picker while one of its own dialogs has the activation.
 */
#include "view/picker/TPopPick.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/color/CColorDialog.h"
#include "kit/drawing/KitColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

namespace tabrino {

const TColor TPopPick::CellPalette[12] = {0xFFFFA6, 0xB6FEA7, 0x5EF3FB, 0xA7A7FE, 0xFEA7FE, 0xFD9964,
                                          0x3DFD13, 0x00E2F4, 0x5353FF, 0xFE83FE, 0xFFFFFF, 0x000000};
const TColor TPopPick::FontPalette[12] = {0xC1C100, 0x21B002, 0x05BDC7, 0x0000D5, 0xDD02DD, 0xFD9964,
                                          0x3DFD13, 0x00E2F4, 0x5353FF, 0xFE83FE, 0xFFFFFF, 0x000000};

namespace {

// Swatch size, horizontal gap between swatches and corner radius, in pixels; swatch rows are 5
// pixels apart instead of Gap.
constexpr int Swatch = 40;
constexpr int Gap = 10;
constexpr int Radius = 16;

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect geometry,
                        std::function<void()> run) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    // With TabFocus, the button takes the keyboard focus from Tab but not from a click, so
    // clicking a button does not move the focus onto it.
    b->setFocusPolicy(Qt::TabFocus);
    // The parent is the connection's context, so the slot is dropped when the parent is destroyed.
    QObject::connect(b, &QPushButton::clicked, parent, std::move(run));
    return b;
}

// A button showing a line of a border style.
class BorderSample : public QPushButton {
public:
    // Code -1 draws the crossed "no border" sample; other codes pick a pen style below.
    BorderSample(int code, QWidget* parent) : QPushButton(parent), Code(code) {
        setToolTip(code == -1 ? QStringLiteral("No border") : QString());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        QPainter p(this);
        const QRect r = rect().adjusted(12, 10, -12, -10);
        QPen pen(palette().color(QPalette::ButtonText), 2);
        if (Code == -1) {
            pen.setStyle(Qt::DotLine);
            pen.setWidth(1);
            p.setPen(pen);
            p.drawRect(r);
            p.drawLine(r.topLeft(), r.bottomRight());
            return;
        }
        // Indexed by the code clamped to 0..5: codes 1 and 2 are solid (1 drawn 2 pixels further
        // in), 3 dashed, 4 dotted, 5 dash-dot.
        const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::SolidLine, Qt::SolidLine, Qt::DashLine,
                                       Qt::DotLine, Qt::DashDotLine};
        pen.setStyle(styles[std::clamp(Code, 0, 5)]);
        p.setPen(pen);
        p.drawRect(Code == 1 ? r.adjusted(2, 2, -2, -2) : r);
    }

private:
    int Code;
};

} // namespace

TPopPick::TPopPick(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The fixed size is the one the mask below and PlaceWithin count on.
    setFixedSize(PickWidth, PickHeight);
    // Without a compositing window manager the translucent corners would show black: the
    // rounded shape is also cut out of the window itself.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, PickWidth, PickHeight), Radius, Radius);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
    setFocusPolicy(Qt::StrongFocus);

    // The close button only hides the window; the picker and its pages stay for the next
    // StartInterface.
    FClose = MakeButton(this, QStringLiteral("✕"), QRect(248, 8, 36, 20), [this] { hide(); });
    FClose->setFlat(true);
    FContain = new QStackedWidget(this);
    FContain->setGeometry(15, 30, 270, 150);

    // The order of these addWidget calls must match TPickUI, because the enum value is the stack
    // index: the second swatch page, with the font palette, is the puSelectCellFont page.
    FContain->addWidget(SwatchPage(CellPalette, [this](TColor c, bool clear) {
        Write([=] { PickWriters::ApplyCellColor(c, clear); });
    }));
    FContain->addWidget(SwatchPage(FontPalette, [this](TColor c, bool clear) {
        Write([=] { PickWriters::ApplyFontColor(c, clear); });
    }));
    FContain->addWidget(FontPage());
    FContain->addWidget(BorderStylePage());
    // The border colour page reuses the cell palette, not the font palette.
    FContain->addWidget(SwatchPage(CellPalette, [this](TColor c, bool clear) {
        Write([=] { PickWriters::ApplyBorderColor(c, clear); });
    }));
    FContain->addWidget(ThicknessPage());
    FContain->addWidget(AlignmentPage());
    // The font page's check boxes, in the order of the language file's branch.
    EnableCustomFont->setObjectName(QStringLiteral("CFontName"));
    BoldBox->setObjectName(QStringLiteral("FSty_Bold"));
    ItalicBox->setObjectName(QStringLiteral("FSty_Italic"));
    StrikedOutBox->setObjectName(QStringLiteral("FSty_Striked"));
    UnderlineBox->setObjectName(QStringLiteral("FSty_Underln"));
    Texts.Add(EnableCustomFont, 0, "Enable custom font")
        .Add(BoldBox, 1, "Bold")
        .Add(ItalicBox, 2, "Italic")
        .Add(StrikedOutBox, 3, "StrikedOut")
        .Add(UnderlineBox, 4, "Underline");
    Texts.Apply();

    // The colour passed in is the dialog's starting colour and is overwritten only when the dialog
    // is confirmed.
    ChooseColor = [](TColor& color) {
        CColorDialog dialog;
        dialog.Title = QStringLiteral("Color Picker");
        dialog.Advanced = true;
        if (!dialog.Execute(color)) return false;
        color = dialog.Color;
        return true;
    };
}

QWidget* TPopPick::SwatchPage(const TColor (&palette)[12],
                              const std::function<void(TColor, bool)>& apply) {
    auto* page = new QWidget;
    for (int i = 0; i < 12; ++i) {
        // Five swatches per row: swatch 11 goes to row 2, column 1, at x 50, y 90. Row 2 holds
        // only two swatches, leaving room on it for "More colours..." at x 100 and "Clear" at x
        // 200.
        const int row = i / 5, column = i % 5;
        const TColor color = palette[i];
        QPushButton* b = MakeButton(page, QString(),
                                    QRect(column * (Swatch + Gap), row * (Swatch + 5), Swatch, Swatch),
                                    [apply, color] { apply(color, false); });
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; "
                                        "border-radius: 5px; } QPushButton:hover { border: 2px solid %2; }")
                             .arg(ToQColor(color).name(), QStringLiteral("#808080")));
        b->setObjectName(QStringLiteral("Swatch%1").arg(i));
    }
    const int y = 2 * (Swatch + 5);
    QPushButton* more = MakeButton(page, QStringLiteral("More colours..."),
                                   QRect(2 * (Swatch + Gap), y, 94, Swatch), [this, apply] {
                                       TColor color = 0;
                                       // While InOwnDialog is true, the dialog can take the
                                       // activation without changeEvent hiding the picker.
                                       InOwnDialog = true;
                                       const bool ok = ChooseColor && ChooseColor(color);
                                       InOwnDialog = false;
                                       // With no ChooseColor set or a cancelled dialog, nothing is
                                       // written and the picker just hides.
                                       if (ok) apply(color, false);
                                       else hide();
                                   });
    more->setObjectName(QStringLiteral("MoreColors"));
    QPushButton* clear = MakeButton(page, QStringLiteral("Clear"), QRect(200, y, 60, Swatch),
                                    [apply] { apply(0, true); });
    clear->setObjectName(QStringLiteral("Clear"));
    return page;
}

QWidget* TPopPick::FontPage() {
    auto* page = new QWidget;
    EnableCustomFont = new QCheckBox(QStringLiteral("Enable custom font"), page);
    EnableCustomFont->setGeometry(0, 0, 260, 22);
    FontList = new QComboBox(page);
    FontList->setEditable(true);
    FontList->setGeometry(0, 24, 260, 26);
    // The font list's enabled state follows the custom-font check box.
    QObject::connect(EnableCustomFont, &QCheckBox::toggled, FontList, &QWidget::setEnabled);
    BoldBox = new QCheckBox(QStringLiteral("Bold"), page);
    BoldBox->setGeometry(0, 56, 120, 22);
    ItalicBox = new QCheckBox(QStringLiteral("Italic"), page);
    ItalicBox->setGeometry(130, 56, 120, 22);
    UnderlineBox = new QCheckBox(QStringLiteral("Underline"), page);
    UnderlineBox->setGeometry(0, 80, 120, 22);
    StrikedOutBox = new QCheckBox(QStringLiteral("StrikedOut"), page);
    StrikedOutBox->setGeometry(130, 80, 120, 22);
    MakeButton(page, QStringLiteral("Apply"), QRect(0, 114, 84, 30), [this] { ApplyFontPage(); })
        ->setObjectName(QStringLiteral("FontApply"));
    MakeButton(page, QStringLiteral("Reset"), QRect(90, 114, 84, 30), [this] {
        // Reset unchecks the four style boxes and disables the list but leaves the custom-font box
        // as it is; ApplyFontPage reads that box, not the list's enabled state.
        for (QCheckBox* box : {BoldBox, ItalicBox, UnderlineBox, StrikedOutBox})
            box->setChecked(false);
        FontList->setEnabled(false);
        ApplyFontPage();
    })->setObjectName(QStringLiteral("FontReset"));
    MakeButton(page, QStringLiteral("Cancel"), QRect(180, 114, 84, 30), [this] { hide(); })
        ->setObjectName(QStringLiteral("FontCancel"));
    return page;
}

QWidget* TPopPick::BorderStylePage() {
    auto* page = new QWidget;
    // There are six samples in two rows of three, -1 then codes 1 to 5; sample i is placed at x (i
    // % 3) * 88, y (i / 3) * 62.
    const int codes[] = {-1, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        auto* b = new BorderSample(codes[i], page);
        b->setGeometry((i % 3) * 88, (i / 3) * 62, 80, 54);
        b->setObjectName(QStringLiteral("Border%1").arg(codes[i]));
        const int code = codes[i];
        QObject::connect(b, &QPushButton::clicked, this,
                         [this, code] { Write([code] { PickWriters::ApplyBorderStyle(code); }); });
    }
    return page;
}

QWidget* TPopPick::ThicknessPage() {
    auto* page = new QWidget;
    for (int i = 0; i < 3; ++i) {
        // The fixed thicknesses are 2, 3 and 4; any other value comes through "X...".
        const int value = i + 2;
        MakeButton(page, QString::number(value), QRect(i * 66, 0, 58, 58), [this, value] {
            Write([value] { PickWriters::ApplyBorderThickness(value, false); });
        })->setObjectName(QStringLiteral("Thick%1").arg(value));
    }
    MakeButton(page, QStringLiteral("X..."), QRect(198, 0, 58, 58), [this] { AskThickness(); })
        ->setObjectName(QStringLiteral("ThickX"));
    MakeButton(page, QStringLiteral("Clear"), QRect(0, 70, 124, 40), [this] {
        // The value is ignored when clearing, because ApplyBorderThickness stores 1 anyway.
        Write([] { PickWriters::ApplyBorderThickness(1, true); });
    })->setObjectName(QStringLiteral("Clear"));
    return page;
}

QWidget* TPopPick::AlignmentPage() {
    auto* page = new QWidget;
    const QString captions[] = {QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")};
    for (int i = 0; i < 3; ++i) {
        // Values 1 to 3 are left, centre and right alignment.
        const int value = i + 1;
        MakeButton(page, captions[i], QRect(i * 88, 0, 80, 58), [this, value] {
            Write([value] { PickWriters::ApplyAlignment(value, false); });
        })->setObjectName(QStringLiteral("Align%1").arg(value));
    }
    MakeButton(page, QStringLiteral("Clear"), QRect(0, 70, 124, 40), [this] {
        Write([] { PickWriters::ApplyAlignment(0, true); });
    })->setObjectName(QStringLiteral("Clear"));
    return page;
}

void TPopPick::AskThickness() {
    QString value = QStringLiteral("1");
    // Raised for the same reason as around the colour dialog: the input dialog takes the
    // activation.
    InOwnDialog = true;
    const bool ok = Mgr::cbinputquery(DIALOGS(32), DIALOGS(32), value, true);
    InOwnDialog = false;
    // Cancelled or empty: nothing is written and the picker stays open. Text that is not a
    // whole number is not written either.
    if (!ok || value.isEmpty()) return;
    // ReadThickness gives nothing for text that is not a whole number, and then nothing is written
    // and the picker stays open.
    const std::optional<int> thickness = PickWriters::ReadThickness(value);
    if (!thickness) return;
    Write([t = *thickness] { PickWriters::ApplyBorderThickness(t, false); });
}

void TPopPick::PresetFontPage() {
    // The installed font families are read only on the first preset.
    if (FontList->count() == 0) FontList->addItems(QFontDatabase::families());
    const TFontChoice font = PickWriters::AnchorFont();
    EnableCustomFont->setChecked(font.CustomFont);
    FontList->setEnabled(font.CustomFont);
    // setEditText works because the list is editable, so a stored name that is not among the
    // families is still shown.
    FontList->setEditText(font.FontName);
    BoldBox->setChecked(font.Bold);
    ItalicBox->setChecked(font.Italic);
    UnderlineBox->setChecked(font.Underline);
    StrikedOutBox->setChecked(font.StrikeOut);
}

void TPopPick::ApplyFontPage() {
    TFontChoice font;
    font.CustomFont = EnableCustomFont->isChecked();
    // currentText is the edited text, so the name written may be one that is not in the list.
    font.FontName = FontList->currentText();
    font.Bold = BoldBox->isChecked();
    font.Italic = ItalicBox->isChecked();
    font.Underline = UnderlineBox->isChecked();
    font.StrikeOut = StrikedOutBox->isChecked();
    Write([font] { PickWriters::ApplyFontStyle(font); });
}

void TPopPick::Write(const std::function<void()>& writer) {
    writer();
    FinishPick();
}

void TPopPick::FinishPick() {
    // Hiding comes first, so AfterWrite runs with the picker already gone. ChangesMade runs once
    // more after the writer's per-cell calls.
    hide();
    Mgr::ChangesMade();
    Mgr::Hooks().FullRedraw(rmComplete);
    if (AfterWrite) AfterWrite();
}

QPoint TPopPick::PlaceWithin(QPoint pointer, const QRect& workArea) {
    QPoint p = pointer;
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    // Only the right and bottom edges are checked: with a work area of 0,0 by 1920 x 1040 and the
    // pointer at (1800, 900), x becomes 1920 - 300 - 10 = 1610 and y becomes 1040 - 200 - 10 =
    // 830.
    if (p.x() + PickWidth > right) p.setX(right - PickWidth - 10);
    if (p.y() + PickHeight > bottom) p.setY(bottom - PickHeight - 10);
    return p;
}

void TPopPick::StartInterface(TPickUI IType) {
    StartInterfaceAt(IType, QCursor::pos());
}

void TPopPick::StartInterfaceAt(TPickUI IType, QPoint globalPos) {
    // The screen under the position is used, else the primary screen; with neither, the position
    // is used unchanged.
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen) screen = QGuiApplication::primaryScreen();
    move(screen ? PlaceWithin(globalPos, screen->availableGeometry()) : globalPos);
    // The font page is preset before it is shown, so its controls already match the anchor cell.
    if (IType == puSetFontStyle) PresetFontPage();
    FPage = IType;
    FContain->setCurrentIndex(int(IType));
    // Showing, raising, activating and focusing together put the tool window in front with the
    // keyboard focus, which the Escape handling and the activation check in changeEvent rely on.
    show();
    raise();
    activateWindow();
    setFocus();
}

void TPopPick::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor back = palette().color(QPalette::Window);
    // An alpha of 225 out of 255 lets a little show through the translucent window.
    back.setAlpha(225);
    QPainterPath path;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so the window edge does
    // not cut it.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    p.fillPath(path, back);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawPath(path);
}

void TPopPick::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Texts.Apply();
    // Losing the activation while shown hides the picker, except while one of its own dialogs has
    // set InOwnDialog.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() &&
        !InOwnDialog)
        hide();
    // The base handler runs for every event, after these checks.
    QWidget::changeEvent(event);
}

void TPopPick::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tabrino
