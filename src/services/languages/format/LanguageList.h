#pragma once
// The languages of the editor in the order of the language lists: English is built in and
// always first; the others are offered when their folder "Lang/<identifier>/" exists.
#include "services/languages/format/LangStructure.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tabrino {

struct LanguageInfo {
    QString DisplayName;  // "Deutsch"
    QString Identifier;   // "lang_DE", also the folder's name
    TLangLocale Locale;   // the locale its file carries
    QString QtName;       // the name of Qt's own translations ("de" for qtbase_de.qm)
    bool RightToLeft;
};

const QList<LanguageInfo>& Languages();
// The language of a display name or an identifier; none when not in the list.
const LanguageInfo* LanguageByName(const QString& displayName);
const LanguageInfo* LanguageById(const QString& identifier);

// The identifier kept in "langset.ini": its first line without blanks and line end; only the
// first 4 KB are looked at. Empty when there is none.
QString LanguageSettingFromBytes(const QByteArray& bytes);
QByteArray LanguageSettingBytes(const QString& identifier);

inline const QString EnglishId = QStringLiteral("lang_EN");

} // namespace tabrino
