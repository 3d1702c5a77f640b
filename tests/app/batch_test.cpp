// tervo-batch as a whole process: what a script sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/csv_reader.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using tervo::testing::readBytes;

// The exit status of one run, as a shell reports it, and the full bytes the program wrote to
// stdout and stderr.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Splits on '\n' only. The CR of a CR LF line end stays at the end of each line, a last line
// without a line end is kept, and empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class Batch : public ::testing::Test {
   protected:
    // Runs the program through the shell with the arguments pasted in unquoted, so callers quote
    // where needed, as with '' for an empty argument. Both output streams go to files in the test
    // folder, overwritten by each run. Stdin is /dev/null, so a program that reads input gets end
    // of file instead of waiting.
    Result run(const std::string& arguments) {
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string command =
            std::string(TERVO_BATCH) + " " + arguments + " >" + out.string() + " 2>" + err.string() + " </dev/null";
        const int raw = std::system(command.c_str());
        Result r;
        // A normal exit gives its own code; a death by signal gives 128 plus the signal number, so
        // it can never look like exit 0, 2 or 3.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = readBytes(out);
        r.err = readBytes(err);
        return r;
    }
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // Binary mode writes the bytes as given, so the CR LF line ends of the .sim text stay as
        // they are.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static fs::path example(const std::string& name) { return fs::path(TERVO_BIN_DIR) / "examples" / name; }

    // temp_ is declared before dir_ so that it is built first; dir_ takes its path from temp_ in
    // its initializer.
    tervo::testing::TempDir temp_{"tervo-batch"};
    const fs::path dir_ = temp_.path();
};

// The 19 columns run prints, in order. The day checks below index them by position: 5 is etp, 10
// moisture and 12 netIrrigation.
const char* const kHeader =
    "day,date,rain,tmin,tmax,etp,kc,etm,etr,rootDepth,moisture,deficit,netIrrigation,gddCum,percolation,"
    "appliedIrrigation,irrigationAdvice,blocked,shade";

TEST_F(Batch, EveryExampleSeasonRunsCleanlyDayByDay) {
    int seasons = 0;
    // Every .sim file in the examples folder is run; the count checked at the end fails the test
    // if there is none.
    for (const auto& entry : fs::directory_iterator(fs::path(TERVO_BIN_DIR) / "examples")) {
        if (entry.path().extension() != ".sim") continue;
        ++seasons;
        SCOPED_TRACE(entry.path().string());
        const Result r = run("run " + entry.path().string());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");  // no message at all
        const auto rows = lines(r.out);
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows.front(), kHeader);
        // The last two lines are the loss and the result message; every line between the header
        // and them is a day.
        EXPECT_THAT(rows[rows.size() - 2], ::testing::StartsWith("#yieldLoss,"));
        EXPECT_THAT(rows.back(),
                    ::testing::StartsWith("#resultMessage,perdita di prodotto dovuta a deficit idrico del "));
        for (std::size_t i = 1; i + 2 < rows.size(); ++i) {
            std::vector<std::string> fields;
            std::istringstream in(rows[i]);
            // Splitting at every comma assumes no quoted cells; a quoted cell would break the
            // 19-field check.
            for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
            ASSERT_EQ(fields.size(), 19u) << rows[i];
            // Day numbers must run 1, 2, 3 along with the row index.
            EXPECT_EQ(fields[0], std::to_string(i));
            EXPECT_FALSE(fields[5].empty()) << "no ETp on " << rows[i];
            EXPECT_FALSE(fields[10].empty()) << "no moisture on " << rows[i];
        }
        // Offset 11 skips "#yieldLoss," to reach the loss value, which must lie in [0, 100).
        const double loss = std::stod(rows[rows.size() - 2].substr(11));
        EXPECT_GE(loss, 0);
        EXPECT_LT(loss, 100);
    }
    EXPECT_GE(seasons, 1);
}

TEST_F(Batch, DecimalCommaQuotesTheCells) {
    const Result r = run("run " + example("patata_comune_foggia_2005.sim").string() + " --decimal-comma");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines(r.out);
    // With --decimal-comma, a decimal cell is quoted, so a quote followed by a comma appears on
    // the first day. The day number and the ISO date stay unquoted.
    EXPECT_THAT(rows[1], ::testing::HasSubstr("\","));
    EXPECT_THAT(rows[1], ::testing::StartsWith("1,2005-04-28,"));
}

TEST_F(Batch, EachStrategyGivesAPlausibleSeason) {
    const std::string season = example("patata_tardiva_foggia_2012.sim").string();  // a dry year
    // Strategies 1 to 6 are ticked one at a time over the whole season, and a day with a
    // netIrrigation cell counts as an irrigation. Strategy 6 must give none and each of the others
    // at least one.
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE("strategy " + std::to_string(row));
        const Result r = run("run " + season + " --ticked " + std::to_string(row) + " --scope whole");
        ASSERT_EQ(r.status, 0) << r.err;
        int irrigations = 0;
        const auto rows = lines(r.out);
        for (std::size_t i = 1; i + 2 < rows.size(); ++i) {
            std::vector<std::string> fields;
            std::istringstream in(rows[i]);
            for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
            if (fields.size() > 12 && !fields[12].empty()) ++irrigations;
        }
        if (row == 6)
            EXPECT_EQ(irrigations, 0);
        else
            EXPECT_GT(irrigations, 0);
    }
}

