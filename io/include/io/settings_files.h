#pragma once
// The two settings files every run needs, "rivolo.ini" (latitude and the
// Hargreaves parameters) and "irrmet.txt" (the twelve irrigation methods),
// and the start-up that reads them into a fresh document.

#include <array>
#include <optional>
#include <string>

#include "core/document.h"
#include "io/field_reader.h"
#include "io/file_error.h"
#include "io/program_folders.h"

namespace tervo {

inline constexpr const char* kSettingsFile = "rivolo.ini";
inline constexpr const char* kMethodsFile = "irrmet.txt";

// Reads a whole file in the Windows code page and readies its fields.
std::optional<FieldReader> openFieldFile(const std::string& path, FileError& error);

bool readEtpSettings(const std::string& path, EtpSettings& settings, FileError& error);
bool readIrrigationMethods(const std::string& path, std::array<IrrigationMethod, kMethodCount>& methods,
                           FileError& error);

// "name  (0,75)": the caption of a method choice.
std::string methodCaption(const IrrigationMethod& method, char decimalSeparator);

// The start-up of a document without its window: defaults, then both
// settings files, each the user's copy when the user's folder holds one, else
// the program's. A missing or short settings file is an error naming the file
// read and what is missing; there are no built-in values. A user's copy that
// does not read is an error too: the program's copy does not stand in for it.
bool startUp(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui, FileError& error);
// The same with the program folder alone (no user folder).
bool startUp(SimulationDocument& doc, const std::string& programDirectory, UserInterface& ui, FileError& error);

// The whole start-up of the program: startUp, then the column options
// (read, put into the panel, applied, written again; see column_options.h).
// On failure error says which settings file and what is missing.
bool startProgram(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui, FileError& error);
bool startProgram(SimulationDocument& doc, const std::string& programDirectory, UserInterface& ui, FileError& error);

}  // namespace tervo
