/*
 * Reads and writes the user settings file, a fixed sequence of lines, each a key from Keys()
 * followed by its value. A value is identified by its position only; the key text is not checked
 * on reading. Read splits the file into lines and hands them to ApplyLines, which fills
 * TUserSettings in position order and stops at the first line it cannot use. Read counts the file
 * as good only when every line was applied. Write builds the lines with Lines() and writes them
 * whole with CR LF. Keys, Lines and ApplyLines' switch must keep one and the same order.
 */
#include "base/FileWrites.h"
#include "services/settings/SettingsFile.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace tabrino {
namespace {

// ReadBoolean reads these two words back as true and false.
QString Bool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Decimal integers only; anything else fails the read.
std::optional<int> ReadInteger(const QString& text) {
    // "12" reads as 12. "0x0C", "" and numbers beyond the range of int fail.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// The value of a line: the text after its first ": " (a line without one gives its text from the
// second character on), whole. The engine's parsedata keeps only 100 characters, which turned a
// longer workspace path into another folder at the next start.
QString ValueOf(const QString& line) {
    // "Theme: Dark" gives "Dark". "Theme:Dark" has no ": " and gives "heme:Dark". Only the first
    // ": " counts, so a workspace path containing ": " stays whole.
    const qsizetype at = line.indexOf(QStringLiteral(": "));
    return line.mid(at < 0 ? 1 : at + 2);
}

QString WithSlash(QString folder) {
    // "/home/u/ws" becomes "/home/u/ws/"; an empty value becomes "/".
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

} // namespace

const QStringList& SettingsFile::Keys() {
    // The key at position i begins line i of the file.
    static const QStringList keys = {
        QStringLiteral("WORKSPACE: "),
        QStringLiteral("Theme: "),
        QStringLiteral("Scroll Multiplier: "),
        QStringLiteral("Hide Bottom Pane: "),
        QStringLiteral("Auto save interval: "),
        QStringLiteral("Disable UndoAndRedo: "),
        QStringLiteral("Editor Method: "),
        QStringLiteral("Automatic Line Sizing: "),
        QStringLiteral("Auto Line-Size Height: "),
        QStringLiteral("Number Pane: "),
        QStringLiteral("No Line on Nr. bar: "),
        QStringLiteral("Item State Progressbar: "),
        QStringLiteral("Gray Scale Print: "),
        QStringLiteral("Allow Top Menu Button: "),
        QStringLiteral("Auto-Open last document: "),
        QStringLiteral("Auto-Save Interval: "),
        QStringLiteral("Color ID: "),
        QStringLiteral("Theme ID Selection: "),
        QStringLiteral("Item Highlighting: "),
        QStringLiteral("Local Associations Only: "),
        QStringLiteral("Auto Delete Backups: "),
        QStringLiteral("Auto Delete Backup Interval: "),
        QStringLiteral("Instant Scroll: "),
        QStringLiteral("Enable Vertical Lines: "),
        QStringLiteral("Enable Horizontal Lines: "),
        QStringLiteral("Drag over selection pref: "),
        QStringLiteral("Minimised Menu: "),
        QStringLiteral("Enable tips on startup: "),
        QStringLiteral("Save value on text navigation: "),
        QStringLiteral("Notification Sound: "),
        QStringLiteral("Check for updates at startup: "),
    };
    return keys;
}

bool SettingsFile::ReadBoolean(const QString& text) {
    // Any other text, such as "True" or "yes", reads as false; a boolean line never stops the
    // read.
    return text == u"true" || text == u"1" || text == u"-1";
}

// Returns the index of the first line that is missing or refused, or LineCount when all were
// applied. The lines before that index are already written into `s`.
int SettingsFile::ApplyLines(const QStringList& lines, TUserSettings& s,
                             const std::function<bool(const QString&)>& styleExists) {
    // Integers outside their range are brought into it: the readers of these values (scrolling,
    // line heights, table lookups) must never see a value they cannot use.
    const auto integer = [](const QString& v, int lo, int hi) -> std::optional<int> {
        // A scroll multiplier of "200" gives 80 and "0" gives 1; "abc" refuses the line.
        const auto n = ReadInteger(v);
        if (!n) return std::nullopt;
        return std::clamp(*n, lo, hi);
    };
    for (int i = 0; i < LineCount; ++i) {
        // A file of 10 lines returns 10 here.
        if (i >= lines.size()) return i;
        const QString v = ValueOf(lines[i]);
        const bool b = ReadBoolean(v);
        std::optional<int> n;
        switch (i) {
        // The workspace is accepted whatever its text.
        case 0: s.Workspace = WithSlash(v); break;
        case 1:
            // The theme is refused when no style check is given or the check does not know the
            // style.
            if (!styleExists || !styleExists(v)) return i;
            s.Theme = v;
            break;
        case 2: if (!(n = integer(v, 1, 80))) return i; s.ScrollMultiplier = *n; break;
        case 3: s.BottomPane = b; break;
        // A negative auto-save interval becomes 0.
        case 4: if (!(n = integer(v, 0, INT_MAX))) return i; s.AutoSaveInterval = *n; break;
        case 5: s.DisableUndoAndRedo = b; break;
        case 6: if (!(n = integer(v, 0, 1))) return i; s.EditorMethod = *n; break;
        case 7: s.AutomaticLineSizing = b; break;
        case 8: if (!(n = integer(v, 5, 200))) return i; s.AutoLineSizeHeight = *n; break;
        case 9: s.NumberPane = b; break;
        case 10: s.NumberBoxLines = b; break;
        case 11: s.ItemStateProgressbar = b; break;
        case 12: s.GrayScalePrint = b; break;
        case 13: s.AllowTopMenuButton = b; break;
        case 14: s.AutoOpenLastDocument = b; break;
        // Any integer is kept; only text that is not an integer refuses the line.
        case 15: if (!(n = integer(v, INT_MIN, INT_MAX))) return i; s.BackupInterval = *n; break;
        case 16: if (!(n = integer(v, 1, 6))) return i; s.ColorID = *n; break;
        case 17: if (!(n = integer(v, 0, 6))) return i; s.ThemeIDSelection = *n; break;
        case 18: s.ItemHighlighting = b; break;
        case 19: s.LocalAssociationsOnly = b; break;
        case 20: s.AutoDeleteBackups = b; break;
        // The backup days are kept as text, unchecked.
        case 21: s.AutoDeleteBackupDays = v; break;
        case 22: s.InstantScroll = b; break;
        case 23: s.EnableVertLines = b; break;
        case 24: s.EnableHorizLines = b; break;
        case 25: s.DragOverSelection = b; break;
        case 26: s.MinimisedMenu = b; break;
        case 27: s.TipsOnStartup = b; break;
        case 28: s.SaveValueOnNavigation = b; break;
        case 29: if (!(n = integer(v, INT_MIN, INT_MAX))) return i; s.NotificationSound = *n; break;
        case 30: s.CheckUpdatesAtStartup = b; break;
        default: break;
        }
    }
    // Lines after the first LineCount are ignored.
    return LineCount;
}

QStringList SettingsFile::Lines(const TUserSettings& s) {
    // Integers are written in decimal and booleans as "true" or "false", the forms ApplyLines
    // reads back.
    const QStringList values = {
        s.Workspace,
        s.Theme,
        QString::number(s.ScrollMultiplier),
        Bool(s.BottomPane),
        QString::number(s.AutoSaveInterval),
        Bool(s.DisableUndoAndRedo),
        QString::number(s.EditorMethod),
        Bool(s.AutomaticLineSizing),
        QString::number(s.AutoLineSizeHeight),
        Bool(s.NumberPane),
        Bool(s.NumberBoxLines),
        Bool(s.ItemStateProgressbar),
        Bool(s.GrayScalePrint),
        Bool(s.AllowTopMenuButton),
        Bool(s.AutoOpenLastDocument),
        QString::number(s.BackupInterval),
        QString::number(s.ColorID),
        QString::number(s.ThemeIDSelection),
        Bool(s.ItemHighlighting),
        Bool(s.LocalAssociationsOnly),
        Bool(s.AutoDeleteBackups),
        s.AutoDeleteBackupDays,
        Bool(s.InstantScroll),
        Bool(s.EnableVertLines),
        Bool(s.EnableHorizLines),
        Bool(s.DragOverSelection),
        Bool(s.MinimisedMenu),
        Bool(s.TipsOnStartup),
        Bool(s.SaveValueOnNavigation),
        QString::number(s.NotificationSound),
        Bool(s.CheckUpdatesAtStartup),
    };
    QStringList lines;
    for (int i = 0; i < LineCount; ++i)
        lines << Keys()[i] + values[i];
    return lines;
}

bool SettingsFile::Read(const QString& path, TUserSettings& settings,
                        const std::function<bool(const QString&)>& styleExists) {
    QFile file(path);
    // A missing file leaves `settings` as they were and counts as read.
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(file.readAll());
    // Splitting on LF and dropping a trailing CR reads both CR LF and LF files.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return ApplyLines(lines, settings, styleExists) == LineCount;
}

bool SettingsFile::Write(const QString& path, const TUserSettings& settings) {
    QByteArray bytes;
    for (const QString& line : Lines(settings))
        bytes += line.toUtf8() + "\r\n";
    return WriteFileWhole(path, bytes);
}

} // namespace tabrino
