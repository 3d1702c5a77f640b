#pragma once
// The ten tables of the document. Each keeps its own cells as text and reads
// them out through one shape, DocumentTable: counts, cell text, cell kind,
// whether a cell is editable, its background, the headers and labels, so one
// grid and one model can show any of them. Only the document and its
// commands write them.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/column_options.h"
#include "core/document_change.h"

namespace tervo {

class DocumentWriter;
class SimulationDocument;

inline constexpr int kSummaryRows = 27;
inline constexpr int kSummaryColumns = 500;
inline constexpr int kMethodCount = 12;
inline constexpr int kPlantRows = 8;
inline constexpr int kSoilRows = 2;
inline constexpr int kPedotransferRows = 5;
inline constexpr int kPhaseRows = 4;
inline constexpr int kStrategyRows = 6;

enum PlantRow : int {
    PlantBaseTemperature = 1,
    PlantCeilingTemperature,
    PlantGddEmergence,
    PlantGddFlowering,
    PlantGddHarvest,
    PlantMaxRootDepth,
    PlantKcMax,
    PlantCriticalLimit,
};

enum SoilRow : int { SoilFieldCapacity = 1, SoilWiltingPoint = 2 };

enum PedotransferRow : int { PedoSand = 1, PedoSilt, PedoClay, PedoOrganicMatter, PedoBulkDensity };

// Columns of the phenophase table.
enum PhaseColumn : int { PhaseGddEnd = 1, PhaseWaterMin = 2, PhaseWaterMax = 3, PhaseSpan = 4 };

// Columns of the strategy table: a tick, x, a fixed text, y, a fixed text.
enum StrategyColumn : int { StrategyTick = 1, StrategyX = 2, StrategyTextX = 3, StrategyY = 4, StrategyTextY = 5 };
inline constexpr int kStrategyNone = 6;  // "nessuna"

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlockedColour{100, 100, 100};

enum class CellKind {
    Text,     // free text
    Number,   // a number with a range (unbounded where the range is infinite)
    Integer,  // a whole number with a range and an up/down step
    Check,    // a check box with its caption; its text reads "1" or "0"
    Fixed,    // a text the user does not edit (labels, results)
};

struct CellFormat {
    CellKind kind = CellKind::Text;
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
    double step = 1;      // Integer
    int decimals = 2;     // Number
    std::string caption;  // Check

    static CellFormat text() { return {}; }
    static CellFormat fixed() { return of(CellKind::Fixed); }
    static CellFormat number() { return of(CellKind::Number); }
    static CellFormat number(double minimum, double maximum) {
        CellFormat f = of(CellKind::Number);
        f.minimum = minimum;
        f.maximum = maximum;
        return f;
    }
    static CellFormat integer(double minimum, double maximum, double step) {
        CellFormat f = number(minimum, maximum);
        f.kind = CellKind::Integer;
        f.step = step;
        f.decimals = 0;
        return f;
    }
    static CellFormat check(std::string caption) {
        CellFormat f = of(CellKind::Check);
        f.caption = std::move(caption);
        return f;
    }
    static CellFormat of(CellKind kind) {
        CellFormat f;
        f.kind = kind;
        return f;
    }
    bool operator==(const CellFormat&) const = default;
};

// The shape every table shares. Data rows and columns count from 1; row 0
// holds the column headers and column 0 the row headers.
class DocumentTable {
   public:
    virtual ~DocumentTable() = default;
    virtual TableId id() const = 0;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // The text of a data cell; a check box reads "1" when ticked, else "0".
    virtual std::string text(int row, int column) const = 0;
    virtual CellFormat format(int row, int column) const = 0;
    bool editable(int row, int column) const { return format(row, column).kind != CellKind::Fixed; }
    // Background of a cell, headers included (row 0 or column 0).
    virtual Rgb background(int /*row*/, int /*column*/) const { return kWhite; }
    // Column 0 is the corner above the row headers.
    virtual std::string columnHeader(int column) const = 0;
    virtual std::string rowHeader(int row) const = 0;
    virtual bool columnHeadersShown() const { return true; }
    virtual bool rowHeadersShown() const { return true; }
    // Width in characters of the grid font; 0 leaves the grid's own width.
    // Column 0 is the row-header column.
    virtual double columnWidth(int /*column*/) const { return 0; }
    // What the table holds, in a few Italian words (the grid's accessible name).
    virtual const char* title() const = 0;
    // A sentence shown when the pointer rests on a cell, or nothing.
    virtual std::string toolTip(int /*row*/, int /*column*/) const { return {}; }
};

// Day rows 1 to 366, columns 0 (the date label) to 15, and two marks a day:
// whether irrigation is blocked (the grey "Consiglio irriguo" cell) and the
// stress shade of the date.
class DailyTable final : public DocumentTable {
   public:
    DailyTable();
    const std::string& cell(int row, int column) const { return cells_[index(row, column)]; }
    bool irrigationBlocked(int day) const { return blocked_[static_cast<std::size_t>(day)]; }
    Rgb stressShade(int day) const { return shade_[static_cast<std::size_t>(day)]; }
    // Why the last balance advised what it did on a day (empty outside the season).
    const std::string& adviceReason(int day) const { return reasons_[static_cast<std::size_t>(day)]; }
    static const char* header(int column);

