/*
 * Supplies the current date and time to the clock codes and formats their texts. Read takes the
 * time from an installed override clock, or else from the system clock. For the system clock it
 * keeps one QDateTime per thread per second in Cache. ClockText keeps the date and time texts
 * beside that reading until the second or the default locale changes. Texts from an override clock
 * are formatted again on every call.
 */
#include "engine/logic/LogicClock.h"

#include <chrono>
#include <limits>
#include <utility>

namespace tabrino {

namespace {

// An empty function means no override, and Read then falls back to the system clock.
std::function<QDateTime()>& InstalledClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

// A visible page evaluates many clock codes in a row: the system time is read as a QDateTime
// once a second and its texts are formatted once per second and locale.
struct ClockCache {
    qint64 Second = std::numeric_limits<qint64>::min();
    QDateTime Now;
    bool TextsValid = false;
    QLocale Locale;
    QString TimeFormat;
    QString Date;
    QString Time;
};

// Each thread has its own cache, so worker threads refresh it without a lock.
thread_local ClockCache Cache;

struct Reading {
    QDateTime Now;
    bool FromCache = false; // the system clock, whose texts may be kept for the second
};

Reading Read() {
    if (const auto& clock = InstalledClock()) return {clock(), false};
    using namespace std::chrono;
    // Whole seconds only key the cache; the QDateTime kept is the one read at the first call
    // within that second.
    const qint64 second = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    if (second != Cache.Second) {
        Cache.Second = second;
        Cache.Now = QDateTime::currentDateTime();
        Cache.TextsValid = false;
    }
    return {Cache.Now, true};
}

} // namespace

QDateTime LogicClockNow() {
    return Read().Now;
}

// std::exchange installs the new clock and keeps the old one, so nested overrides unwind in
// reverse order.
LogicClockOverride::LogicClockOverride(std::function<QDateTime()> clock)
    : Previous(std::exchange(InstalledClock(), std::move(clock))) {}

LogicClockOverride::~LogicClockOverride() {
    InstalledClock() = std::move(Previous);
}

QString LongTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // Apostrophes toggle quoting and are kept; only an unquoted 't' is dropped, so "h:mm:ss t"
        // becomes "h:mm:ss " and then "h:mm:ss".
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u't')
            continue;
        out += c;
    }
    // A zone written as "(t)" leaves "()" behind.
    out.remove(QStringLiteral("()"));
    return out.simplified();
}

QString ClockText(ClockPart part) {
    const Reading reading = Read();
    const QDateTime& now = reading.Now;
    switch (part) {
    case ClockPart::Year:
        return QString::number(now.date().year());
    case ClockPart::Month:
        return QString::number(now.date().month());
    case ClockPart::Week:
        return QString::number(now.date().weekNumber());
    case ClockPart::Day:
        return QString::number(now.date().day());
    case ClockPart::Hour:
        return QString::number(now.time().hour());
    case ClockPart::Minute:
        return QString::number(now.time().minute());
    case ClockPart::Second:
        return QString::number(now.time().second());
    case ClockPart::DateTime:
    case ClockPart::Date:
    case ClockPart::Time:
        break;
    }
    const QLocale locale;
    // Reformat after an override reading, a new second or another default locale.
    if (!reading.FromCache || !Cache.TextsValid || !(Cache.Locale == locale)) {
        Cache.Locale = locale;
        Cache.TimeFormat = LongTimeFormat(locale);
        Cache.Date = locale.toString(now.date(), QLocale::ShortFormat);
        Cache.Time = locale.toString(now.time(), Cache.TimeFormat);
        // Texts from an override reading never count as valid, so the next call formats again.
        Cache.TextsValid = reading.FromCache;
    }
    if (part == ClockPart::Date) return Cache.Date;
    if (part == ClockPart::Time) return Cache.Time;
    if (now.time() == QTime(0, 0)) return Cache.Date;
    return Cache.Date + u' ' + Cache.Time;
}

} // namespace tabrino
