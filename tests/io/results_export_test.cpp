// The results as a CSV file for a spreadsheet: every cell of the daily grid
// and every reason read back as the document holds them, in the separator
// and decimal form of the locale, with a byte-order mark and CR LF; the
// summary of the stored runs; the command's refusals and a failed write.
#include "io/results_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/summary.h"
#include "document_writer.h"
#include "io/settings_files.h"
#include "io/sim_file.h"
#include "support/csv_reader.h"
#include "support/files.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using testing::readCsv;

// The three bytes every export starts with, the UTF-8 byte-order mark; records() and the header
// checks skip exactly this many bytes.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Path of a season shipped in the examples folder under the data directory.
fs::path example(const std::string& name) {
    return fs::path(TERVO_DATA_DIR) / "examples" / name;
}

// A season opened and computed in a freshly started document.
SimulationDocument opened(const std::string& name, const Locale& locale) {
    RecordingUserInterface ui;
    SimulationDocument doc(locale);
    FileError error;
    // EXPECT instead of ASSERT, because gtest allows ASSERT only in functions returning void; a
    // failure is reported and the test goes on with the document as it is.
    EXPECT_TRUE(startUp(doc, TERVO_DATA_DIR, ui, error)) << error.message();
    EXPECT_TRUE(openSimulation(doc, ui, example(name).string()));
    // openSimulation runs the balance, so every export test starts from a computed document.
    EXPECT_TRUE(doc.balanceComputed());
    return doc;
}

// The records of an exported text, after checking its byte-order mark and
// that it reads as RFC 4180 with CR LF line ends.
std::vector<std::vector<std::string>> records(const std::string& csv, char separator) {
    // The mark is checked and then cut off, so readCsv sees only the text after it, with the given
    // separator and CR LF as the line end.
    EXPECT_EQ(csv.substr(0, kBom.size()), kBom);
    const testing::CsvRead read = readCsv(std::string_view(csv).substr(kBom.size()), separator, "\r\n");
    // An empty error means the text parsed as CSV with that separator and CR LF line ends.
    EXPECT_EQ(read.error, "");
    return read.records;
}

// The eighteen titles, in order: the first kDailyColumns are compared cell by cell with the grid,
// index 16 is the blocked flag and index 17 the advice reason.
const std::vector<std::string> kDailyHeader = {"Data",
                                               "Pioggia",
                                               "Tmin",
                                               "Tmax",
                                               "ETp",
                                               "Kc",
                                               "ETm",
                                               "ETr",
                                               "Profondità radici",
                                               "% vol.",
                                               "deficit mm",
                                               "Irr. netta",
                                               "GDD cum",
                                               "Percolazione",
                                               "irrigazioni effettuate",
                                               "Consiglio irriguo",
                                               "Irrigazione bloccata",
                                               "Motivo del consiglio"};

// A locale under test, with the field separator and decimal mark its exports must use.
struct LocaleCase {
    const char* name;
    Locale locale;
    char separator;
    char decimal;
};
// A semicolon with a decimal comma, and a comma with a decimal point: in each case the separator
// and the decimal mark differ.
const LocaleCase kLocales[] = {
    {"italian", Locale::italian(), ';', ','},
    {"plain", Locale::plain(), ',', '.'},
};

