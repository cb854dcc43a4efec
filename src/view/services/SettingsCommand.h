#pragma once
// `Mgr.InitSettings`, the ribbon's "Prefrences": the settings window run modally over the main
// window; what Save accepted is applied and written, then the main window follows the settings
// and is redrawn in full.
namespace tabrino {

class TGUI;

void InitSettings(TGUI& gui);

} // namespace tabrino
