// What each command announces to the views that follow the document:
// every table once, as the one range of cells it wrote, then the scalars,
// then the commands.
#include <gtest/gtest.h>

#include "core/balance.h"
#include "core/loading.h"
#include "core/pedotransfer.h"
#include "core/startup.h"
#include "core/summary.h"
#include "season_fixture.h"
#include "support/recording_listener.h"

namespace tervo {
namespace {

using testing::RecordingListener;
using Changes = std::vector<Change>;

// Builds the expected announcement for one rectangle of cells, given as first and last row then
// first and last column with both ends counted, so a whole column of days is cells(table, 1,
// kMaxDays, column, column).
Change cells(TableId table, int firstRow, int lastRow, int firstColumn, int lastColumn) {
    return Change::cells(table, {firstRow, lastRow, firstColumn, lastColumn});
}
Change scalar(Scalar s) {
    return Change::scalarChanged(s);
}
// Expected announcement that a command was switched on or off; the enabled flag is part of what is
// compared.
Change command(Command c, bool enabled) {
    return Change::commandChanged(c, enabled);
}

// Start-up writes every day label, yet only one Daily range over the date column is expected, not
// one change per row; the order checked is tables, then scalars, then commands, each listed once,
// with all three commands announced as off.
TEST(DocumentChange, StartUpAnnouncesTheDayLabelsOnceAndEachScalarOnce) {
    SimulationDocument doc;
    RecordingListener listener(doc);
    RecordingUserInterface ui;
    applyStartupDefaults(doc, "/tmp/tervo", ui);
    EXPECT_EQ(listener.take(),
              (Changes{cells(TableId::Daily, 1, kMaxDays, ColDate, ColDate), cells(TableId::StartDate, 1, 1, 1, 1),
                       cells(TableId::Plant, 0, 0, 0, 0), scalar(Scalar::StartDate), scalar(Scalar::StatusText),
                       command(Command::Balance, false), command(Command::SaveResults, false),
                       command(Command::Summary, false)}));
}

// Gives each test a full year the balance can run through: SetUp types weather into every row and
// a value pair into strategy row 1, then discards the messages and the announcements those edits
// caused, so each test sees only what its own commands announce.
class Announcements : public testing::SeasonFixture {
   protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // a whole year of dry, warm days: ETp, and irrigation every few days
        for (int day = 1; day <= kMaxDays; ++day) setDay(day, "0", "12", "28");
        testing::typeStrategy(doc, 1, "100", "30");
        ui.messages.clear();
        listener.take();
    }
    // Built with the fixture, before SetUp runs, so it also hears SetUp's edits; the take() at the
    // end of SetUp drops them.
    RecordingListener listener{doc};
};

TEST_F(Announcements, ABalanceOfAFullYearAnnouncesTheDailyTableOnce) {
    listener.take();
    ASSERT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    // Confirms the season spans every row, so the expected Daily range really reaches kMaxDays.
    ASSERT_EQ(doc.dayCount(), kMaxDays);
    EXPECT_EQ(listener.take(),
              (Changes{cells(TableId::Daily, 1, kMaxDays, ColEtp, ColIrrigationAdvice), scalar(Scalar::ResultMessage),
                       command(Command::Summary, true), command(Command::SaveResults, true)}));

    // the same season again changes no text, shade or message: the balance
    // still announces what it emptied and wrote (the results and the reasons
    // of the advice)
    runBalance(doc, ui);
    // The range begins at ColKc, not ColEtp, and ResultMessage is missing: the rewritten ETp
    // column and the message equal those of the first run.
    EXPECT_EQ(listener.take(), (Changes{cells(TableId::Daily, 1, kMaxDays, ColKc, ColIrrigationAdvice),
                                        command(Command::Summary, true), command(Command::SaveResults, true)}));
}

TEST_F(Announcements, AStoppedBalanceAnnouncesTheColumnsItEmptied) {
    runBalance(doc, ui);
    listener.take();
    // 46 is above the 45 degree maximum the ETp checks refuse, so the next balance stops; the
    // take() after it drops the edit's own announcement.
    testing::type(doc, TableId::Daily, 40, ColTMax, "46");
    listener.take();
    EXPECT_EQ(runBalance(doc, ui), BalanceOutcome::Stopped);
    // A stopped run still emptied the result columns from ColKc to the advice and announces only
    // that range: no message, no scalar, no command.
    EXPECT_EQ(listener.take(), (Changes{cells(TableId::Daily, 1, kMaxDays, ColKc, ColIrrigationAdvice)}));
}

TEST_F(Announcements, TheEtpStepAnnouncesItsColumn) {
    computeEtp(doc, ui);
    // Without the balance only the ETp column is written, over every row of the full-year season.
    EXPECT_EQ(listener.take(), (Changes{cells(TableId::Daily, 1, kMaxDays, ColEtp, ColEtp)}));
}

TEST_F(Announcements, ASummaryAnnouncesItsColumnAndItsCommand) {
    runBalance(doc, ui);
    listener.take();
    // Storing the summary writes column 2 of the Summary table and switches the summary command
    // off, with no scalar announced.
    ASSERT_TRUE(storeSeasonSummary(doc, ui));
    // rows 1 to 9 (no loss and no crop name: rows 26 and 27 stay empty)
    EXPECT_EQ(listener.take(), (Changes{cells(TableId::Summary, 1, 9, 2, 2), command(Command::Summary, false)}));
}

TEST_F(Announcements, TheSoilEstimateAnnouncesItsInputsTheSoilAndItsCommand) {
    const char* inputs[] = {"40", "40", "20"};
    for (int row = 1; row <= 3; ++row) {
        // Each accepted input announces its own single cell followed by the estimate command
        // switched on, in every pass of the loop.
        EXPECT_TRUE(doc.edit(TableId::Pedotransfer, row, 1, inputs[row - 1], ui));
        EXPECT_EQ(listener.take(),
                  (Changes{cells(TableId::Pedotransfer, row, row, 1, 1), command(Command::Pedotransfer, true)}));
    }
    // Saving first makes the estimate's write to the Soil table the first unsaved change, which is
    // why Scalar::Modified is expected below.
    doc.markSaved();
    listener.take();
    runPedotransfer(doc, ui);
    EXPECT_EQ(listener.take(), (Changes{cells(TableId::Soil, 1, 2, 1, 1), scalar(Scalar::Modified),
                                        command(Command::Pedotransfer, false)}));
}

TEST_F(Announcements, ACropAnnouncesItsParametersAndItsName) {
    // Marked saved for the same reason: applying the crop must announce Modified as the first
    // change left unsaved.
    doc.markSaved();
    listener.take();
    CropRecord crop{"patata comune", {2, 30, 400, 1000, 1800, 0.5, 1.15, 65, 0.5}};
    applyCrop(doc, crop, true, ui);
    EXPECT_EQ(listener.take(), (Changes{cells(TableId::MaxDepth, 1, 1, 1, 1), cells(TableId::Plant, 1, 8, 1, 1),
                                        scalar(Scalar::CropName), scalar(Scalar::StatusText), scalar(Scalar::Modified),
                                        command(Command::Balance, true)}));
}

TEST_F(Announcements, OpeningASeasonResetsTheDailyTableAndComputesIt) {
    SeasonRecord season;
    season.cropName = "patata comune";
    season.startDate = "28/04/2005";
    season.dayCount = 2;
    season.weather = {{0, 12, 28}, {1, 11, 27}};
    season.strategy = 2;
    season.strategyValues = {100, 25, 100, 25, 100, 25, 25, 7, 65, 95, 0, 0};
    season.phaseValues = {400, 50, 90, 1000, 65, 95, 1600, 65, 95, 9999, 50, 85};
    season.fieldCapacity = "36";
    season.wiltingPoint = "20";
    season.plantParameters = {"2", "30", "400", "1000", "1800", "0.5", "1.15", "65"};
    season.maxIrrigationDepth = 0.5f;
    season.methodIndex = 3;
    listener.take();
    // Opening a season announces the daily table as a reset rather than a range, then each input
    // table as one range, the scalars, and all three commands switched on.
    openSeason(doc, season, "/tmp/stagione.sim", ui);
    EXPECT_EQ(listener.take(),
              (Changes{Change::reset(TableId::Daily), cells(TableId::StartDate, 1, 1, 1, 1),
                       cells(TableId::MaxDepth, 1, 1, 1, 1), cells(TableId::Strategy, 1, 6, 1, 4),
                       cells(TableId::Phenophase, 1, 4, 1, 3), cells(TableId::Soil, 1, 2, 1, 1),
                       cells(TableId::Plant, 1, 8, 1, 1), scalar(Scalar::StartDate), scalar(Scalar::CropName),
                       scalar(Scalar::StatusText), scalar(Scalar::ResultMessage), scalar(Scalar::Method),
                       scalar(Scalar::FileName), scalar(Scalar::Modified), command(Command::Balance, true),
                       command(Command::Summary, true), command(Command::SaveResults, true)}));
}

}  // namespace
}  // namespace tervo
