#include "platform/SystemInfo.h"

#include "platform/OSError.h"

#include <QRegularExpression>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tabrino {

double VersionNumberOf(const QString& Release) {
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
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0) size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd* found = nullptr;
    int rc = 0;
    while ((rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || found == nullptr || found->pw_name == nullptr || found->pw_name[0] == 0)
        throw EOSError(ERROR_NONE_MAPPED);
    const QString name = QString::fromLocal8Bit(found->pw_name);
    if (name.size() > 1024) throw EOSError(ERROR_INVALID_PARAMETER);
    return name;
}

} // namespace tabrino
