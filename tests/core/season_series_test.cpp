// The last balance as the chart and the report draw it.
#include "core/season_series.h"

#include <gtest/gtest.h>

#include "core/summary.h"
#include "season_fixture.h"

namespace tervo {
namespace {

// The fixture builds forty dry days with rain only on day 12, an irrigation applied on day 20 and
// day 30 blocked, and ticks strategy 2 so the balance has a strategy that fires.
class Series : public testing::SeasonFixture {
   protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // forty dry days, rain on day 12, an irrigation given on day 20, day 30 blocked
        for (int day = 1; day <= 40; ++day) setDay(day, day == 12 ? "14" : "0", "14", "31");
        testing::type(doc, TableId::Daily, 20, ColAppliedIrrigation, "20");
        testing::blockDay(doc, 30);
        // Strategy 2 with 100 and 25 is the row whose description the strategy test expects after
        // the first balance.
        testing::typeStrategy(doc, 2, "100", "25");
    }
};

TEST_F(Series, NothingToDrawBeforeABalance) {
    // Before any balance the series reports that it is not computed and that it holds no days.
    EXPECT_FALSE(seasonSeries(doc).computed);
    EXPECT_EQ(seasonSeries(doc).days(), 0u);
}

TEST_F(Series, EveryDayOfTheBalanceWithTheValuesOfTheDocument) {
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    const SeasonSeries s = seasonSeries(doc);
    ASSERT_TRUE(s.computed);
    ASSERT_EQ(s.days(), 40u);
    EXPECT_EQ(formatDate(s.dates[0], doc.locale()), doc.daily().cell(1, ColDate));
    EXPECT_EQ(s.fieldCapacity, 30);
    EXPECT_EQ(s.wiltingPoint, 10);
    EXPECT_EQ(s.criticalMoisture, 20);
    // The running sum is built in the same order as the series, so each etmCumulated element must
    // equal the sum of etm up to and including that day.
    float etm = 0;
    for (int day = 1; day <= 40; ++day) {
        // The series vectors start at index 0 while document days start at 1, so day d sits at
        // index d - 1; dailyValues, by contrast, is indexed by the day itself.
        const auto i = static_cast<std::size_t>(day - 1);
        EXPECT_EQ(s.moisture[i], doc.dailyValues()[static_cast<std::size_t>(day)][ColMoisture]);
        // A day counts as stressed exactly when its stress shade is anything other than white.
        EXPECT_EQ(s.stressed[i], !(doc.daily().stressShade(day) == kWhite));
        EXPECT_EQ(s.netAdvice[i], toNumber(doc.daily().cell(day, ColNetIrrigation)));
        EXPECT_EQ(s.etr[i], toNumber(doc.daily().cell(day, ColEtr)));
        EXPECT_EQ(s.reasons[i], doc.daily().adviceReason(day));
        etm += s.etm[i];
        EXPECT_EQ(s.etmCumulated[i], etm);
    }
    // Indices 11, 19 and 29 are days 12, 20 and 30, where the rain, the applied irrigation and the
    // blocked day were typed.
    EXPECT_EQ(s.rain[11], 14);
    EXPECT_EQ(s.applied[19], 20);
    EXPECT_TRUE(s.blocked[29]);
    EXPECT_FALSE(s.blocked[28]);
}

TEST_F(Series, TheTotalsAgreeWithTheSummary) {
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    const SeasonSeries s = seasonSeries(doc);
    const SeasonTotals t = seasonTotals(doc, s);
    EXPECT_EQ(t.days, 40);
    EXPECT_EQ(t.rain, 14);
    EXPECT_EQ(t.applied, 20);
    EXPECT_EQ(t.irrigationsApplied, 1);
    EXPECT_GT(t.irrigationsAdvised, 0);
    EXPECT_EQ(t.blockedDays, 1);
    EXPECT_EQ(t.yieldLoss, doc.yieldLoss());
    // Column 2 of the summary must agree with the totals: seasonal irrigation is the advised gross
    // amount plus the applied amount, the count adds advised and applied irrigations, and row 6
    // holds percolation.
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    // the summary's seasonal irrigation counts the advice and what was given, as the totals do
    EXPECT_EQ(doc.summary().cell(3, 2), doc.mask(t.advisedGross + t.applied, "###.#"));
    EXPECT_EQ(doc.summary().cell(4, 2), doc.mask(t.irrigationsAdvised + t.irrigationsApplied, "##"));
    EXPECT_EQ(doc.summary().cell(6, 2), doc.mask(t.percolation, "###.#"));
}

TEST_F(Series, TheStrategyReadsAsItsRowWithTheNumbersUsed) {
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    // The description is the ticked row's text with that row's numbers written into it.
    EXPECT_EQ(strategyDescription(doc), "apporta 100 % dell ETm ogni 25 mm di deficit");
    testing::typeStrategy(doc, 5, "50", "90");
    runBalance(doc, ui);
    EXPECT_EQ(strategyDescription(doc), "mantieni tra 50 % A.U. minima e 90 % A.U. max");
    // Blank values with row 6 ticked give the description for no strategy.
    testing::typeStrategy(doc, 6, "", "");
    runBalance(doc, ui);
    EXPECT_EQ(strategyDescription(doc), "nessuna");
}

}  // namespace
}  // namespace tervo
