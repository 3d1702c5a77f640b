#pragma once
// Crop parameter files: the crop name and nine values (the eight plant
// parameters and the maximum irrigation depth), one per line with a label,
// in the program's directory. The crop menu lists them.

#include <array>
#include <string>

#include "core/document.h"
#include "core/loading.h"
#include "io/file_error.h"

namespace tervo {

// One entry of the crop menu, in menu order.
struct CropMenuEntry {
    const char* menuItem;      // the menu item's name in the window
    const char* caption;       // "&" marks the access key
    const char* file;          // in the program's directory
    bool setsIrrigationDepth;  // the ninth value replaces the maximum irrigation depth
    bool available;            // the item can be chosen
};

inline constexpr int kCropMenuEntries = 14;

inline constexpr std::array<CropMenuEntry, kCropMenuEntries> kCropMenu{{
    {"MnuMais400", "&mais trinciato classe 400", "mais400.txt", true, false},
    {"mais_default", "mais trinciato classe 500", "mais.txt", true, false},
    {"Mnumais600", "mais trinciato classe 600", "mais600.txt", true, false},
    {"Mnumais700", "mais trinciato classe 700", "mais700.txt", true, false},
    {"MnuMaisGr500", "mais Granella classe 500", "maisGr500.txt", true, false},
    {"MnuMaisGr600", "mais granella classe 600", "maisGr600.txt", true, false},
    {"tabacco_default", "&tabacco", "tabacco.txt", false, false},
    {"MnuMelone", "melone", "melone.txt", true, false},
    {"MnuPomodoro", "pomodoro", "pomodoro.txt", true, false},
    {"mnuPatataPrecoce", "patata precoce", "PatataPrecoce.txt", true, true},
    {"mnuPatataTardiva", "patata tardiva", "PatataTardiva.txt", true, true},
    {"mnuPatataComune", "patata comune", "PatataComune.txt", true, true},
    {"user1", "&user1", "user1.txt", false, false},
    {"user2", "&user2", "user2.txt", false, false},
}};

// Everything a crop file holds, read in full before the document is touched.
using CropFileContent = CropRecord;

// Reads the name and the nine values; whatever follows the ninth is not read.
// On failure content may be half filled and error names the file, the line
// and the reason.
bool readCropFile(const std::string& path, CropFileContent& content, FileError& error);

// A crop chosen from the menu: reads fileName in the program's directory and,
// only when the whole file reads, sets the status text, enables the balance,
// puts in the name and the plant parameters and, when setsIrrigationDepth,
// the maximum irrigation depth. Nothing else changes and nothing is computed.
// A file that does not read is one message naming it, and the document stays
// as it was. Returns whether the crop was loaded.
bool loadCropFile(SimulationDocument& doc, UserInterface& ui, const std::string& fileName, bool setsIrrigationDepth);

// The same for a menu entry.
inline bool loadCropFile(SimulationDocument& doc, UserInterface& ui, const CropMenuEntry& entry) {
    return loadCropFile(doc, ui, entry.file, entry.setsIrrigationDepth);
}

}  // namespace tervo
