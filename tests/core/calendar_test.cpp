/*
 * Checks the calendar helpers: the Gregorian leap-year rule, day of year, adding days across
 * months and leap days, parsing dates in the locale's order or ISO form with one separator
 * throughout, and formatting. A final check confirms that what formatDate writes parseDate reads
 * back.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tervo {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// Shorthand so cases can build a Date from plain numbers.
Date ymd(int y, unsigned m, unsigned d) {
    return Date{year{y}, month{m}, day{d}};
}

TEST(Calendar, LeapYearsFollowTheGregorianRule) {
    struct Case {
        int year;
        bool leap;
    };
    // 1900 and 2100 are divisible by 100 but not 400, so not leap; 2000 is divisible by 400.
    const Case cases[] = {{1996, true}, {2000, true}, {2004, true}, {1900, false}, {1999, false}, {2100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // isLeapYear takes a 16-bit year, hence the cast.
        EXPECT_EQ(isLeapYear(static_cast<std::int16_t>(c.year)), c.leap);
    }
}

TEST(Calendar, DayOfYearCountsFromFirstJanuary) {
    struct Case {
        Date date;
        int expected;
    };
    // 1 May 1999 is 31 + 28 + 31 + 30 + 1 = 121.
    const Case cases[] = {
        {ymd(2004, 3, 1), 61},                            // leap year
        {ymd(2005, 3, 1), 60},    {ymd(1900, 3, 1), 60},  // not leap
        {ymd(2000, 12, 31), 366}, {ymd(1999, 12, 31), 365}, {ymd(1999, 1, 1), 1}, {ymd(1999, 5, 1), 121},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoDate(c.date));
        EXPECT_EQ(dayOfYear(c.date), c.expected);
    }
}

TEST(Calendar, AddDaysCrossesMonthsAndLeapDays) {
    EXPECT_EQ(addDays(ymd(2000, 2, 28), 1), ymd(2000, 2, 29));
    EXPECT_EQ(addDays(ymd(1999, 2, 28), 1), ymd(1999, 3, 1));
    // 365 days from 1 May 1999 end on 30 April 2000, because the span includes 29 February 2000.
    EXPECT_EQ(addDays(ymd(1999, 5, 1), 365), ymd(2000, 4, 30));
    EXPECT_EQ(addDays(ymd(1999, 12, 31), 1), ymd(2000, 1, 1));
}

TEST(Calendar, ParseDateAcceptsTheItalianFormsAndIso) {
    struct Case {
        const char* text;
        Date expected;
    };
    const Case cases[] = {
        {"01/05/99", ymd(1999, 5, 1)},
        {"1/5/1999", ymd(1999, 5, 1)},
        {"1.5.2000", ymd(2000, 5, 1)},
        {"1-5-2000", ymd(2000, 5, 1)},
        {"2000-05-01", ymd(2000, 5, 1)},
        {"29/02/2000", ymd(2000, 2, 29)},
        // two-digit years: 00-29 this century, 30-99 the last
        {"01/01/00", ymd(2000, 1, 1)},
        {"01/01/29", ymd(2029, 1, 1)},
        {"01/01/30", ymd(1930, 1, 1)},
        {"01/01/99", ymd(1999, 1, 1)},
    };
    const Locale italian = Locale::italian();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseDate(c.text, italian);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(Calendar, ParseDateRefusesWhatIsNotADate) {
    const Locale italian = Locale::italian();
    // Refused: impossible days, month 13, a missing year, trailing text and the empty string.
    for (const char* text : {"31/02/2000", "29/02/1999", "13/13/2000", "abc", "", "1/2", "01/05/99x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseDate(text, italian), std::nullopt);
    }
}

TEST(Calendar, ParseDateWantsOneSeparatorThroughout) {
    // each text would be a valid date with its separators made equal
    const Locale italian = Locale::italian();
    for (const char* text : {"15/07-2005", "15.07/2005", "15-07.2005", "15/07.05", "2005-07/15", "2005/07-15"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseDate(text, italian), std::nullopt);
    }
    // One separator throughout is accepted with any of "-", "." and "/", with a two-digit year,
    // and in year-first order.
    EXPECT_EQ(parseDate("15-07-2005", italian), ymd(2005, 7, 15));
    EXPECT_EQ(parseDate("15.07.05", italian), ymd(2005, 7, 15));
    EXPECT_EQ(parseDate("2005/07/15", italian), ymd(2005, 7, 15));
}

TEST(Calendar, ParseDateFollowsTheLocaleOrder) {
    const Locale us{'.', DateOrder::MonthDayYear, '/'};
    EXPECT_EQ(parseDate("05/01/1999", us), ymd(1999, 5, 1));
    // The same text reads as 5 January under the Italian day-month order.
    EXPECT_EQ(parseDate("05/01/1999", Locale::italian()), ymd(1999, 1, 5));
}

TEST(Calendar, FormatsDates) {
    // Day and month are padded to two digits and the year is written with four.
    EXPECT_EQ(formatDate(ymd(1999, 5, 1), Locale::italian()), "01/05/1999");
    EXPECT_EQ(isoDate(ymd(1999, 5, 1)), "1999-05-01");
    // what formatDate writes, parseDate reads back
    const Date d = ymd(2029, 12, 31);
    EXPECT_EQ(parseDate(formatDate(d, Locale::italian()), Locale::italian()), d);
}

}  // namespace
}  // namespace tervo
