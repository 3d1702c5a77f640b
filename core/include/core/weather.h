#pragma once
// A season's weather brought in from a spreadsheet or a weather service: the
// first day and the days' rain and temperatures, and the edits that put them
// into the daily table.

#include <vector>

#include "core/calendar.h"
#include "core/document.h"

namespace tervo {

struct WeatherDay {
    double rain = 0;  // mm
    double tMin = 0;  // degC
    double tMax = 0;  // degC
    bool operator==(const WeatherDay&) const = default;
};

struct WeatherSeries {
    Date start{};
    std::vector<WeatherDay> days;  // day 1 at 0; at most 366
};

// The edits that make the series the season's weather: the start date, then
// rain, Tmin and Tmax of each day written as numbers, and the weather of the
// days after the last one emptied, so that the season ends there. Applied
// irrigations and blocked days stay as they are.
std::vector<CellEdit> weatherEdits(const SimulationDocument& doc, const WeatherSeries& series);

}  // namespace tervo
