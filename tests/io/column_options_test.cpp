/*
 * Tests how ten column option rows, each a label and a flag, decide which optional daily columns
 * the grid shows and how wide they are. They also test how those rows travel to and from the
 * options file in the program folder. withFlags builds options from the defaults with chosen
 * flags, and the fixtures give each test a temporary folder and a recording user interface that
 * collects messages. The tests expect loading to read the file and then write it back, falling to
 * the defaults when it does not read, with one error message when the write fails. The panel tests
 * check that startup fills both the panel and the applied options, while edits reach the grid and
 * the file only on confirmation.
 */
#include "io/column_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_writer.h"
#include "io/cp1252.h"
#include "support/document_input.h"
#include "support/files.h"
#include "support/recording_listener.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using ::testing::StartsWith;
using testing::writeBytes;

// The file the program writes when it has no options of its own.
const std::string kDefaultFile =
    "Kc,1\r\nETm,1\r\nETr,1\r\nProfondit\xE0 radici,1\r\n% vol.,1\r\ndeficit mm,1\r\nIrr. netta,1\r\n"
    "GDD cum,1\r\nPercolazione,1\r\nirrigazioni effettuate,1\r\n";

// Starts from the defaults so every label stays the default one. Rows are numbered from 1 while
// the flag array is indexed from 0, so flags[0] goes to row 1.
ColumnOptions withFlags(const std::array<int, kColumnOptionRows>& flags) {
    ColumnOptions options = defaultColumnOptions();
    for (int row = 1; row <= kColumnOptionRows; ++row) options.rows[row].flag = flags[row - 1];
    return options;
}

// ------------------------------------------------------------ layout

TEST(ColumnLayoutTest, ShownColumnsWidthAndFont) {
    // Each case gives a total width and the expected result. The column width is the total divided
    // by the six always-shown columns plus the optional ones, rounded half to even: 9600 over 6 +
    // 2 gives 1200, 45 over 6 gives 7.5 and so 8, and 9004 over 7 gives 1286.29 and so 1286. The
    // heading size is 8 with up to two optional columns and 7 from three on.
    const struct {
        const char* what;
        std::array<int, kColumnOptionRows> flags;
        int total;
        int shown;
        int width;
        int font;
    } cases[] = {
        {"none shown", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9000, 0, 1500, 8},
        {"two shown", {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 9600, 2, 1200, 8},
        {"three shown", {1, 1, 0, 0, 0, 0, 0, 0, 0, 1}, 9000, 3, 1000, 7},
        {"all shown", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 16000, 10, 1000, 7},
        {"only 1 shows", {2, -1, 1, 32767, 0, 0, 0, 0, 0, 0}, 7000, 1, 1000, 8},
        {"6.5 rounds down to even", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 39, 0, 6, 8},
        {"7.5 rounds up to even", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 45, 0, 8, 8},
        {"8.5 over sixteen", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 136, 10, 8, 7},
        {"9.5 over sixteen", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 152, 10, 10, 7},
        {"not a half", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9004, 1, 1286, 8},  // 1286.29
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnLayout layout = computeColumnLayout(withFlags(c.flags), c.total);
        EXPECT_EQ(layout.shownOptional, c.shown);
        EXPECT_EQ(layout.columnWidthTwips, c.width);
        EXPECT_EQ(layout.headingFontSize, c.font);
        EXPECT_EQ(layout.headingFont, "Arial");
        for (int row = 1; row <= kColumnOptionRows; ++row)
            EXPECT_EQ(layout.shown[optionColumn(row)], c.flags[row - 1] == 1) << "row " << row;
        // Columns 0 to 4 and 15 belong to no option row and stay shown whatever the flags are.
        for (int column : {0, 1, 2, 3, 4, 15}) EXPECT_TRUE(layout.shown[column]) << "column " << column;
    }
}

// With rows 1 to 9 on and the tenth off, only the applied-irrigation column is hidden, so the
// tenth row governs that column alone.
TEST(ColumnLayoutTest, TheTenthRowGovernsAppliedIrrigationsOnly) {
    const ColumnLayout layout = computeColumnLayout(withFlags({1, 1, 1, 1, 1, 1, 1, 1, 1, 0}), 15000);
    std::array<bool, kDailyColumns> expected;
    expected.fill(true);
    expected[ColAppliedIrrigation] = false;
    EXPECT_EQ(layout.shown, expected);
}

// The results notice is exactly one message carrying this prompt and the program's title, and
// nothing else.
TEST(ColumnOptionsNotice, ResultsButtonSaysTheOptionIsOff) {
    RecordingUserInterface ui;
    showResultsNotice(ui);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{{"Usare il copia-incolla da Excel, l'opzione non è attiva", "Rivolo"}}));
}