TEST(ResultsExport, TheDailyCsvReadsBackToEveryCellAndReasonOfTheGrid) {
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.name);
        // a season with two days whose irrigation is blocked
        const SimulationDocument doc = opened("patata_precoce_tunisi_1996.sim", c.locale);
        const std::string csv = dailyResultsCsv(doc);

        // the header row as the bytes a spreadsheet sees
        std::string header;
        // Joins the titles with no quoting, so the exact match below also shows that no title
        // needs quotes in either locale.
        for (const std::string& h : kDailyHeader) header += (header.empty() ? "" : std::string(1, c.separator)) + h;
        // Compares raw bytes right after the mark, CR LF included, so quoting or line ends that a
        // CSV reader would hide are caught too.
        EXPECT_EQ(csv.substr(kBom.size(), header.size() + 2), header + "\r\n");

        const auto rows = records(csv, c.separator);
        // One header record plus one record per day of the season.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(doc.dayCount()) + 1);
        EXPECT_EQ(rows[0], kDailyHeader);
        int blocked = 0, reasons = 0, decimals = 0;
        for (int day = 1; day <= doc.dayCount(); ++day) {
            const std::vector<std::string>& row = rows[static_cast<std::size_t>(day)];
            ASSERT_EQ(row.size(), kDailyHeader.size()) << "day " << day;
            // Each grid column must come out as the document's cell text, so numbers keep the
            // locale's decimal form.
            for (int col = 0; col < kDailyColumns; ++col)
                ASSERT_EQ(row[static_cast<std::size_t>(col)], doc.daily().cell(day, col))
                    << "day " << day << ", " << kDailyHeader[static_cast<std::size_t>(col)];
            // The blocked flag is the word sì or an empty field.
            EXPECT_EQ(row[16], doc.daily().irrigationBlocked(day) ? "sì" : "") << "day " << day;
            EXPECT_EQ(row[17], doc.daily().adviceReason(day)) << "day " << day;
            blocked += doc.daily().irrigationBlocked(day);
            reasons += !doc.daily().adviceReason(day).empty();
            // Counts the days whose ETp holds the locale's mark, so the check for the other mark
            // below has something to test.
            if (doc.daily().cell(day, ColEtp).find(c.decimal) != std::string::npos) ++decimals;
        }
        // the season exercises what is checked
        EXPECT_EQ(blocked, 2);
        // Every day of this season has an advice reason, so the reason column is never empty by
        // default.
        EXPECT_EQ(reasons, doc.dayCount());
        EXPECT_GT(decimals, 0);
        // no number of the other decimal form slipped in
        const char other = c.decimal == ',' ? '.' : ',';
        for (int day = 1; day <= doc.dayCount(); ++day)
            EXPECT_EQ(rows[static_cast<std::size_t>(day)][ColEtp].find(other), std::string::npos) << "day " << day;
    }
}

TEST(ResultsExport, EveryLineEndsWithCrLfAndNoneIsBare) {
    const SimulationDocument doc = opened("patata_comune_foggia_2005.sim", Locale::italian());
    // Every LF must follow a CR and every CR must precede an LF, across both exports, so no field
    // or line holds a lone CR or LF.
    for (const std::string& csv : {dailyResultsCsv(doc), summaryCsv(doc)}) {
        // The last two bytes can only be read once there are at least two.
        ASSERT_GE(csv.size(), 2u);
        EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
        for (std::size_t i = 0; i < csv.size(); ++i) {
            if (csv[i] == '\n') {
                ASSERT_TRUE(i > 0 && csv[i - 1] == '\r') << "bare LF at byte " << i;
            }
            if (csv[i] == '\r') {
                ASSERT_TRUE(i + 1 < csv.size() && csv[i + 1] == '\n') << "bare CR at byte " << i;
            }
        }
    }
}

TEST(ResultsExport, AFieldIsQuotedWhenItHoldsTheSeparatorAQuoteOrALineBreak) {
    // Quotes are added only when the text holds the separator, a double quote, CR or LF, and inner
    // quotes are doubled; any other text, blanks and accented letters included, passes unchanged,
    // so "12,5" needs quotes only when the separator is a comma.
    const struct {
        const char* text;
        char separator;
        const char* field;
    } cases[] = {
        {"12,5", ';', "12,5"},
        {"12,5", ',', "\"12,5\""},
        {"12.5", ',', "12.5"},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"detto \"turno\"", ';', "\"detto \"\"turno\"\"\""},
        {"\"", ',', "\"\"\"\""},
        {"riga\r\naltra", ';', "\"riga\r\naltra\""},
        {"riga\naltra", ',', "\"riga\naltra\""},
        {"riga\raltra", ',', "\"riga\raltra\""},
        {"", ';', ""},
        {" Profondità ", ';', " Profondità "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvCell(c.text, c.separator), c.field);
    }
}