TEST_F(Batch, MalformedSimulationFilesAreRefusedWithExitTwo) {
    const std::string good = readBytes(example("patata_comune_foggia_2005.sim"));
    ASSERT_FALSE(good.empty());
    std::string textInNumber = good;
    // Three CR LF searches end at the third line end, so the position two bytes later is the start
    // of the fourth line, the first day's weather. Its first character becomes "x".
    const std::size_t secondLine =
        textInNumber.find("\r\n", textInNumber.find("\r\n", textInNumber.find("\r\n") + 2) + 2);
    textInNumber.replace(secondLine + 2, 1, "x");  // first rain of the season
    std::string tooManyDays = good;
    // nStart is the start of the third line, the day count, which is replaced by 9999.
    const std::size_t nStart = tooManyDays.find("\r\n", tooManyDays.find("\r\n") + 2) + 2;
    tooManyDays.replace(nStart, tooManyDays.find("\r\n", nStart) - nStart, " 9999 ");
    std::string garbage;
    // 4096 bytes from a fixed formula, so every run writes the same garbage.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));

    // Each case, including the empty file and one cut in half, must exit 2, name its own path on
    // stderr and print nothing on stdout.
    const std::pair<std::string, std::string> cases[] = {
        {"truncated.sim", good.substr(0, good.size() / 2)},
        {"text.sim", textInNumber},
        {"days.sim", tooManyDays},
        {"garbage.sim", garbage},
        {"empty.sim", ""},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const fs::path path = write(name, bytes);
        const Result r = run("run " + path.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, ::testing::HasSubstr(path.string()));
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Batch, ArgumentsAndSettingsProblemsExitTwo) {
    // No arguments, an unknown command and run without a file are all exit 2, while --help exits 0
    // and shows the run usage.
    EXPECT_EQ(run("").status, 2);
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, ::testing::HasSubstr("tervo-batch run FILE.sim"));
    EXPECT_EQ(run("fly").status, 2);
    EXPECT_EQ(run("run").status, 2);
    EXPECT_EQ(run("run " + (dir_ / "none.sim").string()).status, 2);
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    // --ticked 7, --method 12 and --scope half lie outside their accepted values. A --settings
    // folder without rivolo.ini must name that file in the message.
    EXPECT_EQ(run("run " + season + " --ticked 7").status, 2);
    EXPECT_EQ(run("run " + season + " --method 12").status, 2);
    EXPECT_EQ(run("run " + season + " --scope half").status, 2);
    EXPECT_EQ(run("run " + season + " --bogus").status, 2);
    const Result noSettings = run("run " + season + " --settings " + dir_.string());
    EXPECT_EQ(noSettings.status, 2);
    EXPECT_THAT(noSettings.err, ::testing::HasSubstr("rivolo.ini"));
}

// What a careless user or a script may give: each is refused with a message
// that says why, never taken as something else, never waited on.
TEST_F(Batch, BadOptionsAndFilesAreRefusedWithTheirReason) {
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const fs::path fifo = dir_ / "coda.sim";
    // A FIFO with no writer would block a reader that opens it, so run must refuse it by its type.
    // /dev/zero never ends, and a folder is not a file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string arguments;
        const char* reason;
    } cases[] = {
        {"run " + season + " --first-day abc", "--first-day vuole un giorno della stagione"},
        {"run " + season + " --first-day 2,5", "--first-day vuole un giorno della stagione"},
        {"run " + season + " --first-day 95", "--first-day 95: la stagione ha 94 giorni"},
        {"run " + season + " --crop Patata.txt", "i file accettati sono: mais400.txt"},
        {"run " + fifo.string(), "non è un file normale"},
        {"run /dev/zero", "non è un file normale"},
        {"run " + dir_.string(), "è una cartella"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Result r = run(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.reason));
        EXPECT_TRUE(r.out.empty());
    }
    // The example season has 94 days: --first-day 95 is refused with that count, while 94, the
    // last day, is accepted.
    EXPECT_EQ(run("run " + season + " --first-day 94").status, 0);

    // a save onto a pipe or a device leaves it as it is
    for (const std::string& target : {fifo.string(), std::string("/dev/null")}) {
        const Result r = run("run " + season + " --save " + target);
        EXPECT_EQ(r.status, 2) << target;
        EXPECT_THAT(r.err, ::testing::HasSubstr("non è un file normale")) << target;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(Batch, AUserSettingsFolderCountsOnlyWhenGivenAndItsFilesWin) {
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const Result plain = run("run " + season);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const fs::path user = dir_ / "Rivolo";
    fs::create_directories(user);
    const std::string withUser = "run " + season + " --user-settings " + user.string();
    // An empty --user-settings folder must give output identical to a run without the option.
    EXPECT_EQ(run(withUser).out, plain.out);  // an empty user folder changes nothing

    // the user's site further north: the same as a program folder holding it
    const std::string ini =
        "Il mio campo\r\n45.5, latitudine\r\n10, altitudine\r\n0.0023, coefficiente\r\n17.8, termine\r\n"
        "0.5, esponente\r\n";
    // The same rivolo.ini in the user folder and in a --settings program folder must give
    // identical output. The program folder also gets irrmet.txt copied from the build folder.
    write("Rivolo/rivolo.ini", ini);
    const Result north = run(withUser);
    ASSERT_EQ(north.status, 0) << north.err;
    EXPECT_NE(north.out, plain.out);
    fs::create_directories(dir_ / "programma");
    write("programma/rivolo.ini", ini);
    fs::copy_file(fs::path(TERVO_BIN_DIR) / "irrmet.txt", dir_ / "programma" / "irrmet.txt");
    EXPECT_EQ(run("run " + season + " --settings " + (dir_ / "programma").string()).out, north.out);

    // An unreadable latitude in the user's rivolo.ini is exit 2, with that file's full path in the
    // message.
    write("Rivolo/rivolo.ini", "Il mio campo\r\nnord, latitudine\r\n");
    const Result bad = run(withUser);
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, ::testing::HasSubstr((user / "rivolo.ini").string()));
}

