/*
 * Tests the daily ETp arithmetic and the step that writes it into the document. The first half
 * checks the pieces in the order they are used: the clamped sunset hour angle, extraterrestrial
 * radiation for a day of the year and a latitude, and Hargreaves ETp from that radiation and the
 * day's temperatures. The second half runs computeEtp on a started document; it counts the season
 * from row 1 up to the first empty minimum, cancels on a failed check before writing any ETp, and
 * writes each value as one-decimal text with a comma. A second namespace block adds the behaviour
 * at the poles.
 */
#include "core/etp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/startup.h"
#include "document_writer.h"
#include "support/document_input.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

// Shared settings; the tests below change only their latitude field.
constexpr EtpSettings kSettings{45.0f, 0.0023, 17.8, 0.5};

// ---------------------------------------------------------------------------
// The formula

TEST(SunsetHourAngle, ClampsWhereTheSunNeverSetsOrRises) {
    struct Case {
        double x;
        double expected;
    };
    // x at or above 1 gives 0, at or below -1 gives 3.1416, the program's rounded pi, and 0 gives
    // 1.5708, so the clamps are compared as exact doubles.
    const Case cases[] = {
        {1, 0},                      // polar night
        {1.5, 0},     {-1, 3.1416},  // polar day
        {-2, 3.1416}, {0, 1.5708},   // equinox: atan(0) + 1.5708
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(sunsetHourAngle(c.x), c.expected);
    }
    // in between: arccos(x), to the precision of the rounded pi
    EXPECT_NEAR(sunsetHourAngle(0.5), std::acos(0.5), 1e-4);
    EXPECT_NEAR(sunsetHourAngle(-0.5), std::acos(-0.5), 1e-4);
}

TEST(ExtraterrestrialRadiation, MidJulyAtFortyFiveDegrees) {
    const double north = extraterrestrialRadiation(196, 45.0f);
    EXPECT_NEAR(north, 40.7, 0.05);
    // Rounded to float and scaled by 0.408, the 40.7 becomes 16.6; the same day at 45 south gets
    // only 10.9.
    EXPECT_NEAR(static_cast<double>(static_cast<float>(north)) * 0.408, 16.6, 0.05);
    EXPECT_NEAR(extraterrestrialRadiation(196, -45.0f), 10.9, 0.05);
}

TEST(ExtraterrestrialRadiation, FaoExampleEightWithTheRoundedConstants) {
    // 20 degrees south, 3 September (J = 246): published 32.2 MJ m-2 d-1.
    const double ra = extraterrestrialRadiation(246, -20.0f);
    // The rounded constants put the result at 32.05; the second check bounds its relative gap to
    // 32.2 at 1.24 percent.
    EXPECT_NEAR(ra, 32.05, 0.02);
    EXPECT_LE(std::fabs(ra - 32.2) / 32.2, 0.0124);
}

// Ra and ETp to the last digit (Tmin 10, Tmax 25) at the turn of the year
// and in mid-July, north, south and on the equator: the year length in the
// declination and in the sun distance shows in every one of them.
TEST(ExtraterrestrialRadiation, PinnedValuesThroughTheYear) {
    struct Case {
        std::int16_t day;
        float latitude;
        double ra;  // MJ m-2 d-1
        float etp;  // mm
    };
    const Case cases[] = {
        {1, 45.0f, 10.694495166673516, 1.37204587f},    {196, 45.0f, 40.703543935713725, 5.22204447f},
        {365, 45.0f, 10.647778122844102, 1.36605239f},  {366, 45.0f, 10.694537001098984, 1.37205124f},
        {1, -45.0f, 44.47755453192773, 5.70622969f},    {196, -45.0f, 10.932483842730546, 1.40257859f},
        {365, -45.0f, 44.527915635737699, 5.71269035f}, {366, -45.0f, 44.477509235834241, 5.70622396f},
        {1, 0.0f, 35.723827150236751, 4.58317375f},     {196, 0.0f, 33.820461613062719, 4.33898211f},
        {365, 0.0f, 35.705392044551864, 4.58080864f},   {366, 0.0f, 35.723843506184721, 4.58317566f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " at " + std::to_string(c.latitude));
        // Radiation is compared to within 4 ulps and ETp exactly as a float, so any change in the
        // constants shows here; days 1 and 366 come out close but not equal.
        EXPECT_DOUBLE_EQ(extraterrestrialRadiation(c.day, c.latitude), c.ra);
        // Each case copies the shared settings and moves only the latitude, on a fixed 10 to 25
        // degree day.
        EtpSettings settings = kSettings;
        settings.latitude = c.latitude;
        EXPECT_EQ(hargreavesEtp(settings, c.day, 10.0f, 25.0f), c.etp);
    }
}

