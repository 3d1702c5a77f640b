// The program folder and the user's own folder: whose settings are read and
// where the column choice is kept.
#include "io/program_folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "io/column_options.h"
#include "io/settings_files.h"
#include "support/document_input.h"
#include "support/files.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::readBytes;
using ::testing::StartsWith;
using testing::writeBytes;

// What the program writes when it has no options of its own.
const std::string kDefaultFile =
    "Kc,1\r\nETm,1\r\nETr,1\r\nProfondit\xE0 radici,1\r\n% vol.,1\r\ndeficit mm,1\r\nIrr. netta,1\r\n"
    "GDD cum,1\r\nPercolazione,1\r\nirrigazioni effettuate,1\r\n";
// A choice of the user's: Kc hidden.
const std::string kNoKcFile =
    "Kc,0\r\nETm,1\r\nETr,1\r\nProfondit\xE0 radici,1\r\n% vol.,1\r\ndeficit mm,1\r\nIrr. netta,1\r\n"
    "GDD cum,1\r\nPercolazione,1\r\nirrigazioni effettuate,1\r\n";

// Its latitude, 45.5, differs from the shipped file's 40.6, so a test can tell which file was
// read.
constexpr const char* kUserIni =
    "Il mio campo\r\n45.5, latitudine\r\n10, altitudine\r\n0.0023, coefficiente\r\n17.8, termine\r\n0.5, esponente\r\n";

std::string methodsText() {
    std::string text;
    // Writes one line per method, each named by its number. A first method named "Metodo 1"
    // therefore shows that the user's file was read.
    for (int i = 1; i <= kMethodCount; ++i) text += "Metodo " + std::to_string(i) + ",0.8\r\n";
    return text;
}

TEST(FolderIsWritable, AFolderThatIsThereAndNothingElse) {
    tervo::testing::TempDir temp{"tervo-writable"};
    writeBytes(temp.path() / "file", "x");
    // Only an existing directory counts: a missing path, a regular file and a path under a file
    // all give false.
    EXPECT_TRUE(folderIsWritable(temp.path().string()));
    EXPECT_FALSE(folderIsWritable((temp.path() / "manca").string()));
    EXPECT_FALSE(folderIsWritable((temp.path() / "file").string()));
    EXPECT_FALSE(folderIsWritable((temp.path() / "file" / "sotto").string()));
}

class Folders : public ::testing::Test {
   protected:
    void SetUp() override {
        // Only the program folder is filled, with the shipped settings and methods files and the
        // default column choice, so each test starts as a new user with no folder of their own.
        fs::create_directories(program_);
        for (const char* name : {kSettingsFile, kMethodsFile})
            fs::copy_file(fs::path(TERVO_DATA_DIR) / name, program_ / name);
        writeBytes(program_ / kColumnOptionsFile, kDefaultFile);
    }
    // The writability of the program folder as the test says, whoever runs it.
    ProgramFolders folders(bool programWritable) const {
        // The third member decides whether a folder is writable. Here it ignores the path and
        // returns the test's answer, so the outcome does not depend on the permissions of whoever
        // runs the test.
        return {program_.string(), user_.string(), [programWritable](const std::string&) { return programWritable; }};
    }
    void writeUserFile(const char* name, const std::string& bytes) const {
        fs::create_directories(user_);
        writeBytes(user_ / name, bytes);
    }
    fs::path programFile(const char* name) const { return program_ / name; }
    fs::path userFile(const char* name) const { return user_ / name; }

    // Declared before program_ and user_ because members are initialised in declaration order, and
    // both paths are built from temp_.path().
    tervo::testing::TempDir temp_{"tervo-folders"};
    const fs::path program_ = temp_.path() / "programma";
    // not there before a first start, as for a new user
    const fs::path user_ = temp_.path() / "config" / "Rivolo";
    RecordingUserInterface ui_;
};

