/*
 * Checks the WinReg layer over file-backed hives, which ScopedRegistryLocations points at user and
 * machine folders inside a temporary folder. SetUp resets the mode to 0 and collects every
 * message, and TearDown removes the handler and resets the mode again, so no state leaks into the
 * next test. Many calls pass HKEY_CURRENT_USER and a trailing true, which asks for a message on
 * failure; each test then compares the exact list of messages to prove which calls reported.
 */
#include "kit/registry/WinReg.h"

#include "kit/paths/Paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace tabrino;

namespace {

// Every test key lives below this path; Key appends a relative part after a backslash.
const QString App = QStringLiteral("Software\\VelmorSoftware\\Test");

class WinRegTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedRegistryLocations where{
        {dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("machine"))}};
    QStringList messages;

    void SetUp() override {
        WinReg::SetRegMode(0);
        WinReg::SetMessageHandler([this](const QString& text) { messages.append(text); });
    }
    void TearDown() override {
        WinReg::SetMessageHandler({});
        WinReg::SetRegMode(0);
    }

    // For example, Key("A\\B") gives App followed by "\\A\\B".
    static QString Key(const char* relative) { return App + u'\\' + QString::fromLatin1(relative); }

    // Makes the machine hive unwritable: its folder would have to be made below a plain file.
    std::unique_ptr<ScopedRegistryLocations> BlockMachineHive() {
        // Opening for writing leaves an empty plain file. Pointing the machine hive at "blocker/m"
        // makes every folder creation there fail, and the returned object is held for the rest of
        // the test.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        blocker.open(QIODevice::WriteOnly);
        return std::make_unique<ScopedRegistryLocations>(RegistryLocations{
            dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("blocker/m"))});
    }
};

// "Leaf" exists at the root, yet "NoParent\\Leaf" does not, so a key is found only through its own
// parents. A trailing backslash still finds the key. An empty segment fails and reports
// MsgReadKeys.
TEST_F(WinRegTest, KeyExistsNeedsItsParentNotJustTheName) {
    WinReg::CreateKey(QStringLiteral("Leaf"));
    EXPECT_TRUE(WinReg::KeyExists(QStringLiteral("Leaf")));
    EXPECT_FALSE(WinReg::KeyExists(QStringLiteral("NoParent\\Leaf"), HKEY_CURRENT_USER, true));
    EXPECT_TRUE(WinReg::CreateKey(Key("A\\B")));
    EXPECT_TRUE(WinReg::KeyExists(Key("A\\B")));
    EXPECT_TRUE(WinReg::KeyExists(Key("A\\B\\"))); // the parent key itself
    EXPECT_FALSE(WinReg::KeyExists(Key("A\\C")));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(WinReg::KeyExists(Key("bad\\\\path"), HKEY_CURRENT_USER, true));
    EXPECT_EQ(messages, QStringList{WinReg::MsgReadKeys});
}

// DeleteKey removes the whole subtree but leaves the sibling Gone2. Deleting a missing key returns
// true and reports MsgDeleteMissing. The root cannot be deleted and reports MsgDeleteKey.
TEST_F(WinRegTest, DeleteKeyRemovesTheTreeAndCountsAMissingKeyAsDone) {
    WinReg::WriteIntValue(QStringLiteral("v"), Key("Gone\\Sub"), 1);
    WinReg::CreateKey(Key("Gone2"));
    EXPECT_TRUE(WinReg::DeleteKey(Key("Gone"), HKEY_CURRENT_USER, true));
    EXPECT_FALSE(WinReg::KeyExists(Key("Gone\\Sub")));
    EXPECT_TRUE(WinReg::KeyExists(Key("Gone2")));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(WinReg::DeleteKey(Key("Gone"), HKEY_CURRENT_USER, true));
    // A missing parent is a missing key: nothing elsewhere with the same last name is touched.
    WinReg::CreateKey(QStringLiteral("Gone2"));
    EXPECT_TRUE(WinReg::DeleteKey(QStringLiteral("NoSuchParent\\Gone2"), HKEY_CURRENT_USER, true));
    EXPECT_TRUE(WinReg::KeyExists(QStringLiteral("Gone2")));
    EXPECT_EQ(messages, (QStringList{WinReg::MsgDeleteMissing, WinReg::MsgDeleteMissing}));
    messages.clear();
    EXPECT_FALSE(WinReg::DeleteKey(QStringLiteral("\\"), HKEY_CURRENT_USER, true)); // the root
    EXPECT_EQ(messages, QStringList{WinReg::MsgDeleteKey});
}

