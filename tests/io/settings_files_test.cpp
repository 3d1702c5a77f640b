/*
 * Tests the readers of the two settings files: the ETp settings, holding a latitude and the
 * Hargreaves coefficient, offset and exponent, and the list of kMethodCount irrigation methods,
 * each a name with an efficiency. The shipped files under the data directory must read with their
 * known values. Files written by the fixture into a temporary folder test the parsing, the errors
 * that name the file and the field, and that a failed read leaves the target as it was.
 * methodCaption formats one method for display, and startUp reads both files from one folder into
 * a document, failing when the methods file is absent.
 */
#include "io/settings_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The data directory the tests are built with; the shipped settings files sit directly inside it.
const std::string kDataDir = TERVO_DATA_DIR;

std::string dataFile(const char* name) {
    return (fs::path(kDataDir) / name).string();
}

// ---------------------------------------------------------------------------
// The shipped files

TEST(ShippedSettings, RivoloIniHoldsTheSiteAndHargreavesParameters) {
    EtpSettings settings;
    FileError error;
    ASSERT_TRUE(readEtpSettings(dataFile(kSettingsFile), settings, error)) << error.message();
    EXPECT_EQ(settings.latitude, 40.6f);
    // The latitude is a float and matches the float literal exactly; the Hargreaves values are
    // doubles, so they are compared within a few units in the last place.
    EXPECT_DOUBLE_EQ(settings.hargreavesCoefficient, 0.0023);
    EXPECT_DOUBLE_EQ(settings.hargreavesOffset, 17.8);
    EXPECT_DOUBLE_EQ(settings.hargreavesExponent, 0.5);
}

TEST(ShippedSettings, IrrmetHoldsTwelveMethods) {
    std::array<IrrigationMethod, kMethodCount> methods{};
    FileError error;
    ASSERT_TRUE(readIrrigationMethods(dataFile(kMethodsFile), methods, error)) << error.message();
    // Each of the kMethodCount entries must have a name and an efficiency in the range (0, 1].
    for (int i = 0; i < kMethodCount; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(methods[static_cast<std::size_t>(i)].name.empty());
        EXPECT_GT(methods[static_cast<std::size_t>(i)].efficiency, 0.0f);
        EXPECT_LE(methods[static_cast<std::size_t>(i)].efficiency, 1.0f);
    }
}

TEST(MethodCaption, NameTwoSpacesAndTheEfficiency) {
    // The caption is the name, two blanks, then the efficiency in brackets, written with the
    // decimal mark passed in and without trailing zeros: 0.9f gives (0,9) and 0.75f gives (0.75)
    // with a point.
    EXPECT_EQ(methodCaption({"Goccia", 0.9f}, ','), "Goccia  (0,9)");
    EXPECT_EQ(methodCaption({"Aspersione", 0.75f}, ','), "Aspersione  (0,75)");
    EXPECT_EQ(methodCaption({"Aspersione", 0.75f}, '.'), "Aspersione  (0.75)");
}

// ---------------------------------------------------------------------------
// Files written by the tests

class SettingsFiles : public ::testing::Test {
   protected:
    // Writes the bytes in binary mode, so CR LF and non-ASCII bytes reach the file unchanged, and
    // returns the path for the reader.
    std::string write(const char* name, const std::string& bytes) {
        const fs::path path = dir / name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path.string();
    }

    tervo::testing::TempDir temp_{"tervo-settings"};
    const fs::path dir = temp_.path();
};

// A title line, then five lines that each hold a number, a comma and a description; the title
// counts as field 1, so the numbers are fields 2 to 6.
constexpr const char* kIni =
    "Titolo\r\n"
    "45.5, latitudine\r\n"
    "10, altitudine\r\n"
    "0.0025, coefficiente\r\n"
    "17, termine additivo (\xB0"
    "C)\r\n"
    "0.6, esponente\r\n";

// Builds lines of the form "Metodo i,0.8". Record 13 alone gets 0.5, so the test shows whether a
// thirteenth record was read into the twelfth slot.
std::string methodsText(int records) {
    std::string text;
    for (int i = 1; i <= records; ++i) text += "Metodo " + std::to_string(i) + "," + (i == 13 ? "0.5" : "0.8") + "\r\n";
    return text;
}

