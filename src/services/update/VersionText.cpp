/*
 * Parses, prints and compares three-part versions, and strips wrapping markup from the version
 * file's body before parsing. Parsing splits the text at its first and last dot and reads each
 * part with ReadPart, which rejects anything but a run of decimal digits.
 */
#include "services/update/VersionText.h"

#include <limits>

namespace tabrino {
namespace {

// The value is held in qint64 so that overflow is caught before narrowing. For example,
// "2147483648" exceeds the int maximum and gives no value.
std::optional<int> ReadPart(QStringView part) {
    if (part.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

std::optional<VersionSet> GetVersionSet(const QString& text) {
    const qsizetype first = text.indexOf(u'.');
    const qsizetype last = text.lastIndexOf(u'.');
    if (first < 0 || first == last) return std::nullopt;
    const QStringView view(text);
    const auto major = ReadPart(view.left(first));
    const auto minor = ReadPart(view.mid(first + 1, last - first - 1));
    const auto patch = ReadPart(view.mid(last + 1));
    if (!major || !minor || !patch) return std::nullopt;
    return VersionSet{*major, *minor, *patch};
}

QString VersionSetToString(const VersionSet& version) {
    return QStringLiteral("%1.%2.%3.").arg(version.Major).arg(version.Minor).arg(version.Patch);
}

// Comparison is lexicographic and strict. For example, 0.42.0 against 0.42.1 is newer, and two
// equal versions are not.
bool IsNewer(const VersionSet& local, const VersionSet& server) {
    if (local.Major != server.Major) return local.Major < server.Major;
    if (local.Minor != server.Minor) return local.Minor < server.Minor;
    return local.Patch < server.Patch;
}

QString ReduceVersionAnswer(const QByteArray& body) {
    QString text = QString::fromUtf8(body).trimmed();
    text.remove(u'<');
    text.remove(u'>');
    text.remove(u'/');
    // "PRE" is removed case-sensitively after the brackets and slash are gone. For example,
    // "<PRE>0.42.0</PRE>" becomes "PRE0.42.0PRE" and then "0.42.0".
    text.remove(QStringLiteral("PRE"));
    // A wrapped answer may keep a line break inside its element.
    return text.trimmed();
}

} // namespace tabrino
