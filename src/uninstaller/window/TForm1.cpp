/*
 * Main uninstaller window: a cover picture, four stacked pages (welcome, running, done, failed)
 * and one button slot shared by Uninstall and Close. Input goes to run_: the buttons, the checkbox
 * and a one-second tick call into it, while public setters such as SlidePage, SetNavigation,
 * SetProgress and CloseWindow change what is shown. Through ThemeChange, each theme update
 * recolours the labels, pictures, buttons, checkbox and progress bar. Closed is raised at most
 * once, whether the window closes through a close event or through CloseWindow.
 */
#include "uninstaller/window/TForm1.h"

#include "base/ColorRoutines.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/controls/CProgress.h"
#include "kit/dialogs/DialogRoutines.h"
#include "kit/drawing/KitColors.h"
#include "uninstaller/window/Artwork.h"
#include "uninstaller/window/WindowTexts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace tabrino {

namespace {

constexpr int ClientWidth = 694;
constexpr int ClientHeight = 371;
constexpr int PageWidth = 470;
constexpr int PageHeight = 250;

// The families are tried in order, so the look holds where the first font is missing.
QFont WindowFont(int pointSize, QFont::Weight weight = QFont::Normal) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}

QLabel* AddLabel(QWidget* page, const QString& text, const QRect& where, const QFont& font,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, page);
    label->setFont(font);
    label->setGeometry(where);
    label->setAlignment(alignment);
    // Text wraps at the rectangle's width; each caller fixes the height.
    label->setWordWrap(true);
    return label;
}

} // namespace

TForm1::TForm1(FXThemeManager& Theme, QWidget* parent) : FXForm(Theme, parent) {
    setWindowTitle(texts::Caption);
    // Fixed size, because every child below is placed at absolute pixel positions.
    setFixedSize(ClientWidth, ClientHeight);
    setFont(WindowFont(12));
    // The system menu only: no maximise or minimise; the window manager draws the frame.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowOpacity(251.0 / 255.0);

    Cover_Image = new ArtworkView(Picture::Cover, this);
    Cover_Image->setGeometry(8, 25, 193, 343);
    BuildPages();

    Navigation_Uninstall = new CButton(this);
    Navigation_Uninstall->SetText(texts::UninstallButton);
    Navigation_Uninstall->ButtonIcon = cicArrowRight;
    Navigation_Uninstall->BImageLayout = cpRight;
    // Both buttons share this rectangle; SetNavigation decides which one is visible.
    Navigation_Uninstall->setGeometry(528, 312, 137, 41);
    Navigation_Uninstall->setFont(WindowFont(11));
    Navigation_Uninstall->SetDefault(true);
    QObject::connect(Navigation_Uninstall, &QAbstractButton::clicked,
                     [this] { run_.UninstallClicked(); });

    Navigation_Exit = new CButton(this);
    Navigation_Exit->SetText(texts::CloseButton);
    Navigation_Exit->ButtonIcon = cicNo;
    Navigation_Exit->setGeometry(528, 312, 137, 41);
    Navigation_Exit->setFont(WindowFont(11));
    // Hidden until SetNavigation shows it.
    Navigation_Exit->hide();
    QObject::connect(Navigation_Exit, &QAbstractButton::clicked, [this] { run_.CloseClicked(); });

    CD = new BusyPicture(this);
    CD->setGeometry(223, 316, 36, 36);
    CD->hide();

    // The tick runs only while SetTickTimer has switched it on, and the close event stops it.
    UninstallTick.setInterval(1000);
    QObject::connect(&UninstallTick, &QTimer::timeout, [this] { run_.Tick(); });

    // Centred on the primary screen's usable area; with no screen the window stays where the
    // platform puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Navigation_Uninstall->setFocus();
    // Must come last, because ThemeChange uses the buttons, the busy picture, the checkbox and the
    // progress bar created above.
    UpdateTheme();
}

TForm1::~TForm1() = default;

