#pragma once
// The season summary: each stored run fills the next column.

#include "core/document.h"

namespace tervo {

// Stores the last run in column summaryColumn + 1 and disables the command.
// When the table is full (column 500 used) it shows a message and changes
// nothing. Returns whether a column was written.
bool storeSeasonSummary(SimulationDocument& doc, UserInterface& ui);

}  // namespace tervo
