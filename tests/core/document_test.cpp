// The document as the views see it: the one edit path and its rules, what it
// announces to those who follow it, and the cells it reads back.
#include "core/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/startup.h"
#include "core/technique.h"
#include "document_writer.h"
#include "support/document_input.h"
#include "support/recording_listener.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

class DocumentEdit : public ::testing::Test {
   protected:
    // Start-up defaults give every table its shape and day labels; marking the document saved
    // afterwards lets each test check whether its own edit leaves the season unsaved.
    void SetUp() override {
        applyStartupDefaults(doc, "/tmp/tervo", ui);
        doc.markSaved();
    }
    // Edits through the document's one edit path, with the recording interface taking any message
    // it shows.
    EditResult edit(TableId table, int row, int column, const std::string& text) {
        return doc.edit(table, row, column, text, ui);
    }
    // Expects the edit refused with a reason and the cell as it was.
    void expectRefused(TableId table, int row, int column, const std::string& text) {
        SCOPED_TRACE(std::string(tableName(table)) + " (" + std::to_string(row) + ", " + std::to_string(column) +
                     ") \"" + text + "\"");
        // Snapshots the cell and the unsaved flag, so a refusal is shown to leave both exactly as
        // they were.
        const std::string before = doc.cellValue(table, row, column);
        const bool modified = doc.modified();
        const EditResult result = edit(table, row, column, text);
        EXPECT_FALSE(result.taken);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(doc.cellValue(table, row, column), before);
        EXPECT_EQ(doc.modified(), modified);
    }
    void expectTaken(TableId table, int row, int column, const std::string& text, const std::string& stored) {
        SCOPED_TRACE(std::string(tableName(table)) + " (" + std::to_string(row) + ", " + std::to_string(column) +
                     ") \"" + text + "\"");
        // The stored text may differ from the typed one, since surrounding blanks are trimmed; the
        // reason is printed only when the edit is wrongly refused.
        const EditResult result = edit(table, row, column, text);
        EXPECT_TRUE(result.taken) << result.reason;
        EXPECT_EQ(doc.cellValue(table, row, column), stored);
    }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

// ------------------------------------------------------------ number cells

struct NumberCell {
    TableId table;
    int row;
    int column;
};

// A sample of number cells over six tables, including row 366, the last day, and both strategy
// value columns.
const NumberCell kNumberCells[] = {
    {TableId::Daily, 1, ColRain},
    {TableId::Daily, 1, ColTMin},
    {TableId::Daily, 366, ColTMax},
    {TableId::Daily, 5, ColAppliedIrrigation},
    {TableId::Soil, SoilFieldCapacity, 1},
    {TableId::Soil, SoilWiltingPoint, 1},
    {TableId::Plant, PlantBaseTemperature, 1},
    {TableId::Plant, PlantCriticalLimit, 1},
    {TableId::Pedotransfer, PedoSand, 1},
    {TableId::Pedotransfer, PedoBulkDensity, 1},
    {TableId::Strategy, 1, StrategyX},
    {TableId::Strategy, 5, StrategyY},
    {TableId::MaxDepth, 1, 1},
};

TEST_F(DocumentEdit, NumberCellsTakeNumbersAndRefuseAnyOtherText) {
    for (const NumberCell& c : kNumberCells) {
        // Accepted text is kept verbatim rather than re-rendered, so "0,5" reads back with its
        // comma.
        expectTaken(c.table, c.row, c.column, "0,5", "0,5");
        expectTaken(c.table, c.row, c.column, "  1.25\t", "1.25");  // trimmed, a point as good as a comma
        // Each refused text breaks the number a different way: a unit after it, a blank inside,
        // two separators, a doubled sign, a hexadecimal prefix, an exponent with no digits, a
        // separator alone.
        for (const char* text : {"abc", "12,5 mm", "1 2", "1,2,3", "--1", "&H10", "1e", ","})
            expectRefused(c.table, c.row, c.column, text);
        expectTaken(c.table, c.row, c.column, "", "");  // a number cell may be emptied
    }
}

TEST_F(DocumentEdit, NumbersBeyondSinglePrecisionAreRefused) {
    for (const NumberCell& c : kNumberCells) {
        if (c.table == TableId::MaxDepth) continue;  // bounded anyway
        // The limit is that of a float, about 3.4e38: 3e38 and -3,4E38 fit, while 3,5e38, -1e39
        // and 1e400 overflow it and are refused; the exponent form is accepted and stored as
        // typed.
        expectTaken(c.table, c.row, c.column, "3e38", "3e38");
        expectTaken(c.table, c.row, c.column, "-3,4E38", "-3,4E38");
        expectRefused(c.table, c.row, c.column, "3,5e38");
        expectRefused(c.table, c.row, c.column, "-1e39");
        expectRefused(c.table, c.row, c.column, "1e400");
    }
}

TEST_F(DocumentEdit, NegativeWeatherIsTakenForTheChecksOfTheBalance) {
    // The edit path puts no range on weather: negative rain and temperatures beyond the limits are
    // taken here and left to the checks of the ETp step.
    expectTaken(TableId::Daily, 1, ColRain, "-3", "-3");
    expectTaken(TableId::Daily, 1, ColTMin, "-10,5", "-10,5");
    expectTaken(TableId::Daily, 1, ColTMax, "50", "50");
}

TEST_F(DocumentEdit, TheMaximumDepthTakesLowValuesButNothingAboveOneAndAHalf) {
    // Only an upper bound of 1,5 applies, and it is inclusive; small and negative depths are
    // taken.
    expectTaken(TableId::MaxDepth, 1, 1, "1,5", "1,5");
    expectTaken(TableId::MaxDepth, 1, 1, "0,2", "0,2");
    expectTaken(TableId::MaxDepth, 1, 1, "0,1", "0,1");  // its own check warns about it
    expectTaken(TableId::MaxDepth, 1, 1, "-1", "-1");
    expectRefused(TableId::MaxDepth, 1, 1, "1,51");
    expectRefused(TableId::MaxDepth, 1, 1, "2");
    // The refused 1,51 and 2 left the cell as it was, so it still holds the last value taken.
    EXPECT_EQ(doc.maxIrrigationDepth(), "-1");
}

TEST_F(DocumentEdit, PhenophaseCellsTakeWholeNumbersWithinTheirRange) {
    // In rows 1 to 3 the end of a phase is a whole number from 0 to 2500 inclusive; a fraction or
    // a word is refused.
    for (int row = 1; row <= 3; ++row) {
        expectTaken(TableId::Phenophase, row, PhaseGddEnd, "0", "0");
        expectTaken(TableId::Phenophase, row, PhaseGddEnd, "2500", "2500");
        expectRefused(TableId::Phenophase, row, PhaseGddEnd, "2501");
        expectRefused(TableId::Phenophase, row, PhaseGddEnd, "-10");
        expectRefused(TableId::Phenophase, row, PhaseGddEnd, "850,5");
        expectRefused(TableId::Phenophase, row, PhaseGddEnd, "ottocento");
    }
    for (int row = 1; row <= kPhaseRows; ++row) {
        // Both water limits of every row are whole numbers from 0 to 100 inclusive; a decimal part
        // is allowed only when it is zero.
        for (const int column : {PhaseWaterMin, PhaseWaterMax}) {
            expectTaken(TableId::Phenophase, row, column, "100", "100");
            expectTaken(TableId::Phenophase, row, column, "0", "0");
            expectTaken(TableId::Phenophase, row, column, "55,0", "55,0");  // a whole number with decimals
            expectRefused(TableId::Phenophase, row, column, "101");
            expectRefused(TableId::Phenophase, row, column, "-1");
            expectRefused(TableId::Phenophase, row, column, "50,5");
        }
    }
    // phase 4 ends at harvest, and the spans are fixed texts
    expectRefused(TableId::Phenophase, kPhaseRows, PhaseGddEnd, "2000");
    // The fixed "-" survives the refused edit.
    EXPECT_EQ(doc.phenophases().cell(kPhaseRows, PhaseGddEnd), "-");
    expectRefused(TableId::Phenophase, 1, PhaseSpan, "altro");
}

TEST_F(DocumentEdit, ComputedAndFixedCellsAreNotEdited) {
    // Every computed daily column from ETp to the advice is refused except applied irrigation,
    // which lies inside that span and takes numbers.
    for (int column = ColEtp; column <= ColIrrigationAdvice; ++column)
        if (column != ColAppliedIrrigation) expectRefused(TableId::Daily, 1, column, "1");
    expectRefused(TableId::Summary, 1, 2, "01/05/1999");
    expectRefused(TableId::Summary, 3, 1, "etichetta");
    expectRefused(TableId::ColumnOptions, 1, 1, "Kc");
    for (int row = 1; row <= kStrategyRows; ++row) {
        expectRefused(TableId::Strategy, row, StrategyTextX, "testo");
        expectRefused(TableId::Strategy, row, StrategyTextY, "testo");
    }
    // Both value cells of the kStrategyNone row are refused, while the same columns take numbers
    // in other rows.
    expectRefused(TableId::Strategy, kStrategyNone, StrategyX, "1");
    expectRefused(TableId::Strategy, kStrategyNone, StrategyY, "1");
}

TEST_F(DocumentEdit, CellsOutsideTheTablesDoNotExist) {
    // Coordinates just past each table's edge, plus cells such as the Daily date column that the
    // edit path treats as not there; each must be refused with a reason.
    const NumberCell outside[] = {
        {TableId::Daily, 0, ColRain},  {TableId::Daily, 367, ColRain},
        {TableId::Daily, 1, ColDate},  {TableId::Daily, 1, kDailyColumns},
        {TableId::Soil, 3, 1},         {TableId::Plant, 9, 1},
        {TableId::Pedotransfer, 6, 1}, {TableId::Strategy, 7, StrategyTick},
        {TableId::MaxDepth, 1, 2},     {TableId::StartDate, 2, 1},
        {TableId::Summary, 28, 2},     {TableId::ColumnOptions, 11, 2},
    };
    testing::RecordingListener listener(doc);
    for (const NumberCell& c : outside) {
        SCOPED_TRACE(std::string(tableName(c.table)) + " (" + std::to_string(c.row) + ", " + std::to_string(c.column) +
                     ")");
        const EditResult result = edit(c.table, c.row, c.column, "1");
        EXPECT_FALSE(result.taken);
        EXPECT_FALSE(result.reason.empty());
    }
    // The blocked-mark part of a cell past the last day is refused as well.
    EXPECT_FALSE(doc.edit(TableId::Daily, 367, ColIrrigationAdvice, "1", ui, CellPart::BlockedMark));
    // Nothing was written anywhere: the first day label is still the start-up one, the season is
    // still saved and no change was announced.
    EXPECT_EQ(doc.daily().cell(1, ColDate), "01/05/1999");
    EXPECT_FALSE(doc.modified());
    EXPECT_TRUE(listener.changes.empty());
}

TEST_F(DocumentEdit, EveryEditableCellTakesBackWhatItHolds) {
    testing::typeDay(doc, 3, "1,5", "-2", "30");
    testing::typeStrategy(doc, 4, "25", "7");
    testing::type(doc, TableId::Phenophase, 2, PhaseWaterMax, "80");
    for (int t = 0; t < kTableCount; ++t) {
        const auto id = static_cast<TableId>(t);
        const DocumentTable& table = doc.table(id);
        // Only four day rows and at most 20 columns are walked, keeping the loop short while still
        // reaching the cells typed above.
        const int rows = id == TableId::Daily ? 4 : table.rowCount();
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= std::min(table.columnCount(), 20); ++column) {
                if (!table.editable(row, column)) continue;
                SCOPED_TRACE(std::string(tableName(id)) + " " + std::to_string(row) + "," + std::to_string(column));
                const std::string value = doc.cellValue(id, row, column);
                // cellValue reads back the very text the table holds for the cell.
                EXPECT_EQ(value, table.text(row, column));
                const EditResult result = doc.edit(id, row, column, value, ui);
                // "nessuna" is cleared only by ticking another row
                const bool clearsNone = id == TableId::Strategy && row == kStrategyNone && value == "0";
                EXPECT_EQ(result.taken, !clearsNone) << result.reason;
                EXPECT_EQ(doc.cellValue(id, row, column), value);
            }
        }
    }
}

