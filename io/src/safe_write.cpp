#include "io/safe_write.h"

#include <atomic>
#include <cerrno>
#include <chrono>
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

bool writeReplacing(const std::string& path, const std::string& bytes, FileError& error) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + temporarySuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failWrite(error, "impossibile creare il file", errno);

    // From here on every way out removes the temporary file.
    auto abandon = [&](const char* what, int code) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return failWrite(error, what, code);
    };

    // A file that is replaced keeps its permissions.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) ::fchmod(fd, target.st_mode & 07777);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("errore di scrittura", errno);
        }
        if (n == 0) return abandon("errore di scrittura", ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon("errore di scrittura sul disco", errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("errore di scrittura sul disco", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("impossibile sostituire il file", errno);

    // The new name reaches the disk with its folder (best effort).
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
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
    return out;
}

}  // namespace tervo
