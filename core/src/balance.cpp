#include "core/balance.h"

#include <cmath>

#include "core/crop.h"
#include "core/etp.h"
#include "core/interpolate.h"
#include "core/scheduler.h"

namespace tervo {

namespace {

constexpr const char* kImpossibleTitle = "Valore impossibile";

// Restores the normal pointer on every way out of the command.
class BusyPointer {
   public:
    explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyPointer() { ui_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

   private:
    UserInterface& ui_;
};

struct SoilCheck {
    int row;
    float low, high;
    const char* prompt;
    const char* title;
};

const SoilCheck kSoilChecks[] = {
    {1, 10.0f, 50.0f, "valore della capacità di campo mancante o errato", "capacità di campo errata"},
    {2, 2.0f, 30.0f, "valore del punto di appassimento mancante o errato", "punto di appassimento errato"},
};

bool checkSoil(const SimulationDocument& doc, UserInterface& ui, float& fieldCapacity, float& wiltingPoint) {
    float values[3] = {};
    for (const SoilCheck& check : kSoilChecks) {
        const std::string& text = doc.soilParameters[check.row];
        const float v = toNumber(text);
        if (text.empty() || v < check.low || v > check.high) {
            ui.showMessage(check.prompt, check.title);
            return false;
        }
        values[check.row] = v;
    }
    fieldCapacity = values[1];
    wiltingPoint = values[2];
    return true;
}

// Reads rain, tMin, tMax and ETp of every day up to the first empty tMin,
// adding to the rain the part of the applied irrigation that reaches the
// soil. The row that ends the season is read and checked too.
bool readSeason(SimulationDocument& doc, UserInterface& ui, float efficiency) {
    doc.dayCount = 0;
    for (int r = 1;; ++r) {
        const bool more = !doc.daily.cell(r, ColTMin).empty();
        auto& values = doc.dailyValues[r];
        for (int c = ColRain; c <= ColEtp; ++c) values[c] = toNumber(doc.daily.cell(r, c));
        if (values[ColRain] < 0) {
            ui.showMessage("Piogge negative ! IMPOSSIBILE", kImpossibleTitle);
            return false;
        }
        if (values[ColEtp] < 0) {
            ui.showMessage("ETp negative ! IMPOSSIBILE", kImpossibleTitle);
            return false;
        }
        values[ColRain] = values[ColRain] + toNumber(doc.daily.cell(r, ColAppliedIrrigation)) * efficiency;  // mm
        if (!more) {
            doc.dayCount = static_cast<std::int16_t>(r - 1);
            return true;
        }
        if (r == kMaxDays) {  // the document holds no 367th day
            doc.dayCount = kMaxDays;
            return true;
        }
    }
}

}  // namespace

Rgb stressShade(float moisture, float criticalMoisture, float wiltingPoint) {
    if (moisture > criticalMoisture) return kWhite;
    // from white at the critical moisture to red at the wilting point
    double g = std::nearbyint(interpolateLine32(0, 255, wiltingPoint, criticalMoisture, moisture));
    if (!(g >= 0)) g = 0;
    if (g > 255) g = 255;
    const auto level = static_cast<std::uint8_t>(g);
    return {255, level, level};
}

float actualEvapotranspiration(float etp, float kc, float moisture, float criticalMoisture, float wiltingPoint) {
    if (moisture >= criticalMoisture) return etp * kc;
    const double factor = interpolateLine32(0, 1, wiltingPoint, criticalMoisture, moisture);
    return static_cast<float>(static_cast<double>(etp * kc) * factor);
}

namespace {

struct Season {
    CropParameters crop;
    float fieldCapacity = 0;       // % vol
    float wiltingPoint = 0;        // % vol
    float maxIrrigationDepth = 0;  // m
};

void simulateDay(int i, const Season& season, CropState& crop, BalanceRun& run, SchedulerState& scheduler,
                 SimulationDocument& doc) {
    auto& values = doc.dailyValues;
    const float rain = values[i][ColRain];  // mm, with the effective applied irrigation
    const float etp = values[i][ColEtp];    // mm, as read back from its text
    const float fc = season.fieldCapacity;
    const float wp = season.wiltingPoint;

    advanceThermalTime(crop, season.crop, values[i][ColTMin], values[i][ColTMax]);
    values[i][ColGddCum] = crop.gddCum;
    doc.daily.setCell(i, ColGddCum, doc.mask(crop.gddCum, "####"));
    if (doc.technique.scope == Scope::PerPhase) findPhase(crop, doc.phaseValues);
    computeRootDepth(crop, season.crop, doc.minimumRootDepth, season.maxIrrigationDepth);
    values[i][ColRootDepth] = crop.rootDepth;
    doc.daily.setCell(i, ColRootDepth, doc.mask(crop.rootDepth, "##.##"));
    computeCropCoefficient(crop, season.crop);
    values[i][ColKc] = crop.kc;
    doc.daily.setCell(i, ColKc, doc.mask(crop.kc, "##.##"));

    scheduler.cumEtpDeficit += etp - rain;
    computeEtm(crop, etp);
    run.sumEtm += crop.etm;
    scheduler.cumEtmDeficit += crop.etm - rain;
    values[i][ColEtm] = crop.etm;
    doc.daily.setCell(i, ColEtm, doc.mask(crop.etm, "##.#"));

    if (i == 1) {  // the season starts with the root zone at field capacity
        run.moisture = fc;
        run.water = fc / 100 * crop.rootDepth * 1000;
    }

    run.etr = actualEvapotranspiration(etp, crop.kc, run.moisture, run.criticalMoisture, wp);
    doc.daily.setCell(i, ColEtr, doc.mask(run.etr, "##.#"));
    scheduler.cumEtrDeficit += run.etr - rain;

    computeStageWeight(crop, season.crop);
    float weighted = crop.etm;
    if (run.etr < crop.etm) {
        weighted = run.etr / crop.stageWeight.value_or(1.0f);
        if (weighted > crop.etm) weighted = crop.etm;
    }
    run.sumWeightedEtr += weighted;

    // soil newly reached by the roots brings its water at field capacity
    const float rootGrowth = i == 1 ? 0.0f : values[i][ColRootDepth] - values[i - 1][ColRootDepth];  // m
    run.waterBefore = rootGrowth * fc / 100 * 1000 + (run.water - run.etr) + rain;
    values[i][ColDeficit] = run.waterBefore;
    run.water = run.waterBefore;
    run.waterAtFieldCapacity = crop.rootDepth * 1000 * fc / 100;

    decideIrrigation(i, scheduler, run, crop, fc, wp, doc);

    // what exceeds field capacity percolates the same day
    if (run.water > run.waterAtFieldCapacity) {
        run.percolationToday = run.water - run.waterAtFieldCapacity;
        values[i][ColPercolation] = run.percolationToday;
        run.water = run.waterAtFieldCapacity;
    } else {
        run.percolationToday = 0;
    }
    run.moisture = run.water / (crop.rootDepth * 1000) * 100;  // % vol
    values[i][ColMoisture] = run.moisture;
    doc.daily.setCell(i, ColDeficit, doc.mask(fc / 100 * crop.rootDepth * 1000 - run.waterBefore, "##.#"));
    doc.daily.setStressShade(i, stressShade(run.moisture, run.criticalMoisture, wp));
    doc.daily.setCell(i, ColMoisture, doc.mask(run.moisture, "##.#"));
    doc.daily.setCell(i, ColPercolation, run.percolationToday > 0 ? doc.mask(run.percolationToday, "##.#") : "");
}

}  // namespace

std::string yieldLossText(const SimulationDocument& doc) {
    return doc.yieldLoss == 0 ? std::string("0") : doc.mask(doc.yieldLoss, "##.#");
}

BalanceOutcome runBalance(SimulationDocument& doc, UserInterface& ui) {
    BusyPointer busy(ui);
    computeEtp(doc, ui);  // its messages do not stop the balance

    int method = doc.technique.selectedMethod;
    if (method < 0 || method >= kMethodCount) method = 0;
    doc.methodIndex = static_cast<std::int16_t>(method);
    doc.daily.clearColumns(ColKc, ColPercolation);
    for (int day = 1; day <= 365; ++day)
        for (int c = 1; c < kDailyColumns; ++c) doc.dailyValues[day][c] = 0;
    BalanceRun run;
    SchedulerState scheduler;
    for (int r = 1; r <= 6; ++r) {
        doc.strategyValues[r].x = toNumber(doc.technique.strategyRows[r].x);
        doc.strategyValues[r].y = toNumber(doc.technique.strategyRows[r].y);
    }

    Season season;
    const auto crop = validatePlantParameters(doc, ui);
    if (!crop) return BalanceOutcome::Stopped;
    season.crop = *crop;
    if (!checkSoil(doc, ui, season.fieldCapacity, season.wiltingPoint)) return BalanceOutcome::Stopped;
    const float fc = season.fieldCapacity;
    const float wp = season.wiltingPoint;
    run.criticalMoisture = wp + (fc - wp) * season.crop.criticalLimit / 100;  // % vol
    doc.criticalMoisture = run.criticalMoisture;

    if (doc.technique.scope == Scope::PerPhase) {
        for (int k = 1; k <= 4; ++k) {
            doc.phaseValues[k].gddEnd = toNumber(doc.phenophases[k].gddEnd);
            doc.phaseValues[k].availableWaterMin = toNumber(doc.phenophases[k].availableWaterMin);
            doc.phaseValues[k].availableWaterMax = toNumber(doc.phenophases[k].availableWaterMax);
        }
        doc.phaseValues[4].gddEnd = 9999;  // phase 4 runs to harvest
    }

    season.maxIrrigationDepth = toNumber(doc.technique.maxIrrigationDepth);
    if (season.maxIrrigationDepth < 0.2f) {
        ui.showMessage("massima profondità per l'irrigazione mancante o errata",
                       "max profondità di irrigazione errata");
        return BalanceOutcome::Stopped;
    }

    const float efficiency = doc.irrigationMethods[static_cast<std::size_t>(doc.methodIndex)].efficiency;
    if (!readSeason(doc, ui, efficiency)) return BalanceOutcome::Stopped;

    CropState state;
    for (int i = 1; i <= doc.dayCount; ++i) simulateDay(i, season, state, run, scheduler, doc);

    doc.setCommandEnabled(Command::Summary, true, ui);
    doc.setCommandEnabled(Command::SaveResults, true, ui);

    // Stage-weighted relative ETr deficit; no season (0/0) is no loss.
    doc.yieldLoss = run.sumEtm == 0 ? 0.0f : (1 - run.sumWeightedEtr / run.sumEtm) * 100;
    doc.resultMessage = "perdita di prodotto dovuta a deficit idrico del " + yieldLossText(doc) + " %";
    doc.resultMessageVisible = true;
    doc.balanceComputed = true;
    return BalanceOutcome::Completed;
}

}  // namespace tervo
