// Whatever file a careless user or an attacker gives the program, the answer
// is a message that names the file and the line, and the program goes on
// working: after each bad file below, a season still opens and computes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "core/balance.h"
#include "io/cp1252.h"
#include "io/crop_file.h"
#include "io/settings_files.h"
#include "io/sim_file.h"
#include "support/files.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// Splits on CRLF only, so an LF-only text comes back as a single line; a final CRLF adds no empty
// line, e.g. "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"}.
Lines splitLines(const std::string& text) {
    Lines lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find("\r\n", begin);
        // When no CRLF is left, end is npos and substr takes the rest of the text as the last
        // line.
        lines.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) break;
        begin = end + 2;
    }
    return lines;
}

// Every line gets the ending, the last one too, so joinLines(splitLines(t)) gives t back for a
// text that ends in CRLF; passing "\n" turns the example into an LF-only file.
std::string joinLines(const Lines& lines, const char* end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The index of the first line equal to the given one, or lines.size() when there is none.
std::size_t lineOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Each test gets its own temporary folder holding copies of data/, so startUp reads the settings
// from there and a test may overwrite rivolo.ini or irrmet.txt without touching data/.
class BadInput : public ::testing::Test {
   protected:
    void SetUp() override {
        // Only regular files are copied, so the example seasons are always read from
        // TERVO_DATA_DIR itself.
        for (const auto& entry : fs::directory_iterator(TERVO_DATA_DIR))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
        // The example is kept as UTF-8 so the cases can edit it as text; they encode it back to
        // Windows-1252 before writing.
        example_ = decodeWindows1252(
            testing::readBytes(fs::path(TERVO_DATA_DIR) / "examples" / "patata_comune_foggia_2005.sim"));
    }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

    // A document holding the example season, computed.
    void startWithASeason(SimulationDocument& doc, RecordingUserInterface& ui) {
        FileError error;
        // An ASSERT here only leaves this helper, so a failed start-up does not stop the calling
        // case by itself.
        ASSERT_TRUE(startUp(doc, dir_.path().string(), ui, error)) << error.message();
        ASSERT_TRUE(openSimulation(doc, ui,
                                   (fs::path(TERVO_DATA_DIR) / "examples" / "patata_comune_foggia_2005.sim").string()));
        // Messages from the start-up and the first open are dropped, so each case counts only what
        // its own file caused.
        ui.messages.clear();
    }

    testing::TempDir dir_{"tervo-bad"};
    std::string example_;  // UTF-8
};

// A season file as the user may bring it, and what the user is told.
TEST_F(BadInput, BadSeasonsAreRefusedAndTheOpenSeasonStaysUsable) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> bytes;  // from the example, in UTF-8
        const char* message;                                   // "" when the file opens
    };
    // Splits the UTF-8 example, applies the change, joins it with CRLF and encodes it to
    // Windows-1252, the form the reader expects.
    auto edit = [](std::function<void(Lines&)> change) {
        return [change](const std::string& text) {
            Lines lines = splitLines(text);
            change(lines);
            return encodeWindows1252(joinLines(lines));
        };
    };
    // Keeps the marker line and `more` lines after it and drops everything later, e.g.
    // cutAfter(kSimSeparator, 25) keeps the separator and the 25 lines that follow, so the reader
    // reaches the end too early.
    auto cutAfter = [](const char* marker, int more) {
        return [marker, more](const std::string& text) {
            Lines lines = splitLines(text);
            lines.resize(lineOf(lines, marker) + 1 + static_cast<std::size_t>(more));
            return encodeWindows1252(joinLines(lines));
        };
    };
    // l[2] is the third line, the day count, and l[3] the first day's weather. 32768 is past the
    // 16-bit whole-number range, so the field reader refuses it before the 0-366 check. 1e39 is
    // beyond the largest float and is refused, while 1e30 fits. The UTF-8 case is not encoded at
    // all.
    const Case cases[] = {
        {"cut after the weather", cutAfter(kSimSeparator, 0), "il file è finito prima del previsto"},
        {"cut after the soil", cutAfter(kSimSeparator, 25), "il file è finito prima del previsto"},
        {"cut after the applied irrigations", cutAfter(kSimAppliedMarker, 94), "il file è finito prima del previsto"},
        {"cut after the depth marker", cutAfter(kSimDepthMarker, 0), "il file è finito prima del previsto"},
        {"cut in the blocked days", cutAfter(kSimBlockedMarker, 10), "il file è finito prima del previsto"},
        {"N = -1", edit([](Lines& l) { l[2] = "-1 "; }), "numero di giorni -1 fuori dall'intervallo 0-366"},
        {"N = 367", edit([](Lines& l) { l[2] = " 367 "; }), "numero di giorni 367 fuori dall'intervallo 0-366"},
        {"N = 32768", edit([](Lines& l) { l[2] = " 32768 "; }),
         "\"32768\" è un numero fuori dall'intervallo ammesso (numero di giorni)"},
        {"method 12", edit([](Lines& l) { l.back() = "12"; }), "metodo di irrigazione 12 fuori dall'intervallo 0-11"},
        {"scope Ture", edit([](Lines& l) { l[lineOf(l, kSimSeparator) + 1] = "Ture"; }),
         "\"Ture\" non è True né False (ambito della strategia)"},
        {"a NUL byte", [](const std::string& t) { return encodeWindows1252(t).insert(3, 1, '\0'); },
         "il file contiene un byte nullo"},
        {"a file of 50 MB", [](const std::string& t) { return encodeWindows1252(t) + std::string(50 << 20, ' '); },
         "il file è troppo grande"},
        {"a rain of 1e39", edit([](Lines& l) { l[3] = "1e39\t10\t20"; }), "\"1e39\" è un numero fuori dall'intervallo"},
        {"UTF-8 with accents",
         [](const std::string& t) { return "patata novella à Metaponto" + t.substr(t.find("\r\n")); }, ""},
        {"LF line ends", [](const std::string& t) { return encodeWindows1252(joinLines(splitLines(t), "\n")); }, ""},
        {"a rain of 1e30", edit([](Lines& l) { l[3] = "1e30\t10\t20"; }), ""},
        {"366 days of 45 degrees", edit([](Lines& l) {
             // The weather lines run from index 3 up to the separator and are replaced by 366
             // days.
             const std::size_t separator = lineOf(l, kSimSeparator);
             Lines year(366, "0\t45\t45");
             l.erase(l.begin() + 3, l.begin() + static_cast<std::ptrdiff_t>(separator));
             l.insert(l.begin() + 3, year.begin(), year.end());
             l[2] = " 366 ";
             // Markers are looked up only after the earlier edits, because inserting the weather
             // days moves every later line.
             const std::size_t applied = lineOf(l, kSimAppliedMarker);
             const std::size_t depth = lineOf(l, kSimDepthMarker);
             // The applied irrigation, between its marker and the depth marker, becomes 366 zeros,
             // one a day.
             l.erase(l.begin() + static_cast<std::ptrdiff_t>(applied) + 1,
                     l.begin() + static_cast<std::ptrdiff_t>(depth));
             l.insert(l.begin() + static_cast<std::ptrdiff_t>(applied) + 1, 366, "0");
             const std::size_t blocked = lineOf(l, kSimBlockedMarker);
             const std::size_t method = lineOf(l, kSimMethodMarker);
             // The blocked days, between their marker and the method marker, become 366 lines of "
             // 0 ", one a day.
             l.erase(l.begin() + static_cast<std::ptrdiff_t>(blocked) + 1,
                     l.begin() + static_cast<std::ptrdiff_t>(method));
             l.insert(l.begin() + static_cast<std::ptrdiff_t>(blocked) + 1, 366, " 0 ");
         }),
         ""},
    };
    // Each case starts from a fresh document holding the computed example, and its saved text is
    // kept to show that a refused file leaves the open season unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationDocument doc;
        RecordingUserInterface ui;
        startWithASeason(doc, ui);
        const std::string before = simFileText(doc);
        const std::string file = path("cattivo.sim");
        testing::writeBytes(file, c.bytes(example_));
        const bool opened = openSimulation(doc, ui, file);
        if (*c.message) {
            EXPECT_FALSE(opened);
            // A refused file gives exactly one message, and it names the file's path.
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_THAT(ui.messages[0].prompt, HasSubstr("Impossibile leggere il file \"" + file + "\""));
            EXPECT_THAT(ui.messages[0].prompt, HasSubstr(c.message));
            EXPECT_EQ(simFileText(doc), before);  // the open season as it was
        } else {
            EXPECT_TRUE(opened);
            for (const auto& m : ui.messages) ADD_FAILURE() << m.prompt;
        }
        // and it still computes
        ui.messages.clear();
        // Whether the file opened or not, the balance must run to completion with a finite yield
        // loss.
        EXPECT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
        EXPECT_TRUE(std::isfinite(doc.yieldLoss()));
        // Only this case shows that the UTF-8 name is read as UTF-8 and not as Windows-1252.
        if (std::string(c.name) == "UTF-8 with accents") {
            EXPECT_EQ(doc.cropName(), "patata novella à Metaponto");
        }
    }
}

