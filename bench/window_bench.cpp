// The window's speed, offscreen: from the click on "calcolo bilancio" to the
// daily grid repainted for a 366-day season, the start-up to the window
// shown, and the memory of the window with that season open.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <filesystem>
#include <memory>

#include "io/crop_file.h"
#include "io/settings_files.h"
#include "support/files.h"
#include "support/recording_ui.h"
#include "ui/chart_panel.h"
#include "ui/file_chooser.h"
#include "ui/grid.h"
#include "ui/main_window.h"
#include "ui/resources.h"

namespace {

using namespace tervo;

// A program folder of its own, so that the column options written at start-up
// do not touch the build's.
const std::filesystem::path& programFolder() {
    static testing::TempDir dir("tervo-bench");
    static const bool copied = [] {
        for (const auto& entry : std::filesystem::directory_iterator(TERVO_BIN_DIR)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".ini" || extension == ".txt"))
                std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
        return true;
    }();
    (void)copied;
    return dir.path();
}

struct Window {
    Window() : doc(Locale::italian()) {
        FileError error;
        started = startProgram(doc, programFolder().string(), ui, error);
        window = std::make_unique<ui::MainWindow>(doc, ui, files);
        window->resize(1280, 860);
        window->show();
        QApplication::processEvents();
    }
    // A whole year of weather typed in, the common potato, 80 % of the ETm
    // deficit every 30 mm, computed once.
    bool openYear() {
        {
            SimulationDocument::Batch batch(doc);
            for (int d = 1; d <= kMaxDays; ++d) {
                const double t = 2 * 3.14159265358979 * (d - 20) / 365.0;
                doc.edit(TableId::Daily, d, ColRain, d % 7 == 0 ? "12,4" : "0", ui);
                doc.edit(TableId::Daily, d, ColTMin, doc.numberText(static_cast<float>(10 - 8 * std::cos(t))), ui);
                doc.edit(TableId::Daily, d, ColTMax, doc.numberText(static_cast<float>(21 - 10 * std::cos(t))), ui);
            }
            doc.edit(TableId::Soil, SoilFieldCapacity, 1, "32", ui);
            doc.edit(TableId::Soil, SoilWiltingPoint, 1, "15", ui);
            doc.edit(TableId::Strategy, 2, StrategyX, "80", ui);
            doc.edit(TableId::Strategy, 2, StrategyY, "30", ui);
            doc.edit(TableId::Strategy, 2, StrategyTick, "1", ui);
        }
        if (!loadCropFile(doc, ui, "PatataComune.txt", true)) return false;
        balance()->click();
        QApplication::processEvents();
        return doc.dayCount() == kMaxDays && ui.messages.empty();
    }
    QPushButton* balance() const { return window->findChild<QPushButton*>(QStringLiteral("Command2")); }

    SimulationDocument doc;
    RecordingUserInterface ui;
    ui::QtFileChooser files;
    bool started = false;
    std::unique_ptr<ui::MainWindow> window;
};

// First, while nothing else has grown the process yet.
void BM_PeakMemoryWithASeasonOpen(benchmark::State& state) {
    Window w;
    if (!w.started || !w.openYear()) return state.SkipWithError("the year could not be prepared");
    for (auto _ : state) w.window->repaint();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}
BENCHMARK(BM_PeakMemoryWithASeasonOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BalanceClickToDailyGridRepainted(benchmark::State& state) {
    Window w;
    if (!w.started || !w.openYear()) return state.SkipWithError("the year could not be prepared");
    ui::Grid* daily = w.window->grid(TableId::Daily);
    for (auto _ : state) {
        w.balance()->click();
        daily->viewport()->repaint();  // paints now, as the next frame would
    }
}
BENCHMARK(BM_BalanceClickToDailyGridRepainted)->Unit(benchmark::kMillisecond);

// The "Grafico" tab drawn again after a balance of a whole year.
void BM_ChartsRedrawnAfterABalance(benchmark::State& state) {
    Window w;
    if (!w.started || !w.openYear()) return state.SkipWithError("the year could not be prepared");
    auto* panel = w.window->findChild<ui::ChartPanel*>(QStringLiteral("grafico"));
    w.window->tabs()->setCurrentWidget(panel);
    for (auto _ : state) {
        panel->redraw();
        panel->repaint();
    }
    if (!panel->showingCharts()) state.SkipWithError("no charts were drawn");
}
BENCHMARK(BM_ChartsRedrawnAfterABalance)->Unit(benchmark::kMillisecond);

// A year of rain, Tmin and Tmax pasted at day 1 from a spreadsheet's text.
void BM_Paste366DaysOfThreeColumns(benchmark::State& state) {
    Window w;
    if (!w.started) return state.SkipWithError("start-up failed");
    QString texts[2];
    for (int variant = 0; variant < 2; ++variant)
        for (int d = 1; d <= kMaxDays; ++d)
            texts[variant] +=
                QStringLiteral("%1\t%2\t%3\r\n")
                    .arg(d % 7 == variant ? QStringLiteral("12,4") : QStringLiteral("0"))
                    .arg(QString::number(10 + d % 5 + variant).replace(QLatin1Char('.'), QLatin1Char(',')))
                    .arg(QString::number(22 + d % 3).replace(QLatin1Char('.'), QLatin1Char(',')));
    ui::Grid* daily = w.window->grid(TableId::Daily);
    daily->setActiveCell(ColRain, 1);
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(texts[variant]);
        variant = 1 - variant;
        state.ResumeTiming();
        emit daily->pasteRequested();
    }
    if (w.doc.daily().cell(kMaxDays, ColTMax).empty()) state.SkipWithError("the paste did not reach day 366");
}
BENCHMARK(BM_Paste366DaysOfThreeColumns)->Unit(benchmark::kMillisecond);

void BM_StartUpToWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        Window w;
        if (!w.started) return state.SkipWithError("start-up failed");
        w.window->repaint();
    }
}
BENCHMARK(BM_StartUpToWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::loadResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
