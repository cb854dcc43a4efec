/*
 * Forwards each engine view hook to the main window. Redraws go to its GridRedraw slot, the
 * draw-engine stop and background image go to the grid wiring's hooks, and the rest go to window
 * methods.
 */
#include "view/main/GuiHooks.h"

#include "view/main/GridWiring.h"
#include "view/main/TGUI.h"

#include <QApplication>

namespace tabrino {

void GuiHooks::FullRedraw(int mode) {
    // The redraw is dropped while the slot is empty, that is, before GridWiring has filled it.
    if (Window.GridRedraw) Window.GridRedraw(mode);
}

void GuiHooks::StopDrawEngine(bool allowretry, TColor color, const QString& icon,
                              const QString& line1, const QString& line2) {
    Window.GridWires().Hooks().StopDrawEngine(allowretry, color, icon, line1, line2);
}

void GuiHooks::LoadBackGroundImage() { Window.GridWires().Hooks().LoadBackGroundImage(); }

void GuiHooks::StopProgressAnimation() { Window.Work().StopAnimation(); }

void GuiHooks::CloseMainWindow() { Window.close(); }

bool GuiHooks::MainWindowEnabled() {
    // Counts as disabled while any modal widget is open, even when the window itself is enabled.
    return Window.isEnabled() && QApplication::activeModalWidget() == nullptr;
}

void GuiHooks::SetUndoRedoEnabled(bool undo, bool redo) { Window.SetUndoRedoEnabled(undo, redo); }

void GuiHooks::WorkMode(bool work, const QString& text, bool marquee, int position,
                        bool showPercent, int color) {
    Window.WorkMode(work, text, marquee, position, showPercent, color);
}

} // namespace tabrino
