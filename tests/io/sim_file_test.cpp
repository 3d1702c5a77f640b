/*
 * Tests the season file: simFileText renders a document as CR LF lines, writeSimFile saves them in
 * Windows-1252, readSimFile parses a file into a SimFileContent, and applySeason or openSimulation
 * puts that content into a document. Helpers build a three-day sample that touches every kind of
 * cell, a full 366-day year, and a busy document holding another simulation, so a read must clear
 * what the file does not set. The tests check exact bytes, number and name formats and round
 * trips. They also cover older layouts chosen by the depth marker, refusals that name the line and
 * reason while leaving the document untouched, and the open and save commands with their prompts
 * and errors.
 */
#include "io/sim_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/crop.h"
#include "core/number_text.h"
#include "core/startup.h"
#include "document_writer.h"
#include "io/cp1252.h"
#include "io/settings_files.h"
#include "support/document_input.h"
#include "support/files.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using testing::blockDay;
using ::testing::HasSubstr;
using testing::readBytes;
using ::testing::StartsWith;
using testing::type;
using testing::typeMaxDepth;
using testing::typePlant;
using testing::typeSoil;
using testing::writeBytes;

// The lines of a file as the program writes it (UTF-8, without line ends).
std::vector<std::string> linesOf(const SimulationDocument& doc) {
    std::vector<std::string> lines;
    const std::string text = simFileText(doc);
    std::size_t start = 0;
    // Splits only on CR LF, so a lone CR or LF inside a name or value stays within its line.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the loop, start sits just past the last CR LF; equal to the size means the text ends
    // with one.
    EXPECT_EQ(start, text.size()) << "the last line has no CR LF";
    return lines;
}

// Joins the lines with CR LF and encodes them as writeSimFile does, so edited lines are read just
// as a saved file would be.
void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    writeBytes(path, encodeWindows1252(text));
}

// Returns the index of the first equal line; a line not found fails the test and gives
// lines.size().
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    const auto it = std::find(lines.begin(), lines.end(), line);
    EXPECT_NE(it, lines.end()) << line;
    return static_cast<std::size_t>(it - lines.begin());
}

// A daily cell as the user types it; a text that is no number (which the
// grid refuses) is put in as the computations write, to see how the file
// takes it.
void putDaily(SimulationDocument& doc, int day, int column, const std::string& text) {
    // An empty text goes through typing as well, as a cleared cell would.
    if (text.empty() || typedNumber(text)) {
        type(doc, TableId::Daily, day, column, text);
    } else {
        DocumentWriter(doc).setDaily(day, column, text);
    }
}

// Three days with every kind of cell: a decimal comma, empty and zero
// cells, a negative temperature, an applied irrigation and a blocked day.
SimulationDocument sampleDocument() {
    SimulationDocument doc;
    // A two-digit year: once read back, the date column shows 01/05/1999, while the start date
    // text stays 01/05/99.
    EXPECT_TRUE(setStartDate(doc, "01/05/99"));
    // Day 2's empty rain and day 3's 0,0 both save as 0; day 3's applied 0 reads back as an empty
    // cell.
    const char* const rain[3] = {"12,5", "", "0,0"};
    const char* const tMin[3] = {"8", "-2,5", "10"};
    const char* const tMax[3] = {"25,5", "30", "31,2"};
    const char* const applied[3] = {"", "20", "0"};
    for (int day = 1; day <= 3; ++day) {
        type(doc, TableId::Daily, day, ColRain, rain[day - 1]);
        type(doc, TableId::Daily, day, ColTMin, tMin[day - 1]);
        type(doc, TableId::Daily, day, ColTMax, tMax[day - 1]);
        type(doc, TableId::Daily, day, ColAppliedIrrigation, applied[day - 1]);
    }
    // Day 2 is the only blocked day of the sample; the file holds one flag per day after the
    // blocked marker.
    blockDay(doc, 2);
    // Per phase is written as False on the eighth line, which the scope test edits.
    doc.setScope(Scope::PerPhase);
    type(doc, TableId::Strategy, 3, StrategyTick, "1");
    typeSoil(doc, SoilFieldCapacity, "32,5");
    typeSoil(doc, SoilWiltingPoint, "15,1");
    // kPlantRows values; the first one is the line that the quoted-value test replaces.
    const char* const plant[kPlantRows] = {"10", "30", "100", "800", "1600", "1,2", "1,15", "50"};
    for (int row = 1; row <= kPlantRows; ++row) typePlant(doc, row, plant[row - 1]);
    typeMaxDepth(doc, "0,4");

    // what the last balance run left
    DocumentWriter w(doc);
    w.setCropName("mais trinciato classe 500");
    // dayCount matches the three typed days; some tests change it to show that the file follows
    // the days the grid holds.
    w.dayCount() = 3;
    for (int day = 1; day <= 3; ++day) w.setDaily(day, ColEtp, "4,1");
    w.strategy() = 3;
    // Strategy pairs for k from 1 to 6: x = 0.5k and y = 10k + 0.25, so y(1) is 10.25, shown as
    // 10,25 once read back.
    for (int k = 1; k <= 6; ++k) w.strategyValues()[static_cast<std::size_t>(k)] = {0.5f * k, 10.0f * k + 0.25f};
    // Phase values for k from 1 to 4: gddEnd 400k, minimum water 30 + k and maximum 60.5 + k;
    // phase 1's maximum of 61.5 reads back as 61,5.
    for (int k = 1; k <= 4; ++k) w.phaseValues()[static_cast<std::size_t>(k)] = {400.0f * k, 30.0f + k, 60.5f + k};
    // Method 5 is the last line of the file.
    w.methodIndex() = 5;
    // saveSimulation refuses a document whose balance is not computed.
    w.balanceComputed() = true;
    return doc;
}

// The sample season stretched to a full year of 366 days, the last one with
// its own weather, an applied irrigation and no irrigation allowed.
std::vector<std::string> fullYearLines() {
    SimulationDocument doc = sampleDocument();
    // Days 4 to 365 get plain dry weather; day kMaxDays, the 366th, gets its own values so that
    // the last weather line can be recognised.
    for (int day = 4; day < kMaxDays; ++day) {
        type(doc, TableId::Daily, day, ColRain, "0");
        type(doc, TableId::Daily, day, ColTMin, "10");
        type(doc, TableId::Daily, day, ColTMax, "25");
    }
    type(doc, TableId::Daily, kMaxDays, ColRain, "3,5");
    type(doc, TableId::Daily, kMaxDays, ColTMin, "7");
    type(doc, TableId::Daily, kMaxDays, ColTMax, "21,5");
    type(doc, TableId::Daily, kMaxDays, ColAppliedIrrigation, "15");
    blockDay(doc, kMaxDays);
    // The count line follows the days the table holds; setting dayCount to 366 keeps the result
    // state in step.
    DocumentWriter(doc).dayCount() = kMaxDays;
    return linesOf(doc);
}