// ------------------------------------------------------------ blocked days

TEST_F(DocumentEdit, TheBlockedMarkIsSetInTheAdviceColumnOnly) {
    // The mark is a separate part of the advice cell: "1" blocks day 7, shades only that row's
    // advice cell and leaves the season unsaved.
    EXPECT_TRUE(doc.edit(TableId::Daily, 7, ColIrrigationAdvice, "1", ui, CellPart::BlockedMark));
    EXPECT_TRUE(doc.daily().irrigationBlocked(7));
    EXPECT_EQ(doc.cellValue(TableId::Daily, 7, ColIrrigationAdvice, CellPart::BlockedMark), "1");
    EXPECT_EQ(doc.daily().background(7, ColIrrigationAdvice), kBlockedColour);
    EXPECT_EQ(doc.daily().background(8, ColIrrigationAdvice), kWhite);
    EXPECT_TRUE(doc.modified());

    // In any other column the mark part is refused, and the rain cell of that row is not touched
    // either.
    const EditResult elsewhere = doc.edit(TableId::Daily, 8, ColRain, "1", ui, CellPart::BlockedMark);
    EXPECT_FALSE(elsewhere.taken);
    EXPECT_FALSE(elsewhere.reason.empty());
    EXPECT_FALSE(doc.daily().irrigationBlocked(8));
    EXPECT_EQ(doc.daily().cell(8, ColRain), "");

    // "2" is refused and leaves day 7 blocked, while "0" clears the mark.
    EXPECT_FALSE(doc.edit(TableId::Daily, 7, ColIrrigationAdvice, "2", ui, CellPart::BlockedMark));
    EXPECT_TRUE(doc.daily().irrigationBlocked(7));
    EXPECT_TRUE(doc.edit(TableId::Daily, 7, ColIrrigationAdvice, "0", ui, CellPart::BlockedMark));
    EXPECT_FALSE(doc.daily().irrigationBlocked(7));
    EXPECT_EQ(doc.daily().cell(7, ColIrrigationAdvice), "");  // the advice text is another part of the cell
}

