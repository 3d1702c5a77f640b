// libFuzzer target: the bytes as pasted text and as a weather file. As a
// paste they are split into a block of cells and pasted into every table of
// a season (at its first cell and at a cell the bytes choose), through the
// one edit path, then undone; a paste into the weather is then computed. As
// a weather file they are imported into a fresh season, as "Importa dati
// meteo..." does.
//
// Rules (name: what must hold):
//   paste-plan     a paste plans edits only for cells the user types into,
//                  within the table, and accounts for every cell of the block
//   paste-cell     an edit taken leaves the cell holding the typed text
//                  (trimmed), of a kind its format allows: a number within its
//                  range (or nothing) in a number cell, a whole number in an
//                  integer cell, a date in the start-date cell; an edit refused
//                  leaves the cell as it was and says why
//   paste-undo     the undo of a paste is taken and puts every cell back
//   weather-file   a weather file that reads holds 1 to 366 days of finite
//                  32-bit values; one that does not says why
//   weather-edits  every edit of an imported weather is taken, and the season
//                  then starts on the file's first day with its weather, each
//                  value written as the document writes numbers
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/balance.h"
#include "core/calendar.h"
#include "core/document.h"
#include "core/etp.h"
#include "core/grid_text.h"
#include "core/startup.h"
#include "core/summary.h"
#include "core/weather.h"
#include "fuzz_support.h"
#include "io/settings_files.h"
#include "io/sim_file.h"
#include "io/weather_import.h"

