/*
 * Builds and runs the main window. The constructor creates the ribbon, grid holder, status band,
 * search pane and project button, and swaps this window's hooks and message sink into the engine
 * context; the destructor puts the previous ones back. Callbacks from the message center, the work
 * indicator and the timers lead back into the window. An application-wide event filter schedules
 * the `Ms` tick after each key release, mouse release or wheel turn. That tick brings progress,
 * view position, snapshots and settings in line with the engine's state.
 */
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/languages/WindowTexts.h"
#include "services/startup/DecorateForm.h"
#include "services/styles/InterfaceStyles.h"
#include "view/ExchangeDialogs.h"
#include "view/actions/RibbonPictures.h"
#include "view/console/TCommandForm.h"
#include "view/grid/GridArea.h"
#include "view/main/GridWiring.h"
#include "view/main/GuiHooks.h"
#include "view/main/MainWindowTexts.h"
#include "view/status/ProgressBanner.h"
#include "view/main/ProjectButton.h"
#include "view/main/Ribbon.h"
#include "view/main/SearchPane.h"
#include "view/status/StatusBand.h"
#include "view/messages/BalloonNotice.h"
#include "view/messages/TMessagesAll.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabrino {

GridHolder::GridHolder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GHold"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
}

void GridHolder::SetGridArea(QWidget* grid) {
    // deleteLater rather than delete, so a grid still inside its own event handling is not
    // destroyed under it; Grid is a QPointer, so a grid already gone reads as null here.
    if (Grid) Grid->deleteLater();
    Grid = grid;
    // A null grid leaves the holder empty, and setFocusProxy(nullptr) below then clears the proxy.
    if (grid) Layout->addWidget(grid);
    // The keyboard focus given to the holder goes to the grid.
    setFocusProxy(grid);
}

