#pragma once
// How a console shows what Mgr::RunCommand returned: its markup codes turned into output lines,
// colour changes and clearing requests. Used by the console window and by tabrino-cli.
#include "base/Color.h"

#include <QString>
#include <QStringList>

namespace tabrino {

struct ConsoleShow {
    enum ColorTarget { NoColor, TextColor, BackgroundColor };
    QStringList Lines;            // to append to the output
    ColorTarget Target = NoColor; // which colour "#CLR" / "#CLR#B" set
    TColor Color = 0;
    bool ClearOutput = false;  // "#CLS": the output is emptied after appending
    bool ClearHistory = false; // "#CLHIS": the command history is emptied
};

// Interprets a returned text with the command history (for "#HIS"). A colour line that is not
// an integer (or missing) raises EConvertError.
ConsoleShow ShowConsoleResult(const QString& text, const QStringList& history);

} // namespace tabrino
