#pragma once
// The irrigation decision of each day of the balance.

#include <cstdint>

#include "core/balance.h"
#include "core/crop.h"
#include "core/document.h"

namespace tervo {

class DocumentWriter;

struct SchedulerState {
    float cumEtpDeficit = 0;               // mm, sum of (ETp - P) since the last strategy 1 irrigation
    float cumEtmDeficit = 0;               // mm, on ETm, strategy 2
    float cumEtrDeficit = 0;               // mm, on ETr, strategy 3
    std::int16_t daysSinceIrrigation = 0;  // strategy 4
    float pendingIrrigation = 0;           // mm net, decided
};

// Decides day i: may add water to run.water, writes the day's net and gross
// advice cells, may change strategy and pair 5 of strategyValues.
void decideIrrigation(int day, SchedulerState& scheduler, BalanceRun& run, const CropState& crop, float fieldCapacity,
                      float wiltingPoint, SimulationDocument& doc);
// The same within a command that already writes the document.
void decideIrrigation(int day, SchedulerState& scheduler, BalanceRun& run, const CropState& crop, float fieldCapacity,
                      float wiltingPoint, DocumentWriter& writer);

}  // namespace tervo