// A document that already holds another simulation, so that reading a file
// must clear what the file does not set.
SimulationDocument busyDocument() {
    SimulationDocument doc;
    EXPECT_TRUE(setStartDate(doc, "15/04/2001"));
    // 200 days of rain and applied irrigation, more than any test file holds, so a read that left
    // old days behind would show on day 4 or day 100.
    for (int day = 1; day <= 200; ++day) {
        type(doc, TableId::Daily, day, ColRain, "1");
        type(doc, TableId::Daily, day, ColAppliedIrrigation, "30");
    }
    // Day 150 lies beyond every test season, so it shows whether the old blocked flags are
    // cleared.
    for (int day : {2, 3, 150}) blockDay(doc, day);
    type(doc, TableId::Strategy, 5, StrategyTick, "1");
    // Method 9 is what a file without a method block must leave in place.
    doc.selectMethod(9);
    typeMaxDepth(doc, "0,9");

    DocumentWriter w(doc);
    RecordingUserInterface ui;
    w.setCropName("soia");
    w.setFileName("/altrove/soia.sim");
    w.setStatusText("Coltura: soia  file: /altrove/soia.sim", ui);
    w.dayCount() = 200;
    for (int day = 1; day <= 200; ++day) {
        w.setDaily(day, ColEtp, "5");
        w.setDaily(day, ColIrrigationAdvice, "irrigare");
    }
    w.methodIndex() = 9;
    return doc;
}

// The fields a failed open must not touch.
struct Snapshot {
    // The fields compared before and after a refused open; the defaulted operator== compares each
    // member in turn.
    std::string cropName, fileName, statusText, startDateText, firstLabel, rain1, etp1, applied1, depth;
    int dayCount, methodIndex, strategy, selectedMethod, tickedRow;
    bool blocked2, blocked150;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const SimulationDocument& doc) {
    return {doc.cropName(),
            doc.fileName(),
            doc.statusText(),
            doc.startDateText(),
            doc.daily().cell(1, ColDate),
            doc.daily().cell(1, ColRain),
            doc.daily().cell(1, ColEtp),
            doc.daily().cell(1, ColAppliedIrrigation),
            doc.maxIrrigationDepth(),
            doc.dayCount(),
            doc.methodIndex(),
            doc.strategy(),
            doc.selectedMethod(),
            doc.strategies().tickedRow(),
            doc.daily().irrigationBlocked(2),
            doc.daily().irrigationBlocked(150)};
}

class SimFileTest : public ::testing::Test {
   protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Reads a file into a document that held another simulation.
    SimulationDocument reopen(const std::string& file) {
        SimulationDocument doc = busyDocument();
        SimFileContent content;
        FileError error;
        EXPECT_TRUE(readSimFile(file, content, error)) << error.message();
        // readSimFile only parses; applySeason then sets the document from the content and reports
        // the new status text to ui_.
        applySeason(doc, content, file, ui_);
        return doc;
    }

    testing::TempDir temp_{"tervo-sim"};
    const fs::path dir_ = temp_.path();
    RecordingUserInterface ui_;
};

// ------------------------------------------------------------ writing

TEST_F(SimFileTest, WritesTheExactBytesOfASmallFile) {
    SimulationDocument doc;
    ASSERT_TRUE(setStartDate(doc, "01/05/99"));
    type(doc, TableId::Daily, 1, ColRain, "12,5");
    type(doc, TableId::Daily, 1, ColTMax, "28");
    type(doc, TableId::Daily, 1, ColAppliedIrrigation, "20");
    blockDay(doc, 1);
    typeSoil(doc, SoilFieldCapacity, "32,5");
    typeSoil(doc, SoilWiltingPoint, "15");
    const char* const plant[kPlantRows] = {"10", "30", "100", "800", "1600", "1,2", "1,1", "50"};
    for (int row = 1; row <= kPlantRows; ++row) typePlant(doc, row, plant[row - 1]);
    typeMaxDepth(doc, "0,4");
    {
        DocumentWriter w(doc);
        w.setCropName("mais");
        w.dayCount() = 1;
        w.strategy() = 2;
        w.strategyValues()[1] = {0.5f, 30};
        w.phaseValues()[1] = {800, 40, 60};
        w.methodIndex() = 3;
    }

    const std::string file = path("piccolo.sim");
    FileError error;
    ASSERT_TRUE(writeSimFile(doc, file, error)) << writeErrorMessage(error);

    // The empty Tmin of day 1 becomes 0 and decimal commas become points; True is the default
    // scope, and strategy 2 is followed by the x and y of pair 1, 0.5 and 30.
    std::string expected = "mais\r\n01/05/99\r\n 1 \r\n12.5\t0\t28\r\n********\r\nTrue\r\n 2 \r\n0.5\r\n30\r\n";
    // Strategy pairs 2 to 6 are unset: five pairs of x and y, ten zeros.
    for (int i = 0; i < 10; ++i) expected += "0\r\n";
    // Phase 1's three values, then three zeros for each of phases 2 to 4.
    expected += "800\r\n40\r\n60\r\n";
    for (int i = 0; i < 9; ++i) expected += "0\r\n";
    // Soil, plant values, applied irrigations, depth, blocked flags and method each follow their
    // own line; the blocked flag is padded with blanks, the method is not.
    expected +=
        "********\r\n32.5\r\n15\r\n********\r\n10\r\n30\r\n100\r\n800\r\n1600\r\n1.2\r\n1.1\r\n50\r\n"
        "***** irrigazioni effettuate e non previste dal modello\r\n20\r\n"
        "***** max profondit\xE0 di irrigazione metri 16/7/2000  metodo\r\n0.4\r\n"
        "***** giorni in cui non si puo irrigare = 1 \r\n 1 \r\n"
        "***** scelta metodo di irrigazione\r\n3\r\n";
    EXPECT_EQ(readBytes(file), expected);
}

TEST_F(SimFileTest, ASeasonOfNoDaysHasEveryMarkerAndReadsBack) {
    SimulationDocument doc = sampleDocument();
    DocumentWriter(doc).dayCount() = 0;
    DocumentWriter(doc).setDaily(1, ColTMin, "");  // the table holds no season either
    const auto lines = linesOf(doc);
    // With no days, every block of days is empty: the weather separator comes right after the
    // count on index 3, the applied marker right after the plant values, and the blocked marker
    // right after the depth.
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines[2], " 0 ");
    EXPECT_EQ(lines[3], kSimSeparator);
    EXPECT_EQ(lines[30], kSimSeparator);
    EXPECT_EQ(lines[33], kSimSeparator);
    EXPECT_EQ(lines[42], kSimAppliedMarker);
    EXPECT_EQ(lines[43], kSimDepthMarker);
    EXPECT_EQ(lines[45], kSimBlockedMarker);
    EXPECT_EQ(lines[46], kSimMethodMarker);
    EXPECT_EQ(lines[47], "5");

    const std::string file = path("vuota.sim");
    FileError error;
    ASSERT_TRUE(writeSimFile(doc, file, error));
    const SimulationDocument back = reopen(file);
    // Read into the busy document, the old days and blocked flags are cleared, while the depth and
    // the method come from the file.
    EXPECT_EQ(back.dayCount(), 0);
    EXPECT_EQ(back.daily().cell(1, ColRain), "");
    EXPECT_FALSE(back.daily().irrigationBlocked(2));
    EXPECT_EQ(back.maxIrrigationDepth(), "0,4");
    EXPECT_EQ(back.methodIndex(), 5);
}

