#pragma once
// tervo-batch: the program's commands for scripts, without a window.
//   run SIMFILE [options]       one season, day by day, as CSV
//   summary SIMFILE... [options] the season summary of several runs side by side
//   export SIMFILE OUT.csv [--summary] [options]
//                               one season's daily results (or its summary) as a
//                               CSV file for a spreadsheet
//   import WEATHER.csv OUT.sim [--crop FILE.txt] [--start DATE]
//                               a season made from a weather file, written as a .sim
//   pedo SAND SILT CLAY [OM [BD]] [--system usda|siss]
//   report SIMFILE OUT.pdf [options] the season report, when the program has one

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/document.h"

namespace tervo {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;  // arguments, settings, a simulation or weather file
inline constexpr int kExitStopped = 3;   // a check of the computations stopped the run

// programDirectory: the program folder, where the settings are read unless
// --settings says otherwise; a user folder (whose copies win) only with
// --user-settings.
// The season report is drawn with the window's toolkit: the program passes
// it in, so that the other commands need no display. It writes the report of
// a computed document to a path, or says why not.
using ReportWriter = std::function<bool(const SimulationDocument&, const std::string& path, std::string& error)>;

int runBatch(const std::vector<std::string>& args, const std::string& programDirectory, std::ostream& out,
             std::ostream& err, const ReportWriter& report = {});

// RFC 4180 field: quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

}  // namespace tervo