TGUI::TGUI(TUserSettings& settings) : Settings(settings), Docs(this) {
    setWindowTitle(MainWindowCaption());
    setMinimumSize(700, 400);
    resize(879, 504);

    Hooks = std::make_unique<GuiHooks>(*this);
    // The engine context's current hooks and message sink are saved before being replaced, so the
    // destructor can restore them.
    PreviousHooks = Mgr::Context().Hooks;
    PreviousMessages = Mgr::Context().Message;
    Mgr::Context().Hooks = Hooks.get();
    Mgr::Context().Message = &Msgs;
    ExchangeSeam = std::make_unique<ExchangeDialogs>(*this);
    ServiceWins = std::make_unique<ServiceWindows>(*this);

    // Table is filled first: the ribbon, the search pane and the key loop below all use it.
    BuildActions();
    RibbonBar = new Ribbon(Table, TabCaptions(), this);
    Holder = new GridHolder(this);
    Status = new StatusBand(WorkState, this);
    Pane = new SearchPane(Table, this);
    Hovbt = new ProjectButton(this);
    Hovbt->Clicked = [this] { ServiceWins->ShowProjects(Hovbt); };

    // Only the ribbon, holder and status band go into the layout; the search pane and project
    // button stay outside it and are placed by hand (the pane in resizeEvent).
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RibbonBar);
    // Stretch factor 1 gives the holder all the height the ribbon and status band leave over.
    layout->addWidget(Holder, 1);
    layout->addWidget(Status);
    Wiring = std::make_unique<GridWiring>(*this, Features);
    // The keys that act only while the grid has the focus.
    for (const ActionEntry* entry : Table.Entries())
        if (entry->Scope == KeyScope::Grid) Holder->addAction(entry->Action);
    // Nothing is selected yet: the commands that act on a selection start disabled.
    Table.SetCategoryEnabled(QStringLiteral("Personalise"), EditorFeatures::PersonaliseEnabled());

    // The debug page starts hidden; SetDebugMode can show it later.
    RibbonBar->SetDebugVisible(false);
    RibbonBar->SelectTab(QStringLiteral("  Edit  "));
    // A collapse or expansion of the ribbon is written straight back into the settings, so
    // ApplySettings then finds them equal and leaves the ribbon alone.
    RibbonBar->MinimisedChanged = [this](bool minimised) { Settings.MinimisedMenu = minimised; };
    connect(RibbonBar->SearchBox(), &QLineEdit::returnPressed, this,
            [this] { Pane->InvokeSearch(RibbonBar->SearchBox()->text()); });
    // These filters let eventFilter hide the results pane when the search box regains focus, and
    // collapse the ribbon when the holder gets focus.
    RibbonBar->SearchBox()->installEventFilter(this);
    Holder->installEventFilter(this);
    connect(Status->MessageLogButton(), &QToolButton::clicked, this, [this] { ShowMessagesWindow(); });
    // Resets the vertical offset, makes column x current and line y the top line, lets the
    // document commands scroll when they provide ScrollTo, then redraws the whole table.
    Pane->GoToCell = [this](int x, int y) {
        Mgr::View().vpos = 0;
        Mgr::View().hpos = x;
        Mgr::View().CurrentMinLine = y;
        if (Docs.ScrollTo) Docs.ScrollTo(x, y);
        Mgr::Hooks().FullRedraw(rmTable);
    };

    // Every change of work state repaints the status band's work display.
    WorkState.Changed = [this] { Status->ShowWork(); };
    // A queued message wakes the one-second tick, which drains the queue in OnSecondTick.
    Msgs.QueueFilled = [this] { Clock.WakeSecondTick(); };
    // MessagesAll is a QPointer: a messages window never opened, or already deleted, reads as null
    // and is skipped.
    Msgs.LogChanged = [this] {
        if (MessagesAll) MessagesAll->Refresh();
    };
    // The picture number is dropped; the notice is anchored on the message log button.
    Msgs.ShowBalloon = [this](const QString& title, const QString& text, int) {
        ShowBalloonNotice(Status->MessageLogButton(), title, text);
    };

    Clock.OnMs = [this] { OnMsTick(); };
    Clock.OnSecond = [this] { OnSecondTick(); };
    // Cells that show the clock are redrawn by the grid's own timer while they are shown.
    Clock.NeedsSecondTick = [this] { return !Msgs.QueueEmpty(); };
    connect(&Clock.RqDelay, &QTimer::timeout, this, [this] { FirstIdleSetup(); });
    connect(&Clock.AutoSave, &QTimer::timeout, this, [this] { Docs.AutoSave(); });
    connect(&Clock.DelayedUpdateCheck, &QTimer::timeout, this,
            [this] {
                MsLog(DIALOGS(145), 0, 7, false);
                ServiceWins->StartupUpdateCheck();
            });
    connect(&Clock.HideMForm, &QTimer::timeout, this, [this] { hide(); });

    // Whatever the user does may change the document: the `Ms` work follows every input.
    qApp->installEventFilter(this);
    // A change of interface style reloads the ribbon pictures and the message log button's icon;
    // the returned id is kept for removal in the destructor.
    StyleListener = InterfaceStyles::AddListener([this] { RefreshPictures(); });
    // Runs last, once the ribbon, status band, clock, project button and wiring all exist.
    ApplySettings();
}

TGUI::~TGUI() {
    // Removed first, so no further event reaches this window's filter while it is being torn down.
    qApp->removeEventFilter(this);
    // The grid outlives the members it calls (it is a child widget): it goes first.
    GridRedraw = nullptr;
    delete &Wiring->Grid();
    InterfaceStyles::RemoveListener(StyleListener);
    // Each is restored only while the context still holds this window's own, so a sink installed
    // later elsewhere is left in place.
    if (Mgr::Context().Hooks == Hooks.get()) Mgr::Context().Hooks = PreviousHooks;
    if (Mgr::Context().Message == &Msgs) Mgr::Context().Message = PreviousMessages;
    // Both windows are children of this one and the messages window holds a reference to Msgs;
    // deleting them here makes them go before the members, not later in QWidget's destructor.
    if (Console) delete Console.data();
    if (MessagesAll) delete MessagesAll.data();
}

