#pragma once
// A language file "locales.langxm": the locale line, then the root branch block. UTF-8, written
// with a byte-order mark and CR LF line ends; read with or without the mark and with any line
// end. Reading never trusts the file: its size and nesting are limited and a malformed block
// stops the read with a reason.
#include "services/languages/format/LangBranch.h"

#include <QByteArray>

namespace tabrino {

enum TLangLocale { EN_US, EN_UK, RO_RO, FR_FR, DE_DE, RU_RU, IT_IT, ES_SP, AR_AR, PR_PR, OT_LG };

class TLangStructure : public TLangBranch {
public:
    // Larger files are refused before they are read.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    explicit TLangStructure(TLangLocale locale = EN_US) : LanguageLocale(locale) {}

    TLangLocale LanguageLocale;

    // "5.DE_DE": the position counted from 1, a ".", the name. A value outside the list is
    // written as the other-language locale "11.OT_LG", which reads back.
    static QString LocaleText(TLangLocale locale);

    bool LoadFromFile(const QString& fileName);
    bool LoadFromBytes(const QByteArray& bytes);
    // Written under a temporary name, synced and renamed over the file.
    bool SaveToFile(const QString& fileName) const;
    QByteArray ToBytes() const;
};

} // namespace tabrino