    TableId id() const override { return TableId::Daily; }
    int rowCount() const override { return kMaxDays; }
    int columnCount() const override { return kDailyColumns - 1; }
    std::string text(int row, int column) const override { return cell(row, column); }
    CellFormat format(int row, int column) const override;
    Rgb background(int row, int column) const override;
    std::string columnHeader(int column) const override { return header(column); }
    std::string rowHeader(int row) const override { return cell(row, ColDate); }
    double columnWidth(int column) const override;
    const char* title() const override { return "Dati giornalieri"; }
    // The reason of the advice on "Irr. netta" and "Consiglio irriguo".
    std::string toolTip(int row, int column) const override;

   private:
    friend class DocumentWriter;
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row) * kDailyColumns + static_cast<std::size_t>(column);
    }
    std::string& at(int row, int column) { return cells_[index(row, column)]; }
    std::vector<std::string> cells_;
    std::array<bool, kMaxDays + 1> blocked_{};
    std::array<Rgb, kMaxDays + 1> shade_{};
    std::array<std::string, kMaxDays + 1> reasons_{};
};

// A table of one cell without headers: the start date (a plain text cell,
// the date as typed) and the maximum irrigation depth (m).
class SingleCellTable final : public DocumentTable {
   public:
    SingleCellTable(TableId id, const char* title, CellFormat format, double width)
        : id_(id), title_(title), format_(std::move(format)), width_(width) {}
    const std::string& value() const { return text_; }

    TableId id() const override { return id_; }
    int rowCount() const override { return 1; }
    int columnCount() const override { return 1; }
    std::string text(int, int) const override { return text_; }
    CellFormat format(int, int) const override { return format_; }
    std::string columnHeader(int) const override { return {}; }
    std::string rowHeader(int) const override { return {}; }
    bool columnHeadersShown() const override { return false; }
    bool rowHeadersShown() const override { return false; }
    double columnWidth(int column) const override { return column == 1 ? width_ : 0; }
    const char* title() const override { return title_; }

   private:
    friend class DocumentWriter;
    TableId id_;
    const char* title_;
    CellFormat format_;
    double width_;
    std::string text_;
};

// The panel of the column options: ten labels and "visibile" ticks.
class ColumnOptionsTable final : public DocumentTable {
   public:
    const ColumnOptions& options() const { return options_; }

    TableId id() const override { return TableId::ColumnOptions; }
    int rowCount() const override { return kColumnOptionRows; }
    int columnCount() const override { return 2; }
    std::string text(int row, int column) const override;
    CellFormat format(int row, int column) const override;
    std::string columnHeader(int column) const override;
    std::string rowHeader(int row) const override { return std::to_string(row); }
    double columnWidth(int column) const override { return column == 1 ? 13.25 : 0; }
    const char* title() const override { return "Colonne da visualizzare"; }

   private:
    friend class DocumentWriter;
    ColumnOptions options_ = defaultColumnOptions();
};

// The six strategy rows, read as sentences: a tick with its caption, x, a
// fixed text, y, a fixed text. At most one of rows 1 to 5 is ticked, and row
// 6 "nessuna" is ticked exactly when none of them is.
class StrategyTable final : public DocumentTable {
   public:
    const std::string& x(int row) const { return x_[static_cast<std::size_t>(row)]; }
    const std::string& y(int row) const { return y_[static_cast<std::size_t>(row)]; }
    bool ticked(int row) const;
    // The ticked row, 1 to 6.
    int tickedRow() const { return tickedRow_ == 0 ? kStrategyNone : tickedRow_; }

    TableId id() const override { return TableId::Strategy; }
    int rowCount() const override { return kStrategyRows; }
    int columnCount() const override { return 5; }
    std::string text(int row, int column) const override;
    CellFormat format(int row, int column) const override;
    std::string columnHeader(int) const override { return {}; }
    std::string rowHeader(int) const override { return {}; }
    bool columnHeadersShown() const override { return false; }
    bool rowHeadersShown() const override { return false; }
    double columnWidth(int column) const override;
    const char* title() const override { return "Strategie di irrigazione"; }

   private:
    friend class DocumentWriter;
    std::array<std::string, kStrategyRows + 1> x_{};
    std::array<std::string, kStrategyRows + 1> y_{};
    int tickedRow_ = 0;  // 1 to 5, or 0 when "nessuna"
};

