/*
 * Tests storeSeasonSummary, which writes one column of the summary table per call from the daily
 * table, the strategy values, the scope and the crop name. Each call then advances summaryColumn
 * and disables the summary command. The fixture starts from the start-up defaults, sets a 100-day
 * season and a crop name through DocumentWriter, and reads back the column just written. The cases
 * cover irrigation totals and counts, the technique rows chosen by each strategy, the per-phase
 * block, yield loss, an empty season and a full table.
 */
#include "core/summary.h"

#include <gtest/gtest.h>

#include "core/startup.h"
#include "document_writer.h"
#include "support/document_input.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

class Summary : public ::testing::Test {
   protected:
    void SetUp() override {
        applyStartupDefaults(doc, "/tmp", ui);
        DocumentWriter w(doc);
        // Sets the season length to 100 days, which fixes the end date written in row 2.
        w.dayCount() = 100;
        w.setCropName("patata comune");
    }
    void applied(int day, const std::string& text) {
        testing::type(doc, TableId::Daily, day, ColAppliedIrrigation, text);
    }
    // Reads the column at summaryColumn; after a store this is the column just written, because
    // the first store writes column 2 and leaves summaryColumn at 2.
    const std::string& at(int row) const { return doc.summary().cell(row, doc.summaryColumn()); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

TEST_F(Summary, EachUseFillsTheNextColumnAndDisablesItself) {
    doc.setCommandEnabled(Command::Summary, true, ui);
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn(), 2);
    EXPECT_FALSE(doc.commandEnabled(Command::Summary));
    EXPECT_EQ(doc.summary().cell(1, 1), "data inizio simulazione");
    EXPECT_EQ(doc.summary().cell(12, 1), "% acqua utile minina");
    EXPECT_EQ(doc.summary().cell(1, 2), "01/05/1999");
    EXPECT_EQ(doc.summary().cell(2, 2), "08/08/1999");  // day 100
    EXPECT_EQ(doc.summary().cell(27, 2), "patata comune");
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn(), 3);
}

TEST_F(Summary, WithoutIrrigationTheSpacingReadsNoIrr) {
    storeSeasonSummary(doc, ui);
    // With no advice and nothing applied, rows 3 and 4 stay empty and row 5 shows the
    // no-irrigation text.
    EXPECT_EQ(at(3), "");
    EXPECT_EQ(at(4), "");
    EXPECT_EQ(at(5), "no irr");
}

TEST_F(Summary, AdvisedAndAppliedIrrigationsAreCountedApart) {
    {
        DocumentWriter w(doc);
        for (int d = 10; d <= 80; d += 10) w.setDaily(d, ColIrrigationAdvice, "30");  // 8 advised
        w.setDaily(50, ColPercolation, "3,2");
        w.setDaily(51, ColPercolation, "1");
    }
    applied(15, "20,5");
    applied(25, "20");
    storeSeasonSummary(doc, ui);
    // Eight advised amounts of 30 give 240, and adding 20.5 and 20 applied gives 280.5; the count
    // is 8 advised plus 2 applied, and percolation is 3.2 plus 1, or 4.2.
    EXPECT_EQ(at(3), "280,5");
    EXPECT_EQ(at(4), "10");
    EXPECT_EQ(at(5), "10,");
    EXPECT_EQ(at(6), "4,2");

    // applied on days that also have advice: still ten irrigations
    applied(15, "");
    applied(25, "");
    // These days already carry advice, yet the count is still 8 plus 2, so a day with both advice
    // and an applied irrigation is counted twice.
    applied(10, "20");
    applied(20, "20");
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(4), "10");
}

TEST_F(Summary, TechniqueRowsByStrategy) {
    {
        DocumentWriter w(doc);
        w.strategyValues()[1] = {80, 30};
        w.strategyValues()[4] = {25, 7};
        w.strategyValues()[5] = {50, 90.5f};
    }
    struct Case {
        int strategy;
        std::vector<std::string> rows7to13;
    } cases[] = {
        {1, {"ETP", "80", "30", "", "", "", ""}},
        {4, {"turnato", " - ", " - ", "25", "7", " - ", " - "}},
        {5, {"Min-Max", " - ", " - ", " - ", " - ", "50", "90,5"}},
        {6, {"asciutto", " - ", " - ", " - ", " - ", " - ", " - "}},
        {0, {"", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The strategy is set directly rather than ticked, so the test can also check 0, the value
        // for no strategy found, which leaves all seven rows empty.
        DocumentWriter(doc).strategy() = static_cast<std::int16_t>(c.strategy);
        storeSeasonSummary(doc, ui);
        for (int row = 7; row <= 13; ++row)
            EXPECT_EQ(at(row), c.rows7to13[static_cast<std::size_t>(row - 7)])
                << "strategy " << c.strategy << " row " << row;
        EXPECT_EQ(at(14), "");  // the per-phase block is not written with the whole cycle
    }
}

TEST_F(Summary, PerPhaseBlockThenTheTechniqueBlockOverwritesIt) {
    doc.setScope(Scope::PerPhase);
    {
        DocumentWriter w(doc);
        w.phaseValues()[1] = {400, 50, 90};
        w.phaseValues()[2] = {800, 60, 95};
        w.phaseValues()[3] = {1200, 55, 90};
        w.phaseValues()[4] = {9999, 40, 80};
        w.strategyValues()[5] = {40, 80};  // the last day's phase
        w.strategy() = 5;
    }
    // With per-phase scope, rows 14 to 25 hold three values for each of the four phases, and the
    // last phase's first value is replaced by the harvest text; rows 7 to 13 are filled from
    // strategy 5.
    storeSeasonSummary(doc, ui);
    const std::vector<std::string> expected = {"Min-Max", " - ", " - ",      " - ", " - ", "40", "80",
                                               "400",     "50",  "90",       "800", "60",  "95", "1200",
                                               "55",      "90",  "raccolta", "40",  "80"};
    for (int row = 7; row <= 25; ++row) EXPECT_EQ(at(row), expected[static_cast<std::size_t>(row - 7)]) << row;

    // With strategy 0 in per-phase scope, row 7 shows the phases label and rows 8 to 13 show
    // dashes instead of staying empty.
    DocumentWriter(doc).strategy() = 0;  // no strategy found yet
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(7), "fenofasi");
    for (int row = 8; row <= 13; ++row) EXPECT_EQ(at(row), " - ");
}

TEST_F(Summary, LossAndAnEmptySeason) {
    {
        DocumentWriter w(doc);
        // The loss is written with one decimal, so 12.345 appears as 12,3.
        w.yieldLoss() = 12.345f;
        // A zero-day season leaves the end date empty and still reports no irrigation.
        w.dayCount() = 0;
    }
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(26), "12,3");
    EXPECT_EQ(at(2), "");
    EXPECT_EQ(at(5), "no irr");
}

TEST_F(Summary, AFullTableRefusesWithAMessageAndChangesNothing) {
    // Starting at 499, one store fills column 500, which is the last one the table accepts.
    DocumentWriter(doc).summaryColumn() = 499;
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn(), 500);
    // The command is enabled again because every store disables it, so the refusal that follows
    // comes from the full table and not from a disabled command.
    doc.setCommandEnabled(Command::Summary, true, ui);
    EXPECT_FALSE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn(), 500);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("Sintesi piena", 0), 0u);
}

}  // namespace
}  // namespace tervo
