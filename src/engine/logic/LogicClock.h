#pragma once
// The clock and the date and time texts of the logic codes.
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

namespace tabrino {

// The current local date and time the codes read: the system clock, or the clock a
// LogicClockOverride installed.
QDateTime LogicClockNow();

// Installs another clock for its lifetime and restores the previous one afterwards (tests).
class LogicClockOverride {
public:
    explicit LogicClockOverride(std::function<QDateTime()> clock);
    ~LogicClockOverride();
    LogicClockOverride(const LogicClockOverride&) = delete;
    LogicClockOverride& operator=(const LogicClockOverride&) = delete;

private:
    std::function<QDateTime()> Previous;
};

enum class ClockPart { DateTime, Date, Time, Year, Month, Week, Day, Hour, Minute, Second };

// The text of a clock code at this moment in the current locale: "=date" the short date,
// "=time" the long time, "=datetime" both with a blank between (the date alone at exactly
// midnight), the parts as decimal numbers ("=week" by ISO 8601).
QString ClockText(ClockPart part);

// The locale's long time format without its time-zone name: the time with seconds, as the
// platform the documents come from shows it.
QString LongTimeFormat(const QLocale& locale);

} // namespace tabrino