TEST(ResultsExport, QuotedTextsInTheDocumentReadBackUnchanged) {
    // The reason holds a quote, both separators, a decimal comma and a CR LF, so it needs quoting
    // in either locale.
    const std::string reason = "Turno \"fisso\"; 20,5 mm, ogni 7 giorni\r\nsecondo rigo";
    const std::string crop = "Patata \"novella\", precoce; irrigua";
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.name);
        SimulationDocument doc = opened("patata_comune_foggia_2005.sim", c.locale);
        {
            // The writer sets texts the user does not type; the braces end it before the summary
            // is stored.
            DocumentWriter w(doc);
            w.setReason(3, reason);
            w.setCropName(crop);
        }
        RecordingUserInterface ui;
        // The crop name reaches the summary only through a stored run, so the run is stored after
        // the rename.
        ASSERT_TRUE(storeSeasonSummary(doc, ui));

        const std::string daily = dailyResultsCsv(doc);
        // The raw text must hold the reason quoted just as csvCell quotes it, after a separator
        // and at the end of day 3's line.
        EXPECT_THAT(daily, ::testing::HasSubstr(c.separator + csvCell(reason, c.separator) + "\r\n"));
        const auto rows = records(daily, c.separator);
        ASSERT_GT(rows.size(), 3u);
        // Read back, the quoted field gives the reason unchanged, its line break included, and the
        // row keeps its eighteen fields.
        EXPECT_EQ(rows[3].back(), reason);
        EXPECT_EQ(rows[3].size(), kDailyHeader.size());

        const auto summary = records(summaryCsv(doc), c.separator);
        // A header plus 27 summary rows; the last one holds the crop name.
        ASSERT_EQ(summary.size(), 28u);
        EXPECT_EQ(summary[27], (std::vector<std::string>{"coltura", crop}));
    }
}

TEST(ResultsExport, TheSummaryOfTwoStoredRunsHasTheirTwentySevenRowsSideBySide) {
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.name);
        RecordingUserInterface ui;
        SimulationDocument doc(c.locale);
        FileError error;
        ASSERT_TRUE(startUp(doc, TERVO_DATA_DIR, ui, error)) << error.message();
        // Each season is opened, computed and stored in turn, and each store fills the next
        // summary column.
        for (const char* season : {"patata_comune_foggia_2005.sim", "pomodoro_foggia_2017.sim"}) {
            ASSERT_TRUE(openSimulation(doc, ui, example(season).string()));
            ASSERT_TRUE(storeSeasonSummary(doc, ui));
        }
        // With nothing stored the column is 1, so after two stores it is 3, and the runs sit in
        // columns 2 and 3.
        ASSERT_EQ(doc.summaryColumn(), 3);
        const std::string csv = summaryCsv(doc);
        // A label column, then one numbered title per stored run.
        const std::string header = std::string("Voce") + c.separator + "Simulazione 1" + c.separator + "Simulazione 2";
        EXPECT_EQ(csv.substr(0, kBom.size() + header.size() + 2), std::string(kBom) + header + "\r\n");
        const auto rows = records(csv, c.separator);
        ASSERT_EQ(rows.size(), 1u + kSummaryRows);
        for (int row = 1; row <= kSummaryRows; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            // Each row is the label and the cell texts of the two runs, unchanged.
            EXPECT_EQ(rows[static_cast<std::size_t>(row)],
                      (std::vector<std::string>{SummaryTable::label(row), doc.summary().cell(row, 2),
                                                doc.summary().cell(row, 3)}));
        }
        EXPECT_EQ(rows[1][1], "28/04/2005");
        // The second run's last row holds the crop name of the season opened last.
        EXPECT_EQ(rows[27][2], doc.cropName());
        // the seasonal irrigation in the locale's decimal form
        EXPECT_NE(rows[3][1].find(c.decimal), std::string::npos) << rows[3][1];
    }
}

// Each test gets its own temporary folder, so folderEmpty shows that a refused or failed export
// left nothing there.
class ExportCommand : public ::testing::Test {
   protected:
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    bool folderEmpty() const { return fs::is_empty(dir_.path()); }

    testing::TempDir dir_{"tervo-export"};
    RecordingUserInterface ui_;
};

