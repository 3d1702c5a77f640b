#pragma once
// The days and columns of the daily table, shared by the document and the
// column options.

namespace tervo {

inline constexpr int kMaxDays = 366;
inline constexpr int kDailyColumns = 16;  // 0 (the date) to 15

// Columns of the daily table.
enum DailyColumn : int {
    ColDate = 0,
    ColRain = 1,
    ColTMin = 2,
    ColTMax = 3,
    ColEtp = 4,
    ColKc = 5,
    ColEtm = 6,
    ColEtr = 7,
    ColRootDepth = 8,
    ColMoisture = 9,
    ColDeficit = 10,
    ColNetIrrigation = 11,
    ColGddCum = 12,
    ColPercolation = 13,
    ColAppliedIrrigation = 14,
    ColIrrigationAdvice = 15,
};

// Whether a daily column is one the user types (rain, Tmin, Tmax, applied
// irrigation); the others are written by the computations.
bool isDailyInputColumn(int column);

}  // namespace tervo