TEST_F(Batch, AStoppedBalanceExitsThreeWithItsMessage) {
    std::string bytes = readBytes(example("patata_comune_foggia_2005.sim"));
    // the field capacity follows the first "********" after the scope block
    const std::size_t soil = bytes.find("********\r\n", bytes.find("********\r\n") + 10) + 10;
    bytes.replace(soil, bytes.find("\r\n", soil) - soil, "60");
    const Result r = run("run " + write("wet.sim", bytes).string());
    // Exit 3 is a balance stopped by a check. Its message comes on stderr as MSG, a title and a
    // text separated by tabs. Stdout still starts with the header but has neither of the final
    // lines.
    EXPECT_EQ(r.status, 3);
    EXPECT_THAT(
        r.err, ::testing::HasSubstr("MSG\tcapacità di campo errata\tvalore della capacità di campo mancante o errato"));
    // the days are printed, the loss of a balance that did not complete is not
    const auto rows = lines(r.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), kHeader);
    EXPECT_THAT(r.out, ::testing::Not(::testing::HasSubstr("#yieldLoss")));
    EXPECT_THAT(r.out, ::testing::Not(::testing::HasSubstr("#resultMessage")));
}

TEST_F(Batch, AFailedWeatherCheckStopsTheBalanceWithExitThree) {
    const std::string good = readBytes(example("patata_comune_foggia_2005.sim"));
    // the weather of day 1 is the fourth line: name, start date, day count
    std::size_t first = 0;
    // Three line ends are skipped to reach the fourth line. Each replacement holds rain, minimum
    // and maximum separated by tabs: 45.5 and -10.5 lie just past the limits named in the
    // messages, and rain -1 is negative.
    for (int line = 0; line < 3; ++line) first = good.find("\r\n", first) + 2;
    const std::size_t end = good.find("\r\n", first);
    const struct {
        const char* name;
        const char* day1;
        const char* message;
    } cases[] = {
        {"hot.sim", "0\t12\t45.5", "Temperatura massima superiore a 45 °C. Correggere!"},
        {"frost.sim", "0\t-10.5\t12", "Temperatura minima inferiore a -10 °C. Correggere!"},
        {"rain.sim", "-1\t12\t25", "Piogge negative ! IMPOSSIBILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        bytes.replace(first, end - first, c.day1);
        const Result r = run("run " + write(c.name, bytes).string());
        EXPECT_EQ(r.status, 3);
        EXPECT_THAT(r.err, ::testing::HasSubstr(std::string("MSG\tRivolo error\t") + c.message));
        EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("Valore impossibile")));  // the balance stopped first
        const auto rows = lines(r.out);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), kHeader);
        EXPECT_THAT(r.out, ::testing::Not(::testing::HasSubstr("#yieldLoss")));
        EXPECT_THAT(r.out, ::testing::Not(::testing::HasSubstr("#resultMessage")));
    }

    // a maximum below the minimum only warns: the balance completes
    std::string swapped = good;
    // A minimum of 25 above a maximum of 12 only warns on stderr: the exit is 0 and both final
    // lines are printed.
    swapped.replace(first, end - first, "0\t25\t12");
    const Result warned = run("run " + write("swapped.sim", swapped).string());
    EXPECT_EQ(warned.status, 0);
    EXPECT_THAT(warned.err, ::testing::HasSubstr("Temperatura massima inferiore alla temperatura minima"));
    const auto rows = lines(warned.out);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_THAT(rows[rows.size() - 2], ::testing::StartsWith("#yieldLoss,"));
    EXPECT_THAT(rows.back(), ::testing::StartsWith("#resultMessage,"));
}

TEST_F(Batch, SummaryPutsSeasonsSideBySide) {
    const std::string a = example("patata_comune_foggia_2005.sim").string();
    const std::string b = example("patata_tardiva_foggia_2012.sim").string();
    // Two files with --ticked 1 give a header naming each file as a column, then 27 numbered rows
    // of a label and one value per season. Row 7, the irrigation type, is ETP for both.
    const Result r = run("summary " + a + " " + b + " --ticked 1");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines(r.out);
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows[0], "row,label," + a + "," + b);
    EXPECT_THAT(rows[1], ::testing::StartsWith("1,data inizio simulazione,28/04/2005,"));
    EXPECT_THAT(rows[7], ::testing::StartsWith("7,tipo di irrigazione,ETP,ETP"));
    EXPECT_THAT(rows[27], ::testing::StartsWith("27,coltura,"));
}

}  // namespace

