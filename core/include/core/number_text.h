#pragma once
// Numbers between text and value: how every cell of the document is read and
// written. Cells keep text; computations read them with toNumber and write
// results back with formatMask or the general number text.

#include <optional>
#include <string>
#include <string_view>

namespace tervo {

// The user's number and date conventions. Core never asks the system: the
// caller passes them in (the Italian setting is a comma and day/month/year).
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct Locale {
    char decimalSeparator = ',';
    DateOrder dateOrder = DateOrder::DayMonthYear;
    char dateSeparator = '/';

    static Locale italian() { return {}; }
    static Locale plain() { return {'.', DateOrder::DayMonthYear, '/'}; }
};

// Every "," becomes "."; nothing else changes.
std::string commasToPoints(std::string_view text);

// The leading number of a text as a 32-bit float. Commas count as points;
// spaces, TABs and line feeds are skipped wherever they stand; "&H"/"&O"
// introduce hexadecimal and octal integers; "E" or "D" an exponent. Anything
// unreadable, or beyond the 32-bit range, reads 0. Never fails.
float toNumber(std::string_view text);

// The value of a plain decimal number text ("-12.5", "3e-7": a point, no
// blanks): a number too small for a double reads as a zero of its sign, one
// too large as an infinity of its sign; nothing for a text that is not such a
// number.
std::optional<double> decimalValue(std::string_view number);

// A number as the user types it into a number cell: blanks around it, an
// optional sign, digits with at most one decimal comma or point, an optional
// exponent; nothing else. Gives its value, or nothing for any other text.
std::optional<double> typedNumber(std::string_view text);

// Number to text by a mask of "#", "0" and one "." ("##.#", "##.##", "####",
// "###.#", "##", "#0.0"). Rounds the exact binary value half away from zero.
std::string formatMask(double value, std::string_view mask, char decimalSeparator);

// Plain decimal text with at most seven significant digits, rounded half to
// even, no exponent, no trailing zeros, a zero before the separator below 1.
// Non-finite values give empty text.
std::string generalNumberText(float value, char decimalSeparator);

}  // namespace tervo
