// Why each day's advice is what it is: one Italian sentence with the numbers
// the decision was made on, for every kind of day.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "document_writer.h"
#include "season_fixture.h"
#include "support/document_input.h"

namespace tervo {
namespace {

// The scheduler alone, on a soil of field capacity 30 and wilting point 10,
// a root zone of 0,5 m holding 120 mm.
class AdviceReason : public testing::SeasonFixture {
   protected:
    // The fixture's setup runs first so these values override it. With field capacity 30 and
    // wilting point 10, 0,5 m holds 50 mm at the wilting point plus 100 mm of available water, so
    // a share p sits at 50 + p mm: 50 % is 100, 60 % 110, 90 % 140, 95 % 145.
    void SetUp() override {
        SeasonFixture::SetUp();
        crop.rootDepth = 0.5f;
        run.water = 120;
    }
    // Types the pair as a user would and also stores its numbers in the strategy values, which
    // decide reads with no balance run to copy them there.
    void strategy(int row, const char* x, const char* y) {
        testing::typeStrategy(doc, row, x, y);
        DocumentWriter(doc).strategyValues()[static_cast<std::size_t>(row)] = {toNumber(x), toNumber(y)};
    }
    // Returns a reference into the document, so each check compares it before the next decision.
    const std::string& decide(int day) {
        decideIrrigation(day, scheduler, run, crop, 30, 10, doc);
        return doc.daily().adviceReason(day);
    }

