#include "io/safe_write.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define TERVO_POSIX_FILES 1
#else
#include <fstream>
#endif

namespace tervo {

namespace {

bool failWrite(FileError& error, const std::string& what, int code) {
    error.reason = what + " (" + std::strerror(code) + ")";
    return false;
}

std::string temporarySuffix() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    std::seed_seq seed{static_cast<unsigned>(device()),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       counter.fetch_add(1)};
    std::mt19937 mix(seed);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out = ".tmp-";
    for (int i = 0; i < 8; ++i) out.push_back(kLetters[mix() % (sizeof kLetters - 1)]);
    return out;
}

}  // namespace

#ifdef TERVO_POSIX_FILES

namespace {

// The temporary name of a target: short, so that a target of any valid name
// can be saved, and tied to the target by a hash of its name, so that what a
// killed save left of it is found and removed at its next save.
std::string temporaryPrefix(const std::string& fileName) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char ch : fileName) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, ".rv-%08x-", static_cast<unsigned>(hash));
    return text;
}

void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 &&
            entry.is_regular_file(ec) && !entry.is_symlink(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

// Where a save of path really writes: the file a symbolic link points to
// (through any chain of links), so that the link stays a link.
bool resolveTarget(const std::string& path, std::filesystem::path& target, FileError& error) {
    namespace fs = std::filesystem;
    target = path;
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(target, ec)) return true;
        if (hops == 40) {
            error.reason = "troppi collegamenti simbolici uno dentro l'altro";
            return false;
        }
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return failWrite(error, "collegamento simbolico illeggibile", ec.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// Writes all the bytes to fd and makes them reach the disk.
bool writeAll(int fd, const std::string& bytes, const char*& what, int& code) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            what = "errore di scrittura";
            code = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        what = "errore di scrittura sul disco";
        code = errno;
        return false;
    }
    return true;
}

}  // namespace

bool writeReplacing(const std::string& path, const std::string& bytes, FileError& error) {
    namespace fs = std::filesystem;
    fs::path target;
    if (!resolveTarget(path, target, error)) return false;

    // Only a regular file is replaced: never a folder, a device or a pipe, and
    // not a file the user made read-only.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        error.reason = S_ISDIR(existing.st_mode) ? "è una cartella, non un file"
                                                 : "non è un file normale (è un dispositivo, una coda o un socket)";
        return false;
    }
    if (exists && ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        error.reason = "il file è di sola lettura";
        return false;
    }

    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = temporaryPrefix(target.filename().string());
    removeStaleTemporaries(folder, prefix);

    // An unnamed file where the system has them, so that a crash leaves
    // nothing; otherwise a short temporary name.
    std::string temp;
    int fd = -1;
#ifdef O_TMPFILE
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#endif
    const bool unnamed = fd >= 0;
    auto newTemporaryName = [&] { return (folder / (prefix + temporarySuffix().substr(5) + ".tmp")).string(); };
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = newTemporaryName();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failWrite(error, "impossibile creare il file", errno);

    // From here on every way out removes what was made.
    auto abandon = [&](const char* what, int code) {
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        return failWrite(error, what, code);
    };

    // A file that is replaced keeps its permissions.
    if (exists) ::fchmod(fd, existing.st_mode & 07777);
    const char* what = nullptr;
    int code = 0;
    if (!writeAll(fd, bytes, what, code)) return abandon(what, code);

    if (unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        // a new file is linked straight into place; an old one is replaced
        // through a name of a moment, linked and renamed
        if (!exists && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            ::close(fd);
            fd = -1;
        } else {
            int linked = -1;
            for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
                temp = newTemporaryName();
                linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
                if (linked != 0 && errno != EEXIST) break;
            }
            if (linked != 0) {
                const int failure = errno;
                temp.clear();
                return abandon("impossibile creare il file", failure);
            }
        }
    }
    if (fd >= 0) {
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0) return abandon("errore di scrittura sul disco", errno);
    }
    if (!temp.empty() && ::rename(temp.c_str(), target.c_str()) != 0)
        return abandon("impossibile sostituire il file", errno);

    // The new name reaches the disk with its folder (best effort).
    const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

#else

bool writeReplacing(const std::string& path, const std::string& bytes, FileError& error) {
    namespace fs = std::filesystem;
    std::string temp;
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + temporarySuffix();
        if (!fs::exists(temp, ec)) break;
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return failWrite(error, "impossibile creare il file", errno);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const int code = errno;
            out.close();
            fs::remove(temp, ec);
            return failWrite(error, "errore di scrittura", code);
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error.reason = "impossibile sostituire il file (" + ec.message() + ")";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

#endif

std::string writeErrorMessage(const FileError& error) {
    return "Impossibile salvare il file \"" + error.file + "\": " + error.reason + ".";
}

std::string fieldSafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == ',')
            out.push_back(';');
        else if (ch == '"')
            out.push_back('\'');
        else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // CR LF: one blank
        else if (ch == '\r' || ch == '\n')
            out.push_back(' ');
        else
            out.push_back(ch);
    }
    // a field's leading blanks are skipped when it is read: quoted, they stay.
    // "ï»¿" is written as the bytes of a UTF-8 byte-order mark, which a reader
    // skips at the start of a file: quoted, it stays too.
    const bool leadingBlank = !out.empty() && (out.front() == ' ' || out.front() == '\t');
    if (leadingBlank || out.starts_with("\u00EF\u00BB\u00BF")) return '"' + out + '"';
    return out;
}

}  // namespace tervo
