#pragma once
// The rules of pointer, wheel and key input on the grid that need no window: the scroll
// animation's counters, the press/drag state of the table and the key table.
#include <QPoint>
#include <Qt>

namespace tabrino {

// The running scroll animation: ScrollSteps steps (negative upwards) of ScrollStepSize tenths of
// a line each, one per timer tick.
class TScrollAnimator {
public:
    int ScrollSteps = 0;
    int ScrollStepSize = 0;

    bool Running() const { return FRunning; }
    // Starts (or restarts with new counters) an animation; zero steps start nothing.
    void Start(int steps, int stepSize);
    // One page in 2 x lines steps of 5 tenths; ignored while an animation runs.
    bool StartPage(int direction, int lines);
    // A wheel notch: `multiplier` steps of 3 tenths, or of 10 with Ctrl alone.
    void StartWheel(int direction, int multiplier, bool ctrlOnly);
    // One tick: the change of the scroll position, all at once when `instant`.
    int Tick(bool instant);

private:
    bool FRunning = false;
};

// The modifier sampled at a press: 0 none, 1 Ctrl, 2 Shift, 3 Alt (Ctrl before Shift before Alt).
int ModifierKeyOf(Qt::KeyboardModifiers modifiers);

// A left-button press on the table and the drag that may follow it.
struct TTablePress {
    bool PressActive = false;
    QPoint PressPoint;
    int DraggedLine = -1;
    bool SelectMode = false;
    int DragActive = 0;
    bool DragCancelled = false;
    int ModifierKey = 0;

    // Starts a press at `point` on line `line`. A plain press selects unless `dragOverSelection`
    // (then Ctrl selects and a plain press drags lines).
    void Press(QPoint point, int line, int modifierKey, bool dragOverSelection);
    // True when the pointer left the pressed cell far enough to start a drag (more than one row
    // vertically or one column horizontally); sets DragActive.
    bool Move(QPoint point, double rowHeight, double columnWidth);
    // A release that counts as a click: on a whole visible row, without drag or cancel.
    bool IsClick(int vpos, int lines) const;
    // Escape during the press: the release that follows does nothing.
    void Cancel();
    void End();
};

// What a key does on the grid.
enum class TGridKeyAction {
    None,
    PageDown,
    PageUp,
    ContextMenu,
    Left,
    Right,
    Up,
    ScrollUp,
    Down,
    ScrollDown,
    Delete,
    Escape,
    Enter,
};

struct TGridKeyState {
    int vpos = -1;
    int hpos = -1;
    int Lines = 12;
    int Colons = 8;
    bool DialogJustClosed = false;
    bool EditorShown = false;
};

TGridKeyAction GridKeyAction(int key, Qt::KeyboardModifiers modifiers, const TGridKeyState& s);

} // namespace tabrino
