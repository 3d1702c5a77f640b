// Preparing a season in the window: blocked days, the technique panel, the
// phenophase table, and grids that behave like a spreadsheet.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>

#include "ui/resources.h"
#include "ui_support.h"

using namespace tervo;
using testing::Program;

namespace {

// Turns the one-based (column, row) used throughout these tests, column first, into the model's
// zero-based (row, column) index: at(grid, ColRain, 1) is index(0, ColRain - 1).
QModelIndex at(ui::Grid* grid, int column, int row) {
    return grid->model()->index(row - 1, column - 1);
}

// Selects days first..last of the daily grid, as a drag over the dates does.
void selectDays(ui::Grid* daily, int first, int last) {
    daily->setFocus();
    daily->setActiveCell(ColRain, first);
    // ClearAndSelect drops any earlier selection, so each call leaves exactly rows first to last,
    // from the rain column to the irrigation advice column.
    daily->selectionModel()->select(QItemSelection(at(daily, ColRain, first), at(daily, ColIrrigationAdvice, last)),
                                    QItemSelectionModel::ClearAndSelect);
}

// A 200-day season as a spreadsheet copies it: rain, Tmin, Tmax with decimal commas.
QString spreadsheetSeason(int days) {
    QString text;
    for (int d = 1; d <= days; ++d) {
        // t turns the day into an angle over a 365-day year, shifted so that cos(t) is 1 on day
        // 20, the coldest day.
        const double t = 2 * 3.14159265358979 * (d - 20) / 365.0;
        // Rain only on every ninth day, as 8.4 plus d % 5: day 9 gets 12.4, day 18 gets 11.4.
        const double rain = d % 9 == 0 ? 8.4 + d % 5 : 0;
        // Tmin runs from 2 to 16 and Tmax from 12 to 30. Their gap, 12 - 2cos(t), is never below
        // 10, so Tmax is always above Tmin. Italian formatting with one decimal gives decimal
        // commas, and the values are joined by tabs into CR LF rows.
        text += QLocale(QLocale::Italian).toString(rain, 'f', 1) + QLatin1Char('\t') +
                QLocale(QLocale::Italian).toString(9 - 7 * std::cos(t), 'f', 1) + QLatin1Char('\t') +
                QLocale(QLocale::Italian).toString(21 - 9 * std::cos(t), 'f', 1) + QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT
   private slots:
    // Runs once before the slots. The Italian default locale makes the grids show and read decimal
    // commas and day/month/year dates, as the expected texts below assume.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ui::loadResources();
    }

    void theBlockButtonShowsTheMarksOfTheSelectedDays() {
        // Each slot builds the program on its own copy of the program files in a fresh folder, so
        // no slot sees another's saved changes.
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        ui::Grid* daily = program.grid(TableId::Daily);
        QAction* button = program.action("Noirrig_bt");
        QVERIFY(!button->isEnabled());  // only while the daily grid has the focus
        daily->setFocus();
        // QTRY_VERIFY keeps processing events until the focus change has reached the button.
        QTRY_VERIFY(button->isEnabled());

        // For each pass only the marked one of days 3 to 7 is blocked. Expected mixed is marked !=
        // 7: day 5 or 3 has an unblocked day after it in the selection, while day 7 is the last
        // selected day.
        for (const int marked : {5, 3, 7}) {
            for (int day = 3; day <= 7; ++day)
                QVERIFY(program.window->editCell(TableId::Daily, day, ColIrrigationAdvice,
                                                 day == marked ? QStringLiteral("1") : QStringLiteral("0"),
                                                 CellPart::BlockedMark));
            selectDays(daily, 3, 7);
            // a blocked day followed by an unblocked one shows the mixed look
            QCOMPARE(program.window->blockButtonLook(), (BlockLook{true, marked != 7}));
        }
        // with the mixed look a click blocks every selected day
        selectDays(daily, 3, 7);
        // Day 7 is still blocked from the last pass; blocking day 3 too keeps the selection mixed,
        // since days 4 to 6 follow day 3 unblocked.
        program.window->editCell(TableId::Daily, 3, ColIrrigationAdvice, QStringLiteral("1"), CellPart::BlockedMark);
        selectDays(daily, 3, 7);
        QCOMPARE(program.window->blockButtonLook(), (BlockLook{true, true}));
        button->trigger();  // the click releases the button
        for (int day = 3; day <= 7; ++day) QVERIFY(program.doc.daily().irrigationBlocked(day));
        QCOMPARE(program.window->blockButtonLook().mixed, false);
        // Day 5's advice cell is now drawn in the grey used for blocked days.
        QCOMPARE(daily->cellBackground(ColIrrigationAdvice, 5), QColor(100, 100, 100));
        // all blocked, a click clears them
        button->trigger();
        for (int day = 3; day <= 7; ++day) QVERIFY(!program.doc.daily().irrigationBlocked(day));
        // moving onto a blocked day shows the button pressed
        program.window->editCell(TableId::Daily, 9, ColIrrigationAdvice, QStringLiteral("1"), CellPart::BlockedMark);
        // With a single active cell the look follows that day alone: day 9, blocked, shows
        // pressed, and day 10 shows released.
        daily->setActiveCell(ColRain, 9);
        QCOMPARE(program.window->blockButtonLook(), (BlockLook{true, false}));
        daily->setActiveCell(ColRain, 10);
        QCOMPARE(program.window->blockButtonLook(), (BlockLook{false, false}));
        // the focus elsewhere: the button cannot be clicked
        program.control<QWidget>("Text1")->setFocus();
        QTRY_VERIFY(!button->isEnabled());
    }

    // Clicks are real mouse clicks at each cell's centre, so they go through the grid's own
    // handling. ticked() reads the check state of column 1 in all six rows.
    void aTickInTheStrategyGridFollowsTheRules() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.window->tabs()->setCurrentIndex(1);
        ui::Grid* strategies = program.grid(TableId::Strategy);
        auto click = [&](int row, int column) {
            QTest::mouseClick(strategies->viewport(), Qt::LeftButton, {},
                              strategies->visualRect(at(strategies, column, row)).center());
        };
        auto ticked = [&] {
            QList<int> rows;
            for (int row = 1; row <= 6; ++row)
                if (at(strategies, 1, row).data(Qt::CheckStateRole) == Qt::Checked) rows << row;
            return rows;
        };
        QCOMPARE(ticked(), QList<int>{6});  // "nessuna" from the start
        click(4, 1);
        QCOMPARE(ticked(), QList<int>{4});
        click(2, 1);  // ticking row 2 while row 4 is ticked
        QCOMPARE(ticked(), QList<int>{2});
        click(2, 3);  // a click on a fixed text changes no tick
        QCOMPARE(ticked(), QList<int>{2});
        click(2, 1);  // clearing the only tick ticks "nessuna"
        QCOMPARE(ticked(), QList<int>{6});
        click(6, 1);  // "nessuna" stays ticked
        QCOMPARE(ticked(), QList<int>{6});
        QVERIFY(program.ui.messages.empty());
        // an undo gives the tick back to the row that had it
        click(1, 1);
        program.window->undoStack().undo();
        QCOMPARE(ticked(), QList<int>{6});
    }

