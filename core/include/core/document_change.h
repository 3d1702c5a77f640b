#pragma once
// What the document tells the views that follow it: these cells of this
// table changed, this table changed as a whole, this scalar changed, this
// command was enabled or disabled. A command announces each table once, as
// the one range of cells it wrote, when it ends.

#include <ostream>
#include <string>

#include "core/user_interface.h"

namespace tervo {

// The ten tables of the document, one per grid of the window.
enum class TableId : int {
    Daily,          // the day-by-day weather and results
    StartDate,      // the start-date cell
    ColumnOptions,  // which optional daily columns are shown
    MaxDepth,       // the maximum irrigation depth cell
    Strategy,       // the six strategy rows
    Phenophase,     // the per-phase thresholds and limits
    Soil,           // field capacity and wilting point
    Plant,          // the eight plant parameters
    Pedotransfer,   // the inputs of the soil estimate
    Summary,        // the season summary
};
inline constexpr int kTableCount = 10;

// Rows and columns as the tables number them (data from 1; row 0 holds the
// column headers, column 0 the row headers), both ends included.
struct CellRange {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    static CellRange cell(int row, int column) { return {row, row, column, column}; }
    // The smallest range holding both.
    CellRange united(const CellRange& other) const;
    bool operator==(const CellRange&) const = default;
};

// The scalars of the document that a window shows.
enum class Scalar : int {
    StartDate,           // the start date (its day labels are cells of the daily table)
    CropName,            // the crop in use
    StatusText,          // the first panel of the status bar
    ResultMessage,       // the yield-loss sentence and whether it is shown
    Scope,               // whole cycle or per phase
    Method,              // the irrigation method chosen
    Methods,             // the twelve methods' names and efficiencies
    FirstIrrigationDay,  // "non prima del ... esimo giorno"
    TextureSystem,       // USDA or SISS for the soil estimate
    FileName,            // the simulation file last opened
    ColumnLayout,        // the daily columns shown, after "O.K." of the options
    Modified,            // whether the season changed since it was opened or saved
};
inline constexpr int kScalarCount = 12;

struct Change {
    enum class Kind { Cells, Reset, Scalar, Command };
    Kind kind = Kind::Cells;
    TableId table = TableId::Daily;  // Cells, Reset
    CellRange range;                 // Cells
    Scalar scalar = Scalar::StartDate;
    Command command = Command::Balance;
    bool enabled = false;  // Command

    static Change cells(TableId table, CellRange range) { return {Kind::Cells, table, range, {}, {}, false}; }
    static Change reset(TableId table) { return {Kind::Reset, table, {}, {}, {}, false}; }
    static Change scalarChanged(Scalar scalar) { return {Kind::Scalar, {}, {}, scalar, {}, false}; }
    static Change commandChanged(Command command, bool enabled) {
        return {Kind::Command, {}, {}, {}, command, enabled};
    }
    bool operator==(const Change&) const = default;
};

// Readable names, for messages and test failures.
const char* tableName(TableId table);
const char* scalarName(Scalar scalar);
std::string describe(const Change& change);
inline std::ostream& operator<<(std::ostream& out, const Change& change) {
    return out << describe(change);
}

class DocumentListener {
   public:
    virtual ~DocumentListener() = default;
    virtual void documentChanged(const Change& change) = 0;
};

}  // namespace tervo
