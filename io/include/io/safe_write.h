#pragma once
// Writing a file without ever losing the old one: the new content goes to a
// temporary file in the same folder, reaches the disk, and only then takes
// the old file's place. Any failure leaves the old file as it was.

#include <string>
#include <string_view>

#include "io/file_error.h"

namespace tervo {

// Writes bytes to path through a temporary file and a rename; on failure the
// reason (in Italian) is in error and nothing is left behind.
bool writeReplacing(const std::string& path, const std::string& bytes, FileError& error);

// "Impossibile salvare il file "X": reason."
std::string writeErrorMessage(const FileError& error);

// A text as it can stand in one input field: a comma becomes ";", a double
// quote "'", a line break a blank, and a text that starts with a blank is
// quoted, so the file always reads back the same text.
std::string fieldSafeText(std::string_view text);

}  // namespace tervo