// Four phases: the thermal sum that ends each, and the lowest and highest
// share of the available water to keep; column 4 tells each row's span.
class PhenophaseTable final : public DocumentTable {
   public:
    PhenophaseTable();
    const std::string& cell(int row, int column) const { return cells_[static_cast<std::size_t>(row)][column]; }

    TableId id() const override { return TableId::Phenophase; }
    int rowCount() const override { return kPhaseRows; }
    int columnCount() const override { return 4; }
    std::string text(int row, int column) const override;
    CellFormat format(int row, int column) const override;
    std::string columnHeader(int column) const override;
    std::string rowHeader(int row) const override { return std::to_string(row); }
    double columnWidth(int column) const override;
    const char* title() const override { return "Tabella delle fenofasi"; }

   private:
    friend class DocumentWriter;
    std::array<std::array<std::string, 4>, kPhaseRows + 1> cells_{};  // rows 1..4, columns 1..3
};

// Field capacity and wilting point, % vol.
class SoilTable final : public DocumentTable {
   public:
    const std::string& value(int row) const { return values_[static_cast<std::size_t>(row)]; }

    TableId id() const override { return TableId::Soil; }
    int rowCount() const override { return kSoilRows; }
    int columnCount() const override { return 1; }
    std::string text(int row, int) const override { return value(row); }
    CellFormat format(int, int) const override { return CellFormat::number(); }
    std::string columnHeader(int column) const override { return column == 0 ? "RFU" : "% vol"; }
    std::string rowHeader(int row) const override;
    double columnWidth(int column) const override { return column == 0 ? 21.62 : 8; }
    const char* title() const override { return "Parametri del suolo"; }

   private:
    friend class DocumentWriter;
    std::array<std::string, kSoilRows + 1> values_{};
};

// The eight plant parameters.
class PlantTable final : public DocumentTable {
   public:
    const std::string& value(int row) const { return values_[static_cast<std::size_t>(row)]; }
    static const char* label(int row);

    TableId id() const override { return TableId::Plant; }
    int rowCount() const override { return kPlantRows; }
    int columnCount() const override { return 1; }
    std::string text(int row, int) const override { return value(row); }
    CellFormat format(int, int) const override { return CellFormat::number(); }
    std::string columnHeader(int column) const override { return column == 0 ? labelHeader_ : "valore"; }
    std::string rowHeader(int row) const override { return label(row); }
    double columnWidth(int column) const override { return column == 0 ? 26.25 : 8; }
    const char* title() const override { return "Parametri della pianta"; }

   private:
    friend class DocumentWriter;
    std::array<std::string, kPlantRows + 1> values_{};
    std::string labelHeader_ = "parametro";
};

enum class TextureSystem { Usda, Siss };

// The inputs of the soil estimate: sand, silt, clay, organic matter, bulk
// density, and the texture system they are given in.
class PedotransferTable final : public DocumentTable {
   public:
    const std::string& value(int row) const { return values_[static_cast<std::size_t>(row)]; }
    TextureSystem textureSystem() const { return system_; }

    TableId id() const override { return TableId::Pedotransfer; }
    int rowCount() const override { return kPedotransferRows; }
    int columnCount() const override { return 1; }
    std::string text(int row, int) const override { return value(row); }
    CellFormat format(int, int) const override { return CellFormat::number(); }
    std::string columnHeader(int column) const override { return column == 0 ? "" : "valore"; }
    std::string rowHeader(int row) const override;
    double columnWidth(int column) const override { return column == 0 ? 16.87 : 7.5; }
    const char* title() const override { return "Dati per la stima delle caratteristiche idrologiche"; }

   private:
    friend class DocumentWriter;
    std::array<std::string, kPedotransferRows + 1> values_{};
    TextureSystem system_ = TextureSystem::Siss;
};

// 27 rows; column 1 holds the labels, each stored run one of columns 2 to 500.
class SummaryTable final : public DocumentTable {
   public:
    SummaryTable();
    const std::string& cell(int row, int column) const;
    static const char* label(int row);

    TableId id() const override { return TableId::Summary; }
    int rowCount() const override { return kSummaryRows; }
    int columnCount() const override { return kSummaryColumns; }
    std::string text(int row, int column) const override { return cell(row, column); }
    CellFormat format(int, int) const override { return CellFormat::fixed(); }
    std::string columnHeader(int) const override { return {}; }
    std::string rowHeader(int row) const override { return std::to_string(row); }
    bool columnHeadersShown() const override { return false; }
    double columnWidth(int column) const override { return column == 1 ? 26.87 : 0; }
    const char* title() const override { return "Sintesi dei risultati"; }

   private:
    friend class DocumentWriter;
    std::string& at(int row, int column);
    std::vector<std::string> cells_;  // rows 1..27 by columns 1..500
};

}  // namespace tervo
