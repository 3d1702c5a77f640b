/*
 * Drives the whole water balance through runBalance on the season fixture's document and checks
 * the cells, stored values, messages and commands it leaves. One worked day fixes the arithmetic;
 * other cases cover percolation, irrigation efficiency, each input check that stops a run and what
 * a stop clears or keeps, season length, stress and yield loss, and per-phase irrigation. The last
 * tests call stressShade and actualEvapotranspiration directly, pinning their rounding and their
 * limits.
 */
#include "core/balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/interpolate.h"
#include "core/startup.h"
#include "document_writer.h"
#include "season_fixture.h"
#include "support/document_input.h"

namespace tervo {
namespace {

using testing::SeasonFixture;
using testing::type;
using testing::typeMaxDepth;
using testing::typePlant;
using testing::typeSoil;

class Balance : public SeasonFixture {};

TEST_F(Balance, WorkedOneDaySeason) {
    etpOfFive();
    setDay(1, "", "12", "28");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc.dayCount(), 1);
    // Cells are masked with a decimal comma and no leading zero: root depth 0.2 reads ",2" and Kc
    // 0.4 reads ",4".
    EXPECT_EQ(cell(1, ColEtp), "5,");
    EXPECT_EQ(cell(1, ColGddCum), "10");
    EXPECT_EQ(cell(1, ColRootDepth), ",2");
    EXPECT_EQ(cell(1, ColKc), ",4");
    // ETm is 5 × 0.4 = 2 mm. ETr equals it while the soil is above the critical moisture, and 2 mm
    // taken from the 200 mm of a 0.2 m root zone lowers 30 % vol by 1 point to 29.
    EXPECT_EQ(cell(1, ColEtm), "2,");
    EXPECT_EQ(cell(1, ColEtr), "2,");
    EXPECT_EQ(cell(1, ColMoisture), "29,");
    EXPECT_EQ(cell(1, ColDeficit), "2,");
    EXPECT_EQ(cell(1, ColPercolation), "");
    EXPECT_EQ(cell(1, ColNetIrrigation), "");
    // The stored number under ColDeficit differs from its cell: 29 % vol over 0.2 m is 58 mm.
    EXPECT_FLOAT_EQ(doc.dailyValues()[1][ColDeficit], 58);  // water before irrigation, mm
    EXPECT_EQ(doc.daily().stressShade(1), kWhite);
    EXPECT_FLOAT_EQ(doc.criticalMoisture(), 20);
    EXPECT_EQ(doc.resultMessage(), "perdita di prodotto dovuta a deficit idrico del 0 %");
    EXPECT_TRUE(doc.resultMessageVisible());
    EXPECT_TRUE(doc.balanceComputed());
    EXPECT_TRUE(doc.commandEnabled(Command::Summary));
    EXPECT_TRUE(doc.commandEnabled(Command::SaveResults));
    // Busy is switched on once and off once.
    EXPECT_EQ(ui.busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(Balance, WaterAboveFieldCapacityPercolatesTheSameDay) {
    etpOfFive();
    // Rain 7 minus ETr 2 leaves 5 mm over a soil already at field capacity. The 5 mm percolates,
    // moisture stays at 30 and the deficit cell shows -5.
    setDay(1, "7", "12", "28");  // ETr 2, so 5 mm above field capacity
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_EQ(cell(1, ColPercolation), "5,");
    EXPECT_FLOAT_EQ(doc.dailyValues()[1][ColPercolation], 5);
    EXPECT_EQ(cell(1, ColMoisture), "30,");
    EXPECT_EQ(cell(1, ColDeficit), "-5,");
}

TEST_F(Balance, AppliedIrrigationCountsByTheMethodEfficiency) {
    IrrigationMethods methods = doc.irrigationMethods();
    // Method 3 counts 75 % of applied water, which is added to the day's rain in the stored
    // values.
    methods[3].efficiency = 0.75f;
    doc.setIrrigationMethods(methods);
    doc.selectMethod(3);
    setDay(1, "2", "12", "28");
    type(doc, TableId::Daily, 1, ColAppliedIrrigation, "30");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_EQ(doc.methodIndex(), 3);
    EXPECT_FLOAT_EQ(doc.dailyValues()[1][ColRain], 24.5f);  // 2 + 30 x 0.75
}

struct StopCase {
    const char* name;
    void (*prepare)(SimulationDocument&);
    const char* prompt;
    const char* title;
};

TEST_F(Balance, EachStopShowsItsMessageAndLeavesTheEarlierStepsDone) {
    const StopCase cases[] = {
        {"no crop", [](SimulationDocument& d) { typePlant(d, PlantBaseTemperature, ""); },
         "cardinale minimo mancante o errato", "cardinale mnimo errato"},
        {"field capacity", [](SimulationDocument& d) { typeSoil(d, SoilFieldCapacity, "50,1"); },
         "valore della capacità di campo mancante o errato", "capacità di campo errata"},
        {"wilting point", [](SimulationDocument& d) { typeSoil(d, SoilWiltingPoint, ""); },
         "valore del punto di appassimento mancante o errato", "punto di appassimento errato"},
        {"wilting point at field capacity",
         [](SimulationDocument& d) {
             typeSoil(d, SoilFieldCapacity, "25");
             typeSoil(d, SoilWiltingPoint, "25");
         },
         "il punto di appassimento deve essere inferiore alla capacità di campo", "punto di appassimento errato"},
        {"wilting point above field capacity",
         [](SimulationDocument& d) {
             typeSoil(d, SoilFieldCapacity, "12");
             typeSoil(d, SoilWiltingPoint, "28");
         },
         "il punto di appassimento deve essere inferiore alla capacità di campo", "punto di appassimento errato"},
        {"irrigation depth", [](SimulationDocument& d) { typeMaxDepth(d, "0,19"); },
         "massima profondità per l'irrigazione mancante o errata", "max profondità di irrigazione errata"},
        {"empty irrigation depth", [](SimulationDocument& d) { typeMaxDepth(d, ""); },
         "massima profondità per l'irrigazione mancante o errata", "max profondità di irrigazione errata"},
        {"negative ETp after the season", [](SimulationDocument& d) { DocumentWriter(d).setDaily(3, ColEtp, "-1"); },
         "ETp negative ! IMPOSSIBILE", "Valore impossibile"},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setup runs again for each case before the case's one bad input is typed.
        SetUp();
        setDay(1, "0", "12", "28");
        setDay(2, "0", "13", "27");
        {
            DocumentWriter w(doc);
            // Stale output planted to show what a stop clears, the Kc cell, and what it keeps, the
            // earlier result message.
            w.setDaily(1, ColKc, "old");
            w.setResultMessage("previous", false);
        }
        c.prepare(doc);
        EXPECT_EQ(runBalance(doc, ui), BalanceOutcome::Stopped);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().prompt, c.prompt);
        EXPECT_EQ(ui.messages.back().title, c.title);
        EXPECT_FALSE(ui.busy);
        EXPECT_FALSE(doc.balanceComputed());
        EXPECT_EQ(doc.resultMessage(), "previous");
        EXPECT_EQ(cell(1, ColKc), "");   // emptied before the checks
        EXPECT_NE(cell(1, ColEtp), "");  // the ETp step has run
        EXPECT_FALSE(doc.commandEnabled(Command::Summary));
    }
}

TEST_F(Balance, NegativeRainAfterTheSeasonStillStops) {
    setDay(1, "0", "12", "28");
    type(doc, TableId::Daily, 2, ColRain, "-3");
    // Day 2 has rain but no temperatures, so it lies after the season, yet its negative rain still
    // stops the run.
    EXPECT_EQ(runBalance(doc, ui), BalanceOutcome::Stopped);
    // the ETp step reports it in its own words and the balance stops there:
    // its own check of the rain never comes to say it a second time
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (RecordedMessage{"Piogge negative ! IMPOSSIBILE", "Rivolo error", false}));
    EXPECT_FALSE(ui.busy);
    // The stop comes before any day is counted.
    EXPECT_EQ(doc.dayCount(), 0);
}

struct WeatherStopCase {
    const char* name;
    void (*prepare)(SimulationDocument&);
    const char* prompt;
};

// Each case first completes a clean 3-day run so results exist, then plants stale cells, a
// strategy and applied irrigation before typing the bad input.
TEST_F(Balance, AFailedWeatherCheckStopsTheBalanceOnceTheResultsAreEmptied) {
    const WeatherStopCase cases[] = {
        {"negative rain", [](SimulationDocument& d) { type(d, TableId::Daily, 2, ColRain, "-0,1"); },
         "Piogge negative ! IMPOSSIBILE"},
        {"minimum below -10", [](SimulationDocument& d) { type(d, TableId::Daily, 2, ColTMin, "-10,1"); },
         "Temperatura minima inferiore a -10 °C. Correggere!\r  Errore in data 02/05/1999\rCalcolo annullato"},
        {"maximum above 45", [](SimulationDocument& d) { type(d, TableId::Daily, 2, ColTMax, "45,1"); },
         "Temperatura massima superiore a 45 °C. Correggere!\r  Errore in data 02/05/1999\rCalcolo annullato"},
        {"date label that is no date",
         [](SimulationDocument& d) { DocumentWriter(d).setDaily(2, ColDate, "2 maggio"); },
         "Data non valida: \"2 maggio\" nella riga 2.\rCorreggere la data di inizio.\rCalcolo annullato"},
    };
    for (const WeatherStopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh document and interface first, so setup types the fixture's inputs into an empty
        // document.
        doc = SimulationDocument();
        ui = RecordingUserInterface();
        SetUp();
        for (int d = 1; d <= 3; ++d) setDay(d, "0", "12", "28");
        ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
        ASSERT_NE(cell(1, ColMoisture), "");
        // Saved so the stopped run can be shown to leave the earlier message untouched.
        const std::string message = doc.resultMessage();

        testing::typeStrategy(doc, 4, "30", "7");
        {
            DocumentWriter w(doc);
            w.setDaily(3, ColKc, "old");
            w.setDaily(3, ColPercolation, "old");
        }
        type(doc, TableId::Daily, 3, ColAppliedIrrigation, "5");
        c.prepare(doc);
        ui.messages.clear();
        EXPECT_EQ(runBalance(doc, ui), BalanceOutcome::Stopped);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].prompt, c.prompt);
        EXPECT_EQ(ui.messages[0].title, "Rivolo error");
        EXPECT_FALSE(ui.busy);
        // the result columns 5 to 13 are emptied, the others kept
        for (int d = 1; d <= 3; ++d) {
            // The range from ColKc to ColPercolation relies on these columns being declared in
            // that order.
            for (int col = ColKc; col <= ColPercolation; ++col)
                EXPECT_EQ(cell(d, col), "") << "day " << d << " column " << col;
            EXPECT_NE(cell(d, ColRain), "") << d;
        }
        EXPECT_EQ(cell(3, ColAppliedIrrigation), "5");
        // the strategy values are read before the stop
        EXPECT_EQ(doc.strategyValues()[4], (StrategyPair{30, 7}));
        // what the last completed run left stays
        EXPECT_TRUE(doc.balanceComputed());
        EXPECT_EQ(doc.resultMessage(), message);
        EXPECT_TRUE(doc.resultMessageVisible());
    }
}

