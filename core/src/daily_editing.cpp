/*
 * Turns the irrigation-block marks of the daily table into the look of a button, and a click on
 * that button into a list of cell edits. Each edit targets the blocked-mark part of the advice
 * column for one day. Days outside 1 to kMaxDays are skipped, not edited.
 */
#include "core/daily_editing.h"

namespace tervo {

namespace {
CellEdit mark(int day, bool blocked) {
    return {TableId::Daily, day, ColIrrigationAdvice, blocked ? "1" : "0", CellPart::BlockedMark};
}
bool validDay(int day) {
    return day >= 1 && day <= kMaxDays;
}
}  // namespace

BlockLook dayLook(const DailyTable& daily, int day) {
    return {validDay(day) && daily.irrigationBlocked(day), false};
}

// A free day only makes the look mixed once a blocked day has been seen. Days 3 to 5 as blocked,
// free, blocked give pressed and mixed. Free then blocked gives pressed alone.
BlockLook blockLook(const DailyTable& daily, int firstDay, int lastDay) {
    BlockLook look;
    for (int day = firstDay; day <= lastDay; ++day) {
        if (!validDay(day)) continue;
        const bool blocked = daily.irrigationBlocked(day);
        if (blocked)
            look.pressed = true;
        else if (look.pressed)
            look.mixed = true;  // an unblocked day after a blocked one
    }
    return look;
}

std::vector<CellEdit> blockClickEdits(int currentDay, std::optional<DayBlock> block, BlockLook button) {
    std::vector<CellEdit> edits;
    if (validDay(currentDay)) edits.push_back(mark(currentDay, button.pressed));
    if (!block) return edits;
    // The current day takes the button's pressed state, and every day of the block takes pressed
    // or mixed. A mixed block is therefore blocked whole.
    const bool blocked = button.pressed || button.mixed;
    for (int day = block->firstDay; day <= block->lastDay; ++day)
        if (validDay(day)) edits.push_back(mark(day, blocked));
    return edits;
}

}  // namespace tervo
