#include "core/balance.h"

#include <cmath>

#include "core/crop.h"
#include "core/etp.h"
#include "core/interpolate.h"
#include "core/scheduler.h"
#include "core/technique.h"
#include "document_writer.h"
#include "season_scan.h"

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
        const std::string& text = doc.soil().value(check.row);
        const float v = toNumber(text);
        if (text.empty() || v < check.low || v > check.high) {
            ui.showMessage(check.prompt, check.title);
            return false;
        }
        values[check.row] = v;
    }
    fieldCapacity = values[1];
    wiltingPoint = values[2];
    // without available water the root zone would hold nonsense
    if (!(wiltingPoint < fieldCapacity)) {
        ui.showMessage("il punto di appassimento deve essere inferiore alla capacità di campo",
                       "punto di appassimento errato");
        return false;
    }
    return true;
}

// Reads rain, tMin, tMax and ETp of every day, adding to the rain the part
// of the applied irrigation that reaches the soil.
bool readSeason(DocumentWriter& w, UserInterface& ui, float efficiency) {
    const SimulationDocument& doc = w.doc();
    auto& values = w.dailyValues();
    w.dayCount() = 0;
    const auto days = scanSeason(doc, [&](int r) {
        auto& row = values[static_cast<std::size_t>(r)];
        for (int c = ColRain; c <= ColEtp; ++c) row[c] = toNumber(doc.daily().cell(r, c));
        if (row[ColRain] < 0) {
            ui.showMessage("Piogge negative ! IMPOSSIBILE", kImpossibleTitle);
            return false;
        }
        if (row[ColEtp] < 0) {
            ui.showMessage("ETp negative ! IMPOSSIBILE", kImpossibleTitle);
            return false;
        }
        row[ColRain] = row[ColRain] + toNumber(doc.daily().cell(r, ColAppliedIrrigation)) * efficiency;  // mm
        return true;
    });
    if (!days) return false;
    w.dayCount() = static_cast<std::int16_t>(*days);
    return true;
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
                 DocumentWriter& w) {
    const SimulationDocument& doc = w.doc();
    auto& values = w.dailyValues();
    auto& today = values[static_cast<std::size_t>(i)];
    const float rain = today[ColRain];  // mm, with the effective applied irrigation
    const float etp = today[ColEtp];    // mm, as read back from its text
    const float fc = season.fieldCapacity;
    const float wp = season.wiltingPoint;

    advanceThermalTime(crop, season.crop, today[ColTMin], today[ColTMax]);
    today[ColGddCum] = crop.gddCum;
    w.setDaily(i, ColGddCum, doc.mask(crop.gddCum, "####"));
    if (doc.scope() == Scope::PerPhase) findPhase(crop, doc.phaseValues());
    computeRootDepth(crop, season.crop, doc.minimumRootDepth(), season.maxIrrigationDepth);
    today[ColRootDepth] = crop.rootDepth;
    w.setDaily(i, ColRootDepth, doc.mask(crop.rootDepth, "##.##"));
    computeCropCoefficient(crop, season.crop);
    today[ColKc] = crop.kc;
    w.setDaily(i, ColKc, doc.mask(crop.kc, "##.##"));

    scheduler.cumEtpDeficit += etp - rain;
    computeEtm(crop, etp);
    run.sumEtm += crop.etm;
    scheduler.cumEtmDeficit += crop.etm - rain;
    today[ColEtm] = crop.etm;
    w.setDaily(i, ColEtm, doc.mask(crop.etm, "##.#"));

    if (i == 1) {  // the season starts with the root zone at field capacity
        run.moisture = fc;
        run.water = rootZoneWater(fc, crop.rootDepth);
    }

    run.etr = actualEvapotranspiration(etp, crop.kc, run.moisture, run.criticalMoisture, wp);
    w.setDaily(i, ColEtr, doc.mask(run.etr, "##.#"));
    scheduler.cumEtrDeficit += run.etr - rain;

    computeStageWeight(crop, season.crop);
    float weighted = crop.etm;
    if (run.etr < crop.etm) {
        weighted = run.etr / crop.stageWeight.value_or(1.0f);
        if (weighted > crop.etm) weighted = crop.etm;
    }
    run.sumWeightedEtr += weighted;

    // soil newly reached by the roots brings its water at field capacity
    const float rootGrowth =
        i == 1 ? 0.0f : today[ColRootDepth] - values[static_cast<std::size_t>(i - 1)][ColRootDepth];  // m
    run.waterBefore = rootGrowth * fc / 100 * 1000 + (run.water - run.etr) + rain;
    today[ColDeficit] = run.waterBefore;
    run.water = run.waterBefore;
    // written in this order (depth first), which rounds its own way in 32 bits
    run.waterAtFieldCapacity = crop.rootDepth * 1000 * fc / 100;

    decideIrrigation(i, scheduler, run, crop, fc, wp, w);

    // what exceeds field capacity percolates the same day
    if (run.water > run.waterAtFieldCapacity) {
        run.percolationToday = run.water - run.waterAtFieldCapacity;
        today[ColPercolation] = run.percolationToday;
        run.water = run.waterAtFieldCapacity;
    } else {
        run.percolationToday = 0;
    }
    run.moisture = run.water / (crop.rootDepth * 1000) * 100;  // % vol
    today[ColMoisture] = run.moisture;
    w.setDaily(i, ColDeficit, doc.mask(rootZoneWater(fc, crop.rootDepth) - run.waterBefore, "##.#"));
    w.setShade(i, stressShade(run.moisture, run.criticalMoisture, wp));
    w.setDaily(i, ColMoisture, doc.mask(run.moisture, "##.#"));
    w.setDaily(i, ColPercolation, run.percolationToday > 0 ? doc.mask(run.percolationToday, "##.#") : "");
}

}  // namespace