void TForm1::BuildPages() {
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(this);
        // Each page has its own top from PageTops, and all pages share PageLeft.
        page->setGeometry(PageLeft, PageTops[size_t(i)], PageWidth, PageHeight);
        page->setAutoFillBackground(true); // a sliding page covers the one it replaces
        // Only the welcome page shows at start; the others appear through SlidePage.
        page->setVisible(i == 0);
        Pages[size_t(i)] = page;
    }
    const QFont heading = WindowFont(20, QFont::DemiBold);
    const QFont body = WindowFont(11);

    QWidget* welcome = Pages[0];
    AddLabel(welcome, texts::Page1Heading, {0, 0, 380, 40}, heading);
    ProgramTitle = AddLabel(welcome, texts::Page1Title, {0, 42, 380, 30}, WindowFont(14));
    AddLabel(welcome, texts::Page1Text, {0, 88, PageWidth, 100}, body);
    (new ArtworkView(Picture::Welcome, welcome))->setGeometry(398, 0, 72, 72);
    RemoveDataOption = new CCheckBox(welcome);
    RemoveDataOption->SetText(texts::RemoveProgramData);
    RemoveDataOption->setFont(body);
    // Checked before OnChange is assigned, so this initial state does not pass through the
    // callback.
    RemoveDataOption->SetChecked(true);
    RemoveDataOption->setGeometry(0, 206, 300, 30);
    // The checkbox state is copied into run_ on every change; only cbChecked means the data is
    // removed.
    RemoveDataOption->OnChange = [this](CCheckBox*, TCheckBoxState State) {
        run_.RemoveProgramData = State == cbChecked;
    };

    QWidget* running = Pages[1];
    AddLabel(running, texts::Page2Heading, {0, 0, PageWidth, 40}, heading, Qt::AlignCenter);
    (new ArtworkView(Picture::Working, running))->setGeometry(199, 50, 72, 72);
    Progress = new CProgress(running);
    Progress->setGeometry(22, 140, 425, 20);
    Progress->ProgressbarOptions.BorderRadius = 10;
    Progress->AnimateProgress.AnimationSelector = atySolid;
    const QString steps[] = {texts::StepPreparing, texts::StepDeleting, texts::StepRecord};
    const int stepLefts[] = {22, 152, 297};
    const int stepWidths[] = {128, 143, 150};
    // The three step captions sit side by side under the progress bar, at the given lefts and
    // widths.
    for (int i = 0; i < 3; ++i)
        AddLabel(running, steps[i], {stepLefts[i], 176, stepWidths[i], 26}, WindowFont(10));

    // The last pages' headings are long: a size that keeps them on one line.
    const QFont result = WindowFont(17, QFont::DemiBold);
    QWidget* done = Pages[2];
    AddLabel(done, texts::Page3Heading, {0, 0, PageWidth, 40}, result);
    AddLabel(done, texts::Page3Text, {0, 46, PageWidth, 60}, body);
    (new ArtworkView(Picture::Done, done))->setGeometry(187, 120, 96, 96);

    QWidget* failed = Pages[3];
    AddLabel(failed, texts::Page4Heading, {0, 0, PageWidth, 40}, result);
    AddLabel(failed, texts::Page4Text, {0, 46, PageWidth, 90}, body);
    (new ArtworkView(Picture::Failed, failed))->setGeometry(195, 148, 80, 80);
}

UninstallRun::StartOutcome TForm1::FormCreate(const QString& Folder,
                                              const QStringList& Parameters) {
    return run_.FormCreate(Folder, Parameters);
}

void TForm1::ShowAppName(const QString& AppName) {
    // The name goes in front of the fixed caption, which is rebuilt from texts::Caption on every
    // call.
    setWindowTitle(AppName + u' ' + texts::Caption);
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (QLabel* label : labels)
        if (label->text().contains(texts::ProgramNameToken))
            label->setText(QString(label->text()).replace(texts::ProgramNameToken, AppName));
}

void TForm1::SetDataOptionVisible(bool Visible) {
    RemoveDataOption->setVisible(Visible);
}

void TForm1::SlidePage(int NewPage, int OldPage) {
    // Pages are numbered from 1, and NewPage must be 1 to 4, since it indexes Pages directly.
    QWidget* page = Pages[size_t(NewPage - 1)];
    // An OldPage outside 1 to 4, such as 0 for no previous page, hides nothing.
    QWidget* old = OldPage >= 1 && OldPage <= 4 ? Pages[size_t(OldPage - 1)] : nullptr;
    // Starts at the window's width, just past its right edge, and ends at PageLeft.
    Slide.Start(page, old, width(), PageLeft, PageTops[size_t(NewPage - 1)]);
}