// ------------------------------------------------------------ the file

class ColumnOptionsFile : public ::testing::Test {
   protected:
    // The options file inside this test's own temporary folder.
    fs::path file() const { return dir_ / kColumnOptionsFile; }
    // Lists the folder so a test can check that no temporary or extra file is left beside the
    // options file.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        return names;
    }

    tervo::testing::TempDir temp_{"tervo-coloption"};
    // dir_ is declared after temp_, and members initialise in declaration order, so temp_ already
    // exists when its path is taken.
    const fs::path dir_ = temp_.path();
    RecordingUserInterface ui_;
};

// Labels are kept exactly as read, including an empty one and trailing spaces. The byte \xE0 reads
// as "à", a flag of -1 is kept as it is, and writing the options back gives the same bytes.
TEST_F(ColumnOptionsFile, AFileOfPlainLabelsIsWrittenBackByteForByte) {
    const std::string bytes =
        "Coefficiente colturale,1\r\nETm,0\r\nETr,2\r\nProfondit\xE0 radici,1\r\n% vol.,-1\r\n"
        "deficit mm,1\r\n,1\r\nGDD cum,0\r\nPercolazione  ,1\r\nirrigazioni effettuate,1\r\n";
    writeBytes(file(), bytes);
    // Loading reads the file and then rewrites it; a file that reads gives no message.
    const ColumnOptions options = loadColumnOptions(dir_.string(), ui_);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(options.rows[1], (ColumnOption{"Coefficiente colturale", 1}));
    EXPECT_EQ(options.rows[4].label, "Profondità radici");
    EXPECT_EQ(options.rows[5].flag, -1);
    EXPECT_EQ(options.rows[7].label, "");
    EXPECT_EQ(options.rows[9].label, "Percolazione  ");
    EXPECT_EQ(readBytes(file()), bytes);
    // Only the options file remains, so the rewrite leaves no temporary file behind.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{kColumnOptionsFile});
}

// Flags are numbers rounded half to even: 0.5 gives 0, 1.5 and 2.5 give 2, and 0.6 and 1.4 give 1.
// Surrounding spaces and exponent form are accepted, and an empty flag reads as 0. Only the first
// ten rows are read, so the bad flag on "k" and the unclosed quote after it cause no error.
TEST_F(ColumnOptionsFile, FlagsRoundHalfToEvenAndWhatFollowsIsNotRead) {
    writeBytes(file(),
               "a,0.5\r\nb,1.5\r\nc,2.5\r\nd,0.6\r\ne,1.4\r\nf, 1 \r\ng,1e0\r\nh,\r\ni,1\r\nj,1\r\nk,xyz\r\n\"");
    ColumnOptions options;
    FileError error;
    ASSERT_TRUE(readColumnOptions(file().string(), options, error)) << error.message();
    const int expected[kColumnOptionRows] = {0, 2, 2, 1, 1, 1, 1, 0, 1, 1};
    for (int row = 1; row <= kColumnOptionRows; ++row) EXPECT_EQ(options.rows[row].flag, expected[row - 1]) << row;
}

