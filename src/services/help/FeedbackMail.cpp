/*
 * Gathers version and system values, turns a user's text and those values into a percent-encoded
 * mailto link, and saves a screenshot under a free numbered name. CurrentFeedbackInfo fills the
 * record that FeedbackBody formats and FeedbackMailUrl wraps. SaveScreenshot writes a hidden
 * temporary file, syncs it and only then hard-links it to the first free name, so a visible
 * screenshot is never partly written.
 */
#include "services/help/FeedbackMail.h"

#include "engine/grid/Mgr.h"
#include "platform/UserFolders.h"
#include "services/update/VersionText.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSysInfo>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tabrino {

FeedbackInfo CurrentFeedbackInfo() {
    FeedbackInfo info;
    info.Version = QString::fromLatin1(ProgramVersionText);
    const auto size = Mgr::ArraySize();
    // Y comes first, then X: a size with Y 1000 and X 26 gives "1000 / 26".
    info.ArraySize = QStringLiteral("%1 / %2").arg(size.Y).arg(size.X);
    info.WordSize = QString::number(QSysInfo::WordSize);
    info.OsName = QSysInfo::prettyProductName();
    info.OsBuild = QSysInfo::kernelVersion();
    // Product type, product version, then kernel type and kernel version joined by a space, then
    // the CPU architecture in parentheses.
    info.OsDescription = QStringLiteral("%1 %2 %3 (%4)")
                             .arg(QSysInfo::productType(), QSysInfo::productVersion(),
                                  QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion(),
                                  QSysInfo::currentCpuArchitecture());
    return info;
}

QString SupportAddress() { return QStringLiteral("support@velmorsoftware.example"); }

QString FeedbackBody(const QString& text, const FeedbackInfo& info) {
    const QString br = QStringLiteral("\r\n");
    QString body = text;
    // Breaks are first made LF, so an existing CR LF is not doubled, and then every LF becomes CR
    // LF: "a\r\nb\nc" gives "a\r\nb\r\nc". A lone CR is left as it is.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', br);
    body += br + br + QStringLiteral("Information: ") + br;
    body += QStringLiteral("• Program Version: ") + info.Version + br;
    body += QStringLiteral("• Array Limit Size: ") + info.ArraySize + br;
    body += QStringLiteral("• App Arhitecture: ") + info.WordSize + QStringLiteral(" Bit") + br;
    body += QStringLiteral("• Operating System: ") + info.OsName + br;
    body += QStringLiteral("• Build:") + info.OsBuild + br;
    body += br + QStringLiteral("System Define String:") + br + info.OsDescription;
    return body;
}

QUrl FeedbackMailUrl(const QString& address, const QString& title, const QString& text,
                     const FeedbackInfo& info) {
    // The second argument keeps "@" unencoded in the address; every other reserved character is
    // escaped.
    QByteArray url = "mailto:" + QUrl::toPercentEncoding(address, "@");
    url += "?subject=" + QUrl::toPercentEncoding(title + QChar(0x2009));
    url += "&body=" + QUrl::toPercentEncoding(FeedbackBody(text, info));
    // StrictMode makes a malformed encoded string give an invalid QUrl instead of a repaired one.
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

QString EnsureDesktopFolder() {
    const QString folder = DesktopFolder();
    QDir().mkpath(folder);
    return folder;
}

QString SaveScreenshot(const QImage& image, const QString& folder, QString* error) {
    // Stores the reason only when the caller gave a place for it, and yields the empty path that
    // every failure returns.
    auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return QString();
    };
    if (image.isNull()) return fail(QStringLiteral("There is no picture to save."));
    // The temporary file sits in the target folder itself, so link() below stays on one file
    // system. Its "XXXXXX" is replaced with a unique part, and the leading dot hides it.
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral(".ScreenShot-XXXXXX.bmp")));
    if (!temp.open()) return fail(temp.errorString());
    // Qt's buffer must be flushed before fsync, or the last bytes could still be in memory when
    // the name appears.
    if (!image.save(&temp, "BMP") || !temp.flush() || ::fsync(temp.handle()) != 0)
        return fail(QStringLiteral("The picture could not be written."));
    // Tries "ScreenShot.bmp", then "ScreenShot (2).bmp" and so on, up to "ScreenShot (999).bmp".
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? QStringLiteral("ScreenShot.bmp")
                                    : QStringLiteral("ScreenShot (%1).bmp").arg(n);
        const QString path = QDir(folder).filePath(name);
        // link() never replaces an existing name, so a file made meanwhile is kept too.
        if (::link(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) == 0) {
            // The new name is made durable with its folder.
            QFile dir(folder);
            if (dir.open(QIODevice::ReadOnly)) ::fsync(dir.handle());
            // When temp is destroyed its temporary name is removed, which leaves the file under
            // the new name only.
            return path;
        }
        // EEXIST moves on to the next number; any other error ends the save.
        if (errno != EEXIST) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return fail(QStringLiteral("Too many screenshots in the folder."));
}

} // namespace tabrino
