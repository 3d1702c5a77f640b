#include "core/summary.h"

#include <gtest/gtest.h>

#include "support/recording_ui.h"
#include "core/startup.h"

namespace tervo {
namespace {

class Summary : public ::testing::Test {
   protected:
    void SetUp() override {
        applyStartupDefaults(doc, "/tmp", ui);
        doc.dayCount = 100;
        doc.cropName = "patata comune";
    }
    const std::string& at(int row) const { return doc.summary.cell(row, doc.summaryColumn); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

TEST_F(Summary, EachUseFillsTheNextColumnAndDisablesItself) {
    doc.setCommandEnabled(Command::Summary, true, ui);
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn, 2);
    EXPECT_FALSE(doc.commandEnabled(Command::Summary));
    EXPECT_EQ(doc.summary.cell(1, 1), "data inizio simulazione");
    EXPECT_EQ(doc.summary.cell(12, 1), "% acqua utile minina");
    EXPECT_EQ(doc.summary.cell(1, 2), "01/05/1999");
    EXPECT_EQ(doc.summary.cell(2, 2), "08/08/1999");  // day 100
    EXPECT_EQ(doc.summary.cell(27, 2), "patata comune");
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn, 3);
}

TEST_F(Summary, WithoutIrrigationTheSpacingReadsNoIrr) {
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(3), "");
    EXPECT_EQ(at(4), "");
    EXPECT_EQ(at(5), "no irr");
}

TEST_F(Summary, AdvisedAndAppliedIrrigationsAreCountedApart) {
    for (int d = 10; d <= 80; d += 10) doc.daily.setCell(d, ColIrrigationAdvice, "30");  // 8 advised
    doc.daily.setCell(15, ColAppliedIrrigation, "20,5");
    doc.daily.setCell(25, ColAppliedIrrigation, "20");
    doc.daily.setCell(50, ColPercolation, "3,2");
    doc.daily.setCell(51, ColPercolation, "1");
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(3), "280,5");
    EXPECT_EQ(at(4), "10");
    EXPECT_EQ(at(5), "10,");
    EXPECT_EQ(at(6), "4,2");

    // applied on days that also have advice: still ten irrigations
    doc.daily.setCell(15, ColAppliedIrrigation, "");
    doc.daily.setCell(25, ColAppliedIrrigation, "");
    doc.daily.setCell(10, ColAppliedIrrigation, "20");
    doc.daily.setCell(20, ColAppliedIrrigation, "20");
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(4), "10");
}

TEST_F(Summary, TechniqueRowsByStrategy) {
    doc.strategyValues[1] = {80, 30};
    doc.strategyValues[4] = {25, 7};
    doc.strategyValues[5] = {50, 90.5f};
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
        doc.strategy = static_cast<std::int16_t>(c.strategy);
        storeSeasonSummary(doc, ui);
        for (int row = 7; row <= 13; ++row)
            EXPECT_EQ(at(row), c.rows7to13[static_cast<std::size_t>(row - 7)])
                << "strategy " << c.strategy << " row " << row;
        EXPECT_EQ(at(14), "");  // the per-phase block is not written with the whole cycle
    }
}

TEST_F(Summary, PerPhaseBlockThenTheTechniqueBlockOverwritesIt) {
    doc.technique.scope = Scope::PerPhase;
    doc.phaseValues[1] = {400, 50, 90};
    doc.phaseValues[2] = {800, 60, 95};
    doc.phaseValues[3] = {1200, 55, 90};
    doc.phaseValues[4] = {9999, 40, 80};
    doc.strategyValues[5] = {40, 80};  // the last day's phase
    doc.strategy = 5;
    storeSeasonSummary(doc, ui);
    const std::vector<std::string> expected = {"Min-Max", " - ", " - ",      " - ", " - ", "40", "80",
                                               "400",     "50",  "90",       "800", "60",  "95", "1200",
                                               "55",      "90",  "raccolta", "40",  "80"};
    for (int row = 7; row <= 25; ++row) EXPECT_EQ(at(row), expected[static_cast<std::size_t>(row - 7)]) << row;

    doc.strategy = 0;  // no strategy found yet
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(7), "fenofasi");
    for (int row = 8; row <= 13; ++row) EXPECT_EQ(at(row), " - ");
}

TEST_F(Summary, LossAndAnEmptySeason) {
    doc.yieldLoss = 12.345f;
    doc.dayCount = 0;
    storeSeasonSummary(doc, ui);
    EXPECT_EQ(at(26), "12,3");
    EXPECT_EQ(at(2), "");
    EXPECT_EQ(at(5), "no irr");
}

TEST_F(Summary, AFullTableRefusesWithAMessageAndChangesNothing) {
    doc.summaryColumn = 499;
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn, 500);
    doc.setCommandEnabled(Command::Summary, true, ui);
    EXPECT_FALSE(storeSeasonSummary(doc, ui));
    EXPECT_EQ(doc.summaryColumn, 500);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("Sintesi piena", 0), 0u);
}

}  // namespace
}  // namespace tervo
