#include "view/grid/GridViewHooks.h"

#include "view/grid/GridArea.h"

namespace tabrino {

void TGridViewHooks::FullRedraw(int mode) {
    if (mode >= rmComplete && mode <= rmHighlight) Area.FullRedraw(TRedrawMode(mode));
}

void TGridViewHooks::StopDrawEngine(bool, TColor, const QString&, const QString&, const QString&) {
    // The notice is already in the view state; the redraw that was running shows it.
    Area.UpdateTable();
}

void TGridViewHooks::LoadBackGroundImage() {
    Area.LoadBackGroundImage();
}

} // namespace tabrino
