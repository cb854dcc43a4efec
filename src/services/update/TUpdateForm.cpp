/*
 * The update window, built once and kept in step with an UpdateStatus state machine that a
 * VersionClient drives. A check runs through StartUpdateCheck, which marks the state as checking,
 * shows the busy bar and starts a fetch. The fetcher's OnDone reaches Received, which settles the
 * state and redraws through RefreshStatus. Texts come from the "UpdateCenter" branch through
 * Retranslate, which runs again on each language change. Closing only hides the window, so its
 * state and any fetch under way outlive it.
 */
#include "services/update/TUpdateForm.h"

#include "kit/drawing/TitleFont.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/languages/WindowTexts.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tabrino {
namespace {

// The branch that Text reads every localisable string from.
const QString Branch = QStringLiteral("UpdateCenter");

// The window's localisable texts by their position in the "UpdateCenter" branch.
enum : int {
    // Each value is used directly as an index into Texts, so the enum and the array must stay in
    // the same order, one to one.
    txCaption = 0, txSubtitle, txMain, txUpdateOptions, txCheckServer, txCheckInfo, txUpdServer,
    txUpdInfo, txServTxt, txServerEntry, txStartup, txForceUpdate,
};
constexpr Lang::TextSlot Texts[] = {
    {txCaption, "Update Center"},
    {txSubtitle, "See whether a newer version of Tabrino is available"},
    {txMain, "Updates"},
    {txUpdateOptions, "Options"},
    {txCheckServer, "Check for updates"},
    {txCheckInfo, "Asks the update server which version is the newest"},
    {txUpdServer, "Download from server"},
    {txUpdInfo, "Gets the newest version once one is available"},
    {txServTxt, "Server"},
    {txServerEntry, "Velmor Software (main server)"},
    {txStartup, "Check for updates at startup"},
    {txForceUpdate, "Force Update"},
};

// Texts[position] is indexed without a bounds check, so position must be one of the tx values
// above.
QString Text(int position) { return Lang::WindowText(Branch, Texts[position]); }

// Word wrap lets long info texts in the grid's second column break onto new lines instead of
// widening the window.
QLabel* WrappedLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Qt::Window makes this a top-level window even though it has a parent.
TUpdateForm::TUpdateForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("UpdateForm"));
    setMinimumWidth(520);

    Title = new QLabel(this);
    Title->setTextFormat(Qt::PlainText);
    SetTitleFont(Title, 1.6, true);
    Subtitle = WrappedLabel(this);

    Picture = new QSvgWidget(this);
    Picture->setFixedSize(40, 40);
    StatusText = new QLabel(this);
    StatusText->setTextFormat(Qt::PlainText);
    QFont bold = StatusText->font();
    bold.setBold(true);
    StatusText->setFont(bold);
    LocalLine = new QLabel(this);
    LocalLine->setTextFormat(Qt::PlainText);
    ServerLine = new QLabel(this);
    ServerLine->setTextFormat(Qt::PlainText);
    BusyBar = new QProgressBar(this);
    // A range of 0 to 0 turns the bar into a moving busy indicator with no value.
    BusyBar->setRange(0, 0);
    BusyBar->setTextVisible(false);
    BusyBar->setFixedHeight(6);

    Main = new QGroupBox(this);
    CheckServer = new QPushButton(Main);
    CheckInfo = WrappedLabel(Main);
    UpdServer = new QPushButton(Main);
    UpdInfo = WrappedLabel(Main);
    auto* mainLayout = new QGridLayout(Main);
    mainLayout->addWidget(CheckServer, 0, 0);
    mainLayout->addWidget(CheckInfo, 0, 1);
    mainLayout->addWidget(UpdServer, 1, 0);
    mainLayout->addWidget(UpdInfo, 1, 1);
    // Only the info column stretches, so the buttons keep their natural width.
    mainLayout->setColumnStretch(1, 1);

    UpdateOptions = new QGroupBox(this);
    ServTxt = new QLabel(UpdateOptions);
    ServTxt->setTextFormat(Qt::PlainText);
    ServerSelect = new QComboBox(UpdateOptions);
    CheckForUpdatesStartup = new QCheckBox(UpdateOptions);
    ForceUpdate = new QPushButton(UpdateOptions);
    auto* optionsLayout = new QGridLayout(UpdateOptions);
    optionsLayout->addWidget(ServTxt, 0, 0);
    optionsLayout->addWidget(ServerSelect, 0, 1);
    optionsLayout->addWidget(CheckForUpdatesStartup, 1, 0, 1, 2);
    optionsLayout->addWidget(ForceUpdate, 2, 0);
    optionsLayout->setColumnStretch(1, 1);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(Picture, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->addWidget(StatusText);
    lines->addWidget(LocalLine);
    lines->addWidget(ServerLine);
    statusRow->addLayout(lines, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(Title);
    layout->addWidget(Subtitle);
    layout->addSpacing(10);
    layout->addLayout(statusRow);
    layout->addWidget(BusyBar);
    layout->addSpacing(6);
    layout->addWidget(Main);
    layout->addWidget(UpdateOptions);

    connect(CheckServer, &QPushButton::clicked, this, [this] { StartUpdateCheck(); });
    connect(UpdServer, &QPushButton::clicked, this, [this] { StartUpdate(); });
    connect(ForceUpdate, &QPushButton::clicked, this, [this] { StartUpdate(); });
    // setChecked in LoadSetting also emits toggled when the state changes, so loading writes the
    // same value straight back.
    connect(CheckForUpdatesStartup, &QCheckBox::toggled, this,
            [](bool on) { UserSettings().CheckUpdatesAtStartup = on; });
    // Every finished fetch, whether ok or failed, comes back through Received.
    Fetcher.OnDone = [this](const FetchOutcome& outcome) { Received(outcome); };
    // The default reaction. A caller may replace it, and Received skips it when it is empty.
    OnNewerFound = [this] {
        LoadSetting();
        // Polished and sized to the texts it shows now, so that it is centred as it will stand.
        ensurePolished();
        adjustSize();
        CentreFormOver(this, parentWidget(), true);
    };

    // The setting and texts are applied before adjustSize, so the first size fits the real texts.
    LoadSetting();
    Retranslate();
    // Sized now, so that it can be centred before it is first shown.
    adjustSize();
}

void TUpdateForm::LoadSetting() {
    CheckForUpdatesStartup->setChecked(UserSettings().CheckUpdatesAtStartup);
}

// RefreshStatus hides the busy bar, so the bar is shown only after it. Fetch cancels any earlier
// fetch, so only this one reports.
void TUpdateForm::StartUpdateCheck() {
    State.Begin();
    RefreshStatus();
    BusyBar->show();
    Fetcher.Fetch();
}

void TUpdateForm::Received(const FetchOutcome& outcome) {
    // Even an ok fetch can end as failed when the body is no usable version.
    if (outcome.Result == frOk)
        State.Receive(outcome.Body);
    else
        State.Fail();
    RefreshStatus();
    // A visible window only updates. A hidden one, as after the start-up check, calls OnNewerFound
    // only when the result is a newer version.
    if (State.UpdateState == usNewer && !isVisible() && OnNewerFound) OnNewerFound();
}

void TUpdateForm::StartUpdate() {
    // The dialog is asked only when the document has unsaved changes, and its answer is not read.
    if (Mgr::Doc().DocumentModified)
        Mgr::cbdialog(QStringLiteral("Unsaved Changes"),
                      QStringLiteral("Start installing? You still have unsaved changed."), ctQuestion,
                      Buttons(mbYes, mbNo));
}

// The busy bar is always hidden here, and callers that still want it show it afterwards. Both
// versions are put into their DIALOGS texts at "%1". The download button is enabled only for
// usNewer.
void TUpdateForm::RefreshStatus() {
    BusyBar->hide();
    LocalLine->setText(
        DIALOGS(127).replace(QStringLiteral("%1"), VersionSetToString(State.LocalVersion)));
    ServerLine->setText(
        DIALOGS(142).replace(QStringLiteral("%1"), VersionSetToString(State.ServerVersion)));
    UpdServer->setEnabled(State.UpdateState == usNewer);
    StatusText->setText(DIALOGS(UpdateStatus::StatusTextEntry(State.UpdateState)));
    // The picture is chosen by the state's number. For example, usNewer (2) loads "status2.svg"
    // and usFailed (3) loads "status3.svg".
    Picture->load(ShippedDataDir() + QStringLiteral("pictures/update/status%1.svg")
                                         .arg(static_cast<int>(State.UpdateState)));
}

void TUpdateForm::Retranslate() {
    setWindowTitle(Text(txCaption));
    Title->setText(Text(txCaption));
    Subtitle->setText(Text(txSubtitle));
    Main->setTitle(Text(txMain));
    UpdateOptions->setTitle(Text(txUpdateOptions));
    CheckServer->setText(Text(txCheckServer));
    CheckInfo->setText(Text(txCheckInfo));
    UpdServer->setText(Text(txUpdServer));
    UpdInfo->setText(Text(txUpdInfo));
    ServTxt->setText(Text(txServTxt));
    // The list is rebuilt with its single entry so that the entry's text follows the language.
    ServerSelect->clear();
    ServerSelect->addItem(Text(txServerEntry));
    ServerSelect->setCurrentIndex(0);
    CheckForUpdatesStartup->setText(Text(txStartup));
    ForceUpdate->setText(Text(txForceUpdate));
    // The busy flag is read before RefreshStatus hides the bar, so a language change during a
    // running check keeps the bar visible.
    const bool busy = State.UpdateState == usChecking && Fetcher.Busy();
    RefreshStatus();
    BusyBar->setVisible(busy);
}

void TUpdateForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void TUpdateForm::closeEvent(QCloseEvent* event) {
    // Ignoring the close and hiding instead keeps the one window object, with its state and
    // fetcher, alive.
    event->ignore();
    hide();
}

} // namespace tabrino
