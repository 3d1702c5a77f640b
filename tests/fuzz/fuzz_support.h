#pragma once
// What the libFuzzer targets share: a user interface that shows nothing, a
// scratch folder in memory (the readers take a path, so each input is written
// there as a file), the settings of data/ copied into it once, and a way to
// stop on a broken rule with a line that says which.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/document.h"
#include "core/number_text.h"
#include "core/tables.h"
#include "core/user_interface.h"
#include "io/settings_files.h"
#include "io/sim_file.h"

namespace tervo::fuzz {

// Answers No (and Cancel) and shows nothing.
class SilentUserInterface : public UserInterface {
   public:
    void showMessage(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
    void setBusy(bool) override {}
    void commandEnabledChanged(Command, bool) override {}
    void setStatusText(const std::string&) override {}
};

// Whether a rule is named in TERVO_FUZZ_ALLOW (names separated by commas):
// a fault already reported that a long run should step over to look for
// others. Nothing is allowed by default.
inline bool allowed(std::string_view rule) {
    static const std::string list = [] {
        const char* value = std::getenv("TERVO_FUZZ_ALLOW");
        return "," + std::string(value ? value : "") + ",";
    }();
    return list.find("," + std::string(rule) + ",") != std::string::npos;
}

// A broken rule: says which on standard error and aborts, so that libFuzzer
// keeps the input that led here. An allowed rule is said once and passed.
template <typename Describe>
void check(bool holds, std::string_view rule, Describe describe) {
    if (holds) return;
    if (allowed(rule)) {
        static std::set<std::string, std::less<>> said;
        if (said.insert(std::string(rule)).second)
            std::fprintf(stderr, "==tervo-fuzz== broken rule %.*s (allowed): %s\n", static_cast<int>(rule.size()),
                         rule.data(), std::string(describe()).c_str());
        return;
    }
    std::fprintf(stderr, "\n==tervo-fuzz== broken rule %.*s: %s\n", static_cast<int>(rule.size()), rule.data(),
                 std::string(describe()).c_str());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, std::string_view rule, const char* what) {
    check(holds, rule, [what] { return std::string(what); });
}

// A text shown on one line, with its control characters escaped.
inline std::string shown(std::string_view text, std::size_t limit = 200) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20 || ch == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        } else {
            out += static_cast<char>(ch);
        }
    }
    if (text.size() > limit) out += "...";
    return out + "\"";
}

// The folder of this process's files: in /dev/shm where there is one (no disk
// is touched at every run), else in the system's temporary folder. Made on
// first use, with the settings files of data/ in it, and removed at exit.
class Scratch {
   public:
    static const Scratch& get() {
        // never destroyed, so that the folder can still be removed at exit
        static const Scratch* const scratch = new Scratch;
        return *scratch;
    }
    const std::string& directory() const { return directory_; }
    std::string file(std::string_view name) const { return directory_ + std::string(name); }

   private:
    Scratch() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0) base = fs::temp_directory_path();
        const fs::path dir = base / ("tervo-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(TERVO_DATA_DIR))
            if (entry.is_regular_file() && entry.path().filename() != "CMakeLists.txt")
                fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
        directory_ = dir.string() + "/";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch::get().directory(), ignored);
        });
    }
    std::string directory_;
};

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out), "scratch", [&] { return "the scratch file " + path + " could not be written"; });
}

// Blanks the edit path trims from a typed text.
inline std::string trimmedAsTyped(std::string_view text) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

// Whether a cell's text is one the edit path would take for it: a number
// within its range (or nothing) in a number cell, a whole one in an integer
// cell, 0 or 1 in a check box, a date in the start-date cell; a fixed cell
// takes nothing.
inline bool allowedText(const SimulationDocument& doc, const DocumentTable& table, int row, int column,
                        const std::string& text) {
    const CellFormat format = table.format(row, column);
    switch (format.kind) {
        case CellKind::Number:
        case CellKind::Integer: {
            if (text.empty()) return true;
            const auto value = typedNumber(text);
            if (!value || !(std::fabs(*value) <= std::numeric_limits<float>::max())) return false;
            const float v = static_cast<float>(*value);
            const bool lowerBound = table.id() != TableId::MaxDepth;  // a low depth is taken and warned about
            if ((lowerBound && v < static_cast<float>(format.minimum)) || v > static_cast<float>(format.maximum))
                return false;
            return format.kind == CellKind::Number || *value == std::floor(*value);
        }
        case CellKind::Check:
            return text == "0" || text == "1";
        case CellKind::Text:
            return table.id() != TableId::StartDate || parseDate(text, doc.locale()).has_value();
        case CellKind::Fixed:
            return false;
    }
    return false;
}

// A number written with every digit a double holds, for messages and files.
inline std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A document as the program starts: defaults and the settings of data/.
inline const SimulationDocument& startedDocument() {
    static const SimulationDocument doc = [] {
        SilentUserInterface ui;
        SimulationDocument d;
        FileError error;
        check(startUp(d, Scratch::get().directory(), ui, error), "startup", [&] { return error.message(); });
        return d;
    }();
    return doc;
}

// A season of data/examples (file name) opened in a started document as
// "Apri" opens it.
inline SimulationDocument openedExample(const std::string& name) {
    SilentUserInterface ui;
    SimulationDocument d = startedDocument();
    check(openSimulation(d, ui, std::string(TERVO_DATA_DIR) + "/examples/" + name), "startup",
          [&] { return "the example season " + name + " does not open"; });
    return d;
}

}  // namespace tervo::fuzz
