// Speed of the balance: one 366-day season with every strategy, text cells
// included, and tervo-batch run as a whole process on an example season.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/balance.h"
#include "support/recording_ui.h"
#include "core/startup.h"

namespace {

using namespace tervo;

SimulationDocument fullYear(int strategy) {
    SimulationDocument doc;
    RecordingUserInterface ui;
    applyStartupDefaults(doc, "/tmp", ui);
    doc.etpSettings = {40.6f, 0.0023, 17.8, 0.5};
    for (auto& m : doc.irrigationMethods) m = {"Goccia", 0.9f};
    const char* plant[] = {"", "2", "30", "400", "1000", "1800", "0,5", "1,15", "65"};
    for (int r = 1; r <= kPlantRows; ++r) doc.plantParameters[r] = plant[r];
    doc.soilParameters[1] = "32";
    doc.soilParameters[2] = "15";
    doc.technique.maxIrrigationDepth = "0,5";
    const char* pairs[7][2] = {{"", ""}, {"80", "30"}, {"80", "30"}, {"80", "30"}, {"25", "7"}, {"50", "90"}, {"", ""}};
    for (int r = 1; r <= 6; ++r) doc.technique.strategyRows[r] = {pairs[r][0], pairs[r][1]};
    for (int r = 1; r <= 5; ++r) doc.technique.setStrategyTick(r, r == strategy);
    if (strategy == 6) doc.technique.setStrategyTick(6, true);
    for (int d = 1; d <= kMaxDays; ++d) {
        // a smooth Mediterranean year with a rainy day a week
        const double t = 2 * 3.14159265358979 * (d - 20) / 365.0;
        doc.daily.setCell(d, ColRain, d % 7 == 0 ? "12,4" : "0");
        doc.daily.setCell(d, ColTMin, doc.numberText(static_cast<float>(10 - 8 * std::cos(t))));
        doc.daily.setCell(d, ColTMax, doc.numberText(static_cast<float>(21 - 10 * std::cos(t))));
    }
    doc.daily.setIrrigationBlocked(100, true);
    return doc;
}

void BM_Balance366Days(benchmark::State& state) {
    SimulationDocument doc = fullYear(static_cast<int>(state.range(0)));
    RecordingUserInterface ui;
    for (auto _ : state) {
        const BalanceOutcome outcome = runBalance(doc, ui);
        benchmark::DoNotOptimize(outcome);
        if (doc.dayCount != kMaxDays) state.SkipWithError("the season is not 366 days long");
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
