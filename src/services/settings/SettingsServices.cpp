#include "services/settings/SettingsServices.h"

namespace tabrino {

LanguageChoice DefaultLanguageChoice() {
    LanguageChoice choice;
    // "Pусский" begins with a Latin "P", as the language list has always written it.
    choice.Names = {QStringLiteral("English"),  QStringLiteral("Româna"),   QStringLiteral("Français"),
                    QStringLiteral("Deutsch"),  QStringLiteral("Pусский"),  QStringLiteral("Italiano"),
                    QStringLiteral("Español"),  QStringLiteral("عربي"),     QStringLiteral("Português")};
    choice.Current = QStringLiteral("English");
    return choice;
}

} // namespace tabrino
