#pragma once
// A failure of a file, as a value: which file, which line, what went wrong.

#include <cstddef>
#include <string>

namespace tervo {

// Title of the message that reports a file that cannot be read or written.
inline constexpr const char* kFileErrorTitle = "Rivolo - errore";

struct FileError {
    std::string file;    // the path as the user gave it
    int line = 0;        // 1-based; 0 when no line is concerned
    std::string reason;  // in Italian, e.g. "il file è finito prima del previsto"

    // One sentence for a message box, naming the file and the line.
    std::string message() const;
};

// No file of the program comes near this: a season of 366 days is a few
// kilobytes. Anything larger is refused rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

// The whole file as bytes, or the reason it cannot be read. Only a regular
// file is read (a device or a pipe might never end), and none larger than
// kMaxFileBytes.
bool readWholeFile(const std::string& path, std::string& bytes, FileError& error);

}  // namespace tervo
