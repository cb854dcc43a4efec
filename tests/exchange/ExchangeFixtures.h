#pragma once
// Shared set-up of the exchange tests: the fixture folder, a pinned locale and cell looks.
#include "engine/grid/Mgr.h"

#include <QLocale>
#include <QString>

namespace tabrino::test {

inline QString Fixture(const char* name) {
    return QStringLiteral(TABRINO_EXCHANGE_DATA "/") + QString::fromLatin1(name);
}

// Sets the default locale (numbers, dates) for its lifetime.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(Previous); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale Previous;
};

inline QLocale UsEnglish() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// A cell's look as an import gives it: a fill and a text colour (-1 for none) and the flags.
struct Look {
    qint64 Fill = -1;
    qint64 Text = -1;
    bool Bold = false, Underline = false, Italic = false, Strike = false;

    TCellStyling Style() const {
        TCellStyling s;
        s.enb_cellcolor = Fill >= 0;
        s.customcellcolor = Fill >= 0 ? TColor(Fill) : 0;
        s.enb_fontcolor = Text >= 0;
        s.customfontcolor = Text >= 0 ? TColor(Text) : 0;
        s.enb_fontbold = Bold;
        s.enb_fontuline = Underline;
        s.enb_fontitalic = Italic;
        s.enb_fontustrike = Strike;
        return s;
    }
};

// Colours are 0x00BBGGRR.
constexpr qint64 Red = 0x0000FF, White = 0xFFFFFF, Black = 0x000000, Yellow = 0x00FFFF,
                 Blue = 0xFF0000;

inline Look ErrorLook() {
    return {Red, White};
}

} // namespace tabrino::test
