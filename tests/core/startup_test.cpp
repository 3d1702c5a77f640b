/*
 * Tests the start-up defaults, directory separators, start-date labelling of the daily rows and
 * the strategy tick rule. applyStartupDefaults fills a fresh document with its directories, status
 * text, summary column, command states, start date and scope, and reports through a
 * RecordingUserInterface. Both setStartDate and edits of the start-date cell either relabel every
 * daily row or refuse the text and leave everything unchanged. Strategy ticks go through
 * SimulationDocument::edit, whose EditResult tests true when the edit is taken and, when refused,
 * carries a non-empty reason. A last block checks the version text and the help-page paths.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_ui.h"

namespace tervo {
namespace {

// A separator is added only when the path lacks one, so a path that already ends in one, the root
// alone included, comes back unchanged and never ends with two.
TEST(WithTrailingSeparator, AppendsOneOnlyWhenMissing) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/opt/tervo", "/opt/tervo/"},
        {"/opt/tervo/", "/opt/tervo/"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(withTrailingSeparator(c.in), c.out);
    }
}

class StartupDefaults : public ::testing::Test {
   protected:
    // The program directory is given without its separator and no user directory is passed, so the
    // defaults below reflect that call.
    void SetUp() override { applyStartupDefaults(doc, "/opt/tervo", ui); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

TEST_F(StartupDefaults, PutsEveryDefaultInPlace) {
    EXPECT_EQ(doc.programDirectory(), "/opt/tervo/");
    EXPECT_EQ(doc.userDirectory(), "");  // none given
    EXPECT_EQ(doc.statusText(), "Coltura: non selezionata");
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(), "Coltura: non selezionata");
    // Column 1 of the summary holds the row labels, so a value of 1 means no season has been
    // stored yet; each store writes the next column.
    EXPECT_EQ(doc.summaryColumn(), 1);
    EXPECT_FALSE(doc.commandEnabled(Command::Balance));
    EXPECT_TRUE(doc.plant().value(PlantBaseTemperature).empty());
    EXPECT_EQ(doc.plant().columnHeader(0), "Parametro");
    EXPECT_EQ(doc.minimumRootDepth(), 0.2f);
    // The stored start text keeps a two-digit year, while the daily date cells are written with
    // four digits.
    EXPECT_EQ(doc.startDateText(), "01/05/99");
    EXPECT_EQ(doc.scope(), Scope::WholeCycle);
    EXPECT_EQ(doc.selectedMethod(), 0);
    EXPECT_FALSE(doc.modified());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(StartupFolders, TheUsersFolderIsKeptLikeTheProgramsAndANewStartForgetsIt) {
    SimulationDocument doc;
    RecordingUserInterface ui;
    // The optional fourth argument sets the user directory, and it gets its trailing separator the
    // same way the program directory does.
    applyStartupDefaults(doc, "/usr/lib/rivolo", ui, "/home/anna/.config/Rivolo");
    EXPECT_EQ(doc.programDirectory(), "/usr/lib/rivolo/");
    EXPECT_EQ(doc.userDirectory(), "/home/anna/.config/Rivolo/");
    // A second start that passes no user directory clears the one kept before.
    applyStartupDefaults(doc, "/opt/tervo", ui);
    EXPECT_EQ(doc.userDirectory(), "");
}

TEST_F(StartupDefaults, TicksOnlyTheNoStrategyRow) {
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(doc.strategies().ticked(row)) << "row " << row;
    EXPECT_TRUE(doc.strategies().ticked(6));
}

TEST_F(StartupDefaults, LabelsTheSeasonFromFirstMay1999) {
    EXPECT_EQ(doc.daily().cell(1, ColDate), "01/05/1999");
    EXPECT_EQ(doc.daily().cell(2, ColDate), "02/05/1999");
    // Row 305 lands on a leap day and row 366 is the last row, so the labels follow the real
    // calendar and not a fixed month length.
    EXPECT_EQ(doc.daily().cell(305, ColDate), "29/02/2000");
    EXPECT_EQ(doc.daily().cell(306, ColDate), "01/03/2000");
    EXPECT_EQ(doc.daily().cell(366, ColDate), "30/04/2000");
    EXPECT_EQ(doc.startDate(), (Date{std::chrono::year{1999}, std::chrono::month{5}, std::chrono::day{1}}));
    EXPECT_EQ(dayDate(doc, 305), (Date{std::chrono::year{2000}, std::chrono::month{2}, std::chrono::day{29}}));
}

TEST_F(StartupDefaults, NewStartDateRelabelsEveryRow) {
    // setStartDate returns true only when the text parses; rows 60 and 366 show that the leap year
    // is counted from the new start.
    ASSERT_TRUE(setStartDate(doc, "01/01/2000"));
    EXPECT_EQ(doc.startDateText(), "01/01/2000");
    EXPECT_EQ(doc.daily().cell(1, ColDate), "01/01/2000");
    EXPECT_EQ(doc.daily().cell(60, ColDate), "29/02/2000");
    EXPECT_EQ(doc.daily().cell(366, ColDate), "31/12/2000");
}

TEST_F(StartupDefaults, TextThatIsNotADateIsRefused) {
    // A refused text leaves both the stored start text and every row label as they were.
    EXPECT_FALSE(setStartDate(doc, "abc"));
    EXPECT_EQ(doc.startDateText(), "01/05/99");
    EXPECT_EQ(doc.daily().cell(1, ColDate), "01/05/1999");
    EXPECT_EQ(doc.daily().cell(366, ColDate), "30/04/2000");
}

TEST_F(StartupDefaults, TheStartDateCellRelabelsOrRefusesLikeSetStartDate) {
    // Surrounding spaces are dropped before parsing, since the stored text comes back without
    // them.
    EXPECT_TRUE(doc.edit(TableId::StartDate, 1, 1, " 01/01/2000 ", ui));
    EXPECT_EQ(doc.startDateText(), "01/01/2000");
    EXPECT_EQ(doc.daily().cell(60, ColDate), "29/02/2000");

    // A refused cell edit reports taken as false with a reason and keeps the date set by the
    // previous edit.
    const EditResult refused = doc.edit(TableId::StartDate, 1, 1, "abc", ui);
    EXPECT_FALSE(refused.taken);
    EXPECT_FALSE(refused.reason.empty());
    EXPECT_EQ(doc.startDateText(), "01/01/2000");
    EXPECT_EQ(doc.daily().cell(1, ColDate), "01/01/2000");
}

// ---------------------------------------------------------------------------
// The strategy ticks: at most one of rows 1-5 is ticked, and row 6
// ("nessuna") is ticked exactly when none of them is.

class StrategyTicks : public ::testing::Test {
   protected:
    // Writes "1" or "0" into the StrategyTick column through the same edit path a grid click
    // takes.
    EditResult tick(int row, bool on) { return doc.edit(TableId::Strategy, row, StrategyTick, on ? "1" : "0", ui); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

TEST_F(StrategyTicks, AFreshDocumentTicksRowSix) {
    EXPECT_TRUE(doc.strategies().ticked(6));
    // tickedRow gives the one ticked row, which is 6 whenever none of rows 1 to 5 carries a tick.
    EXPECT_EQ(doc.strategies().tickedRow(), 6);
    EXPECT_EQ(doc.strategies().text(6, StrategyTick), "1");
}

TEST_F(StrategyTicks, RowSixFollowsRowsOneToFive) {
    EXPECT_TRUE(tick(3, true));
    EXPECT_TRUE(doc.strategies().ticked(3));
    EXPECT_FALSE(doc.strategies().ticked(6));
    EXPECT_EQ(doc.strategies().tickedRow(), 3);
    EXPECT_EQ(doc.strategies().text(3, StrategyTick), "1");
    EXPECT_EQ(doc.strategies().text(6, StrategyTick), "0");

    // Clearing the only ticked row hands the tick back to row 6.
    EXPECT_TRUE(tick(3, false));
    EXPECT_FALSE(doc.strategies().ticked(3));
    EXPECT_TRUE(doc.strategies().ticked(6));
}

TEST_F(StrategyTicks, TickingAnotherRowTakesTheTickFromTheFirst) {
    EXPECT_TRUE(tick(4, true));
    // Ticking row 2 while row 4 is ticked clears row 4, keeping at most one of rows 1 to 5 ticked.
    EXPECT_TRUE(tick(2, true));
    EXPECT_TRUE(doc.strategies().ticked(2));
    EXPECT_FALSE(doc.strategies().ticked(4));
    EXPECT_FALSE(doc.strategies().ticked(6));
    EXPECT_EQ(doc.strategies().tickedRow(), 2);

    EXPECT_TRUE(tick(2, false));
    EXPECT_TRUE(doc.strategies().ticked(6));  // row 4 lost its tick before
    // Clearing a row that is already clear is still accepted as taken.
    EXPECT_TRUE(tick(4, false));              // clearing a row not ticked changes nothing
    EXPECT_TRUE(doc.strategies().ticked(6));
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(doc.strategies().ticked(row)) << "row " << row;
}

TEST_F(StrategyTicks, TickingRowSixClearsTheOthersClearingItIsRefused) {
    EXPECT_TRUE(tick(1, true));
    EXPECT_TRUE(tick(5, true));

    // Row 6 cannot be cleared directly because it only shows that no other row is ticked; the
    // refusal leaves row 5 ticked.
    const EditResult cleared = tick(6, false);
    EXPECT_FALSE(cleared.taken);
    EXPECT_FALSE(cleared.reason.empty());
    EXPECT_FALSE(doc.strategies().ticked(1));
    EXPECT_TRUE(doc.strategies().ticked(5));
    EXPECT_FALSE(doc.strategies().ticked(6));

    // Ticking row 6 clears all of rows 1 to 5 at once.
    EXPECT_TRUE(tick(6, true));
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(doc.strategies().ticked(row)) << "row " << row;
    EXPECT_TRUE(doc.strategies().ticked(6));

    // Clearing row 6 is refused even when it is the only tick.
    EXPECT_FALSE(tick(6, false));
    EXPECT_TRUE(doc.strategies().ticked(6));
}

TEST_F(StrategyTicks, ATickTakesOnlyOneOrZero) {
    ASSERT_TRUE(tick(2, true));
    // Only "1" or "0" is accepted in a tick cell; any other text is refused and row 2 keeps its
    // tick.
    const EditResult refused = doc.edit(TableId::Strategy, 3, StrategyTick, "si", ui);
    EXPECT_FALSE(refused.taken);
    EXPECT_FALSE(refused.reason.empty());
    EXPECT_TRUE(doc.strategies().ticked(2));
    EXPECT_FALSE(doc.strategies().ticked(3));
}

}  // namespace
}  // namespace tervo

namespace tervo {
namespace {

TEST(ProgramTexts, TheVersionAndTheHelpPagesBesideTheProgram) {
    EXPECT_EQ(versionText(), "Versione 1.0.5");
    // a directory with or without its separator gives one separator
    EXPECT_EQ(helpFolder("/opt/rivolo"), "/opt/rivolo/help/");
    EXPECT_EQ(helpFolder("/opt/rivolo/"), "/opt/rivolo/help/");
    // A directory ending in a backslash already counts as having its separator, and "help/"
    // follows it directly with a forward slash.
    EXPECT_EQ(helpFolder("C:\\Rivolo\\"), "C:\\Rivolo\\help/");
    EXPECT_EQ(helpPage("/opt/rivolo", 10), "/opt/rivolo/help/10.html");
    // Page 0 maps to index.html, while any other page number becomes its own file name with .html.
    EXPECT_EQ(helpPage("/opt/rivolo/", 0), "/opt/rivolo/help/index.html");
}

}  // namespace
}  // namespace tervo
