#pragma once
// The season report: one A4 PDF with the crop, the soil, the technique and
// the method, the season's totals and the yield-loss sentence, the three
// charts, and the daily table with the reason of every advice.

#include <string>

#include "core/document.h"

namespace tervo::ui {

// Writes the report of the document's last balance to path (through the safe
// writer). Needs a Qt application (offscreen will do). On failure error says
// why in Italian: no balance computed, or the file could not be written.
bool writeSeasonReport(const SimulationDocument& doc, const std::string& path, std::string& error);

}  // namespace tervo::ui
