/*
 * Reads and writes a language file as bytes. LoadFromFile guards the size and passes the bytes to
 * LoadFromBytes, which drops a byte-order mark, takes the locale from the first line and leaves
 * the other lines to the inherited branch reader. ToBytes writes the locale line and then the
 * branch text, so LoadFromBytes reads back what ToBytes made.
 */
#include "base/FileWrites.h"
#include "services/languages/format/LangStructure.h"

#include <QFile>

namespace tabrino {
namespace {

// Indexed by TLangLocale, so the order must match the enum: LocaleText and LoadFromBytes turn
// positions into locales and back.
constexpr const char* LocaleNames[] = {"EN_US", "EN_UK", "RO_RO", "FR_FR", "DE_DE", "RU_RU",
                                       "IT_IT", "ES_SP", "AR_AR", "PR_PR", "OT_LG"};
constexpr int LocaleCount = int(std::size(LocaleNames));
const QString LocalePrefix = QStringLiteral("Lang Locale:");

} // namespace

QString TLangStructure::LocaleText(TLangLocale locale) {
    const int index = locale >= 0 && locale < LocaleCount ? int(locale) : int(OT_LG);
    return QString::number(index + 1) + u'.' + QLatin1StringView(LocaleNames[index]);
}

bool TLangStructure::LoadFromFile(const QString& fileName) {
    // Emptied first, so a failed read leaves no half-loaded branches or name behind.
    Clear();
    Name.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LastError = QStringLiteral("The file cannot be read: ") + file.errorString();
        return false;
    }
    if (file.size() > MaxFileSize) {
        LastError = QStringLiteral("The file is larger than a language file can be");
        return false;
    }
    // Reading one byte past the limit catches a file that grew after the size check above.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        LastError = QStringLiteral("The file is larger than a language file can be");
        return false;
    }
    return LoadFromBytes(bytes);
}

bool TLangStructure::LoadFromBytes(const QByteArray& bytes) {
    Clear();
    Name.clear();
    LastError.clear();
    if (bytes.size() > MaxFileSize) {
        LastError = QStringLiteral("The file is larger than a language file can be");
        return false;
    }
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
    const QStringList lines = SplitLines(QString::fromUtf8(data));
    // The locale: the characters from the 13th on (at most 255), the number before the first ".".
    const QString locale = lines.value(0).mid(LocalePrefix.size(), 255);
    const qsizetype dot = locale.indexOf(u'.');
    bool ok = false;
    // No dot, or no number before it, leaves ok false: "Lang Locale:5.DE_DE" gives "5" and 5,
    // while "Lang Locale:DE_DE" fails.
    const int number = dot < 0 ? 0 : locale.first(dot).toInt(&ok, 10);
    if (!ok) {
        LastError = QStringLiteral("The first line holds no language locale");
        return false;
    }
    // A number outside 1 to 11, such as 0 or 12, still loads, as OT_LG; 5 becomes DE_DE.
    LanguageLocale = number >= 1 && number <= LocaleCount ? TLangLocale(number - 1) : OT_LG;
    return ReadLines(lines, 1);
}

QByteArray TLangStructure::ToBytes() const {
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += (LocalePrefix + LocaleText(LanguageLocale)).toUtf8() + "\r\n";
    bytes += ToString().toUtf8() + "\r\n";
    return bytes;
}

bool TLangStructure::SaveToFile(const QString& fileName) const {
    const QByteArray bytes = ToBytes();
    return WriteFileWhole(fileName, bytes);
}

} // namespace tabrino
