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
    namespace fs = std::filesystem;
    error = FileError{path, 0, {}};
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error.reason = "il file non esiste";
        return false;
    }
    if (fs::is_directory(status)) {
        error.reason = "è una cartella, non un file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error.reason = "non è un file normale (è un dispositivo, una coda o un socket)";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // When the size cannot be read, ec is set and both the check and the reserve are skipped. The
    // read loop then enforces the limit, stopping once the content passes it.
    if (!ec && size > kMaxFileBytes) {
        error.reason = "il file è troppo grande per un file di Rivolo (più di 4 MiB)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error.reason = std::string("il file non si può aprire (") + std::strerror(errno) + ")";
        return false;
    }
    // read in pieces up to one byte past the limit, should the file grow
    // while it is read; room for the size it has now
    std::string content;
    if (!ec) content.reserve(static_cast<std::size_t>(size));
    char piece[1 << 16];
    while (in && content.size() <= kMaxFileBytes) {
        in.read(piece, sizeof piece);
        content.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // At end of file only eof and fail are set; bad marks a real read error.
    if (in.bad()) {
        error.reason = "errore di lettura";
        return false;
    }
    if (content.size() > kMaxFileBytes) {
        error.reason = "il file è troppo grande per un file di Rivolo (più di 4 MiB)";
        return false;
    }
    bytes = std::move(content);
    return true;
}

}  // namespace tervo