namespace {

using namespace tervo;
using fuzz::check;

constexpr TableId kTables[kTableCount] = {
    TableId::Daily,      TableId::StartDate, TableId::ColumnOptions, TableId::MaxDepth,     TableId::Strategy,
    TableId::Phenophase, TableId::Soil,      TableId::Plant,         TableId::Pedotransfer, TableId::Summary};

// A season of data/examples opened as the program opens it.
const SimulationDocument& openedSeason() {
    static const SimulationDocument doc = fuzz::openedExample("pomodoro_foggia_2017.sim");
    return doc;
}

std::string where(const DocumentTable& table, int row, int column) {
    return std::string(tableName(table.id())) + " (" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

void checkPlan(const DocumentTable& table, int row, int column, const TextBlock& block, const PastePlan& plan) {
    std::size_t cells = 0;
    int rows = 0;
    for (std::size_t r = 0; r < block.size() && row + static_cast<int>(r) <= table.rowCount(); ++r, ++rows)
        cells += block[r].size();
    bool ok = plan.rowsLeftOut == static_cast<int>(block.size()) - rows &&
              plan.edits.size() + static_cast<std::size_t>(plan.cellsSkipped) == cells;
    for (const CellEdit& e : plan.edits)
        ok = ok && e.table == table.id() && e.part == CellPart::Text && e.row >= row && e.row <= table.rowCount() &&
             e.column >= column && e.column <= table.columnCount() && table.editable(e.row, e.column) &&
             table.format(e.row, e.column).kind != CellKind::Check;
    check(ok, "paste-plan", [&] {
        return "a block of " + std::to_string(block.size()) + " rows pasted at " + where(table, row, column) + ": " +
               std::to_string(plan.edits.size()) + " edits, " + std::to_string(plan.cellsSkipped) + " cells skipped, " +
               std::to_string(plan.rowsLeftOut) + " rows left out";
    });
}

// Pastes the block at (row, column) of a table, checks every edit, undoes it.
void pasteAndUndo(SimulationDocument& doc, TableId id, int row, int column, const TextBlock& block,
                  fuzz::SilentUserInterface& ui) {
    const DocumentTable& table = doc.table(id);
    const PastePlan plan = planPaste(table, row, column, block);
    checkPlan(table, row, column, block, plan);
    if (plan.edits.empty()) return;
    pasteNotice(plan, table);

    const std::vector<CellEdit> undo = doc.undoEdits(plan.edits);
    const std::vector<EditResult> results = doc.editAll(plan.edits, ui);
    check(results.size() == plan.edits.size() && undo.size() == plan.edits.size(), "paste-cell", "one result an edit");
    for (std::size_t k = 0; k < results.size(); ++k) {
        const CellEdit& e = plan.edits[k];
        const std::string now = doc.cellValue(e.table, e.row, e.column);
        if (results[k]) {
            check(now == fuzz::trimmedAsTyped(e.text) && fuzz::allowedText(doc, table, e.row, e.column, now),
                  "paste-cell", [&] {
                      return fuzz::shown(e.text) + " taken at " + where(table, e.row, e.column) + ", which holds " +
                             fuzz::shown(now);
                  });
        } else {
            check(now == undo[k].text && !results[k].reason.empty(), "paste-cell", [&] {
                return fuzz::shown(e.text) + " refused at " + where(table, e.row, e.column) + " (" + results[k].reason +
                       "), which held " + fuzz::shown(undo[k].text) + " and holds " + fuzz::shown(now);
            });
        }
    }

    const std::vector<CellEdit> back(undo.rbegin(), undo.rend());
    const std::vector<EditResult> undone = doc.editAll(back, ui);
    for (std::size_t k = 0; k < back.size(); ++k) {
        const CellEdit& e = back[k];
        const std::string now = doc.cellValue(e.table, e.row, e.column);
        check(undone[k] && now == e.text, "paste-undo", [&] {
            return "undo of " + where(table, e.row, e.column) + " to " + fuzz::shown(e.text) +
                   (undone[k] ? " taken" : " refused (" + undone[k].reason + ")") + ", the cell holds " +
                   fuzz::shown(now);
        });
    }
}

std::uint32_t hashOf(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (char ch : bytes) h = (h ^ static_cast<std::uint8_t>(ch)) * 16777619u;
    return h;
}

void fuzzPaste(std::string_view text) {
    const TextBlock block = parseTextBlock(text);
    for (const auto& row : block) check(!row.empty(), "paste-plan", "a row of the block has no cell");

    fuzz::SilentUserInterface ui;
    SimulationDocument doc = openedSeason();
    const std::uint32_t h = hashOf(text);
    for (TableId id : kTables) {
        const DocumentTable& table = doc.table(id);
        pasteAndUndo(doc, id, 1, 1, block, ui);
        pasteAndUndo(doc, id, 1 + static_cast<int>(h % static_cast<std::uint32_t>(table.rowCount())),
                     1 + static_cast<int>((h >> 16) % static_cast<std::uint32_t>(table.columnCount())), block, ui);
    }

    // the paste kept in the weather, and the season computed with it
    const PastePlan plan = planPaste(doc.daily(), 1, ColRain, block);
    doc.editAll(plan.edits, ui);
    if (runBalance(doc, ui) == BalanceOutcome::Completed) storeSeasonSummary(doc, ui);
}

void fuzzWeather(std::string_view bytes) {
    WeatherSeries series;
    FileError error;
    if (!readWeatherBytes(bytes, "meteo.csv", series, error)) {
        check(!error.reason.empty() && error.file == "meteo.csv", "weather-file", [&] { return error.message(); });
        return;
    }
    bool finite = true;
    for (const WeatherDay& day : series.days)
        for (double value : {day.rain, day.tMin, day.tMax})
            finite = finite && std::fabs(value) <= std::numeric_limits<float>::max();
    check(
        !series.days.empty() && series.days.size() <= static_cast<std::size_t>(kMaxDays) && series.start.ok() && finite,
        "weather-file", [&] {
            return std::to_string(series.days.size()) + " days from " + isoDate(series.start) +
                   (finite ? "" : ", some beyond the 32-bit range");
        });

    fuzz::SilentUserInterface ui;
    SimulationDocument doc = fuzz::startedDocument();
    const std::vector<CellEdit> edits = weatherEdits(doc, series);
    const std::vector<EditResult> results = doc.editAll(edits, ui);
    for (std::size_t k = 0; k < edits.size(); ++k)
        check(results[k].taken, "weather-edits", [&] {
            return fuzz::shown(edits[k].text) + " refused at " +
                   where(doc.table(edits[k].table), edits[k].row, edits[k].column) + ": " + results[k].reason;
        });
    check(doc.startDate() == series.start, "weather-edits", [&] {
        return "the season starts on " + isoDate(doc.startDate()) + ", the file on " + isoDate(series.start);
    });
    for (std::size_t k = 0; k < series.days.size(); ++k) {
        const int day = static_cast<int>(k) + 1;
        const WeatherDay& w = series.days[k];
        // written as numbers are: the general number text of the 32-bit value
        auto holds = [&](int column, double value) {
            return doc.daily().cell(day, column) == doc.numberText(static_cast<float>(value));
        };
        check(holds(ColRain, w.rain) && holds(ColTMin, w.tMin) && holds(ColTMax, w.tMax), "weather-edits", [&] {
            return "day " + std::to_string(day) + " holds " + fuzz::shown(doc.daily().cell(day, ColRain)) + " " +
                   fuzz::shown(doc.daily().cell(day, ColTMin)) + " " + fuzz::shown(doc.daily().cell(day, ColTMax));
        });
    }
    computeEtp(doc, ui);
    simFileText(doc);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    openedSeason();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzPaste(bytes);
    fuzzWeather(bytes);
    return 0;
}