// Characters that would break a comma-separated line are replaced on writing. A comma becomes a
// semicolon and a double quote a single quote, while a CR, an LF or a CR LF pair each becomes one
// space. The options read back must equal the originals, with only row 3's label changed to its
// written form.
TEST_F(ColumnOptionsFile, LabelsAreWrittenSoThatTheyReadBack) {
    const struct {
        const char* label;
        const char* written;
    } cases[] = {
        {"Kc, coefficiente", "Kc; coefficiente"},
        {"dice \"sì\"", "dice 'sì'"},
        {"\"virgolette\" all'inizio", "'virgolette' all'inizio"},
        {"due\r\nrighe", "due righe"},
        {"a\nb\rc", "a b c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ColumnOptions options = withFlags({1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
        options.rows[3].label = c.label;
        FileError error;
        ASSERT_TRUE(writeColumnOptions(file().string(), options, error)) << error.reason;

        ColumnOptions read;
        ASSERT_TRUE(readColumnOptions(file().string(), read, error)) << error.message();
        options.rows[3].label = c.written;
        EXPECT_EQ(read, options);
        const std::string bytes = readBytes(file());
        // Exactly one line break per row shows that no label split its line.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kColumnOptionRows);
    }
}

TEST_F(ColumnOptionsFile, LabelsWhoseCodePageBytesReadAsUtf8ReadBack) {
    ColumnOptions options = withFlags({1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
    // Each row gets a distinct plain label, so only row 3 carries the bytes that could pass for
    // UTF-8.
    for (int row = 1; row <= kColumnOptionRows; ++row) options.rows[row].label = "colonna " + std::to_string(row);
    // in the code page "Ã " is C3 A0, the UTF-8 of "à": the file would read as "Profondità"
    options.rows[3].label = "Profondit\u00C3\u00A0";
    FileError error;
    ASSERT_TRUE(writeColumnOptions(file().string(), options, error)) << error.reason;
    ColumnOptions read;
    ASSERT_TRUE(readColumnOptions(file().string(), read, error)) << error.message();
    EXPECT_EQ(read, options);
}

// Each case fails to read: no file, no bytes, nine rows instead of ten, a word for a flag, 40000
// past the 16-bit range, or rows without a flag. Loading then returns the defaults with no message
// and writes the default file over what was there.
TEST_F(ColumnOptionsFile, AFileThatDoesNotReadGivesTheDefaultsAndIsWrittenAgain) {
    const struct {
        const char* what;
        const char* content;  // nullptr: no file
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"nine rows", "Kc,1\r\nETm,1\r\nETr,1\r\nPr,1\r\nv,1\r\nd,1\r\nI,1\r\nG,1\r\nP,1\r\n"},
        {"a word for a flag", "Kc,1\r\nETm,s\xEC\r\nETr,1\r\nPr,1\r\nv,1\r\nd,1\r\nI,1\r\nG,1\r\nP,1\r\ni,1\r\n"},
        {"a flag beyond 16 bits", "Kc,1\r\nETm,40000\r\nETr,1\r\nPr,1\r\nv,1\r\nd,1\r\nI,1\r\nG,1\r\nP,1\r\ni,1\r\n"},
        {"no flags", "Kc\r\nETm\r\nETr\r\nPr\r\nv\r\nd\r\nI\r\nG\r\nP\r\ni\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first keeps the previous case's file from masking the missing-file
        // case.
        fs::remove(file());
        if (c.content) writeBytes(file(), c.content);
        RecordingUserInterface ui;
        EXPECT_EQ(loadColumnOptions(dir_.string(), ui), defaultColumnOptions());
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(readBytes(file()), kDefaultFile);
    }
}

TEST_F(ColumnOptionsFile, AFailedWriteIsOneMessage) {
    // a folder that does not exist fails for every user
    const std::string missing = (dir_ / "manca").string();
    // Even from a folder that does not exist, loading returns the defaults. The failed write gives
    // one error whose prompt begins with the folder, a slash and the file name.
    EXPECT_EQ(loadColumnOptions(missing, ui_), defaultColumnOptions());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].title, "Rivolo - errore");
    EXPECT_THAT(ui_.messages[0].prompt,
                StartsWith("Impossibile salvare il file \"" + missing + "/" + kColumnOptionsFile + "\": "));
    // Nothing is created in the parent folder.
    EXPECT_TRUE(folderEntries().empty());
}

// With the folder made read-only, loading still reads the existing file: row 1 has flag 0, so it
// is hidden. The rewrite fails with one message, and the old bytes and the folder listing stay as
// they were.
TEST_F(ColumnOptionsFile, AReadOnlyFolderKeepsItsFileAndGivesOneMessage) {
    const std::string old = "Kc,0\r\nETm,1\r\nETr,1\r\nPr,1\r\nv,1\r\nd,1\r\nI,1\r\nG,1\r\nP,1\r\ni,1\r\n";
    writeBytes(file(), old);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    {
        // A user such as root can still write to a read-only folder; the probe detects that and
        // skips the test instead of failing it.
        const fs::path probe = dir_ / "prova";
        if (std::ofstream(probe).good()) {
            fs::remove(probe);
            GTEST_SKIP() << "the folder stays writable for this user";
        }
    }
    // The folder is given with a trailing slash, yet the prompt must show the same path as file(),
    // with a single slash.
    const ColumnOptions options = loadColumnOptions(dir_.string() + "/", ui_);
    EXPECT_FALSE(options.rows[1].shown());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].title, "Rivolo - errore");
    EXPECT_THAT(ui_.messages[0].prompt, StartsWith("Impossibile salvare il file \"" + file().string() + "\": "));
    EXPECT_EQ(readBytes(file()), old);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{kColumnOptionsFile});

    RecordingUserInterface ui;
    // Saving into the same folder fails too and again gives exactly one message.
    EXPECT_FALSE(saveColumnOptions(dir_.string(), defaultColumnOptions(), ui));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ColumnOptionsFile, TheInstalledFileIsTheOneTheProgramWritesWithEveryColumnShown) {
    FileError error;
    ASSERT_TRUE(writeColumnOptions(file().string(), defaultColumnOptions(), error)) << error.reason;
    // The options file shipped in the packaging folder must be byte for byte the defaults as the
    // program writes them.
    EXPECT_EQ(readBytes(fs::path(TERVO_PACKAGING_DIR) / kColumnOptionsFile), readBytes(file()));
}