namespace {

TEST_F(Batch, PedotransferPrintsTheTwoSoilTexts) {
    struct Case {
        std::string args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"pedo 40 40 20 --system usda", 0, "32.8,23.1\n", ""},
        {"pedo 40 40 20 2 1.4 --system usda", 0, "31.9,16.8\n", ""},
        {"pedo 40 40 20", 0, "34.5,25.6\n", ""},  // SISS, as at start-up
        {"pedo 40 40 20 0 '' --system usda", 0, "32.8,23.1\n", ""},
        {"pedo 40 40 20 --system usda --decimal-comma", 0, "\"32,8\",\"23,1\"\n", ""},
        {"pedo 40 40 19.8", 3, "", "MSG\tRivolo - Pedotransfer\tSabbia+limo+argilla diverso da 100\n"},
        {"pedo 40 40", 2, "", ""},
        {"pedo 40 40 20 --system fao", 2, "", ""},
        {"pedo 40 abc 20", 2, "", ""},
    };
    // Without --system the SISS result is printed. An extra 0 with an empty fifth argument, passed
    // as '', gives the same result as none. Sand, silt and clay summing to 99.8 stop with a MSG at
    // exit 3. For exit 2 cases the message is checked below, not here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (c.status != 2) {
            EXPECT_EQ(r.err, c.err);
        }
    }

    // a value that is not a number is refused before any estimate, with the reason
    for (const char* args : {"pedo 40 abc 20", "pedo 40 40 20 2,5x", "pedo 1e99 40 20"}) {
        SCOPED_TRACE(args);
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, ::testing::StartsWith("tervo-batch: "));
        EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("MSG\t")));
    }
    EXPECT_THAT(run("pedo 40 abc 20").err, ::testing::HasSubstr("«abc» non è un numero"));
}

TEST_F(Batch, SaveWritesTheSeasonAfterTheRun) {
    const fs::path saved = dir_ / "saved.sim";
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    // Saving after a run with --ticked 4 and then running the saved file with no options must
    // print the same bytes.
    const Result first = run("run " + season + " --ticked 4 --save " + saved.string());
    ASSERT_EQ(first.status, 0) << first.err;
    const Result again = run("run " + saved.string());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);  // the same inputs give the same season

    // no completed balance: Save refuses with its message
    std::string bytes = readBytes(example("patata_comune_foggia_2005.sim"));
    const std::size_t soil = bytes.find("********\r\n", bytes.find("********\r\n") + 10) + 10;
    bytes.replace(soil, bytes.find("\r\n", soil) - soil, "60");
    // A stopped balance makes --save refuse at exit 3, and no file is created.
    const Result refused = run("run " + write("wet.sim", bytes).string() + " --save " + (dir_ / "no.sim").string());
    EXPECT_EQ(refused.status, 3);
    EXPECT_THAT(refused.err, ::testing::HasSubstr("Occore calcolare il bilancio prima di salvare"));
    EXPECT_FALSE(fs::exists(dir_ / "no.sim"));

    // A save into a folder that does not exist is exit 2, and the message names the file.
    const Result badFolder = run("run " + season + " --save " + (dir_ / "missing" / "x.sim").string());
    EXPECT_EQ(badFolder.status, 2);
    EXPECT_THAT(badFolder.err, ::testing::HasSubstr("x.sim"));
}

}  // namespace

