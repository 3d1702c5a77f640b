#pragma once
// "calcolo bilancio": the season simulated day by day as a single-layer
// bucket between the wilting point and field capacity, with the irrigation
// decision of each day and the yield loss caused by water deficit.

#include "core/document.h"

namespace tervo {

// Working record of one run (mm, % vol).
struct BalanceRun {
    float water = 0;                 // mm in the root zone
    float moisture = 0;              // % vol at the end of the previous day
    float waterBefore = 0;           // mm before irrigation and percolation
    float waterAtFieldCapacity = 0;  // mm
    float etr = 0;                   // mm
    float percolationToday = 0;      // mm
    float sumEtm = 0;                // mm
    float sumWeightedEtr = 0;        // mm
    float criticalMoisture = 0;      // % vol
};

enum class BalanceOutcome {
    Completed,  // the season was simulated and the loss shown
    Stopped,    // a check stopped the command; its message was shown
};

// Water held in a root zone of the given depth (m) at a moisture (% vol), mm.
float rootZoneWater(float moisture, float rootDepth);

// ETr, mm: ETm while the moisture is at or above the critical moisture,
// then falling linearly to 0 at the wilting point (not clamped below it).
float actualEvapotranspiration(float etp, float kc, float moisture, float criticalMoisture, float wiltingPoint);

// The stress mark of a day: white above the critical moisture, otherwise
// RGB(255, g, g) with g from 255 at the critical moisture to 0 at the wilting
// point, rounded half to even and kept within 0 to 255.
Rgb stressShade(float moisture, float criticalMoisture, float wiltingPoint);

// The whole command. The busy pointer is shown while it runs and restored on
// every way out. What the command did before a failed check stays done.
BalanceOutcome runBalance(SimulationDocument& doc, UserInterface& ui);

// Text of the loss: "0" when exactly 0, otherwise one decimal.
std::string yieldLossText(const SimulationDocument& doc);

}  // namespace tervo