TEST_F(Balance, MaximumBelowMinimumWarnsWithoutStopping) {
    setDay(1, "0", "12", "28");
    // Maximum and minimum are swapped on day 2: the run only warns, once, and still computes the
    // day.
    setDay(2, "0", "27", "13");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt,
              "Temperatura massima inferiore alla temperatura minima. Correggere!\r  Errore in data 02/05/1999");
    EXPECT_EQ(doc.dayCount(), 2);
    EXPECT_NE(cell(2, ColMoisture), "");
    EXPECT_TRUE(doc.balanceComputed());
}

TEST_F(Balance, RainAfterTheLastDayIsReadButNotUsed) {
    setDay(1, "0", "12", "28");
    // Day 2 has rain but no temperatures, so the season is one day and the 50 mm never percolates.
    type(doc, TableId::Daily, 2, ColRain, "50");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_EQ(doc.dayCount(), 1);
    EXPECT_EQ(cell(1, ColPercolation), "");
}

// An irrigation depth of 0.2 m holds the root depth at 0.2 on every one of the 120 days.
TEST_F(Balance, IrrigationDepthOfTwentyCentimetresCapsTheRoots) {
    typeMaxDepth(doc, "0,2");
    for (int d = 1; d <= 120; ++d) setDay(d, "0", "15", "30");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    for (int d = 1; d <= 120; ++d) ASSERT_FLOAT_EQ(doc.dailyValues()[d][ColRootDepth], 0.2f) << d;
}

