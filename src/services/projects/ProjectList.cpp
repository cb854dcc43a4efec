/*
 * Keeps the project list as a UTF-8 text file: a header line, then one line per project of name,
 * icon number and path, each followed by the separator. Each change reads the file again, edits
 * its lines, writes them back whole, and then calls Load so that Lines and Items are rebuilt from
 * the file. A file whose first line is not the header is renamed aside and reported as damaged. A
 * missing file is replaced by a single default entry. Relative paths that do not name an existing
 * file are stored joined to the workspace folder.
 */
#include "base/FileWrites.h"
#include "services/projects/ProjectList.h"

#include "engine/seams/MessageTables.h"
#include "services/startup/AppFolders.h"
#include "services/settings/SettingsIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tabrino {
namespace {

QString WithSlash(QString folder) {
    // An empty folder stays empty rather than turning into "/".
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

} // namespace

TProjectEntry ParseProjectLine(const QString& line) {
    TProjectEntry entry;
    const qsizetype a = line.indexOf(ProjectSeparator);
    // Each search starts just past the previous separator, so name, icon and path are split at the
    // first three separators and any text after the third is ignored.
    const qsizetype b = a < 0 ? -1 : line.indexOf(ProjectSeparator, a + ProjectSeparator.size());
    const qsizetype c = b < 0 ? -1 : line.indexOf(ProjectSeparator, b + ProjectSeparator.size());
    bool ok = false;
    // When there is no second separator, ok stays false, so the line is marked as damaged.
    const int icon = b < 0 ? 0 : line.mid(a + ProjectSeparator.size(), b - a - ProjectSeparator.size()).toInt(&ok);
    // A damaged entry keeps no name, icon or path from the line, only the fixed text and
    // DamagedIcon.
    if (c < 0 || !ok) {
        entry.Name = DIALOGS(137);
        entry.Icon = DamagedIcon;
        entry.Damaged = true;
        return entry;
    }
    entry.Name = line.left(a);
    entry.Icon = icon;
    entry.Path = line.mid(b + ProjectSeparator.size(), c - b - ProjectSeparator.size());
    return entry;
}

QString ProjectLine(const TProjectEntry& entry) {
    const QString separator = ProjectSeparator.toString();
    // The trailing separator is required: ParseProjectLine needs three separators to accept a
    // line.
    return entry.Name + separator + QString::number(entry.Icon) + separator + entry.Path +
           separator;
}

std::optional<QStringList> ReadProjectLines(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // A leading byte order mark is removed before the header check, so files saved with one still
    // read.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // CR LF, LF or a lone CR end a line, so that no entry ever holds a line break.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // An empty file splits into one empty string, so it also fails the header check and is treated
    // as damaged.
    if (lines.isEmpty() || lines.first() != ProjectListHeader) return std::nullopt;
    lines.removeFirst();
    // Blank lines are dropped here, so the list indices used by Remove and Replace count only
    // non-blank lines.
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

bool ProjectFieldIsValid(const QString& text) {
    return !text.contains(ProjectSeparator) && !text.contains(u'\r') && !text.contains(u'\n');
}

QString StoredProjectPath(const QString& path, const QString& workspace) {
    // Example: "a.tabrino" with the workspace "/w" becomes "/w/a.tabrino", unless a file by that
    // relative name exists from the current directory.
    if (QFileInfo(path).isFile() || QDir::isAbsolutePath(path)) return path;
    return WithSlash(workspace) + path;
}

ProjectList::ProjectList(QString dataFolder, QString workspace)
    : Data(WithSlash(std::move(dataFolder))), Space(WithSlash(std::move(workspace))) {}

std::optional<QStringList> ProjectList::ReadLines(bool* damaged) {
    if (damaged) *damaged = false;
    QFile file(FilePath());
    // A missing or unreadable file gives nullopt without marking damage, which Load treats as a
    // missing list.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::optional<QStringList> lines = ReadProjectLines(file.readAll());
    file.close();
    if (!lines) {
        // Kept aside, never deleted: it may still be the user's list in another form.
        QString aside = FilePath() + QStringLiteral(".damaged");
        // Earlier copies set aside are never overwritten: the names tried are ".damaged", then
        // ".damaged2", ".damaged3" and so on.
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = FilePath() + QStringLiteral(".damaged%1").arg(n);
        // Aside records the new name only when the rename succeeded.
        if (QFile::rename(FilePath(), aside)) Aside = aside;
        if (damaged) *damaged = true;
    }
    return lines;
}

bool ProjectList::WriteLines(const QStringList& lines) {
    if (!QFileInfo(Data).isDir()) return false;
    // The header comes first and every line, header included, ends in CR LF.
    QByteArray bytes = ProjectListHeader.toUtf8() + "\r\n";
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return WriteFileWhole(FilePath(), bytes);
}

TListState ProjectList::Load() {
    bool damaged = false;
    std::optional<QStringList> lines = ReadLines(&damaged);
    // Set even when the result is Damaged or Missing.
    WasLoaded = true;
    // A damaged list returns before Lines and Items change, so they keep whatever they held
    // before.
    if (damaged) return TListState::Damaged;
    if (lines) {
        Lines = *lines;
        Items.clear();
        for (const QString& line : Lines)
            Items.append(ParseProjectLine(line));
        return TListState::Read;
    }
    const TProjectEntry fallback{OBJECTDATA(35), 0, Space + QStringLiteral("document.tabrino")};
    Lines.clear();
    // Items holds the default entry even when the write fails; Lines holds it only after a
    // successful write.
    Items = {fallback};
    if (WriteLines({ProjectLine(fallback)})) {
        Lines = {ProjectLine(fallback)};
    }
    return TListState::Missing;
}

bool ProjectList::Add(const TProjectEntry& entry) {
    if (!QFileInfo(Data).isDir()) return false;
    if (!ProjectFieldIsValid(entry.Name) || !ProjectFieldIsValid(entry.Path)) return false;
    bool damaged = false;
    // A damaged file has just been renamed aside, so the new list starts empty and holds only this
    // entry.
    QStringList lines = ReadLines(&damaged).value_or(QStringList());
    TProjectEntry stored = entry;
    stored.Path = StoredProjectPath(entry.Path, Space);
    lines.append(ProjectLine(stored));
    const bool written = WriteLines(lines);
    // Load's result is ignored; the return value reports only the write.
    Load();
    return written;
}

bool ProjectList::Remove(int index) {
    bool damaged = false;
    std::optional<QStringList> lines = ReadLines(&damaged);
    // A damaged file makes ReadLines rename it and return nullopt, so nothing is removed.
    if (!lines || index < 0 || index >= lines->size()) return false;
    lines->removeAt(index);
    const bool written = WriteLines(*lines);
    Load();
    return written;
}

bool ProjectList::Replace(int index, const TProjectEntry& entry) {
    if (!ProjectFieldIsValid(entry.Name) || !ProjectFieldIsValid(entry.Path)) return false;
    std::optional<QStringList> lines = ReadLines();
    if (!lines || index < 0 || index >= lines->size()) return false;
    TProjectEntry stored = entry;
    stored.Path = StoredProjectPath(entry.Path, Space);
    (*lines)[index] = ProjectLine(stored);
    const bool written = WriteLines(*lines);
    Load();
    return written;
}

int ProjectList::RewritePaths(const QString& oldWorkspace, const QString& newWorkspace) {
    std::optional<QStringList> lines = ReadLines();
    if (!lines) return 0;
    const QString from = WithSlash(oldWorkspace), to = WithSlash(newWorkspace);
    int changed = 0;
    for (QString& line : *lines) {
        TProjectEntry entry = ParseProjectLine(line);
        // Only entries whose path no longer exists and begins with the old workspace as text are
        // moved.
        if (entry.Damaged || QFileInfo::exists(entry.Path) || !entry.Path.startsWith(from))
            continue;
        // Example: with the old workspace "/a" and the new one "/b", a missing "/a/x.tabrino"
        // becomes "/b/x.tabrino", but only if that file exists.
        const QString moved = to + entry.Path.mid(from.size());
        if (!QFileInfo::exists(moved)) continue;
        entry.Path = moved;
        line = ProjectLine(entry);
        ++changed;
    }
    if (changed) WriteLines(*lines);
    Load();
    return changed;
}

QString ProjectList::NewDatabaseName() const {
    // Tries database0 up to database1000, 1001 names in all; returns an empty name when every one
    // of them is taken.
    for (int n = 0; n <= 1000; ++n) {
        const QString name = QStringLiteral("database%1.tabrino").arg(n);
        if (!QFileInfo::exists(Space + name)) return name;
    }
    return {};
}

int RewriteProjectPaths(const QString& oldWorkspace, const QString& newWorkspace) {
    ProjectList list(AppData(), newWorkspace);
    return list.RewritePaths(oldWorkspace, newWorkspace);
}

} // namespace tabrino