void TGUI::RefreshPictures() {
    // The cached pictures are cleared first, so the ribbon and the button load them again in the
    // new style.
    ClearRibbonPictures();
    RibbonBar->RefreshPictures();
    Status->MessageLogButton()->setIcon(RibbonPicture(QStringLiteral("messages")));
}

void TGUI::WorkMode(bool work, const QString& text, bool marquee, int position, bool showPercent,
                    int color) {
    WorkState.WorkMode(work, text, marquee, position, showPercent, color);
}

void TGUI::MsLog(const QString& text, int importance, int picture, bool sound) {
    Msgs.MsLog(text, importance, picture, sound);
}

TGridArea& TGUI::Grid() { return Wiring->Grid(); }

void TGUI::SetDebugMode(bool debug) { RibbonBar->SetDebugVisible(debug); }

void TGUI::ApplySettings() {
    Msgs.SetSoundIndex(Settings.NotificationSound);
    // Called only on a difference, so an unchanged setting does not redo the ribbon's collapse.
    if (RibbonBar->Minimised() != Settings.MinimisedMenu) RibbonBar->SetMinimised(Settings.MinimisedMenu);
    Status->setVisible(Settings.BottomPane);
    Clock.SyncAutoSave(Settings.AutoSaveInterval);
    Hovbt->Follow(Settings.AllowTopMenuButton);
    Wiring->ApplySettings(Settings);
}

void TGUI::SetUndoRedoEnabled(bool undo, bool redo) {
    Table.Action(QStringLiteral("Ac_Undo"))->setEnabled(undo);
    Table.Action(QStringLiteral("Ac_Redo"))->setEnabled(redo);
}

void TGUI::retranslate() {
    setWindowTitle(MainWindowCaption());
    // Each command's text is looked up by its position in the "GUI" window-text table, with an
    // empty fallback.
    Table.Retranslate([](int position) {
        return Lang::WindowText(QStringLiteral("GUI"), position, QString());
    });
    for (const QString& tab : TabCaptions()) RibbonBar->SetTabCaption(tab, RibbonPageCaption(tab));
    ApplyWindowTexts(*this);
}

void TGUI::OnMsTick() {
    ViewState& view = Mgr::View();
    // The Personalise commands are enabled or disabled afresh on every tick, following
    // EditorFeatures.
    Table.SetCategoryEnabled(QStringLiteral("Personalise"), EditorFeatures::PersonaliseEnabled());
    RibbonBar->CollapseIfAway();
    // The engine reports work while its value lies between 0 and 100; 100 ends it. The 0 that a
    // finished sort leaves behind reports nothing and is cleared, so it is never shown again.
    const int progress = view.WorkProgress;
    // For example, 40 shows a 40% bar with DIALOGS(55). 100 or more turns the work display off and
    // stores -1. A value of 0 or below also stores -1, without touching the display.
    if (progress >= 100) {
        WorkMode(false, QString(), false, 100, false, WorkIndicator::WorkColor);
        view.WorkProgress = -1;
    } else if (progress > 0) {
        WorkMode(true, DIALOGS(55) + u' ', false, progress, true, WorkIndicator::WorkColor);
    } else {
        view.WorkProgress = -1;
    }
    // The scroll range and the line position follow whatever moved the view (an import, a
    // reload, the console).
    Wiring->SyncView();
    // A snapshot the document asked for since the last tick is taken now.
    if (Mgr::Doc().SnapshotRequested) Mgr::TakeRequestedSnapshot();
    Clock.SyncAutoSave(Settings.AutoSaveInterval);
    Status->setVisible(Settings.BottomPane);
    Wiring->ApplySettings(Settings);
    // The flag lasts only until the next tick clears it.
    view.DialogJustClosed = false;
    Clock.WakeSecondTick();
}

void TGUI::OnSecondTick() {
    // Queued messages are shown once a second rather than at the moment they arrive.
    Msgs.DrainQueue();
    Hovbt->Follow(Settings.AllowTopMenuButton);
}

