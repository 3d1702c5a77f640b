#pragma once
// The last balance as series a chart or a report draws, day by day, and the
// season's totals. Read out of the document as the balance left it.

#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/document.h"

namespace tervo {

struct SeasonSeries {
    bool computed = false;  // a balance completed (nothing to draw otherwise)
    std::vector<Date> dates;
    // the root zone, % vol
    std::vector<float> moisture;
    float fieldCapacity = 0;
    float criticalMoisture = 0;
    float wiltingPoint = 0;
    std::vector<bool> stressed;  // at or below the critical moisture (a red date)
    std::vector<bool> blocked;
    // water, mm a day
    std::vector<float> rain;
    std::vector<float> applied;    // irrigation given, gross, as typed
    std::vector<float> netAdvice;  // irrigation advised, net
    std::vector<float> percolation;
    // evapotranspiration, mm a day and cumulated
    std::vector<float> etp;
    std::vector<float> etm;
    std::vector<float> etr;
    std::vector<float> etmCumulated;
    std::vector<float> etrCumulated;
    std::vector<std::string> reasons;

    std::size_t days() const { return dates.size(); }
};

SeasonSeries seasonSeries(const SimulationDocument& doc);

struct SeasonTotals {
    int days = 0;
    float rain = 0;          // mm
    float etp = 0;           // mm
    float etm = 0;           // mm
    float etr = 0;           // mm
    float advisedNet = 0;    // mm
    float advisedGross = 0;  // mm
    float applied = 0;       // mm, gross
    int irrigationsAdvised = 0;
    int irrigationsApplied = 0;
    float percolation = 0;  // mm
    int stressedDays = 0;
    int blockedDays = 0;
    float yieldLoss = 0;  // %
};

SeasonTotals seasonTotals(const SimulationDocument& doc, const SeasonSeries& series);

// The strategy the last balance followed, as its row of the strategy table
// reads with the numbers it used: "apporta 100 % dell ETm ogni 25 mm di
// deficit"; per phase, the band of each phase is in the phenophase table.
std::string strategyDescription(const SimulationDocument& doc);

}  // namespace tervo