TEST_F(ExportCommand, WritesTheTableItIsAskedFor) {
    SimulationDocument doc = opened("patata_comune_foggia_2005.sim", Locale::italian());
    ASSERT_TRUE(storeSeasonSummary(doc, ui_));
    // Only the table argument picks the content; the file name plays no part.
    ASSERT_TRUE(exportResultsCommand(doc, ui_, path("giorni.csv"), ResultsTable::Daily));
    ASSERT_TRUE(exportResultsCommand(doc, ui_, path("sintesi.csv"), ResultsTable::Summary));
    // A successful export shows no message.
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(testing::readBytes(path("giorni.csv")), dailyResultsCsv(doc));
    EXPECT_EQ(testing::readBytes(path("sintesi.csv")), summaryCsv(doc));

    // an existing file is replaced
    ASSERT_TRUE(exportResultsCommand(doc, ui_, path("giorni.csv"), ResultsTable::Summary));
    EXPECT_EQ(testing::readBytes(path("giorni.csv")), summaryCsv(doc));
}

TEST_F(ExportCommand, RefusesWhenThereIsNothingToExportAndWritesNothing) {
    // A document with no season opened, so no balance either.
    SimulationDocument fresh;
    FileError error;
    ASSERT_TRUE(startUp(fresh, TERVO_DATA_DIR, ui_, error)) << error.message();
    const SimulationDocument computed = opened("patata_comune_foggia_2005.sim", Locale::italian());
    // Column 1 means no run is stored, even though the balance is computed.
    ASSERT_EQ(computed.summaryColumn(), 1);  // nothing stored

    // The daily table needs a computed balance and the summary a stored run; a document lacking
    // both gets the summary's message, so that check stands alone for that table.
    const struct {
        const char* name;
        const SimulationDocument& doc;
        ResultsTable which;
        const char* message;
    } cases[] = {
        {"no balance", fresh, ResultsTable::Daily, "Occorre calcolare il bilancio prima di esportare i risultati"},
        {"no balance, no summary", fresh, ResultsTable::Summary, "Nessuna simulazione memorizzata nella sintesi"},
        {"no summary", computed, ResultsTable::Summary, "Nessuna simulazione memorizzata nella sintesi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.messages.clear();
        EXPECT_FALSE(exportResultsCommand(c.doc, ui_, path("risultati.csv"), c.which));
        // Exactly one message per refusal, under the program title.
        EXPECT_EQ(ui_.messages, (std::vector<RecordedMessage>{{c.message, kProgramTitle, false}}));
        EXPECT_TRUE(folderEmpty());
    }

    // a cancelled dialog: no name, no message, no file
    ui_.messages.clear();
    // An empty path stands for a cancelled dialog and is dropped without a message.
    EXPECT_FALSE(exportResultsCommand(computed, ui_, "", ResultsTable::Daily));
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(folderEmpty());
}

TEST_F(ExportCommand, AWriteIntoAMissingFolderFailsWithItsMessageAndLeavesNothing) {
    SimulationDocument doc = opened("patata_comune_foggia_2005.sim", Locale::italian());
    ASSERT_TRUE(storeSeasonSummary(doc, ui_));
    // The subfolder does not exist, so creating the file must fail.
    const std::string target = path("mancante/risultati.csv");
    for (const ResultsTable which : {ResultsTable::Daily, ResultsTable::Summary}) {
        ui_.messages.clear();
        EXPECT_FALSE(exportResultsCommand(doc, ui_, target, which));
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_EQ(ui_.messages[0].title, kFileErrorTitle);
        // The message names the file in quotes, then gives the reason after a colon.
        EXPECT_THAT(ui_.messages[0].prompt, ::testing::StartsWith("Impossibile salvare il file \"" + target + "\": "));
        EXPECT_TRUE(folderEmpty());
        EXPECT_FALSE(fs::exists(target));

        FileError error;
        // exportResults fails with the same file and a reason, and the command's message is
        // writeErrorMessage of that error.
        EXPECT_FALSE(exportResults(doc, target, which, error));
        EXPECT_EQ(error.file, target);
        EXPECT_FALSE(error.reason.empty());
        EXPECT_EQ(ui_.messages[0].prompt, writeErrorMessage(error));
    }
}

}  // namespace
}  // namespace tervo
