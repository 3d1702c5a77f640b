// Every shipped season opens and computes without a message, survives a save
// and a new open unchanged, and ends no later than its crop's harvest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/balance.h"
#include "core/summary.h"
#include "io/settings_files.h"
#include "io/sim_file.h"
#include "support/document_input.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> exampleSeasons() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(fs::path(TERVO_DATA_DIR) / "examples"))
        if (entry.path().extension() == ".sim") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Opens a season in a freshly started document.
SimulationDocument opened(const fs::path& path, RecordingUserInterface& ui) {
    SimulationDocument doc;
    FileError error;
    EXPECT_TRUE(startUp(doc, TERVO_DATA_DIR, ui, error)) << error.message();
    EXPECT_TRUE(openSimulation(doc, ui, path.string()));
    return doc;
}

class ExampleSeason : public ::testing::TestWithParam<fs::path> {};

TEST_P(ExampleSeason, OpensComputesAndRoundTrips) {
    RecordingUserInterface ui;
    SimulationDocument doc = opened(GetParam(), ui);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().title << ": " << ui.messages.front().prompt;
    ASSERT_TRUE(doc.balanceComputed());
    EXPECT_GE(doc.dayCount(), 90);  // the shortest, the melon of 2012, ends at harvest on day 90
    EXPECT_GE(doc.yieldLoss(), 0);
    EXPECT_LT(doc.yieldLoss(), 100);

    const fs::path copy = fs::temp_directory_path() / ("tervo-roundtrip-" + GetParam().filename().string());
    std::string dialogName;
    ASSERT_TRUE(saveSimulation(doc, ui, copy.string(), dialogName));
    RecordingUserInterface ui2;
    SimulationDocument again = opened(copy, ui2);
    fs::remove(copy);

    EXPECT_EQ(again.cropName(), doc.cropName());
    EXPECT_EQ(again.startDateText(), doc.startDateText());
    EXPECT_EQ(again.dayCount(), doc.dayCount());
    EXPECT_EQ(again.scope(), doc.scope());
    EXPECT_EQ(again.strategy(), doc.strategy());
    EXPECT_EQ(again.methodIndex(), doc.methodIndex());
    EXPECT_EQ(again.maxIrrigationDepth(), doc.maxIrrigationDepth());
    for (int r = 1; r <= kSoilRows; ++r) EXPECT_EQ(again.soil().value(r), doc.soil().value(r)) << r;
    for (int r = 1; r <= kPlantRows; ++r) EXPECT_EQ(again.plant().value(r), doc.plant().value(r)) << r;
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(again.strategies().ticked(r), doc.strategies().ticked(r)) << r;
        EXPECT_EQ(again.strategyValues()[r].x, doc.strategyValues()[r].x) << r;
        EXPECT_EQ(again.strategyValues()[r].y, doc.strategyValues()[r].y) << r;
    }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(again.phaseValues()[k].gddEnd, doc.phaseValues()[k].gddEnd) << k;
        EXPECT_EQ(again.phaseValues()[k].availableWaterMin, doc.phaseValues()[k].availableWaterMin) << k;
        EXPECT_EQ(again.phaseValues()[k].availableWaterMax, doc.phaseValues()[k].availableWaterMax) << k;
    }
    for (int day = 1; day <= doc.dayCount(); ++day) {
        for (int c = 0; c < kDailyColumns; ++c)
            ASSERT_EQ(again.daily().cell(day, c), doc.daily().cell(day, c)) << "day " << day << " column " << c;
        ASSERT_EQ(again.daily().irrigationBlocked(day), doc.daily().irrigationBlocked(day)) << day;
        ASSERT_EQ(again.daily().stressShade(day), doc.daily().stressShade(day)) << day;
        for (int c = 1; c < kDailyColumns; ++c)
            ASSERT_EQ(again.dailyValues()[day][c], doc.dailyValues()[day][c]) << "day " << day << " column " << c;
    }
    EXPECT_EQ(again.yieldLoss(), doc.yieldLoss());
    EXPECT_EQ(again.resultMessage(), doc.resultMessage());
}

// A season ends on the day its crop's thermal sum reaches the harvest sum, or
// earlier when the measured weather ends first; either way the crop has
// flowered by then.
TEST_P(ExampleSeason, EndsNoLaterThanHarvestAndAfterFlowering) {
    RecordingUserInterface ui;
    SimulationDocument doc = opened(GetParam(), ui);
    ASSERT_TRUE(doc.balanceComputed());
    const float flowering = toNumber(doc.plant().value(PlantGddFlowering));
    const float harvest = toNumber(doc.plant().value(PlantGddHarvest));
    const int last = doc.dayCount();
    ASSERT_GE(last, 2);
    EXPECT_LT(doc.dailyValues()[last - 1][ColGddCum], harvest) << "the season goes on after harvest";
    EXPECT_GE(doc.dailyValues()[last][ColGddCum], flowering) << "the season stops before flowering";
}

// The seasons hold measured weather only: their last days are not a copy of an
// earlier stretch of the same season (the way a series is filled to length).
// A tail of three days or more counts; one or two days can match by chance.
TEST_P(ExampleSeason, WeatherDoesNotEndWithRepeatedDays) {
    RecordingUserInterface ui;
    SimulationDocument doc = opened(GetParam(), ui);
    const int n = doc.dayCount();
    const auto sameWeather = [&doc](int a, int b) {
        return doc.daily().cell(a, ColRain) == doc.daily().cell(b, ColRain) &&
               doc.daily().cell(a, ColTMin) == doc.daily().cell(b, ColTMin) &&
               doc.daily().cell(a, ColTMax) == doc.daily().cell(b, ColTMax);
    };
    for (int length = 3; 2 * length <= n; ++length) {
        const int tail = n - length + 1;  // first day of the tail
        for (int first = 1; first + length <= tail; ++first) {
            int d = 0;
            while (d < length && sameWeather(first + d, tail + d)) ++d;
            if (d == length) {
                ADD_FAILURE() << "days " << tail << " to " << n << " repeat days " << first << " to "
                              << first + length - 1;
                return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleSeason, ::testing::ValuesIn(exampleSeasons()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); });

TEST(ExampleSeasons, AllStrategiesOfOneSeasonSideBySide) {
    RecordingUserInterface ui;
    SimulationDocument doc;
    FileError error;
    ASSERT_TRUE(startUp(doc, TERVO_DATA_DIR, ui, error));
    const fs::path season = fs::path(TERVO_DATA_DIR) / "examples" / "patata_tardiva_foggia_2012.sim";
    for (int row = 1; row <= 6; ++row) {
        ASSERT_TRUE(openSimulation(doc, ui, season.string()));
        testing::type(doc, TableId::Strategy, row, StrategyTick, "1");
        ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
        ASSERT_TRUE(storeSeasonSummary(doc, ui));
    }
    const char* labels[] = {"", "ETP", "ETM", "ETR", "turnato", "Min-Max", "asciutto"};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(doc.summary().cell(7, row + 1), labels[row]);
        const float loss = toNumber(doc.summary().cell(26, row + 1));
        EXPECT_GE(loss, 0);
        if (row < 6) {
            EXPECT_NE(doc.summary().cell(5, row + 1), "no irr") << row;
        }
    }
    EXPECT_EQ(doc.summary().cell(5, 7), "no irr");  // dry farming
    // a dry year without irrigation loses more than any irrigated run
    const float dry = toNumber(doc.summary().cell(26, 7));
    for (int row = 1; row <= 5; ++row) EXPECT_GT(dry, toNumber(doc.summary().cell(26, row + 1))) << row;
}

}  // namespace
}  // namespace tervo
