#pragma once
// Reference evapotranspiration by Hargreaves: checks the season's weather,
// counts its days and writes the ETp of every day.

#include <cstdint>

#include "core/document.h"

namespace tervo {

// Sunset hour angle (rad) for x = -tan(phi) tan(delta). Where the sun never
// sets (x <= -1) the angle is pi, where it never rises (x >= 1) it is 0.
double sunsetHourAngle(double x);

// Extraterrestrial radiation Ra, MJ m-2 d-1 (FAO-56 Eq. 21 with the program's
// rounded constants: pi = 3.1416, declination 0.4093 sin(2 pi J / 365 - 1.405)).
double extraterrestrialRadiation(std::int16_t dayOfYear, float latitude);

// ETp of one day, mm: dT ^ exponent * (R * coefficient) * (Tmean + offset).
// tMax below tMin is computed with the absolute range.
float hargreavesEtp(const EtpSettings& settings, std::int16_t dayOfYear, float tMin, float tMax);

// The "Calcolo ETp" step: scans the weather (dayCount, dailyValues 1 to 3),
// then writes dailyValues column 4 and the etp texts of days 1 to dayCount.
// A failed check shows its message and leaves dayCount 0; returns whether the
// step went to its end.
bool computeEtp(SimulationDocument& doc, UserInterface& ui);

}  // namespace tervo
