/*
 * Holds the fixed texts, widths and per-cell formats of the program's grids: daily, column
 * options, strategy, phenophase, soil, plant, pedotransfer and summary. Most label arrays keep
 * entry 0 blank, so a row or column number indexes them directly. The daily and summary tables
 * keep their cells in a flat vector. Their format, background and tooltip methods answer cell by
 * cell for display.
 */
#include "core/tables.h"

namespace tervo {

namespace {

// The array is indexed by column number, and the blank entry 0 is the date column. The constructor
// copies entries 1 onward into row 0.
const char* const kDailyHeaders[kDailyColumns] = {"",
                                                  "Pioggia",
                                                  "Tmin",
                                                  "Tmax",
                                                  "ETp",
                                                  "Kc",
                                                  "ETm",
                                                  "ETr",
                                                  "Profondità radici",
                                                  "% vol.",
                                                  "deficit mm",
                                                  "Irr. netta",
                                                  "GDD cum",
                                                  "Percolazione",
                                                  "irrigazioni effettuate",
                                                  "Consiglio irriguo"};

// characters of the grid font, column 0 the dates
const double kDailyWidths[kDailyColumns] = {9.25, 5.62, 5, 5,    4.62, 4.5,  4.75, 4.37,
                                            4.12, 5,    5, 4.37, 5,    5.37, 5.62, 7.5};

// There is one label per plant row, with the blank entry 0 so that row numbers index it.
const char* const kPlantLabels[kPlantRows + 1] = {"",
                                                  "cardinale minimo (°C)",
                                                  "cardinale max (°C)",
                                                  "Somma termica emergenza (°C)",
                                                  "Somma termica fioritura (°C)",
                                                  "Somma termica raccolta (°C)",
                                                  "Profondità max radici (m)",
                                                  "Valore max coeff. colturale",
                                                  "limite critico umidità (% A.U.)"};

const char* const kSoilLabels[kSoilRows + 1] = {"", "Capacità di campo", "Punto di appassimento"};

const char* const kPedotransferLabels[kPedotransferRows + 1] = {
    "", "Sabbia (%)", "Limo (%)", "Argilla (%)", "Sostanza organica %", "Densità apparente t/m3"};

// Row k's label sits at index k. Rows 8 to 13 match the strategy rows that summary.cpp writes, and
// rows 14 to 25 come in threes, one group per phenophase.
const char* const kSummaryLabels[kSummaryRows + 1] = {"",
                                                      "data inizio simulazione",
                                                      "data fine simulazione",
                                                      "altezza stagionale di irrigazione (mm)",
                                                      "numero di interventi irrigui",
                                                      "numero medio di giorni tra interventi",
                                                      "percolazione mm",
                                                      "tipo di irrigazione",
                                                      "% ripristino",
                                                      "mm deficit",
                                                      "mm per turno",
                                                      "turno giorni",
                                                      "% acqua utile minina",
                                                      "% acqua utile massima",
                                                      "fenofase 1 - somma termica °C",
                                                      "% acqua utile minina",
                                                      "% acqua utile massima",
                                                      "fenofase 2 - somma termica °C",
                                                      "% acqua utile minina",
                                                      "% acqua utile massima",
                                                      "fenofase 3 - somma termica °C",
                                                      "% acqua utile minina",
                                                      "% acqua utile massima",
                                                      "fenofase 4 - somma termica °C",
                                                      "% acqua utile minina",
                                                      "% acqua utile massima",
                                                      "perdita di produzione",
                                                      "coltura"};

// The strategy rows read as sentences: caption, x, text, y, text.
struct StrategySentence {
    // The caption labels the tick cell, afterX follows the x number and afterY follows the y
    // number.
    const char* caption;
    const char* afterX;
    const char* afterY;
};
// Row 5's afterY starts with a blank of its own, which strategyDescription collapses when it joins
// the texts. Row 6's texts are never shown, because text() hides them.
const StrategySentence kStrategySentences[kStrategyRows + 1] = {{"", "", ""},
                                                                {"apporta", "% dell ETp ogni", "mm di deficit"},
                                                                {"apporta", "% dell ETm ogni", "mm di deficit"},
                                                                {"apporta", "% dell ETr ogni", "mm di deficit"},
                                                                {"apporta", "millimetri ogni", "giorni"},
                                                                {"mantieni tra", "% A.U. minima e", " % A.U. max"},
                                                                {"nessuna", "", ""}};
// Widths by column, from 0 to 5, with column 0 taking no width.
const double kStrategyWidths[6] = {0, 9.87, 2.75, 10.37, 3.12, 8.87};

const char* const kPhaseHeaders[5] = {"", "GDD fenofase", "% acqua utile min", "% acqua utile max",
                                      "i valori max e min di acqua utile saranno applicati"};
const char* const kPhaseSpans[kPhaseRows + 1] = {
    "", "dall'emergenza fino alla somma termica in riga 1", "dalla somma termica in riga 1 a quella in riga 2",
    "dalla somma termica in riga 2 a quella in riga 3", "dalla somma termica in riga 3 fino alla raccolta"};
// The last column is the wide one that holds the span sentences.
const double kPhaseWidths[5] = {2.75, 7, 7, 7.12, 31.25};

}  // namespace

bool isDailyInputColumn(int column) {
    // These four columns are the only ones that get a number format; all others are fixed.
    return column == ColRain || column == ColTMin || column == ColTMax || column == ColAppliedIrrigation;
}

// ------------------------------------------------------------------ daily

DailyTable::DailyTable() : cells_(static_cast<std::size_t>(kMaxDays + 1) * kDailyColumns) {
    // Every shade starts white, so no date cell shows stress until one is set.
    shade_.fill(kWhite);
    // Row 0 holds the headers, and since c starts at 1 the date column's header cell is left as
    // constructed.
    for (int c = 1; c < kDailyColumns; ++c) cells_[index(0, c)] = kDailyHeaders[c];
}

const char* DailyTable::header(int column) {
    return kDailyHeaders[column];
}

CellFormat DailyTable::format(int, int column) const {
    // The row plays no part; only the input columns take numbers.
    return isDailyInputColumn(column) ? CellFormat::number() : CellFormat::fixed();
}

Rgb DailyTable::background(int row, int column) const {
    // Row 0 and rows beyond kMaxDays are always white.
    if (row < 1 || row > kMaxDays) return kWhite;
    // The date cell carries the stress shade, which seasonSeries reads as stressed whenever it is
    // not white.
    if (column == ColDate) return stressShade(row);
    // The advice cell is coloured on days whose irrigation is blocked.
    if (column == ColIrrigationAdvice) return irrigationBlocked(row) ? kBlockedColour : kWhite;
    return kWhite;
}

double DailyTable::columnWidth(int column) const {
    return kDailyWidths[column];
}

std::string DailyTable::toolTip(int row, int column) const {
    if (row < 1 || row > kMaxDays) return {};
    // Both irrigation cells show the day's advice reason as their tooltip.
    if (column == ColNetIrrigation || column == ColIrrigationAdvice) return adviceReason(row);
    return {};
}

// ------------------------------------------------------------------ column options

std::string ColumnOptionsTable::text(int row, int column) const {
    const ColumnOption& option = options_.rows[static_cast<std::size_t>(row)];
    // Column 1 shows the label, and any other column shows the flag as "1" or "0" for the check
    // box.
    return column == 1 ? option.label : (option.shown() ? "1" : "0");
}

CellFormat ColumnOptionsTable::format(int, int column) const {
    // The second column is a check box captioned "visibile".
    return column == 1 ? CellFormat::fixed() : CellFormat::check("visibile");
}

std::string ColumnOptionsTable::columnHeader(int column) const {
    return column == 1 ? "Variabile" : column == 2 ? " " : "";
}

// ------------------------------------------------------------------ strategy

bool StrategyTable::ticked(int row) const {
    // The "none" row counts as ticked when tickedRow_ is 0, so it is the one shown when no other
    // row is ticked.
    if (row == kStrategyNone) return tickedRow_ == 0;
    return row >= 1 && row < kStrategyNone && tickedRow_ == row;
}

std::string StrategyTable::text(int row, int column) const {
    // "nessuna" is a tick alone; the pair it keeps for the file is not shown
    if (row == kStrategyNone && column != StrategyTick) return {};
    switch (column) {
        case StrategyTick:
            // The tick is shown as "1" or "0".
            return ticked(row) ? "1" : "0";
        case StrategyX:
            return x(row);
        case StrategyTextX:
            return kStrategySentences[row].afterX;
        case StrategyY:
            return y(row);
        case StrategyTextY:
            return kStrategySentences[row].afterY;
    }
    // An unknown column is shown empty.
    return {};
}

CellFormat StrategyTable::format(int row, int column) const {
    if (column == StrategyTick) return CellFormat::check(kStrategySentences[row].caption);
    // Only the rows before "none" have editable x and y numbers; everything else is fixed text.
    if ((column == StrategyX || column == StrategyY) && row < kStrategyNone) return CellFormat::number();
    return CellFormat::fixed();
}

double StrategyTable::columnWidth(int column) const {
    return kStrategyWidths[column];
}

// ------------------------------------------------------------------ phenophases

PhenophaseTable::PhenophaseTable() {
    // format() makes this cell fixed, and readPhenophaseTable replaces the last phase's end with
    // its harvest value whatever the cell says.
    cells_[kPhaseRows][PhaseGddEnd] = "-";
}  // phase 4 ends at harvest

std::string PhenophaseTable::text(int row, int column) const {
    // The span column comes from the fixed sentences, not from the stored cells.
    return column == PhaseSpan ? kPhaseSpans[row] : cell(row, column);
}

CellFormat PhenophaseTable::format(int row, int column) const {
    if (column == PhaseSpan || (row == kPhaseRows && column == PhaseGddEnd)) return CellFormat::fixed();
    // Thermal sums are integers limited to 0 to 2500, and the water percentages below are limited
    // to 0 to 100.
    if (column == PhaseGddEnd) return CellFormat::integer(0, 2500, 10);
    return CellFormat::integer(0, 100, 1);
}

std::string PhenophaseTable::columnHeader(int column) const {
    return kPhaseHeaders[column];
}

double PhenophaseTable::columnWidth(int column) const {
    return kPhaseWidths[column];
}

// ------------------------------------------------------------------ soil, plant, pedotransfer

std::string SoilTable::rowHeader(int row) const {
    return kSoilLabels[row];
}

const char* PlantTable::label(int row) {
    return kPlantLabels[row];
}

std::string PedotransferTable::rowHeader(int row) const {
    return kPedotransferLabels[row];
}

// ------------------------------------------------------------------ summary

SummaryTable::SummaryTable() : cells_(static_cast<std::size_t>(kSummaryRows) * kSummaryColumns) {
    // Column 1 of every row holds its label, so stored seasons start from column 2.
    for (int row = 1; row <= kSummaryRows; ++row) at(row, 1) = kSummaryLabels[row];
}

const std::string& SummaryTable::cell(int row, int column) const {
    // The 1-based row and column map to a row-major flat index, so row 2, column 3 is entry
    // kSummaryColumns + 2.
    return cells_[static_cast<std::size_t>(row - 1) * kSummaryColumns + static_cast<std::size_t>(column - 1)];
}

std::string& SummaryTable::at(int row, int column) {
    return cells_[static_cast<std::size_t>(row - 1) * kSummaryColumns + static_cast<std::size_t>(column - 1)];
}

const char* SummaryTable::label(int row) {
    return kSummaryLabels[row];
}

}  // namespace tervo