// A crop file is a bracketed name followed by value,label records; nine are given where one is
// read, so eight records end too early and an empty file fails the same way.
TEST_F(BadInput, BadCropFilesAreRefusedAndTheCropStays) {
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"eight records", "[patata]\r\n2,a\r\n30,b\r\n400,c\r\n1000,d\r\n1800,e\r\n0.5,f\r\n1.15,g\r\n65,h\r\n",
         "il file è finito prima del previsto"},
        {"a value beyond 32 bits",
         "[patata]\r\n2,a\r\n30,b\r\n400,c\r\n1e39,d\r\n1800,e\r\n0.5,f\r\n1.15,g\r\n65,h\r\n0.5,i\r\n",
         "\"1e39\" è un numero fuori dall'intervallo ammesso"},
        {"empty", "", "il file è finito prima del previsto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationDocument doc;
        RecordingUserInterface ui;
        startWithASeason(doc, ui);
        testing::writeBytes(dir_.path() / "user1.txt", c.bytes);
        EXPECT_FALSE(loadCropFile(doc, ui, "user1.txt", false));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_THAT(ui.messages[0].prompt, HasSubstr("user1.txt"));
        EXPECT_THAT(ui.messages[0].prompt, HasSubstr(c.message));
        // After a refusal the crop of the example season stays in place and still computes.
        EXPECT_EQ(doc.cropName(), "patata comune");
        ui.messages.clear();
        EXPECT_EQ(runBalance(doc, ui), BalanceOutcome::Completed);
    }
}