// A balance stopped by a check, or a season lengthened after its balance,
// still saves every day the table holds.
TEST_F(SimFileTest, SaveKeepsTheDaysTheTableHoldsBeyondTheLastBalance) {
    {
        SimulationDocument doc = sampleDocument();
        DocumentWriter(doc).dayCount() = 0;  // as a balance stopped by a weather check leaves it
        const auto lines = linesOf(doc);
        // The count written is the three days of the table, not dayCount 0.
        EXPECT_EQ(lines[2], " 3 ");
        // Day 2's empty rain saves as 0 and -2,5 as -2.5.
        EXPECT_EQ(lines[4], "0\t-2.5\t30");
    }
    {
        SimulationDocument doc = sampleDocument();
        type(doc, TableId::Daily, 4, ColRain, "1");
        type(doc, TableId::Daily, 4, ColTMin, "9");
        type(doc, TableId::Daily, 4, ColTMax, "27");
        // dayCount stays 3 after a fourth day is typed, yet the file holds four days.
        ASSERT_EQ(doc.dayCount(), 3);
        const auto lines = linesOf(doc);
        EXPECT_EQ(lines[2], " 4 ");
        EXPECT_EQ(lines[6], "1\t9\t27");

        const std::string file = path("allungata.sim");
        FileError error;
        ASSERT_TRUE(writeSimFile(doc, file, error)) << writeErrorMessage(error);
        EXPECT_EQ(reopen(file).daily().cell(4, ColTMax), "27");
    }
}

TEST_F(SimFileTest, AQuotedValueSavesAsTheNumberItReadsAndStaysGiven) {
    // a quoted soil or plant value may run over lines, start with blanks or
    // hold only blanks; the number read from it stops at a carriage return and
    // steps over blanks and line feeds, and the checks take only an empty
    // value as missing. Saved once, it saves again as the same text.
    struct Case {
        // The text put on that line, which may itself hold line breaks and so span several lines
        // of the file.
        const char* written;  // the base temperature's field in the file
        // The value text the document holds once the file is opened.
        const char* opened;
        // The value text after one save and one reopen.
        const char* saved;
    };
    const Case cases[] = {
        {"\"10\r\n7\n8\"", "10\r\n7\n8", "10"},
        {"\" \r\"\"", " \r", " "},
        {"\"\r\n5\"", "\r\n5", " "},
        {"\" \t\"", " \t", " "},
        {"\" \t10\"", " \t10", "10"},
        {"\"\n10\"", "\n10", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.written));
        auto lines = linesOf(sampleDocument());
        const std::size_t first = indexOf(lines, "15.1") + 2;  // the wilting point, the separator, the crop
        ASSERT_EQ(lines[first], "10");
        lines[first] = c.written;
        const std::string file = path("righe.sim");
        writeLines(file, lines);
        const SimulationDocument opened = reopen(file);
        // The quoted text is kept exactly, blanks and line breaks included.
        ASSERT_EQ(opened.plant().value(1), c.opened);

        FileError error;
        ASSERT_TRUE(writeSimFile(opened, file, error)) << error.message();
        const SimulationDocument saved = reopen(file);
        EXPECT_EQ(saved.plant().value(1), c.saved);
        // The saved text may differ from the opened one, but not the number it stands for: " \t10"
        // reopens as 10 after a save.
        EXPECT_EQ(toNumber(saved.plant().value(1)), toNumber(opened.plant().value(1)));
        EXPECT_EQ(saved.plant().value(2), "30");
        // A second save writes the same text as the first, so the value settles after one save.
        EXPECT_EQ(simFileText(saved), simFileText(opened));
        RecordingUserInterface ui;
        // The plant checks accept or refuse both texts alike, so saving never turns a given value
        // into a missing one.
        EXPECT_EQ(validatePlantParameters(saved, ui).has_value(), validatePlantParameters(opened, ui).has_value());
    }
}

TEST_F(SimFileTest, AFullYearOf366DaysIsReadAndComputed) {
    const auto lines = fullYearLines();
    ASSERT_EQ(lines[2], " 366 ");
    // Weather lines start at index 3, so day 366 is index 368 and the separator follows on 369.
    ASSERT_EQ(lines[3 + 365], "3.5\t7\t21.5");
    ASSERT_EQ(lines[3 + 366], kSimSeparator);
    const std::string file = path("anno.sim");
    writeLines(file, lines);

    SimFileContent content;
    FileError error;
    ASSERT_TRUE(readSimFile(file, content, error)) << error.message();
    EXPECT_EQ(content.dayCount, 366);
    ASSERT_EQ(content.weather.size(), 366u);
    // Weather is parsed into numbers, while applied irrigations keep their text.
    EXPECT_EQ(content.weather[365].rain, 3.5);
    EXPECT_EQ(content.weather[365].tMin, 7);
    EXPECT_EQ(content.weather[365].tMax, 21.5);
    ASSERT_EQ(content.appliedIrrigation.size(), 366u);
    EXPECT_EQ(content.appliedIrrigation[365], "15");
    ASSERT_EQ(content.blockedDays.size(), 366u);
    EXPECT_TRUE(content.blockedDays[365]);
    EXPECT_EQ(content.methodIndex, 5);

    SimulationDocument doc;
    ASSERT_TRUE(startUp(doc, TERVO_DATA_DIR, ui_, error)) << error.message();
    // startUp may record messages of its own; a fresh recorder leaves only what the open reports.
    ui_ = RecordingUserInterface{};
    ASSERT_TRUE(openSimulation(doc, ui_, file));
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(doc.dayCount(), 366);
    EXPECT_TRUE(doc.balanceComputed());
    // Counted from 01/05/1999, day 366 falls on 30/04/2000, because 29 February 2000 lies in
    // between.
    EXPECT_EQ(doc.daily().cell(366, ColDate), "30/04/2000");
    EXPECT_EQ(doc.daily().cell(366, ColRain), "3,5");
    EXPECT_EQ(doc.daily().cell(366, ColTMax), "21,5");
    EXPECT_EQ(doc.daily().cell(366, ColAppliedIrrigation), "15");
    EXPECT_TRUE(doc.daily().irrigationBlocked(366));
    EXPECT_NE(doc.daily().cell(366, ColEtp), "");  // the last day is computed too
    EXPECT_NE(doc.daily().cell(366, ColMoisture), "");
}

