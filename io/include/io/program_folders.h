#pragma once
// Where the program finds its files. The program folder (beside the
// executable) holds the settings, the irrigation methods, the crop files and
// the examples; the user's configuration folder (on Linux
// $XDG_CONFIG_HOME/Rivolo, else ~/.config/Rivolo, found by the caller) holds
// the user's own copies, which win: a user's latitude survives reinstalls and
// rebuilds, and a program installed for every user (a folder the user cannot
// write) still keeps each user's column choice.

#include <functional>
#include <string>
#include <string_view>

#include "core/document.h"

namespace tervo {

// Whether files can be made and replaced in a folder (false when it does not
// exist).
bool folderIsWritable(const std::string& folder);

struct ProgramFolders {
    std::string program;  // the program's own folder
    std::string user;     // the user's configuration folder; empty: none
    // Whether a folder can be written; empty: folderIsWritable. Tests give
    // their own, as permissions do not stop every user.
    std::function<bool(const std::string& folder)> canWrite;

    // The folders a document was started with.
    static ProgramFolders of(const SimulationDocument& doc);

    // name in the program folder, and in the user's folder (empty when there
    // is no user folder).
    std::string programFile(std::string_view name) const;
    std::string userFile(std::string_view name) const;
    // Whether the user's folder holds an entry of that name.
    bool userHas(std::string_view name) const;
    bool programFolderWritable() const;

    // The file to read: the user's copy when there is one, else the
    // program's.
    std::string settingsPath(std::string_view name) const;
    // The file to write: the program's when the user has no copy and the
    // program folder can be written (or there is no user folder), else the
    // user's.
    std::string writablePath(std::string_view name) const;
};

}  // namespace tervo
