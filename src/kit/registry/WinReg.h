#pragma once
// The registry helper: a class of static operations over the registry store, one call per
// operation. Each call opens the hive it is given (by its root's handle value), does one thing
// in one transaction and closes it again, so a failure in the middle changes nothing.
//
// Key paths: elements separated by "\", without the hive's name. Key operations split the path
// at its last "\" into a parent (up to and including that "\") and a last element; a path that
// ends in "\" has an empty last element and the operation acts on the parent key itself. Value
// operations take the value's name and the whole path of its key.
//
// Who reports what:
// - Reads catch every failure and return their default (empty text, 0, false, the current date
//   and time, rdUnknown, "Unknown"); with emessage a failure is shown as a message. A missing key
//   or value is a failure for the number, boolean and date readers; for GetStringValue,
//   GetValueType and GetValueAsString it is no failure and gives "", rdUnknown and "Unknown"
//   without a message. A value of the wrong type or size is always a failure.
// - Key operations catch failures and return false, with their message when emessage.
// - GetValueExists, DeleteValue and every write raise EOSError with the system's text; they
//   ignore emessage.
#include "platform/RegistryStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace tabrino {

enum TRegDataType : int { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// A currency amount as the platform stores it: a 64-bit count of ten-thousandths.
struct Currency {
    qint64 TenThousandths = 0;
    friend bool operator==(const Currency&, const Currency&) = default;
};

// Date-times are stored as the platform's day numbers: days since 1899-12-30 with the time of
// day as the fraction (for days before that date the fraction is subtracted, so -1.25 is
// 1899-12-29 06:00). Day numbers outside the years 1 to 9999, and non-finite ones, have no
// date-time.
double DateTimeToDayNumber(const QDateTime& Value);
std::optional<QDateTime> DayNumberToDateTime(double Number);

class WinReg {
public:
    WinReg() = delete;

    // The messages shown with emessage.
    static const QString MsgCreateKey;
    static const QString MsgDeleteMissing;
    static const QString MsgDeleteKey;
    static const QString MsgReadValue;
    static const QString MsgReadKeys;
    static const QString MsgCopyKey;

    // 0 the process's own view, 1 the 32-bit view, 2 the 64-bit view, anything else as 0.
    static void SetRegMode(int mode);
    static int RegMode();
    // The view flag that the current mode adds to every access mask.
    static quint32 ViewFlag();

    // Where messages go; an empty handler restores the default, a modal message box (or the
    // standard error stream in a process without widgets).
    using MessageHandler = std::function<void(const QString&)>;
    static void SetMessageHandler(MessageHandler handler);