float rootZoneWater(float moisture, float rootDepth) {
    return moisture / 100 * rootDepth * 1000;
}

std::string yieldLossText(const SimulationDocument& doc) {
    return doc.yieldLoss() == 0 ? std::string("0") : doc.mask(doc.yieldLoss(), "##.#");
}

BalanceOutcome runBalance(SimulationDocument& doc, UserInterface& ui) {
    BusyPointer busy(ui);
    DocumentWriter w(doc);
    // a failed weather check stops the balance once the result columns are emptied
    const bool weatherChecked = computeEtp(doc, ui);

    int method = doc.selectedMethod();
    if (method < 0 || method >= kMethodCount) method = 0;
    w.methodIndex() = static_cast<std::int16_t>(method);
    w.clearDaily(ColKc, ColPercolation);
    w.clearReasons();
    for (int day = 1; day <= 365; ++day)
        for (int c = 1; c < kDailyColumns; ++c) w.dailyValues()[static_cast<std::size_t>(day)][c] = 0;
    BalanceRun run;
    SchedulerState scheduler;
    for (int r = 1; r <= kStrategyRows; ++r)
        w.strategyValues()[static_cast<std::size_t>(r)] = {toNumber(doc.strategies().x(r)),
                                                           toNumber(doc.strategies().y(r))};
    if (!weatherChecked) return BalanceOutcome::Stopped;

    Season season;
    const auto crop = validatePlantParameters(doc, ui);
    if (!crop) return BalanceOutcome::Stopped;
    season.crop = *crop;
    if (!checkSoil(doc, ui, season.fieldCapacity, season.wiltingPoint)) return BalanceOutcome::Stopped;
    const float fc = season.fieldCapacity;
    const float wp = season.wiltingPoint;
    run.criticalMoisture = wp + (fc - wp) * season.crop.criticalLimit / 100;  // % vol
    w.criticalMoisture() = run.criticalMoisture;

    if (doc.scope() == Scope::PerPhase) readPhenophaseTable(doc);

    season.maxIrrigationDepth = toNumber(doc.maxIrrigationDepth());
    if (season.maxIrrigationDepth < 0.2f) {
        ui.showMessage("massima profondità per l'irrigazione mancante o errata",
                       "max profondità di irrigazione errata");
        return BalanceOutcome::Stopped;
    }

    const float efficiency = doc.irrigationMethods()[static_cast<std::size_t>(doc.methodIndex())].efficiency;
    if (!readSeason(w, ui, efficiency)) return BalanceOutcome::Stopped;

    CropState state;
    for (int i = 1; i <= doc.dayCount(); ++i) simulateDay(i, season, state, run, scheduler, w);

    w.setCommandEnabled(Command::Summary, true, ui);
    w.setCommandEnabled(Command::SaveResults, true, ui);

    // Stage-weighted relative ETr deficit; no season (0/0) is no loss.
    w.yieldLoss() = run.sumEtm == 0 ? 0.0f : (1 - run.sumWeightedEtr / run.sumEtm) * 100;
    w.setResultMessage("perdita di prodotto dovuta a deficit idrico del " + yieldLossText(doc) + " %", true);
    w.balanceComputed() = true;
    return BalanceOutcome::Completed;
}

}  // namespace tervo