void TGUI::FirstIdleSetup() {
    // The first idle moment starts a marquee work display with DIALOGS(2), at position 0.
    WorkMode(true, DIALOGS(2) + u' ', true, 0, true, WorkIndicator::WorkColor);
}

void TGUI::PlaceProjectButton() { Hovbt->Follow(Settings.AllowTopMenuButton); }

void TGUI::ShowMessagesWindow() {
    TMessagesAll* window = MessagesAll.data();
    // Created on first use and then reused; after the window is deleted the QPointer reads null
    // and a new one is made.
    if (window == nullptr) {
        window = new TMessagesAll(Msgs, this);
        MessagesAll = window;
        DecorateForm(*window);
    }
    window->Refresh();
    // Every call centres the window over the main one again.
    CentreFormOver(window, this, true);
    window->raise();
    window->activateWindow();
}

void TGUI::StartCommandForm() {
    TCommandForm* console = Console.data();
    if (console == nullptr) {
        console = new TCommandForm(this);
        Console = console;
        // Centred only when created; later calls leave it where it stands.
        CentreFormOver(console, this, true);
    }
    console->show();
    console->raise();
    console->activateWindow();
    console->CommandBox()->setFocus();
}

void TGUI::WriteMessageOnForm(const QString& str, const QPixmap& bitmap, int progress) {
    // Long work calls this from the user-interface thread without returning to the event loop:
    // the old banner goes at once and the new one is painted before the call returns.
    if (Banner) {
        Banner->hide();
        Banner->deleteLater();
    }
    // An empty text only removes the old banner. Banner still points at it until deleteLater runs,
    // after which the QPointer reads null.
    if (str.isEmpty()) return;
    auto* banner = new ProgressBanner(this, str, bitmap, progress);
    banner->show();
    banner->repaint();
    Banner = banner;
}

void TGUI::closeEvent(QCloseEvent* event) {
    // An unset CloseQuery lets the window close; one that returns false keeps it open.
    if (CloseQuery && !CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The console and the messages window are separate top-level windows, so they are closed along
    // with the main one.
    if (Console) Console->close();
    if (MessagesAll) MessagesAll->close();
}

bool TGUI::eventFilter(QObject* watched, QEvent* event) {
    // Also installed on the application, so it sees events for every object; it never consumes one
    // and always hands over to the base filter.
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        // The end of a key press, click or wheel turn schedules the `Ms` work.
        Clock.ScheduleMs();
        break;
    case QEvent::FocusIn:
        // Focus returning to the search box hides the old results.
        if (watched == RibbonBar->SearchBox()) Pane->HidePane();
        if (watched == Holder) RibbonBar->CollapseIfAway();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TGUI::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pane sits 4 pixels in from the right edge, just below the ribbon, at most 420 high and
    // 30 short of the bottom. For example, an 879 by 504 window with a ribbon 100 high gives x =
    // 879 - 383 - 4 = 492 and a height of min(420, 374) = 374.
    if (Pane->isVisible())
        Pane->setGeometry(width() - SearchPane::PaneWidth - 4, RibbonBar->height(),
                          SearchPane::PaneWidth, qMin(420, height() - RibbonBar->height() - 30));
}

void TGUI::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Activation changes schedule an `Ms` tick and place the project button again.
    if (event->type() == QEvent::ActivationChange) {
        Clock.ScheduleMs();
        PlaceProjectButton();
    }
    // Maximising, minimising or restoring moves the window's corner, so the project button follows
    // it.
    if (event->type() == QEvent::WindowStateChange) Hovbt->Follow(Settings.AllowTopMenuButton);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void TGUI::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moving, showing and hiding the window each re-place or hide the project button that sits
    // above its corner.
    Hovbt->Follow(Settings.AllowTopMenuButton);
}

void TGUI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Hovbt->Follow(Settings.AllowTopMenuButton);
}

void TGUI::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Hovbt->Follow(Settings.AllowTopMenuButton);
}

} // namespace tabrino
