#include "core/calendar.h"

#include <array>
#include <cstdio>

namespace tervo {

bool isLeapYear(std::int16_t year) {
    if (year % 100 != 0) return year % 4 == 0;
    return (year / 100) % 4 == 0;
}

std::int16_t dayOfYear(const Date& date) {
    static constexpr std::array<int, 12> kMonthLength{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    int day = static_cast<int>(static_cast<unsigned>(date.day()));
    for (int m = 1; m < month; ++m) {
        day += kMonthLength[m - 1];
        if (m == 2 && isLeapYear(static_cast<std::int16_t>(year))) day += 1;
    }
    return static_cast<std::int16_t>(day);
}

Date addDays(const Date& date, int days) {
    return Date{std::chrono::sys_days{date} + std::chrono::days{days}};
}

namespace {

struct Part {
    int value = 0;
    int digits = 0;
};

}  // namespace

std::optional<Date> parseDate(std::string_view text, const Locale& locale) {
    std::array<Part, 3> parts{};
    int count = 0;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    char separator = 0;
    while (count < 3) {
        Part part;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && part.digits < 5) {
            part.value = part.value * 10 + (text[i] - '0');
            ++part.digits;
            ++i;
        }
        if (part.digits == 0 || part.digits > 4) return std::nullopt;
        parts[count++] = part;
        if (count == 3) break;
        if (i >= text.size()) return std::nullopt;
        const char sep = text[i];
        if (sep != '/' && sep != '.' && sep != '-') return std::nullopt;
        if (separator != 0 && sep != separator) return std::nullopt;
        separator = sep;
        ++i;
    }
    skipBlanks();
    if (i != text.size()) return std::nullopt;

    Part day, month, year;
    if (parts[0].digits >= 3 || locale.dateOrder == DateOrder::YearMonthDay) {
        year = parts[0];
        month = parts[1];
        day = parts[2];
    } else if (locale.dateOrder == DateOrder::MonthDayYear) {
        month = parts[0];
        day = parts[1];
        year = parts[2];
    } else {
        day = parts[0];
        month = parts[1];
        year = parts[2];
    }
    if (day.digits > 2 || month.digits > 2) return std::nullopt;
    int y = year.value;
    if (year.digits <= 2) y += y < 30 ? 2000 : 1900;
    if (y < 1 || y > 9999) return std::nullopt;
    const Date date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(month.value)},
                    std::chrono::day{static_cast<unsigned>(day.value)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string formatDate(const Date& date, const Locale& locale) {
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    const char s = locale.dateSeparator;
    char buf[32];
    switch (locale.dateOrder) {
        case DateOrder::MonthDayYear:
            std::snprintf(buf, sizeof buf, "%02u%c%02u%c%04d", m, s, d, s, y);
            break;
        case DateOrder::YearMonthDay:
            std::snprintf(buf, sizeof buf, "%04d%c%02u%c%02u", y, s, m, s, d);
            break;
        case DateOrder::DayMonthYear:
            std::snprintf(buf, sizeof buf, "%02u%c%02u%c%04d", d, s, m, s, y);
            break;
    }
    return buf;
}

std::string isoDate(const Date& date) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return buf;
}

}  // namespace tervo
