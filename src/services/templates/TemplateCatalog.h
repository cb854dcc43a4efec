#pragma once
// The templates a new document can start from: entry 0 the blank document, then every template
// folder of the shipped root ("<data>/extras/templates/") and of the user's presets
// ("<workspace>/Presets/"). A template folder holds "template.tabrino" (a regular file), an
// optional "config.txt" (line 1 the name, line 2 the description) and an optional "cover.png".
// A folder named "default" is never listed: the shipped one is the blank document.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace tabrino {

// What config.txt holds, read defensively: at most ConfigByteLimit bytes are looked at; UTF-8
// (with or without a byte-order mark) or UTF-16 with its mark, any other bytes as Latin-1; lines
// end with CR LF, LF or CR; blanks around a line and control characters are dropped, and each
// text is cut to its limit. An empty line 1 leaves the name empty (the caller names it).
struct TTemplateConfig {
    QString Name;
    QString Description;
};
inline constexpr qsizetype ConfigByteLimit = 16 * 1024;
inline constexpr qsizetype NameLimit = 120;        // characters
inline constexpr qsizetype DescriptionLimit = 600; // characters
TTemplateConfig ReadTemplateConfig(const QByteArray& bytes);
// One line of text as the catalog shows it: control characters and invisible direction marks
// dropped (the joiners kept), cut to `limit` UTF-16 units without splitting a character, blanks
// around it trimmed.
QString CleanTemplateText(const QString& text, qsizetype limit);
// The bytes of a config.txt: UTF-8 without a mark, each line ending with CR LF.
QByteArray TemplateConfigBytes(const TTemplateConfig& config);

// A cover picture read with limits (file size, pixel size, decoder memory): a null image when the
// file is missing, not a picture or too large.
inline constexpr qint64 CoverByteLimit = 8 * 1024 * 1024;
inline constexpr int CoverSideLimit = 4096;
QImage ReadCoverPicture(const QString& path);

struct TTemplateEntry {
    QString Name;
    QString Description;
    QString Path;      // its "template.tabrino"
    QString CoverPath; // its "cover.png"; empty when the folder has none
    QString Folder;    // the template folder (empty for the blank document's built-in entry)
};

class TemplateCatalog {
public:
    // `shippedRoot`: the shipped templates folder; `workspace`: the workspace folder (its
    // "Presets/" is the second root). Either may be empty or missing.
    TemplateCatalog(QString shippedRoot, QString workspace);

    // Rebuilds the list: entry 0, then each root's template folders in natural order of their
    // names ("template2" before "template10"); hidden folders (a preset being written) are left out.
    void Load();
    const QList<TTemplateEntry>& Entries() const { return Items; }

    QString ShippedRoot() const { return Shipped; }
    QString PresetsRoot() const;

    // The shipped templates folder: "<shipped data>/extras/templates/".
    static QString DefaultShippedRoot();

private:
    void AddRoot(const QString& root);

    QString Shipped;
    QString Space;
    QList<TTemplateEntry> Items;
};

// Natural order of folder names: runs of digits compare as numbers.
bool NaturalLess(const QString& a, const QString& b);

} // namespace tabrino
