/*
 * Builds the search window from controls at fixed pixel positions and runs each search on the
 * worker pool, away from the user-interface thread. Find, or Return in the query, reads the
 * controls through Options(), records where the view started and hands a grid snapshot and FState
 * to the pool. Progress and the final outcome come back as queued calls on qApp, and each checks a
 * QPointer guard before it touches the form. Finished applies the outcome to the shared view, and
 * a Restart outcome starts the next search at once. A timer reveals or hides the advanced-options
 * area by changing the fixed height in steps.
 */
#include "view/search/TSearchForm.h"

#include "engine/analysis/WorkerPool.h"
#include "engine/grid/Mgr.h"
#include "kit/controls/CProgress.h"
#include "kit/dialogs/FormPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <utility>

namespace tabrino {

namespace {

// Bar fill while a search runs; FindClick sets it again on each start, so a bar left in BarRed by
// a cancel does not carry over.
constexpr TColor BarGreen = 0x00D500;
// Bar fill used only when a search ends Cancelled.
constexpr TColor BarRed = 0x0000FF;
// Pixels of height per Reveal tick: from collapsed 200 the height goes 230, 260 … 410 and stops at
// the first value not below 383; shrinking from 410 lands on 200 exactly after seven ticks.
constexpr int RevealStep = 30;

} // namespace

TSearchForm::TSearchForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Search"));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));

    auto* title = new QLabel(QStringLiteral("Search Database"), this);
    QFont titleFont = title->font();
    // The title inherits the 9-point form font set above, so it becomes 15.3 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.7);
    title->setFont(titleFont);
    title->setGeometry(16, 6, 460, 32);
    auto* subtitle = new QLabel(QStringLiteral("Type here to begin"), this);
    subtitle->setGeometry(16, 36, 460, 18);
    auto* sfor = new QLabel(QStringLiteral("Search for"), this);
    sfor->setGeometry(16, 62, 200, 18);
    Text = new QLineEdit(this);
    Text->setPlaceholderText(QStringLiteral("Enter a string to search for"));
    Text->setGeometry(16, 82, 464, 26);
    // The filter turns Return and Enter in the query into FindClick (see eventFilter).
    Text->installEventFilter(this);
    SearchProgress = new CProgress(this);
    SearchProgress->setGeometry(16, 112, 464, 8);
    // The range matches the percentages the worker reports; Max() is the value for a finished run.
    SearchProgress->SetRange(0, 100);
    SearchProgress->FillColor = BarGreen;

    DirSubcat = new QGroupBox(QStringLiteral(" Direction "), this);
    DirSubcat->setGeometry(16, 127, 130, 68);
    Direction_Down = new QRadioButton(QStringLiteral("Down"), DirSubcat);
    Direction_Down->setGeometry(10, 20, 110, 20);
    // Options reads only Down's state, so Up counts purely as "not Down".
    Direction_Down->setChecked(true);
    Direction_Up = new QRadioButton(QStringLiteral("Up"), DirSubcat);
    Direction_Up->setGeometry(10, 42, 110, 20);

    Find = new QCommandLinkButton(QStringLiteral("Find"), QStringLiteral("Search the database"), this);
    Find->setGeometry(154, 127, 156, 68);
    QObject::connect(Find, &QCommandLinkButton::clicked, this, [this] { FindClick(); });
    // Starts with the collapsed pair, AdvOptionTexts 0 and 1.
    AdvOptionReveal = new QCommandLinkButton(AdvOptionTexts[0], AdvOptionTexts[1], this);
    AdvOptionReveal->setGeometry(316, 127, 164, 68);
    QObject::connect(AdvOptionReveal, &QCommandLinkButton::clicked, this,
                     [this] { AdvOptionRevealClick(); });

