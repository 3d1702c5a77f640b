// libFuzzer target: any bytes given to the file readers, the number and date
// texts and the document's edit path must give a value or a clear failure,
// never a crash or a hang. A season that reads is put into a document and
// computed; a cell the edit path takes holds the kind of text its table allows;
// a weather file that reads holds 1 to 366 days, all of which the edit path takes.
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTERVO_BUILD_FUZZ=ON
//   cmake --build build-fuzz --target tervo_fuzz && build-fuzz/bin/tervo_fuzz -max_total_time=60 data/examples
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/balance.h"
#include "core/calendar.h"
#include "core/document.h"
#include "core/etp.h"
#include "core/loading.h"
#include "core/number_text.h"
#include "core/startup.h"
#include "core/weather.h"
#include "io/column_options.h"
#include "io/cp1252.h"
#include "io/crop_file.h"
#include "io/field_reader.h"
#include "io/sim_file.h"
#include "io/weather_import.h"

namespace {

// Answers No and shows nothing.
class SilentUserInterface : public tervo::UserInterface {
   public:
    void showMessage(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    void setBusy(bool) override {}
    void commandEnabledChanged(tervo::Command, bool) override {}
    void setStatusText(const std::string&) override {}
};

// The edit path on one cell: a refused edit leaves the cell as it was, and a
// number cell that took the text holds a number or nothing.
void editCell(tervo::SimulationDocument& doc, tervo::TableId table, int row, int column, const std::string& text,
              tervo::UserInterface& ui) {
    using namespace tervo;
    const std::string before = doc.cellValue(table, row, column);
    const EditResult result = doc.edit(table, row, column, text, ui);
    const std::string after = doc.cellValue(table, row, column);
    if (!result.taken) {
        if (after != before || result.reason.empty()) std::abort();
        return;
    }
    const CellKind kind = doc.table(table).format(row, column).kind;
    if ((kind == CellKind::Number || kind == CellKind::Integer) && !after.empty() && !typedNumber(after)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tervo;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static const std::string path = "/tmp/tervo-fuzz-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    SimFileContent sim;
    CropFileContent crop;
    ColumnOptions options;
    FileError error;
    readSimFile(path, sim, error);
    readCropFile(path, crop, error);
    readColumnOptions(path, options, error);
    WeatherSeries series;
    if (readWeatherBytes(bytes, path, series, error)) {
        if (series.days.empty() || series.days.size() > kMaxDays) std::abort();
        SilentUserInterface quiet;
        SimulationDocument season;
        applyStartupDefaults(season, "/tmp", quiet);
        for (const EditResult& result : season.editAll(weatherEdits(season, series), quiet))
            if (!result) std::abort();
        computeEtp(season, quiet);
    }

    toNumber(bytes);
    parseDate(bytes, Locale::italian());
    encodeWindows1252(bytes);
    FieldReader fields(decodeWindows1252(bytes));
    for (int i = 0; i < 64 && fields.number() && fields.text(); ++i) {
    }

    SilentUserInterface ui;
    SimulationDocument doc;
    applyStartupDefaults(doc, "/tmp", ui);
    if (readSimFile(path, sim, error)) {
        applySeason(doc, sim, path, ui);
        runBalance(doc, ui);
    }
    const std::string text = decodeWindows1252(bytes.substr(0, 64));
    editCell(doc, TableId::Daily, 1, ColRain, text, ui);
    editCell(doc, TableId::Daily, 2, ColTMin, text, ui);
    editCell(doc, TableId::StartDate, 1, 1, text, ui);
    editCell(doc, TableId::MaxDepth, 1, 1, text, ui);
    editCell(doc, TableId::Strategy, 2, StrategyTick, text, ui);
    editCell(doc, TableId::Strategy, 2, StrategyX, text, ui);
    editCell(doc, TableId::Phenophase, 1, PhaseGddEnd, text, ui);
    editCell(doc, TableId::Phenophase, 2, PhaseWaterMin, text, ui);
    editCell(doc, TableId::Soil, SoilFieldCapacity, 1, text, ui);
    editCell(doc, TableId::Plant, PlantKcMax, 1, text, ui);
    editCell(doc, TableId::Pedotransfer, PedoSand, 1, text, ui);
    editCell(doc, TableId::Summary, 1, 2, text, ui);
    runBalance(doc, ui);
    return 0;
}
