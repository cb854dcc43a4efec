/*
 * Looks the text up in the loaded language's branch, falls back to the given English when there is
 * no file, no branch or no non-empty item, then turns every "#13" into a line break.
 */
#include "services/languages/WindowTexts.h"

#include "services/languages/Lang.h"

namespace tabrino::Lang {

QString WindowText(const QString& branch, int position, const QString& english) {
    QString text;
    if (const TLangStructure* structure = Structure())
        if (const TLangBranch* window = structure->GetBranch(branch))
            text = window->ItemText(position);
    if (text.isEmpty()) text = english;
    return text.replace(QStringLiteral("#13"), QStringLiteral("\n"));
}

} // namespace tabrino::Lang
