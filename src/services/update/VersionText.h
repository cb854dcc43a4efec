#pragma once
// The version text of the version file and of the program: three decimal numbers separated by
// dots ("0.42.0"). Everything here is plain and total: a text that is not a version gives no
// value, never an exception.
#include <QByteArray>
#include <QString>

#include <optional>

namespace tabrino {

struct VersionSet {
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
    friend bool operator==(const VersionSet&, const VersionSet&) = default;
};

// The program's own version text (the build's TABRINO_VERSION_TEXT, "0.42.0").
inline constexpr const char* ProgramVersionText = TABRINO_VERSION_TEXT;

// Major before the first ".", Minor between the first and the last ".", Patch after the last.
// Each part must be a non-empty run of decimal digits that fits a 32-bit integer, so a text
// without a dot, with one dot, with more than two dots, with blanks, signs or letters inside is
// no version.
std::optional<VersionSet> GetVersionSet(const QString& text);
// "Major.Minor.Patch." (with the closing dot the version lines show).
QString VersionSetToString(const VersionSet& version);
// True when `server` is newer than `local`, comparing Major, then Minor, then Patch.
bool IsNewer(const VersionSet& local, const VersionSet& server);

// The version file's body as the check reads it: decoded as UTF-8, trimmed, then every "<",
// ">", "/" and "PRE" removed and trimmed again (so an answer wrapped in a PRE element reads
// like the bare text). The result only ever goes to GetVersionSet; it is never shown.
QString ReduceVersionAnswer(const QByteArray& body);

} // namespace tabrino
