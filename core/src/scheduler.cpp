#include "core/scheduler.h"

#include "document_writer.h"

namespace tervo {

namespace {

// Strategies 1 to 3: once the cumulated deficit passes y mm, give x % of it
// and start the sum again.
void restoreDeficit(float& cumDeficit, const StrategyPair& pair, float& pending) {
    if (cumDeficit > pair.y) {
        pending = cumDeficit * pair.x / 100;  // mm
        cumDeficit = 0;
    }
}

// Net amount decided by the day's strategy, or nothing (pending unchanged).
void applyStrategy(SchedulerState& s, const BalanceRun& run, const CropState& crop, float fieldCapacity,
                   float wiltingPoint, DocumentWriter& w) {
    const SimulationDocument& doc = w.doc();
    auto& pairs = w.strategyValues();
    switch (doc.strategy()) {
        case 1:
            restoreDeficit(s.cumEtpDeficit, pairs[1], s.pendingIrrigation);
            break;
        case 2:
            restoreDeficit(s.cumEtmDeficit, pairs[2], s.pendingIrrigation);
            break;
        case 3:
            restoreDeficit(s.cumEtrDeficit, pairs[3], s.pendingIrrigation);
            break;
        case 4:
            if (static_cast<float>(s.daysSinceIrrigation) == pairs[4].y) {
                s.pendingIrrigation = pairs[4].x;
                s.daysSinceIrrigation = 0;
            }
            break;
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
            const float lowerWater = lowerMoisture / 100 * crop.rootDepth * 1000;     // mm
            const float upperWater = upperMoisture / 100 * crop.rootDepth * 1000;     // mm
            if (!(run.water > lowerWater)) s.pendingIrrigation = upperWater - run.water;
            break;
        }
        default:  // 6 "nessuna", or no strategy found yet
            break;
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
    if (firstDay > static_cast<float>(day)) return;

    s.daysSinceIrrigation = static_cast<std::int16_t>(s.daysSinceIrrigation + 1);
    // the first ticked row; "nessuna" is ticked when no other row is
    w.strategy() = static_cast<std::int16_t>(doc.strategies().tickedRow());
    if (doc.scope() == Scope::PerPhase) w.strategy() = 5;

    applyStrategy(s, run, crop, fieldCapacity, wiltingPoint, w);

    // A blocked day loses its irrigation: the sum or counter that fired has
    // already been reset, so it is not postponed.
    if (doc.daily().irrigationBlocked(day)) s.pendingIrrigation = 0;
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
