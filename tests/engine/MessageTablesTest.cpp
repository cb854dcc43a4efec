/*
 * Checks the message tables: their fixed sizes, which entries may be empty, the exact characters
 * of chosen entries, the order of the button captions, how LangText turns markers into breaks,
 * what out-of-range indexes give, and editing and resetting the current tables. DIALOGS,
 * OBJECTDATA and TIPS read the shared current tables, so an edit made through Current() shows in
 * them at once. BuiltIn() returns a separate copy that such edits leave alone. Each test is framed
 * by two resets so no test sees another's edits.
 */
#include "engine/seams/MessageTables.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for texts with quotes, blanks and control characters.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << "\" (" << text.size() << " UTF-16 units)";
}

namespace tabrino {
namespace {

class MessageTablesTest : public ::testing::Test {
protected:
    // Every test starts and ends with the English tables, whatever a failing test left behind.
    void SetUp() override { MessageTables::ResetToBuiltIn(); }
    void TearDown() override { MessageTables::ResetToBuiltIn(); }
};

// The built-in copy is held by value and the current tables by reference, and both must have the
// counts that bound the index loops of the later tests.
TEST_F(MessageTablesTest, BuiltInAndCurrentTablesHaveTheirFixedSizes) {
    const MessageTables builtIn = MessageTables::BuiltIn();
    const MessageTables& current = MessageTables::Current();
    // Iterating over pointers checks both tables with one set of expectations and copies neither.
    for (const MessageTables* tables : {&builtIn, &current}) {
        EXPECT_EQ(tables->Dialogs.size(), MessageTables::DialogsCount);
        EXPECT_EQ(tables->ObjectData.size(), MessageTables::ObjectDataCount);
        EXPECT_EQ(tables->Tips.size(), MessageTables::TipsCount);
        EXPECT_EQ(tables->ButtonCaptions.size(), MessageTables::ButtonCaptionCount);
    }
}

// Only the reserved DIALOGS numbers are empty; an entry dropped or added anywhere shifts a
// non-empty text onto a reserved number (or the other way round) and shows up here.
TEST_F(MessageTablesTest, OnlyReservedEntriesAreEmpty) {
    const QList<int> reserved = {38, 116, 160, 161, 162, 163, 164};
    for (int i = 0; i < MessageTables::DialogsCount; ++i)
        EXPECT_EQ(DIALOGS(i).isEmpty(), reserved.contains(i)) << "DIALOGS " << i;
    // OBJECTDATA and TIPS reserve no numbers, so every one of their entries must hold text.
    for (int i = 0; i < MessageTables::ObjectDataCount; ++i)
        EXPECT_FALSE(OBJECTDATA(i).isEmpty()) << "OBJECTDATA " << i;
    for (int i = 0; i < MessageTables::TipsCount; ++i)
        EXPECT_FALSE(TIPS(i).isEmpty()) << "TIPS " << i;
}

// Language files hold one text per line, so a built-in text must not hold a line break of its
// own: breaks are written as "#13" and made by LangText.
TEST_F(MessageTablesTest, BuiltInTextsAreSingleLines) {
    const MessageTables tables = MessageTables::BuiltIn();
    // Only the three text tables are scanned; ButtonCaptions is checked whole further down.
    for (const QStringList* table : {&tables.Dialogs, &tables.ObjectData, &tables.Tips}) {
        for (const QString& text : *table) {
            // Either character alone fails, so a lone '\n', a lone '\r' and a "\r\n" pair are all
            // caught; the failure prints the offending text.
            EXPECT_FALSE(text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
                << text.toStdString();
        }
    }
}

// One expected entry: the table's name for the failure message, the accessor taken as a plain
// function pointer, the index and the exact text.
struct EntryCase {
    const char* table;
    QString (*entry)(int);
    int index;
    QString expected;
};

// Entries whose exact characters matter to callers that glue texts together, and entries that are
// easy to mistype: leading and trailing quotes and blanks, doubled ampersands, non-ASCII.
TEST_F(MessageTablesTest, EntriesKeepTheirExactCharacters) {
    // U+2800 appears twice in entry 109, on both sides of the bar, so the expected text is built
    // around this one character.
    const QString braille = QString(QChar(0x2800));
    // Entries 18 and 19 are the two halves around a quoted item name: 18 ends on an opening quote
    // and 19 starts with the closing one. Entry 27 keeps "&&", which Qt labels show as a single
    // '&'. Entry 31 keeps its "#13" markers, and entry 97 keeps "%1" for QString::arg.
    const EntryCase cases[] = {
        {"DIALOGS", DIALOGS, 0, QStringLiteral("Mouse on line:")},
        {"DIALOGS", DIALOGS, 18,
         QStringLiteral("Error. There is not enugh space in the array. The last item \"")},
        {"DIALOGS", DIALOGS, 19, QStringLiteral("\" is full. Make some space and try again.")},
        {"DIALOGS", DIALOGS, 21, QStringLiteral("You are about to delete \"")},
        {"DIALOGS", DIALOGS, 23, QStringLiteral("You are about to delete from ")},
        {"DIALOGS", DIALOGS, 27, QStringLiteral("Undo && Redo have been disabled from settings!")},
        {"DIALOGS", DIALOGS, 31,
         QStringLiteral("Language settings have been updated.#13Please restart the application to "
                        "apply them.#13")},
        {"DIALOGS", DIALOGS, 48, QStringLiteral("Saving... ")},
        {"DIALOGS", DIALOGS, 84, QStringLiteral("Last Known Variabiles: ")},
        {"DIALOGS", DIALOGS, 97,
         QStringLiteral("Read acces to workspace is denied. E3 #13\"%1\".")},
        {"DIALOGS", DIALOGS, 109,
         QStringLiteral("This string contains illegal character frazes. E5 (Ex: \"") + braille +
             QStringLiteral("|") + braille + QStringLiteral("\", \"<|=\")")},
        {"DIALOGS", DIALOGS, 154, QStringLiteral("The value is too big. ( > 10000000 )")},
        {"DIALOGS", DIALOGS, 165,
         QStringLiteral("The file cannot be written as it is marked as \"Read-Only\". To write "
                        "this file, disable that attribute.")},
        {"OBJECTDATA", OBJECTDATA, 3, QStringLiteral("\"")},
        {"OBJECTDATA", OBJECTDATA, 4, QStringLiteral("to")},
        {"OBJECTDATA", OBJECTDATA, 8, QStringLiteral("Eroare")},
        {"OBJECTDATA", OBJECTDATA, 22, QStringLiteral("Tabrino Database Manager")},
        {"OBJECTDATA", OBJECTDATA, 39, QStringLiteral("Warning")},
        {"TIPS", TIPS, 0,
         QStringLiteral("You can hold CTRL to toggle between selection mode and drag mode!")},
        {"TIPS", TIPS, 8, QStringLiteral("\"The cake is a lie!\"")},
        {"TIPS", TIPS, 10, QStringLiteral("You can change the notification sound from settings!")},
    };
    // EXPECT rather than ASSERT lets every case report, so several wrong entries show up in one
    // run.
    for (const EntryCase& c : cases)
        EXPECT_EQ(c.entry(c.index), c.expected) << c.table << ' ' << c.index;
}

// Comparing whole lists catches a reordered, missing or extra caption. After the reset in SetUp,
// the current tables must hold the same twelve captions as the built-in ones.
TEST_F(MessageTablesTest, ButtonCaptionsFollowTheButtonBitOrder) {
    const QStringList expected = {
        QStringLiteral("Yes"),        QStringLiteral("No"),    QStringLiteral("Ok"),
        QStringLiteral("Cancel"),     QStringLiteral("Abort"), QStringLiteral("Retry"),
        QStringLiteral("Ignore"),     QStringLiteral("All"),   QStringLiteral("No to All"),
        QStringLiteral("Yes to All"), QStringLiteral("Help"),  QStringLiteral("Close")};
    EXPECT_EQ(MessageTables::BuiltIn().ButtonCaptions, expected);
    EXPECT_EQ(MessageTables::Current().ButtonCaptions, expected);
}

// LangText(i) takes DIALOGS(i) and replaces each "#13" with one '\r'. Entry 31 has two markers,
// one of them at the very end, so it ends in "\r". In entry 97, "E3 #13\"%1\"" becomes "E3
// \r\"%1\"".
TEST_F(MessageTablesTest, LangTextTurnsEveryMarkerIntoOneCarriageReturn) {
    EXPECT_EQ(LangText(31), QStringLiteral("Language settings have been updated.\rPlease restart "
                                           "the application to apply them.\r"));
    EXPECT_EQ(LangText(97), QStringLiteral("Read acces to workspace is denied. E3 \r\"%1\"."));
    // Adjacent markers give adjacent breaks.
    EXPECT_TRUE(LangText(141).startsWith(
        QStringLiteral("- The Option \"remove line spaces\" removes blank lines if any.\r\r- ")));
    // After conversion no marker is left anywhere in entry 141, not only at its start.
    EXPECT_FALSE(LangText(141).contains(QStringLiteral("#13")));
    // The table itself keeps the marker; a text without one comes back unchanged.
    EXPECT_TRUE(DIALOGS(31).contains(QStringLiteral("#13")));
    EXPECT_EQ(LangText(45), QStringLiteral("Are you sure?"));
}

// -1, the count itself and a far index all give an empty text rather than a failure, and LangText
// follows the same bounds as DIALOGS.
TEST_F(MessageTablesTest, IndexesOutOfRangeGiveEmptyTexts) {
    const int beyond[] = {-1, MessageTables::DialogsCount, 1000};
    for (int index : beyond) {
        EXPECT_TRUE(DIALOGS(index).isEmpty()) << index;
        EXPECT_TRUE(LangText(index).isEmpty()) << index;
    }
    EXPECT_TRUE(OBJECTDATA(-1).isEmpty());
    EXPECT_TRUE(OBJECTDATA(MessageTables::ObjectDataCount).isEmpty());
    EXPECT_TRUE(TIPS(-1).isEmpty());
    EXPECT_TRUE(TIPS(MessageTables::TipsCount).isEmpty());
}

// Edits go through the reference Current() returns. The non-ASCII texts must come back intact, and
// LangText must convert the edited text, not the built-in one.
TEST_F(MessageTablesTest, CurrentTablesCanBeReplacedAndReset) {
    MessageTables& current = MessageTables::Current();
    current.Dialogs[31] = QStringLiteral("Sprache geändert.#13Neu starten.");
    current.ObjectData[3] = QStringLiteral("«");
    current.Tips[8] = QStringLiteral("Der Kuchen ist eine Lüge!");

    EXPECT_EQ(DIALOGS(31), QStringLiteral("Sprache geändert.#13Neu starten."));
    EXPECT_EQ(LangText(31), QStringLiteral("Sprache geändert.\rNeu starten."));
    EXPECT_EQ(OBJECTDATA(3), QStringLiteral("«"));
    EXPECT_EQ(TIPS(8), QStringLiteral("Der Kuchen ist eine Lüge!"));
    // Untouched entries and the built-in copy are unaffected.
    EXPECT_EQ(DIALOGS(45), QStringLiteral("Are you sure?"));
    EXPECT_EQ(MessageTables::BuiltIn().ObjectData.at(3), QStringLiteral("\""));

    // A single reset restores every edited entry in all three tables.
    MessageTables::ResetToBuiltIn();
    EXPECT_EQ(DIALOGS(31), MessageTables::BuiltIn().Dialogs.at(31));
    EXPECT_EQ(OBJECTDATA(3), QStringLiteral("\""));
    EXPECT_EQ(TIPS(8), QStringLiteral("\"The cake is a lie!\""));
}

} // namespace
} // namespace tabrino
