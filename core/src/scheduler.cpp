#include "core/scheduler.h"

#include <cmath>

#include "document_writer.h"

namespace tervo {

namespace {

// What decided a day's irrigation, with the numbers it was decided on.
struct Decision {
    bool fired = false;
    float value = 0;      // the deficit (mm), the days since the last irrigation, or the water (mm)
    float threshold = 0;  // the threshold (mm), the interval (days), or the lower water (mm)
    float upper = 0;      // strategy 5: the upper water, mm
    float x = 0;          // the share restored (%), the amount (mm), or the lower share (%)
    float y = 0;          // strategy 5: the upper share (%)
};

// Strategies 1 to 3: once the cumulated deficit passes y mm, give x % of it
// and start the sum again.
Decision restoreDeficit(float& cumDeficit, const StrategyPair& pair, float& pending) {
    Decision d{cumDeficit > pair.y, cumDeficit, pair.y, 0, pair.x, 0};
    if (d.fired) {
        pending = cumDeficit * pair.x / 100;  // mm
        cumDeficit = 0;
    }
    return d;
}

// Net amount decided by the day's strategy, or nothing (pending unchanged).
Decision applyStrategy(SchedulerState& s, const BalanceRun& run, const CropState& crop, float fieldCapacity,
                       float wiltingPoint, DocumentWriter& w) {
    const SimulationDocument& doc = w.doc();
    auto& pairs = w.strategyValues();
    switch (doc.strategy()) {
        case 1:
            return restoreDeficit(s.cumEtpDeficit, pairs[1], s.pendingIrrigation);
        case 2:
            return restoreDeficit(s.cumEtmDeficit, pairs[2], s.pendingIrrigation);
        case 3:
            return restoreDeficit(s.cumEtrDeficit, pairs[3], s.pendingIrrigation);
        case 4: {
            Decision d{static_cast<float>(s.daysSinceIrrigation) == pairs[4].y,
                       static_cast<float>(s.daysSinceIrrigation),
                       pairs[4].y,
                       0,
                       pairs[4].x,
                       0};
            if (d.fired) {
                s.pendingIrrigation = pairs[4].x;
                s.daysSinceIrrigation = 0;
            }
            return d;
        }
        case 5: {
            if (doc.scope() == Scope::PerPhase) {
                // the limits of the day's phase; phase 0 (none found yet) reads 0
                const bool known = crop.phase >= 1 && crop.phase <= 4;
                const PhaseValues& phase = doc.phaseValues()[static_cast<std::size_t>(known ? crop.phase : 0)];
                pairs[5].x = known ? phase.availableWaterMin : 0;
                pairs[5].y = known ? phase.availableWaterMax : 0;
            }
            const float available = fieldCapacity - wiltingPoint;                     // % vol
            const float lowerMoisture = wiltingPoint + available * pairs[5].x / 100;  // % vol
            const float upperMoisture = wiltingPoint + available * pairs[5].y / 100;  // % vol
            const float lowerWater = rootZoneWater(lowerMoisture, crop.rootDepth);    // mm
            const float upperWater = rootZoneWater(upperMoisture, crop.rootDepth);    // mm
            Decision d{!(run.water > lowerWater), run.water, lowerWater, upperWater, pairs[5].x, pairs[5].y};
            if (d.fired) s.pendingIrrigation = upperWater - run.water;
            return d;
        }
        default:  // 6 "nessuna", or no strategy found yet
            return {};
    }
}

// "31,2 mm": millimetres to one decimal, as the advice cells show them.
std::string millimetres(const SimulationDocument& doc, float value) {
    return doc.numberText(static_cast<float>(std::round(static_cast<double>(value) * 10) / 10)) + " mm";
}

// The day's decision as one Italian sentence with its numbers.
std::string reasonText(const SimulationDocument& doc, const Decision& d, float net, int phase) {
    auto mm = [&doc](float value) { return millimetres(doc, value); };
    auto share = [&doc](float value) { return doc.numberText(value) + "%"; };
    static const char* const kDeficits[4] = {"", "Deficit di ETp cumulato ", "Deficit di ETm cumulato ",
                                             "Deficit di ETr cumulato "};
    const int strategy = doc.strategy();
    switch (strategy) {
        case 1:
        case 2:
        case 3:
            if (!d.fired)
                return kDeficits[strategy] + mm(d.value) + ", non oltre la soglia di " + mm(d.threshold) +
                       ": nessuna irrigazione";
            return kDeficits[strategy] + mm(d.value) + " oltre la soglia di " + mm(d.threshold) + ": si apporta il " +
                   share(d.x) + " (" + mm(net) + " netti)";
        case 4: {
            const std::string days = doc.numberText(d.value) + (d.value == 1 ? " giorno" : " giorni");
            const std::string turn = "turno di " + doc.numberText(d.threshold) + " giorni";
            if (!d.fired) return days + " dall'ultimo intervento, " + turn + ": nessuna irrigazione";
            return days + " dall'ultimo intervento, " + turn + ": si apportano " + mm(d.x);
        }
        case 5: {
            const std::string where =
                doc.scope() == Scope::PerPhase ? ", fenofase " + std::to_string(phase) : std::string();
            const std::string lower =
                "limite inferiore " + mm(d.threshold) + " (" + share(d.x) + " dell'acqua utile" + where + ")";
            if (!d.fired) return "Acqua nel suolo " + mm(d.value) + " sopra il " + lower + ": nessuna irrigazione";
            if (d.upper < d.value)
                return "Acqua nel suolo " + mm(d.value) + " non oltre il " + lower + ", ma il limite superiore " +
                       mm(d.upper) + " (" + share(d.y) + ") è più basso: la quantità negativa di " +
                       mm(d.upper - d.value) + " passa ai giorni seguenti";
            return "Acqua nel suolo " + mm(d.value) + " non oltre il " + lower + ": si riporta a " + mm(d.upper) +
                   " (" + share(d.y) + "), " + mm(net) + " netti";
        }
        default:
            return "Strategia «nessuna»: nessuna irrigazione";
    }
}

}  // namespace

void decideIrrigation(int day, SchedulerState& s, BalanceRun& run, const CropState& crop, float fieldCapacity,
                      float wiltingPoint, SimulationDocument& doc) {
    DocumentWriter w(doc);
    decideIrrigation(day, s, run, crop, fieldCapacity, wiltingPoint, w);
}

void decideIrrigation(int day, SchedulerState& s, BalanceRun& run, const CropState& crop, float fieldCapacity,
                      float wiltingPoint, DocumentWriter& w) {
    const SimulationDocument& doc = w.doc();
    // Before the first allowed day nothing happens at all: the advice of an
    // earlier run stays in its cell.
    const float firstDay = toNumber(doc.firstIrrigationDay());
    if (firstDay > static_cast<float>(day)) {
        w.setReason(day, "Irrigazione non ancora consentita: si comincia dal giorno " + doc.numberText(firstDay));
        return;
    }

    s.daysSinceIrrigation = static_cast<std::int16_t>(s.daysSinceIrrigation + 1);
    // the first ticked row; "nessuna" is ticked when no other row is
    w.strategy() = static_cast<std::int16_t>(doc.strategies().tickedRow());
    if (doc.scope() == Scope::PerPhase) w.strategy() = 5;

    const Decision decision = applyStrategy(s, run, crop, fieldCapacity, wiltingPoint, w);
    std::string reason = reasonText(doc, decision, s.pendingIrrigation, crop.phase);

    // A blocked day loses its irrigation: the sum or counter that fired has
    // already been reset, so it is not postponed.
    if (doc.daily().irrigationBlocked(day)) {
        reason = "Giorno bloccato: " + reason;
        if (s.pendingIrrigation > 0)
            reason += "; il consiglio di " + millimetres(doc, s.pendingIrrigation) + " netti non è dato";
        s.pendingIrrigation = 0;
    }
    w.setReason(day, std::move(reason));
    run.water += s.pendingIrrigation;

    if (s.pendingIrrigation > 0) {
        w.setDaily(day, ColNetIrrigation, doc.mask(s.pendingIrrigation, "##.#"));
        const float efficiency = doc.irrigationMethods()[static_cast<std::size_t>(doc.methodIndex())].efficiency;
        // with an efficiency of 0 no gross amount can be advised
        w.setDaily(day, ColIrrigationAdvice,
                   efficiency == 0 ? std::string{} : doc.mask(s.pendingIrrigation / efficiency, "##.#"));
        s.pendingIrrigation = 0;
    } else {
        // a negative amount (lower limit above the upper one) is carried on
        w.setDaily(day, ColNetIrrigation, {});
        w.setDaily(day, ColIrrigationAdvice, {});
    }
}

}  // namespace tervo
