#pragma once
// The user settings the grid area reads, with their defaults. The main window fills them from the
// user settings and hands them over with TGridArea::SetOptions.

namespace tabrino {

struct TGridOptions {
    int ScrollMultiplier = 5;          // tenths-of-a-line steps per wheel notch (1..80)
    bool InstantScroll = false;        // a scroll jumps in one step instead of animating
    int EditorMethod = 1;              // 0: edit in place, 1: the coordinate editor
    bool SaveValueOnTextNavigation = false; // Alt+arrow in the in-place editor stores first
    bool NumberPane = true;            // the number bar left of the table is shown
    bool ItemHighlighting = true;      // hovered cell and line are highlighted
    bool DragOverSelection = false;    // a plain drag moves lines; Ctrl then selects
    bool AutomaticLineSizing = true;   // the line count follows the grid's height
    int AutoLineSizeHeight = 25;       // pixels per line for automatic line sizing (5..200)
};

} // namespace tabrino
