#include "core/scheduler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document_writer.h"
#include "season_fixture.h"
#include "support/document_input.h"

namespace tervo {
namespace {

// decideIrrigation alone, on a soil of field capacity 30 and wilting point 10.
class Scheduler : public testing::SeasonFixture {
   protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        crop.rootDepth = 0.5f;
        run.water = 120;
    }
    // Ticks one row alone, as a click in the strategy grid does.
    void strategy(int row, const char* x, const char* y) {
        testing::typeStrategy(doc, row, x, y);
        DocumentWriter(doc).strategyValues()[static_cast<std::size_t>(row)] = {toNumber(x), toNumber(y)};
    }
    void decide(int day) { decideIrrigation(day, scheduler, run, crop, 30, 10, doc); }

    SchedulerState scheduler;
    BalanceRun run;
    CropState crop;
};

TEST_F(Scheduler, StrategyOneRestoresAShareOfTheEtpDeficit) {
    strategy(1, "80", "30");
    scheduler.cumEtpDeficit = 31.2f;
    decide(5);
    EXPECT_EQ(doc.strategy(), 1);
    EXPECT_EQ(cell(5, ColNetIrrigation), "25,");
    EXPECT_EQ(cell(5, ColIrrigationAdvice), "31,2");  // efficiency 0.8
    EXPECT_FLOAT_EQ(run.water, 120 + 24.96f);
    EXPECT_EQ(scheduler.cumEtpDeficit, 0);
    EXPECT_EQ(scheduler.pendingIrrigation, 0);
}

TEST_F(Scheduler, StrategiesTwoAndThreeResetOnlyTheirOwnSums) {
    strategy(2, "100", "20");
    scheduler.cumEtpDeficit = 50;
    scheduler.cumEtmDeficit = 21;
    scheduler.cumEtrDeficit = 40;
    decide(1);
    EXPECT_EQ(cell(1, ColNetIrrigation), "21,");
    EXPECT_EQ(scheduler.cumEtmDeficit, 0);
    EXPECT_EQ(scheduler.cumEtpDeficit, 50);
    EXPECT_EQ(scheduler.cumEtrDeficit, 40);

    strategy(3, "50", "30");
    decide(2);
    EXPECT_EQ(doc.strategy(), 3);
    EXPECT_EQ(cell(2, ColNetIrrigation), "20,");
    EXPECT_EQ(scheduler.cumEtrDeficit, 0);
}

// The sum must pass y: a sum equal to y waits, the next float above it fires.
TEST_F(Scheduler, StrategiesOneToThreeFireOnlyAboveTheirThreshold) {
    struct Case {
        int row;
        float SchedulerState::*sum;
        const char* y;
        float threshold;  // y as read
        const char* netAbove;
    };
    const Case cases[] = {
        {1, &SchedulerState::cumEtpDeficit, "30", 30.0f, "30,"},
        {2, &SchedulerState::cumEtmDeficit, "12,5", 12.5f, "12,5"},
        {3, &SchedulerState::cumEtrDeficit, "0,1", 0.1f, ",1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        scheduler = SchedulerState{};
        run = BalanceRun{};
        run.water = 120;
        strategy(c.row, "100", c.y);
        ASSERT_EQ(doc.strategyValues()[static_cast<std::size_t>(c.row)].y, c.threshold);

        scheduler.*c.sum = c.threshold;
        decide(1);
        EXPECT_EQ(doc.strategy(), c.row);
        EXPECT_EQ(cell(1, ColNetIrrigation), "");
        EXPECT_EQ(cell(1, ColIrrigationAdvice), "");
        EXPECT_EQ(scheduler.*c.sum, c.threshold);  // kept, not started again
        EXPECT_EQ(run.water, 120);

        scheduler.*c.sum = std::nextafter(c.threshold, 1000.0f);
        decide(2);
        EXPECT_EQ(cell(2, ColNetIrrigation), c.netAbove);
        EXPECT_EQ(scheduler.*c.sum, 0);
    }
}

TEST_F(Scheduler, StrategyFourIrrigatesEveryYDays) {
    strategy(4, "25", "7");
    doc.setFirstIrrigationDay("1");
    std::vector<int> irrigated;
    for (int day = 1; day <= 22; ++day) {
        decide(day);
        if (!cell(day, ColNetIrrigation).empty()) irrigated.push_back(day);
    }
    EXPECT_EQ(irrigated, (std::vector<int>{7, 14, 21}));
    EXPECT_EQ(cell(7, ColNetIrrigation), "25,");
}

TEST_F(Scheduler, StrategyFourNeverFiresOnZeroOrAFraction) {
    for (const char* y : {"0", "2,5"}) {
        SetUp();
        strategy(4, "25", y);
        for (int day = 1; day <= 30; ++day) {
            decide(day);
            ASSERT_EQ(cell(day, ColNetIrrigation), "") << y << " day " << day;
        }
    }
}

TEST_F(Scheduler, StrategyFiveRefillsToTheUpperLevel) {
    strategy(5, "50", "90");
    run.water = 100;  // lower level: 20 % vol over 0.5 m = 100 mm
    decide(1);
    EXPECT_EQ(cell(1, ColNetIrrigation), "40,");  // up to 28 % vol = 140 mm
    EXPECT_FLOAT_EQ(run.water, 140);
    decide(2);  // above the lower level now
    EXPECT_EQ(cell(2, ColNetIrrigation), "");
}

TEST_F(Scheduler, PerPhaseOverridesTheTicksWithThePhaseLimits) {
    strategy(1, "80", "30");
    scheduler.cumEtpDeficit = 100;
    doc.setScope(Scope::PerPhase);
    DocumentWriter(doc).phaseValues()[2] = {600, 60, 80};
    crop.phase = 2;
    run.water = 110;  // lower level 22 % vol = 110 mm
    decide(1);
    EXPECT_EQ(doc.strategy(), 5);
    EXPECT_FLOAT_EQ(doc.strategyValues()[5].x, 60);
    EXPECT_FLOAT_EQ(doc.strategyValues()[5].y, 80);
    EXPECT_EQ(cell(1, ColNetIrrigation), "20,");  // to 26 % vol = 130 mm
    EXPECT_EQ(scheduler.cumEtpDeficit, 100);      // strategy 1 did not run
}

// Each phase, the last one too, irrigates between its own two limits; before
// the first phase is found both limits read 0.
TEST_F(Scheduler, PerPhaseEachPhaseUsesItsOwnLimits) {
    // 0.5 m of roots holding 100 mm: a limit of p % of the available water
    // is 50 + p mm, and the amount is the upper level less 100 mm
    struct Case {
        int phase;
        float lower, upper;  // %
        const char* net;
    };
    const Case cases[] = {
        {0, 0, 0, ""},        // lower level 50 mm: nothing
        {1, 60, 70, "20,"},   // 110 mm, up to 120 mm
        {2, 60, 80, "30,"},   // 110 mm, up to 130 mm
        {3, 55, 90, "40,"},   // 105 mm, up to 140 mm
        {4, 70, 100, "50,"},  // 120 mm, up to field capacity, 150 mm
    };
    doc.setScope(Scope::PerPhase);
    {
        DocumentWriter w(doc);
        w.phaseValues()[0] = {0, 99, 99};  // never read
        w.phaseValues()[1] = {300, 60, 70};
        w.phaseValues()[2] = {600, 60, 80};
        w.phaseValues()[3] = {900, 55, 90};
        w.phaseValues()[4] = {9999, 70, 100};
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        crop.phase = c.phase;
        run.water = 100;
        decide(c.phase + 1);
        EXPECT_EQ(doc.strategy(), 5);
        EXPECT_EQ(doc.strategyValues()[5], (StrategyPair{c.lower, c.upper}));
        EXPECT_EQ(cell(c.phase + 1, ColNetIrrigation), c.net);
    }
}

TEST_F(Scheduler, ABlockedDayLosesTheIrrigationThatFired) {
    strategy(1, "80", "30");
    scheduler.cumEtpDeficit = 31.2f;
    testing::blockDay(doc, 3);
    decide(3);
    EXPECT_EQ(cell(3, ColNetIrrigation), "");
    EXPECT_EQ(cell(3, ColIrrigationAdvice), "");
    EXPECT_FLOAT_EQ(run.water, 120);
    EXPECT_EQ(scheduler.cumEtpDeficit, 0);  // the deficit starts again from 0
    scheduler.cumEtpDeficit += 10;
    decide(4);
    EXPECT_EQ(cell(4, ColNetIrrigation), "");
}

TEST_F(Scheduler, NothingHappensBeforeTheFirstAllowedDay) {
    strategy(4, "25", "1");
    doc.setFirstIrrigationDay("10");
    DocumentWriter(doc).setDaily(9, ColIrrigationAdvice, "earlier run");
    for (int day = 1; day <= 9; ++day) decide(day);
    EXPECT_EQ(scheduler.daysSinceIrrigation, 0);
    EXPECT_EQ(cell(9, ColIrrigationAdvice), "earlier run");
    decide(10);
    EXPECT_EQ(cell(10, ColNetIrrigation), "25,");
}

TEST_F(Scheduler, NoTickedRowMeansNoIrrigation) {
    scheduler.cumEtpDeficit = 500;
    run.water = 0;
    decide(1);
    EXPECT_EQ(doc.strategy(), 6);
    EXPECT_EQ(cell(1, ColNetIrrigation), "");
}

TEST_F(Scheduler, ZeroEfficiencyAdvisesTheNetAmountOnly) {
    IrrigationMethods methods = doc.irrigationMethods();
    methods[0].efficiency = 0;
    doc.setIrrigationMethods(methods);
    strategy(1, "100", "10");
    scheduler.cumEtpDeficit = 12;
    decide(1);
    EXPECT_EQ(cell(1, ColNetIrrigation), "12,");
    EXPECT_EQ(cell(1, ColIrrigationAdvice), "");
}

TEST_F(Scheduler, ANegativeAmountIsCarriedUntilAStrategyFires) {
    strategy(5, "90", "50");  // lower limit above the upper one
    run.water = 100;          // below the lower level of 28 % vol = 140 mm
    decide(1);                // up to the upper level of 20 % vol = 100 mm: nothing
    EXPECT_EQ(cell(1, ColNetIrrigation), "");
    run.water = 130;
    decide(2);  // amount 100 - 130 = -30, not shown, taken from the water
    EXPECT_FLOAT_EQ(run.water, 100);
    EXPECT_FLOAT_EQ(scheduler.pendingIrrigation, -30);
    EXPECT_EQ(cell(2, ColNetIrrigation), "");
}

}  // namespace
}  // namespace tervo