// ------------------------------------------------------------ the panel and the grid

class ColumnOptionsPanel : public ColumnOptionsFile {
   protected:
    // Points the document's program directory, with a trailing slash, at the test folder, so the
    // panel reads and writes its file there.
    void SetUp() override { DocumentWriter(doc_).programDirectory() = dir_.string() + "/"; }

    SimulationDocument doc_;
};

// Startup copies the file into both the panel and the applied options and leaves the file bytes
// unchanged. The flag 2 on row 9 is kept in the options, but its panel cell shows "0" because only
// 1 shows a column. Listeners get a reset of the options table and a column layout change, and the
// document is not marked modified.
TEST_F(ColumnOptionsPanel, StartUpPutsTheFileIntoThePanelAndTheGrid) {
    const std::string bytes = "Kc,1\r\nETm,0\r\nETr,1\r\nPr,1\r\nv,1\r\nd,1\r\nI,1\r\nG,1\r\nP,2\r\ni,1\r\n";
    writeBytes(file(), bytes);
    testing::RecordingListener listener(doc_);

    startColumnOptions(doc_, ui_);

    EXPECT_TRUE(ui_.messages.empty());
    const ColumnOptions& panel = doc_.columnOptionsPanel().options();
    EXPECT_EQ(panel.rows[2], (ColumnOption{"ETm", 0}));
    EXPECT_EQ(panel.rows[9], (ColumnOption{"P", 2}));
    EXPECT_EQ(doc_.appliedColumnOptions(), panel);
    EXPECT_EQ(doc_.columnOptionsPanel().text(2, 1), "ETm");
    EXPECT_EQ(doc_.columnOptionsPanel().text(2, 2), "0");
    EXPECT_EQ(doc_.columnOptionsPanel().text(9, 2), "0");  // only 1 shows the column
    EXPECT_EQ(readBytes(file()), bytes);
    EXPECT_NE(std::find(listener.changes.begin(), listener.changes.end(), Change::reset(TableId::ColumnOptions)),
              listener.changes.end());
    EXPECT_NE(std::find(listener.changes.begin(), listener.changes.end(), Change::scalarChanged(Scalar::ColumnLayout)),
              listener.changes.end());
    EXPECT_FALSE(doc_.modified());
}

