// The main window as a user meets it: start-up state, the commands wired to
// core and io, and every grid showing the document exactly as tervo-batch
// computes it.
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "ui/resources.h"
#include "ui_support.h"

using namespace tervo;
using testing::Program;

namespace {
// The ten table identifiers run through QAbstractItemModelTester at the end of
// startsAsTheProgramDoes; program.grid resolves each one to its grid.
const TableId kAllTables[] = {TableId::Daily,        TableId::StartDate,  TableId::ColumnOptions, TableId::MaxDepth,
                              TableId::Strategy,     TableId::Phenophase, TableId::Soil,          TableId::Plant,
                              TableId::Pedotransfer, TableId::Summary};
}

// Each slot builds its own Program over a fresh temporary directory of copied program files, so no
// test sees files written by another. The column test is the one exception: it starts a second
// Program in the same directory on purpose.
class MainWindowTest : public QObject {
    Q_OBJECT
   private slots:
    void initTestCase() {
        // The Italian locale is set before any window exists. Grids then format numbers with a
        // decimal comma and dates day first, which every expected string below relies on, such as
        // "0,5", "12,5" and "01/05/1999".
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ui::loadResources();
    }

    // Checks the window straight after construction, with no crop chosen and no file opened. Of
    // the commands checked, only Command1 and Command_ptrans are enabled, and the first tab is
    // current.
    void startsAsTheProgramDoes() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        QVERIFY(program.started);
        QVERIFY(!program.control<QPushButton>("Command2")->isEnabled());
        QVERIFY(!program.control<QPushButton>("Command3")->isEnabled());
        QVERIFY(!program.control<QPushButton>("Command4")->isEnabled());
        QVERIFY(program.control<QPushButton>("Command1")->isEnabled());
        QVERIFY(program.control<QPushButton>("Command_ptrans")->isEnabled());
        QCOMPARE(program.control<QLabel>("StatusBar1Panel1")->text(), QStringLiteral("Coltura: non selezionata"));
        QCOMPARE(program.window->tabs()->currentIndex(), 0);
        // cellText takes the column first and the row second. Column 0 holds row headers and row 0
        // holds column headers, so (0, 0) is the corner caption and (1, 1) is the first real cell,
        // which is empty until a crop is chosen.
        QCOMPARE(program.grid(TableId::Plant)->cellText(0, 0), QStringLiteral("Parametro"));
        QCOMPARE(program.grid(TableId::Plant)->cellText(1, 1), QString());
        // The default daily grid runs from 01/05/1999 at row 1 to 30/04/2000 at row 366. That is
        // 366 rows, because 29/02/2000 falls inside the range.
        QCOMPARE(program.grid(TableId::Daily)->cellText(0, 1), QStringLiteral("01/05/1999"));
        QCOMPARE(program.grid(TableId::Daily)->cellText(0, 366), QStringLiteral("30/04/2000"));
        // The start-date grid shows a two-digit year, while the daily grid shows four digits.
        QCOMPARE(program.grid(TableId::StartDate)->cellText(1, 1), QStringLiteral("01/05/99"));
        QVERIFY(program.control<QLabel>("Label6")->isHidden());
        QVERIFY(program.control<QGroupBox>("Frame3")->isHidden());
        // whole cycle: the strategy rows shown, the phenophase table hidden
        QVERIFY(!program.control<QWidget>("vaSpread2")->isHidden());
        QVERIFY(program.control<QWidget>("vaSpread4")->isHidden());
        QVERIFY(program.control<QAbstractButton>("Opt_MetIrr_0")->isChecked());
        QVERIFY(program.control<QAbstractButton>("Opt_usda_1")->isChecked());
        // Model indexes are zero-based and skip the header row and column, so model row 5, column
        // 0 is the cell that cellText would call column 1, row 6.
        QVERIFY(program.grid(TableId::Strategy)->model()->index(5, 0).data(Qt::CheckStateRole) == Qt::Checked);
        // the captions of the method choices come from irrmet.txt
        QCOMPARE(program.control<QAbstractButton>("Opt_MetIrr_1")->accessibleName(),
                 QStringLiteral("Pivot centrale  (0,85)"));
        // The tester runs its consistency checks when it is constructed and reports failures
        // through QtTest. It is destroyed at the end of each iteration, so it checks only the
        // state of each model at start-up.
        for (const TableId table : kAllTables) {
            QAbstractItemModelTester tester(program.grid(table)->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        }
    }