TEST_F(SimFileTest, IntegersAreSpacedExceptTheMethod) {
    SimulationDocument doc = sampleDocument();
    {
        DocumentWriter w(doc);
        w.strategy() = -2;
        w.methodIndex() = 11;
    }
    const auto lines = linesOf(doc);
    EXPECT_EQ(lines[2], " 3 ");
    EXPECT_EQ(lines[8], "-2 ");  // a minus takes the place of the leading blank
    const std::size_t blocked = indexOf(lines, kSimBlockedMarker);
    // Blocked flags take the same padding: " 0 " for day 1, " 1 " for day 2.
    EXPECT_EQ(lines[blocked + 1], " 0 ");
    EXPECT_EQ(lines[blocked + 2], " 1 ");
    // The method index, on the last line, has no blanks.
    EXPECT_EQ(lines.back(), "11");
}

// A cell as written in the file and as found in the document once read back.
struct CellCase {
    const char* cell;
    const char* written;
    const char* readBack;
};

TEST_F(SimFileTest, WeatherCellsAreWrittenAsPlainNumbers) {
    // Weather is written as the number the cell stands for, with a point; a cell with no number
    // becomes 0, blanks inside a number are dropped so "1 2" is 12, and the value reads back in
    // the comma form.
    const CellCase cases[] = {
        {"", "0", "0"},                               // an empty day reads back as 0, not empty
        {"0,0", "0", "0"},        {"abc", "0", "0"},  // no number at all counts as 0
        {"12,5", "12.5", "12,5"}, {"-2,5", "-2.5", "-2,5"},
        {"0,1", "0.1", "0,1"},    {"12,5 mm", "12.5", "12,5"},  // would split the line: the number it stands for
        {"1 2", "12", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        SimulationDocument doc = sampleDocument();
        putDaily(doc, 2, ColRain, c.cell);
        putDaily(doc, 2, ColTMin, c.cell);
        const auto lines = linesOf(doc);
        // Day 2 is index 4; its Tmax of 30 is left untouched.
        EXPECT_EQ(lines[4], std::string(c.written) + "\t" + c.written + "\t30");

        const std::string file = path("meteo.sim");
        FileError error;
        ASSERT_TRUE(writeSimFile(doc, file, error));
        const SimulationDocument back = reopen(file);
        EXPECT_EQ(back.daily().cell(2, ColRain), c.readBack);
        EXPECT_EQ(back.daily().cell(2, ColTMin), c.readBack);
        EXPECT_EQ(back.daily().cell(2, ColTMax), "30");
    }
}

TEST_F(SimFileTest, AppliedIrrigationsAreWrittenAsNumbers) {
    // Unlike weather, applied irrigation reads back as the text in the file, and a zero becomes an
    // empty cell.
    const CellCase cases[] = {
        {"", "0", ""},  // no irrigation stays an empty cell
        {"0,0", "0", ""},
        {"20", "20", "20"},
        {"7,5", "7.5", "7.5"},  // the text as read, with its point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        SimulationDocument doc = sampleDocument();
        type(doc, TableId::Daily, 1, ColAppliedIrrigation, c.cell);
        const auto lines = linesOf(doc);
        EXPECT_EQ(lines[indexOf(lines, kSimAppliedMarker) + 1], c.written);

        const std::string file = path("irrigazioni.sim");
        FileError error;
        ASSERT_TRUE(writeSimFile(doc, file, error));
        EXPECT_EQ(reopen(file).daily().cell(1, ColAppliedIrrigation), c.readBack);
    }
}

TEST_F(SimFileTest, NamesAreWrittenSoThatTheyReadBack) {
    struct NameCase {
        const char* name;
        const char* readBack;
    };
    // Names are changed only as needed to read back as one line: a comma becomes a semicolon, a
    // double quote a single one, and each CR LF one blank.
    const NameCase cases[] = {
        {"mais trinciato classe 500", "mais trinciato classe 500"},
        {"mais, \"dolce\"", "mais; 'dolce'"},
        {"riga\r\nseconda", "riga seconda"},  // one line break, one blank
        {"\"citato\"", "'citato'"},
        {"pomodoro à pieno campo", "pomodoro à pieno campo"},
        {"\tpatata ", "\tpatata "},  // leading blanks are kept, and trailing ones
        {"\r\n  mais", "   mais"},
        // written in Windows-1252 these three letters are the bytes of a
        // UTF-8 byte-order mark, which a reader skips at the start of a file
        {"\u00EF\u00BB\u00BFpatata", "\u00EF\u00BB\u00BFpatata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationDocument doc = sampleDocument();
        DocumentWriter(doc).setCropName(c.name);
        const std::string file = path("nome.sim");
        FileError error;
        ASSERT_TRUE(writeSimFile(doc, file, error));
        SimFileContent content;
        ASSERT_TRUE(readSimFile(file, content, error)) << error.message();
        EXPECT_EQ(content.cropName, c.readBack);
        // The rest of the file still parses, so the name took exactly one line.
        EXPECT_EQ(content.dayCount, 3);
        EXPECT_EQ(content.methodIndex, 5);
    }
}

// ------------------------------------------------------------ reading back

TEST_F(SimFileTest, ADocumentReadsBackWhole) {
    const SimulationDocument doc = sampleDocument();
    const std::string file = path("stagione.sim");
    FileError error;
    ASSERT_TRUE(writeSimFile(doc, file, error));
    const SimulationDocument back = reopen(file);

    // The document takes the file's name and shows the crop and the file in its status text, which
    // also reaches the interface.
    EXPECT_EQ(back.fileName(), file);
    EXPECT_EQ(back.cropName(), "mais trinciato classe 500");
    EXPECT_EQ(back.statusText(), "Coltura: mais trinciato classe 500  file: " + file);
    ASSERT_FALSE(ui_.statusTexts.empty());
    EXPECT_EQ(ui_.statusTexts.back(), back.statusText());
    EXPECT_EQ(back.startDateText(), "01/05/99");
    EXPECT_EQ(back.daily().cell(1, ColDate), "01/05/1999");
    EXPECT_EQ(back.daily().cell(3, ColDate), "03/05/1999");
    EXPECT_EQ(back.dayCount(), 3);

    // Display forms after reading: rain of 0,0 and empty rain both come back as 0, while day 3's
    // applied 0 comes back empty.
    const char* const rain[3] = {"12,5", "0", "0"};
    const char* const tMin[3] = {"8", "-2,5", "10"};
    const char* const tMax[3] = {"25,5", "30", "31,2"};
    const char* const applied[3] = {"", "20", ""};
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(back.daily().cell(day, ColRain), rain[day - 1]);
        EXPECT_EQ(back.daily().cell(day, ColTMin), tMin[day - 1]);
        EXPECT_EQ(back.daily().cell(day, ColTMax), tMax[day - 1]);
        EXPECT_EQ(back.daily().cell(day, ColAppliedIrrigation), applied[day - 1]);
        EXPECT_EQ(back.daily().cell(day, ColEtp), "");  // results are computed again
        EXPECT_EQ(back.daily().irrigationBlocked(day), day == 2);
    }
    // what the other simulation left beyond the season is gone
    EXPECT_EQ(back.daily().cell(4, ColRain), "");
    EXPECT_EQ(back.daily().cell(100, ColIrrigationAdvice), "");
    EXPECT_EQ(back.daily().cell(100, ColAppliedIrrigation), "");
    EXPECT_FALSE(back.daily().irrigationBlocked(150));

    EXPECT_EQ(back.scope(), Scope::PerPhase);
    EXPECT_EQ(back.strategy(), 3);
    // Only the row of strategy 3 is ticked; the busy document's tick on row 5 is gone.
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(back.strategies().ticked(row), row == 3) << row;
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back.strategyValues()[k].x, doc.strategyValues()[k].x);
        EXPECT_EQ(back.strategyValues()[k].y, doc.strategyValues()[k].y);
        // Grid texts are the document's own number formatting of the stored values.
        EXPECT_EQ(back.strategies().x(k), doc.numberText(doc.strategyValues()[k].x));
        EXPECT_EQ(back.strategies().y(k), doc.numberText(doc.strategyValues()[k].y));
    }
    EXPECT_EQ(back.strategies().y(1), "10,25");
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back.phaseValues()[k].gddEnd, doc.phaseValues()[k].gddEnd);
        EXPECT_EQ(back.phaseValues()[k].availableWaterMin, doc.phaseValues()[k].availableWaterMin);
        EXPECT_EQ(back.phaseValues()[k].availableWaterMax, doc.phaseValues()[k].availableWaterMax);
        EXPECT_EQ(back.phenophases().cell(k, PhaseGddEnd), doc.numberText(400.0f * k));
        EXPECT_EQ(back.phenophases().cell(k, PhaseWaterMax), doc.numberText(60.5f + k));
    }
    EXPECT_EQ(back.phenophases().cell(1, PhaseWaterMax), "61,5");
    EXPECT_EQ(back.soil().value(SoilFieldCapacity), "32.5");  // the texts as the file holds them
    EXPECT_EQ(back.soil().value(SoilWiltingPoint), "15.1");
    const char* const plant[kPlantRows] = {"10", "30", "100", "800", "1600", "1.2", "1.15", "50"};
    for (int row = 1; row <= kPlantRows; ++row) EXPECT_EQ(back.plant().value(row), plant[row - 1]) << row;
    // The depth, unlike the soil and plant values, is shown in the document's decimal form.
    EXPECT_EQ(back.maxIrrigationDepth(), "0,4");
    EXPECT_EQ(back.methodIndex(), 5);
    EXPECT_EQ(back.selectedMethod(), 5);
    EXPECT_FALSE(back.modified());  // just opened: nothing to save
}