void TForm1::SetNavigation(bool UninstallVisible, bool CloseVisible) {
    Navigation_Uninstall->setVisible(UninstallVisible);
    Navigation_Exit->setVisible(CloseVisible);
    // The button shown takes the focus, so Enter and Space act on it.
    if (UninstallVisible) Navigation_Uninstall->setFocus();
    // When both buttons are shown, Close takes the focus because it is set last.
    if (CloseVisible) Navigation_Exit->setFocus();
    // While the run goes on no control of the sliding pages keeps the focus.
    if (!UninstallVisible && !CloseVisible) setFocus();
}

void TForm1::SetBusyVisible(bool Visible) {
    CD->setVisible(Visible);
}

void TForm1::SetProgress(int Position) {
    Progress->SetPosition(Position);
}

void TForm1::SetTickTimer(bool On) {
    if (On)
        UninstallTick.start();
    else
        UninstallTick.stop();
}

void TForm1::CloseWindow(int DelayMs) {
    // Runs later through the event loop; with this as the context object, the call is dropped if
    // the window is destroyed first.
    QTimer::singleShot(DelayMs, this, [this] {
        close();
        // closed_ is shared with closeEvent, so Closed runs at most once.
        if (!closed_) {
            // A window that was never shown gets no close event.
            closed_ = true;
            if (Closed) Closed();
        }
    });
}

void TForm1::ShowError(const QString& Title, const QString& Text) {
    // An error dialog with a single OK button; the other arguments are passed to the kit as they
    // stand.
    ShowMessageDialog(Title, Text, ctError, Buttons(mbOK), cbprCustom, 0xFF000005, true, -1, false);
}

void TForm1::ShowParameterList(const QString& List) {
    ShowSimpleMessage(List);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Stopped so the tick no longer calls run_ once the window closes.
    UninstallTick.stop();
    event->accept();
    if (!closed_) {
        closed_ = true;
        if (Closed) Closed();
    }
}

void TForm1::ThemeChange(FXThemeType, bool Dark, TColor Accent) {
    // The text is plain white or black, not the theme manager's Foreground.
    TextColor = Dark ? QColor(Qt::white) : QColor(Qt::black);
    ApplyTextColor();
    // The pictures have no meta-object of their own, so they are found by their C++ type.
    for (QWidget* widget : findChildren<QWidget*>())
        if (auto* picture = dynamic_cast<ArtworkView*>(widget)) picture->SetLook(Accent, Dark);
    // The busy picture is not an ArtworkView, so the loop above misses it and it is styled here.
    CD->SetLook(Accent, Dark);
    StyleButton(Navigation_Uninstall, Accent);
    StyleButton(Navigation_Exit, Accent);
    // Accent is the theme manager's AccentColor as passed in by UpdateTheme, so the buttons,
    // checkbox and progress bar share one shade.
    RemoveDataOption->AccentColor = acNone;
    RemoveDataOption->CheckColor = Accent;
    Progress->AccentColor = acNone;
    Progress->FillColor = Accent;
    // The progress bar's track is a fixed grey for each look.
    Progress->TrackColor = Dark ? 0x3A3A3A : 0xDCDCDC;
    Progress->update();
}

void TForm1::ApplyTextColor() {
    // Labels and checkboxes get the same text colour; checkboxes are found by C++ type, like the
    // pictures.
    for (QLabel* label : findChildren<QLabel*>()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, TextColor);
        label->setPalette(p);
    }
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!dynamic_cast<CCheckBox*>(widget)) continue;
        QPalette p = widget->palette();
        p.setColor(QPalette::WindowText, TextColor);
        widget->setPalette(p);
    }
}

void TForm1::StyleButton(CButton* Button, TColor Accent) {
    const FXThemeManager& theme = Theme();
    Button->Preset.Kind = cbprCustom;
    Button->UseAccentColor = acNone;
    // The resting colour is the accent, hover and pressed use the manager's derived shades, and
    // the bottom line shares the pressed shade.
    Button->Colors.Leave = Accent;
    Button->Colors.Enter = theme.AccentHover();
    Button->Colors.Down = Button->Colors.BLine = theme.AccentPressed();
    // One text colour, derived from the accent by TextColorFor, serves all three states.
    const TColor text = TextColorFor(Accent);
    Button->TextColors.Leave = Button->TextColors.Enter = Button->TextColors.Down = text;
    Button->Pen.Width = 0;
    Button->FlatButton = true;
    Button->update();
}

} // namespace tabrino