// A missing string reads as empty, its type as rdUnknown and its text as "Unknown", with no
// message even when asked. GetIntValue asked to report sends MsgReadValue. Dates default to today
// and date-times to the current moment, which the before and after bounds check.
TEST_F(WinRegTest, ReadsReturnTheirDefaultsAndReportOnlyRealFailures) {
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_EQ(WinReg::GetStringValue(QStringLiteral("x"), Key("None"), HKEY_CURRENT_USER, true),
              QString());
    EXPECT_EQ(WinReg::GetValueType(QStringLiteral("x"), Key("None"), HKEY_CURRENT_USER, true),
              rdUnknown);
    EXPECT_EQ(WinReg::GetValueAsString(QStringLiteral("x"), Key("None"), HKEY_CURRENT_USER, true),
              QStringLiteral("Unknown"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("x"), Key("None"), HKEY_CURRENT_USER, true), 0);
    EXPECT_FALSE(WinReg::GetBooleanValue(QStringLiteral("x"), Key("None")));
    EXPECT_EQ(WinReg::GetFloatValue(QStringLiteral("x"), Key("None")), 0.0);
    EXPECT_EQ(WinReg::GetCurrencyValue(QStringLiteral("x"), Key("None")), Currency{});
    EXPECT_EQ(WinReg::GetDateValue(QStringLiteral("x"), Key("None")), QDate::currentDate());
    const QDateTime missing = WinReg::GetDateTimeValue(QStringLiteral("x"), Key("None"));
    EXPECT_GE(missing, before);
    EXPECT_LE(missing, QDateTime::currentDateTime());
    EXPECT_EQ(messages, QStringList{WinReg::MsgReadValue}); // only the one asked to report

    messages.clear();
    WinReg::WriteStringValue(QStringLiteral("s"), Key("Typed"), QStringLiteral("text"));
    // A string value read as an integer gives 0 and reports MsgReadValue.
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("s"), Key("Typed"), HKEY_CURRENT_USER, true), 0);
    EXPECT_EQ(messages, QStringList{WinReg::MsgReadValue});
}

