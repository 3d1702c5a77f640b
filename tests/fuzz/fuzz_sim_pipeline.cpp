// libFuzzer target: a simulation file, from its bytes to a saved season and
// back. Any bytes must be read or refused with a reason, never crash. A file
// that reads is opened as "Apri" opens it, in a document started with the
// settings of data/ (ETp and balance). When its balance completes, the
// summary is stored and the season saved as "Salva" writes it; the saved text
// must read again, and the season it opens must save to the very same text.
// When its balance stops, it is opened again after a season that computed,
// where Save stays allowed, and what Save would write must keep its days.
//
// Rules (name: what must hold):
//   refusal      a file that does not read says why
//   record       a read season holds 0 to 366 days, one weather, applied
//                irrigation and blocked mark a day, and a method of 0 to 11
//   values-kept  every number of the file (each day's rain, Tmin and Tmax, the
//                strategy values, the phenophase table) is a number in the
//                opened document: none is lost on the way in
//   cells-undo   every cell the user types into can be given back what the
//                file put there: an undo of an edit over it is taken and
//                restores the text, even one the user could not type
//   saved-days   a season Save allows to write is written with every day it
//                holds
//   read-back    the saved text reads as a simulation file
//   round-trip   the season read back computes and saves to the same text
//                (judged when no number of the file was lost on the way in)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/document.h"
#include "core/loading.h"
#include "core/number_text.h"
#include "core/summary.h"
#include "fuzz_support.h"
#include "io/cp1252.h"
#include "io/settings_files.h"
#include "io/sim_file.h"