    // Keys.
    static bool CreateKey(const QString& KeyLocation, quint32 hiveid = HKEY_CURRENT_USER,
                          bool emessage = false);
    static bool KeyExists(const QString& KeyLocation, quint32 hiveid = HKEY_CURRENT_USER,
                          bool emessage = false);
    // True also when the key does not exist (the message says so).
    static bool DeleteKey(const QString& KeyLocation, quint32 hiveid = HKEY_CURRENT_USER,
                          bool emessage = false);
    static bool CloneKey(const QString& KeyLocation, quint32 hiveid = HKEY_CURRENT_USER,
                         bool emessage = false);
    static bool RenameKey(const QString& RenameTo, const QString& KeyLocation,
                          quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static bool MoveKey(const QString& NewLocation, const QString& KeyLocation,
                        quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false,
                        bool AlsoDelete = true);
    static bool CopyKey(const QString& NewLocation, const QString& KeyLocation,
                        quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    // Sub-keys and values of the parent key.
    static QStringList GetKeyNames(const QString& KeyLocation, quint32 hiveid = HKEY_CURRENT_USER,
                                   bool emessage = false);
    static QStringList GetValueNames(const QString& KeyLocation, quint32 hiveid = HKEY_CURRENT_USER,
                                     bool emessage = false);

    // Values: raising.
    static bool GetValueExists(const QString& ItemName, const QString& KeyLocation,
                               quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void DeleteValue(const QString& ItemName, const QString& KeyLocation,
                            quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);

    // Values: reading.
    static QString GetStringValue(const QString& StringName, const QString& KeyLocation,
                                  quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static int GetIntValue(const QString& IntName, const QString& KeyLocation,
                           quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static bool GetBooleanValue(const QString& ItemName, const QString& KeyLocation,
                                quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static double GetFloatValue(const QString& ItemName, const QString& KeyLocation,
                                quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static Currency GetCurrencyValue(const QString& ItemName, const QString& KeyLocation,
                                     quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static QDateTime GetDateTimeValue(const QString& StringName, const QString& KeyLocation,
                                      quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static QDate GetDateValue(const QString& ItemName, const QString& KeyLocation,
                              quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static QTime GetTimeValue(const QString& ItemName, const QString& KeyLocation,
                              quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static TRegDataType GetValueType(const QString& ItemName, const QString& KeyLocation,
                                     quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static QString GetValueAsString(const QString& ItemName, const QString& KeyLocation,
                                    quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);

    // Values: writing (the key and any missing part of its path are created).
    static void WriteStringValue(const QString& ItemName, const QString& KeyLocation,
                                 const QString& Text, quint32 hiveid = HKEY_CURRENT_USER,
                                 bool emessage = false);
    static void WriteIntValue(const QString& ItemName, const QString& KeyLocation, int Value,
                              quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteBooleanValue(const QString& ItemName, const QString& KeyLocation, bool Value,
                                  quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteFloatValue(const QString& ItemName, const QString& KeyLocation, double Value,
                                quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteCurrency(const QString& ItemName, const QString& KeyLocation, Currency Value,
                              quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteDateTimeValue(const QString& ItemName, const QString& KeyLocation,
                                   const QDateTime& TimeDateValue,
                                   quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteDate(const QString& ItemName, const QString& KeyLocation,
                          const QDate& TimeDateValue, quint32 hiveid = HKEY_CURRENT_USER,
                          bool emessage = false);
    static void WriteTime(const QString& ItemName, const QString& KeyLocation,
                          const QTime& TimeDateValue, quint32 hiveid = HKEY_CURRENT_USER,
                          bool emessage = false);

    static void WriteValue(const QString& ItemName, const QString& KeyLocation,
                           const QString& Value, quint32 hiveid = HKEY_CURRENT_USER,
                           bool emessage = false);
    static void WriteValue(const QString& ItemName, const QString& KeyLocation, int Value,
                           quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteValue(const QString& ItemName, const QString& KeyLocation, bool Value,
                           quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteValue(const QString& ItemName, const QString& KeyLocation, double Value,
                           quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteValue(const QString& ItemName, const QString& KeyLocation,
                           const QDateTime& Value, quint32 hiveid = HKEY_CURRENT_USER,
                           bool emessage = false);
    static void WriteValue(const QString& ItemName, const QString& KeyLocation, const QDate& Value,
                           quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    static void WriteValue(const QString& ItemName, const QString& KeyLocation, const QTime& Value,
                           quint32 hiveid = HKEY_CURRENT_USER, bool emessage = false);
    // A character literal would otherwise choose the boolean overload.
    static void WriteValue(const QString&, const QString&, const char*, quint32 = 0,
                           bool = false) = delete;

    // The parent path and last element of a key path.
    static std::pair<QString, QString> SplitKeyPath(const QString& KeyLocation);

private:
    static void Show(bool emessage, const QString& message);
    static void WriteRaw(const QString& ItemName, const QString& KeyLocation, const RegValue& Value,
                         quint32 hiveid);
    static bool CopyOrMove(const QString& NewLocation, const QString& KeyLocation, quint32 hiveid,
                           bool emessage, bool AlsoDelete);
};

} // namespace tabrino
