// The grid area's pointer, wheel and key handling.
#include "view/grid/GridArea.h"

#include "engine/grid/Mgr.h"
#include "view/editors/CellEditing.h"
#include "view/grid/DragPanel.h"
#include "render/grid/GridGeometry.h"
#include "view/grid/GridMarks.h"
#include "view/grid/GridSurface.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QWheelEvent>

namespace tabrino {

namespace {

// Distance in pixels from the table's top or bottom edge within which an active drag starts
// scrolling.
constexpr int AutoScrollMargin = 20;

// Row height in pixels. The line count is clamped to at least 1, so a zero setting cannot divide
// by zero. Example: 300 px over 12 lines gives 25.0.
double RowHeightOf(QSize table) {
    return double(table.height()) / std::max(1, Mgr::GridSettings().Sheet.Lines);
}

// Column width in pixels, clamped the same way. Example: 800 px over 8 columns gives 100.0, the
// horizontal distance the pointer must travel before a press becomes a drag.
double ColumnWidthOf(QSize table) {
    return double(table.width()) / std::max(1, Mgr::GridSettings().Sheet.Colons);
}

} // namespace

// Clears both highlights so the next drag starts unlit. The table is repainted only when a drop
// indicator row was shown.
void TGridArea::HideDragPanels() {
    FDragToDelete->hide();
    FCancelX->hide();
    FDragToDelete->SetHighlighted(false);
    FCancelX->SetHighlighted(false);
    if (IndicatorRow >= 0) {
        IndicatorRow = -1;
        UpdateTable();
    }
}

// Centres the delete panel 20 px above Panel's bottom edge and puts the cancel panel 5 px to its
// left. Example: Panel width 600 and panel width 100 give left 250. Raising them keeps both above
// the table.
void TGridArea::PlaceDragPanels() {
    const int left = static_cast<int>(Panel->width() / 2.0 - FDragToDelete->width() / 2.0);
    const int top = Panel->height() - 20 - FDragToDelete->height();
    FDragToDelete->move(left, top);
    FCancelX->move(left - 5 - FCancelX->width(), top);
    FDragToDelete->show();
    FCancelX->show();
    FDragToDelete->raise();
    FCancelX->raise();
}

// A hidden panel never catches a drop.
bool TGridArea::OverPanel(const TDragPanel* panel, QPoint tablePos) const {
    // The table keeps the pointer during the press: shift its point into panel coordinates.
    return panel->isVisible() && panel->geometry().contains(tablePos + FTable->pos());
}

void TGridArea::TableMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // Repeated identical positions do no work. TableMouseDown resets LastPointerPos to force a
    // full pass.
    if (pos == LastPointerPos) return;
    const QSize table = FTable->size();
    // This runs before the hit test and sets DragActive once the pointer is more than a row or a
    // column away from PressPoint.
    FPress.Move(pos, RowHeightOf(table), ColumnWidthOf(table));
    ViewState& v = Mgr::View();
    // The old cell decides below whether the hover highlight needs a redraw.
    const int oldV = v.vpos, oldH = v.hpos;
    // The cell under the pointer first, so that a drag follows the pointer's own cell.
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    v.vpos = HitRow(pos.y(), table.height(), sheet.Lines, v.ScrollFraction, v.vpos);
    v.hpos = HitColumn(pos.x(), table.width(), sheet.Colons);