TEST_F(Balance, NoDaysMeansNoLoss) {
    // With no days the run still completes and reports a loss of 0.
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_EQ(doc.dayCount(), 0);
    EXPECT_EQ(doc.yieldLoss(), 0);
    EXPECT_EQ(doc.resultMessage(), "perdita di prodotto dovuta a deficit idrico del 0 %");
}

TEST_F(Balance, AFullYearStopsAtDay366) {
    // Filling every row up to kMaxDays yields a season of 366 days with no warning.
    for (int d = 1; d <= kMaxDays; ++d) setDay(d, "0", "5", "15");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_EQ(doc.dayCount(), 366);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(cell(366, ColMoisture), "");
}

// Ninety hot, dry days give a loss strictly between 0 and 100 and a red-tinted shade on day 90.
TEST_F(Balance, DroughtShowsStressAndALossWithinTheSeason) {
    for (int d = 1; d <= 90; ++d) setDay(d, "0", "16", "32");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_GT(doc.yieldLoss(), 0);
    EXPECT_LT(doc.yieldLoss(), 100);
    EXPECT_NE(doc.daily().stressShade(90), kWhite);
    EXPECT_EQ(doc.daily().stressShade(90).r, 255);
    EXPECT_EQ(doc.resultMessage(),
              "perdita di prodotto dovuta a deficit idrico del " + doc.mask(doc.yieldLoss(), "##.#") + " %");
}

