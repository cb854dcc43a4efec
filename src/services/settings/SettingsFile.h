#pragma once
// "useroptions.cfg": the settings as 31 lines "key: value", read by position and written whole.
#include "services/settings/UserSettings.h"

#include <QStringList>

#include <functional>

namespace tabrino {

class SettingsFile {
public:
    static constexpr int LineCount = 31;
    // The key texts, in the order of the file's lines.
    static const QStringList& Keys();

    // Takes lines 1 to 31 in order and sets each line's value. Stops at the first line that is
    // missing or fails (a bad integer, an interface style `styleExists` does not know): the
    // lines before it keep their new values, the rest their old ones. Returns the number of
    // lines taken, LineCount when the whole file was good.
    static int ApplyLines(const QStringList& lines, TUserSettings& settings,
                          const std::function<bool(const QString&)>& styleExists);
    // The 31 lines of the file, without line ends.
    static QStringList Lines(const TUserSettings& settings);

    // Reads the file into `settings`. A missing file changes nothing and counts as good.
    // Returns false when the file was short or damaged (and partly applied).
    static bool Read(const QString& path, TUserSettings& settings,
                     const std::function<bool(const QString&)>& styleExists);
    // Replaces the file atomically: the old file stays whole until the new one is complete.
    // Lines end with CR LF; the text is UTF-8 without a byte-order mark. False on failure.
    static bool Write(const QString& path, const TUserSettings& settings);

    // "true", "1" and "-1" are true; everything else is false (letter case counts).
    static bool ReadBoolean(const QString& text);
};

} // namespace tabrino
