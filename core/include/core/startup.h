#pragma once
// The defaults of a fresh document and the day labels of the season.

#include <string>
#include <string_view>

#include "core/document.h"

namespace tervo {

inline constexpr const char* kDefaultStartDate = "01/05/99";
inline constexpr const char* kNoCropStatus = "Coltura: non selezionata";

// "dir" with a path separator appended when it does not already end in one.
std::string withTrailingSeparator(std::string_view directory);

// "Versione 1.0.5": major, minor and revision of the program.
std::string versionText();

// The help beside the program: the folder of its pages, with no doubled
// separator whether or not the program directory ends in one.
std::string helpFolder(std::string_view programDirectory);
// The page of a help number ("10.html"), or the contents ("index.html") for 0.
std::string helpPage(std::string_view programDirectory, int helpNumber);

// Puts every start-up default in place (all but the settings files, which
// the caller reads): program and user directories (the user's own settings
// folder, none when empty), crop status, summary column, command states,
// scope, start date and day labels, plant parameter header, minimum root
// depth.
void applyStartupDefaults(SimulationDocument& doc, std::string_view programDirectory, UserInterface& ui,
                          std::string_view userDirectory = {});

// Reads the start-date text into startDate and relabels day rows 1 to 366.
// A text that is not a date changes nothing and gives false.
bool fillDateLabels(SimulationDocument& doc);

// The user (or a file) types a new start date: the labels follow it. A text
// that is not a date is refused and the previous start date kept.
bool setStartDate(SimulationDocument& doc, std::string_view text);

// The options panel shows these column options (read at start-up).
void setColumnOptions(SimulationDocument& doc, const ColumnOptions& options);

// "O.K." of the column options: the daily table shows what the panel says.
void applyColumnOptions(SimulationDocument& doc);

// The date of a day row read back from its label.
std::optional<Date> dayDate(const SimulationDocument& doc, int row);

}  // namespace tervo
