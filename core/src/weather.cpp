/*
 * Turns a weather series into a list of cell edits without changing the document. The first edit
 * is the start date. After it come edits for rain, Tmin and Tmax on every row up to kMaxDays.
 */
#include "core/weather.h"

namespace tervo {

std::vector<CellEdit> weatherEdits(const SimulationDocument& doc, const WeatherSeries& series) {
    std::vector<CellEdit> edits;
    // Days in the series beyond kMaxDays are ignored.
    const int days = static_cast<int>(std::min<std::size_t>(series.days.size(), kMaxDays));
    // This is the most edits that can be produced: three per row plus the start date.
    edits.reserve(static_cast<std::size_t>(kMaxDays) * 3 + 1);
    edits.push_back({TableId::StartDate, 1, 1, formatDate(series.start, doc.locale()), CellPart::Text});
    for (int day = 1; day <= kMaxDays; ++day) {
        const bool inSeason = day <= days;
        const WeatherDay weather = inSeason ? series.days[static_cast<std::size_t>(day - 1)] : WeatherDay{};
        // Outside the season the text is empty, so the edit clears the cell.
        auto text = [&](double value) { return inSeason ? doc.numberText(static_cast<float>(value)) : std::string(); };
        for (const auto& [column, value] :
             {std::pair{ColRain, weather.rain}, std::pair{ColTMin, weather.tMin}, std::pair{ColTMax, weather.tMax}}) {
            // days after the season are emptied only where they hold something
            if (!inSeason && doc.daily().cell(day, column).empty()) continue;
            // For a 100-day series, rows 1 to 100 get values, and later rows get clearing edits
            // only where a cell still holds text.
            edits.push_back({TableId::Daily, day, column, text(value), CellPart::Text});
        }
    }
    return edits;
}

}  // namespace tervo
