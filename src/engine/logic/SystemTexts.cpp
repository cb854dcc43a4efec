/*
 * Builds the texts of "=pcinfo" and "=username" from the running system. PcInfoText joins the
 * os-release NAME, read by ReadOsName and parsed by OsReleaseName and Unquote, with the kernel
 * version split by KernelVersionNumbers; the result is built once per process. Mgr::WUserName asks
 * the user database through LookUpUserEntry, then the LOGNAME and USER environment variables. It
 * throws EUserNameError when all of them fail.
 */
#include "engine/logic/SystemTexts.h"

#include "engine/grid/Mgr.h"
#include "base/UserAccount.h"

#include <QFile>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tabrino {

namespace {

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// An os-release value: shell-like, optionally in double or single quotes.
QString Unquote(QStringView value) {
    // Single quotes take the text up to the next quote with no escapes, or all the rest when the
    // quote is unclosed.
    if (value.size() >= 1 && value[0] == u'\'') {
        const qsizetype end = value.indexOf(u'\'', 1);
        return value.mid(1, end < 0 ? -1 : end - 1).toString();
    }
    if (value.size() >= 1 && value[0] == u'"') {
        QString out;
        // Inside double quotes a backslash takes the next character literally, and the first
        // unescaped quote ends the value.
        for (qsizetype i = 1; i < value.size(); ++i) {
            if (value[i] == u'"') break;
            if (value[i] == u'\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return value.trimmed().toString();
}

QString ReadOsName() {
    // Only the first file that opens is read, up to 64 KiB; a missing NAME there gives "Linux"
    // without trying the second file.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return OsReleaseName(QString::fromUtf8(file.read(64 * 1024)));
    }
    return QStringLiteral("Linux");
}

QString LookUpUserName() {
    const UserEntry entry = LookUpUserEntry(geteuid());
    if (!entry.Name.isEmpty()) return entry.Name;
    // A user without an entry in the user database (a container's numeric user, for example).
    for (const char* variable : {"LOGNAME", "USER"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) return name;
    }
    // The look-up's error code, or ENOENT when it reports none, supplies the message's code and
    // text.
    const int code = entry.Error ? entry.Error : ENOENT;
    throw EUserNameError(
        QStringLiteral("System Error.  Code: %1.\n%2")
            .arg(QString::number(code), QString::fromLocal8Bit(std::strerror(code))));
}

} // namespace

EUserNameError::EUserNameError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

QString OsReleaseName(const QString& osRelease) {
    const QStringList lines = osRelease.split(u'\n');
    for (const QString& line : lines) {
        const QStringView trimmed = QStringView(line).trimmed();
        if (!trimmed.startsWith(u"NAME=")) continue;
        const QString name = Unquote(trimmed.mid(5));
        if (!name.isEmpty()) return name;
    }
    return QStringLiteral("Linux");
}

std::array<int, 3> KernelVersionNumbers(const QString& release) {
    std::array<int, 3> numbers{0, 0, 0};
    qsizetype i = 0;
    for (int& number : numbers) {
        if (i >= release.size() || !IsAsciiDigit(release[i])) break;
        qint64 value = 0;
        while (i < release.size() && IsAsciiDigit(release[i])) {
            // Each number is capped at 999,999,999 so it fits an int: "5.15" gives 5, 15, 0.
            value = std::min<qint64>(value * 10 + (release[i].unicode() - u'0'), 999'999'999);
            ++i;
        }
        number = int(value);
        if (i >= release.size() || release[i] != u'.') break;
        ++i;
    }
    return numbers;
}

QString PcInfoText() {
    // Built on the first call only.
    static const QString text = [] {
        const std::array<int, 3> v = KernelVersionNumbers(QSysInfo::kernelVersion());
        const QString edition = sizeof(void*) == 8 ? QStringLiteral("64-bit Edition")
                                                   : QStringLiteral("32-bit Edition");
        return QStringLiteral("%1 (Version %2.%3, Build %4, %5)")
            .arg(ReadOsName(), QString::number(v[0]), QString::number(v[1]), QString::number(v[2]),
                 edition);
    }();
    return text;
}

QString Mgr::WUserName() {
    // The user does not change while the program runs; a failed look-up is tried again.
    static const QString name = LookUpUserName();
    return name;
}

} // namespace tabrino
