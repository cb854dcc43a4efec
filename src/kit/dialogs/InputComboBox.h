#pragma once
// The choice dialog behind Mgr::InputCombo: the platform's plain window with a prompt, a
// drop-down list that allows no typing, and Ok and Cancel buttons, laid out in dialog units of
// the window font.
#include <QString>
#include <QStringList>

namespace tabrino {

// The chosen item on Ok, the empty text on Cancel or when the window is closed.
QString ShowInputCombo(const QString& Caption, const QString& Prompt, const QStringList& Items);

} // namespace tabrino
