#pragma once
// The irrigation technique panel: the phenophase table read into the working
// values and checked when the user leaves it, and the check of the maximum
// irrigation depth.

#include "core/document.h"

namespace tervo {

// The phenophase table as numbers into phaseValues (empty cells and the "-"
// of row 4 read 0); the last phase then ends at 9999, at harvest.
void readPhenophaseTable(SimulationDocument& doc);

// When the user leaves the phenophase table with the per-phase scope: reads
// it, then checks that no threshold is missing after a given one or lower
// than the one before it, and that no share of available water is missing.
// At most one message; nothing else changes. Gives whether the table passed.
bool checkPhenophaseTable(SimulationDocument& doc, UserInterface& ui);

// After the user changes the maximum depth: below 0.2 m (or empty) it warns.
// The cell keeps what the user left in it.
bool checkMaxIrrigationDepth(const SimulationDocument& doc, UserInterface& ui);

}  // namespace tervo
