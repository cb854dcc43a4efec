/*
 * Creates the grid area with this object as its host, then hooks it into the main window and the
 * feature objects by filling their callback slots: redraws, scroll requests, clipboard targets and
 * the favourites button lookup. Every slot captures this or the area, so they are only valid while
 * this object lives. Later calls push user settings into the grid's options, keep the status
 * band's line text in step with the view, and map ribbon command ids to grid handlers. The
 * GridHost overrides answer the grid's requests by forwarding them to the window's status band,
 * timers, ribbon and work indicator.
 */
#include "view/main/GridWiring.h"

#include "engine/grid/Mgr.h"
#include "services/settings/UserSettings.h"
#include "view/clipboard/ClipboardCommands.h"
#include "view/editors/CellEditing.h"
#include "view/features/EditorFeatures.h"
#include "view/grid/GridArea.h"
#include "view/main/MainWindowTexts.h"
#include "view/main/Ribbon.h"
#include "view/status/StatusBand.h"
#include "view/main/TGUI.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace tabrino {

// Members are initialised in declaration order (Window, Features, Area, GridHooks), so the area
// exists before TGridViewHooks takes it by reference; moving GridHooks above Area in the header
// would hand it an unset pointer.
GridWiring::GridWiring(TGUI& window, EditorFeatures& features)
    : Window(window), Features(features), Area(new TGridArea(nullptr, this)),
      GridHooks(std::make_unique<TGridViewHooks>(*Area)) {
    Area->setObjectName(QStringLiteral("GridArea"));
    Window.GHold().SetGridArea(Area);
    // Window redraw requests go through the hooks object rather than straight to the area.
    Window.GridRedraw = [this](int mode) { GridHooks->FullRedraw(mode); };
    // Both the engine's view state and the area move to line y; x only updates hpos and scrolls
    // nothing here.
    Window.Commands().ScrollTo = [this](int x, int y) {
        ViewState& v = Mgr::View();
        v.hpos = x;
        v.CurrentMinLine = y;
        Area->ScrollToLine(y);
    };

    ClipboardCommands& clipboard = Features.Clipboard();
    clipboard.Bind(Area->ContextLine, Area->ContextColumn);
    Features.ScrollToLine = [this](int line) { Area->ScrollToLine(line); };
    Features.ViewMoved = [this] {
        // The scroll bar counts ten units per line here, for example a first line of 25 sets it to
        // 250; the table is then fully redrawn.
        Area->ScrollBar()->setValue(Mgr::View().CurrentMinLine * 10);
        Area->FullRedraw(rmTable);
    };
    // A change of marks repaints only the highlighting (rmHighlight), not the whole table.
    Features.MarksChanged = [this] { Area->FullRedraw(rmHighlight); };
    // Yields null when the ribbon has no button bound to Ac_FavoritesMgr.
    Features.FavoritesButton = [this]() -> QWidget* {
        return RibbonButton(QStringLiteral("Ac_FavoritesMgr"));
    };
    // The status band shows the first shown line from the start, not only after a scroll.
    SetLinePosition(Area->LinePositionText());
}

GridWiring::~GridWiring() = default;

// Copies nine settings into a fresh TGridOptions; any option not copied here takes TGridOptions'
// default value whenever the options are applied.
void GridWiring::ApplySettings(const TUserSettings& s) {
    TGridOptions o;
    o.ScrollMultiplier = s.ScrollMultiplier;
    o.InstantScroll = s.InstantScroll;
    o.EditorMethod = s.EditorMethod;
    o.SaveValueOnTextNavigation = s.SaveValueOnNavigation;
    o.NumberPane = s.NumberPane;
    o.ItemHighlighting = s.ItemHighlighting;
    o.DragOverSelection = s.DragOverSelection;
    o.AutomaticLineSizing = s.AutomaticLineSizing;
    o.AutoLineSizeHeight = s.AutoLineSizeHeight;
    const TGridOptions& now = Area->Options();
    // The comparison must list the same fields that were copied above: a field copied but not
    // compared would never be applied on its own, and one compared but not copied would be
    // reapplied on every call.
    const bool same = now.ScrollMultiplier == o.ScrollMultiplier && now.InstantScroll == o.InstantScroll &&
                      now.EditorMethod == o.EditorMethod &&
                      now.SaveValueOnTextNavigation == o.SaveValueOnTextNavigation &&
                      now.NumberPane == o.NumberPane && now.ItemHighlighting == o.ItemHighlighting &&
                      now.DragOverSelection == o.DragOverSelection &&
                      now.AutomaticLineSizing == o.AutomaticLineSizing &&
                      now.AutoLineSizeHeight == o.AutoLineSizeHeight;
    // Applying relayouts and repaints everything: only when something changed.
    if (!same) Area->SetOptions(o);
}

