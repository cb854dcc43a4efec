#pragma once
// The help files: "HelpFile/<locale>/document<n>.rtf" with up to two pictures
// "imgcat<n>-1.png" and "imgcat<n>-2.png", under the shipped data folder. Plain code: finding,
// reading and checking the files; the help window only shows what this gives.
#include "services/help/RtfReader.h"

#include <QString>

#include <optional>

namespace tabrino {

// The help centre's buttons: the topic number of each (0 for a button that opens another
// window), by the button's text position in the "HelpCenter" branch.
struct HelpButton {
    int TextPosition;
    int Topic;
    const char* English;
};
// "User Interface" (1), "Fix Errors" (2), "Recover && Backup" (3), "Support && Feedback" (opens
// the feedback window), "Security" (5), "Advanced Information" (6), "Check for Updates" (opens
// the update centre).
extern const HelpButton HelpButtons[7];
inline constexpr int HelpFeedbackButton = 3;  // index in HelpButtons
inline constexpr int HelpUpdatesButton = 6;

// The "HelpFile/" folder of the shipped data, ending with "/".
QString HelpRoot();

struct HelpTopicFiles {
    QString Text;
    QString Pictures[2];
};
HelpTopicFiles TopicFiles(const QString& root, const QString& locale, int topic);

struct LoadedTopic {
    std::optional<RtfText> Text; // empty when the file is missing or unreadable
    bool Missing = false;        // the file does not exist
    QString Error;               // why a file that exists could not be read
};
LoadedTopic LoadTopic(const QString& root, const QString& locale, int topic);

} // namespace tabrino
