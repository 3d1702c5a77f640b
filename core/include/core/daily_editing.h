#pragma once
// Blocking irrigation on chosen days with the block button: how the button
// looks for the day or the days under the cursor, and what a click on it
// marks or clears.

#include <optional>
#include <vector>

#include "core/document.h"

namespace tervo {

struct BlockLook {
    bool pressed = false;
    bool mixed = false;  // shown as neither pressed nor released
    bool operator==(const BlockLook&) const = default;
};

// The day under the cursor: pressed when it is blocked.
BlockLook dayLook(const DailyTable& daily, int day);

// A selected block of days, first to last: pressed when any day is blocked,
// mixed when an unblocked day follows a blocked one.
BlockLook blockLook(const DailyTable& daily, int firstDay, int lastDay);

struct DayBlock {
    int firstDay = 0;
    int lastDay = 0;
};

// A click on the button, whose value the click has already toggled: the
// current day follows the button; then a selected block is blocked when the
// button is pressed or mixed, cleared otherwise. Gives the edits of the
// marks (the mixed look is cleared by any click on a block).
std::vector<CellEdit> blockClickEdits(int currentDay, std::optional<DayBlock> block, BlockLook button);

}  // namespace tervo
