#pragma once
// Texts that write logic codes for the user: the equation over a selection and the templates of
// the Logic tab.
#include "engine/grid/CellStyling.h"

#include <QString>

namespace tabrino {

// "=eq(" + every cell of `selection` as "[X,Y]" (lines top to bottom, columns left to right),
// joined by " + " (tag 1) or " * " (tag 2), + ")".
QString EquationText(const TRect& selection, int tag);

struct TLogicTemplate {
    int Tag;
    const char* Menu;  // the Logic tab's button: "Text", "Equations", "Time Format", "Settings"
    const char* Entry; // the menu entry
    const char* Template;
};
// The templates in menu order.
const QList<TLogicTemplate>& LogicTemplates();
// The template of a menu tag; empty for an unknown tag.
QString LogicTemplateText(int tag);

} // namespace tabrino
