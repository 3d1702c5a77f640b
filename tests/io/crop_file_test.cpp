/*
 * Tests loading a crop file into a simulation document: a first line that holds the crop name
 * between one leading and one trailing character, then nine records of a number and a description.
 * The fixture builds a document that already holds a crop and a computed, saved season. snapshot
 * gathers the fields a crop may change together with those it must leave alone, so a test can
 * compare before and after. Shipped files are loaded by menu entry from the data folder, while the
 * tests' own files are encoded from UTF-8 to Windows-1252 before the load reads them. A file that
 * fails to read must give one error message and leave the document unchanged.
 */
#include "io/crop_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/crop.h"
#include "document_writer.h"
#include "io/cp1252.h"
#include "support/document_input.h"
#include "support/files.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

// The data folder with a trailing slash, used as the program directory for the shipped crop files.
const std::string kDataDir = std::string(TERVO_DATA_DIR) + "/";

// Finds the menu entry whose file name matches; a name that is not there is recorded as a test
// failure.
const CropMenuEntry& menuEntry(std::string_view file) {
    const auto it =
        std::find_if(kCropMenu.begin(), kCropMenu.end(), [&](const CropMenuEntry& e) { return file == e.file; });
    EXPECT_NE(it, kCropMenu.end()) << file;
    return *it;
}

// What a crop file may change, and what it must leave alone.
struct Snapshot {
    std::string cropName;
    std::array<std::string, kPlantRows + 1> plantParameters;
    std::string maxIrrigationDepth;
    std::string statusText;
    bool balanceEnabled;
    std::string fileName;
    bool balanceComputed;
    std::string kcOfDayOne;
    std::string fieldCapacity;
    std::string firstIrrigationDay;
    std::string phaseOneEnd;
    bool modified;
    bool operator==(const Snapshot&) const = default;
};

std::array<std::string, kPlantRows + 1> plantParameters(const SimulationDocument& doc) {
    // Index 0 stays empty because plant rows are numbered from 1, so the array lines up with row
    // numbers.
    std::array<std::string, kPlantRows + 1> rows{};
    for (int row = 1; row <= kPlantRows; ++row) rows[static_cast<std::size_t>(row)] = doc.plant().value(row);
    return rows;
}

Snapshot snapshot(const SimulationDocument& doc) {
    // The values must follow the order of the Snapshot fields, because brace initialisation fills
    // them in declaration order.
    return {doc.cropName(),
            plantParameters(doc),
            doc.maxIrrigationDepth(),
            doc.statusText(),
            doc.commandEnabled(Command::Balance),
            doc.fileName(),
            doc.balanceComputed(),
            doc.daily().cell(1, ColKc),
            doc.soil().value(SoilFieldCapacity),
            doc.firstIrrigationDay(),
            doc.phenophases().cell(1, PhaseGddEnd),
            doc.modified()};
}

void setProgramDirectory(SimulationDocument& doc, const std::string& directory) {
    DocumentWriter(doc).programDirectory() = directory;
}

// Nine records of a valid crop after the given first line.
std::string cropText(const std::string& firstLine, int records = 9) {
    // Values for the nine records in file order, with point decimals; a smaller records count ends
    // the file early.
    static const char* const kValues[9] = {"2", "30", "400", "1000", "1800", "0.5", "1.15", "65", "0.45"};
    std::string text = firstLine + "\r\n";
    for (int k = 0; k < records; ++k) text += std::string(kValues[k]) + ", valore " + std::to_string(k + 1) + "\r\n";
    return text;
}

class CropFileTest : public ::testing::Test {
   protected:
    // Fills every plant row, the depth, the first irrigation day, the field capacity and a
    // phenophase end. Through a DocumentWriter it also sets the crop name, status, file name, a
    // computed balance and a daily Kc. markSaved then clears the modified flag, so a change made
    // by a load shows.
    void SetUp() override {
        // a document that already holds a crop and a computed season
        setProgramDirectory(doc_, dir_.string() + "/");
        for (int row = 1; row <= kPlantRows; ++row) testing::typePlant(doc_, row, std::to_string(row));
        testing::typeMaxDepth(doc_, "0,77");
        doc_.setFirstIrrigationDay("10");
        testing::typeSoil(doc_, SoilFieldCapacity, "32");
        testing::type(doc_, TableId::Phenophase, 1, PhaseGddEnd, "300");
        {
            DocumentWriter w(doc_);
            RecordingUserInterface ui;  // not the test's: it sees only what the crop changes
            w.setCropName("mais");
            w.setStatusText("Coltura: mais  file: stagione.sim", ui);
            w.setFileName("/home/utente/stagione.sim");
            w.balanceComputed() = true;
            w.setDaily(1, ColKc, "0,3");
        }
        doc_.markSaved();
    }
    void writeCrop(const std::string& name, const std::string& utf8) {
        // The test text is written as UTF-8 in the source and stored in the code page, the way a
        // crop file is stored; binary mode keeps CR LF as given.
        std::ofstream(dir_ / name, std::ios::binary) << encodeWindows1252(utf8);
    }

