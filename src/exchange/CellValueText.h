#pragma once
// Cell values as the grid receives them from a workbook, the way a spreadsheet application gives
// a cell's value as text: numbers in the shortest general form with the user's decimal
// separator, booleans as "True" and "False", dates and times of date-formatted cells in the
// user's short date and long time format. The user's locale is QLocale() (the default locale).
#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabrino {

class CellValueText {
public:
    // `date1904`: the workbook counts days from 1904-01-01 instead of 1900-01-01.
    explicit CellValueText(bool date1904 = false);

    // Appends the text of the number stored as `stored` (the file's decimal form); false when
    // it is no number.
    bool AppendNumber(std::string_view stored, std::string& out) const;
    // Appends the date and/or time of a serial day number; false when it is no date a
    // spreadsheet shows (negative or beyond the year 9999), and nothing is appended.
    bool AppendDate(double serial, std::string& out) const;
    // Appends the date and time of an ISO 8601 text (cells of the date type); false when it
    // cannot be read.
    bool AppendIsoDate(std::string_view iso, std::string& out) const;

    static constexpr std::string_view True = "True";
    static constexpr std::string_view False = "False";
    static constexpr std::string_view Error = "Error";

private:
    bool Date1904;
    QLocale Locale;
    QString DateFormat;
    QString TimeFormat;
    std::string Separator; // the decimal separator as UTF-8
    // Whole days already formatted, by day number (open addressing, small enough for the cache).
    struct DayText {
        qint64 Day = -1;
        std::uint8_t Size = 0;
        char Text[23];
    };
    mutable std::vector<DayText> DayTexts = std::vector<DayText>(1 << 14);
};

// Decodes the "_xHHHH_" escapes by which workbooks carry characters XML cannot (control
// characters): each becomes its UTF-16 code unit, "_x005F_" an underscore. Returns valid UTF-8.
void DecodeEscapes(std::string& text);

} // namespace tabrino
