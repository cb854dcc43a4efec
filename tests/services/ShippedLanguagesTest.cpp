// The eight shipped language files against the English reference (languages/English.txt) and
// the reference against the built-in message tables.
#include "engine/seams/MessageTables.h"
#include "services/languages/format/LangStructure.h"
#include "services/languages/format/LanguageList.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// One numbered entry of the reference file: the identifier from the second tab-separated column,
// and the text, which is every column after it joined back with tabs so that a text holding a tab
// keeps it.
struct ReferenceItem {
    QString Identifier;
    QString Text;
};
using Reference = QList<QPair<QString, QMap<int, ReferenceItem>>>;

// Parses English.txt into sections in file order: each "[NAME]" line opens a section, and each
// later line with at least three tab-separated columns adds an item keyed by its first column read
// as an integer. Blank lines and lines starting with '#' are skipped. Item lines before any
// section, or with fewer than three columns, are dropped. A file that cannot be opened gives an
// empty list, which both tests reject with their first assertion.
Reference ReadReference() {
    Reference reference;
    QFile file(QStringLiteral(TABRINO_SOURCE_DIR "/languages/English.txt"));
    if (!file.open(QIODevice::ReadOnly)) return reference;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The brackets are cut off: "[TIPS]", of size 6, gives mid(1, 4) = "TIPS".
            reference.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const QStringList parts = line.split(u'\t');
        if (reference.isEmpty() || parts.size() < 3) continue;
        // The map keeps items in ascending number whatever their order in the file, and a repeated
        // number keeps the later line. A first column that is not a number becomes key 0.
        reference.last().second.insert(parts[0].toInt(),
                                       {parts[1], parts.mid(2).join(u'\t')});
    }
    return reference;
}

// What every translation of a text keeps: its placeholders, its outer blanks and quotes.
QString Shape(const QString& text) {
    // A placeholder is a percent sign with one digit, or the literal "#13".
    static const QRegularExpression placeholder(QStringLiteral("%\\d|#13"));
    QStringList marks;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        marks << it.next().captured();
    // Sorting lets a translation reorder its placeholders: "%2 of %1" and "%1 of %2" both give the
    // marks "%1,%2".
    marks.sort();
    // Only spaces are counted, not tabs. The trailing loop stops at the leading run, so a text of
    // three spaces gives lead 3 and trail 0 rather than counting them twice.
    qsizetype lead = 0, trail = 0;
    while (lead < text.size() && text[lead] == u' ') ++lead;
    while (trail < text.size() - lead && text[text.size() - 1 - trail] == u' ') ++trail;
    // trimmed drops all whitespace, so the quote check looks at the first and last visible
    // characters. For example, the text space, quote, "%1", quote gives "%1|1|0|"|"".
    const QString core = text.trimmed();
    const auto quote = [](QChar c) { return c == u'"' || c == u'\'' ? QString(c) : QString(); };
    return marks.join(u',') + u'|' + QString::number(lead) + u'|' + QString::number(trail) + u'|' +
           (core.isEmpty() ? QString() : quote(core.front()) + u'|' + quote(core.back()));
}

// The reference's first four sections must be DIALOGS, OBJECTDATA, TIPS and NOTICES in that order,
// and each must hold the built-in table's texts in ascending item number. Only the texts are
// compared, so the numbers themselves are not checked here.
TEST(ShippedLanguagesTest, TheReferenceHoldsTheBuiltInTables) {
    const Reference reference = ReadReference();
    // Four sections are needed before reference[t] is read for t from 0 to 3.
    ASSERT_GE(reference.size(), 4);
    const MessageTables builtIn = MessageTables::BuiltIn();
    const QList<QPair<QString, QStringList>> tables = {{QStringLiteral("DIALOGS"), builtIn.Dialogs},
                                                       {QStringLiteral("OBJECTDATA"), builtIn.ObjectData},
                                                       {QStringLiteral("TIPS"), builtIn.Tips},
                                                       {QStringLiteral("NOTICES"), builtIn.Notices}};
    for (int t = 0; t < tables.size(); ++t) {
        EXPECT_EQ(reference[t].first, tables[t].first);
        QStringList texts;
        for (const ReferenceItem& item : reference[t].second)
            texts << item.Text;
        EXPECT_EQ(texts, tables[t].second) << tables[t].first.toStdString();
    }
}

// Each listed language other than English is checked: its locales.langxm must be UTF-8 with the
// expected header and CRLF lines, name the same locale, hold exactly the reference's branches, and
// give every reference item in the same shape. Its license terms must also be present.
TEST(ShippedLanguagesTest, EveryFileHoldsEveryItemInItsShape) {
    const Reference reference = ReadReference();
    ASSERT_FALSE(reference.isEmpty());
    for (const LanguageInfo& language : Languages()) {
        if (language.Identifier == EnglishId) continue;
        SCOPED_TRACE(language.Identifier.toStdString());
        const QString folder = QStringLiteral(TABRINO_SOURCE_DIR "/data/Lang/") + language.Identifier;
        QFile raw(folder + QStringLiteral("/locales.langxm"));
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFLang Locale:"));
        // Each line feed must be part of a CRLF pair.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        TLangStructure file;
        ASSERT_TRUE(file.LoadFromBytes(bytes)) << file.ReadError().toStdString();
        EXPECT_EQ(file.LanguageLocale, language.Locale);
        EXPECT_EQ(file.ItemsWithoutMarker(), 0);
        EXPECT_EQ(file.BranchesCount(), reference.size());
        for (const auto& [name, items] : reference) {
            const TLangBranch* branch = file.GetBranch(name);
            ASSERT_NE(branch, nullptr) << name.toStdString();
            // The count is the highest reference number plus one. A reference section whose last
            // item is 9 needs exactly 10 items, so extra trailing items fail.
            EXPECT_EQ(branch->ItemCount(), items.lastKey() + 1) << name.toStdString();
            for (auto it = items.cbegin(); it != items.cend(); ++it) {
                const QString text = branch->ItemText(it.key());
                const QString where = name + u' ' + QString::number(it.key()) + u' ' + it->Identifier;
                EXPECT_EQ(Shape(text), Shape(it->Text)) << where.toStdString() << ": " << text.toStdString();
                // A translation may not be empty where the English text is not, nor hold text
                // where the English is empty.
                EXPECT_EQ(text.isEmpty(), it->Text.isEmpty()) << where.toStdString();
            }
        }
        QFile terms(folder + QStringLiteral("/LicenseTerms.lang"));
        ASSERT_TRUE(terms.open(QIODevice::ReadOnly));
        // The terms must have more than 200 characters once the outer whitespace is removed.
        EXPECT_GT(QString::fromUtf8(terms.readAll()).trimmed().size(), 200);
    }
}

} // namespace
} // namespace tabrino