TEST_F(SimFileTest, StrategyOutsideTheGridLeavesNoneTicked) {
    for (int strategy : {0, 6, 7}) {
        SCOPED_TRACE(strategy);
        SimulationDocument doc = sampleDocument();
        DocumentWriter(doc).strategy() = static_cast<std::int16_t>(strategy);
        const std::string file = path("strategia.sim");
        FileError error;
        ASSERT_TRUE(writeSimFile(doc, file, error));
        const SimulationDocument back = reopen(file);  // row 5 was ticked before
        // The strategy is kept as read, whatever its range, and the old tick on row 5 does not
        // survive.
        EXPECT_EQ(back.strategy(), strategy);
        EXPECT_EQ(back.strategies().tickedRow(), 6);
    }
}

TEST_F(SimFileTest, ScopeReadsAsATruthValue) {
    struct ScopeCase {
        const char* text;
        Scope scope;
    };
    // Read as a truth value: True or False in any case, or a number where 0 is false and any other
    // value, -1 or 2.5 included, is true; True is WholeCycle.
    const ScopeCase cases[] = {
        {"True", Scope::WholeCycle}, {"False", Scope::PerPhase}, {"false", Scope::PerPhase},
        {"TRUE", Scope::WholeCycle}, {"0", Scope::PerPhase},     {"-1", Scope::WholeCycle},
        {"2.5", Scope::WholeCycle},
    };
    auto lines = linesOf(sampleDocument());
    // Index 7: crop, date, count, the three days, the separator, then the scope.
    const std::size_t scopeLine = 3 + 3 + 1;
    ASSERT_EQ(lines[scopeLine], "False");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        lines[scopeLine] = c.text;
        const std::string file = path("ambito.sim");
        writeLines(file, lines);
        EXPECT_EQ(reopen(file).scope(), c.scope);
    }
}

TEST_F(SimFileTest, OnlyAOneBlocksADay) {
    struct MarkCase {
        const char* text;
        bool blocked;
    };
    // Only a flag whose number is 1 blocks the day: 1.0 counts, while 2, 0 and an empty line do
    // not.
    const MarkCase cases[] = {{" 1 ", true}, {"1.0", true}, {" 2 ", false}, {" 0 ", false}, {"", false}};
    auto lines = linesOf(sampleDocument());
    const std::size_t firstDay = indexOf(lines, kSimBlockedMarker) + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        lines[firstDay] = c.text;
        const std::string file = path("bloccati.sim");
        writeLines(file, lines);
        const SimulationDocument back = reopen(file);
        EXPECT_EQ(back.daily().irrigationBlocked(1), c.blocked);
        // Day 2's flag on the next line is untouched by the edit.
        EXPECT_TRUE(back.daily().irrigationBlocked(2));
    }
}