    // Option1_1 sets Scope::PerPhase and Option1_0 switches back. Each switch shows one grid and
    // hides the other, and neither grid loses the values typed into it.
    void theScopeSwapsTheGridsAndEachKeepsItsValues() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.window->tabs()->setCurrentIndex(1);
        QVERIFY(program.window->editCell(TableId::Strategy, 1, StrategyX, QStringLiteral("80")));
        QTest::mouseClick(program.control<QRadioButton>("Option1_1"), Qt::LeftButton);
        QCOMPARE(program.doc.scope(), Scope::PerPhase);
        QVERIFY(program.grid(TableId::Strategy)->isHidden());
        QVERIFY(!program.grid(TableId::Phenophase)->isHidden());
        QVERIFY(program.window->editCell(TableId::Phenophase, 1, PhaseGddEnd, QStringLiteral("400")));
        QTest::mouseClick(program.control<QRadioButton>("Option1_0"), Qt::LeftButton);
        QVERIFY(!program.grid(TableId::Strategy)->isHidden());
        QCOMPARE(program.grid(TableId::Strategy)->cellText(StrategyX, 1), QStringLiteral("80"));
        QCOMPARE(program.grid(TableId::Phenophase)->cellText(PhaseGddEnd, 1), QStringLiteral("400"));
        // Row 4 has no threshold of its own and shows a dash; its span text refers back to row 3.
        QCOMPARE(program.grid(TableId::Phenophase)->cellText(PhaseGddEnd, 4), QStringLiteral("-"));
        QCOMPARE(program.grid(TableId::Phenophase)->cellText(PhaseSpan, 4),
                 QStringLiteral("dalla somma termica in riga 3 fino alla raccolta"));
        // out of range whole numbers are refused with the reason
        QVERIFY(!program.window->editCell(TableId::Phenophase, 2, PhaseWaterMin, QStringLiteral("101")));
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
    }

    // 0,19 is taken with a warning, 0,2 is taken silently and 1,6 is refused. So the warning
    // applies below 0.2, and setData's return value tells a value taken from one refused.
    void theDepthWarnsBelowTwentyCentimetres() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        ui::Grid* depth = program.grid(TableId::MaxDepth);
        QVERIFY(depth->model()->setData(at(depth, 1, 1), QStringLiteral("0,19")));
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QCOMPARE(program.ui.messages.at(0).prompt, std::string("Profondità max di irrigazione troppo piccola !"));
        QCOMPARE(program.ui.messages.at(0).title, std::string("Errore "));
        QCOMPARE(depth->cellText(1, 1), QStringLiteral("0,19"));  // the cell keeps what the user left
        QVERIFY(depth->model()->setData(at(depth, 1, 1), QStringLiteral("0,2")));
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QVERIFY(!depth->model()->setData(at(depth, 1, 1), QStringLiteral("1,6")));  // above 1.5: refused
        QCOMPARE(depth->cellText(1, 1), QStringLiteral("0,2"));
    }

    // The check runs when the grid loses the focus, so leave() moves the focus into the phenophase
    // grid and then out to Text1, waiting for each change.
    void leavingThePhenophaseTableChecksIt() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.window->tabs()->setCurrentIndex(1);
        QTest::mouseClick(program.control<QRadioButton>("Option1_1"), Qt::LeftButton);
        ui::Grid* phases = program.grid(TableId::Phenophase);
        auto leave = [&] {
            phases->setFocus();
            QTRY_VERIFY(phases->hasGridFocus());
            program.control<QWidget>("Text1")->setFocus();
            QTRY_VERIFY(!phases->hasGridFocus());
        };
        // The loop skips row 4's first column, so its threshold stays empty while rows 1 to 3 rise
        // through 400, 800 and 1200; the stored 9999 below comes from that empty cell.
        const char* values[4][3] = {{"400", "50", "90"}, {"800", "65", "95"}, {"1200", "65", "95"}, {"", "50", "85"}};
        for (int row = 1; row <= 4; ++row)
            for (int column = 1; column <= 3; ++column)
                if (row < 4 || column > 1)
                    QVERIFY(program.window->editCell(TableId::Phenophase, row, column,
                                                     QLatin1String(values[row - 1][column - 1])));
        leave();
        QVERIFY(program.ui.messages.empty());
        QCOMPARE(program.doc.phaseValues()[4].gddEnd, 9999.0f);

        QVERIFY(program.window->editCell(TableId::Phenophase, 3, PhaseWaterMax, QString()));
        leave();
        QCOMPARE(program.ui.messages.back().prompt, std::string("Mancano valori di % di acqua utile"));
        QCOMPARE(program.ui.messages.back().title, std::string("Rivolo - errore"));
        QVERIFY(program.window->editCell(TableId::Phenophase, 3, PhaseWaterMax, QStringLiteral("95")));

        QVERIFY(program.window->editCell(TableId::Phenophase, 2, PhaseGddEnd, QStringLiteral("0")));
        leave();
        QCOMPARE(program.ui.messages.back().prompt, std::string("Tabella incompleta o somme termiche errate"));
        // a threshold lower than the one before it is refused the same way
        QVERIFY(program.window->editCell(TableId::Phenophase, 2, PhaseGddEnd, QStringLiteral("300")));
        // The prompt equals the previous one, so the message count is what proves this leave added
        // exactly one.
        const auto before = program.ui.messages.size();
        leave();
        QCOMPARE(program.ui.messages.size(), before + 1);
        QCOMPARE(program.ui.messages.back().prompt, std::string("Tabella incompleta o somme termiche errate"));
    }

    // Pastes 200 days, computes and copies the grid back, then saves the season and runs
    // tervo-batch on it. Every day's cells must match between the window and the batch output.
    void aPastedSeasonComputesAndCopiesBackAsTheBatchProgramPrintsIt() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        ui::Grid* daily = program.grid(TableId::Daily);
        program.action("mnuPatataPrecoce")->trigger();
        QVERIFY(program.window->editCell(TableId::Soil, 1, 1, QStringLiteral("30")));
        QVERIFY(program.window->editCell(TableId::Soil, 2, 1, QStringLiteral("14")));
        QVERIFY(program.window->editCell(TableId::StartDate, 1, 1, QStringLiteral("01/02/1996")));
        QVERIFY(program.window->editCell(TableId::Strategy, 1, StrategyX, QStringLiteral("100")));
        QVERIFY(program.window->editCell(TableId::Strategy, 1, StrategyY, QStringLiteral("20")));
        QVERIFY(program.window->editCell(TableId::Strategy, 1, StrategyTick, QStringLiteral("1")));

        QGuiApplication::clipboard()->setText(spreadsheetSeason(200));
        daily->setFocus();
        // The paste starts at the active cell, the rain of day 1, and fills rain, Tmin and Tmax
        // from each line.
        daily->setActiveCell(ColRain, 1);
        emit daily->pasteRequested();
        // QVERIFY2 prints the first prompt on failure; the conditional keeps it from indexing an
        // empty vector.
        QVERIFY2(program.ui.messages.empty(), program.ui.messages.empty() ? "" : program.ui.messages[0].prompt.c_str());
        // For day 200, d - 20 = 180, so its Tmax comes from the same formula the clipboard text
        // used.
        QCOMPARE(daily->cellText(ColTMax, 200),
                 QLocale(QLocale::Italian).toString(21 - 9 * std::cos(2 * 3.14159265358979 * 180 / 365.0), 'f', 1));
        QCOMPARE(daily->cellText(ColTMin, 201), QString());

        QTest::mouseClick(program.control<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(int(program.doc.dayCount()), 200);
        daily->selectAll();
        // selectAll selects whole columns; the selection is then replaced by rows 1 to 200 alone
        // before copying.
        QVERIFY(daily->wholeColumnsSelected());
        daily->selectionModel()->select(QItemSelection(at(daily, ColRain, 1), at(daily, ColIrrigationAdvice, 200)),
                                        QItemSelectionModel::ClearAndSelect);
        emit daily->copyRequested();
        // Splitting on '\n' with empty parts skipped keeps the trailing line end from counting as
        // a row.
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), 200);

        // the same season saved and run by tervo-batch prints the same cells
        const auto saved = dir.path() / "incollata.sim";
        program.files.save = QString::fromStdString(saved.string());
        program.action("salva")->trigger();
        const QStringList lines = testing::batchRun(
            {QStringLiteral("run"), QString::fromStdString(saved.string()), QStringLiteral("--settings"),
             QString::fromStdString(dir.path().string()), QStringLiteral("--decimal-comma")});
        // One header line, one line per day and two more lines, so day d is at lines.at(d).
        QCOMPARE(lines.size(), 1 + 200 + 2);
        const QLocale italian(QLocale::Italian);
        for (int day = 1; day <= 200; ++day) {
            // Batch fields sit two places after the grid's cells: grid column c is cells[c - 1]
            // and fields[c + 1]. From ColEtp on, the 16 - ColEtp computed cells are compared as
            // text.
            const QStringList fields = testing::csvFields(lines.at(day));
            const QStringList cells = copied.at(day - 1).split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 15);
            // the weather as pasted ("0,0") and as the file gives it back ("0") are the same numbers
            for (int column = ColRain; column <= ColTMax; ++column)
                QCOMPARE(italian.toDouble(cells.at(column - 1)), italian.toDouble(fields.at(column + 1)));
            // every computed cell is the same text
            QCOMPARE(cells.mid(ColEtp - 1), fields.mid(ColEtp + 1, 15 - ColEtp + 1));
        }

        // an undo after the paste empties the days again
        QCOMPARE(program.window->undoStack().undoText(), QStringLiteral("Incolla"));
        // The whole paste is one undo step. Undoing it empties the days but keeps the start date
        // typed before the paste.
        program.window->undoStack().undo();
        QCOMPARE(daily->cellText(ColRain, 1), QString());
        QCOMPARE(daily->cellText(ColTMin, 150), QString());
        QCOMPARE(program.grid(TableId::StartDate)->cellText(1, 1), QStringLiteral("01/02/1996"));
        // Redo puts the pasted values back; for day 1, d - 20 = -19 in the same formula.
        program.window->undoStack().redo();
        QCOMPARE(daily->cellText(ColTMin, 1),
                 QLocale(QLocale::Italian).toString(9 - 7 * std::cos(2 * 3.14159265358979 * -19 / 365.0), 'f', 1));
    }

    // 400 pasted rows against a grid that ends at row 366 leave 34 rows out. One message reports
    // them, and the first 366 rows are kept.
    void aLongerPasteIsCutAtTheLastDay() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        ui::Grid* daily = program.grid(TableId::Daily);
        QGuiApplication::clipboard()->setText(spreadsheetSeason(400));
        daily->setActiveCell(ColRain, 1);
        emit daily->pasteRequested();
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QCOMPARE(program.ui.messages.at(0).prompt,
                 std::string("34 righe non sono state incollate: la tabella finisce alla riga 366 (il giorno 366)."));
        QVERIFY(!daily->cellText(ColTMax, 366).isEmpty());
        // Delete empties the selected input cells only
        daily->selectionModel()->select(QItemSelection(at(daily, ColRain, 10), at(daily, ColEtp, 12)),
                                        QItemSelectionModel::ClearAndSelect);
        // The selection covers rows 10 to 12 from rain to ColEtp: Tmin of day 11 empties, while
        // day 13, outside the selection, keeps its value.
        emit daily->clearRequested();
        QCOMPARE(daily->cellText(ColTMin, 11), QString());
        QCOMPARE(daily->cellText(ColTMin, 13).isEmpty(), false);
    }

    // Importing the shipped 135-day file sets the start date and fills only days 1 to 135, as one
    // undo step. Undoing it empties the days and restores the earlier start in the date column,
    // column 0.
    void importedWeatherIsOneStepThatCanBeUndone() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.files.open = QStringLiteral(TERVO_DATA_DIR "/weather/tunis_1985_feb_jun.csv");
        program.action("importa")->trigger();
        QVERIFY(program.ui.messages.empty());
        ui::Grid* daily = program.grid(TableId::Daily);
        QCOMPARE(program.grid(TableId::StartDate)->cellText(1, 1), QStringLiteral("01/02/1985"));
        QCOMPARE(daily->cellText(0, 1), QStringLiteral("01/02/1985"));
        QVERIFY(!daily->cellText(ColTMin, 135).isEmpty());
        QCOMPARE(daily->cellText(ColTMin, 136), QString());
        QCOMPARE(program.window->undoStack().count(), 1);
        program.window->undoStack().undo();
        QCOMPARE(daily->cellText(ColTMin, 1), QString());
        QCOMPARE(daily->cellText(0, 1), QStringLiteral("01/05/1999"));

        // a file with a gap in its dates is refused, naming the line
        const auto gap = dir.path() / "buco.csv";
        testing::writeBytes(gap, "data,pioggia,tmin,tmax\n2005-04-28,0,10,20\n2005-04-30,0,10,20\n");
        program.files.open = QString::fromStdString(gap.string());
        program.action("importa")->trigger();
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QVERIFY(program.ui.messages.at(0).prompt.find("riga 3") != std::string::npos);
        QCOMPARE(daily->cellText(ColTMin, 1), QString());
    }

    // An impossible day of the month is refused, and the message names the start that is kept; the
    // grid shows that start with a two-digit year. A date typed without leading zeros is accepted,
    // and row 366 of the date column then falls on the last day of that leap year.
    void aStartDateThatIsNotADateIsRefused() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        ui::Grid* start = program.grid(TableId::StartDate);
        QVERIFY(!start->model()->setData(at(start, 1, 1), QStringLiteral("31/02/2005")));
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QCOMPARE(program.ui.messages.at(0).prompt,
                 std::string("«31/02/2005» non è una data: la data di inizio resta 01/05/1999."));
        QCOMPARE(start->cellText(1, 1), QStringLiteral("01/05/99"));
        QVERIFY(start->model()->setData(at(start, 1, 1), QStringLiteral("1/1/2000")));
        QCOMPARE(program.grid(TableId::Daily)->cellText(0, 366), QStringLiteral("31/12/2000"));
    }

    // threeWayAnswers queues what askYesNoCancel returns, and it returns Cancel when the queue is
    // empty; messages records every prompt.
    void closingWithChangesAsksToSaveThem() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        QVERIFY(!program.window->isWindowModified());
        // With nothing modified, close() succeeds without any question.
        QVERIFY(program.window->close());  // nothing changed: nothing asked
        QVERIFY(program.ui.messages.empty());

        program.window->show();
        QVERIFY(program.window->editCell(TableId::Daily, 1, ColRain, QStringLiteral("3")));
        QVERIFY(program.window->isWindowModified());
        program.ui.threeWayAnswers = {Answer::Cancel};
        QVERIFY(!program.window->close());  // Annulla keeps everything
        QCOMPARE(program.ui.messages.back().prompt, std::string("Salvare le modifiche alla simulazione?"));
        QCOMPARE(program.grid(TableId::Daily)->cellText(ColRain, 1), QStringLiteral("3"));

        // opening another season asks too; Annulla opens nothing
        program.files.open = QString::fromStdString(testing::exampleSeason("patata_comune_foggia_2005.sim"));
        program.ui.threeWayAnswers = {Answer::Cancel};
        program.action("apri")->trigger();
        QCOMPARE(program.doc.fileName(), std::string());
        // No opens it, and the opened season has nothing left unsaved
        program.ui.threeWayAnswers = {Answer::No};
        program.action("apri")->trigger();
        QCOMPARE(program.doc.fileName(), program.files.open.toStdString());
        QVERIFY(!program.window->isWindowModified());
        // what was typed in the season before cannot be undone into this one
        QVERIFY(!program.window->undoStack().canUndo());
        QVERIFY(program.window->windowTitle().startsWith(QLatin1String("patata_comune_foggia_2005.sim")));
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(EditingTest)
#include "editing_test.moc"
