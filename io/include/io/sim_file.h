#pragma once
// The simulation file (".sim"): the season's weather, strategy, phenophase,
// soil and crop values, the irrigations applied, the maximum irrigation
// depth, the days without irrigation and the method, as Windows-1252 text
// with CR LF line ends. Three versions exist; the depth marker line tells
// which of the last two blocks follow it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/loading.h"
#include "io/file_error.h"
#include "io/safe_write.h"

namespace tervo {

// Marker lines of the file, as the program writes them.
inline constexpr const char* kSimSeparator = "********";
inline constexpr const char* kSimAppliedMarker = "***** irrigazioni effettuate e non previste dal modello";
inline constexpr const char* kSimDepthMarker = "***** max profondità di irrigazione metri 16/7/2000  metodo";
inline constexpr const char* kSimBlockedMarker = "***** giorni in cui non si puo irrigare = 1 ";
inline constexpr const char* kSimMethodMarker = "***** scelta metodo di irrigazione";

// Everything a simulation file holds, read in full before the document is
// touched.
using SimFileContent = SeasonRecord;

// The whole file as it is written for a document (UTF-8; the writer encodes
// it in the Windows code page).
std::string simFileText(const SimulationDocument& doc);

// Writes the document to path without ever losing the file already there:
// the content goes to a temporary file in the same folder, reaches the disk
// and only then replaces the target. On failure the target is untouched, the
// temporary file is gone and error says why.
bool writeSimFile(const SimulationDocument& doc, const std::string& path, FileError& error);

// Reads and checks the whole file. The start date is read in the given
// locale (the document's). On failure content may be half filled and error names
// the file, the line and the reason.
bool readSimFile(const std::string& path, SimFileContent& content, FileError& error,
                 const Locale& locale = Locale::italian());

// "Apri simulazione" with the name chosen in the open dialog: reads the file,
// fills the document, then computes ETp and the balance. A missing or bad
// file is reported and leaves the document as it was. Returns whether the
// file was opened.
bool openSimulation(SimulationDocument& doc, UserInterface& ui, const std::string& path);

// Saving needs a completed balance; otherwise the user is told so.
bool saveAllowed(const SimulationDocument& doc, UserInterface& ui);

// "Salva simulazione" with the name chosen in the save dialog. dialogName is
// the name the dialog remembers. Returns whether the file was written.
bool saveSimulation(SimulationDocument& doc, UserInterface& ui, const std::string& chosenName, std::string& dialogName);

}  // namespace tervo