    // Controls are looked up by object name. QVERIFY2 fails on a null lookup, with the name as the
    // message, before the pointer is dereferenced for its accessible name.
    void everyControlHasItsDesignNameAndAccessibleText() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command_ptrans"}) {
            auto* button = program.control<QPushButton>(name);
            QVERIFY2(button, name);
            QVERIFY2(!button->accessibleName().isEmpty(), name);
        }
        QCOMPARE(program.control<QPushButton>("Command1")->accessibleDescription(),
                 QStringLiteral("cliccare qui per il calcolo dell'evapotraspirazione potenziale secondo Hargraves"));
        // The ten grids are checked by the same rule: each must be found and must carry a
        // non-empty accessible name.
        for (const char* name : {"vaspread1", "SpreadDataInizio", "vaSpread9", "vaSpread8", "vaSpread2", "vaSpread4",
                                 "vaSpread5", "vaSpread6", "vaSpread_pedo", "vaSpread7"}) {
            auto* grid = program.control<ui::Grid>(name);
            QVERIFY2(grid, name);
            QVERIFY2(!grid->accessibleName().isEmpty(), name);
        }
        QCOMPARE(program.control<ui::Grid>("vaspread1")->accessibleName(), QStringLiteral("Dati giornalieri"));
        // Every listed menu and toolbar action must exist. The save, irrigate and help texts are
        // then pinned exactly, padding spaces included.
        for (const char* name :
             {"apri", "salva", "suolo", "pianta", "opzioni", "about", "help", "mnuPatataComune", "mnuPatataPrecoce",
              "mnuPatataTardiva", "MnuMais400", "user2", "save_bt", "open_bt", "Noirrig_bt"})
            QVERIFY2(program.action(name), name);
        QCOMPARE(program.action("save_bt")->text(), QStringLiteral("  salva  "));
        QCOMPARE(program.action("Noirrig_bt")->text(), QStringLiteral(" irriga "));
        QVERIFY(!program.action("help")->isEnabled());
        // of the crops, only the three potatoes can be chosen
        for (const char* name : {"MnuMais400", "mais_default", "tabacco_default", "MnuMelone", "MnuPomodoro",
                                 "vandorra", "MnuErbamedica", "MnuPescoTardivoGF677", "user1", "user2"})
            QVERIFY2(!program.action(name)->isEnabled(), name);
        // MnuMais400 and user2 appear in the list of required actions above, so they exist but are
        // disabled; only these three potato items respond.
        for (const char* name : {"mnuPatataComune", "mnuPatataPrecoce", "mnuPatataTardiva"})
            QVERIFY2(program.action(name)->isEnabled(), name);
    }

    // Opens an example season straight through openSimulationFile, then reads the daily grid
    // through Qt's accessibility interfaces, as a screen reader would.
    void aScreenReaderReadsTheDailyResults() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        QVERIFY(program.window->openSimulationFile(
            QString::fromStdString(testing::exampleSeason("patata_comune_foggia_2005.sim"))));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(program.grid(TableId::Daily));
        QVERIFY(grid);
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Dati giornalieri"));
        QAccessibleTableInterface* table = grid->tableInterface();
        QVERIFY(table);
        // The accessible table has no header row or column. It has kMaxDays rows and 15 columns,
        // so grid column ColEtp becomes accessible column ColEtp - 1. Grid row 1 becomes
        // accessible row 0, whose description is the season's start date.
        QCOMPARE(table->rowCount(), kMaxDays);
        QCOMPARE(table->columnCount(), 15);
        QCOMPARE(table->columnDescription(ColEtp - 1), QStringLiteral("ETp"));
        QCOMPARE(table->rowDescription(0), QStringLiteral("28/04/2005"));
        QAccessibleInterface* cell = table->cellAt(0, ColEtp - 1);
        QVERIFY(cell);
        // The accessible cell text must equal the grid's own text for the same cell, so the value
        // reaches assistive tools with the same formatting.
        QCOMPARE(cell->text(QAccessible::Name), program.grid(TableId::Daily)->cellText(ColEtp, 1));
        // a button can be pressed as AT-SPI tools do
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(program.control<QPushButton>("Command4"));
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("memorizza la sintesi dei risultati"));
        QVERIFY(button->actionInterface());
        // The button is pressed through its accessibility action rather than a mouse event.
        // QTRY_COMPARE then polls until the summary grid shows the season's start date, so the
        // press need not be handled synchronously.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(program.grid(TableId::Summary)->cellText(2, 1), QStringLiteral("28/04/2005"));
    }

    // Choosing the common potato with no file open must raise no message and must enable Command2.
    // It also fills the plant and maximum-depth grids; "0,5" shows the decimal comma.
    void choosingTheCommonPotatoEnablesTheBalance() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.action("mnuPatataComune")->trigger();
        QVERIFY(program.ui.messages.empty());
        QVERIFY(program.control<QPushButton>("Command2")->isEnabled());
        QCOMPARE(program.control<QLabel>("StatusBar1Panel1")->text(), QStringLiteral("Coltura: patata comune"));
        QCOMPARE(program.grid(TableId::Plant)->cellText(1, 1), QStringLiteral("2"));
        QCOMPARE(program.grid(TableId::MaxDepth)->cellText(1, 1), QStringLiteral("0,5"));
    }

    // Opens a season through the "apri" action and compares every daily cell with tervo-batch run
    // on the same file and the same settings directory. --decimal-comma makes the batch fields
    // match the grid text character for character.
    void anOpenedSeasonShowsWhatTheBatchProgramComputes() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        const std::string season = testing::exampleSeason("patata_comune_foggia_2005.sim");
        program.files.open = QString::fromStdString(season);
        program.action("apri")->trigger();
        QVERIFY(program.ui.messages.empty());

        const QStringList lines =
            testing::batchRun({QStringLiteral("run"), QString::fromStdString(season), QStringLiteral("--settings"),
                               QString::fromStdString(dir.path().string()), QStringLiteral("--decimal-comma")});
        // Requiring more than 90 lines keeps an empty or truncated batch run from passing the loop
        // vacuously.
        QVERIFY(lines.size() > 90);
        ui::Grid* daily = program.grid(TableId::Daily);
        int days = 0;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("day,"))) continue;
            const QStringList fields = testing::csvFields(line);
            // The "#resultMessage" line carries, in field 1, the text that Label6 must show. The
            // label must also be visible once a season is open.
            if (line.startsWith(QLatin1String("#resultMessage"))) {
                QCOMPARE(program.control<QLabel>("Label6")->text(), fields.at(1));
                QVERIFY(program.control<QLabel>("Label6")->isVisible());
                continue;
            }
            if (line.startsWith(QLatin1Char('#'))) continue;
            // Each data line holds the day number in field 0 and an ISO date in field 1. Grid
            // column c is in field c + 1 for c from 1 to 15. Field 17 is "1" exactly when the
            // advice cell is grey (100,100,100). Field 18 is the row header colour as uppercase
            // hex without '#', so "#ffcc00" compares as "FFCC00".
            const int day = fields.at(0).toInt();
            ++days;
            // the date: YYYY-MM-DD in the batch output, dd/mm/yyyy in the grid
            const QDate date = QDate::fromString(fields.at(1), Qt::ISODate);
            QCOMPARE(daily->cellText(0, day), date.toString(QStringLiteral("dd/MM/yyyy")));
            for (int column = 1; column <= 15; ++column) QCOMPARE(daily->cellText(column, day), fields.at(column + 1));
            QCOMPARE(daily->cellBackground(ColIrrigationAdvice, day) == QColor(100, 100, 100),
                     fields.at(17) == QLatin1String("1"));
            QCOMPARE(daily->cellBackground(0, day).name().mid(1).toUpper(), fields.at(18));
        }
        // Counting the data lines against dayCount proves the batch wrote exactly one line per day
        // of the document.
        QCOMPARE(days, int(program.doc.dayCount()));
        // every other grid is filled from the file
        QCOMPARE(program.grid(TableId::Soil)->cellText(1, 1), QStringLiteral("36"));
        QCOMPARE(program.grid(TableId::Plant)->cellText(1, 8), QStringLiteral("65"));
        QCOMPARE(program.grid(TableId::StartDate)->cellText(1, 1), QStringLiteral("28/04/2005"));
        QVERIFY(program.grid(TableId::Strategy)->model()->index(1, 0).data(Qt::CheckStateRole) == Qt::Checked);
        QCOMPARE(program.grid(TableId::Strategy)->cellText(2, 2), QStringLiteral("100"));
        QVERIFY(program.control<QPushButton>("Command4")->isEnabled());
        QVERIFY(program.window->windowTitle().startsWith(QLatin1String("patata_comune_foggia_2005.sim")));
    }

    // Opens a season and clicks Command2. The whole daily model must then report one dataChanged
    // covering rows 0 to kMaxDays - 1 and no modelReset, rather than one signal per row or a
    // reset.
    void aBalanceRepaintsTheDailyGridWithOneSignal() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        QVERIFY(program.window->openSimulationFile(
            QString::fromStdString(testing::exampleSeason("patata_precoce_tunisi_1996.sim"))));
        QSignalSpy changed(program.grid(TableId::Daily)->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(program.grid(TableId::Daily)->model(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(program.control<QPushButton>("Command2"), Qt::LeftButton);
        // The counts are read right after the click, without QTRY, so the signal must be emitted
        // synchronously during the click.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(reset.count(), 0);
        // The first two arguments of dataChanged are the top-left and bottom-right indexes of the
        // changed range.
        const QModelIndex first = changed.at(0).at(0).value<QModelIndex>();
        const QModelIndex last = changed.at(0).at(1).value<QModelIndex>();
        QCOMPARE(first.row(), 0);
        QCOMPARE(last.row(), kMaxDays - 1);
    }

    void theColumnPanelHidesAColumnAndTheNextStartKeepsItHidden() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        {
            Program program(dir.path());
            program.action("opzioni")->trigger();
            QVERIFY(program.control<QGroupBox>("Frame3")->isVisible());
            ui::Grid* options = program.grid(TableId::ColumnOptions);
            // untick "ETm" (row 2): only the panel changes until O.K.
            QVERIFY(options->model()->setData(options->model()->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
            // Unticking in the panel changes nothing in the daily grid until Command5 is clicked.
            QVERIFY(!program.grid(TableId::Daily)->isColumnHidden(ColEtm - 1));
            // Clicking Command5 closes Frame3 and hides only the ETm column; ETr stays visible.
            QTest::mouseClick(program.control<QPushButton>("Command5"), Qt::LeftButton);
            QVERIFY(!program.control<QGroupBox>("Frame3")->isVisible());
            QVERIFY(program.grid(TableId::Daily)->isColumnHidden(ColEtm - 1));
            QVERIFY(!program.grid(TableId::Daily)->isColumnHidden(ColEtr - 1));
        }
        const std::string file = testing::readBytes(dir.path() / "coloption.txt");
        // coloption.txt stores one "name,flag" line per column with CRLF endings, and ETm now
        // carries flag 0.
        QVERIFY(file.find("ETm,0\r\n") != std::string::npos);
        Program next(dir.path());
        // The second start reads the same directory, so ETm is hidden again while Kc stays
        // visible.
        QVERIFY(next.grid(TableId::Daily)->isColumnHidden(ColEtm - 1));
        QVERIFY(!next.grid(TableId::Daily)->isColumnHidden(ColKc - 1));
    }

    // A minimum temperature of -11 on day 1 must stop the balance with exactly one message. Its
    // prompt must begin with the given text, because rfind at position 0 tests for a prefix. No
    // result follows: Command4 stays disabled and Label6 stays hidden.
    void aFailingCheckShowsItsMessage() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.action("mnuPatataComune")->trigger();
        // editCell takes the table, the row and then the column, so this is day 1 in column
        // ColTMin.
        QVERIFY(program.window->editCell(TableId::Daily, 1, ColTMin, QStringLiteral("-11")));
        QTest::mouseClick(program.control<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QCOMPARE(program.ui.messages.at(0).title, std::string("Rivolo error"));
        QVERIFY(program.ui.messages.at(0).prompt.rfind("Temperatura minima inferiore a -10 °C. Correggere!", 0) == 0);
        QVERIFY(!program.control<QPushButton>("Command4")->isEnabled());
        QVERIFY(!program.control<QLabel>("Label6")->isVisible());
    }

    void aRefusedEditSaysWhyAndKeepsTheCell() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        QAbstractItemModel* daily = program.grid(TableId::Daily)->model();
        // "molta" is not a number, so setData returns false, exactly one message is shown, and the
        // rain cell stays empty.
        QVERIFY(!daily->setData(daily->index(0, ColRain - 1), QStringLiteral("molta")));
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QCOMPARE(program.grid(TableId::Daily)->cellText(ColRain, 1), QString());
        // A decimal-comma value is accepted and shown exactly as typed.
        QVERIFY(daily->setData(daily->index(0, ColRain - 1), QStringLiteral("12,5")));
        QCOMPARE(program.grid(TableId::Daily)->cellText(ColRain, 1), QStringLiteral("12,5"));
        // computed columns are not edited
        QVERIFY(!(daily->flags(daily->index(0, ColEtp - 1)) & Qt::ItemIsEditable));
    }

    // Saves an opened season from the window, then has tervo-batch run the same file with --save.
    // The two files must be identical byte for byte.
    void aSaveWritesWhatTheBatchProgramWrites() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        const std::string season = testing::exampleSeason("patata_precoce_tunisi_1996.sim");
        QVERIFY(program.window->openSimulationFile(QString::fromStdString(season)));
        const auto saved = dir.path() / "dalla_finestra.sim";
        program.files.save = QString::fromStdString(saved.string());
        program.action("salva")->trigger();
        QVERIFY(program.ui.messages.empty());
        // After a save, the status bar appends two spaces, "file:" and the saved path to the crop
        // name.
        QCOMPARE(program.control<QLabel>("StatusBar1Panel1")->text(),
                 QStringLiteral("Coltura: patata precoce  file: ") + QString::fromStdString(saved.string()));

        const auto batch = dir.path() / "dal_batch.sim";
        testing::batchRun({QStringLiteral("run"), QString::fromStdString(season), QStringLiteral("--settings"),
                           QString::fromStdString(dir.path().string()), QStringLiteral("--decimal-comma"),
                           QStringLiteral("--save"), QString::fromStdString(batch.string())});
        const std::string fromWindow = testing::readBytes(saved);
        // Requiring a non-empty file keeps two empty files from comparing equal.
        QVERIFY(!fromWindow.empty());
        QCOMPARE(fromWindow, testing::readBytes(batch));
    }

    void aBadFileLeavesTheOpenSeasonAsItWas() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        QVERIFY(program.window->openSimulationFile(
            QString::fromStdString(testing::exampleSeason("patata_comune_foggia_2005.sim"))));
        const QString title = program.window->windowTitle();
        const QString loss = program.control<QLabel>("Label6")->text();
        const auto bad = dir.path() / "rotto.sim";
        // Writes a five-line file with CRLF endings. Opening it must report its name and "riga 4"
        // in one message, while the title, Label6, the grids and Command2 keep the values of the
        // season opened before.
        testing::writeBytes(bad, "patata\r\n28/04/2005\r\n 3 \r\n0\t10\r\n0\t10\t20\r\n");
        program.files.open = QString::fromStdString(bad.string());
        program.action("apri")->trigger();
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QVERIFY(program.ui.messages.at(0).prompt.find("rotto.sim") != std::string::npos);
        QVERIFY(program.ui.messages.at(0).prompt.find("riga 4") != std::string::npos);
        QCOMPARE(program.window->windowTitle(), title);
        QCOMPARE(program.control<QLabel>("Label6")->text(), loss);
        QCOMPARE(program.grid(TableId::Daily)->cellText(0, 1), QStringLiteral("28/04/2005"));
        QCOMPARE(program.grid(TableId::Plant)->cellText(1, 1), QStringLiteral("2"));
        QVERIFY(program.control<QPushButton>("Command2")->isEnabled());
    }

    // Saving before any balance must show the exact message below, and the target file must not be
    // created.
    void saveBeforeABalanceIsRefused() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.files.save = QString::fromStdString((dir.path() / "mai.sim").string());
        program.action("salva")->trigger();
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QCOMPARE(program.ui.messages.at(0).prompt, std::string("Occore calcolare il bilancio prima di salvare"));
        QVERIFY(!std::filesystem::exists(dir.path() / "mai.sim"));
    }

    // Both the "suolo" and "pianta" items select tab 2. The tab is moved to 1 in between, so the
    // second trigger has to change the index itself.
    void theSoilAndPlantItemsShowTheirTab() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.action("suolo")->trigger();
        QCOMPARE(program.window->tabs()->currentIndex(), 2);
        program.window->tabs()->setCurrentIndex(1);
        program.action("pianta")->trigger();
        QCOMPARE(program.window->tabs()->currentIndex(), 2);
    }

    // Selects the Opt_usda_0 option, which is unchecked at start-up, and enters 40, 40 and 20 in
    // model rows 0 to 2. Command_ptrans then writes "32,8" and "23,1" into cells 1 and 2 of the
    // soil grid's first row and disables itself.
    void theSoilEstimateWritesTheSoilGrid() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        program.window->tabs()->setCurrentIndex(2);
        QTest::mouseClick(program.control<QAbstractButton>("Opt_usda_0"), Qt::LeftButton);
        QAbstractItemModel* inputs = program.grid(TableId::Pedotransfer)->model();
        for (int row = 0; row < 3; ++row)
            QVERIFY(
                inputs->setData(inputs->index(row, 0),
                                QStringList{QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("20")}.at(row)));
        QTest::mouseClick(program.control<QPushButton>("Command_ptrans"), Qt::LeftButton);
        QCOMPARE(program.grid(TableId::Soil)->cellText(1, 1), QStringLiteral("32,8"));
        QCOMPARE(program.grid(TableId::Soil)->cellText(1, 2), QStringLiteral("23,1"));
        QVERIFY(!program.control<QPushButton>("Command_ptrans")->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order, with
// initTestCase first.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