    // Drag feedback changes only while the pointer is horizontally inside the table; outside it,
    // the panels and the indicator keep their last state.
    if (FPress.DragActive && pos.x() > 0 && pos.x() < table.width()) {
        // A move without the left button held is taken as the end of the drag.
        if (!(buttons & Qt::LeftButton)) {
            FPress.End();
            HideDragPanels();
            LastPointerPos = pos;
            return;
        }
        if (FPress.SelectMode) {
            v.SelectionEnd = {v.hpos, v.vpos + v.CurrentMinLine};
            FullRedraw(rmTableFull);
        } else {
            // The panels are placed on the first drag move that finds them hidden.
            if (!FDragToDelete->isVisible()) PlaceDragPanels();
            FDragToDelete->SetHighlighted(OverPanel(FDragToDelete, pos));
            FCancelX->SetHighlighted(OverPanel(FCancelX, pos));
            // The Shift state only sets IndicatorSwitch here. On release, Shift chooses
            // SwitchLines over MoveLineTo.
            IndicatorSwitch = modifiers & Qt::ShiftModifier;
            IndicatorRow = v.vpos;
            UpdateTable();
        }
    }
    // Auto-scroll is checked even when the pointer is left or right of the table. Example: with a
    // 300 px table, y below 20 scrolls up and y above 280 scrolls down.
    if (FPress.DragActive) {
        if (pos.y() < AutoScrollMargin) StartScroll(-10, 2);
        else if (pos.y() > table.height() - AutoScrollMargin) StartScroll(10, 2);
    }
    UpdatePosMouse();
    // The highlight is redrawn only when the hovered cell changed.
    if (v.vpos != oldV || v.hpos != oldH) FullRedraw(rmHighlight);
    FPointerOverTable = true;
    // Marks the hovered cell for repaint, by its absolute line.
    Mgr::MarkCellDirty(v.vpos + v.CurrentMinLine, v.hpos);
    LastPointerPos = pos;
}

void TGridArea::TableMouseEnter() {
    FPointerOverTable = true;
}

void TGridArea::TableMouseLeave() {
    // With the flag off, WheelNotch ignores the wheel until the pointer comes back.
    FPointerOverTable = false;
    FullRedraw(rmTable);
}

void TGridArea::TableMouseDown(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    setFocus(Qt::MouseFocusReason);
    if (button == Qt::RightButton) return; // the context menu sets its entries when it opens
    ViewState& v = Mgr::View();
    // The press acts on the cell under it, even when the keys moved the current cell since the
    // pointer last moved.
    LastPointerPos = {-1, -1};
    // Passing no buttons also ends any drag left over from an earlier press before the new one
    // starts.
    TableMouseMove(pos, Qt::NoButton, modifiers);
    ClearSelections();
    const int modifier = ModifierKeyOf(modifiers);
    HideInPlaceEditor();
    // Integer division of ScrollPosition by 10 gives the first shown line. Example: 415 becomes
    // 41, and with row 3 the dragged line is 44.
    FPress.Press(pos, ScrollPosition() / 10 + v.vpos, modifier, FOptions.DragOverSelection);
    // Press does not touch DragActive, so it is cleared here to start the press without a drag.
    FPress.DragActive = 0;
    // The anchor and the end start on the pressed cell, so a press without movement selects
    // exactly one cell.
    if (FPress.SelectMode) {
        v.SelectionAnchor = {v.hpos, v.vpos + v.CurrentMinLine};
        v.SelectionEnd = v.SelectionAnchor;
    }
    FullRedraw(rmTable);
    FHost->UpdateActions();
}

// A Ctrl click makes a one-cell selection. Any other click clears the selection and opens the edit
// dialog on the clicked column and its absolute line.
void TGridArea::TableClick() {
    ViewState& v = Mgr::View();
    if (!FPress.IsClick(v.vpos, Mgr::GridSettings().Sheet.Lines)) return;
    // ModifierKeyOf returns 1 for Ctrl.
    if (FPress.ModifierKey == 1) {
        v.SelectionAnchor = {v.hpos, v.vpos + v.CurrentMinLine};
        v.SelectionEnd = v.SelectionAnchor;
        Mgr::MarkCellDirty(v.vpos + v.CurrentMinLine, v.hpos);
        FullRedraw(rmTable);
        FHost->UpdateActions();
        return;
    }
    ClearSelections();
    FEditing->OpenEditDialog({v.hpos, ScrollPosition() / 10 + v.vpos});
}