// ------------------------------------------------------------ what is left unsaved

TEST_F(DocumentEdit, SeasonInputsAreLeftUnsavedTheSoilEstimateAndTheColumnsAreNot) {
    ASSERT_FALSE(doc.modified());
    // Edits to the soil-estimate inputs and to the column options do not count as unsaved changes.
    testing::type(doc, TableId::Pedotransfer, PedoSand, 1, "40");
    testing::type(doc, TableId::ColumnOptions, 3, 2, "0");
    EXPECT_FALSE(doc.modified());

    testing::type(doc, TableId::Soil, SoilFieldCapacity, 1, "30");
    EXPECT_TRUE(doc.modified());
    doc.markSaved();
    EXPECT_FALSE(doc.modified());

    // the same text again is no change
    testing::type(doc, TableId::Soil, SoilFieldCapacity, 1, " 30 ");
    // The trimmed " 30 " equals the stored "30", so the flag stays clear after markSaved.
    EXPECT_FALSE(doc.modified());
    testing::type(doc, TableId::Daily, 2, ColTMax, "28");
    EXPECT_TRUE(doc.modified());
}

TEST_F(DocumentEdit, APedotransferInputEnablesTheEstimateAgain) {
    // The command is switched off first and its recorded change discarded, so the single entry
    // expected below can only come from the edit.
    doc.setCommandEnabled(Command::Pedotransfer, false, ui);
    ui.commandChanges.clear();
    EXPECT_TRUE(edit(TableId::Pedotransfer, PedoClay, 1, "20"));
    EXPECT_TRUE(doc.commandEnabled(Command::Pedotransfer));
    ASSERT_EQ(ui.commandChanges.size(), 1u);
    EXPECT_EQ(ui.commandChanges[0], std::make_pair(Command::Pedotransfer, true));

    // a refused value does not
    doc.setCommandEnabled(Command::Pedotransfer, false, ui);
    // The edit result tests false when refused; a refused input leaves the estimate off.
    EXPECT_FALSE(edit(TableId::Pedotransfer, PedoClay, 1, "venti"));
    EXPECT_FALSE(doc.commandEnabled(Command::Pedotransfer));
}