TEST(ExtraterrestrialRadiation, PolarLatitudesStayFinite) {
    const double summer = extraterrestrialRadiation(172, 80.0f);  // sun never sets
    const double winter = extraterrestrialRadiation(355, 80.0f);  // sun never rises
    EXPECT_TRUE(std::isfinite(summer));
    EXPECT_TRUE(std::isfinite(winter));
    // At 80 degrees the summer day 172 still gets more than 40 and the winter day 355 gets zero to
    // 1e-9; both stay finite because the hour angle is clamped.
    EXPECT_GT(summer, 40.0);
    EXPECT_NEAR(winter, 0.0, 1e-9);
}

TEST(HargreavesEtp, MidJulyDay) {
    const float etp = hargreavesEtp(kSettings, 196, 18.0f, 32.0f);
    // Day 196 at 18 to 32 degrees gives about 6.12 mm, which the "##.#" mask with a comma shows as
    // "6,1".
    EXPECT_NEAR(etp, 6.12, 0.01);
    EXPECT_EQ(formatMask(etp, "##.#", ','), "6,1");
}

TEST(HargreavesEtp, UsesTheAbsoluteRangeAndZeroRangeGivesZero) {
    // Swapped temperatures give the same ETp, since only the size of the range is used, and equal
    // ones give exactly zero.
    EXPECT_EQ(hargreavesEtp(kSettings, 196, 32.0f, 18.0f), hargreavesEtp(kSettings, 196, 18.0f, 32.0f));
    EXPECT_EQ(hargreavesEtp(kSettings, 196, 20.0f, 20.0f), 0.0f);
}

// ---------------------------------------------------------------------------
// The "Calcolo ETp" step on a document

// A document after start-up, with the settings of the formula tests; its
// labels start on 01/05/1999.
void startDocument(SimulationDocument& doc, RecordingUserInterface& ui) {
    // Start-up defaults first, then the shared settings replace the default ones; clearing the
    // messages leaves each test only those of its own step.
    applyStartupDefaults(doc, "/opt/tervo", ui);
    doc.setEtpSettings(kSettings);
    ui.messages.clear();
}

void setDay(SimulationDocument& doc, int row, const char* rain, const char* tMin, const char* tMax) {
    testing::typeDay(doc, row, rain, tMin, tMax);
}

// Rows 1..n with an ordinary day.
void fillDays(SimulationDocument& doc, int n) {
    // Every row gets no rain and 18 to 32 degrees, the day used in the formula tests.
    for (int row = 1; row <= n; ++row) setDay(doc, row, "0", "18", "32");
}

class ComputeEtp : public ::testing::Test {
   protected:
    void SetUp() override { startDocument(doc, ui); }

    void setDay(int row, const char* rain, const char* tMin, const char* tMax) {
        // Qualified, because inside the class an unqualified setDay would find this member and
        // call itself.
        tervo::setDay(doc, row, rain, tMin, tMax);
    }
    void fillDays(int n) { tervo::fillDays(doc, n); }
    // A reference into the document's table, so it reads the current text after each step.
    const std::string& etpText(int row) const { return doc.daily().cell(row, ColEtp); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

TEST_F(ComputeEtp, CountsDaysUpToTheFirstEmptyMinimum) {
    fillDays(3);
    setDay(5, "0", "18", "32");  // after the gap: not part of the season
    // Row 4 has no minimum, so the season is rows 1 to 3 and row 5 is neither counted nor
    // computed.
    ASSERT_TRUE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dayCount(), 3);
    EXPECT_TRUE(ui.messages.empty());
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(etpText(row).empty());
        // dailyValues() is indexed by row then column, and the text is that value through the
        // "##.#" mask with a comma.
        EXPECT_EQ(etpText(row), formatMask(doc.dailyValues()[row][ColEtp], "##.#", ','));
    }
    EXPECT_EQ(etpText(4), "");
    EXPECT_EQ(etpText(5), "");
}