// Older files: the depth marker tells whether the blocked days and the
// method follow the depth.
TEST_F(SimFileTest, TheDepthMarkerTellsWhichBlocksFollow) {
    struct VersionCase {
        const char* name;
        // The tail replaces every line from the depth marker on.
        std::vector<std::string> tail;  // from the depth marker on
        std::vector<bool> blocked;      // days 1 to 3
        // The expected method: 9 when no method block follows.
        int method;                     // 9 is the method the document had
    };
    // Each marker text stands for a layout: with neither date nor method word only the depth
    // follows; with the date, blocked flags; with only the word metodo, the method; the current
    // marker brings both, and lines after the method are ignored.
    const VersionCase cases[] = {
        {"depth only", {"***** max profondità di irrigazione metri", "0.7"}, {false, false, false}, 9},
        {"blocked days",
         {"***** max profondità 16/7/2000", "0.7", kSimBlockedMarker, " 0 ", " 1 ", " 1 "},
         {false, true, true},
         9},
        {"method", {"***** metodo", "0.7", kSimMethodMarker, "7"}, {false, false, false}, 7},
        {"everything and more",
         {kSimDepthMarker, "0.7", kSimBlockedMarker, " 1 ", " 0 ", " 0 ", kSimMethodMarker, "2", "altro", "1,2,3"},
         {true, false, false},
         2},
    };
    const auto lines = linesOf(sampleDocument());
    const std::size_t depth = indexOf(lines, kSimDepthMarker);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sample's lines up to the depth marker, with the tail appended after them.
        std::vector<std::string> file(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(depth));
        file.insert(file.end(), c.tail.begin(), c.tail.end());
        writeLines(path("versione.sim"), file);
        const SimulationDocument back = reopen(path("versione.sim"));
        EXPECT_EQ(back.maxIrrigationDepth(), "0,7");
        for (int day = 1; day <= 3; ++day) EXPECT_EQ(back.daily().irrigationBlocked(day), c.blocked[day - 1]) << day;
        // The busy document's day 150 is cleared even when the file has no blocked block.
        EXPECT_FALSE(back.daily().irrigationBlocked(150));
        EXPECT_EQ(back.methodIndex(), c.method);
        EXPECT_EQ(back.selectedMethod(), c.method);
        // The applied irrigations, which come before the depth marker, still read.
        EXPECT_EQ(back.daily().cell(2, ColAppliedIrrigation), "20");
    }
}

TEST_F(SimFileTest, AnotherLineInPlaceOfTheAppliedIrrigationsIsDropped) {
    auto lines = linesOf(sampleDocument());
    const std::size_t applied = indexOf(lines, kSimAppliedMarker);
    // Removes the applied marker and its three values and puts a differently worded line in their
    // place; the reader drops it, leaving no applied values, and reads the blocks after it.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(applied),
                lines.begin() + static_cast<std::ptrdiff_t>(applied + 4));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(applied), "***** irrigazioni effettuate");
    const std::string file = path("prima-versione.sim");
    writeLines(file, lines);

    const SimulationDocument back = reopen(file);
    for (int day = 1; day <= 3; ++day) EXPECT_EQ(back.daily().cell(day, ColAppliedIrrigation), "") << day;
    EXPECT_EQ(back.maxIrrigationDepth(), "0,4");
    EXPECT_TRUE(back.daily().irrigationBlocked(2));
    EXPECT_EQ(back.methodIndex(), 5);
}

// ------------------------------------------------------------ malformed files

class SimFileRefusedTest : public SimFileTest {
   protected:
    // Opens the file into a busy document and expects it refused at that
    // line with that reason, and the document as it was.
    void expectRefused(const std::string& file, int line, const std::string& reason) {
        SimulationDocument doc = busyDocument();
        const Snapshot before = snapshot(doc);
        RecordingUserInterface ui;
        EXPECT_FALSE(openSimulation(doc, ui, file));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, kProgramTitle);
        EXPECT_THAT(ui.messages[0].prompt, StartsWith("Impossibile leggere il file \"" + file + "\""));
        // A line of 0 skips the line check, for cases whose line a test does not fix.
        if (line > 0) {
            EXPECT_THAT(ui.messages[0].prompt, HasSubstr("(riga " + std::to_string(line) + ")"));
        }
        EXPECT_THAT(ui.messages[0].prompt, HasSubstr(reason));
        // A refusal changes nothing in the document, sends no status text and changes no command.
        EXPECT_TRUE(snapshot(doc) == before);
        EXPECT_TRUE(ui.statusTexts.empty());
        EXPECT_TRUE(ui.commandChanges.empty());
    }
};

TEST_F(SimFileRefusedTest, EveryTruncationIsRefusedAtTheMissingLine) {
    const auto lines = linesOf(sampleDocument());
    // Every prefix, from the empty file up to all lines but the last, fails at the first line it
    // lacks, keep + 1.
    for (std::size_t keep = 0; keep < lines.size(); ++keep) {
        SCOPED_TRACE("lines kept: " + std::to_string(keep));
        const std::string file = path("troncato.sim");
        writeLines(file, std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(keep)));
        expectRefused(file, static_cast<int>(keep) + 1, "il file è finito prima del previsto");
    }
}

TEST_F(SimFileRefusedTest, BadValuesAreRefusedWithTheirLine) {
    struct BadCase {
        const char* name;
        std::size_t line;  // 1-based
        const char* text;
        const char* reason;
    };
    const auto lines = linesOf(sampleDocument());
    const BadCase cases[] = {
        {"text for a temperature", 5, "1\tabc\t30", "\"abc\" non è un numero valido (giorno 2, temperatura minima)"},
        {"too many days", 3, " 9999 ", "numero di giorni 9999 fuori dall'intervallo 0-366"},
        {"negative days", 3, "-1 ", "numero di giorni -1 fuori dall'intervallo 0-366"},
        {"days beyond 16 bits", 3, " 99999 ", "\"99999\" è un numero fuori dall'intervallo ammesso (numero di giorni)"},
        {"no date", 2, "domani", "data di inizio non valida"},
        {"impossible date", 2, "31/02/99", "data di inizio non valida"},
        {"scope", 8, "forse", "\"forse\" non è True né False"},
        {"strategy", 9, "tre", "\"tre\" non è un numero valido (strategia irrigua)"},
        {"phase value", 22, "x", "(fenofase 1, somma termica finale)"},
        {"method 12", lines.size(), "12", "metodo di irrigazione 12 fuori dall'intervallo 0-11"},
        {"negative method", lines.size(), "-1", "metodo di irrigazione -1 fuori dall'intervallo 0-11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = lines;
        bad[c.line - 1] = c.text;
        const std::string file = path("errato.sim");
        writeLines(file, bad);
        expectRefused(file, static_cast<int>(c.line), c.reason);
    }
}

// The sample has three days on lines 4 to 6, its separator on line 7.
TEST_F(SimFileRefusedTest, MessagesPointToTheLineAndTheFieldWhereTheFileGoesWrong) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        void (*change)(Lines&);
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"a day without its Tmax", [](Lines& l) { l[4] = "1\t12"; }, 5,
         "giorno 2, mancano valori: servono pioggia, temperatura minima e massima sulla stessa riga"},
        {"a fourth value on a day", [](Lines& l) { l[3] += "\t5"; }, 4, "giorno 1, la riga ha più di tre valori"},
        {"a fourth value on the last day", [](Lines& l) { l[5] += "\t5"; }, 6,
         "giorno 3, la riga ha più di tre valori"},
        {"a day count above the days", [](Lines& l) { l[2] = " 5 "; }, 7,
         "il numero di giorni (riga 3) è 5, ma i dati meteo finiscono al giorno 3"},
        {"a day count below the days", [](Lines& l) { l[2] = " 2 "; }, 6,
         "il numero di giorni (riga 3) è 2, ma qui si attende la riga \"********\" che chiude i dati meteo"},
        {"a day count of a billion", [](Lines& l) { l[2] = " 1e9 "; }, 3,
         "\"1e9\" è un numero fuori dall'intervallo ammesso (numero di giorni)"},
        {"a Tmin beyond 32 bits", [](Lines& l) { l[3] = "0\t1e308\t20"; }, 4,
         "\"1e308\" è un numero fuori dall'intervallo ammesso (giorno 1, temperatura minima)"},
        {"a rain beyond 32 bits", [](Lines& l) { l[4] = "1e39\t10\t20"; }, 5,
         "\"1e39\" è un numero fuori dall'intervallo ammesso (giorno 2, pioggia)"},
        {"a field capacity beyond 32 bits", [](Lines& l) { l[34] = "1e39"; }, 35,
         "\"1e39\" è un numero fuori dall'intervallo ammesso (capacità di campo)"},
        {"an applied irrigation beyond 32 bits", [](Lines& l) { l[indexOf(l, kSimAppliedMarker) + 2] = "-1e39"; }, 0,
         "\"-1e39\" è un numero fuori dall'intervallo ammesso (giorno 2, irrigazione effettuata)"},
    };
    const auto lines = linesOf(sampleDocument());
    ASSERT_EQ(lines[6], kSimSeparator);
    ASSERT_EQ(lines[33], kSimSeparator);  // before the soil
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = lines;
        c.change(bad);
        const std::string file = path("errato.sim");
        writeLines(file, bad);
        // The applied-irrigation error depends on where the marker is: day 2's value sits two
        // lines after it, which is the marker's index + 3 counted from 1.
        const int line = c.line > 0 ? c.line : static_cast<int>(indexOf(lines, kSimAppliedMarker)) + 3;
        expectRefused(file, line, c.reason);
    }
}

