/*
 * Decides where settings files are read and written, given a program folder and an optional user
 * folder. settingsPath prefers the user's copy whenever one exists. writablePath uses the program
 * folder when there is no user folder, or when the user has no copy and the program folder can be
 * written; otherwise it uses the user folder. A canWrite function, when set, replaces the folder
 * check.
 */
#include "io/program_folders.h"

#include <filesystem>

#include "core/startup.h"

#if __has_include(<unistd.h>)
#include <unistd.h>
#define TERVO_POSIX_ACCESS 1
#else
#include <fstream>
#endif

namespace tervo {

namespace fs = std::filesystem;

bool folderIsWritable(const std::string& folder) {
    std::error_code ec;
    // An empty folder name means the current directory.
    if (!fs::is_directory(folder.empty() ? fs::path(".") : fs::path(folder), ec)) return false;
#ifdef TERVO_POSIX_ACCESS
    // the process's own rights, read-only mounts included
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
#else
    // Without access(), writability is tested by creating and then removing a probe file.
    const fs::path probe = fs::path(withTrailingSeparator(folder) + ".rivolo-write-probe");
    const bool made = std::ofstream(probe).good();
    fs::remove(probe, ec);
    return made;
#endif
}

ProgramFolders ProgramFolders::of(const SimulationDocument& doc) {
    return ProgramFolders{doc.programDirectory(), doc.userDirectory(), {}};
}

std::string ProgramFolders::programFile(std::string_view name) const {
    return withTrailingSeparator(program) + std::string(name);
}

std::string ProgramFolders::userFile(std::string_view name) const {
    return user.empty() ? std::string() : withTrailingSeparator(user) + std::string(name);
}

bool ProgramFolders::userHas(std::string_view name) const {
    if (user.empty()) return false;
    std::error_code ec;
    // a broken link or a folder of that name is the user's too: reading it
    // then names it
    const fs::file_type type = fs::symlink_status(userFile(name), ec).type();
    return type != fs::file_type::none && type != fs::file_type::not_found;
}

bool ProgramFolders::programFolderWritable() const {
    return canWrite ? canWrite(program) : folderIsWritable(program);
}

std::string ProgramFolders::settingsPath(std::string_view name) const {
    return userHas(name) ? userFile(name) : programFile(name);
}

std::string ProgramFolders::writablePath(std::string_view name) const {
    if (user.empty() || (!userHas(name) && programFolderWritable())) return programFile(name);
    return userFile(name);
}

}  // namespace tervo