// Before emergence a day counts with the weight 0.9: a day of mild stress
// (ETr above 0.9 ETm) would weigh more than its ETm and is held at ETm.
TEST_F(Balance, AWeightedEtrNeverCountsMoreThanTheEtm) {
    // Tmin 0, Tmax 12: one degree day a day, ETp near 3 mm and ETm 1.2 mm
    // on the 0.2 m root zone; day 19 starts at 19.4 % vol, just below the
    // critical 20 %, and day 20 at 18.8 %
    struct Case {
        int days;
        float loss;  // %
        const char* message;
    };
    const Case cases[] = {
        {18, 0, "perdita di prodotto dovuta a deficit idrico del 0 %"},              // no stress
        {19, 0, "perdita di prodotto dovuta a deficit idrico del 0 %"},              // ETr 0.94 ETm
        {20, 0.106352568f, "perdita di prodotto dovuta a deficit idrico del ,1 %"},  // ETr 0.88 ETm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        doc = SimulationDocument();
        ui = RecordingUserInterface();
        SetUp();
        for (int d = 1; d <= c.days; ++d) setDay(d, "0", "0", "12");
        ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
        ASSERT_EQ(doc.dayCount(), c.days);
        ASSERT_EQ(cell(c.days, ColGddCum), std::to_string(c.days));  // before emergence (50)
        // Compared exactly, not within a tolerance. The mask drops the leading zero, so 0.106
        // reads ",1".
        EXPECT_EQ(doc.yieldLoss(), c.loss);
        EXPECT_EQ(doc.resultMessage(), c.message);
    }
    // the day-19 stress is real: the day starts below the critical moisture
    EXPECT_FLOAT_EQ(doc.dailyValues()[18][ColMoisture], 19.4f);
    EXPECT_EQ(doc.daily().stressShade(18), (Rgb{255, 240, 240}));
}

TEST_F(Balance, PerPhaseTheLastPhaseIrrigatesWithinItsOwnLimits) {
    // ten degree days a day: phase 2 on day 1, 3 on day 2, 4 from day 3 on
    doc.setScope(Scope::PerPhase);
    struct Row {
        const char* end;
        const char* lower;
        const char* upper;
    };
    // Index 0 is unused. Phases 1 to 3 have limits 0 and 0, so they never call for water; row 4
    // gets no end typed.
    const Row rows[kPhaseRows + 1] = {{}, {"10", "0", "0"}, {"20", "0", "0"}, {"30", "0", "0"}, {nullptr, "95", "100"}};
    for (int k = 1; k <= kPhaseRows; ++k) {
        if (rows[k].end) type(doc, TableId::Phenophase, k, PhaseGddEnd, rows[k].end);
        type(doc, TableId::Phenophase, k, PhaseWaterMin, rows[k].lower);
        type(doc, TableId::Phenophase, k, PhaseWaterMax, rows[k].upper);
    }
    for (int d = 1; d <= 6; ++d) setDay(d, "0", "12", "28");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    // After a per-phase run, strategy 5 holds the limits of the last phase used.
    EXPECT_EQ(doc.strategyValues()[5], (StrategyPair{95, 100}));
    // phases 2 and 3 never irrigate; phase 4 keeps the root zone between
    // 29 and 30 % vol
    const char* const net[] = {"", "", "", "6,2", "2,1", "2,1", "2,2"};
    const char* const moisture[] = {"", "29,", "27,9", "30,", "30,", "30,", "30,"};
    for (int d = 1; d <= 6; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(cell(d, ColNetIrrigation), net[d]);
        EXPECT_EQ(cell(d, ColMoisture), moisture[d]);
    }
}

