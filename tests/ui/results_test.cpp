// What the window makes of a computed season: the charts of the "Grafico" tab
// and the season report.
#include <QAreaSeries>
#include <QClipboard>
#include <QLineSeries>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "support/csv_reader.h"
#include "ui/chart_panel.h"
#include "ui/resources.h"
#include "ui/season_charts.h"
#include "ui/season_report.h"
#include "ui_support.h"

using namespace tervo;
using testing::Program;

namespace {

// Returns the first series whose name matches. A line series is returned as it is, and an area
// series as its upper line, so callers read y values in the same way for both. The result is null
// when no name matches or the series is of neither kind.
QXYSeries* seriesNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* s : chart->series())
        if (s->name() == name) {
            if (auto* xy = qobject_cast<QXYSeries*>(s)) return xy;
            if (auto* area = qobject_cast<QAreaSeries*>(s)) return area->upperSeries();
        }
    return nullptr;
}

// A whole year through the window: the weather pasted, the common potato,
// 80 % of the ETm deficit every 30 mm, computed.
void computeAYear(Program& program) {
    // Builds one tab-separated line per day for three adjacent columns. The first column is 9,5 on
    // every ninth day and 0 on the others. The other two follow a cosine with its low at day 20,
    // where t is 0 and they give 2,0 and 12,0. Near day 202 they reach 16,0 and 30,0. The third
    // value always exceeds the second by 12 - 2cos(t), which is at least 10.
    QString text;
    for (int d = 1; d <= kMaxDays; ++d) {
        const double t = 2 * 3.14159265358979 * (d - 20) / 365.0;
        text += QStringLiteral("%1\t%2\t%3\n")
                    .arg(d % 9 == 0 ? QStringLiteral("9,5") : QStringLiteral("0"))
                    .arg(QString::number(9 - 7 * std::cos(t), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')))
                    .arg(QString::number(21 - 9 * std::cos(t), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    QGuiApplication::clipboard()->setText(text);
    ui::Grid* daily = program.grid(TableId::Daily);
    // The paste is anchored at ColRain on day 1, so the clipboard fills three columns from rain
    // onwards for kMaxDays rows.
    daily->setActiveCell(ColRain, 1);
    // Emitting pasteRequested stands in for the paste shortcut; the window reads the text from the
    // clipboard.
    emit daily->pasteRequested();
    program.action("mnuPatataComune")->trigger();
    program.window->editCell(TableId::Soil, 1, 1, QStringLiteral("32"));
    program.window->editCell(TableId::Soil, 2, 1, QStringLiteral("15"));
    // Row 2 of the strategy grid gets 80 and 30 and is ticked, which gives the 80 % and the 30 mm
    // named above.
    program.window->editCell(TableId::Strategy, 2, StrategyX, QStringLiteral("80"));
    program.window->editCell(TableId::Strategy, 2, StrategyY, QStringLiteral("30"));
    program.window->editCell(TableId::Strategy, 2, StrategyTick, QStringLiteral("1"));
    // Marks day 100 as blocked; this is the single point of the "giorni bloccati" series checked
    // later.
    program.window->editCell(TableId::Daily, 100, ColIrrigationAdvice, QStringLiteral("1"), CellPart::BlockedMark);
    QTest::mouseClick(program.control<QPushButton>("Command2"), Qt::LeftButton);
}

}  // namespace

class ResultsTest : public QObject {
    Q_OBJECT
   private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ui::loadResources();
    }

    void theChartsHoldOnePointADayWithTheDocumentsValues() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        auto* panel = program.control<ui::ChartPanel>("grafico");
        QVERIFY(panel);
        QVERIFY(!panel->showingCharts());  // a one-line hint before the first balance

        computeAYear(program);
        program.window->tabs()->setCurrentWidget(panel);
        QVERIFY(program.ui.messages.empty());
        QCOMPARE(int(program.doc.dayCount()), kMaxDays);
        // QTRY_VERIFY allows the charts to be built after the tab becomes current instead of at
        // once.
        QTRY_VERIFY(panel->showingCharts());

        QXYSeries* moisture = seriesNamed(panel->chart(0), QStringLiteral("umidità"));
        QVERIFY(moisture);
        QCOMPARE(moisture->count(), kMaxDays);
        QXYSeries* etr = seriesNamed(panel->chart(2), QStringLiteral("ETr"));
        QCOMPARE(etr->count(), kMaxDays);
        QXYSeries* advised = seriesNamed(panel->chart(1), QStringLiteral("irrigazione consigliata (netta)"));
        // The advice series holds four points per day, so day d's height is at index 4(d - 1) + 1:
        // day 1 at index 1, day 2 at index 5.
        QCOMPARE(advised->count(), 4 * kMaxDays);  // a bar a day
        for (int day = 1; day <= kMaxDays; ++day) {
            const auto i = day - 1;
            QCOMPARE(float(moisture->at(i).y()), program.doc.dailyValues()[static_cast<std::size_t>(day)][ColMoisture]);
            QCOMPARE(float(etr->at(i).y()), toNumber(program.doc.daily().cell(day, ColEtr)));
            QCOMPARE(float(advised->at(4 * i + 1).y()), toNumber(program.doc.daily().cell(day, ColNetIrrigation)));
        }
        // the days are on the date axis, one day apart
        QCOMPARE(qint64(moisture->at(1).x() - moisture->at(0).x()), qint64(24 * 3600 * 1000));
        // a stressed day is marked, the blocked one too
        QXYSeries* blocked = seriesNamed(panel->chart(0), QStringLiteral("giorni bloccati"));
        QCOMPARE(blocked->count(), 1);

        // resting on a day tells its values and the reason of its advice
        const QString day = ui::dayDescription(panel->series(), 99, program.doc.locale());
        QVERIFY(day.contains(QString::fromStdString(program.doc.daily().cell(100, ColDate))));
        QVERIFY(day.contains(QString::fromStdString(program.doc.daily().adviceReason(100)).toHtmlEscaped()));
        QVERIFY(day.contains(QStringLiteral("Giorno bloccato")));

        // another balance draws them again
        program.window->editCell(TableId::Soil, 1, 1, QStringLiteral("36"));
        QTest::mouseClick(program.control<QPushButton>("Command2"), Qt::LeftButton);
        // Soil cell (1, 1) changes from 32 to 36 before the second balance. QTRY_COMPARE polls
        // until the panel's series reports a fieldCapacity of 36.
        QTRY_COMPARE(panel->series().fieldCapacity, 36.0f);
    }

    // Exports the daily results of an opened season to CSV and reads the file back. Every header,
    // date and value must equal the grid text, and the last field of each record must equal the
    // advice reason.
    void exportedResultsReadBackToTheCellsOfTheGrid() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        QVERIFY(program.window->openSimulationFile(
            QString::fromStdString(testing::exampleSeason("patata_precoce_tunisi_1996.sim"))));
        const auto csv = dir.path() / "giorni.csv";
        program.files.save = QString::fromStdString(csv.string());
        program.action("esportaGiornalieri")->trigger();
        QVERIFY(program.ui.messages.empty());
        const std::string bytes = testing::readBytes(csv);
        QVERIFY(bytes.rfind("\xEF\xBB\xBF", 0) == 0);  // UTF-8 with its mark, for the spreadsheet
        // The three-byte UTF-8 mark is stripped before parsing with ';' as separator and CRLF as
        // record end.
        const auto read = testing::readCsv(bytes.substr(3), ';', "\r\n");
        QVERIFY2(read.error.empty(), read.error.c_str());
        // There is one header record plus one record per day.
        QCOMPARE(int(read.records.size()), 1 + program.doc.dayCount());
        ui::Grid* daily = program.grid(TableId::Daily);
        for (int column = 1; column <= 15; ++column)
            QCOMPARE(QString::fromStdString(read.records[0][static_cast<std::size_t>(column)]),
                     daily->cellText(column, 0));
        for (int day = 1; day <= program.doc.dayCount(); ++day) {
            const auto& record = read.records[static_cast<std::size_t>(day)];
            QCOMPARE(QString::fromStdString(record[0]), daily->cellText(0, day));
            for (int column = 1; column <= 15; ++column)
                QCOMPARE(QString::fromStdString(record[static_cast<std::size_t>(column)]),
                         daily->cellText(column, day));
            QCOMPARE(record.back(), program.doc.daily().adviceReason(day));
        }
        // the summary before any run is stored: nothing to export, and said so
        program.files.save = QString::fromStdString((dir.path() / "sintesi.csv").string());
        // No summary has been stored yet, so the export shows one message and creates no file.
        program.action("esportaSintesi")->trigger();
        QCOMPARE(program.ui.messages.size(), std::size_t{1});
        QVERIFY(!std::filesystem::exists(dir.path() / "sintesi.csv"));
    }

    void aYearsReportIsOneCoverPageOneOfChartsAndTheDays() {
        testing::TempDir dir("tervo-ui");
        testing::copyProgramFiles(dir.path());
        Program program(dir.path());
        std::string error;
        // Without a balance, writeSeasonReport returns false with the message below and writes no
        // file.
        QVERIFY(!ui::writeSeasonReport(program.doc, (dir.path() / "vuota.pdf").string(), error));
        QCOMPARE(error, std::string("Occorre calcolare il bilancio prima di esportare la relazione"));
        QVERIFY(!std::filesystem::exists(dir.path() / "vuota.pdf"));

        computeAYear(program);
        const auto pdf = dir.path() / "anno.pdf";
        program.files.save = QString::fromStdString(pdf.string());
        program.action("esportaRelazione")->trigger();
        QVERIFY2(program.ui.messages.empty(), program.ui.messages.empty() ? "" : program.ui.messages[0].prompt.c_str());
        const std::string bytes = testing::readBytes(pdf);
        QVERIFY(bytes.rfind("%PDF-", 0) == 0);
        // the pages of an A4 report: the season, the charts, then the days at 35 a page
        int pages = 0;
        // Counts page objects by "/Type /Page" but skips "/Type /Pages", which also matches the
        // shorter text. For 366 days, 35 to a page fill 11 pages (350 on ten, 16 on the last);
        // with the cover and the chart page, the total is 13.
        for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
             at = bytes.find("/Type /Page", at + 1))
            if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
        QCOMPARE(pages, 13);
    }
};

// QTEST_MAIN creates the application the charts and clipboard need, and runs initTestCase before
// the other slots.
QTEST_MAIN(ResultsTest)
#include "results_test.moc"
