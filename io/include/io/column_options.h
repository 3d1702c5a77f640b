#pragma once
// Which optional columns of the daily table are shown: "coloption.txt", ten
// rows of a label and a flag for columns 5 to 14, and the layout of the table
// that follows from it.
//
// Where the file is (see program_folders.h): read from the user's folder when
// the user has a copy that reads, else from the program folder, else the
// defaults; written to the program folder when it can be written and the user
// has no copy, otherwise to the user's folder (made when missing). Without a
// user folder both are the program folder's.

#include <array>
#include <string>

#include "core/column_options.h"
#include "core/document.h"
#include "io/file_error.h"
#include "io/program_folders.h"

namespace tervo {

inline constexpr const char* kColumnOptionsFile = "coloption.txt";

// Ten rows of a label and a flag (rounded half to even); whatever follows is
// not read. On failure out is unchanged and error names the file, the line
// and the reason.
bool readColumnOptions(const std::string& path, ColumnOptions& out, FileError& error);

// Ten lines "label,flag" in Windows-1252 with CR LF, written without ever
// losing the file already there (a temporary file replaces it once complete).
// Labels are written so that they read back: a comma becomes ";", a double
// quote "'" and a line break a blank.
bool writeColumnOptions(const std::string& path, const ColumnOptions& options, FileError& error);

// At start-up: the options read, or the defaults when no file reads; the file
// is then written again as the apply command writes it. A file that cannot be
// written is a message.
ColumnOptions loadColumnOptions(const ProgramFolders& folders, UserInterface& ui);
ColumnOptions loadColumnOptions(const std::string& programDirectory, UserInterface& ui);

// The "O.K." of the column options: writes the file, or shows why it could not.
bool saveColumnOptions(const ProgramFolders& folders, const ColumnOptions& options, UserInterface& ui);
bool saveColumnOptions(const std::string& programDirectory, const ColumnOptions& options, UserInterface& ui);

// Start-up: the options read (or the defaults) go into the panel and are
// applied, and the file is written again. Without folders, the document's.
void startColumnOptions(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui);
void startColumnOptions(SimulationDocument& doc, UserInterface& ui);

// "O.K." of the panel: the daily table shows what the panel says and the file
// keeps it. Gives whether the file was written. Without folders, the
// document's.
bool confirmColumnOptions(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui);
bool confirmColumnOptions(SimulationDocument& doc, UserInterface& ui);

// The results button: the option is not available.
void showResultsNotice(UserInterface& ui);

}  // namespace tervo