// Settings that would leave every ETp blank or advise negative water are
// refused at start-up, as an unreadable settings file is; what is sound starts.
TEST_F(BadInput, SettingsOutOfTheirRangeAreRefusedAtStartUp) {
    // Read from the copies in the test folder, which each case overwrites and then restores.
    const std::string ini = decodeWindows1252(testing::readBytes(dir_.path() / "rivolo.ini"));
    const std::string methods = decodeWindows1252(testing::readBytes(dir_.path() / "irrmet.txt"));
    // line is counted from 1, as in the file.
    auto iniWith = [&](int line, const std::string& text) {
        Lines lines = splitLines(ini);
        lines[static_cast<std::size_t>(line - 1)] = text;
        return encodeWindows1252(joinLines(lines));
    };
    auto methodsWith = [&](std::function<void(Lines&)> change) {
        Lines lines = splitLines(methods);
        change(lines);
        return encodeWindows1252(joinLines(lines));
    };
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        const char* message;  // "" when the program starts
    } cases[] = {
        {"latitude 95", "rivolo.ini", iniWith(2, "95, latitudine"),
         "latitudine 95 fuori dall'intervallo da -90 a 90 gradi"},
        {"latitude 1e308", "rivolo.ini", iniWith(2, "1e308, latitudine"),
         "\"1e308\" è un numero fuori dall'intervallo"},
        {"exponent 1e308", "rivolo.ini", iniWith(6, "1e308, esponente"), "\"1e308\" è un numero fuori dall'intervallo"},
        {"latitude 90", "rivolo.ini", iniWith(2, "90, latitudine"), ""},
        {"latitude -90", "rivolo.ini", iniWith(2, "-90, latitudine"), ""},
        {"efficiency -1", "irrmet.txt", methodsWith([](Lines& l) { l[3] = "Aspersione,-1"; }),
         "efficienza -1 fuori dall'intervallo da 0 a 1 (metodo 4 di 12, efficienza)"},
        {"efficiency 1.5", "irrmet.txt", methodsWith([](Lines& l) { l[0] = "Rotolone,1.5"; }),
         "efficienza 1,5 fuori dall'intervallo da 0 a 1"},
        {"empty methods", "irrmet.txt", "", "il file è finito prima del previsto"},
        {"thirteen methods", "irrmet.txt", methodsWith([](Lines& l) { l.push_back("Tredicesimo,0.5"); }), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The original bytes are written back at the end so that the next case starts from sound
        // settings.
        const std::string original = testing::readBytes(dir_.path() / c.file);
        testing::writeBytes(dir_.path() / c.file, c.bytes);
        SimulationDocument doc;
        RecordingUserInterface ui;
        FileError error;
        const bool started = startUp(doc, dir_.path().string(), ui, error);
        if (*c.message) {
            EXPECT_FALSE(started);
            EXPECT_THAT(error.message(), HasSubstr(c.file));
            EXPECT_THAT(error.message(), HasSubstr(c.message));
        } else {
            ASSERT_TRUE(started) << error.message();
            // A start that succeeds must still open and compute the example with the changed
            // settings in use.
            ASSERT_TRUE(openSimulation(
                doc, ui, (fs::path(TERVO_DATA_DIR) / "examples" / "patata_comune_foggia_2005.sim").string()));
            EXPECT_TRUE(doc.balanceComputed());
            // Days are counted from 1, and each one's ETp must be a finite number.
            for (int day = 1; day <= doc.dayCount(); ++day) ASSERT_TRUE(std::isfinite(doc.dailyValues()[day][ColEtp]));
        }
        testing::writeBytes(dir_.path() / c.file, original);
    }
}

}  // namespace
}  // namespace tervo