namespace {

using namespace tervo;
using fuzz::check;
using fuzz::number;

void checkRecord(const SimFileContent& c) {
    const auto days = static_cast<std::size_t>(c.dayCount);
    check(c.dayCount >= 0 && c.dayCount <= kMaxDays && c.weather.size() == days &&
              (!c.hasAppliedIrrigation || c.appliedIrrigation.size() == days) &&
              (!c.hasBlockedDays || c.blockedDays.size() == days) &&
              (!c.methodIndex || (*c.methodIndex >= 0 && *c.methodIndex < kMethodCount)),
          "record", [&] {
              return "days " + std::to_string(c.dayCount) + ", weather " + std::to_string(c.weather.size()) +
                     ", applied " + std::to_string(c.appliedIrrigation.size()) + ", blocked " +
                     std::to_string(c.blockedDays.size()) + ", method " +
                     (c.methodIndex ? std::to_string(*c.methodIndex) : std::string("none"));
          });
}

// Every number of the file is a number in the opened document: each day's
// weather, the strategy values and the phenophase table.
bool checkValuesKept(const SimulationDocument& doc, const SimFileContent& c) {
    bool all = true;
    auto kept = [&all](const std::string& cell) {
        const bool ok = !cell.empty() && typedNumber(cell).has_value();
        all = all && ok;
        return ok;
    };
    for (int day = 1; day <= c.dayCount; ++day)
        for (int column : {ColRain, ColTMin, ColTMax}) {
            const std::string& cell = doc.daily().cell(day, column);
            check(kept(cell), "values-kept", [&] {
                const SeasonDayWeather& w = c.weather[static_cast<std::size_t>(day - 1)];
                const double value = column == ColRain ? w.rain : column == ColTMin ? w.tMin : w.tMax;
                return "day " + std::to_string(day) + ", " + DailyTable::header(column) + ": the file gives " +
                       number(value) + ", the document holds " + fuzz::shown(cell);
            });
        }
    for (int row = 1; row <= kStrategyRows; ++row)
        check(kept(doc.strategies().x(row)) && kept(doc.strategies().y(row)), "values-kept", [&] {
            return "strategy " + std::to_string(row) + ": the file gives " +
                   number(c.strategyValues[static_cast<std::size_t>(2 * row - 2)]) + " and " +
                   number(c.strategyValues[static_cast<std::size_t>(2 * row - 1)]) + ", the document holds " +
                   fuzz::shown(doc.strategies().x(row)) + " and " + fuzz::shown(doc.strategies().y(row));
        });
    for (int row = 1; row <= kPhaseRows; ++row)
        for (int column : {PhaseGddEnd, PhaseWaterMin, PhaseWaterMax})
            check(kept(doc.phenophases().cell(row, column)), "values-kept", [&] {
                return "phenophase " + std::to_string(row) + ", column " + std::to_string(column) +
                       ": the file gives " +
                       number(c.phaseValues[static_cast<std::size_t>(3 * (row - 1) + (column - 1))]) +
                       ", the document holds " + fuzz::shown(doc.phenophases().cell(row, column));
            });
    return all;
}

void checkCellsUndo(const SimulationDocument& doc) {
    std::vector<CellEdit> edits;
    for (TableId id : {TableId::Daily, TableId::StartDate, TableId::MaxDepth, TableId::Strategy, TableId::Phenophase,
                       TableId::Soil, TableId::Plant}) {
        const DocumentTable& table = doc.table(id);
        for (int row = 1; row <= table.rowCount(); ++row)
            for (int column = 1; column <= table.columnCount(); ++column)
                // a text the user could type goes back as typed (the paste harness checks that)
                if (table.editable(row, column) && !fuzz::allowedText(doc, table, row, column, table.text(row, column)))
                    edits.push_back({id, row, column, "", CellPart::Text});
    }
    if (edits.empty()) return;
    // the undo of edits over every such cell, put back on a copy that holds
    // what the file gave
    SimulationDocument copy = doc;
    fuzz::SilentUserInterface ui;
    const std::vector<CellEdit> undo = copy.undoEdits(edits);
    const std::vector<EditResult> results = copy.editAll(undo, ui);
    check(results.size() == undo.size(), "cells-undo", "one result an edit");
    for (std::size_t k = 0; k < undo.size(); ++k) {
        const CellEdit& e = undo[k];
        const std::string was = doc.cellValue(e.table, e.row, e.column);
        const std::string now = copy.cellValue(e.table, e.row, e.column);
        check(results[k] && now == was, "cells-undo", [&] {
            return std::string(tableName(e.table)) + " (" + std::to_string(e.row) + ", " + std::to_string(e.column) +
                   ") held " + fuzz::shown(was) + "; its undo " +
                   (results[k] ? "was taken" : "was refused: " + results[k].reason) + " and it holds " +
                   fuzz::shown(now);
        });
    }
}

// A document where the user has opened a season and computed it.
const SimulationDocument& computedSeason() {
    static const SimulationDocument doc = [] {
        fuzz::SilentUserInterface ui;
        SimulationDocument d = fuzz::startedDocument();
        fuzz::check(openSimulation(d, ui, std::string(TERVO_DATA_DIR) + "/examples/melone_foggia_2012.sim") &&
                        d.balanceComputed(),
                    "startup", "the example season does not open and compute");
        return d;
    }();
    return doc;
}

// The days of the season the document holds: up to the first empty Tmin.
int heldDays(const SimulationDocument& doc, int fileDays) {
    for (int day = 1; day <= fileDays; ++day)
        if (doc.daily().cell(day, ColTMin).empty()) return day - 1;
    return fileDays;
}

// What Save would write: the text, which must hold every day of the season.
std::string savedText(const SimulationDocument& doc, const SimFileContent& content) {
    const std::string text = simFileText(doc);
    // the third line holds the number of days
    const std::size_t third = text.find("\r\n", text.find("\r\n") + 2) + 2;
    const int written = std::atoi(text.c_str() + third);
    const int held = heldDays(doc, content.dayCount);
    check(written == held, "saved-days", [&] {
        return "a season of " + std::to_string(held) + " days is saved with " + std::to_string(written) + " (" +
               std::to_string(doc.dayCount()) + " counted)";
    });
    return text;
}

// Opens a season whose balance stops after one that computed: Save is then
// allowed, and writes what it holds.
void saveAfterStop(const SimFileContent& content, const std::string& path, fuzz::SilentUserInterface& ui) {
    SimulationDocument doc = computedSeason();
    openSeason(doc, content, path, ui);
    if (saveAllowed(doc, ui)) savedText(doc, content);
}

// The first line where two texts differ, both shown.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t start = 0;
    int line = 1;
    while (start < a.size() && start < b.size()) {
        const std::size_t endA = std::min(a.find('\n', start), a.size());
        const std::size_t endB = std::min(b.find('\n', start), b.size());
        if (a.compare(start, endA - start, b, start, endB - start) != 0 || endA != endB)
            return "line " + std::to_string(line) + ": saved " + fuzz::shown(a.substr(start, endA - start)) +
                   ", saved again " + fuzz::shown(b.substr(start, endB - start));
        start = endA + 1;
        ++line;
    }
    return "one text ends at line " + std::to_string(line) + " (" + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + " bytes)";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    computedSeason();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string input = fuzz::Scratch::get().file("input.sim");
    static const std::string saved = fuzz::Scratch::get().file("saved.sim");
    fuzz::writeFile(input, std::string_view(reinterpret_cast<const char*>(data), size));

    SimFileContent content;
    FileError error;
    if (!readSimFile(input, content, error)) {
        check(!error.reason.empty() && error.file == input, "refusal", [&] { return error.message(); });
        return 0;
    }
    checkRecord(content);

    fuzz::SilentUserInterface ui;
    SimulationDocument doc = fuzz::startedDocument();
    openSeason(doc, content, input, ui);
    const bool kept = checkValuesKept(doc, content);
    checkCellsUndo(doc);
    // a completed balance enables the summary in a fresh document
    if (!doc.commandEnabled(Command::Summary)) {
        saveAfterStop(content, input, ui);
        return 0;
    }
    storeSeasonSummary(doc, ui);
    const std::string text = savedText(doc, content);
    if (!kept) return 0;  // what was lost cannot come back
    fuzz::writeFile(saved, fileBytes(text));

    SimFileContent again;
    check(readSimFile(saved, again, error), "read-back", [&] { return error.message(); });
    checkRecord(again);
    SimulationDocument second = fuzz::startedDocument();
    openSeason(second, again, saved, ui);
    check(second.commandEnabled(Command::Summary), "round-trip", "the saved season does not compute again");
    storeSeasonSummary(second, ui);
    const std::string textAgain = simFileText(second);
    check(text == textAgain, "round-trip", [&] { return firstDifference(text, textAgain); });
    return 0;
}
