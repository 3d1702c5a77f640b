// Blocks of cells as a spreadsheet pastes, copies and clears them, and the
// block button's looks and clicks.
#include "core/grid_text.h"

#include <gtest/gtest.h>

#include "core/daily_editing.h"
#include "document_writer.h"
#include "season_fixture.h"

namespace tervo {
namespace {

using Rows = TextBlock;

TEST(TextBlock, SplitsRowsAndCellsAsSpreadsheetsWriteThem) {
    struct Case {
        const char* name;
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"tabs, CR LF, last line ended", "1,2\t10\t25\r\n0\t11,5\t26\r\n", {{"1,2", "10", "25"}, {"0", "11,5", "26"}}},
        {"tabs, LF, last line not ended", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"semicolons", "1,2;10;25\n0;11;26\n", {{"1,2", "10", "25"}, {"0", "11", "26"}}},
        {"semicolons stay in a cell when tabs separate", "a;b\tc\n", {{"a;b", "c"}}},
        {"CR alone", "1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
        {"empty cells kept", "\t5\t\n", {{"", "5", ""}}},
        {"a blank line inside is an empty row", "1\n\n2\n", {{"1"}, {""}, {"2"}}},
        {"quoted cell with a tab and a doubled quote", "\"a\tb \"\"c\"\"\"\t2\n", {{"a\tb \"c\"", "2"}}},
        {"quoted cell with a line break", "\"x\ny\"\t1\n", {{"x\ny", "1"}}},
        {"one value", "7", {{"7"}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseTextBlock(c.text), c.rows) << c.name;
}

class BlockEdits : public testing::SeasonFixture {};

TEST_F(BlockEdits, APasteGrowsDownTheDaysAndSkipsComputedColumns) {
    // rain, Tmin, Tmax from the Tmin column: the rain falls on Tmin, the last two on Tmax and ETp
    const PastePlan plan = planPaste(doc.daily(), 10, ColTMin, {{"1", "2", "3"}, {"4", "5", "6"}});
    const std::vector<CellEdit> expected = {{TableId::Daily, 10, ColTMin, "1", CellPart::Text},
                                            {TableId::Daily, 10, ColTMax, "2", CellPart::Text},
                                            {TableId::Daily, 11, ColTMin, "4", CellPart::Text},
                                            {TableId::Daily, 11, ColTMax, "5", CellPart::Text}};
    EXPECT_EQ(plan.edits, expected);
    EXPECT_EQ(plan.cellsSkipped, 2);
    EXPECT_EQ(plan.rowsLeftOut, 0);
}

TEST_F(BlockEdits, APasteStopsAtTheLastDayAndTellsHowManyRowsWereLeftOut) {
    const Rows block(5, std::vector<std::string>{"0", "12", "28"});
    const PastePlan plan = planPaste(doc.daily(), 364, ColRain, block);
    EXPECT_EQ(plan.edits.size(), 9u);  // days 364, 365, 366
    EXPECT_EQ(plan.edits.back().row, kMaxDays);
    EXPECT_EQ(plan.rowsLeftOut, 2);
    EXPECT_EQ(pasteNotice(plan, doc.daily()),
              "2 righe non sono state incollate: la tabella finisce alla riga 366 (il giorno 366).");
    EXPECT_EQ(pasteNotice(planPaste(doc.daily(), 1, ColRain, block), doc.daily()), "");
}

TEST_F(BlockEdits, APastedBlockGoesThroughTheEditPath) {
    const PastePlan plan = planPaste(doc.daily(), 1, ColRain, parseTextBlock("0\t12,5\t28\n2.5\t13\t27.5\n"));
    const auto results = doc.editAll(plan.edits, ui);
    for (const EditResult& r : results) EXPECT_TRUE(r.taken) << r.reason;
    EXPECT_EQ(cell(1, ColTMin), "12,5");
    EXPECT_EQ(cell(2, ColRain), "2.5");  // as typed: both separators read
    EXPECT_EQ(cell(2, ColTMax), "27.5");
}

TEST_F(BlockEdits, CopiesTabSeparatedWithHeadersWhenAsked) {
    setDay(1, "0", "12", "28");
    setDay(2, "1,5", "11", "");
    const CellRange block{1, 2, ColRain, ColTMax};
    EXPECT_EQ(copyText(doc.daily(), block, false), "0\t12\t28\n1,5\t11\t\n");
    EXPECT_EQ(copyText(doc.daily(), block, true), "Pioggia\tTmin\tTmax\n0\t12\t28\n1,5\t11\t\n");
    // a check box copies its caption when ticked
    EXPECT_EQ(copyText(doc.strategies(), {5, 6, StrategyTick, StrategyTick}, false), "\nnessuna\n");
}

TEST_F(BlockEdits, ClearingEmptiesOnlyTheCellsTheUserTypes) {
    setDay(1, "0", "12", "28");
    runBalance(doc, ui);
    const auto edits = clearEdits(doc.daily(), {1, 1, ColRain, ColEtm});
    const std::vector<CellEdit> expected = {{TableId::Daily, 1, ColRain, "", CellPart::Text},
                                            {TableId::Daily, 1, ColTMin, "", CellPart::Text},
                                            {TableId::Daily, 1, ColTMax, "", CellPart::Text}};
    EXPECT_EQ(edits, expected);
}

TEST_F(BlockEdits, UndoEditsPutBackWhatWasThere) {
    setDay(3, "1", "10", "20");
    testing::type(doc, TableId::Strategy, 4, StrategyTick, "1");
    const std::vector<CellEdit> edits = {{TableId::Daily, 3, ColRain, "9", CellPart::Text},
                                         {TableId::Daily, 3, ColIrrigationAdvice, "1", CellPart::BlockedMark},
                                         {TableId::Strategy, 2, StrategyTick, "1", CellPart::Text}};
    const auto undo = doc.undoEdits(edits);
    doc.editAll(edits, ui);
    EXPECT_TRUE(doc.strategies().ticked(2));
    doc.editAll({undo.rbegin(), undo.rend()}, ui);
    EXPECT_EQ(cell(3, ColRain), "1");
    EXPECT_FALSE(doc.daily().irrigationBlocked(3));
    EXPECT_TRUE(doc.strategies().ticked(4));  // the tick goes back to the row it left
}

// A season file may hold texts a user could not type (read as they stand);
// undoing an edit of such a cell gives the text back.
TEST_F(BlockEdits, UndoGivesBackATextOnlyAFileCouldPut) {
    DocumentWriter(doc).setPlant(2, " 1,5 cm");
    const std::vector<CellEdit> edits = {{TableId::Plant, 2, 1, "3", CellPart::Text}};
    const auto undo = doc.undoEdits(edits);
    ASSERT_TRUE(doc.editAll(edits, ui)[0].taken);
    EXPECT_EQ(doc.plant().text(2, 1), "3");
    const auto results = doc.editAll(undo, ui);
    EXPECT_TRUE(results[0].taken);
    EXPECT_EQ(doc.plant().text(2, 1), " 1,5 cm");
    // the same text typed is still refused
    EXPECT_FALSE(doc.edit(TableId::Plant, 2, 1, " 1,5 cm", ui).taken);
}

// The look of the block button for days 3 to 7 with some of them blocked.
TEST_F(BlockEdits, TheButtonLooksMixedWhenAnUnblockedDayFollowsABlockedOne) {
    struct Case {
        std::vector<int> blocked;
        BlockLook look;
    };
    const Case cases[] = {
        {{5}, {true, true}},  {{3}, {true, true}},     {{7}, {true, false}}, {{3, 4, 5, 6, 7}, {true, false}},
        {{}, {false, false}}, {{6, 7}, {true, false}},
    };
    for (const Case& c : cases) {
        for (int day = 1; day <= 10; ++day) testing::blockDay(doc, day, false);
        for (const int day : c.blocked) testing::blockDay(doc, day);
        EXPECT_EQ(blockLook(doc.daily(), 3, 7), c.look)
            << "first blocked day " << (c.blocked.empty() ? 0 : c.blocked[0]);
    }
    testing::blockDay(doc, 9);
    EXPECT_EQ(dayLook(doc.daily(), 9), (BlockLook{true, false}));
    EXPECT_EQ(dayLook(doc.daily(), 8), (BlockLook{false, false}));
}

TEST_F(BlockEdits, AClickMarksOrClearsTheCurrentDayAndTheBlock) {
    auto blocked = [this](int first, int last) {
        std::vector<int> days;
        for (int d = first; d <= last; ++d)
            if (doc.daily().irrigationBlocked(d)) days.push_back(d);
        return days;
    };
    // no day blocked, the click presses the button: days 3 to 7 are blocked
    doc.editAll(blockClickEdits(7, DayBlock{3, 7}, {true, false}), ui);
    EXPECT_EQ(blocked(1, 10), (std::vector<int>{3, 4, 5, 6, 7}));
    // all blocked, the click releases it: all cleared
    doc.editAll(blockClickEdits(7, DayBlock{3, 7}, {false, false}), ui);
    EXPECT_EQ(blocked(1, 10), std::vector<int>{});
    // with the mixed look every selected day is blocked, whatever the button became
    testing::blockDay(doc, 5);
    doc.editAll(blockClickEdits(3, DayBlock{3, 7}, {false, true}), ui);
    EXPECT_EQ(blocked(1, 10), (std::vector<int>{3, 4, 5, 6, 7}));
    // no block: only the current day follows the button
    doc.editAll(blockClickEdits(9, std::nullopt, {true, false}), ui);
    EXPECT_EQ(blocked(8, 10), std::vector<int>{9});
}

}  // namespace
}  // namespace tervo
