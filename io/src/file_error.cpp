#include "io/file_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tervo {

std::string FileError::message() const {
    std::string text = "Impossibile leggere il file \"" + file + "\"";
    if (line > 0) text += " (riga " + std::to_string(line) + ")";
    text += ": " + reason + ".";
    return text;
}

bool readWholeFile(const std::string& path, std::string& bytes, FileError& error) {
    error = FileError{path, 0, {}};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error.reason = "il file non esiste";
        return false;
    }
    if (std::filesystem::is_directory(path, ec)) {
        error.reason = "è una cartella, non un file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error.reason = std::string("il file non si può aprire (") + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        error.reason = "errore di lettura";
        return false;
    }
    bytes = content.str();
    return true;
}

}  // namespace tervo