// ------------------------------------------------------------ announcements

TEST_F(DocumentEdit, AnEditAnnouncesItsCellAndTheFirstChangeLeftUnsaved) {
    // The first accepted edit after markSaved announces its cell and then Modified; a second edit
    // announces only the cell, the season being unsaved already.
    testing::RecordingListener listener(doc);
    testing::type(doc, TableId::Plant, PlantKcMax, 1, "1,1");
    EXPECT_EQ(listener.changes, (std::vector<Change>{Change::cells(TableId::Plant, CellRange::cell(PlantKcMax, 1)),
                                                     Change::scalarChanged(Scalar::Modified)}));

    listener.changes.clear();
    testing::type(doc, TableId::Plant, PlantKcMax, 1, "1,2");
    EXPECT_EQ(listener.changes, (std::vector<Change>{Change::cells(TableId::Plant, CellRange::cell(PlantKcMax, 1))}));

    // a refused edit and an edit to the same text announce nothing
    listener.changes.clear();
    EXPECT_FALSE(edit(TableId::Plant, PlantKcMax, 1, "uno"));
    testing::type(doc, TableId::Plant, PlantKcMax, 1, "1,2");
    EXPECT_TRUE(listener.changes.empty());

    // After removeListener the recorder hears nothing more, even for an accepted change.
    doc.removeListener(listener);
    testing::type(doc, TableId::Plant, PlantKcMax, 1, "1,3");
    EXPECT_TRUE(listener.changes.empty());
}

