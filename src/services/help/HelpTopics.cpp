/*
 * Maps the help centre's buttons to topic numbers and builds the paths of a topic's text and
 * pictures. It also reads a topic's RTF text within the reader's size limit, and tells a missing
 * file apart from one that exists but could not be read.
 */
#include "services/help/HelpTopics.h"

#include "services/startup/AppFolders.h"

#include <QFile>
#include <QFileInfo>

namespace tabrino {

// "&&" shows as one "&" in a Qt button label. The entries with topic 0 sit at indexes 3 and 6.
const HelpButton HelpButtons[7] = {
    {5, 1, "User Interface"},         {6, 2, "Fix Errors"},
    {7, 3, "Recover && Backup"},      {8, 0, "Support && Feedback"},
    {9, 5, "Security"},               {10, 6, "Advanced Information"},
    {11, 0, "Check for Updates"},
};

// ShippedDataDir() is joined without a separator, so the path holds only when that folder name
// ends with "/".
QString HelpRoot() { return ShippedDataDir() + QStringLiteral("HelpFile/"); }

// With locale "en" and topic 3, the text is "<root>en/document3.rtf" and the pictures are
// "imgcat3-1.png" and "imgcat3-2.png" in the same folder.
HelpTopicFiles TopicFiles(const QString& root, const QString& locale, int topic) {
    const QString folder = root + locale + u'/';
    HelpTopicFiles files;
    files.Text = folder + QStringLiteral("document%1.rtf").arg(topic);
    for (int i = 0; i < 2; ++i)
        files.Pictures[i] = folder + QStringLiteral("imgcat%1-%2.png").arg(topic).arg(i + 1);
    return files;
}

LoadedTopic LoadTopic(const QString& root, const QString& locale, int topic) {
    LoadedTopic loaded;
    const QString path = TopicFiles(root, locale, topic).Text;
    // A folder at that path also counts as missing.
    if (!QFileInfo(path).isFile()) {
        loaded.Missing = true;
        return loaded;
    }
    QFile file(path);
    const RtfLimits limits;
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.Error = file.errorString();
        return loaded;
    }
    // One byte over the limit is enough to refuse the file without reading all of it.
    const QByteArray data = file.read(limits.MaxBytes + 1);
    // A file that is not RTF or breaks a limit leaves Text empty, with the reader's reason in
    // Error.
    loaded.Text = ReadRtf(data, &loaded.Error, limits);
    return loaded;
}

} // namespace tabrino