    tervo::testing::TempDir temp_{"tervo-crop"};
    const fs::path dir_ = temp_.path();
    SimulationDocument doc_;
    RecordingUserInterface ui_;
};

// ------------------------------------------------------------ shipped files

TEST_F(CropFileTest, EveryShippedCropLoadsAndPassesThePlantChecks) {
    // Each shipped entry must load without a message and give a non-empty name, shown in the
    // status as "Coltura: " plus the name. It must also pass the plant checks without a message.
    for (const CropMenuEntry& entry : kCropMenu) {
        SCOPED_TRACE(entry.file);
        SimulationDocument doc;
        setProgramDirectory(doc, kDataDir);
        RecordingUserInterface ui;
        ASSERT_TRUE(loadCropFile(doc, ui, entry));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(doc.cropName().empty());
        EXPECT_EQ(doc.statusText(), "Coltura: " + doc.cropName());
        EXPECT_TRUE(validatePlantParameters(doc, ui).has_value());
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].prompt;
    }
}

// The depth is reset to 0,77 before each load. The three potato files set a depth of their own,
// while the others leave 0,77 in place.
TEST_F(CropFileTest, OnlyThePotatoesSetTheIrrigationDepth) {
    const struct {
        const char* file;
        const char* depth;
    } cases[] = {
        {"PatataComune.txt", "0,5"}, {"PatataPrecoce.txt", "0,4"}, {"PatataTardiva.txt", "0,6"},
        {"tabacco.txt", "0,77"},     {"user1.txt", "0,77"},        {"user2.txt", "0,77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        setProgramDirectory(doc_, kDataDir);
        testing::typeMaxDepth(doc_, "0,77");
        ASSERT_TRUE(loadCropFile(doc_, ui_, menuEntry(c.file)));
        EXPECT_EQ(doc_.maxIrrigationDepth(), c.depth);
    }
}

TEST_F(CropFileTest, OnlyThePotatoesCanBeChosen) {
    std::vector<std::string> available;
    for (const CropMenuEntry& entry : kCropMenu)
        if (entry.available) available.push_back(entry.menuItem);
    // Only the three potato menu items are marked available, in this order.
    EXPECT_EQ(available, (std::vector<std::string>{"mnuPatataPrecoce", "mnuPatataTardiva", "mnuPatataComune"}));
}

// A load replaces the crop name, the status, plant rows 1 to 8 (shown with comma decimals) and the
// depth. It also enables the balance command and marks the document modified.
TEST_F(CropFileTest, PatataComuneFillsNameStatusParametersAndTheBalanceCommand) {
    setProgramDirectory(doc_, kDataDir);
    const Snapshot before = snapshot(doc_);
    ASSERT_TRUE(loadCropFile(doc_, ui_, "PatataComune.txt", true));
    EXPECT_EQ(doc_.cropName(), "patata comune");
    EXPECT_EQ(doc_.statusText(), "Coltura: patata comune");
    EXPECT_EQ(ui_.statusTexts, std::vector<std::string>{"Coltura: patata comune"});
    EXPECT_TRUE(doc_.commandEnabled(Command::Balance));
    EXPECT_THAT(ui_.commandChanges, ::testing::Contains(std::pair{Command::Balance, true}));
    const std::array<std::string, kPlantRows + 1> expected{"", "2", "30", "400", "1000", "1800", "0,5", "1,15", "65"};
    EXPECT_EQ(plantParameters(doc_), expected);
    EXPECT_EQ(doc_.maxIrrigationDepth(), "0,5");
    EXPECT_TRUE(doc_.modified());  // a new crop is a change to save

    // a computed season stays as it was: file name, balance, tables, technique
    Snapshot after = snapshot(doc_);
    // Copying back the fields a load may change leaves only those it must not touch, so the
    // comparison proves them untouched.
    after.cropName = before.cropName;
    after.plantParameters = before.plantParameters;
    after.maxIrrigationDepth = before.maxIrrigationDepth;
    after.statusText = before.statusText;
    after.balanceEnabled = before.balanceEnabled;
    after.modified = before.modified;
    EXPECT_EQ(after, before);
}

TEST_F(CropFileTest, NumbersFollowTheDocumentsDecimalSeparator) {
    // With Locale::plain the same file gives point decimals, so the shown values follow the
    // document's locale rather than the file.
    SimulationDocument doc(Locale::plain());
    setProgramDirectory(doc, kDataDir);
    ASSERT_TRUE(loadCropFile(doc, ui_, "PatataComune.txt", true));
    EXPECT_EQ(doc.plant().value(PlantKcMax), "1.15");
    EXPECT_EQ(doc.maxIrrigationDepth(), "0.5");
}

// ------------------------------------------------------------ written files

TEST_F(CropFileTest, TheNameLosesOneCharacterAtEachEnd) {
    // Exactly one character is dropped from each end of the first line, so "[]" leaves an empty
    // name. Guillemets are one byte each in the file and go whole, so trimming counts file
    // characters. Surrounding double quotes are removed as field quoting before the trim.
    const struct {
        const char* firstLine;
        const char* name;
    } cases[] = {
        {"[patata comune]", "patata comune"},
        {"[]", ""},
        {"«mais»", "mais"},                          // one byte each in the file, two in the program
        {"\"[tra virgolette]\"", "tra virgolette"},  // the quotes are not part of the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLine);
        writeCrop("coltura.txt", cropText(c.firstLine));
        RecordingUserInterface ui;
        ASSERT_TRUE(loadCropFile(doc_, ui, "coltura.txt", true));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(doc_.cropName(), c.name);
        EXPECT_EQ(doc_.statusText(), std::string("Coltura: ") + c.name);
    }
}

TEST_F(CropFileTest, WhatFollowsTheNinthRecordIsNotRead) {
    // The lines after the nine records, a non-number and an unclosed quote, raise no error, and
    // the ninth record, 0.45, gives the depth 0,45.
    writeCrop("coltura.txt", cropText("[prova]") + "abc, non un numero\r\n\"aperto\r\n");
    ASSERT_TRUE(loadCropFile(doc_, ui_, "coltura.txt", true));
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(doc_.maxIrrigationDepth(), "0,45");
}

TEST_F(CropFileTest, AFileThatDoesNotReadIsOneMessageAndChangesNothing) {
    const struct {
        const char* what;
        const char* content;  // nullptr: no file
        int line;
        const char* reason;
    } cases[] = {
        {"missing file", nullptr, 0, "il file non esiste"},
        {"eight records", "[prova]\r\n2,a\r\n30,b\r\n400,c\r\n1000,d\r\n1800,e\r\n0.5,f\r\n1.15,g\r\n65,h\r\n", 10,
         "il file è finito prima del previsto"},
        {"empty file", "", 1, "il file è finito prima del previsto"},
        {"one-character name", "x\r\n", 1, "il nome della coltura deve avere almeno due caratteri"},
        {"one two-byte character", "«\r\n", 1, "il nome della coltura deve avere almeno due caratteri"},
        {"empty name", "\r\n", 1, "il nome della coltura deve avere almeno due caratteri"},
        {"text for a number", "[prova]\r\n2,a\r\n30,b\r\nabc,c\r\n", 4, "\"abc\" non è un numero valido"},
        {"comma decimals", "[prova]\r\n2,a\r\n30,b\r\n400,c\r\n1000,d\r\n1800,e\r\n0,5,f\r\n", 7,
         "\"f\" non è un numero valido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir_ / "coltura.txt").string();
        // Removing the file first makes the missing case real and keeps the previous case's file
        // from being read.
        fs::remove(path);
        if (c.content) writeCrop("coltura.txt", c.content);
        const Snapshot before = snapshot(doc_);
        RecordingUserInterface ui;

        // A failed load returns false with exactly one error message, built by FileError from the
        // path, line and reason. It leaves the snapshot equal and sends no status text or command
        // change.
        EXPECT_FALSE(loadCropFile(doc_, ui, "coltura.txt", true));

        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, "Rivolo - errore");
        EXPECT_EQ(ui.messages[0].prompt, (FileError{path, c.line, c.reason}.message()));
        EXPECT_EQ(snapshot(doc_), before);
        EXPECT_TRUE(ui.statusTexts.empty());
        EXPECT_TRUE(ui.commandChanges.empty());
    }
}

}  // namespace
}  // namespace tervo
