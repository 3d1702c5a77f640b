#pragma once
// The results as a CSV file that a spreadsheet opens as it is in the user's
// locale: with a decimal comma (the Italian setting) fields are separated by
// ";", otherwise by ","; UTF-8 with a byte-order mark, so that "Profondità"
// keeps its accent, and CR LF line ends. A field is quoted, its quotes
// doubled, when it holds the separator, a quote or a line break.
//
// The daily results: a header row ("Data", the fifteen headings of the daily
// grid, "Irrigazione bloccata", "Motivo del consiglio"), then one row a day of
// the season with the date label and the cell texts as the grid shows them,
// "sì" on a day whose irrigation is blocked, and the reason of the day's
// advice.
//
// The season summary: a header row ("Voce", "Simulazione 1", "Simulazione 2",
// ..., one for each stored run, numbered as stored), then its 27 rows, each
// with the label and the run's texts.

#include <string>
#include <string_view>

#include "core/document.h"
#include "io/file_error.h"

namespace tervo {

enum class ResultsTable { Daily, Summary };

// ";" with a decimal comma, "," otherwise.
char csvSeparator(const Locale& locale);

// One field: as it is, or quoted when it holds the separator, a quote, a CR or
// a LF.
std::string csvCell(std::string_view text, char separator);

// The whole file, byte-order mark included.
std::string dailyResultsCsv(const SimulationDocument& doc);
std::string summaryCsv(const SimulationDocument& doc);

// Writes the table to path through a temporary file, as every file is
// written; on failure the old file is left as it was and error says why.
bool exportResults(const SimulationDocument& doc, const std::string& path, ResultsTable which, FileError& error);

// The export command with the name chosen in the save dialog (an empty name:
// the dialog was cancelled, nothing happens). The daily results need a
// completed balance and the summary a stored run, otherwise the user is told
// so; a file that cannot be written is reported. Returns whether the file
// was written.
bool exportResultsCommand(const SimulationDocument& doc, UserInterface& ui, const std::string& path,
                          ResultsTable which);

}  // namespace tervo