TEST_F(SimFileTest, AByteOrderMarkBeforeTheCropNameIsSkipped) {
    const std::string file = path("con-bom.sim");
    // The mark goes in as raw bytes ahead of the encoded text, so only the reader's skip keeps it
    // out of the crop name.
    writeBytes(file, "\xEF\xBB\xBF" + encodeWindows1252(simFileText(sampleDocument())));
    SimFileContent content;
    FileError error;
    ASSERT_TRUE(readSimFile(file, content, error)) << error.message();
    EXPECT_EQ(content.cropName, sampleDocument().cropName());
}

// A file saved as UTF-8 may hold characters the code page cannot: they read
// as the question marks a save would write, so what is shown is what is saved.
TEST_F(SimFileTest, CharactersOutsideTheCodePageReadAsTheSaveWritesThem) {
    std::string text = simFileText(sampleDocument());
    // The first line becomes UTF-8 text with two characters outside Windows-1252.
    text.replace(0, text.find("\r\n"), "patata \u2605 novella \uFEFF");
    const std::string file = path("utf8.sim");
    writeBytes(file, text);
    const SimulationDocument doc = reopen(file);
    // Each such character becomes a question mark, and a save and reopen keep the name unchanged.
    EXPECT_EQ(doc.cropName(), "patata ? novella ?");
    FileError error;
    const std::string saved = path("salvata.sim");
    ASSERT_TRUE(writeSimFile(doc, saved, error));
    EXPECT_EQ(reopen(saved).cropName(), doc.cropName());
}

TEST_F(SimFileRefusedTest, A367thDayIsRefusedEvenWhenTheFileHoldsIt) {
    // every block of the file has its 367th day: only the count is wrong
    auto lines = fullYearLines();
    lines[2] = " 367 ";
    // Adds a weather line, an applied value and a blocked flag, so that the count's range is the
    // only thing that fails.
    lines.insert(lines.begin() + 3 + 366, "0\t10\t25");
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(indexOf(lines, kSimAppliedMarker) + 1), "0");
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(indexOf(lines, kSimBlockedMarker) + 1), " 0 ");
    const std::string file = path("troppi-giorni.sim");
    writeLines(file, lines);
    expectRefused(file, 3, "numero di giorni 367 fuori dall'intervallo 0-366");
}

TEST_F(SimFileRefusedTest, BinaryGarbageIsRefused) {
    // A fixed seed gives the same garbage on every run.
    std::mt19937 random(20000716);
    // Every other round keeps a valid beginning, so the reading goes deeper;
    // it is cut before the soil block, as any text is a valid text field.
    const auto valid = encodeWindows1252(simFileText(sampleDocument()));
    // Offset of the second ******** line, the one before the soil; valid prefixes are cut before
    // it.
    const std::size_t soil = valid.find("********", valid.find("********") + 8);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::string bytes(static_cast<std::size_t>(random() % 5000), '\0');
        for (char& ch : bytes) ch = static_cast<char>(random() & 0xFF);
        // Odd rounds put a valid start of random length first, so the failure comes from later
        // fields.
        if (round % 2 == 1) bytes = valid.substr(0, random() % soil) + bytes;
        const std::string file = path("rumore.sim");
        writeBytes(file, bytes);
        SimFileContent content;
        FileError error;
        EXPECT_FALSE(readSimFile(file, content, error));
        // The reader always reports a line, at least 1, and a reason.
        EXPECT_GE(error.line, 1);
        EXPECT_FALSE(error.reason.empty());
        expectRefused(file, 0, "");
    }
}

// ------------------------------------------------------------ commands

TEST_F(SimFileTest, OpenRefusesNoNameAndAMissingFile) {
    SimulationDocument doc = busyDocument();
    const Snapshot before = snapshot(doc);
    // An empty name and a bare pattern stand for a cancelled dialog and are refused without a
    // message.
    EXPECT_FALSE(openSimulation(doc, ui_, ""));
    EXPECT_FALSE(openSimulation(doc, ui_, "*.sim"));
    EXPECT_TRUE(ui_.messages.empty());

    EXPECT_FALSE(openSimulation(doc, ui_, path("manca.sim")));
    ASSERT_EQ(ui_.messages.size(), 1u);
    // A missing file gives one message and leaves the busy document as it was.
    EXPECT_EQ(ui_.messages[0], (RecordedMessage{"il file non esiste", kProgramTitle, false}));
    EXPECT_TRUE(snapshot(doc) == before);
}

TEST_F(SimFileTest, OpenFillsTheDocumentAndRunsTheBalance) {
    const std::string file = path("stagione.sim");
    FileError error;
    ASSERT_TRUE(writeSimFile(sampleDocument(), file, error));

    SimulationDocument doc;
    ASSERT_TRUE(startUp(doc, TERVO_DATA_DIR, ui_, error)) << error.message();
    ui_ = RecordingUserInterface{};
    ASSERT_TRUE(openSimulation(doc, ui_, file));
    EXPECT_EQ(doc.fileName(), file);
    EXPECT_EQ(doc.cropName(), "mais trinciato classe 500");
    EXPECT_EQ(doc.daily().cell(1, ColRain), "12,5");
    ASSERT_FALSE(ui_.statusTexts.empty());
    EXPECT_EQ(ui_.statusTexts.front(), "Coltura: mais trinciato classe 500  file: " + file);
    ASSERT_FALSE(ui_.commandChanges.empty());
    // The first command change enables Balance, and the first status text names the crop and the
    // file.
    EXPECT_EQ(ui_.commandChanges.front(), std::make_pair(Command::Balance, true));
    EXPECT_TRUE(doc.commandEnabled(Command::Balance));
    EXPECT_FALSE(doc.daily().cell(1, ColEtp).empty());  // ETp was computed for the season read
}