// Value names are matched without regard to case. A bool is stored as the integer 1. Floats and
// date-times are stored as binary, so their type is rdBinary and their text is "Unknown". A time
// read as a date falls on day zero of the day-number scale. An expand string keeps its type and is
// returned without expansion.
TEST_F(WinRegTest, WritesAndReadsEveryType) {
    const QString key = Key("Values");
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 45, 30, 250));
    WinReg::WriteValue(QStringLiteral("text"), key, QStringLiteral("héllo"));
    WinReg::WriteValue(QStringLiteral("int"), key, -42);
    WinReg::WriteValue(QStringLiteral("bool"), key, true);
    WinReg::WriteValue(QStringLiteral("float"), key, 2.5);
    WinReg::WriteCurrency(QStringLiteral("money"), key, Currency{123456789});
    WinReg::WriteValue(QStringLiteral("when"), key, moment);
    WinReg::WriteValue(QStringLiteral("day"), key, QDate(1850, 6, 1));
    WinReg::WriteValue(QStringLiteral("clock"), key, QTime(6, 0));

    EXPECT_EQ(WinReg::GetStringValue(QStringLiteral("TEXT"), key), QStringLiteral("héllo"));
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("int"), key), -42);
    EXPECT_TRUE(WinReg::GetBooleanValue(QStringLiteral("bool"), key));
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("bool"), key), 1);
    EXPECT_EQ(WinReg::GetFloatValue(QStringLiteral("float"), key), 2.5);
    EXPECT_EQ(WinReg::GetCurrencyValue(QStringLiteral("money"), key).TenThousandths, 123456789);
    EXPECT_EQ(WinReg::GetDateTimeValue(QStringLiteral("when"), key), moment);
    EXPECT_EQ(WinReg::GetDateValue(QStringLiteral("day"), key), QDate(1850, 6, 1));
    EXPECT_EQ(WinReg::GetTimeValue(QStringLiteral("clock"), key), QTime(6, 0));
    EXPECT_EQ(WinReg::GetDateValue(QStringLiteral("clock"), key), QDate(1899, 12, 30));

    const struct {
        const char* name;
        TRegDataType type;
        const char* asText;
    } cases[] = {
        {"text", rdString, "héllo"},    {"int", rdInteger, "-42"},     {"bool", rdInteger, "1"},
        {"float", rdBinary, "Unknown"}, {"when", rdBinary, "Unknown"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(WinReg::GetValueType(name, key), c.type) << c.name;
        EXPECT_EQ(WinReg::GetValueAsString(name, key), QString::fromUtf8(c.asText)) << c.name;
    }
    RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS)
        .SetValue(key, QStringLiteral("expand"),
                  StringRegValue(QStringLiteral("%HOME%"), REG_EXPAND_SZ));
    EXPECT_EQ(WinReg::GetValueType(QStringLiteral("expand"), key), rdExpandString);
    EXPECT_EQ(WinReg::GetStringValue(QStringLiteral("expand"), key), QStringLiteral("%HOME%"));
    EXPECT_TRUE(messages.isEmpty());
}

// A date-time becomes whole days from day zero plus the fraction of the day: 06:00 adds 0.25 and
// noon 0.5. Before day zero the fraction goes away from zero, so 06:00 on the day before gives
// -1.25. NaN, infinity and numbers far out of range give no date, and writing an invalid QDateTime
// throws.
TEST_F(WinRegTest, EncodesDateTimesAsDayNumbers) {
    const struct {
        QDateTime when;
        double number;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(6, 0)), 2.25},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(DateTimeToDayNumber(c.when), c.number);
        EXPECT_EQ(DayNumberToDateTime(c.number), c.when);
    }
    for (const double bad : {std::nan(""), double(INFINITY), -1e9, 3e6})
        EXPECT_FALSE(DayNumberToDateTime(bad).has_value()) << bad;
    EXPECT_THROW(WinReg::WriteDateTimeValue(QStringLiteral("x"), Key("D"), QDateTime()), EOSError);
}

// GetValueExists on a missing key throws instead of returning false. DeleteValue on a missing key
// creates the key path. A write to the blocked machine hive throws ERROR_ACCESS_DENIED with the
// system text, and CreateKey there returns false and reports MsgCreateKey.
TEST_F(WinRegTest, ValueExistsAndDeleteValueRaise) {
    EXPECT_THROW(WinReg::GetValueExists(QStringLiteral("v"), Key("Missing")), EOSError);
    WinReg::WriteIntValue(QStringLiteral("v"), Key("Here"), 1);
    EXPECT_TRUE(WinReg::GetValueExists(QStringLiteral("V"), Key("Here")));
    EXPECT_FALSE(WinReg::GetValueExists(QStringLiteral("w"), Key("Here")));
    WinReg::DeleteValue(QStringLiteral("v"), Key("Here"));
    EXPECT_FALSE(WinReg::GetValueExists(QStringLiteral("v"), Key("Here")));
    WinReg::DeleteValue(QStringLiteral("v"), Key("Made\\By\\Delete")); // creates the key
    EXPECT_TRUE(WinReg::KeyExists(Key("Made\\By\\Delete")));

    const auto blocked = BlockMachineHive();
    try {
        WinReg::WriteStringValue(QStringLiteral("v"), App, QStringLiteral("x"), HKEY_LOCAL_MACHINE,
                                 true);
        ADD_FAILURE() << "a write to an unwritable hive must raise";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.ErrorCode(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(error.Message(), QStringLiteral("Access is denied."));
    }
    EXPECT_FALSE(WinReg::CreateKey(App, HKEY_LOCAL_MACHINE, true));
    EXPECT_EQ(messages, QStringList{WinReg::MsgCreateKey});
}

// Numbering starts at 2: with B(2) taken, the clone became B(3), not B(1), and B(2) gained no
// subkey. Cloning a missing key fails and reports MsgCopyKey.
TEST_F(WinRegTest, CloneKeyTakesTheFirstFreeNumberedName) {
    WinReg::WriteIntValue(QStringLiteral("v"), Key("B\\Sub"), 7);
    WinReg::CreateKey(Key("B(2)"));
    EXPECT_TRUE(WinReg::CloneKey(Key("B")));
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("v"), Key("B(3)\\Sub")), 7);
    EXPECT_FALSE(WinReg::KeyExists(Key("B(2)\\Sub")));
    EXPECT_FALSE(WinReg::CloneKey(Key("Nothing"), HKEY_CURRENT_USER, true));
    EXPECT_EQ(messages, QStringList{WinReg::MsgCopyKey});
}

