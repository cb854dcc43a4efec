// Reads arbitrary bytes as a settings file: no input may crash, what was taken from it must
// write out as 31 lines that read back to the same values, and integers stay in their ranges.
#include "services/settings/SettingsFile.h"
#include "services/styles/InterfaceStyles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    TUserSettings settings;
    const int taken = SettingsFile::ApplyLines(lines, settings, InterfaceStyles::Exists);
    if (taken < 0 || taken > SettingsFile::LineCount) std::abort();
    if (settings.ScrollMultiplier < 1 || settings.ScrollMultiplier > 80) std::abort();
    if (settings.AutoLineSizeHeight < 5 || settings.AutoLineSizeHeight > 200) std::abort();
    if (settings.ColorID < 1 || settings.ColorID > 6) std::abort();
    if (settings.ThemeIDSelection < 0 || settings.ThemeIDSelection > 6) std::abort();
    if (settings.AutoSaveInterval < 0) std::abort();
    if (!settings.Workspace.endsWith(u'/') && taken > 0) std::abort();

    const QStringList written = SettingsFile::Lines(settings);
    if (written.size() != SettingsFile::LineCount) std::abort();
    TUserSettings again;
    if (SettingsFile::ApplyLines(written, again, InterfaceStyles::Exists) != SettingsFile::LineCount)
        std::abort();
    if (SettingsFile::Lines(again) != written) std::abort();
    return 0;
}
