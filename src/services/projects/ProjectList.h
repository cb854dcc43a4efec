#pragma once
// The project list "docsstore.cfg" of the data folder: the user's documents, each with a name,
// an icon and a path. The file is the authority: every change reads it, changes it and writes
// it back at once (atomically, CR LF, UTF-8 without a byte-order mark).
//
//   %DOCSSTORE%
//   name $-|-$ icon $-|-$ path $-|-$
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tabrino {

inline constexpr QStringView ProjectSeparator = u" $-|-$ ";
inline constexpr QStringView ProjectListHeader = u"%DOCSSTORE%";
inline constexpr int DamagedIcon = 10;
inline constexpr int IconCount = 11; // the picker offers 0 to 9; 10 marks a damaged entry

struct TProjectEntry {
    QString Name;
    int Icon = 0;
    QString Path;
    bool Damaged = false; // the line did not split; shown as "< Corrupt ID >" with icon 10
    bool operator==(const TProjectEntry&) const = default;
};

// One entry line read: name, icon and path before the first three separators. A line that does
// not split so, or whose icon is no integer, is a damaged entry.
TProjectEntry ParseProjectLine(const QString& line);
// The line of an entry, ending with the separator.
QString ProjectLine(const TProjectEntry& entry);

// The file's bytes read: the entry lines (blank lines left out), or nothing when the first line
// is not "%DOCSSTORE%" (a byte-order mark before it is accepted). Lines may end with CR LF, LF
// or a lone CR.
std::optional<QStringList> ReadProjectLines(const QByteArray& bytes);

// What a name or path may not hold: the separator, CR or LF. Empty when `text` is fine.
bool ProjectFieldIsValid(const QString& text);

// The path an entry is stored with: an existing file or an absolute path as it is, any other
// path inside the workspace.
QString StoredProjectPath(const QString& path, const QString& workspace);

enum class TListState {
    Read,    // read from the file
    Missing, // no file: the default entry
    Damaged, // the file was not a project list and was moved aside (DamagedCopy)
};

class ProjectList {
public:
    ProjectList(QString dataFolder, QString workspace);

    QString FilePath() const { return Data + QStringLiteral("docsstore.cfg"); }
    const QString& Workspace() const { return Space; }

    // Reads the file. Missing: one entry "Default Project" (OBJECTDATA 35), icon 0, in the
    // workspace, which is written to a new file when the data folder exists. Damaged: the file is
    // moved aside and the entries stay as they were.
    TListState Load();
    const QList<TProjectEntry>& Entries() const { return Items; }
    bool Loaded() const { return WasLoaded; }
    // Where the last damaged file was kept.
    const QString& DamagedCopy() const { return Aside; }

    // Each change reads the file, changes it, writes it and reloads. False when nothing was
    // written: the data folder is missing, a field is refused, the index is out of range, or the
    // write failed.
    bool Add(const TProjectEntry& entry);
    bool Remove(int index);
    bool Replace(int index, const TProjectEntry& entry);

    // After the workspace moved from `oldWorkspace` to `newWorkspace`: every entry whose file is
    // missing and whose path lies in the old workspace points into the new one when the file is
    // there. Returns the number of paths changed.
    int RewritePaths(const QString& oldWorkspace, const QString& newWorkspace);

    // "database<n>.tabrino" with the first n from 0 for which no such file is in the workspace;
    // empty when 0 to 1000 are all taken.
    QString NewDatabaseName() const;

private:
    // The file's entry lines; nothing when it is missing or damaged (then moved aside).
    std::optional<QStringList> ReadLines(bool* damaged = nullptr);
    bool WriteLines(const QStringList& lines);

    QString Data;
    QString Space;
    QList<TProjectEntry> Items;
    QStringList Lines;
    bool WasLoaded = false;
    QString Aside;
};

// Rewrites the paths of the project list of this user's data folder after the workspace moved.
int RewriteProjectPaths(const QString& oldWorkspace, const QString& newWorkspace);

} // namespace tabrino
