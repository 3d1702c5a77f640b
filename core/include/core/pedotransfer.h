#pragma once
// Field capacity and wilting point estimated from the soil's texture, and
// optionally its organic matter and bulk density (the "Pedotransfer" panel).

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"

namespace tervo {

// Upper limits (mm) of the texture classes, finest first: clay, silt, sand.
inline constexpr std::array<double, 3> kSissLimits{0.002, 0.02, 2};
inline constexpr std::array<double, 3> kUsdaLimits{0.002, 0.05, 2};

// Stands in for the zero lower limit of the finest class, whose logarithm
// does not exist.
inline constexpr double kSmallestDiameter = 1e-14;  // mm

// Cumulative fraction at diameter d on the log-linear curve through
// (d1, p1) and (d2, p2): p1 + (p2 - p1) (ln d - ln d1) / (ln d2 - ln d1).
double logInterpolateCumulative(double d, double d1, double d2, double p1, double p2);

// Re-expresses class fractions given for the source limits as fractions for
// the target limits (both upper limits, finest class first, the first class
// starting at 0). The cumulative curve is interpolated on log diameter within
// each source class; a target limit that no source class brackets gets a
// cumulative 0. Returns one fraction per target limit.
// sourceLimits and fractions must have the same length.
std::vector<double> convertTexture(std::span<const double> sourceLimits, std::span<const double> targetLimits,
                                   std::span<const double> fractions);

// The two rules give (field capacity, wilting point) as volume fractions.

// From texture alone (silt and clay %, USDA limits).
std::pair<double, double> textureOnlyRule(double silt, double clay);

// From sand and clay % (USDA limits), organic matter % and bulk density t/m3.
std::pair<double, double> linearRule(double sand, double clay, double organicMatter, double bulkDensity);

// The "Calcola" command: checks the panel's inputs, writes field capacity and
// wilting point (% vol) to soil rows 1 and 2 and disables itself. A failed
// check shows its message and leaves the document as it was.
void runPedotransfer(SimulationDocument& doc, UserInterface& ui);

}  // namespace tervo