void TGridArea::TableMouseUp(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // An ESilentAbort thrown during the release still ends the press and hides the panels, so the
    // grid is not left in a drag.
    if (button != Qt::LeftButton) return;
    try {
        TableRelease(pos, modifiers);
    } catch (const ESilentAbort&) {
        FPress.End();
        HideDragPanels();
    }
}

void TGridArea::TableRelease(QPoint pos, Qt::KeyboardModifiers modifiers) {
    // IsClick turns down drags and cancelled presses, so a dropped line never opens the editor.
    if (FPress.PressActive) TableClick(); // the click runs before the release
    const QSize table = FTable->size();
    // A line drop happens only for a line drag, never a selection drag, released horizontally
    // inside the table.
    if (FPress.PressActive && FPress.DragActive && pos.x() > 0 && pos.x() < table.width() &&
        !FPress.SelectMode) {
        // The panels and the dragged line are read before End and HideDragPanels, because hiding
        // the panels makes OverPanel false.
        const bool overDelete = OverPanel(FDragToDelete, pos);
        const bool overCancel = OverPanel(FCancelX, pos);
        const int dragged = FPress.DraggedLine;
        FPress.End();
        HideDragPanels();
        if (overDelete) {
            ContextLine = dragged;
            FEditing->DeleteLineBlock(false);
        } else if (!overCancel) {
            // The target is the absolute line under the release. Both lines must lie inside the
            // array's Y size; otherwise the drop changes nothing.
            const int target = ScrollPosition() / 10 + Mgr::View().vpos;
            if (dragged >= 0 && dragged < Mgr::ArraySize().Y && target >= 0 &&
                target < Mgr::ArraySize().Y) {
                if (modifiers & Qt::ShiftModifier) Mgr::SwitchLines(dragged, target, false);
                else Mgr::MoveLineTo(dragged, target);
                Mgr::ChangesMade();
            }
        }
        FullRedraw(rmTableFull);
        FHost->UpdateActions();
    }
    // Runs for every release, so clicks and selection presses also end here.
    FPress.End();
    HideDragPanels();
}

void TGridArea::TopBoxMouseMove(QPoint pos) {
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    // The last argument is the last shown absolute line.
    TitleColumn = TitleColumnAt(pos.x(), FTopBox->width(), sheet.Colons, FOptions.NumberPane,
                                Mgr::View().CurrentMinLine + sheet.Lines - 1);
}

void TGridArea::TopBoxMouseUp(QPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button == Qt::RightButton) return; // the top box's menu
    // The "#" corner and the space right of the last column have no column.
    if (TitleColumn < 0 || TitleColumn >= std::min(Mgr::GridSettings().Sheet.Colons, Mgr::ArraySize().X))
        return;
    // A Ctrl release or a middle-button release calls Selectcolumn1Click instead of renaming.
    if ((modifiers & Qt::ControlModifier) || button == Qt::MiddleButton) {
        Selectcolumn1Click();
        return;
    }
    // An ESilentAbort from the rename is caught, so the release ends quietly.
    try {
        RenameColumn(true);
    } catch (const ESilentAbort&) {
    }
}

// Copies the absolute line number of the current row as plain text.
void TGridArea::NrboxClick() {
    QGuiApplication::clipboard()->setText(
        QString::number(ScrollPosition() / 10 + Mgr::View().vpos));
}

void TGridArea::WheelNotch(int direction, Qt::KeyboardModifiers modifiers) {
    if (!FPointerOverTable) return;
    // Only Ctrl with no other modifier gives the larger steps. The timer starts only when the
    // animation actually runs.
    Animator.StartWheel(direction, FOptions.ScrollMultiplier, modifiers == Qt::ControlModifier);
    if (Animator.Running()) ScrollTime.start();
}