TEST_F(ComputeEtp, UsesTheDayOfYearOfEachRowLabel) {
    setStartDate(doc, "15/07/2001");  // J = 196
    setDay(1, "0", "18", "32");
    ASSERT_TRUE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dailyValues()[1][ColEtp], hargreavesEtp(kSettings, 196, 18.0f, 32.0f));
    // Same date and temperatures as the MidJulyDay test, hence the same "6,1".
    EXPECT_EQ(etpText(1), "6,1");
}

TEST_F(ComputeEtp, EmptyFirstRowMeansNoSeason) {
    // With row 1 empty the step succeeds with a season of zero days and writes nothing.
    EXPECT_TRUE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dayCount(), 0);
    EXPECT_EQ(etpText(1), "");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ComputeEtp, LimitValuesPass) {
    // -10 and 45 are the limits themselves, so both ends are inclusive.
    setDay(1, "0", "-10", "45");
    EXPECT_TRUE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dayCount(), 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ComputeEtp, FailedChecksCancelTheStep) {
    struct Case {
        const char* rain;
        const char* tMin;
        const char* tMax;
        const char* prompt;
    };
    const Case cases[] = {
        {"-0,1", "18", "32", "Piogge negative ! IMPOSSIBILE"},
        {"0", "-10,1", "32",
         "Temperatura minima inferiore a -10 °C. Correggere!\r  Errore in data 03/05/1999\rCalcolo annullato"},
        {"0", "18", "45,1",
         "Temperatura massima superiore a 45 °C. Correggere!\r  Errore in data 03/05/1999\rCalcolo annullato"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        SimulationDocument d;
        RecordingUserInterface u;
        startDocument(d, u);
        tervo::fillDays(d, 4);
        // Day 3 carries the fault; with labels from 01/05/1999 it is dated 03/05/1999, as the
        // messages show.
        tervo::setDay(d, 3, c.rain, c.tMin, c.tMax);
        // DocumentWriter sets the count directly, bypassing the edit path; the failed step must
        // bring it back to 0.
        DocumentWriter(d).dayCount() = 7;  // an earlier run's count does not survive

        EXPECT_FALSE(computeEtp(d, u));
        EXPECT_EQ(d.dayCount(), 0);
        ASSERT_EQ(u.messages.size(), 1u);
        EXPECT_EQ(u.messages[0].prompt, c.prompt);
        EXPECT_EQ(u.messages[0].title, "Rivolo error");
        // Rows 1 and 2 were valid yet stay empty: no ETp is written once a check fails.
        for (int row = 1; row <= 4; ++row) EXPECT_EQ(d.daily().cell(row, ColEtp), "") << "row " << row;
    }
}

TEST_F(ComputeEtp, NegativeRainAfterTheSeasonIsStillReported) {
    fillDays(2);
    // Row 3 has no minimum, so it lies past the season, but its negative rain still cancels the
    // step.
    setDay(3, "-1", "", "");
    EXPECT_FALSE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dayCount(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (RecordedMessage{"Piogge negative ! IMPOSSIBILE", "Rivolo error", false}));
}

TEST_F(ComputeEtp, ADayLabelThatIsNoDateCancelsTheStep) {
    fillDays(3);
    // Written through DocumentWriter, since the edit path does not take a day label; 31 February
    // is no date.
    DocumentWriter(doc).setDaily(2, ColDate, "31/02/1999");
    EXPECT_FALSE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dayCount(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (RecordedMessage{"Data non valida: \"31/02/1999\" nella riga 2.\rCorreggere la data di inizio.\r"
                               "Calcolo annullato",
                               "Rivolo error", false}));
    EXPECT_EQ(etpText(3), "");  // no day after the bad label is computed
}

TEST_F(ComputeEtp, MaximumBelowMinimumWarnsAndUsesTheRange) {
    fillDays(4);
    // Days 2 and 4 have the maximum below the minimum: each gets a warning titled "Rivolo" rather
    // than "Rivolo error", and the step goes on.
    setDay(2, "0", "32", "18");
    setDay(4, "0", "32", "18");
    ASSERT_TRUE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dayCount(), 4);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].prompt,
              "Temperatura massima inferiore alla temperatura minima. Correggere!\r  Errore in data 02/05/1999");
    EXPECT_EQ(ui.messages[0].title, "Rivolo");
    EXPECT_EQ(ui.messages[1].prompt,
              "Temperatura massima inferiore alla temperatura minima. Correggere!\r  Errore in data 04/05/1999");
    EXPECT_EQ(ui.messages[1].title, "Rivolo");
    // same date, so the swapped day's ETp is that of 32/18
    SimulationDocument straight;
    RecordingUserInterface u;
    startDocument(straight, u);
    tervo::fillDays(straight, 2);
    ASSERT_TRUE(computeEtp(straight, u));
    // A document with 18 to 32 on the same date gives day 2 the very same value and text.
    EXPECT_EQ(doc.dailyValues()[2][ColEtp], straight.dailyValues()[2][ColEtp]);
    EXPECT_EQ(etpText(2), straight.daily().cell(2, ColEtp));
}

