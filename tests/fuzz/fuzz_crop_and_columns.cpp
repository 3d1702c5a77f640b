// libFuzzer target: a crop parameter file and the column options file
// ("coloption.txt"). Any bytes are read as both. A crop that reads is loaded
// over a season as the crop menu loads it and the season is computed; column
// options that read are applied to the daily table and saved as "O.K." saves
// them, and must read back.
//
// Rules (name: what must hold):
//   refusal        a file that does not read says why
//   crop-kept      the crop's nine values are numbers in the document once
//                  loaded (none lost on the way in)
//   columns-saved  saved options read back; saved again they give the same
//                  options, and every flag survives the first save
//   layout         the daily table shows columns 0 to 4 and 15, and the
//                  optional columns whose flag is 1
#include <cstdint>
#include <string>

#include "core/balance.h"
#include "core/column_options.h"
#include "core/document.h"
#include "core/loading.h"
#include "core/summary.h"
#include "fuzz_support.h"
#include "io/column_options.h"
#include "io/crop_file.h"
#include "io/settings_files.h"
#include "io/sim_file.h"

namespace {

using namespace tervo;
using fuzz::check;
using fuzz::number;

// A season of data/examples opened as the program opens it.
const SimulationDocument& openedSeason() {
    static const SimulationDocument doc = fuzz::openedExample("patata_tardiva_foggia_2012.sim");
    return doc;
}

void fuzzCrop(const std::string& path, std::size_t size) {
    CropFileContent crop;
    FileError error;
    if (!readCropFile(path, crop, error)) {
        check(!error.reason.empty() && error.file == path, "refusal", [&] { return error.message(); });
        return;
    }
    fuzz::SilentUserInterface ui;
    SimulationDocument doc = openedSeason();
    const bool setsDepth = size % 2 == 0;
    applyCrop(doc, crop, setsDepth, ui);
    for (int row = 1; row <= kPlantRows + 1; ++row) {
        if (row > kPlantRows && !setsDepth) break;
        const std::string& cell = row <= kPlantRows ? doc.plant().value(row) : doc.maxIrrigationDepth();
        check(!cell.empty() && typedNumber(cell).has_value(), "crop-kept", [&] {
            return "value " + std::to_string(row) + " of the crop file reads " +
                   number(crop.values[static_cast<std::size_t>(row - 1)]) + ", the document holds " + fuzz::shown(cell);
        });
    }
    if (runBalance(doc, ui) == BalanceOutcome::Completed) storeSeasonSummary(doc, ui);
}

std::string describe(const ColumnOptions& options) {
    std::string out;
    for (int row = 1; row <= kColumnOptionRows; ++row)
        out += " " + fuzz::shown(options.rows[row].label, 40) + "," + std::to_string(options.rows[row].flag);
    return out;
}

void checkLayout(const ColumnOptions& options, int width) {
    const ColumnLayout layout = computeColumnLayout(options, width);
    int shown = 0;
    bool right = layout.shown[ColDate] && layout.shown[ColRain] && layout.shown[ColTMin] && layout.shown[ColTMax] &&
                 layout.shown[ColEtp] && layout.shown[ColIrrigationAdvice];
    for (int row = 1; row <= kColumnOptionRows; ++row) {
        right = right && layout.shown[optionColumn(row)] == (options.rows[row].flag == 1);
        shown += options.rows[row].flag == 1 ? 1 : 0;
    }
    check(right && layout.shownOptional == shown && layout.columnWidthTwips >= 0, "layout", [&] {
        return "width " + std::to_string(width) + ", " + std::to_string(layout.shownOptional) +
               " optional columns shown of" + describe(options) + ", each " + std::to_string(layout.columnWidthTwips) +
               " twips";
    });
}

void fuzzColumns(const std::string& path) {
    ColumnOptions options;
    FileError error;
    if (!readColumnOptions(path, options, error)) {
        check(!error.reason.empty() && error.file == path, "refusal", [&] { return error.message(); });
        return;
    }
    static const std::string saved = fuzz::Scratch::get().file(kColumnOptionsFile);
    ColumnOptions once, twice;
    check(writeColumnOptions(saved, options, error) && readColumnOptions(saved, once, error) &&
              writeColumnOptions(saved, once, error) && readColumnOptions(saved, twice, error),
          "columns-saved", [&] { return "saved options do not read back: " + error.message(); });
    bool flagsKept = true;
    for (int row = 1; row <= kColumnOptionRows; ++row)
        flagsKept = flagsKept && once.rows[row].flag == options.rows[row].flag;
    check(flagsKept && once == twice, "columns-saved",
          [&] { return "read" + describe(options) + "; saved once" + describe(once) + "; twice" + describe(twice); });

    for (int width : {0, 1, 7, 11565, 1 << 30}) checkLayout(options, width);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    openedSeason();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::Scratch::get().file("input.txt");
    fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzzCrop(path, size);
    fuzzColumns(path);
    return 0;
}
