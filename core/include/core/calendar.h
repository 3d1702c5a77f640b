#pragma once
// Plain calendar dates: leap years, day of the year, and the date texts of
// the day labels and the start-date cell.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"

namespace tervo {

using Date = std::chrono::year_month_day;

// Gregorian rule on the year taken as a 16-bit integer.
bool isLeapYear(std::int16_t year);

// 1 January = 1, 31 December = 365 or 366.
std::int16_t dayOfYear(const Date& date);

Date addDays(const Date& date, int days);

// Day/month/year (or the locale's order) with "/", "." or "-", or ISO
// year-month-day. Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999.
std::optional<Date> parseDate(std::string_view text, const Locale& locale);

// The locale's short form with a four-digit year, e.g. "01/05/1999".
std::string formatDate(const Date& date, const Locale& locale);

// "1999-05-01".
std::string isoDate(const Date& date);

}  // namespace tervo
