// Reads arbitrary bytes as the project list "docsstore.cfg": no input may crash; every entry
// line read is one line, a good entry writes out as a line that reads back to the same entry,
// and a damaged one is shown with the damaged icon.
#include "services/projects/ProjectList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QStringList> lines = ReadProjectLines(bytes);
    if (!lines) return 0;
    for (const QString& line : *lines) {
        if (line.contains(u'\n') || line.trimmed().isEmpty()) std::abort();
        const TProjectEntry entry = ParseProjectLine(line);
        if (entry.Damaged) {
            if (entry.Icon != DamagedIcon || !entry.Path.isEmpty()) std::abort();
            continue;
        }
        if (!ProjectFieldIsValid(entry.Name) || entry.Name.contains(ProjectSeparator)) std::abort();
        // Fields without the separator and line breaks travel unchanged.
        if (ProjectFieldIsValid(entry.Path)) {
            const TProjectEntry again = ParseProjectLine(ProjectLine(entry));
            if (!(again == entry)) std::abort();
        }
    }
    return 0;
}