void GridWiring::SyncView() {
    Area->SyncView();
    SetLinePosition(Area->LinePositionText());
}

// Ids are tested in order and the first match wins; an unknown id yields an empty std::function
// that callers can test.
std::function<void()> GridWiring::Handler(const QString& id) {
    TGridArea* a = Area;
    // The five direct commands capture the raw area pointer, not this.
    if (id == u"Ac_JumpToLine") return [a] { a->Ac_JumpToLineExecute(); };
    if (id == u"Ac_EditCoord") return [a] { a->Editing().Ac_EditCoordExecute(); };
    if (id == u"Ac_DelLine") return [a] { a->Editing().Ac_DelLineExecute(); };
    if (id == u"Ac_InstantDataSet") return [a] { a->Editing().Ac_InstantDataSetExecute(); };
    if (id == u"Ac_SelectAll") return [a] { a->SelectAll1Click(); };
    // Built once; a command's position in this list is the group number passed to LogicMenu, so
    // "Ac_Time" opens group 2.
    static const QStringList logic = {QStringLiteral("Ac_Text"), QStringLiteral("Ac_Math"),
                                      QStringLiteral("Ac_Time"), QStringLiteral("Ac_SysSettings")};
    if (const int group = int(logic.indexOf(id)); group >= 0)
        return [this, id, group] { PopupLogicMenu(id, group); };
    return {};
}

// Returns null when the id has no action. Otherwise it scans every tool button under the ribbon
// holder and returns the first whose default action is that action, or null when none is.
QToolButton* GridWiring::RibbonButton(const QString& id) const {
    QAction* action = Window.Actions().Action(id);
    if (action == nullptr) return nullptr;
    for (QToolButton* button : Window.MenuHold().findChildren<QToolButton*>())
        if (button->defaultAction() == action) return button;
    return nullptr;
}

// Does nothing when the editor has no menu for the group. The menu opens under the button's
// bottom-left corner when the button exists and is visible, and at the pointer otherwise.
void GridWiring::PopupLogicMenu(const QString& id, int group) {
    QMenu* menu = Area->Editing().LogicMenu(group);
    if (menu == nullptr) return;
    QToolButton* button = RibbonButton(id);
    menu->popup(button && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height()))
                                              : QCursor::pos());
}

void GridWiring::SetPosMouse(const QString& text) { Window.BottomInfo().SetPointerText(text); }

void GridWiring::SetLinePosition(const QString& text) { Window.BottomInfo().SetLineText(text); }

void GridWiring::WorkMode(bool work, const QString& text) {
    // The grid's work mode always uses a marquee, position 0, no percentage and the work colour.
    Window.WorkMode(work, text, true, 0, false, WorkIndicator::WorkColor);
}

// Repeated calls before the zero-delay shot fires are merged into a single run.
void GridWiring::UpdateActions() { Window.Timers().ScheduleMs(); }

void GridWiring::ExtendContextMenu(QMenu& menu, bool hasSelection) {
    Features.Clipboard().ExtendContextMenu(menu, hasSelection);
    // The clipboard's entries are made the first time: they take the language's texts too.
    ApplyWindowTexts(menu);
}

bool GridWiring::FocusRibbon() {
    // Returns false when the ribbon has no tab widget to focus.
    QTabWidget* tabs = Window.MenuHold().Tabs();
    if (tabs == nullptr) return false;
    tabs->setFocus(Qt::ShortcutFocusReason);
    return true;
}

QWidget* GridWiring::MainWindow() { return &Window; }

bool GridWiring::MainWindowActive() {
    // Also true when no window of the application is active.
    return Window.isActiveWindow() || QApplication::activeWindow() == nullptr;
}

} // namespace tabrino