TEST_F(DocumentEdit, ABatchAnnouncesEachTableOnceAsOneRange) {
    testing::RecordingListener listener(doc);
    {
        // While the batch lives, changes are held back; its destruction at the closing brace sends
        // them.
        SimulationDocument::Batch batch(doc);
        testing::typeDay(doc, 3, "1", "10", "20");
        testing::type(doc, TableId::Daily, 9, ColAppliedIrrigation, "15");
        testing::typeSoil(doc, SoilWiltingPoint, "12");
        EXPECT_TRUE(listener.changes.empty());  // nothing before the batch ends
    }
    // Day 3's rain to maximum and day 9's applied irrigation merge into one bounding range, rows 3
    // to 9 by ColRain to ColAppliedIrrigation, which covers untouched cells too; Soil gets its own
    // range and Modified comes once.
    EXPECT_EQ(listener.changes,
              (std::vector<Change>{Change::cells(TableId::Daily, {3, 9, ColRain, ColAppliedIrrigation}),
                                   Change::cells(TableId::Soil, CellRange::cell(SoilWiltingPoint, 1)),
                                   Change::scalarChanged(Scalar::Modified)}));
}

TEST_F(DocumentEdit, TickingAStrategyAnnouncesTheRowThatLostTheTickAndTheOneThatGotIt) {
    testing::RecordingListener listener(doc);
    // Ticking row 2 takes the tick from the kStrategyNone row, and both rows are announced as one
    // range of the tick column.
    testing::type(doc, TableId::Strategy, 2, StrategyTick, "1");
    ASSERT_FALSE(listener.changes.empty());
    EXPECT_EQ(listener.changes[0], Change::cells(TableId::Strategy, {2, kStrategyNone, StrategyTick, StrategyTick}));
    listener.changes.clear();
    // Unticking row 2 announces the same two rows again.
    testing::type(doc, TableId::Strategy, 2, StrategyTick, "0");
    ASSERT_FALSE(listener.changes.empty());
    EXPECT_EQ(listener.changes[0], Change::cells(TableId::Strategy, {2, kStrategyNone, StrategyTick, StrategyTick}));
}

