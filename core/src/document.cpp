#include "core/document.h"

namespace tervo {

namespace {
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

const char* const kPlantLabels[kPlantRows + 1] = {"",
                                                  "cardinale minimo (°C)",
                                                  "cardinale max (°C)",
                                                  "Somma termica emergenza (°C)",
                                                  "Somma termica fioritura (°C)",
                                                  "Somma termica raccolta (°C)",
                                                  "Profondità max radici (m)",
                                                  "Valore max coeff. colturale",
                                                  "limite critico umidità (% A.U.)"};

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
}  // namespace

DailyTable::DailyTable() : cells_(static_cast<std::size_t>(kMaxDays + 1) * kDailyColumns) {
    shade_.fill(kWhite);
    for (int c = 1; c < kDailyColumns; ++c) cells_[index(0, c)] = kDailyHeaders[c];
}

void DailyTable::clearColumns(int first, int last) {
    for (int row = 1; row <= kMaxDays; ++row)
        for (int c = first; c <= last; ++c) cells_[index(row, c)].clear();
}

const char* DailyTable::header(int column) {
    return kDailyHeaders[column];
}

const char* plantParameterLabel(int row) {
    return kPlantLabels[row];
}

bool IrrigationTechnique::strategyTicked(int row) const {
    if (row >= 1 && row <= 5) return ticks_[row];
    if (row == 6) {
        for (int r = 1; r <= 5; ++r)
            if (ticks_[r]) return false;
        return true;
    }
    return false;
}

void IrrigationTechnique::setStrategyTick(int row, bool ticked) {
    if (row >= 1 && row <= 5) {
        ticks_[row] = ticked;
    } else if (row == 6 && ticked) {
        for (int r = 1; r <= 5; ++r) ticks_[r] = false;
    }
}

int IrrigationTechnique::firstTickedStrategy() const {
    for (int r = 1; r <= 5; ++r)
        if (ticks_[r]) return r;
    return 6;
}

SeasonSummary::SeasonSummary() : cells_(static_cast<std::size_t>(kSummaryRows) * kSummaryColumns) {
    for (int row = 1; row <= kSummaryRows; ++row) setCell(row, 1, kSummaryLabels[row]);
}

const std::string& SeasonSummary::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row - 1) * kSummaryColumns + (column - 1)];
}

void SeasonSummary::setCell(int row, int column, std::string text) {
    cells_[static_cast<std::size_t>(row - 1) * kSummaryColumns + (column - 1)] = std::move(text);
}

const char* SeasonSummary::label(int row) {
    return kSummaryLabels[row];
}

SimulationDocument::SimulationDocument(Locale loc) : locale(loc) {
    phenophases[4].gddEnd = "-";
}

bool SimulationDocument::commandEnabled(Command command) const {
    switch (command) {
        case Command::Balance:
            return commands.balance;
        case Command::Summary:
            return commands.summary;
        case Command::SaveResults:
            return commands.saveResults;
        case Command::Pedotransfer:
            return commands.pedotransfer;
    }
    return false;
}

void SimulationDocument::setCommandEnabled(Command command, bool enabled, UserInterface& ui) {
    switch (command) {
        case Command::Balance:
            commands.balance = enabled;
            break;
        case Command::Summary:
            commands.summary = enabled;
            break;
        case Command::SaveResults:
            commands.saveResults = enabled;
            break;
        case Command::Pedotransfer:
            commands.pedotransfer = enabled;
            break;
    }
    ui.commandEnabledChanged(command, enabled);
}

}  // namespace tervo