TEST_F(Folders, WhichFileIsReadAndWhichIsWritten) {
    const struct {
        const char* what;
        bool userFolder;
        bool userCopy;
        bool programWritable;
        bool readsUsers;
        bool writesUsers;
    } cases[] = {
        {"no user folder", false, false, true, false, false},
        {"no user folder, read-only program", false, false, false, false, false},
        {"no user copy", true, false, true, false, false},
        {"no user copy, read-only program", true, false, false, false, true},
        {"a user copy", true, true, true, true, true},
        {"a user copy, read-only program", true, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no user folder at all. A copy is written only where the case asks
        // for one.
        fs::remove_all(user_);
        if (c.userCopy) writeUserFile(kColumnOptionsFile, kNoKcFile);
        ProgramFolders f = folders(c.programWritable);
        // Clearing the user path stands for having no user folder.
        if (!c.userFolder) f.user.clear();
        const std::string program = programFile(kColumnOptionsFile).string();
        const std::string user = userFile(kColumnOptionsFile).string();
        EXPECT_EQ(f.userHas(kColumnOptionsFile), c.userCopy);
        EXPECT_EQ(f.settingsPath(kColumnOptionsFile), c.readsUsers ? user : program);
        EXPECT_EQ(f.writablePath(kColumnOptionsFile), c.writesUsers ? user : program);
    }
}

TEST_F(Folders, TheUsersSettingsFilesWin) {
    const struct {
        const char* what;
        bool userIni;
        bool userMethods;
        float latitude;
        const char* firstMethod;
    } cases[] = {
        {"none of the user's", false, false, 40.6f, "Rotolone (aspersione semovente)"},
        {"the user's rivolo.ini", true, false, 45.5f, "Rotolone (aspersione semovente)"},
        {"the user's irrmet.txt", false, true, 40.6f, "Metodo 1"},
        {"both the user's", true, true, 45.5f, "Metodo 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(user_);
        fs::create_directories(user_);
        if (c.userIni) writeUserFile(kSettingsFile, kUserIni);
        if (c.userMethods) writeUserFile(kMethodsFile, methodsText());
        SimulationDocument doc;
        FileError error;
        ASSERT_TRUE(startUp(doc, folders(true), ui_, error)) << error.message();
        EXPECT_EQ(doc.etpSettings().latitude, c.latitude);
        EXPECT_EQ(doc.irrigationMethods()[0].name, c.firstMethod);
        // Both folders are reported with a trailing slash.
        EXPECT_EQ(doc.programDirectory(), program_.string() + "/");
        EXPECT_EQ(doc.userDirectory(), user_.string() + "/");
    }
    // Checked after the loop, so none of the four starts showed a message.
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Folders, ABadUserFileIsReportedByItsOwnName) {
    const struct {
        const char* name;
        std::string bytes;
        const char* mentioned;
    } cases[] = {
        {kSettingsFile, "Il mio campo\r\nnord, latitudine\r\n", "campo 2"},
        {kMethodsFile, "Goccia,0.9\r\n", "metodo 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(user_);
        writeUserFile(c.name, c.bytes);
        SimulationDocument doc;
        FileError error;
        // the program's good copy does not stand in for it
        EXPECT_FALSE(startProgram(doc, folders(true), ui_, error));
        // The error names the user's file and never mentions the program folder.
        EXPECT_EQ(error.file, userFile(c.name).string());
        EXPECT_THAT(error.reason, HasSubstr(c.mentioned));
        EXPECT_THAT(error.message(), HasSubstr(userFile(c.name).string()));
        EXPECT_THAT(error.message(), Not(HasSubstr(program_.string())));
    }
}

TEST_F(Folders, AReadOnlyProgramFolderKeepsTheColumnsInTheUsersFolder) {
    {
        SimulationDocument doc;
        FileError error;
        ASSERT_TRUE(startProgram(doc, folders(false), ui_, error)) << error.message();
        // a first start: the program's copy read, the user's made
        EXPECT_EQ(readBytes(userFile(kColumnOptionsFile)), kDefaultFile);
        // Row 1, column 2 is the shown flag of the first option, Kc, so typing 0 makes the user's
        // file match kNoKcFile.
        testing::type(doc, TableId::ColumnOptions, 1, 2, "0");
        EXPECT_TRUE(confirmColumnOptions(doc, folders(false), ui_));
        EXPECT_EQ(readBytes(userFile(kColumnOptionsFile)), kNoKcFile);
    }
    SimulationDocument next;
    FileError error;
    ASSERT_TRUE(startProgram(next, folders(false), ui_, error)) << error.message();
    // A new start reads the user's copy, so Kc stays hidden while the next row is shown, and the
    // program's file is never written.
    EXPECT_FALSE(next.appliedColumnOptions().rows[1].shown());
    EXPECT_TRUE(next.appliedColumnOptions().rows[2].shown());
    EXPECT_EQ(readBytes(programFile(kColumnOptionsFile)), kDefaultFile);
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Folders, AWritableProgramFolderKeepsTheColumnsWhileTheUserHasNone) {
    SimulationDocument doc;
    FileError error;
    ASSERT_TRUE(startProgram(doc, folders(true), ui_, error)) << error.message();
    testing::type(doc, TableId::ColumnOptions, 1, 2, "0");
    EXPECT_TRUE(confirmColumnOptions(doc, folders(true), ui_));
    EXPECT_EQ(readBytes(programFile(kColumnOptionsFile)), kNoKcFile);
    // With a writable program folder and no user copy, the program's file is written and no user
    // folder is created.
    EXPECT_FALSE(fs::exists(user_));  // nothing made for the user
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Folders, TheUsersColumnsWinAndTheWindowsOkKeepsThemThere) {
    writeUserFile(kColumnOptionsFile, kNoKcFile);
    SimulationDocument doc;
    FileError error;
    ASSERT_TRUE(startProgram(doc, folders(true), ui_, error)) << error.message();
    EXPECT_FALSE(doc.appliedColumnOptions().rows[1].shown());
    testing::type(doc, TableId::ColumnOptions, 1, 2, "1");
    // the window's O.K. knows only the document: the folders it started with
    EXPECT_TRUE(confirmColumnOptions(doc, ui_));
    EXPECT_EQ(readBytes(userFile(kColumnOptionsFile)), kDefaultFile);
    writeBytes(programFile(kColumnOptionsFile), kNoKcFile);
    EXPECT_TRUE(confirmColumnOptions(doc, ui_));
    // The program's file, changed by hand in the meantime, stays as it was because the user's copy
    // takes priority.
    EXPECT_EQ(readBytes(programFile(kColumnOptionsFile)), kNoKcFile);  // left alone
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Folders, AUserCopyThatDoesNotReadGivesWayToTheProgramsAndIsMadeGood) {
    // A user copy with a single line does not read. The program's copy is used instead and then
    // written over the user's.
    writeUserFile(kColumnOptionsFile, "Kc,1\r\n");
    writeBytes(programFile(kColumnOptionsFile), kNoKcFile);
    const ColumnOptions options = loadColumnOptions(folders(true), ui_);
    EXPECT_FALSE(options.rows[1].shown());
    EXPECT_EQ(readBytes(userFile(kColumnOptionsFile)), kNoKcFile);
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Folders, AUserFolderThatCannotBeMadeIsOneMessageNamingTheUsersFile) {
    // A regular file named config keeps the user folder from being made. The load then falls back
    // to the defaults and shows exactly one message, naming the user's path.
    writeBytes(temp_.path() / "config", "a file where the folder should be");
    const ColumnOptions options = loadColumnOptions(folders(false), ui_);
    EXPECT_EQ(options, defaultColumnOptions());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].title, "Rivolo - errore");
    EXPECT_THAT(ui_.messages[0].prompt,
                StartsWith("Impossibile salvare il file \"" + userFile(kColumnOptionsFile).string() + "\": "));
    EXPECT_EQ(readBytes(programFile(kColumnOptionsFile)), kDefaultFile);
}

TEST_F(Folders, AProgramFolderMadeReadOnlyOnDiskSendsTheColumnsToTheUser) {
    // Takes write permission away from everyone. The probe below skips the test when the folder
    // can still be written, as it can for some users.
    fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    {
        const fs::path probe = program_ / "prova";
        if (std::ofstream(probe).good()) {
            fs::remove(probe);
            GTEST_SKIP() << "the folder stays writable for this user (the cases above stand in for it)";
        }
    }
    // No writability function is given, so whether the folder can be written is decided by its
    // actual state on disk, and the defaults are written to the user's folder.
    EXPECT_EQ(loadColumnOptions(ProgramFolders{program_.string(), user_.string(), {}}, ui_), defaultColumnOptions());
    EXPECT_EQ(readBytes(userFile(kColumnOptionsFile)), kDefaultFile);
    EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
}  // namespace tervo
