#pragma once
// The names of backup folders: a prefix, a blank, day-month-year, a blank, hour.minute, all
// numbers without leading zeros ("Workspace Manual-Backup 3-2-2022 9.5"), and the age rule
// that reads the date back.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tabrino {

// The name of a backup made at `when` with `prefix`.
QString BackupName(const QString& prefix, const QDateTime& when);

// The date of a folder named as BackupName names them, whatever its prefix: the name must end
// with a blank, a real date, a blank and a real time of day in that form. Nothing otherwise, so
// that folders of other names are never taken for old backups.
std::optional<QDate> BackupDate(const QString& name);

// The age rule: true when the folder `name` is a dated backup more than `days` whole days
// before `now`. A date after now is never old.
bool BackupIsOlderThan(const QString& name, const QDateTime& now, int days);

// The day limit of the age rule from its text field: nothing when the text is not a whole
// number of at least 0 (a negative limit would remove today's backups).
std::optional<int> BackupDayLimit(const QString& text);

} // namespace tabrino