void TGridArea::wheelEvent(QWheelEvent* event) {
    // Every notch (120 eighths of a degree) counts; smooth wheels add up to notches.
    WheelEighths += event->angleDelta().y();
    // Example: two smooth events of 60 add up to one notch. A positive delta gives direction -1,
    // which scrolls up; -240 gives two notches scrolling down.
    while (std::abs(WheelEighths) >= 120) {
        WheelNotch(WheelEighths > 0 ? -1 : 1, event->modifiers());
        WheelEighths -= WheelEighths > 0 ? 120 : -120;
    }
    event->accept();
}

// An ESilentAbort counts the key as handled and clears DialogJustClosed, because the clearing in
// GridKeyAct was skipped.
bool TGridArea::GridKey(int key, Qt::KeyboardModifiers modifiers) {
    try {
        return GridKeyAct(key, modifiers);
    } catch (const ESilentAbort&) {
        Mgr::View().DialogJustClosed = false;
        return true;
    }
}

bool TGridArea::GridKeyAct(int key, Qt::KeyboardModifiers modifiers) {
    ViewState& v = Mgr::View();
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    const TGridKeyState state{v.vpos, v.hpos, sheet.Lines, sheet.Colons, v.DialogJustClosed,
                              FEditing->InPlaceEditorShown()};
    const TGridKeyAction action = GridKeyAction(key, modifiers, state);
    switch (action) {
    case TGridKeyAction::None: break;
    case TGridKeyAction::PageDown: StartPageScroll(1); break;
    case TGridKeyAction::PageUp: StartPageScroll(-1); break;
    case TGridKeyAction::ContextMenu: {
        RItemMenuPopup();
        const TGridGeometry g(FTable->width(), FTable->height(), sheet.Colons, sheet.Lines,
                              v.ScrollFraction);
        // x = -FTable->x() maps to the parent's left edge; y is the bottom edge of the current
        // row.
        FTableMenu->popup(FTable->mapToGlobal(QPoint(-FTable->x(), g.RowEdge(v.vpos + 1))));
        break;
    }
    case TGridKeyAction::Left:
        // Left and Right clamp here. Up and Down need no clamp, because GridKeyAction already
        // turns edge presses into scrolls.
        if (v.hpos != 0) v.hpos -= 1;
        break;
    case TGridKeyAction::Right:
        if (v.hpos != sheet.Colons - 1) v.hpos += 1;
        break;
    case TGridKeyAction::Up: v.vpos -= 1; break;
    case TGridKeyAction::Down: v.vpos += 1; break;
    case TGridKeyAction::ScrollUp: StartScroll(-10, 1); break;
    case TGridKeyAction::ScrollDown: StartScroll(10, 1); break;
    case TGridKeyAction::Delete:
        // The current row's absolute line is the one deleted. Ctrl is passed on to
        // DeleteLineBlock.
        ContextLine = ScrollPosition() / 10 + v.vpos;
        FEditing->DeleteLineBlock(modifiers & Qt::ControlModifier);
        break;
    case TGridKeyAction::Escape:
        ClearSelections();
        // During a press, Cancel sets DragCancelled and clears PressActive, so the release that
        // follows neither clicks nor drops.
        FPress.Cancel();
        FullRedraw(rmTableFull);
        HideDragPanels();
        FHost->UpdateActions();
        break;
    case TGridKeyAction::Enter: FEditing->InitClick(); break;
    }
    if (action == TGridKeyAction::Left || action == TGridKeyAction::Right ||
        action == TGridKeyAction::Up || action == TGridKeyAction::Down) {
        FullRedraw(rmTable);
        UpdatePosMouse();
    }
    // Cleared after every key, so the flag holds Enter back for one key only.
    v.DialogJustClosed = false;
    return action != TGridKeyAction::None;
}

void TGridArea::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) { // a held key acts once
        event->accept();
        return;
    }
    // Keys the grid does not handle go on to QWidget's default handling.
    if (!GridKey(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

bool TGridArea::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab never leave the grid.
    if (hasFocus()) return true;
    return QWidget::focusNextPrevChild(next);
}

} // namespace tabrino
