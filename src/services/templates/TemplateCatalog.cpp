#include "services/templates/TemplateCatalog.h"

#include "engine/seams/MessageTables.h"
#include "services/startup/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace tabrino {
namespace {

QString WithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

bool Dropped(char32_t c) {
    // Line breaks, other control characters and the invisible direction marks and overrides
    // that would make a name read differently from what it is; the joiners scripts need stay.
    if (c == 0x200C || c == 0x200D) return false;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

QString Cleaned(const QString& line, qsizetype limit) {
    QString out;
    out.reserve(std::min(line.size(), limit + 1));
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t c = line.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line.at(i), line.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            continue; // a lone half of a pair is no character
        }
        if (Dropped(c)) continue;
        const qsizetype width = QChar::requiresSurrogates(c) ? 2 : 1;
        if (out.size() + width > limit) break;
        if (width == 2) {
            out.append(QChar::highSurrogate(c));
            out.append(QChar::lowSurrogate(c));
        } else {
            out.append(QChar(c));
        }
    }
    return out.trimmed();
}

QString DecodeConfig(QByteArray bytes, bool cut) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.at(0) == '\xFF';
        bytes.remove(0, 2);
        if (bytes.size() % 2) bytes.chop(1);
        QStringDecoder utf16(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return utf16(bytes);
    }
    // A cut at the byte limit may split the last character: its bytes are left off.
    for (int chop = 0; chop <= (cut ? 3 : 0) && chop <= bytes.size(); ++chop) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8(bytes.left(bytes.size() - chop));
        if (!utf8.hasError()) return text;
    }
    // Written in an 8-bit code page: every byte is a character.
    return QString::fromLatin1(bytes);
}

// Splits before the first non-digit or digit boundary.
qsizetype RunEnd(const QString& s, qsizetype from) {
    const bool digits = s.at(from).isDigit();
    qsizetype i = from;
    while (i < s.size() && s.at(i).isDigit() == digits) ++i;
    return i;
}

} // namespace

QString CleanTemplateText(const QString& text, qsizetype limit) { return Cleaned(text, limit); }

TTemplateConfig ReadTemplateConfig(const QByteArray& bytes) {
    const bool cut = bytes.size() > ConfigByteLimit;
    const QString text = DecodeConfig(bytes.left(ConfigByteLimit), cut);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    TTemplateConfig config;
    if (!lines.isEmpty()) config.Name = Cleaned(lines.at(0), NameLimit);
    if (lines.size() > 1) config.Description = Cleaned(lines.at(1), DescriptionLimit);
    return config;
}

QByteArray TemplateConfigBytes(const TTemplateConfig& config) {
    return config.Name.toUtf8() + "\r\n" + config.Description.toUtf8() + "\r\n";
}

QImage ReadCoverPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > CoverByteLimit) return {};
    QImageReader reader(path);
    // The size the file declares is checked before anything is decoded; Qt's own allocation
    // limit (a process-wide setting, left alone here) stays above what the largest cover needs.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > CoverSideLimit || size.height() > CoverSideLimit)
        return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const qsizetype ie = RunEnd(a, i), je = RunEnd(b, j);
        const QStringView ra = QStringView(a).mid(i, ie - i), rb = QStringView(b).mid(j, je - j);
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            // As numbers of any length: leading zeros off, then the longer is larger.
            QStringView na = ra, nb = rb;
            while (na.size() > 1 && na.front() == u'0') na = na.mid(1);
            while (nb.size() > 1 && nb.front() == u'0') nb = nb.mid(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (const int c = na.compare(nb); c != 0) return c < 0;
        } else if (const int c = ra.compare(rb, Qt::CaseInsensitive); c != 0) {
            return c < 0;
        }
        i = ie;
        j = je;
    }
    if ((i < a.size()) != (j < b.size())) return j < b.size();
    return a < b; // names that differ only in case or leading zeros keep a fixed order
}

TemplateCatalog::TemplateCatalog(QString shippedRoot, QString workspace)
    : Shipped(WithSlash(std::move(shippedRoot))), Space(WithSlash(std::move(workspace))) {}

QString TemplateCatalog::PresetsRoot() const {
    return Space.isEmpty() ? QString() : Space + QStringLiteral("Presets/");
}

QString TemplateCatalog::DefaultShippedRoot() {
    const QString data = ShippedDataDir();
    return data.isEmpty() ? QString() : data + QStringLiteral("extras/templates/");
}

void TemplateCatalog::Load() {
    Items.clear();
    TTemplateEntry blank;
    blank.Name = DIALOGS(158);
    blank.Description = DIALOGS(159);
    if (!Shipped.isEmpty()) {
        blank.Folder = Shipped + QStringLiteral("default/");
        blank.Path = blank.Folder + QStringLiteral("template.tabrino");
        if (QFileInfo(blank.Folder + QStringLiteral("cover.png")).isFile())
            blank.CoverPath = blank.Folder + QStringLiteral("cover.png");
    }
    Items.append(blank);
    AddRoot(Shipped);
    AddRoot(PresetsRoot());
}

void TemplateCatalog::AddRoot(const QString& root) {
    if (root.isEmpty() || !QFileInfo(root).isDir()) return;
    QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(folders.begin(), folders.end(), NaturalLess);
    for (const QString& name : folders) {
        if (name == QLatin1StringView("default")) continue;
        const QString folder = root + name + u'/';
        // Only a regular file: a pipe or device under that name would hang or never end.
        if (!QFileInfo(folder + QStringLiteral("template.tabrino")).isFile()) continue;
        TTemplateEntry entry;
        entry.Folder = folder;
        entry.Path = folder + QStringLiteral("template.tabrino");
        QFile config(folder + QStringLiteral("config.txt"));
        if (QFileInfo(config.fileName()).isFile() && config.open(QIODevice::ReadOnly)) {
            const TTemplateConfig read = ReadTemplateConfig(config.read(ConfigByteLimit + 1));
            entry.Name = read.Name;
            entry.Description = read.Description;
        }
        if (entry.Name.isEmpty()) entry.Name = DIALOGS(157);
        if (QFileInfo(folder + QStringLiteral("cover.png")).isFile())
            entry.CoverPath = folder + QStringLiteral("cover.png");
        Items.append(entry);
    }
}

} // namespace tabrino