TEST_F(ColumnOptionsPanel, StartUpWithoutAFileShowsEveryColumnAndWritesTheFile) {
    // Without a file, startup uses the defaults for both panel and grid and writes the default
    // file.
    startColumnOptions(doc_, ui_);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(doc_.columnOptionsPanel().options(), defaultColumnOptions());
    EXPECT_EQ(doc_.appliedColumnOptions(), defaultColumnOptions());
    EXPECT_EQ(readBytes(file()), kDefaultFile);
}

TEST_F(ColumnOptionsPanel, TheGridFollowsThePanelOnlyOnOk) {
    startColumnOptions(doc_, ui_);
    // Typing 0 in the flag column changes only the panel; the applied options and the file keep
    // the defaults until confirmation.
    testing::type(doc_, TableId::ColumnOptions, 3, 2, "0");
    testing::type(doc_, TableId::ColumnOptions, 10, 2, "0");
    EXPECT_FALSE(doc_.columnOptionsPanel().options().rows[3].shown());
    EXPECT_TRUE(doc_.appliedColumnOptions().rows[3].shown());  // not yet applied
    EXPECT_EQ(readBytes(file()), kDefaultFile);
    // the labels are not edited in the panel
    EXPECT_FALSE(doc_.edit(TableId::ColumnOptions, 3, 1, "altro", ui_));
    // A flag that is not a number is refused as well.
    EXPECT_FALSE(doc_.edit(TableId::ColumnOptions, 3, 2, "forse", ui_));

    testing::RecordingListener listener(doc_);
    // Confirming copies the panel into the applied options, sends exactly one column layout change
    // and writes the file.
    EXPECT_TRUE(confirmColumnOptions(doc_, ui_));
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(doc_.appliedColumnOptions(), doc_.columnOptionsPanel().options());
    EXPECT_FALSE(doc_.appliedColumnOptions().rows[3].shown());
    EXPECT_FALSE(doc_.appliedColumnOptions().rows[10].shown());
    EXPECT_EQ(listener.changes, std::vector<Change>{Change::scalarChanged(Scalar::ColumnLayout)});
    // The total width here is arbitrary, since only which columns show is checked: row 3 governs
    // the ETr column and row 10 the applied irrigations.
    const ColumnLayout layout = computeColumnLayout(doc_.appliedColumnOptions(), 12000);
    EXPECT_FALSE(layout.shown[ColEtr]);
    EXPECT_FALSE(layout.shown[ColAppliedIrrigation]);

    ColumnOptions written;
    FileError error;
    ASSERT_TRUE(readColumnOptions(file().string(), written, error)) << error.message();
    EXPECT_EQ(written, doc_.appliedColumnOptions());
    EXPECT_FALSE(doc_.modified());  // the columns are not part of the season
}

TEST_F(ColumnOptionsPanel, OkAppliesThePanelEvenWhenTheFileCannotBeWritten) {
    // A missing folder makes the write fail. Confirm returns false with one error message, yet the
    // grid already uses the panel's options and nothing is created.
    DocumentWriter(doc_).programDirectory() = (dir_ / "manca").string() + "/";
    testing::type(doc_, TableId::ColumnOptions, 1, 2, "0");
    EXPECT_FALSE(confirmColumnOptions(doc_, ui_));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].title, "Rivolo - errore");
    EXPECT_FALSE(doc_.appliedColumnOptions().rows[1].shown());
    EXPECT_TRUE(folderEntries().empty());
}

}  // namespace
}  // namespace tervo
