/*
 * Holds the fixed table of offered languages and the lookups over it, and reads and writes the
 * one-line language setting; LanguageSettingBytes writes what LanguageSettingFromBytes reads back.
 */
#include "services/languages/format/LanguageList.h"

#include <algorithm>

namespace tabrino {

// Built once on first use; the pointers LanguageByName and LanguageById return point into it and
// stay valid while the process runs. EN_UK and OT_LG have no entry.
const QList<LanguageInfo>& Languages() {
    // "Pусский" begins with the Latin capital P (U+0050), as the name has always been written.
    static const QList<LanguageInfo> list = {
        {QStringLiteral("English"), QStringLiteral("lang_EN"), EN_US, QStringLiteral("en"), false},
        {QString::fromUtf8("Rom\u00e2na"), QStringLiteral("lang_RO"), RO_RO, QStringLiteral("ro"), false},
        {QString::fromUtf8("Fran\u00e7ais"), QStringLiteral("lang_FR"), FR_FR, QStringLiteral("fr"), false},
        {QStringLiteral("Deutsch"), QStringLiteral("lang_DE"), DE_DE, QStringLiteral("de"), false},
        {QString::fromUtf8("P\u0443\u0441\u0441\u043a\u0438\u0439"), QStringLiteral("lang_RU"), RU_RU,
         QStringLiteral("ru"), false},
        {QStringLiteral("Italiano"), QStringLiteral("lang_IT"), IT_IT, QStringLiteral("it"), false},
        {QString::fromUtf8("Espa\u00f1ol"), QStringLiteral("lang_ES"), ES_SP, QStringLiteral("es"), false},
        {QString::fromUtf8("\u0639\u0631\u0628\u064a"), QStringLiteral("lang_AR"), AR_AR,
         QStringLiteral("ar"), true},
        // Debian ships Qt's own texts in Portuguese only as spoken in Brazil.
        {QString::fromUtf8("Portugu\u00eas"), QStringLiteral("lang_PR"), PR_PR, QStringLiteral("pt_BR"),
         false},
    };
    return list;
}

const LanguageInfo* LanguageByName(const QString& displayName) {
    // Exact, case-sensitive comparison; the first matching entry is returned.
    for (const LanguageInfo& info : Languages())
        if (info.DisplayName == displayName) return &info;
    return nullptr;
}

const LanguageInfo* LanguageById(const QString& identifier) {
    for (const LanguageInfo& info : Languages())
        if (info.Identifier == identifier) return &info;
    return nullptr;
}

QString LanguageSettingFromBytes(const QByteArray& bytes) {
    // At most 4096 bytes are looked at, so a longer first line is cut there; an empty array gives
    // an empty result.
    QByteArrayView head = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 4096));
    if (head.startsWith("\xEF\xBB\xBF")) head = head.sliced(3);
    qsizetype end = 0;
    while (end < head.size() && head[end] != '\n' && head[end] != '\r') ++end;
    const QByteArrayView line = head.first(end);
    // Decoded with the local 8-bit codec, the same one LanguageSettingBytes encodes with.
    return QString::fromLocal8Bit(line).trimmed();
}

QByteArray LanguageSettingBytes(const QString& identifier) {
    return identifier.toLocal8Bit() + "\r\n";
}

} // namespace tabrino
