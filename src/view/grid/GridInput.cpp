/*
 * Holds the grid's input rules that need no widgets. TScrollAnimator holds the scroll steps that a
 * timer drains one Tick at a time. TTablePress follows a left press on the table: Press starts it,
 * Move on each pointer move decides whether it becomes a drag, IsClick judges the release, and End
 * or Cancel closes it. GridKeyAction maps a key, its modifiers and a snapshot of the view to one
 * action, which the grid area then carries out.
 */
#include "view/grid/GridInput.h"

#include <cmath>

namespace tabrino {

// The animation runs only when both counts are nonzero. Calling it again replaces any steps still
// pending rather than adding to them.
void TScrollAnimator::Start(int steps, int stepSize) {
    ScrollSteps = steps;
    ScrollStepSize = stepSize;
    FRunning = steps != 0 && stepSize != 0;
}

// Example: direction 1 with 12 lines gives 24 steps of 5 tenths, which is 120 tenths or exactly
// one page of 12 lines. While an animation runs it returns false and leaves that animation
// untouched.
bool TScrollAnimator::StartPage(int direction, int lines) {
    if (FRunning) return false;
    Start(direction * 2 * lines, 5);
    return true;
}

// Unlike StartPage, a notch always restarts the animation. Example: multiplier 5 without Ctrl
// gives 5 steps of 3 tenths, 15 tenths in all.
void TScrollAnimator::StartWheel(int direction, int multiplier, bool ctrlOnly) {
    Start(direction * multiplier, ctrlOnly ? 10 : 3);
}

// The sign of ScrollSteps sets the direction, and each tick moves the count one step toward zero.
// Example: steps -2 and size 3 return -3 and then -3, and then the animation stops. With instant
// they return -6 at once.
int TScrollAnimator::Tick(bool instant) {
    if (!FRunning) return 0;
    int delta;
    if (instant) {
        delta = ScrollSteps * ScrollStepSize;
        ScrollSteps = 0;
    } else if (ScrollSteps <= 0) {
        delta = -ScrollStepSize;
        ScrollSteps += 1;
    } else {
        delta = ScrollStepSize;
        ScrollSteps -= 1;
    }
    if (ScrollSteps == 0) FRunning = false;
    return delta;
}

int ModifierKeyOf(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier) return 1;
    if (modifiers & Qt::ShiftModifier) return 2;
    if (modifiers & Qt::AltModifier) return 3;
    return 0;
}

// With dragOverSelection off, a plain press selects and a Ctrl press drags lines. DragActive is
// not touched here.
void TTablePress::Press(QPoint point, int line, int modifierKey, bool dragOverSelection) {
    ModifierKey = modifierKey;
    const bool ctrl = modifierKey == 1;
    SelectMode = dragOverSelection ? ctrl : !ctrl;
    PressActive = true;
    PressPoint = point;
    DragCancelled = false;
    DraggedLine = line;
}

// The threshold is strictly more than one row or one column from the press point. Once set,
// DragActive stays set until End or Cancel.
bool TTablePress::Move(QPoint point, double rowHeight, double columnWidth) {
    if (PressActive && !DragActive &&
        (std::abs(point.y() - PressPoint.y()) > rowHeight ||
         std::abs(point.x() - PressPoint.x()) > columnWidth))
        DragActive = 1;
    return DragActive != 0;
}

bool TTablePress::IsClick(int vpos, int lines) const {
    return vpos >= 0 && vpos <= lines - 1 && !DragActive && !DragCancelled;
}

void TTablePress::Cancel() {
    DragActive = 0;
    if (PressActive) DragCancelled = true;
    PressActive = false;
}

void TTablePress::End() {
    PressActive = false;
    DragActive = 0;
}

// Up on the top row and Down on the last row turn into scrolls, so the caller never moves vpos out
// of 0..Lines-1. Alt with an arrow returns None, so the key goes on to default handling. The menu
// key works only below row 0. Enter needs a row, no dialog just closed and no in-place editor
// shown.
TGridKeyAction GridKeyAction(int key, Qt::KeyboardModifiers modifiers, const TGridKeyState& s) {
    const bool alt = modifiers & Qt::AltModifier;
    switch (key) {
    case Qt::Key_PageDown: return TGridKeyAction::PageDown;
    case Qt::Key_PageUp: return TGridKeyAction::PageUp;
    case Qt::Key_Menu: return s.vpos > 0 ? TGridKeyAction::ContextMenu : TGridKeyAction::None;
    case Qt::Key_Left: return alt ? TGridKeyAction::None : TGridKeyAction::Left;
    case Qt::Key_Right: return alt ? TGridKeyAction::None : TGridKeyAction::Right;
    case Qt::Key_Up:
        if (alt) return TGridKeyAction::None;
        return s.vpos <= 0 ? TGridKeyAction::ScrollUp : TGridKeyAction::Up;
    case Qt::Key_Down:
        if (alt) return TGridKeyAction::None;
        return s.vpos < s.Lines - 1 ? TGridKeyAction::Down : TGridKeyAction::ScrollDown;
    case Qt::Key_Delete: return s.vpos != -1 ? TGridKeyAction::Delete : TGridKeyAction::None;
    case Qt::Key_Escape: return s.vpos != -1 ? TGridKeyAction::Escape : TGridKeyAction::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return s.vpos != -1 && !s.DialogJustClosed && !s.EditorShown ? TGridKeyAction::Enter
                                                                     : TGridKeyAction::None;
    default: return TGridKeyAction::None;
    }
}

} // namespace tabrino