// RenameKey takes a new last name and keeps every value and subkey. A change of letter case alone
// renames the stored name while reads by the old case still work. CopyKey and MoveKey take a
// destination path from the root. With the last MoveKey flag false the source is kept. Renaming a
// missing key reports MsgCopyKey.
TEST_F(WinRegTest, RenameMoveAndCopyKeepEveryValueAndSubKey) {
    WinReg::WriteStringValue(QStringLiteral("s"), Key("Old\\Deep"), QStringLiteral("d"));
    WinReg::WriteIntValue(QStringLiteral("i"), Key("Old"), 3);
    EXPECT_TRUE(WinReg::RenameKey(QStringLiteral("New"), Key("Old")));
    EXPECT_FALSE(WinReg::KeyExists(Key("Old")));
    EXPECT_EQ(WinReg::GetStringValue(QStringLiteral("s"), Key("New\\Deep")), QStringLiteral("d"));
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("i"), Key("New")), 3);

    // Only the letter case changes; the data stays.
    EXPECT_TRUE(WinReg::RenameKey(QStringLiteral("NEW"), Key("New")));
    EXPECT_EQ(WinReg::GetKeyNames(Key("NEW")), QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("i"), Key("New")), 3);

    EXPECT_TRUE(WinReg::CopyKey(QStringLiteral("Elsewhere\\Copy"), Key("New")));
    EXPECT_TRUE(WinReg::KeyExists(Key("New\\Deep")));
    EXPECT_EQ(WinReg::GetStringValue(QStringLiteral("s"), QStringLiteral("Elsewhere\\Copy\\Deep")),
              QStringLiteral("d"));
    EXPECT_TRUE(WinReg::MoveKey(QStringLiteral("Moved"), Key("New")));
    EXPECT_FALSE(WinReg::KeyExists(Key("New")));
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("i"), QStringLiteral("Moved")), 3);
    EXPECT_TRUE(WinReg::MoveKey(QStringLiteral("Moved2"), QStringLiteral("Moved"),
                                HKEY_CURRENT_USER, false, false));
    EXPECT_TRUE(WinReg::KeyExists(QStringLiteral("Moved")));
    EXPECT_FALSE(WinReg::RenameKey(QStringLiteral("X"), Key("Absent"), HKEY_CURRENT_USER, true));
    EXPECT_EQ(messages, QStringList{WinReg::MsgCopyKey});
}

// Moving a key onto itself under a different case succeeds and keeps the data. Moving it into its
// own subtree fails, and so does renaming a path that ends in a backslash. Each failure reports
// MsgCopyKey and the value survives. Copying into its own subtree succeeds and puts the value
// under Inner\\Sub.
TEST_F(WinRegTest, NeverLosesAKeyMovedOntoOrIntoItself) {
    WinReg::WriteIntValue(QStringLiteral("i"), Key("K\\Sub"), 5);
    EXPECT_TRUE(WinReg::MoveKey(Key("k"), Key("K"))); // the same key
    EXPECT_FALSE(WinReg::MoveKey(Key("K\\Sub\\Inner"), Key("K"), HKEY_CURRENT_USER, true));
    EXPECT_FALSE(WinReg::RenameKey(QStringLiteral("Child"), Key("K\\"), HKEY_CURRENT_USER, true));
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("i"), Key("K\\Sub")), 5);
    EXPECT_EQ(messages, (QStringList{WinReg::MsgCopyKey, WinReg::MsgCopyKey}));
    EXPECT_TRUE(WinReg::CopyKey(Key("K\\Sub\\Inner"), Key("K")));
    EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("i"), Key("K\\Sub\\Inner\\Sub")), 5);
}