TEST_F(SettingsFiles, ReadsAWrittenIni) {
    EtpSettings settings;
    FileError error;
    ASSERT_TRUE(readEtpSettings(write("rivolo.ini", kIni), settings, error)) << error.message();
    EXPECT_EQ(settings.latitude, 45.5f);
    EXPECT_DOUBLE_EQ(settings.hargreavesCoefficient, 0.0025);
    EXPECT_DOUBLE_EQ(settings.hargreavesOffset, 17.0);
    EXPECT_DOUBLE_EQ(settings.hargreavesExponent, 0.6);
}

TEST_F(SettingsFiles, AMissingFileIsNamed) {
    const std::string path = (dir / "rivolo.ini").string();
    EtpSettings settings;
    FileError error;
    EXPECT_FALSE(readEtpSettings(path, settings, error));
    EXPECT_EQ(error.file, path);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_THAT(error.message(), HasSubstr(path));
}

TEST_F(SettingsFiles, BrokenInisFailAndSayWhereAndWhat) {
    struct Case {
        const char* name;
        std::string content;
        const char* mentioned;  // in the reason
    };
    // Each case names the first field that could not be read: the truncated file ends after field
    // 5, so field 6 is reported; an empty file already fails at the title, field 1.
    const Case cases[] = {
        {"stops after field 5", "Titolo\r\n45.5, latitudine\r\n10, altitudine\r\n", "campo 6"},
        {"text where a number is expected", "Titolo\r\nnord, latitudine\r\n", "campo 2"},
        {"empty file", "", "campo 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write("rivolo.ini", c.content);
        // Marker values for the settings, so that a partial write by a failed read would show.
        EtpSettings settings{1.0f, 2.0, 3.0, 4.0};
        FileError error;
        EXPECT_FALSE(readEtpSettings(path, settings, error));
        EXPECT_EQ(error.file, path);
        EXPECT_THAT(error.reason, HasSubstr(c.mentioned));
        EXPECT_THAT(error.message(), HasSubstr(path));
        EXPECT_EQ(settings.latitude, 1.0f);  // a failed read leaves the settings alone
    }
}

TEST_F(SettingsFiles, MethodsBeyondTheTwelfthAreIgnored) {
    std::array<IrrigationMethod, kMethodCount> methods{};
    FileError error;
    ASSERT_TRUE(readIrrigationMethods(write("irrmet.txt", methodsText(13)), methods, error)) << error.message();
    EXPECT_EQ(methods[0].name, "Metodo 1");
    EXPECT_EQ(methods[11].name, "Metodo 12");
    // The twelfth slot keeps 0.8 from record 12, so the thirteenth record, with its 0.5, was never
    // read.
    EXPECT_EQ(methods[11].efficiency, 0.8f);
}

TEST_F(SettingsFiles, ElevenMethodsAreTooFew) {
    std::array<IrrigationMethod, kMethodCount> methods{};
    FileError error;
    EXPECT_FALSE(readIrrigationMethods(write("irrmet.txt", methodsText(11)), methods, error));
    // The reason names record 12, the first one missing, and the array is left untouched.
    EXPECT_THAT(error.reason, HasSubstr("metodo 12"));
    EXPECT_TRUE(methods[0].name.empty());
}

TEST_F(SettingsFiles, StartUpFillsTheDocument) {
    write("rivolo.ini", kIni);
    write("irrmet.txt", methodsText(12));
    SimulationDocument doc;
    RecordingUserInterface ui;
    FileError error;
    ASSERT_TRUE(startUp(doc, dir.string(), ui, error)) << error.message();
    EXPECT_EQ(doc.etpSettings().latitude, 45.5f);
    EXPECT_DOUBLE_EQ(doc.etpSettings().hargreavesExponent, 0.6);
    EXPECT_EQ(doc.irrigationMethods()[0].name, "Metodo 1");
    EXPECT_EQ(doc.irrigationMethods()[11].name, "Metodo 12");
    // The first date cell shows that startUp fills more of the document than the two files.
    EXPECT_EQ(doc.daily().cell(1, ColDate), "01/05/1999");  // the defaults too
}

TEST_F(SettingsFiles, StartUpWithoutMethodsFileNamesIt) {
    write("rivolo.ini", kIni);
    SimulationDocument doc;
    RecordingUserInterface ui;
    FileError error;
    EXPECT_FALSE(startUp(doc, dir.string(), ui, error));
    // The failure names the methods file, even though the ETp settings file read without trouble.
    EXPECT_THAT(error.message(), HasSubstr("irrmet.txt"));
}

}  // namespace
}  // namespace tervo
