#pragma once
// Fixtures of the logic-code tests: a fixed locale and a small grid of cells.
#include "engine/logic/LogicClock.h"
#include "engine/grid/Mgr.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tabrino::test {

// Makes `locale` the default for its lifetime, so that no test depends on the machine's.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(Saved); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale Saved;
};

inline QLocale English() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
inline QLocale German() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// Records what the engine asked of the view.
struct RecordingHooks : ViewHooks {
    int Stops = 0;
    void StopDrawEngine(bool, TColor, const QString&, const QString&, const QString&) override {
        ++Stops;
    }
};

// A fresh 8 x 20 grid in the English locale.
class LogicGrid : public ::testing::Test {
protected:
    LogicGrid() : Engine(nullptr, nullptr, &Hooks), Locale(English()) {
        Mgr::ArraySize() = {8, 20};
        Mgr::SetArrayLimits();
    }

    static void Put(int x, int y, const char* text) {
        Mgr::Doc().Cells.SetText(y, x, QString::fromUtf8(text));
    }
    // The text `text` shows as the text of cell (x, y).
    static QString Show(const char* text, int x = 0, int y = 0) {
        return Mgr::ParseItemCode(QString::fromUtf8(text), TPoint{x, y}, 0);
    }
    // The text cell (x, y) shows.
    static QString ShowCell(int x, int y) {
        return Mgr::ParseItemCode(Mgr::Doc().Cells.Text(y, x), TPoint{x, y}, 0);
    }

    RecordingHooks Hooks;
    EngineScope Engine;
    LocaleScope Locale;
};

} // namespace tabrino::test