// With a trailing backslash, the key's own subkeys and values are listed. Without it, the listing
// is of the parent, so "P" lists App's single subkey and its "top" value. A missing parent gives
// an empty list with no message.
TEST_F(WinRegTest, ListsTheParentKey) {
    WinReg::WriteIntValue(QStringLiteral("p"), Key("P"), 1);
    WinReg::CreateKey(Key("P\\x"));
    WinReg::CreateKey(Key("P\\Y"));
    WinReg::WriteIntValue(QStringLiteral("top"), App, 1);
    EXPECT_EQ(WinReg::GetKeyNames(Key("P\\")),
              (QStringList{QStringLiteral("x"), QStringLiteral("Y")}));
    EXPECT_EQ(WinReg::GetKeyNames(Key("P")), QStringList{QStringLiteral("P")});
    EXPECT_EQ(WinReg::GetValueNames(Key("P\\")), QStringList{QStringLiteral("p")});
    EXPECT_EQ(WinReg::GetValueNames(Key("P")), QStringList{QStringLiteral("top")});
    EXPECT_TRUE(WinReg::GetKeyNames(QStringLiteral("None\\x"), HKEY_CURRENT_USER, true).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Modes 1 and 2 address separate machine views, so a key written in mode 1 is not seen in mode 2.
// Mode 0 and the unknown mode 7 read the same view as mode 2. Deleting in mode 2 leaves the mode-1
// key in place.
TEST_F(WinRegTest, ModeTwoAddressesThe64BitView) {
    WinReg::SetRegMode(1);
    WinReg::WriteIntValue(QStringLiteral("v"), QStringLiteral("Software\\Vendor"), 32,
                          HKEY_LOCAL_MACHINE);
    WinReg::SetRegMode(2);
    EXPECT_FALSE(WinReg::KeyExists(QStringLiteral("Software\\Vendor"), HKEY_LOCAL_MACHINE));
    WinReg::WriteIntValue(QStringLiteral("v"), QStringLiteral("Software\\Vendor"), 64,
                          HKEY_LOCAL_MACHINE);
    const struct {
        int mode;
        int value;
    } cases[] = {{0, 64}, {1, 32}, {2, 64}, {7, 64}};
    for (const auto& c : cases) {
        WinReg::SetRegMode(c.mode);
        EXPECT_EQ(WinReg::GetIntValue(QStringLiteral("v"), QStringLiteral("Software\\Vendor"),
                                      HKEY_LOCAL_MACHINE),
                  c.value)
            << c.mode;
    }
    WinReg::SetRegMode(2);
    EXPECT_TRUE(WinReg::DeleteKey(QStringLiteral("Software\\Vendor"), HKEY_LOCAL_MACHINE));
    WinReg::SetRegMode(1);
    EXPECT_TRUE(WinReg::KeyExists(QStringLiteral("Software\\Vendor"), HKEY_LOCAL_MACHINE));
}

// The probe succeeds on the writable hive without leaving any key under Software, and fails once
// the hive is blocked.
TEST_F(WinRegTest, CanWriteMachineRegistryProbesWithoutLeavingAKey) {
    EXPECT_TRUE(CanWriteMachineRegistry());
    EXPECT_TRUE(WinReg::GetKeyNames(QStringLiteral("Software\\"), HKEY_LOCAL_MACHINE).isEmpty());
    const auto blocked = BlockMachineHive();
    EXPECT_FALSE(CanWriteMachineRegistry());
}

} // namespace