namespace {

// Saving onto a full disk or into a folder that became read-only must leave
// the old file byte for byte. A small tmpfs in a private mount namespace
// gives both conditions even to root.
TEST_F(Batch, FailedSavesLeaveTheOldFileIntact) {
    // unshare -rm maps the caller to root in a new user namespace with a private mount namespace;
    // where that is not allowed, the test is skipped.
    if (std::system("unshare -rm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no private mount namespace here";
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const std::string old = example("pomodoro_foggia_2017.sim").string();
    const fs::path mountPoint = dir_ / "mnt";
    fs::create_directories(mountPoint);
    // Each case sets up one failure on the 16 KiB tmpfs. Either dd tries to write 64 KiB and fills
    // it, with "; true" ignoring its failure, or the mount is remounted read-only.
    struct Case {
        const char* name;
        const char* makeItFail;
    } cases[] = {
        {"full disk", "dd if=/dev/zero of=\"$M/filler\" bs=1k count=64 2>/dev/null; true"},
        {"read-only folder", "mount -o remount,ro \"$M\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path report = dir_ / "report";
        // The script mounts the tmpfs and copies the old season there as target.sim. It then
        // applies the case and saves the other season onto that file. It prints three lines: the
        // exit status, "intact" when cmp finds the bytes equal, and the count of files other than
        // target.sim and filler. Exit 90 means the mount failed.
        const std::string script =
            "M='" + mountPoint.string() + "'; mount -t tmpfs -o size=16k tmpfs \"$M\" || exit 90; cp '" + old +
            "' \"$M/target.sim\"; " + c.makeItFail + "; " + TERVO_BATCH + " run '" + season +
            "' --save \"$M/target.sim\" >/dev/null 2>'" + (dir_ / "stderr").string() + "'; echo status=$?; cmp '" +
            old + "' \"$M/target.sim\" && echo intact; ls \"$M\" | grep -v -x -e target.sim -e filler | wc -l";
        std::ofstream(dir_ / "script.sh") << script << "\n";
        const int raw = std::system(
            ("unshare -rm sh '" + (dir_ / "script.sh").string() + "' >'" + report.string() + "' 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        if (WEXITSTATUS(raw) == 90) GTEST_SKIP() << "no tmpfs mount allowed here";
        const auto out = lines(readBytes(report));
        ASSERT_EQ(out.size(), 3u) << readBytes(report);
        EXPECT_EQ(out[0], "status=2");
        EXPECT_EQ(out[1], "intact");
        EXPECT_EQ(out[2], "0");  // no temporary file left behind
        EXPECT_THAT(readBytes(dir_ / "stderr"), ::testing::HasSubstr("Impossibile salvare il file"));
    }
}

}  // namespace

namespace {

TEST_F(Batch, ACropFileReplacesTheSeasonsCrop) {
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const Result early = run("run " + season + " --crop PatataPrecoce.txt");
    ASSERT_EQ(early.status, 0) << early.err;
    const Result common = run("run " + season);
    // Another crop file must change the output, and an unknown crop name is exit 2 with that name
    // in the message.
    EXPECT_NE(early.out, common.out);  // another crop, another season
    const Result unknown = run("run " + season + " --crop patata.txt");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err, ::testing::HasSubstr("patata.txt"));
}

}  // namespace

namespace {

// Each example season gives, digit for digit, the season recorded with it.
TEST_F(Batch, ExampleSeasonsMatchTheirGoldenOutput) {
    int compared = 0;
    // Each .csv under golden is named after an example season. The run must match it line for
    // line, and the first differing line is reported by its number.
    for (const auto& entry : fs::directory_iterator(fs::path(TERVO_TEST_DATA) / "golden")) {
        if (entry.path().extension() != ".csv") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Result r = run("run " + example(entry.path().stem().string() + ".sim").string());
        EXPECT_EQ(r.status, 0);
        const auto expected = lines(readBytes(entry.path()));
        const auto got = lines(r.out);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "line " << i + 1;
        ++compared;
    }
    EXPECT_GE(compared, 1);
}

}  // namespace

namespace {

// The fields of one CSV line as tervo-batch writes them (RFC 4180 quotes).
std::vector<std::string> csvFields(const std::string& line) {
    // Starts with one empty field, so an empty line gives one field. Inside quotes a doubled quote
    // adds one quote, any other quote toggles quoting, and a comma outside quotes starts a new
    // field: "7,2",1 gives the fields 7,2 and 1.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back().push_back(line[++i]);
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back().push_back(ch);
        }
    }
    return fields;
}

// Each day printed by run as "date|rain|tmin|tmax".
std::vector<std::string> dayWeather(const std::string& runOutput) {
    std::vector<std::string> days;
    const auto rows = lines(runOutput);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Row 0 is the header and lines starting with '#' are the final lines, so only day lines
        // are kept.
        if (rows[i].rfind('#', 0) == 0) continue;
        const auto f = csvFields(rows[i]);
        if (f.size() < 5) return {};  // not a day line: nothing matches
        // Fields 1 to 4 are the date, rain, tmin and tmax, in run's column order.
        days.push_back(f[1] + "|" + f[2] + "|" + f[3] + "|" + f[4]);
    }
    return days;
}

fs::path weatherFile(const std::string& name) {
    return fs::path(TERVO_DATA_DIR) / "weather" / name;
}

// Each measured series gives the season it was made into: the same dates and
// the same weather cells, day for day, up to the example's harvest.
TEST_F(Batch, ImportedWeatherFilesGiveTheDaysOfTheExampleSeasons) {
    const struct {
        const char* weather;
        const char* example;
    } cases[] = {
        {"foggia_trial_2005.csv", "patata_comune_foggia_2005.sim"},
        {"foggia_trial_2012.csv", "patata_tardiva_foggia_2012.sim"},
        {"foggia_trial_2012.csv", "melone_foggia_2012.sim"},
        {"foggia_trial_2017.csv", "pomodoro_foggia_2017.sim"},
        {"tunis_1985_feb_jun.csv", "patata_precoce_tunisi_1985.sim"},
        {"tunis_1996_jan_jun.csv", "patata_precoce_tunisi_1996.sim"},
    };
    for (const auto& c : cases) {
        // The import and both runs use the same decimal option, so the expected and actual days
        // are compared in one number form.
        for (const std::string decimal : {"", " --decimal-comma"}) {
            SCOPED_TRACE(std::string(c.weather) + " as " + c.example + decimal);
            const fs::path sim = dir_ / "imported.sim";
            const Result imported = run("import " + weatherFile(c.weather).string() + " " + sim.string() + decimal);
            ASSERT_EQ(imported.status, 0) << imported.err;
            EXPECT_EQ(imported.out, "");
            EXPECT_EQ(imported.err, "");

            const auto expected = dayWeather(run("run " + example(c.example).string() + decimal).out);
            const auto got = dayWeather(run("run " + sim.string() + decimal).out);
            // every line of the weather file but its header is a day of the season
            EXPECT_EQ(got.size(), lines(readBytes(weatherFile(c.weather))).size() - 1);
            ASSERT_GE(expected.size(), 90u);
            // The weather file may run past the example's harvest, so the import may have more
            // days. Only the example's days are compared, and there must be at least 90 of them.
            ASSERT_GE(got.size(), expected.size());
            for (std::size_t day = 0; day < expected.size(); ++day)
                ASSERT_EQ(got[day], expected[day]) << "day " << day + 1;
            if (!decimal.empty()) {
                EXPECT_THAT(got[0], ::testing::HasSubstr(","));  // e.g. "7,2"
            }
        }
    }
}

TEST_F(Batch, ImportTakesACropAndAStartDate) {
    const std::string weather = weatherFile("foggia_trial_2005.csv").string();
    const fs::path plain = dir_ / "plain.sim", crop = dir_ / "crop.sim", moved = dir_ / "moved.sim",
                   movedIso = dir_ / "moved-iso.sim";
    ASSERT_EQ(run("import " + weather + " " + plain.string()).status, 0);
    const Result withCrop = run("import " + weather + " " + crop.string() + " --crop PatataComune.txt");
    ASSERT_EQ(withCrop.status, 0) << withCrop.err;
    ASSERT_EQ(run("import " + weather + " " + moved.string() + " --start 01/03/2005").status, 0);
    ASSERT_EQ(run("import " + weather + " " + movedIso.string() + " --start 2005-03-01").status, 0);

    // the crop's name and its eight plant parameters, as the crop menu puts them in
    EXPECT_THAT(readBytes(plain), ::testing::Not(::testing::StartsWith("patata comune\r\n")));
    // With --crop, the file begins with the crop name, the first date and the day count, 109 days
    // from 28/04/2005.
    EXPECT_THAT(readBytes(crop), ::testing::StartsWith("patata comune\r\n28/04/2005\r\n 109 \r\n"));
    EXPECT_THAT(readBytes(crop),
                ::testing::HasSubstr("********\r\n2\r\n30\r\n400\r\n1000\r\n1800\r\n0.5\r\n1.15\r\n65\r\n*****"));

    // the days keep their weather and follow the new first day
    EXPECT_EQ(readBytes(movedIso), readBytes(moved));
    const auto before = dayWeather(run("run " + plain.string()).out);
    const auto after = dayWeather(run("run " + moved.string()).out);
    ASSERT_EQ(after.size(), before.size());
    // 109 days from 2005-03-01 end on 2005-06-17, since March has 31 days, April 30 and May 31.
    ASSERT_EQ(after.size(), 109u);
    EXPECT_THAT(after.front(), ::testing::StartsWith("2005-03-01|"));
    EXPECT_THAT(after.back(), ::testing::StartsWith("2005-06-17|"));  // 109 days on
    for (std::size_t day = 0; day < after.size(); ++day)
        EXPECT_EQ(after[day].substr(10), before[day].substr(10)) << "day " << day + 1;
}

TEST_F(Batch, ImportRefusesBadWeatherAndArgumentsWithExitTwo) {
    const std::string weather = weatherFile("foggia_trial_2005.csv").string();
    const std::string gap = write("gap.csv",
                                  "data;pioggia;tmin;tmax\r\n28/04/2005;0;7,2;27,7\r\n"
                                  "29/04/2005;0;10,4;23,6\r\n01/05/2005;0;8,8;23,2\r\n")
                                .string();
    const std::string out = (dir_ / "out.sim").string();
    const struct {
        std::string args;
        std::vector<std::string> gist;
    } cases[] = {
        {"import " + gap + " " + out, {gap, "(riga 4)", "manca il giorno 30/04/2005"}},
        {"import " + (dir_ / "none.csv").string() + " " + out, {"none.csv", "il file non esiste"}},
        {"import " + weather, {"import vuole il file meteo e il file .sim"}},
        {"import " + weather + " " + out + " --crop patata.txt", {"patata.txt"}},
        {"import " + weather + " " + out + " --start 30/02/2005", {"--start", "30/02/2005"}},
        {"import " + weather + " " + out + " --ticked 1", {"import non accetta --ticked"}},
        {"import " + weather + " " + out + " --settings " + dir_.string(), {"rivolo.ini"}},
        {"import " + gap + " " + gap, {"il file meteo stesso"}},
        {"run " + example("patata_comune_foggia_2005.sim").string() + " --start 01/03/2005", {"--start"}},
    };
    // Every case must exit 2, print nothing on stdout, carry each piece of its gist on stderr and
    // leave out.sim unwritten. This includes importing the weather file onto itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        for (const std::string& piece : c.gist) EXPECT_THAT(r.err, ::testing::HasSubstr(piece));
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_THAT(readBytes(gap), ::testing::StartsWith("data;pioggia"));  // never written over

    const Result badFolder = run("import " + weather + " " + (dir_ / "missing" / "x.sim").string());
    EXPECT_EQ(badFolder.status, 2);
    EXPECT_THAT(badFolder.err, ::testing::HasSubstr("Impossibile salvare il file"));

    const Result help = run("--help");
    EXPECT_THAT(help.out, ::testing::HasSubstr("tervo-batch import METEO.csv OUT.sim"));
}

TEST_F(Batch, ImportStoppedByTheEtpCheckExitsThreeAndWritesNothing) {
    // Comma-separated with ISO dates; the second day's maximum of 46 stops the import with exit 3.
    const std::string hot =
        write("hot.csv", "date,rain,tmin,tmax\n2005-07-01,0,20,38\n2005-07-02,0,24,46\n2005-07-03,0,22,40\n").string();
    const fs::path fresh = dir_ / "fresh.sim";
    const fs::path existing = write("existing.sim", "what was there\r\n");
    for (const fs::path& target : {fresh, existing}) {
        SCOPED_TRACE(target.string());
        const std::string before = fs::exists(target) ? readBytes(target) : "";
        const Result r = run("import " + hot + " " + target.string());
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        // The message holds a backslash and an r as two characters, not a carriage return,
        // followed by the date of the failing day.
        EXPECT_THAT(r.err, ::testing::HasSubstr("MSG\tRivolo error\tTemperatura massima superiore a 45 °C. Correggere!"
                                                "\\r  Errore in data 02/07/2005"));
        // The new file must not exist afterwards, and the existing one must keep its bytes.
        EXPECT_EQ(fs::exists(target), target == existing);
        if (fs::exists(target)) {
            EXPECT_EQ(readBytes(target), before);
        }
    }
    std::size_t leftovers = 0;  // no temporary file either
    // Anything other than the CSV inputs, the existing file and the two output captures counts as
    // left behind, fresh.sim included.
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().extension() != ".csv" && entry.path() != existing && entry.path().filename() != "stdout" &&
            entry.path().filename() != "stderr")
            ++leftovers;
    EXPECT_EQ(leftovers, 0u);
}

}  // namespace

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// The records of a file export wrote: a byte-order mark, then RFC 4180 text
// with CR LF line ends.
std::vector<std::vector<std::string>> exported(const fs::path& path, char separator) {
    // These checks use EXPECT, so a missing mark or a parse error is reported while the records
    // are still returned to the caller.
    const std::string bytes = readBytes(path);
    EXPECT_EQ(bytes.substr(0, kBom.size()), kBom);
    const auto read = tervo::testing::readCsv(std::string_view(bytes).substr(kBom.size()), separator, "\r\n");
    EXPECT_EQ(read.error, "");
    return read.records;
}

