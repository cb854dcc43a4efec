/*
 * Finds the first kdeglobals in the XDG configuration folders and reads it line by line. The
 * AccentColor value of its [General] group goes to ParseKdeColor. A missing or unreadable file, a
 * missing key or a bad value gives an empty optional.
 */
#include "platform/DesktopAccent.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace tabrino {

namespace {

// "r,g,b" (or "#rrggbb"), as KDE writes colours.
std::optional<TColor> ParseKdeColor(const QString& text) {
    const QString value = text.trimmed();
    // Only the seven-character hex form comes here: "#102030" gives red 16, green 32, blue 48.
    if (value.startsWith(QLatin1Char('#')) && value.size() == 7) {
        bool ok = false;
        const uint rgb = value.mid(1).toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        return RgbColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
    }
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 3) return std::nullopt;
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channel[i] = parts[i].trimmed().toInt(&ok);
        // Each trimmed part must be a whole number from 0 to 255, so "1,2" or "256,0,0" gives
        // nothing.
        if (!ok || channel[i] < 0 || channel[i] > 255) return std::nullopt;
    }
    return RgbColor(channel[0], channel[1], channel[2]);
}

} // namespace

std::optional<TColor> ReadDesktopAccentColor() {
    const QString path =
        QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    bool inGeneral = false;
    // Settings files are small; a limit keeps a damaged one from being read forever.
    for (int lines = 0; lines < 100000 && !file.atEnd(); ++lines) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGeneral = line == QLatin1String("[General]");
            continue;
        }
        if (!inGeneral) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first AccentColor line decides; if its value fails to parse, the search ends with
        // nothing.
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("AccentColor"))
            return ParseKdeColor(line.mid(eq + 1));
    }
    return std::nullopt;
}

} // namespace tabrino
