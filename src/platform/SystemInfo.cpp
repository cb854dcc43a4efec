/*
 * Turns the kernel release that uname reports into a major.minor number, and gives the name of the
 * real user running the process, looked up by user id and checked before it is returned.
 */
#include "platform/SystemInfo.h"

#include "base/UserAccount.h"
#include "platform/OSError.h"

#include <QRegularExpression>

#include <sys/utsname.h>
#include <unistd.h>

namespace tabrino {

double VersionNumberOf(const QString& Release) {
    // Each part is one to nine digits that no further digit may follow: "12345678901" does not
    // match and gives 0, and "5.1234567890" gives 5 because the minor part is optional.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,9})(?!\\d)(?:\\.(\\d{1,9})(?!\\d))?"));
    const auto match = pattern.match(Release);
    if (!match.hasMatch()) return 0;
    const QString minor = match.captured(2);
    const QString text = match.captured(1) + (minor.isEmpty() ? QString() : u'.' + minor);
    return text.toDouble();
}

double PlatformVersion() {
    utsname info{};
    if (uname(&info) != 0) return 0;
    return VersionNumberOf(QString::fromLocal8Bit(info.release));
}

QString CurrentUserName() {
    const UserEntry entry = LookUpUserEntry(getuid());
    if (entry.Name.isEmpty()) throw EOSError(ERROR_NONE_MAPPED);
    const QString& name = entry.Name;
    if (name.size() > 1024) throw EOSError(ERROR_INVALID_PARAMETER);
    return name;
}

} // namespace tabrino