    AdvSubcat = new QGroupBox(QStringLiteral(" Where to Search "), this);
    AdvSubcat->setGeometry(16, 205, 300, 173);
    SearchIn_All = new QRadioButton(QStringLiteral("Entire Database"), AdvSubcat);
    SearchIn_All->setGeometry(12, 24, 270, 22);
    // With this option checked, Options leaves Where and ChosenColumn as WindowSearchOptions
    // initialises them.
    SearchIn_All->setChecked(true);
    SearchIn_Colon = new QRadioButton(QStringLiteral("Specified Colon"), AdvSubcat);
    SearchIn_Colon->setGeometry(12, 54, 160, 22);
    NrsCntain = new QComboBox(AdvSubcat);
    NrsCntain->setGeometry(180, 52, 100, 26);
    // Each column list is enabled only while its own option is checked, which SearchIn_AllClick
    // keeps in step.
    NrsCntain->setEnabled(false);
    SearchIn_SpecColon = new QRadioButton(QStringLiteral("Up to specified colon"), AdvSubcat);
    SearchIn_SpecColon->setGeometry(12, 88, 165, 22);
    TotsNsCtain = new QComboBox(AdvSubcat);
    TotsNsCtain->setGeometry(180, 86, 100, 26);
    TotsNsCtain->setEnabled(false);
    // All three options share one handler, which recomputes the enabled state of both lists from
    // whichever option is checked.
    for (QRadioButton* option : {SearchIn_All, SearchIn_Colon, SearchIn_SpecColon})
        QObject::connect(option, &QRadioButton::clicked, this, [this] { SearchIn_AllClick(); });

    OtherSubcat = new QGroupBox(QStringLiteral(" Other Options "), this);
    OtherSubcat->setGeometry(324, 205, 156, 173);
    OptOD_Loop = new QCheckBox(QStringLiteral("Loop"), OtherSubcat);
    OptOD_Loop->setGeometry(12, 24, 136, 22);
    OptOD_Case = new QCheckBox(QStringLiteral("Exact replica"), OtherSubcat);
    OptOD_Case->setGeometry(12, 54, 136, 22);

    // The controls carry their names, for the language loader to find them.
    const std::pair<QWidget*, const char*> named[] = {
        {title, "Title"}, {subtitle, "Subtitle"}, {sfor, "SFor"}, {Text, "Text"},
        {SearchProgress, "SearchProgress"}, {DirSubcat, "DirSubcat"},
        {Direction_Down, "Direction_Down"}, {Direction_Up, "Direction_Up"}, {Find, "Find"},
        {AdvOptionReveal, "AdvOptionReveal"}, {AdvSubcat, "AdvSubcat"},
        {SearchIn_All, "SearchIn_All"}, {SearchIn_Colon, "SearchIn_Colon"},
        {NrsCntain, "NrsCntain"}, {SearchIn_SpecColon, "SearchIn_SpecColon"},
        {TotsNsCtain, "TotsNsCtain"}, {OtherSubcat, "OtherSubcat"}, {OptOD_Loop, "OptOD_Loop"},
        {OptOD_Case, "OptOD_Case"}};
    for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));

    // The advanced-options button shows two of its four texts, by the window's state.
    const auto reveal = [this](int index) {
        // The setter for text `index` always stores the new text, but writes it to the button only
        // if that index is on show; a language change while expanded updates 2 and 3 on screen and
        // only stores 0 and 1.
        return [this, index](const QString& text) {
            AdvOptionTexts[index] = text;
            const bool expanded = Growing;
            if (index == (expanded ? 2 : 0)) AdvOptionReveal->setText(text);
            if (index == (expanded ? 3 : 1)) AdvOptionReveal->setDescription(text);
        };
    };
    // Each entry pairs a position in the "Search" branch with a default text and a target (widget
    // text, window title, placeholder or a setter); Apply, called below and on each
    // LanguageChange, pushes the texts through these targets.
    Texts.Add(this, 0, "Search", TextTable::WindowTitle)
        .Add(title, 1, "Search Database")
        .Add(subtitle, 2, "Type here to begin")
        .Add(sfor, 3, "Search for")
        .Add(Text, 4, "Enter a string to search for", TextTable::Placeholder)
        .Add(5, "Advanced Options", reveal(0))
        .Add(6, "Advanced searching options", reveal(1))
        .Add(Find, 7, "Find")
        .Add(8, "Search the database", [this](const QString& text) { Find->setDescription(text); })
        .Add(DirSubcat, 9, " Direction ")
        .Add(Direction_Up, 10, "Up")
        .Add(Direction_Down, 11, "Down")
        .Add(AdvSubcat, 12, " Where to Search ")
        .Add(SearchIn_All, 13, "Entire Database")
        .Add(SearchIn_Colon, 14, "Specified Colon")
        .Add(SearchIn_SpecColon, 15, "Up to specified colon")
        .Add(OtherSubcat, 16, " Other Options ")
        .Add(OptOD_Loop, 17, "Loop")
        .Add(OptOD_Case, 18, "Exact replica")
        .Add(19, "Simple Search", reveal(2))
        .Add(20, "Return to basic search options", reveal(3));

    // FormCreate: the two heights, and the window starts collapsed.
    FExpanded = AdvSubcat->geometry().bottom() + 1 + 5;
    // The collapsed height ends 5 pixels below the button row (bottom 194 gives 200), which hides
    // both lower group boxes; the expanded height ends 5 pixels below them (377 gives 383).
    FCollapsed = AdvOptionReveal->geometry().bottom() + 1 + 5;
    // Width 496 is the 464-pixel controls plus a 16-pixel margin on each side.
    setFixedSize(496, FCollapsed);
    // Run while Growing is still false, so the reveal setters put the collapsed texts on the
    // button.
    Texts.Apply();
    // The Reveal timer: one step per tick, at the pace of a screen frame.
    Reveal.setInterval(15);
    QObject::connect(&Reveal, &QTimer::timeout, this, [this] { RevealTimer(); });
}