// The records of what run or summary printed.
std::vector<std::vector<std::string>> printed(const std::string& out) {
    const auto read = tervo::testing::readCsv(out, ',', "\n");
    EXPECT_EQ(read.error, "");
    return read.records;
}

// export writes, day for day, the cells run prints and the reasons of --why,
// in the separator and decimal form the option asks for.
TEST_F(Batch, ExportWritesTheDaysRunPrintsForASpreadsheet) {
    const std::string season = example("patata_precoce_tunisi_1996.sim").string();  // two blocked days
    const struct {
        const char* option;
        char separator;
        char decimal;
    } cases[] = {{"", ',', '.'}, {" --decimal-comma", ';', ','}};
    // --decimal-comma makes the export use ';' between cells and ',' in numbers; the default is
    // ',' and '.'.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option[0] ? c.option : "decimal point");
        const fs::path csv = dir_ / "giorni.csv";
        const Result r = run("export " + season + " " + csv.string() + c.option);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const std::string bytes = readBytes(csv);
        EXPECT_THAT(bytes, ::testing::StartsWith(kBom + "Data" + c.separator + "Pioggia" + c.separator + "Tmin"));
        EXPECT_THAT(bytes, ::testing::HasSubstr(std::string(1, c.separator) + "Profondità radici" + c.separator));

        const auto rows = exported(csv, c.separator);
        const auto days = printed(run("run " + season + " --why" + c.option).out);
        ASSERT_GE(days.size(), 3u);
        // run prints two final lines more, so the export has two rows fewer. Export columns 1 to
        // 15 match run --why columns 2 to 16. "sì" stands for run's blocked "1", and the reason
        // comes from run's last column.
        ASSERT_EQ(rows.size(), days.size() - 2);  // run adds the loss and the result message
        ASSERT_EQ(rows[0].size(), 18u);
        EXPECT_EQ(rows[0][15], "Consiglio irriguo");
        EXPECT_EQ(rows[0][16], "Irrigazione bloccata");
        EXPECT_EQ(rows[0][17], "Motivo del consiglio");
        // The export writes the date as dd/mm/yyyy where run prints ISO, so column 0 is checked
        // apart from the rest.
        EXPECT_EQ(rows[1][0], "20/01/1996");
        EXPECT_EQ(days[1][1], "1996-01-20");
        int blocked = 0, decimals = 0;
        for (std::size_t day = 1; day < rows.size(); ++day) {
            const auto& got = rows[day];
            const auto& want = days[day];
            ASSERT_EQ(got.size(), 18u) << "day " << day;
            ASSERT_EQ(want.size(), 20u) << "day " << day;
            for (std::size_t col = 1; col <= 15; ++col)
                ASSERT_EQ(got[col], want[col + 1]) << "day " << day << ", " << rows[0][col];
            EXPECT_EQ(got[16], want[17] == "1" ? "sì" : "") << "day " << day;
            EXPECT_EQ(got[17], want[19]) << "day " << day;
            blocked += want[17] == "1";
            // Column 4 is ETp, and at least one of its cells must carry the decimal sign the
            // option asks for.
            decimals += got[4].find(c.decimal) != std::string::npos;
        }
        EXPECT_EQ(blocked, 2);
        EXPECT_GT(decimals, 0);
    }
}