TEST_F(ComputeEtp, AFullYearReadsNoRowBeyondTheLast) {
    fillDays(kMaxDays);
    ASSERT_TRUE(computeEtp(doc, ui));
    // All 366 rows are filled, so the count stops at the end of the table rather than at an empty
    // row.
    EXPECT_EQ(doc.dayCount(), 366);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(etpText(366).empty());
}

TEST_F(ComputeEtp, EarlierTextOnRowsNoLongerInTheSeasonStays) {
    fillDays(5);
    ASSERT_TRUE(computeEtp(doc, ui));
    const std::string earlier4 = etpText(4);
    const std::string earlier5 = etpText(5);
    ASSERT_FALSE(earlier5.empty());

    testing::type(doc, TableId::Daily, 4, ColTMin, "");
    // Emptying row 4's minimum shortens the season to 3 days, and a new maximum on row 3 forces
    // its text to change.
    testing::type(doc, TableId::Daily, 3, ColTMax, "20");  // row 3 changes and is rewritten
    ASSERT_TRUE(computeEtp(doc, ui));
    EXPECT_EQ(doc.dayCount(), 3);
    // Labels start on 1 May 1999, day 121 of that year, so row 3 is day 123.
    EXPECT_EQ(etpText(3), formatMask(hargreavesEtp(kSettings, 123, 18.0f, 20.0f), "##.#", ','));
    EXPECT_EQ(etpText(4), earlier4);
    EXPECT_EQ(etpText(5), earlier5);
}

}  // namespace
}  // namespace tervo

namespace tervo {
namespace {

// The program's rounded pi puts 90 degrees just past the pole: held there,
// the pole in its summer has sun all day and in its winter none.
TEST(ExtraterrestrialRadiation, AtThePolesDayAndNightFollowTheSeason) {
    const std::int16_t june = 172, december = 355;
    // Days 172 and 355 stand for June and December: at exactly 90 degrees the summer pole gets
    // more than 40 and the winter pole exactly 0, north and south mirrored; the loop below then
    // walks every day at and just short of both poles, and its ASSERT stops at the first negative
    // value and names the day.
    EXPECT_GT(extraterrestrialRadiation(june, 90.0f), 40);
    EXPECT_EQ(extraterrestrialRadiation(december, 90.0f), 0);
    EXPECT_EQ(extraterrestrialRadiation(june, -90.0f), 0);
    EXPECT_GT(extraterrestrialRadiation(december, -90.0f), 40);
    // and nowhere a negative radiation
    for (const float latitude : {-90.0f, -89.99f, 89.99f, 90.0f})
        for (std::int16_t day = 1; day <= 366; ++day) ASSERT_GE(extraterrestrialRadiation(day, latitude), 0) << day;
}

}  // namespace
}  // namespace tervo