    SchedulerState scheduler;
    BalanceRun run;
    CropState crop;
};

TEST_F(AdviceReason, TheDeficitStrategiesTellTheSumTheThresholdAndTheShare) {
    struct Case {
        int strategy;
        float deficit;
        const char* reason;
    };
    // With share 80 and threshold 30: 31,2 × 0,8 = 24,96, written as 25 mm netti. A sum of exactly
    // 30 is not over the threshold, and -4,25 is written with one decimal as -4,3.
    const Case cases[] = {
        {1, 31.2f, "Deficit di ETp cumulato 31,2 mm oltre la soglia di 30 mm: si apporta il 80% (25 mm netti)"},
        {2, 31.2f, "Deficit di ETm cumulato 31,2 mm oltre la soglia di 30 mm: si apporta il 80% (25 mm netti)"},
        {3, 31.2f, "Deficit di ETr cumulato 31,2 mm oltre la soglia di 30 mm: si apporta il 80% (25 mm netti)"},
        {1, 30, "Deficit di ETp cumulato 30 mm, non oltre la soglia di 30 mm: nessuna irrigazione"},
        {3, -4.25f, "Deficit di ETr cumulato -4,3 mm, non oltre la soglia di 30 mm: nessuna irrigazione"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        strategy(c.strategy, "80", "30");
        // Emptied each case so a sum set for one strategy never feeds another; slot 0 of sums is
        // unused.
        scheduler = {};
        float* sums[4] = {nullptr, &scheduler.cumEtpDeficit, &scheduler.cumEtmDeficit, &scheduler.cumEtrDeficit};
        *sums[c.strategy] = c.deficit;
        EXPECT_EQ(decide(5), c.reason);
        // The same sentence is the tooltip of the day's net-irrigation and advice cells, and not
        // of other columns such as ETp.
        EXPECT_EQ(doc.daily().toolTip(5, ColNetIrrigation), c.reason);
        EXPECT_EQ(doc.daily().toolTip(5, ColIrrigationAdvice), c.reason);
        EXPECT_EQ(doc.daily().toolTip(5, ColEtp), "");
    }
}

TEST_F(AdviceReason, TheFixedTurnTellsTheDaysSinceTheLastIrrigation) {
    strategy(4, "25", "3");
    // The scheduler starts empty, so day n counts n days since the last intervention and only day
    // 3 reaches the turn.
    EXPECT_EQ(decide(1), "1 giorno dall'ultimo intervento, turno di 3 giorni: nessuna irrigazione");
    EXPECT_EQ(decide(2), "2 giorni dall'ultimo intervento, turno di 3 giorni: nessuna irrigazione");
    EXPECT_EQ(decide(3), "3 giorni dall'ultimo intervento, turno di 3 giorni: si apportano 25 mm");
}

TEST_F(AdviceReason, TheBandTellsTheWaterAndBothLimits) {
    // field capacity 30, wilting point 10, 0,5 m: 50 % is 100 mm, 90 % is 140 mm
    strategy(5, "50", "90");
    run.water = 100;
    EXPECT_EQ(decide(1),
              "Acqua nel suolo 100 mm non oltre il limite inferiore 100 mm (50% dell'acqua utile): si riporta a "
              "140 mm (90%), 40 mm netti");
    run.water = 120.04f;
    EXPECT_EQ(decide(2),
              "Acqua nel suolo 120 mm sopra il limite inferiore 100 mm (50% dell'acqua utile): nessuna irrigazione");
    // limits the wrong way round: the amount is negative and carried on
    strategy(5, "90", "50");
    run.water = 130;
    EXPECT_EQ(decide(3),
              "Acqua nel suolo 130 mm non oltre il limite inferiore 140 mm (90% dell'acqua utile), ma il limite "
              "superiore 100 mm (50%) è più basso: la quantità negativa di -30 mm passa ai giorni seguenti");
}

TEST_F(AdviceReason, PerPhaseTheBandNamesThePhase) {
    doc.setScope(Scope::PerPhase);
    // In per-phase scope the band comes from this phase row: 60 % is 110 mm, 95 % is 145 mm, so
    // 100 mm gets 45 net.
    DocumentWriter(doc).phaseValues()[2] = {800, 60, 95};
    crop.phase = 2;
    run.water = 100;
    EXPECT_EQ(decide(1),
              "Acqua nel suolo 100 mm non oltre il limite inferiore 110 mm (60% dell'acqua utile, fenofase 2): si "
              "riporta a 145 mm (95%), 45 mm netti");
}

TEST_F(AdviceReason, ABlockedDayTellsWhatWasWithheld) {
    strategy(1, "100", "20");
    // The blocked day still states the whole decision, 24,5 × 100 % over the threshold 20, but
    // leaves the net cell empty.
    testing::blockDay(doc, 4);
    scheduler.cumEtpDeficit = 24.5f;
    EXPECT_EQ(decide(4),
              "Giorno bloccato: Deficit di ETp cumulato 24,5 mm oltre la soglia di 20 mm: si apporta il 100% "
              "(24,5 mm netti); il consiglio di 24,5 mm netti non è dato");
    EXPECT_EQ(doc.daily().cell(4, ColNetIrrigation), "");
    scheduler.cumEtpDeficit = 3;
    testing::blockDay(doc, 5);
    EXPECT_EQ(decide(5),
              "Giorno bloccato: Deficit di ETp cumulato 3 mm, non oltre la soglia di 20 mm: nessuna irrigazione");
}

TEST_F(AdviceReason, BeforeTheFirstAllowedDayAndWithoutStrategy) {
    doc.setFirstIrrigationDay("10");
    // Day 10 is allowed, but no strategy is typed in this test, so «nessuna» decides.
    EXPECT_EQ(decide(9), "Irrigazione non ancora consentita: si comincia dal giorno 10");
    EXPECT_EQ(decide(10), "Strategia «nessuna»: nessuna irrigazione");
}

TEST_F(AdviceReason, ABalanceGivesEveryDayOfTheSeasonAReasonAndNoneAfterIt) {
    for (int day = 1; day <= 20; ++day) setDay(day, "0", "14", "30");
    testing::typeStrategy(doc, 2, "100", "10");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    for (int day = 1; day <= 20; ++day) EXPECT_FALSE(doc.daily().adviceReason(day).empty()) << day;
    EXPECT_TRUE(doc.daily().adviceReason(21).empty());
    // a shorter season afterwards leaves no reason on the days it dropped
    testing::type(doc, TableId::Daily, 11, ColTMin, "");
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    EXPECT_TRUE(doc.daily().adviceReason(15).empty());
}

}  // namespace
}  // namespace tervo