// With --summary, the run is stored as summary stores it and its column of
// the summary is written.
TEST_F(Batch, ExportSummaryWritesTheColumnSummaryPrints) {
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const struct {
        const char* option;
        char separator;
    } cases[] = {{"", ','}, {" --decimal-comma", ';'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option[0] ? c.option : "decimal point");
        const fs::path csv = dir_ / "sintesi.csv";
        const Result r = run("export " + season + " " + csv.string() + " --summary --ticked 1" + c.option);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto rows = exported(csv, c.separator);
        const auto summary = printed(run("summary " + season + " --ticked 1" + c.option).out);
        ASSERT_EQ(rows.size(), 28u);
        ASSERT_EQ(summary.size(), 28u);
        // The export keeps only the label and value columns of summary's rows, under the header
        // Voce and Simulazione 1.
        EXPECT_EQ(rows[0], (std::vector<std::string>{"Voce", "Simulazione 1"}));
        for (std::size_t row = 1; row < rows.size(); ++row)
            EXPECT_EQ(rows[row], (std::vector<std::string>{summary[row][1], summary[row][2]})) << "row " << row;
        EXPECT_EQ(rows[7][1], "ETP");
    }
    // Reads the last file written, the decimal-comma one: its third row's value must have no
    // decimal point.
    EXPECT_EQ(exported(dir_ / "sintesi.csv", ';')[3][1].find('.'), std::string::npos);  // "233,5", not "233.5"
}