TEST_F(DocumentEdit, ANewStartDateAnnouncesTheLabelsAndTheScalar) {
    testing::RecordingListener listener(doc);
    // A new start date relabels every day, announced as one range over the whole date column
    // before the StartDate cell itself.
    testing::type(doc, TableId::StartDate, 1, 1, "01/01/2000");
    EXPECT_EQ(listener.changes,
              (std::vector<Change>{Change::cells(TableId::Daily, {1, kMaxDays, ColDate, ColDate}),
                                   Change::cells(TableId::StartDate, CellRange::cell(1, 1)),
                                   Change::scalarChanged(Scalar::StartDate), Change::scalarChanged(Scalar::Modified)}));
}

TEST_F(DocumentEdit, SettersAnnounceOnlyWhatChanged) {
    testing::RecordingListener listener(doc);
    // Each call here either repeats the current value or is out of range, so none may announce
    // anything; 12 is ignored while 11 is taken below.
    doc.setScope(Scope::WholeCycle);  // as it was
    doc.selectMethod(0);
    doc.selectMethod(12);  // out of range: ignored
    doc.selectMethod(-1);
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_EQ(doc.selectedMethod(), 0);

    doc.setScope(Scope::PerPhase);
    EXPECT_TRUE(doc.modified());  // the scope is kept with the season
    doc.selectMethod(11);
    doc.setFirstIrrigationDay("10");
    doc.setTextureSystem(TextureSystem::Usda);
    doc.setCommandEnabled(Command::Summary, true, ui);
    // whether the season is left unsaved is followed on its own
    std::erase(listener.changes, Change::scalarChanged(Scalar::Modified));
    // After that each setter announces exactly its own scalar, in call order, and the command
    // change comes last as it was made last.
    EXPECT_EQ(listener.changes,
              (std::vector<Change>{Change::scalarChanged(Scalar::Scope), Change::scalarChanged(Scalar::Method),
                                   Change::scalarChanged(Scalar::FirstIrrigationDay),
                                   Change::scalarChanged(Scalar::TextureSystem),
                                   Change::commandChanged(Command::Summary, true)}));
    EXPECT_EQ(doc.scope(), Scope::PerPhase);
    EXPECT_EQ(doc.selectedMethod(), 11);
    EXPECT_EQ(doc.firstIrrigationDay(), "10");
    EXPECT_EQ(doc.pedotransfer().textureSystem(), TextureSystem::Usda);
}

TEST_F(DocumentEdit, ACopyOfTheDocumentFollowsNobody) {
    testing::RecordingListener listener(doc);
    // The copy holds the same values but no listeners; edits to it reach neither the recorder nor
    // the original's soil cell.
    SimulationDocument copy = doc;
    testing::typeSoil(copy, SoilFieldCapacity, "31");
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_EQ(copy.soil().value(SoilFieldCapacity), "31");
    EXPECT_EQ(doc.soil().value(SoilFieldCapacity), "");
}

// ------------------------------------------------------------ the technique panel

class TechniqueChecks : public DocumentEdit {};

