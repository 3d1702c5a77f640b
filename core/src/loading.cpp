/*
 * Fills a SimulationDocument from a loaded season record or crop record through a DocumentWriter.
 * applySeason first empties the daily columns and unblocks every day, then writes dates, weather,
 * strategy, phases, soil, plant, irrigation and method settings and marks the document unmodified.
 * openSeason adds enabling the balance command, computing ETP and running the balance, in that
 * order. applyCrop only overwrites the crop name, plant rows and optionally the irrigation depth,
 * and marks the document modified.
 */
#include "core/loading.h"

#include <algorithm>

#include "core/balance.h"
#include "core/etp.h"
#include "core/startup.h"
#include "document_writer.h"

namespace tervo {

void applySeason(SimulationDocument& doc, const SeasonRecord& c, const std::string& path, UserInterface& ui) {
    DocumentWriter w(doc);
    w.setFileName(path);
    w.clearDaily(ColRain, ColIrrigationAdvice);
    // Every day is unblocked before loading, so only blocked days listed in the record end up
    // blocked.
    for (int day = 1; day <= kMaxDays; ++day) w.setBlocked(day, false);
    w.resetDaily();

    w.setCropName(c.cropName);
    doc.showFileInStatus(path, ui);
    setStartDate(doc, c.startDate);

    // A negative or oversized day count is clamped to 0..kMaxDays, and the day loops also stop at
    // the end of each per-day list, so a short list leaves later days empty.
    const int days = std::clamp(c.dayCount, 0, kMaxDays);
    w.dayCount() = static_cast<std::int16_t>(days);
    for (int day = 1; day <= days && day <= static_cast<int>(c.weather.size()); ++day) {
        const SeasonDayWeather& weather = c.weather[static_cast<std::size_t>(day - 1)];
        w.setDaily(day, ColRain, doc.numberText(static_cast<float>(weather.rain)));
        w.setDaily(day, ColTMin, doc.numberText(static_cast<float>(weather.tMin)));
        w.setDaily(day, ColTMax, doc.numberText(static_cast<float>(weather.tMax)));
    }

    w.setScope(c.wholeCycle ? Scope::WholeCycle : Scope::PerPhase);
    w.strategy() = static_cast<std::int16_t>(c.strategy);
    w.tickStrategyAlone(c.strategy);  // a strategy out of 1 to 5 leaves "nessuna"
    for (int k = 1; k <= kStrategyRows; ++k) {
        // strategyValues is a flat list of x, y pairs: row k reads entries 2k-2 and 2k-1 and is
        // stored at index k, leaving index 0 unused.
        const float x = c.strategyValues[static_cast<std::size_t>(2 * (k - 1))];
        const float y = c.strategyValues[static_cast<std::size_t>(2 * (k - 1) + 1)];
        w.strategyValues()[static_cast<std::size_t>(k)] = {x, y};
        w.setStrategyX(k, doc.numberText(x));
        w.setStrategyY(k, doc.numberText(y));
    }
    for (int k = 1; k <= kPhaseRows; ++k) {
        // Three values per phase row: row 2 reads entries 3, 4 and 5.
        const auto base = static_cast<std::size_t>(3 * (k - 1));
        PhaseValues& phase = w.phaseValues()[static_cast<std::size_t>(k)];
        phase = {c.phaseValues[base], c.phaseValues[base + 1], c.phaseValues[base + 2]};
        w.setPhase(k, PhaseGddEnd, doc.numberText(phase.gddEnd));
        w.setPhase(k, PhaseWaterMin, doc.numberText(phase.availableWaterMin));
        w.setPhase(k, PhaseWaterMax, doc.numberText(phase.availableWaterMax));
    }

    w.setSoil(SoilFieldCapacity, c.fieldCapacity);
    w.setSoil(SoilWiltingPoint, c.wiltingPoint);
    for (int row = 1; row <= kPlantRows; ++row) w.setPlant(row, c.plantParameters[static_cast<std::size_t>(row - 1)]);

    if (c.hasAppliedIrrigation) {
        for (int day = 1; day <= days && day <= static_cast<int>(c.appliedIrrigation.size()); ++day) {
            const std::string& text = c.appliedIrrigation[static_cast<std::size_t>(day - 1)];
            // An applied irrigation reading 0, including text that is not a number, is stored as
            // an empty cell.
            w.setDaily(day, ColAppliedIrrigation, toNumber(text) == 0 ? std::string() : text);
        }
    }
    w.setMaxDepth(doc.numberText(c.maxIrrigationDepth));
    if (c.hasBlockedDays) {
        for (int day = 1; day <= days && day <= static_cast<int>(c.blockedDays.size()); ++day)
            w.setBlocked(day, c.blockedDays[static_cast<std::size_t>(day - 1)]);
    }
    if (c.methodIndex) {
        w.methodIndex() = static_cast<std::int16_t>(*c.methodIndex);
        w.selectMethod(*c.methodIndex);
    }
    w.setModified(false);
}

void openSeason(SimulationDocument& doc, const SeasonRecord& record, const std::string& path, UserInterface& ui) {
    DocumentWriter w(doc);
    applySeason(doc, record, path, ui);
    w.setCommandEnabled(Command::Balance, true, ui);
    computeEtp(doc, ui);
    runBalance(doc, ui);
}

void applyCrop(SimulationDocument& doc, const CropRecord& crop, bool setsIrrigationDepth, UserInterface& ui) {
    DocumentWriter w(doc);
    w.setStatusText("Coltura: " + crop.name, ui);
    w.setCommandEnabled(Command::Balance, true, ui);
    w.setCropName(crop.name);
    for (int row = 1; row <= kPlantRows; ++row)
        w.setPlant(row, doc.numberText(static_cast<float>(crop.values[static_cast<std::size_t>(row - 1)])));
    // The irrigation depth is the last value of the crop record, after the plant values.
    if (setsIrrigationDepth) w.setMaxDepth(doc.numberText(static_cast<float>(crop.values[kCropFileValues - 1])));
    w.setModified(true);
}

}  // namespace tervo
