#include "core/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_ui.h"

namespace tervo {
namespace {

TEST(WithTrailingSeparator, AppendsOneOnlyWhenMissing) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/opt/tervo", "/opt/tervo/"},
        {"/opt/tervo/", "/opt/tervo/"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(withTrailingSeparator(c.in), c.out);
    }
}

class StartupDefaults : public ::testing::Test {
   protected:
    void SetUp() override { applyStartupDefaults(doc, "/opt/tervo", ui); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

TEST_F(StartupDefaults, PutsEveryDefaultInPlace) {
    EXPECT_EQ(doc.programDirectory, "/opt/tervo/");
    EXPECT_EQ(doc.statusText, "Coltura: non selezionata");
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(), "Coltura: non selezionata");
    EXPECT_EQ(doc.summaryColumn, 1);
    EXPECT_FALSE(doc.commandEnabled(Command::Balance));
    EXPECT_TRUE(doc.plantParameters[PlantBaseTemperature].empty());
    EXPECT_EQ(doc.minimumRootDepth, 0.2f);
    EXPECT_EQ(doc.startDateText, "01/05/99");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StartupDefaults, TicksOnlyTheNoStrategyRow) {
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(doc.technique.strategyTicked(row)) << "row " << row;
    EXPECT_TRUE(doc.technique.strategyTicked(6));
}

TEST_F(StartupDefaults, LabelsTheSeasonFromFirstMay1999) {
    EXPECT_EQ(doc.daily.cell(1, ColDate), "01/05/1999");
    EXPECT_EQ(doc.daily.cell(2, ColDate), "02/05/1999");
    EXPECT_EQ(doc.daily.cell(305, ColDate), "29/02/2000");
    EXPECT_EQ(doc.daily.cell(306, ColDate), "01/03/2000");
    EXPECT_EQ(doc.daily.cell(366, ColDate), "30/04/2000");
    EXPECT_EQ(doc.startDate, (Date{std::chrono::year{1999}, std::chrono::month{5}, std::chrono::day{1}}));
    EXPECT_EQ(dayDate(doc, 305), (Date{std::chrono::year{2000}, std::chrono::month{2}, std::chrono::day{29}}));
}

TEST_F(StartupDefaults, NewStartDateRelabelsEveryRow) {
    ASSERT_TRUE(setStartDate(doc, "01/01/2000"));
    EXPECT_EQ(doc.startDateText, "01/01/2000");
    EXPECT_EQ(doc.daily.cell(1, ColDate), "01/01/2000");
    EXPECT_EQ(doc.daily.cell(60, ColDate), "29/02/2000");
    EXPECT_EQ(doc.daily.cell(366, ColDate), "31/12/2000");
}

TEST_F(StartupDefaults, TextThatIsNotADateIsRefused) {
    EXPECT_FALSE(setStartDate(doc, "abc"));
    EXPECT_EQ(doc.startDateText, "01/05/99");
    EXPECT_EQ(doc.daily.cell(1, ColDate), "01/05/1999");
    EXPECT_EQ(doc.daily.cell(366, ColDate), "30/04/2000");
}

// ---------------------------------------------------------------------------
// The strategy ticks: row 6 ("nessuna") is ticked exactly when none of 1-5 is.

TEST(StrategyTicks, AFreshDocumentTicksRowSix) {
    SimulationDocument doc;
    EXPECT_TRUE(doc.technique.strategyTicked(6));
    EXPECT_EQ(doc.technique.firstTickedStrategy(), 6);
}

TEST(StrategyTicks, RowSixFollowsRowsOneToFive) {
    IrrigationTechnique t;
    t.setStrategyTick(3, true);
    EXPECT_TRUE(t.strategyTicked(3));
    EXPECT_FALSE(t.strategyTicked(6));
    EXPECT_EQ(t.firstTickedStrategy(), 3);

    t.setStrategyTick(3, false);
    EXPECT_FALSE(t.strategyTicked(3));
    EXPECT_TRUE(t.strategyTicked(6));
}

TEST(StrategyTicks, TickingAnotherRowKeepsTheFirstAndRowSixStaysOff) {
    IrrigationTechnique t;
    t.setStrategyTick(4, true);
    t.setStrategyTick(2, true);
    EXPECT_TRUE(t.strategyTicked(2));
    EXPECT_TRUE(t.strategyTicked(4));
    EXPECT_FALSE(t.strategyTicked(6));
    EXPECT_EQ(t.firstTickedStrategy(), 2);

    t.setStrategyTick(2, false);
    EXPECT_FALSE(t.strategyTicked(6));  // row 4 still ticked
    t.setStrategyTick(4, false);
    EXPECT_TRUE(t.strategyTicked(6));
}

TEST(StrategyTicks, TickingRowSixClearsTheOthersClearingItChangesNothing) {
    IrrigationTechnique t;
    t.setStrategyTick(1, true);
    t.setStrategyTick(5, true);

    t.setStrategyTick(6, false);
    EXPECT_TRUE(t.strategyTicked(1));
    EXPECT_TRUE(t.strategyTicked(5));
    EXPECT_FALSE(t.strategyTicked(6));

    t.setStrategyTick(6, true);
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(t.strategyTicked(row)) << "row " << row;
    EXPECT_TRUE(t.strategyTicked(6));

    t.setStrategyTick(6, false);
    EXPECT_TRUE(t.strategyTicked(6));
}

}  // namespace
}  // namespace tervo
