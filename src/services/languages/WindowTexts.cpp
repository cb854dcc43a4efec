#include "services/languages/WindowTexts.h"

namespace tabrino::Lang {

// Until a language file is applied the built-in English is the only language.
QString WindowText(const QString& branch, int position, const QString& english) {
    Q_UNUSED(branch);
    Q_UNUSED(position);
    QString text = english;
    return text.replace(QStringLiteral("#13"), QStringLiteral("\n"));
}

} // namespace tabrino::Lang
