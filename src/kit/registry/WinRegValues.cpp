// The registry helper's values: readers with their defaults, writers that raise.
#include "kit/registry/WinReg.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace tabrino {
namespace {

// Date-times and times are stored as fractions of a day of this many milliseconds.
constexpr double MsecsPerDay = 86400000.0;
// Day number 0; the day-number conversions count whole days from this date.
const QDate DayZero(1899, 12, 30);

// The value, or nothing when it is missing. A missing key raises ERROR_FILE_NOT_FOUND.
std::optional<RegValue> ReadRaw(const QString& name, const QString& key, quint32 hiveid) {
    // Opened read-only in the current view for this one read; no handle is kept between calls.
    const RegistryHive hive(hiveid, KEY_READ | WinReg::ViewFlag());
    return hive.Value(key, name);
}

[[noreturn]] void WrongType() {
    throw EOSError(ERROR_INVALID_DATATYPE);
}

// The value as its reader needs it; raises when it is missing or of another type or size.
RegValue ReadTyped(const QString& name, const QString& key, quint32 hiveid, quint32 type,
                   qsizetype size) {
    // Both the type and the exact byte count must match. A REG_DWORD of 8 bytes, or a REG_BINARY
    // of 4, is rejected with ERROR_INVALID_DATATYPE before any conversion, so the conversions
    // always see the size they expect.
    auto value = ReadRaw(name, key, hiveid);
    if (!value) throw EOSError(ERROR_FILE_NOT_FOUND);
    if (value->Type != type || value->Data.size() != size) WrongType();
    return *value;
}

// The little-endian number that Data holds in exactly sizeof(T) bytes (0 for another size). A
// null QByteArray's data is a one-byte array; testing for it first keeps the compiler from
// seeing a read of eight bytes from that one.
template <typename T> T LittleEndianOf(const QByteArray& data) {
    if (data.isNull() || data.size() != static_cast<qsizetype>(sizeof(T))) return T{};
    return qFromLittleEndian<T>(data.constData());
}

// Reinterprets the eight stored bytes as the bits of an IEEE double. memcpy keeps the bit pattern,
// which a numeric conversion would not. Any other size gives the bits 0 and so 0.0.
double DoubleOf(const QByteArray& data) {
    const auto bits = LittleEndianOf<quint64>(data);
    double number = 0;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

QByteArray EightBytes(quint64 bits) {
    QByteArray data(8, Qt::Uninitialized);
    qToLittleEndian(bits, data.data());
    return data;
}

// Floats, currencies and date-times all share this form, eight little-endian bytes of REG_BINARY,
// which is why their readers check for REG_BINARY of size 8.
RegValue DoubleValue(double number) {
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return BinaryRegValue(EightBytes(bits));
}

QDateTime ReadDateTime(const QString& name, const QString& key, quint32 hiveid) {
    // A value of the right type and size whose number lies outside the supported range raises
    // ERROR_INVALID_DATA, which the date readers catch like any other failure.
    const auto value =
        DayNumberToDateTime(DoubleOf(ReadTyped(name, key, hiveid, REG_BINARY, 8).Data));
    if (!value) throw EOSError(ERROR_INVALID_DATA);
    return *value;
}

} // namespace

double DateTimeToDayNumber(const QDateTime& Value) {
    // An invalid date-time has no day number and raises instead, so WriteDateTimeValue writes
    // nothing for it.
    if (!Value.isValid()) throw EOSError(ERROR_INVALID_PARAMETER);
    const auto days = static_cast<double>(DayZero.daysTo(Value.date()));
    const double fraction = Value.time().msecsSinceStartOfDay() / MsecsPerDay;
    // The fraction moves away from zero on both sides of day 0: 1900-01-01 18:00 is 2 days + 0.75
    // = 2.75, while 1899-12-29 06:00 is -1 - 0.25 = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

std::optional<QDateTime> DayNumberToDateTime(double Number) {
    // 0001-01-01 and 9999-12-31 23:59:59.999, the range of the platform's date-times.
    if (!std::isfinite(Number) || Number < -693594.0 || Number >= 2958466.0) return std::nullopt;
    // Reverses that split. For -1.25, trunc gives -1, and the remainder's magnitude 0.25 gives
    // 21600000 ms, so the result is 06:00 on 1899-12-29. A number between -1 and 0, such as -0.5,
    // truncates to day 0 and reads as 1899-12-30 12:00, the same as 0.5.
    const double days = std::trunc(Number);
    auto msecs = static_cast<qint64>(std::llround(std::fabs(Number - days) * MsecsPerDay));
    // Rounding to whole milliseconds can reach a full day, for example for 2.9999999999; the clamp
    // keeps that at 23:59:59.999 of the same day instead of an invalid time.
    if (msecs >= static_cast<qint64>(MsecsPerDay)) msecs = static_cast<qint64>(MsecsPerDay) - 1;
    const QDate date = DayZero.addDays(static_cast<qint64>(days));
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return std::nullopt;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

// A missing value gives false; a missing key, or any other failure, raises, and emessage is never
// used.
bool WinReg::GetValueExists(const QString& ItemName, const QString& KeyLocation, quint32 hiveid,
                            bool) {
    return ReadRaw(ItemName, KeyLocation, hiveid).has_value();
}

void WinReg::DeleteValue(const QString& ItemName, const QString& KeyLocation, quint32 hiveid,
                         bool) {
    RegistryHive hive(hiveid, KEY_ALL_ACCESS | ViewFlag());
    RegistryHive::Transaction tx(hive);
    // The key and its path are created first, so the deletion always has a key to act on.
    hive.CreateKey(KeyLocation);
    hive.DeleteValue(KeyLocation, ItemName);
    tx.Commit();
}

QString WinReg::GetStringValue(const QString& StringName, const QString& KeyLocation,
                               quint32 hiveid, bool emessage) {
    try {
        const auto value = ReadRaw(StringName, KeyLocation, hiveid);
        // A missing value gives "" at once, and a missing key arrives as ERROR_FILE_NOT_FOUND and
        // is also silent. Only REG_SZ and REG_EXPAND_SZ count as text; any other type is a
        // wrong-type failure with its message.
        if (!value) return QString();
        if (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ) WrongType();
        return TextOfRegData(value->Data);
    } catch (const EOSError& error) {
        if (error.ErrorCode() != ERROR_FILE_NOT_FOUND) Show(emessage, MsgReadValue);
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
    }
    return QString();
}

int WinReg::GetIntValue(const QString& IntName, const QString& KeyLocation, quint32 hiveid,
                        bool emessage) {
    try {
        const RegValue value = ReadTyped(IntName, KeyLocation, hiveid, REG_DWORD, 4);
        // The DWORD is read as signed, so a stored 0xFFFFFFFF reads as -1. Unlike in the string
        // reader, a missing key or value is a failure here and shows MsgReadValue.
        return LittleEndianOf<qint32>(value.Data);
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
        return 0;
    }
}

bool WinReg::GetBooleanValue(const QString& ItemName, const QString& KeyLocation, quint32 hiveid,
                             bool emessage) {
    try {
        const RegValue value = ReadTyped(ItemName, KeyLocation, hiveid, REG_DWORD, 4);
        // Any non-zero DWORD is true, not only the 1 that WriteBooleanValue stores.
        return LittleEndianOf<qint32>(value.Data) != 0;
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
        return false;
    }
}

double WinReg::GetFloatValue(const QString& ItemName, const QString& KeyLocation, quint32 hiveid,
                             bool emessage) {
    try {
        return DoubleOf(ReadTyped(ItemName, KeyLocation, hiveid, REG_BINARY, 8).Data);
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
        return 0;
    }
}

Currency WinReg::GetCurrencyValue(const QString& ItemName, const QString& KeyLocation,
                                  quint32 hiveid, bool emessage) {
    try {
        const RegValue value = ReadTyped(ItemName, KeyLocation, hiveid, REG_BINARY, 8);
        // The raw count is returned unscaled: 12.5 is held as 125000 ten-thousandths.
        return {LittleEndianOf<qint64>(value.Data)};
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
        return {};
    }
}

QDateTime WinReg::GetDateTimeValue(const QString& StringName, const QString& KeyLocation,
                                   quint32 hiveid, bool emessage) {
    try {
        return ReadDateTime(StringName, KeyLocation, hiveid);
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
        // The fallback is the present moment, not a fixed date; GetDateValue and GetTimeValue fall
        // back to their part of it in the same way.
        return QDateTime::currentDateTime();
    }
}

QDate WinReg::GetDateValue(const QString& ItemName, const QString& KeyLocation, quint32 hiveid,
                           bool emessage) {
    try {
        return ReadDateTime(ItemName, KeyLocation, hiveid).date();
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
        return QDate::currentDate();
    }
}

QTime WinReg::GetTimeValue(const QString& ItemName, const QString& KeyLocation, quint32 hiveid,
                           bool emessage) {
    try {
        return ReadDateTime(ItemName, KeyLocation, hiveid).time();
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
        return QTime::currentTime();
    }
}

TRegDataType WinReg::GetValueType(const QString& ItemName, const QString& KeyLocation,
                                  quint32 hiveid, bool emessage) {
    try {
        const auto value = ReadRaw(ItemName, KeyLocation, hiveid);
        if (!value) return rdUnknown;
        // Only the type is checked here: a REG_DWORD of any size is rdInteger, though GetIntValue
        // accepts only four bytes.
        switch (value->Type) {
        case REG_SZ:
            return rdString;
        case REG_EXPAND_SZ:
            return rdExpandString;
        case REG_DWORD:
            return rdInteger;
        case REG_BINARY:
            return rdBinary;
        default:
            return rdUnknown;
        }
    } catch (const EOSError& error) {
        if (error.ErrorCode() != ERROR_FILE_NOT_FOUND) Show(emessage, MsgReadValue);
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
    }
    return rdUnknown;
}

QString WinReg::GetValueAsString(const QString& ItemName, const QString& KeyLocation,
                                 quint32 hiveid, bool emessage) {
    const QString unknown = QStringLiteral("Unknown");
    try {
        const auto value = ReadRaw(ItemName, KeyLocation, hiveid);
        if (!value) return unknown;
        switch (value->Type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            return TextOfRegData(value->Data);
        case REG_DWORD:
            // Unlike in GetValueType, a DWORD of another size is a failure here, giving "Unknown"
            // with the message. REG_BINARY values, including floats and date-times, fall to the
            // default and read as "Unknown".
            if (value->Data.size() != 4) WrongType();
            return QString::number(LittleEndianOf<qint32>(value->Data));
        default:
            return unknown;
        }
    } catch (const EOSError& error) {
        if (error.ErrorCode() != ERROR_FILE_NOT_FOUND) Show(emessage, MsgReadValue);
    } catch (const std::exception&) {
        Show(emessage, MsgReadValue);
    }
    return unknown;
}

void WinReg::WriteRaw(const QString& ItemName, const QString& KeyLocation, const RegValue& Value,
                      quint32 hiveid) {
    // Opened with KEY_WRITE only, in the current view. The key path is created before the value is
    // set, both in one transaction, and any failure is left to the caller.
    RegistryHive hive(hiveid, KEY_WRITE | ViewFlag());
    RegistryHive::Transaction tx(hive);
    hive.CreateKey(KeyLocation);
    hive.SetValue(KeyLocation, ItemName, Value);
    tx.Commit();
}

void WinReg::WriteStringValue(const QString& ItemName, const QString& KeyLocation,
                              const QString& Text, quint32 hiveid, bool) {
    WriteRaw(ItemName, KeyLocation, StringRegValue(Text), hiveid);
}

void WinReg::WriteIntValue(const QString& ItemName, const QString& KeyLocation, int Value,
                           quint32 hiveid, bool) {
    // The cast keeps the bit pattern: -1 is passed as the DWORD 0xFFFFFFFF.
    WriteRaw(ItemName, KeyLocation, DwordRegValue(static_cast<quint32>(Value)), hiveid);
}

void WinReg::WriteBooleanValue(const QString& ItemName, const QString& KeyLocation, bool Value,
                               quint32 hiveid, bool) {
    // Stored as DWORD 1 or 0, so GetIntValue can read it as well.
    WriteRaw(ItemName, KeyLocation, DwordRegValue(Value ? 1 : 0), hiveid);
}

void WinReg::WriteFloatValue(const QString& ItemName, const QString& KeyLocation, double Value,
                             quint32 hiveid, bool) {
    WriteRaw(ItemName, KeyLocation, DoubleValue(Value), hiveid);
}

void WinReg::WriteCurrency(const QString& ItemName, const QString& KeyLocation, Currency Value,
                           quint32 hiveid, bool) {
    // The cast keeps the count's two's-complement bits, and GetCurrencyValue reads the eight bytes
    // back as a signed qint64.
    WriteRaw(ItemName, KeyLocation,
             BinaryRegValue(EightBytes(static_cast<quint64>(Value.TenThousandths))), hiveid);
}

void WinReg::WriteDateTimeValue(const QString& ItemName, const QString& KeyLocation,
                                const QDateTime& TimeDateValue, quint32 hiveid, bool) {
    WriteRaw(ItemName, KeyLocation, DoubleValue(DateTimeToDayNumber(TimeDateValue)), hiveid);
}

void WinReg::WriteDate(const QString& ItemName, const QString& KeyLocation,
                       const QDate& TimeDateValue, quint32 hiveid, bool) {
    // Checked before the QDateTime is built. The date goes in at midnight, so 1900-01-01 is
    // written as exactly 2.0.
    if (!TimeDateValue.isValid()) throw EOSError(ERROR_INVALID_PARAMETER);
    WriteRaw(ItemName, KeyLocation,
             DoubleValue(DateTimeToDayNumber(QDateTime(TimeDateValue, QTime(0, 0)))), hiveid);
}

void WinReg::WriteTime(const QString& ItemName, const QString& KeyLocation,
                       const QTime& TimeDateValue, quint32 hiveid, bool) {
    // A time alone is written as a fraction of day 0: 06:00 becomes 0.25, which GetDateTimeValue
    // reads as 1899-12-30 06:00 and GetDateValue as 1899-12-30.
    if (!TimeDateValue.isValid()) throw EOSError(ERROR_INVALID_PARAMETER);
    WriteRaw(ItemName, KeyLocation, DoubleValue(TimeDateValue.msecsSinceStartOfDay() / MsecsPerDay),
             hiveid);
}

// Each WriteValue overload picks the typed writer by the argument's type and only forwards to it.
void WinReg::WriteValue(const QString& ItemName, const QString& KeyLocation, const QString& Value,
                        quint32 hiveid, bool emessage) {
    WriteStringValue(ItemName, KeyLocation, Value, hiveid, emessage);
}

void WinReg::WriteValue(const QString& ItemName, const QString& KeyLocation, int Value,
                        quint32 hiveid, bool emessage) {
    WriteIntValue(ItemName, KeyLocation, Value, hiveid, emessage);
}

void WinReg::WriteValue(const QString& ItemName, const QString& KeyLocation, bool Value,
                        quint32 hiveid, bool emessage) {
    WriteBooleanValue(ItemName, KeyLocation, Value, hiveid, emessage);
}

void WinReg::WriteValue(const QString& ItemName, const QString& KeyLocation, double Value,
                        quint32 hiveid, bool emessage) {
    WriteFloatValue(ItemName, KeyLocation, Value, hiveid, emessage);
}

void WinReg::WriteValue(const QString& ItemName, const QString& KeyLocation, const QDateTime& Value,
                        quint32 hiveid, bool emessage) {
    WriteDateTimeValue(ItemName, KeyLocation, Value, hiveid, emessage);
}

void WinReg::WriteValue(const QString& ItemName, const QString& KeyLocation, const QDate& Value,
                        quint32 hiveid, bool emessage) {
    WriteDate(ItemName, KeyLocation, Value, hiveid, emessage);
}

void WinReg::WriteValue(const QString& ItemName, const QString& KeyLocation, const QTime& Value,
                        quint32 hiveid, bool emessage) {
    WriteTime(ItemName, KeyLocation, Value, hiveid, emessage);
}

} // namespace tabrino