TEST_F(SimFileTest, SaveNeedsABalanceAndAName) {
    SimulationDocument doc = sampleDocument();
    std::string dialogName = "ricordato.sim";
    // Without a computed balance the save is refused with a message before the name is looked at.
    DocumentWriter(doc).balanceComputed() = false;
    EXPECT_FALSE(saveSimulation(doc, ui_, path("nuovo.sim"), dialogName));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0],
              (RecordedMessage{"Occore calcolare il bilancio prima di salvare", kProgramTitle, false}));

    DocumentWriter(doc).balanceComputed() = true;
    EXPECT_FALSE(saveSimulation(doc, ui_, "*.sim", dialogName));
    EXPECT_FALSE(saveSimulation(doc, ui_, "", dialogName));
    // The cancelled names add no message and leave dialogName as it was.
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(dialogName, "ricordato.sim");
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_TRUE(doc.modified());  // nothing was saved
}

TEST_F(SimFileTest, SaveWritesTheFileAndLeavesTheDocument) {
    SimulationDocument doc = sampleDocument();
    DocumentWriter(doc).setFileName(path("aperto.sim"));
    std::string dialogName;
    const std::string file = path("nuovo.sim");
    ASSERT_TRUE(doc.modified());
    ASSERT_TRUE(saveSimulation(doc, ui_, file, dialogName));
    EXPECT_FALSE(doc.modified());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(dialogName, file);
    // The file is written to the chosen path, which the status text and dialogName report, yet the
    // document keeps its own file name.
    EXPECT_EQ(doc.fileName(), path("aperto.sim"));
    EXPECT_EQ(ui_.statusTexts, std::vector<std::string>{"Coltura: mais trinciato classe 500  file: " + file});
    EXPECT_EQ(readBytes(file), encodeWindows1252(simFileText(doc)));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"nuovo.sim"});  // no temporary file left
}

TEST_F(SimFileTest, ReplacingAnotherFileAsksFirst) {
    SimulationDocument doc = sampleDocument();
    DocumentWriter(doc).setFileName(path("aperto.sim"));
    const std::string other = path("altro.sim");
    writeBytes(other, "contenuto originale\r\n");
    // The confirmation names both files with pairs of CRs; it is recorded with true, unlike the
    // error messages.
    const std::string prompt =
        "Si è scelto di sostituire il file \r\r" + other + "\r\rcon il file " + doc.fileName() + "\r\r\rCONFERMARE";

    std::string dialogName = other;
    // A no answer leaves the other file untouched and sets dialogName back to the document's own
    // name.
    ui_.answers = {false};
    EXPECT_FALSE(saveSimulation(doc, ui_, other, dialogName));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], (RecordedMessage{prompt, kProgramTitle, true}));
    EXPECT_EQ(readBytes(other), "contenuto originale\r\n");
    EXPECT_EQ(dialogName, doc.fileName());
    EXPECT_TRUE(ui_.statusTexts.empty());

    ui_.answers = {true};
    EXPECT_TRUE(saveSimulation(doc, ui_, other, dialogName));
    EXPECT_EQ(ui_.messages.size(), 2u);
    // A yes writes the file, and dialogName takes the chosen name.
    EXPECT_EQ(dialogName, other);
    EXPECT_EQ(readBytes(other), encodeWindows1252(simFileText(doc)));

    // saving again under the document's own name asks nothing
    writeBytes(doc.fileName(), "vecchio");
    EXPECT_TRUE(saveSimulation(doc, ui_, doc.fileName(), dialogName));
    EXPECT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(readBytes(doc.fileName()), encodeWindows1252(simFileText(doc)));
}

TEST_F(SimFileTest, ReplacingKeepsThePermissionsOfTheFile) {
    const std::string file = path("permessi.sim");
    writeBytes(file, "vecchio");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    FileError error;
    ASSERT_TRUE(writeSimFile(sampleDocument(), file, error));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SimFileTest, SavingIntoAMissingFolderReportsIt) {
    SimulationDocument doc = sampleDocument();
    const std::string file = path("manca") + "/nuovo.sim";
    std::string dialogName;
    EXPECT_FALSE(saveSimulation(doc, ui_, file, dialogName));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].title, kFileErrorTitle);
    EXPECT_THAT(ui_.messages[0].prompt, StartsWith("Impossibile salvare il file \"" + file + "\": "));
    // The reason tells that the file could not be created, followed by a bracketed detail.
    EXPECT_THAT(ui_.messages[0].prompt, HasSubstr("impossibile creare il file ("));
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(SimFileTest, AFolderInThePlaceOfTheFileIsLeftAlone) {
    // the name is taken by a folder: nothing is written
    const std::string file = path("cartella.sim");
    fs::create_directory(file);
    writeBytes(file + "/dentro.txt", "resta");
    FileError error;
    // The name is taken by a folder: nothing is written, and the folder and its contents stay.
    EXPECT_FALSE(writeSimFile(sampleDocument(), file, error));
    EXPECT_EQ(error.file, file);
    EXPECT_EQ(error.reason, "è una cartella, non un file");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"cartella.sim"});
    EXPECT_EQ(readBytes(file + "/dentro.txt"), "resta");
}

TEST_F(SimFileTest, SavingIntoAReadOnlyFolderLeavesTheOldFile) {
    SimulationDocument doc = sampleDocument();
    DocumentWriter(doc).setFileName(path("stagione.sim"));
    writeBytes(doc.fileName(), "vecchio contenuto\r\n");
    // Read and enter only, so files inside can be read but none created or renamed.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    {
        const std::string probe = path("prova");
        // A user who can write anyway makes the check meaningless, so the test is skipped.
        if (std::ofstream(probe).good()) {
            fs::remove(probe);
            GTEST_SKIP() << "the folder stays writable for this user";
        }
    }
    std::string dialogName;
    EXPECT_FALSE(saveSimulation(doc, ui_, doc.fileName(), dialogName));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].title, kFileErrorTitle);
    EXPECT_THAT(ui_.messages[0].prompt, StartsWith("Impossibile salvare il file \"" + doc.fileName() + "\": "));
    // The old file stays whole and no temporary file is left beside it.
    EXPECT_EQ(readBytes(doc.fileName()), "vecchio contenuto\r\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"stagione.sim"});
}

}  // namespace
}  // namespace tervo
