// Saving never harms what stands at the target or beside it: only a regular
// file is replaced, through a symbolic link its target is, a read-only file
// is refused, and no temporary file outlives a save, even a killed one.
#include "io/safe_write.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/files.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

class SafeWrite : public ::testing::Test {
   protected:
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    std::vector<std::string> entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> entries() const { return entries(dir_.path()); }

    testing::TempDir dir_{"tervo-write"};
    FileError error;
};

TEST_F(SafeWrite, ReplacesARegularFileAndKeepsItsPermissions) {
    writeBytes(path("a.sim"), "vecchio");
    fs::permissions(path("a.sim"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeReplacing(path("a.sim"), "nuovo", error)) << error.reason;
    EXPECT_EQ(readBytes(path("a.sim")), "nuovo");
    EXPECT_EQ(fs::status(path("a.sim")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), std::vector<std::string>{"a.sim"});
}

TEST_F(SafeWrite, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    ASSERT_EQ(::mkfifo(path("coda").c_str(), 0600), 0);
    EXPECT_FALSE(writeReplacing(path("coda"), "x", error));  // and does not wait for a reader
    EXPECT_EQ(error.reason, "non è un file normale (è un dispositivo, una coda o un socket)");
    EXPECT_TRUE(fs::is_fifo(path("coda")));

    // a device, even for the all-powerful user
    EXPECT_FALSE(writeReplacing("/dev/null", "x", error));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    fs::create_directory(path("cartella"));
    EXPECT_FALSE(writeReplacing(path("cartella"), "x", error));
    EXPECT_EQ(error.reason, "è una cartella, non un file");
    EXPECT_EQ(entries(), (std::vector<std::string>{"cartella", "coda"}));
}

TEST_F(SafeWrite, AReadOnlyFileIsRefused) {
    writeBytes(path("bloccato.sim"), "vecchio");
    fs::permissions(path("bloccato.sim"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(writeReplacing(path("bloccato.sim"), "nuovo", error));
    EXPECT_EQ(error.reason, "il file è di sola lettura");
    EXPECT_EQ(readBytes(path("bloccato.sim")), "vecchio");
    EXPECT_EQ(entries(), std::vector<std::string>{"bloccato.sim"});
}

TEST_F(SafeWrite, ThroughASymbolicLinkTheTargetIsWrittenAndTheLinkStays) {
    fs::create_directory(path("altrove"));
    writeBytes(path("altrove/vero.sim"), "vecchio");
    fs::create_symlink("altrove/vero.sim", path("collegamento.sim"));
    fs::create_symlink("collegamento.sim", path("catena.sim"));
    ASSERT_TRUE(writeReplacing(path("catena.sim"), "nuovo", error)) << error.reason;
    EXPECT_TRUE(fs::is_symlink(path("catena.sim")));
    EXPECT_TRUE(fs::is_symlink(path("collegamento.sim")));
    EXPECT_EQ(readBytes(path("altrove/vero.sim")), "nuovo");
    EXPECT_EQ(entries(fs::path(path("altrove"))), std::vector<std::string>{"vero.sim"});
    // a link to nothing yet: the file it names is made
    fs::create_symlink("altrove/nuovo.sim", path("verso_niente.sim"));
    ASSERT_TRUE(writeReplacing(path("verso_niente.sim"), "primo", error)) << error.reason;
    EXPECT_TRUE(fs::is_symlink(path("verso_niente.sim")));
    EXPECT_EQ(readBytes(path("altrove/nuovo.sim")), "primo");
}

TEST_F(SafeWrite, AnyValidFileNameCanBeSaved) {
    for (const std::size_t length : {200u, 243u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".sim";
        ASSERT_TRUE(writeReplacing(path(name), "stagione", error)) << length << ": " << error.reason;
        ASSERT_TRUE(writeReplacing(path(name), "di nuovo", error)) << length << ": " << error.reason;
        EXPECT_EQ(readBytes(path(name)), "di nuovo");
        fs::remove(path(name));
    }
    EXPECT_TRUE(entries().empty());
}

TEST_F(SafeWrite, WhatAKilledSaveLeftOfTheSameFileGoesAtTheNextSave) {
    writeBytes(path("stagione.sim"), "vecchio");
    ASSERT_TRUE(writeReplacing(path("stagione.sim"), "uno", error));
    // a leftover of this file and one of another file, as names of the writer's own kind
    writeBytes(path("altro.sim"), "altro");
    std::vector<std::string> before = entries();
    ASSERT_TRUE(writeReplacing(path("altro.sim"), "altro", error));
    EXPECT_EQ(entries(), before);
    const auto leftover = [&](const std::string& target) {
        // the prefix the writer gives this target's temporary files
        std::uint32_t hash = 2166136261u;
        for (const char ch : target) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, ".rv-%08x-", hash);
        return std::string(prefix) + "abcdefgh.tmp";
    };
    writeBytes(path(leftover("stagione.sim")), "resto di un salvataggio interrotto");
    writeBytes(path(leftover("altro.sim")), "resto di un altro file");
    writeBytes(path(".rv-nota.txt"), "un file dell'utente");
    ASSERT_TRUE(writeReplacing(path("stagione.sim"), "due", error));
    EXPECT_EQ(entries(),
              (std::vector<std::string>{leftover("altro.sim"), ".rv-nota.txt", "altro.sim", "stagione.sim"}));
}

TEST_F(SafeWrite, KilledSavesLeaveNoTemporaryFileBehind) {
    // a child saving a large file again and again, killed at random moments
    const std::string big(8 << 20, 'x');
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileError e;
            for (;;) writeReplacing(path("grande.sim"), big, e);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    // what can stand is the file itself and, rarely, a leftover the next save removes
    ASSERT_TRUE(writeReplacing(path("grande.sim"), "finito", error)) << error.reason;
    EXPECT_EQ(entries(), std::vector<std::string>{"grande.sim"});
    EXPECT_EQ(readBytes(path("grande.sim")), "finito");
}

}  // namespace
}  // namespace tervo
