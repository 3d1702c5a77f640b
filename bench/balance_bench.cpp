// Speed of the balance: one 366-day season with every strategy, text cells
// included, and tervo-batch run as a whole process on an example season.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/balance.h"
#include "core/document.h"
#include "core/startup.h"
#include "support/recording_ui.h"

namespace {

using namespace tervo;

// Types a cell as the user would; a refused edit is noted in error.
void typeCell(SimulationDocument& doc, TableId table, int row, int column, const std::string& text, UserInterface& ui,
              std::string& error) {
    const EditResult result = doc.edit(table, row, column, text, ui);
    if (!result && error.empty())
        error = std::string(tableName(table)) + " (" + std::to_string(row) + ", " + std::to_string(column) + ") \"" +
                text + "\": " + result.reason;
}

SimulationDocument fullYear(int strategy, std::string& error) {
    SimulationDocument doc;
    RecordingUserInterface ui;
    applyStartupDefaults(doc, "/tmp", ui);
    doc.setEtpSettings({40.6f, 0.0023, 17.8, 0.5});
    IrrigationMethods methods;
    methods.fill({"Goccia", 0.9f});
    doc.setIrrigationMethods(methods);
    const char* plant[] = {"", "2", "30", "400", "1000", "1800", "0,5", "1,15", "65"};
    for (int r = 1; r <= kPlantRows; ++r) typeCell(doc, TableId::Plant, r, 1, plant[r], ui, error);
    typeCell(doc, TableId::Soil, SoilFieldCapacity, 1, "32", ui, error);
    typeCell(doc, TableId::Soil, SoilWiltingPoint, 1, "15", ui, error);
    typeCell(doc, TableId::MaxDepth, 1, 1, "0,5", ui, error);
    const char* pairs[6][2] = {{"", ""}, {"80", "30"}, {"80", "30"}, {"80", "30"}, {"25", "7"}, {"50", "90"}};
    for (int r = 1; r < kStrategyNone; ++r) {
        typeCell(doc, TableId::Strategy, r, StrategyX, pairs[r][0], ui, error);
        typeCell(doc, TableId::Strategy, r, StrategyY, pairs[r][1], ui, error);
    }
    typeCell(doc, TableId::Strategy, strategy, StrategyTick, "1", ui, error);
    for (int d = 1; d <= kMaxDays; ++d) {
        // a smooth Mediterranean year with a rainy day a week
        const double t = 2 * 3.14159265358979 * (d - 20) / 365.0;
        typeCell(doc, TableId::Daily, d, ColRain, d % 7 == 0 ? "12,4" : "0", ui, error);
        typeCell(doc, TableId::Daily, d, ColTMin, doc.numberText(static_cast<float>(10 - 8 * std::cos(t))), ui, error);
        typeCell(doc, TableId::Daily, d, ColTMax, doc.numberText(static_cast<float>(21 - 10 * std::cos(t))), ui, error);
    }
    if (!doc.edit(TableId::Daily, 100, ColIrrigationAdvice, "1", ui, CellPart::BlockedMark) && error.empty())
        error = "day 100 could not be blocked";
    return doc;
}

void BM_Balance366Days(benchmark::State& state) {
    std::string error;
    SimulationDocument doc = fullYear(static_cast<int>(state.range(0)), error);
    if (!error.empty()) {
        state.SkipWithError(("edit refused: " + error).c_str());
        return;
    }
    RecordingUserInterface ui;
    for (auto _ : state) {
        const BalanceOutcome outcome = runBalance(doc, ui);
        benchmark::DoNotOptimize(outcome);
        if (doc.dayCount() != kMaxDays) state.SkipWithError("the season is not 366 days long");
    }
    // time per simulated day
    state.counters["per_day"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMaxDays,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Balance366Days)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

void BM_BatchRunProcess(benchmark::State& state) {
    const std::string command =
        std::string(TERVO_BATCH) + " run " + TERVO_BIN_DIR + "/examples/patata_comune_foggia_2005.sim >/dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("tervo-batch run failed");
    }
}
BENCHMARK(BM_BatchRunProcess)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