TSearchForm::~TSearchForm() {
    // A running search refers to State(): stop it and let it end before the state goes.
    FState.SearchCancel = true;
    // SearchCancel is raised first so that the running search can end by itself within the wait.
    WorkerPool().waitForDone(2000);
}

void TSearchForm::InitSearch(QWidget* owner) {
    // Centring happens only when the window is not visible, so an open window stays where the user
    // moved it.
    if (!isVisible()) CentreFormOver(this, owner, false);
    show();
    raise();
    activateWindow();
    Text->setFocus();
    // Colons is read on every opening, so the lists follow a changed column count; with 0 both
    // lists stay empty, and Options then gets 0 from toInt on the empty text.
    const int colons = Mgr::GridSettings().Sheet.Colons;
    QStringList numbers;
    for (int i = 0; i < colons; ++i) numbers.append(QString::number(i));
    for (QComboBox* list : {NrsCntain, TotsNsCtain}) {
        list->clear();
        list->addItems(numbers);
        // Every opening resets both lists to column 0, which drops the earlier choice.
        list->setCurrentIndex(0);
    }
}

void TSearchForm::SearchIn_AllClick() {
    NrsCntain->setEnabled(SearchIn_Colon->isChecked());
    TotsNsCtain->setEnabled(SearchIn_SpecColon->isChecked());
}

void TSearchForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Texts.Apply();
    QWidget::changeEvent(event);
}

void TSearchForm::AdvOptionRevealClick() {
    // The direction comes from the current height: below FExpanded means grow, so a click
    // mid-collapse turns it into a grow, while a click mid-grow keeps growing.
    Growing = height() < FExpanded;
    AdvOptionReveal->setText(AdvOptionTexts[Growing ? 2 : 0]);
    AdvOptionReveal->setDescription(AdvOptionTexts[Growing ? 3 : 1]);
    Reveal.start();
    // Focus goes back to the query, so typing can continue after the click.
    Text->setFocus();
}

void TSearchForm::RevealTimer() {
    const int h = height() + (Growing ? RevealStep : -RevealStep);
    setFixedSize(width(), h);
    // The timer stops at the first height at or past either limit, so the last step may pass
    // FExpanded (see RevealStep).
    if (h >= FExpanded || h <= FCollapsed) Reveal.stop();
}

WindowSearchOptions TSearchForm::Options() const {
    WindowSearchOptions o;
    o.Query = Text->text();
    o.Down = Direction_Down->isChecked();
    if (SearchIn_Colon->isChecked()) {
        o.Where = SearchWhere::Colon;
        // The list's entries are the column numbers themselves (0 .. Colons - 1), so toInt gives
        // the column.
        o.ChosenColumn = NrsCntain->currentText().toInt();
    } else if (SearchIn_SpecColon->isChecked()) {
        o.Where = SearchWhere::UpToColon;
        o.ChosenColumn = TotsNsCtain->currentText().toInt();
    }
    o.Loop = OptOD_Loop->isChecked();
    // The "Exact replica" checkbox sets ExactReplica.
    o.ExactReplica = OptOD_Case->isChecked();
    return o;
}

void TSearchForm::SetBarColor(TColor color) {
    SearchProgress->FillColor = color;
    // update() is needed because only FillColor changed; nothing else asks the bar to repaint.
    SearchProgress->update();
}

void TSearchForm::SetBar(int position, TColor color) {
    SetBarColor(color);
    SearchProgress->SetPosition(position);
}