// A check that stops the balance leaves nothing written: no new file, and an
// old one as it was.
TEST_F(Batch, ExportStoppedByABalanceCheckExitsThreeAndWritesNothing) {
    std::string bytes = readBytes(example("patata_comune_foggia_2005.sim"));
    const std::size_t soil = bytes.find("********\r\n", bytes.find("********\r\n") + 10) + 10;
    bytes.replace(soil, bytes.find("\r\n", soil) - soil, "60");
    const std::string wet = write("wet.sim", bytes).string();
    const fs::path fresh = dir_ / "fresh.csv";
    const fs::path existing = write("existing.csv", "what was there\r\n");
    // Each target is tried with the daily export and with --summary; neither may create the new
    // file or change the old one.
    for (const fs::path& target : {fresh, existing}) {
        for (const char* option : {"", " --summary"}) {
            SCOPED_TRACE(target.filename().string() + option);
            const std::string before = fs::exists(target) ? readBytes(target) : "";
            const Result r = run("export " + wet + " " + target.string() + option);
            EXPECT_EQ(r.status, 3);
            EXPECT_EQ(r.out, "");
            EXPECT_THAT(r.err, ::testing::HasSubstr("MSG\tcapacità di campo errata\t"));
            EXPECT_EQ(fs::exists(target), target == existing);
            if (fs::exists(target)) {
                EXPECT_EQ(readBytes(target), before);
            }
        }
    }
}

TEST_F(Batch, ExportRefusesBadArgumentsAndUnwritableFilesWithExitTwo) {
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const std::string copy = write("copia.sim", readBytes(season)).string();
    const std::string out = (dir_ / "out.csv").string();
    const struct {
        std::string args;
        std::string gist;
    } cases[] = {
        {"export " + season, "export vuole il file .sim e il file .csv"},
        {"export " + season + " " + out + " altro.csv", "export vuole il file .sim e il file .csv"},
        {"export " + season + " ''", "export vuole il nome del file .csv"},
        {"export " + (dir_ / "missing.sim").string() + " " + out, "missing.sim"},
        {"export " + season + " " + out + " --start 01/05/2005", "export non accetta --start"},
        {"export " + season + " " + out + " --method 12", "--method vuole un metodo da 0 a 11"},
        {"export " + copy + " " + copy, "il file .csv da scrivere è il file .sim stesso"},
        {"export " + season + " " + (dir_ / "missing" / "x.csv").string(),
         "MSG\tRivolo - errore\tImpossibile salvare il file \"" + (dir_ / "missing" / "x.csv").string() + "\": "},
        {"export " + season + " " + dir_.string(), "è una cartella, non un file"},
        {"run " + season + " --summary", "run non accetta --summary"},
        {"summary " + season + " --summary", "summary non accetta --summary"},
        {"import " + weatherFile("foggia_trial_2005.csv").string() + " " + (dir_ / "x.sim").string() + " --summary",
         "import non accetta --summary"},
    };
    // Every case is exit 2 with no stdout and its gist on stderr, and neither out.csv nor x.sim
    // may appear. --summary is refused by run, summary and import alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.gist));
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(dir_ / "x.sim"));
    }
    EXPECT_EQ(readBytes(copy), readBytes(season));  // the season was not written over

    const Result help = run("--help");
    EXPECT_THAT(help.out, ::testing::HasSubstr("tervo-batch export FILE.sim OUT.csv [--summary]"));
}

// The options of run hold for export: --save saves the season after the
// export, as run saves it.
TEST_F(Batch, ExportTakesTheOptionsOfRun) {
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const fs::path csv = dir_ / "giorni.csv", saved = dir_ / "saved.sim";
    const Result r = run("export " + season + " " + csv.string() + " --ticked 4 --save " + saved.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = exported(csv, ',');
    // Column 15 of the export is the irrigation advice, which is column 16 of run.
    const auto days = printed(run("run " + season + " --ticked 4").out);
    ASSERT_EQ(rows.size(), days.size() - 2);
    for (std::size_t day = 1; day < rows.size(); ++day)
        ASSERT_EQ(rows[day][15], days[day][16]) << "day " << day;  // the advice of the fixed turn
    // The saved season run with no options must equal the ticked-4 run, and the next line shows
    // that ticked 4 differs from the default.
    EXPECT_EQ(run("run " + saved.string()).out, run("run " + season + " --ticked 4").out);
    EXPECT_NE(run("run " + season).out, run("run " + season + " --ticked 4").out);  // the option made a difference
}

}  // namespace

namespace tervo {
namespace {

// Batch and the other helpers are found from tervo's unnamed namespace through the global unnamed
// namespace that encloses it.
TEST_F(Batch, ReportWritesTheSeasonAsAPdfWithoutADisplay) {
    const std::string season = example("patata_comune_foggia_2005.sim").string();
    const fs::path pdf = dir_ / "relazione.pdf";
    const Result r = run("report " + season + " " + pdf.string() + " --decimal-comma");
    ASSERT_EQ(r.status, 0) << r.err;
    // The file must start with the PDF signature, and nothing is printed on stdout.
    EXPECT_EQ(readBytes(pdf).rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(r.out.empty());

    // a Tmax of 46 on day 1 stops the balance: exit 3 and no report
    std::string text = readBytes(example("patata_comune_foggia_2005.sim"));
    std::size_t day1 = 0;
    for (int line = 0; line < 3; ++line) day1 = text.find("\r\n", day1) + 2;
    // Day 1 becomes rain 0, Tmin 10 and Tmax 46 on the fourth line. The stopped balance must exit
    // 3 and create no PDF.
    text.replace(day1, text.find("\r\n", day1) - day1, "0\t10\t46");
    const fs::path hot = write("caldo.sim", text);
    const fs::path none = dir_ / "niente.pdf";
    const Result stopped = run("report " + hot.string() + " " + none.string());
    EXPECT_EQ(stopped.status, 3) << stopped.err;
    EXPECT_FALSE(fs::exists(none));
    EXPECT_EQ(run("report " + season).status, 2);  // no PDF named
}

}  // namespace
}  // namespace tervo
