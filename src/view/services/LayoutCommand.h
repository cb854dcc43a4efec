#pragma once
// `Mgr.InitLYManager`, the ribbon's "Layout Manager": the layout manager run modally over the
// main window with the open document's layout; what Save accepted is applied (the grid resized,
// the document marked changed, the settings written); then the main window follows the settings
// and is redrawn in full.
class QPoint;
class QWidget;

namespace tabrino {

class TGUI;

void InitLYManager(TGUI& gui);

// Shows the top-level `window` at `position` (its frame's top-left) modally and returns when it
// is hidden or gone; its modality is as before afterwards.
void ShowModallyAt(QWidget& window, const QPoint& position);

} // namespace tabrino
