/*
 * Builds and reads the dated names of backup folders, and applies the age rule and its day limit
 * to them.
 */
#include "services/backups/BackupNames.h"

#include <QRegularExpression>

namespace tabrino {

QString BackupName(const QString& prefix, const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    // The arguments fill %1 to %6 in order. For example, prefix "Auto" at 14 July 2023 10:07 gives
    // "Auto 14-7-2023 10.7".
    return QStringLiteral("%1 %2-%3-%4 %5.%6")
        .arg(prefix)
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute());
}

std::optional<QDate> BackupDate(const QString& name) {
    static const QRegularExpression form(QStringLiteral(
        R"(^.+ ([0-9]{1,2})-([0-9]{1,2})-([0-9]{4}) ([0-9]{1,2})\.([0-9]{1,2})$)"));
    const QRegularExpressionMatch m = form.match(name);
    if (!m.hasMatch()) return std::nullopt;
    // QDate takes year, month and day, which are captures 3, 2 and 1. A name such as "X 31-2-2023
    // 10.0" gives an invalid date.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt();
    if (!date.isValid() || hour > 23 || minute > 59) return std::nullopt;
    return date;
}

bool BackupIsOlderThan(const QString& name, const QDateTime& now, int days) {
    const std::optional<QDate> date = BackupDate(name);
    if (!date) return false;
    // Whole days from the start of that day to now.
    const qint64 seconds = QDateTime(*date, QTime(0, 0)).secsTo(now);
    if (seconds < 0) return false;
    // Integer division counts whole days only. From 1 March at midnight to 4 March 10:00 is 3 days
    // and 10 hours, which counts as 3. The backup is old for a limit of 2 but not for a limit of
    // 3.
    return seconds / 86400 > days;
}

std::optional<int> BackupDayLimit(const QString& text) {
    bool ok = false;
    // Blanks around the number are ignored, so " 7 " gives 7. Empty text or "7d" gives nothing.
    const int days = text.trimmed().toInt(&ok);
    if (!ok || days < 0) return std::nullopt;
    return days;
}

} // namespace tabrino