void TSearchForm::FindClick() {
    // A press during a run only raises SearchCancel and fills the bar; FRunning stays true until
    // Finished arrives, so further presses do the same.
    if (FRunning) {
        FState.SearchCancel = true;
        SearchProgress->SetPosition(SearchProgress->Max());
        return;
    }
    // A flag left true by an earlier cancel would otherwise reach the new run through FState.
    FState.SearchCancel = false;
    SetBarColor(BarGreen);
    StartSearch();
}

void TSearchForm::StartSearch() {
    // The options are copied by value into the job, so edits to the controls during a run do not
    // affect it.
    const WindowSearchOptions options = Options();
    const ViewState& view = Mgr::View();
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    FRunning = true;
    // Finished compares the search's final position with these values.
    StartMinLine = view.CurrentMinLine;
    StartVpos = view.vpos;
    // The guard becomes null if the form is destroyed, so the queued calls below skip a form that
    // is gone.
    QPointer<TSearchForm> guard(this);
    // The job gets a grid snapshot, a pointer to FState (the destructor waits on the pool before
    // FState goes) and copies of the view position; mutable lets these copies be passed on as
    // modifiable arguments.
    WorkerPool().start([guard, options, grid = Mgr::Doc().Cells.Snapshot(), state = &FState,
                        minLine = view.CurrentMinLine, vpos = view.vpos, colons = sheet.Colons,
                        lines = sheet.Lines]() mutable {
        // Starting at -1 ensures that even a first report of 0 is posted.
        int shown = -1;
        const auto progress = [&shown, guard](int percent) {
            // Only changes are posted: thousands of reports of 37 become one queued call.
            if (percent == shown) return;
            shown = percent;
            QMetaObject::invokeMethod(
                qApp,
                [guard, percent] {
                    TSearchForm* form = guard.data();
                    // A report is dropped if the form is gone or no search is marked running.
                    if (form && form->FRunning) form->SearchProgress->SetPosition(percent);
                },
                Qt::QueuedConnection);
        };
        QString message;
        const WindowSearchOutcome outcome =
            RunWindowSearch(grid, options, *state, minLine, vpos, colons, lines, &message, progress);
        // Queued to the same object as the progress posts from this thread, so it arrives after
        // all of them.
        QMetaObject::invokeMethod(
            qApp,
            [guard, outcome, minLine, vpos, message] {
                if (TSearchForm* form = guard.data()) form->Finished(outcome, minLine, vpos, message);
            },
            Qt::QueuedConnection);
    });
}

void TSearchForm::Finished(const WindowSearchOutcome& outcome, int minLine, int vpos,
                           const QString& message) {
    // Cleared first, so that the FindClick for a Restart below starts a new search instead of
    // cancelling.
    FRunning = false;
    FLast = outcome;
    ViewState& view = Mgr::View();
    switch (outcome.What) {
    // Nothing leaves the view, the focus and the redraw untouched.
    case WindowSearchOutcome::Nothing: break;
    case WindowSearchOutcome::Cancelled: SetBar(SearchProgress->Max(), BarRed); break;
    case WindowSearchOutcome::Found:
    case WindowSearchOutcome::NotFound:
    case WindowSearchOutcome::Restart:
        // A search that left the view where it began does not undo a scroll made meanwhile.
        if (outcome.What == WindowSearchOutcome::Found || minLine != StartMinLine ||
            vpos != StartVpos) {
            view.CurrentMinLine = minLine;
            view.vpos = vpos;
            // ViewMoved is optional; without it the view is changed with no callback.
            if (ViewMoved) ViewMoved();
        }
        break;
    }
    // Only a non-empty message goes to the queue.
    if (!message.isEmpty()) Mgr::NewMessageToQueue(message, false);
    if (outcome.What == WindowSearchOutcome::Found) Text->setFocus();
    // Every outcome except Nothing redraws the table.
    if (outcome.What != WindowSearchOutcome::Nothing) Mgr::Hooks().FullRedraw(rmTable);
    // The bar is filled for every outcome; after Cancelled, SetBar has already done this in red.
    SearchProgress->SetPosition(SearchProgress->Max());
    // The Loop option's restart runs as if Find had been pressed again.
    if (outcome.What == WindowSearchOutcome::Restart) FindClick();
}

bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the query box are intercepted.
    if (watched == Text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindClick();
            // Returning true consumes the key, so the line edit never sees Return or Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSearchForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape only hides the window; its options and any running search stay as they are.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tabrino