TEST_F(TechniqueChecks, ThePhenophaseTableIsCheckedOnlyPerPhase) {
    EXPECT_TRUE(checkPhenophaseTable(doc, ui));  // whole cycle: nothing to check
    EXPECT_TRUE(ui.messages.empty());

    doc.setScope(Scope::PerPhase);
    EXPECT_FALSE(checkPhenophaseTable(doc, ui));  // no shares of available water
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (RecordedMessage{"Mancano valori di % di acqua utile", "Rivolo - errore", false}));

    // Index 0 is a blank so that ends[row] matches the 1-based rows; row 4's end is never typed,
    // its cell being the fixed "-".
    const char* const ends[] = {"", "300", "600", "900"};
    for (int row = 1; row <= kPhaseRows; ++row) {
        if (row < kPhaseRows) testing::type(doc, TableId::Phenophase, row, PhaseGddEnd, ends[row]);
        testing::type(doc, TableId::Phenophase, row, PhaseWaterMin, "50");
        testing::type(doc, TableId::Phenophase, row, PhaseWaterMax, "80");
    }
    ui.messages.clear();
    EXPECT_TRUE(checkPhenophaseTable(doc, ui));
    EXPECT_TRUE(ui.messages.empty());
    // phaseValues() is indexed from 1: phase 1 reads {300, 50, 80} and phase 3 ends at 900.
    EXPECT_EQ(doc.phaseValues()[1], (PhaseValues{300, 50, 80}));
    EXPECT_EQ(doc.phaseValues()[3].gddEnd, 900);
    EXPECT_EQ(doc.phaseValues()[4].gddEnd, 9999);  // the last phase lasts to harvest

    testing::type(doc, TableId::Phenophase, 3, PhaseGddEnd, "500");  // below the one before
    // Phase 3 now ends at 500, before phase 2's 600, so the check fails; the list was emptied
    // before the passing call, so this failure adds its single entry.
    EXPECT_FALSE(checkPhenophaseTable(doc, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "Tabella incompleta o somme termiche errate");

    testing::type(doc, TableId::Phenophase, 3, PhaseGddEnd, "");  // missing after a given one
    ui.messages.clear();
    EXPECT_FALSE(checkPhenophaseTable(doc, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "Tabella incompleta o somme termiche errate");
}

TEST_F(TechniqueChecks, ReadingTheTableGivesEachPhaseItsOwnValues) {
    // Each row pairs the texts typed into a phase with the values the table must read back for it.
    struct Row {
        const char* end;
        const char* lower;
        const char* upper;
        PhaseValues read;
    };
    const Row rows[kPhaseRows + 1] = {
        {},
        {"300", "40", "70", {300, 40, 70}},
        {"650", "", "85", {650, 0, 85}},  // an empty cell reads 0
        {"1100", "55", "90", {1100, 55, 90}},
        {nullptr, "65", "100", {9999, 65, 100}},  // the last phase lasts to harvest
    };
    for (int k = 1; k <= kPhaseRows; ++k) {
        const Row& row = rows[k];
        // A null end skips the typing, leaving phase 4 its fixed end.
        if (row.end) testing::type(doc, TableId::Phenophase, k, PhaseGddEnd, row.end);
        testing::type(doc, TableId::Phenophase, k, PhaseWaterMin, row.lower);
        testing::type(doc, TableId::Phenophase, k, PhaseWaterMax, row.upper);
    }
    // readPhenophaseTable takes no interface: it only converts the texts, with no check and no
    // message.
    readPhenophaseTable(doc);
    for (int k = 1; k <= kPhaseRows; ++k) EXPECT_EQ(doc.phaseValues()[k], rows[k].read) << "phase " << k;
}

TEST_F(TechniqueChecks, ADepthBelowTwentyCentimetresWarnsAndStays) {
    // 0,2 is the smallest depth shown to pass; 0,19 and an empty cell both fail with one warning.
    testing::typeMaxDepth(doc, "0,2");
    EXPECT_TRUE(checkMaxIrrigationDepth(doc, ui));
    EXPECT_TRUE(ui.messages.empty());
    for (const char* depth : {"0,19", ""}) {
        SCOPED_TRACE(depth);
        testing::typeMaxDepth(doc, depth);
        ui.messages.clear();
        EXPECT_FALSE(checkMaxIrrigationDepth(doc, ui));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].prompt, "Profondità max di irrigazione troppo piccola !");
        // The check leaves the typed depth in place rather than resetting it.
        EXPECT_EQ(doc.maxIrrigationDepth(), depth);
    }
}

}  // namespace
}  // namespace tervo