// Equal field capacity and wilting point leave no available water, and the run is refused at the
// check.
TEST_F(Balance, ASoilWithoutAvailableWaterIsRefusedNotComputed) {
    typeSoil(doc, SoilFieldCapacity, "20");
    typeSoil(doc, SoilWiltingPoint, "20");
    for (int d = 1; d <= 30; ++d) setDay(d, "0", "16", "32");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Stopped);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "il punto di appassimento deve essere inferiore alla capacità di campo");
    // The stop comes before any moisture is computed: no stored value is NaN and the cell stays
    // empty.
    for (int d = 1; d <= 30; ++d) ASSERT_FALSE(std::isnan(doc.dailyValues()[d][ColMoisture])) << d;
    EXPECT_EQ(cell(1, ColMoisture), "");
    EXPECT_FALSE(doc.balanceComputed());
}

TEST(StressShade, HalfwayBetweenWiltingPointAndCriticalMoistureRoundsToEven) {
    // field capacity 30, wilting point 15, critical limit 50: critical moisture 22.5
    EXPECT_EQ(stressShade(18.75f, 22.5f, 15), (Rgb{255, 128, 128}));
    // At the critical moisture the shade is white.
    EXPECT_EQ(stressShade(22.5f, 22.5f, 15), (Rgb{255, 255, 255}));  // at the critical moisture
    EXPECT_EQ(stressShade(22.6f, 22.5f, 15), kWhite);
    EXPECT_EQ(stressShade(15, 22.5f, 15), (Rgb{255, 0, 0}));
    // Below the wilting point the level stays at 0, not below.
    EXPECT_EQ(stressShade(10, 22.5f, 15), (Rgb{255, 0, 0}));  // below the wilting point
    // Critical moisture equal to the wilting point gives full red rather than a division by zero.
    EXPECT_EQ(stressShade(10, 15, 15), (Rgb{255, 0, 0}));     // no available water at all
}

TEST(StressShade, ExactHalvesRoundToTheEvenLevel) {
    // wilting point 10, critical moisture 20: g = 25.5 x - 255, exact in 32
    // bits, so every odd moisture lands on a half
    struct Case {
        float moisture;
        double g;
        std::uint8_t level;
    };
    const Case cases[] = {
        {13, 76.5, 76},    // away from zero would give 77
        {17, 178.5, 178},  // and 179
        {11, 25.5, 26},   {15, 127.5, 128}, {19, 229.5, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moisture);
        // The interpolation must give the exact half, or the shade check would not test the tie.
        ASSERT_EQ(interpolateLine32(0, 255, 10, 20, c.moisture), c.g);  // a true tie
        EXPECT_EQ(stressShade(c.moisture, 20, 10), (Rgb{255, c.level, c.level}));
    }
}

TEST(ActualEvapotranspiration, HalvesHalfwayBetweenWiltingPointAndCriticalMoisture) {
    // ETp 5 × Kc 0.8 = ETm 4. Halfway between wilting point and critical moisture gives half of
    // it, 2; at the critical moisture, all 4.
    EXPECT_FLOAT_EQ(actualEvapotranspiration(5, 0.8f, 18.75f, 22.5f, 15), 2);
    EXPECT_FLOAT_EQ(actualEvapotranspiration(5, 0.8f, 22.5f, 22.5f, 15), 4);
    EXPECT_LT(actualEvapotranspiration(5, 0.8f, 14, 22.5f, 15), 0);  // not clamped below the wilting point
}

}  // namespace
}  // namespace tervo
