#pragma once
// How the computations and commands of core write the document. Every write
// of a cell, a mark or a shown scalar is noted for the announcement, and the
// writer holds a batch open while it lives, so one command announces each
// table once. This header is core's own: nothing outside core includes it.

#include <string>

#include "core/document.h"

namespace tervo {

class DocumentWriter {
   public:
    explicit DocumentWriter(SimulationDocument& doc) : doc_(doc), batch_(doc) {}
    DocumentWriter(const DocumentWriter&) = delete;
    DocumentWriter& operator=(const DocumentWriter&) = delete;

    const SimulationDocument& doc() const { return doc_; }

    // ---- daily table
    void setDaily(int row, int column, std::string text);
    // Empties columns first..last of every day row.
    void clearDaily(int firstColumn, int lastColumn);
    void setBlocked(int day, bool blocked);
    void setShade(int day, Rgb shade);
    void setReason(int day, std::string reason);
    // Every day's reason emptied (a balance starts).
    void clearReasons();
    // The whole table changed (a season was opened).
    void resetDaily() { doc_.tableReset(TableId::Daily); }
    // Relabels day rows 1 to 366 from the given start date.
    void setStartDate(const std::string& text, Date date);

    // ---- the other tables
    void setMaxDepth(std::string text);
    void setStrategyX(int row, std::string text);
    void setStrategyY(int row, std::string text);
    // Ticks one of rows 1 to 5 alone; any other row leaves "nessuna" ticked.
    void tickStrategyAlone(int row);
    void setPhase(int row, int column, std::string text);
    void setSoil(int row, std::string text);
    void setPlant(int row, std::string text);
    void setPlantLabelHeader(std::string text);
    void setPedotransfer(int row, std::string text);
    void setSummary(int row, int column, std::string text);
    void setColumnOptions(const ColumnOptions& options);
    void setColumnFlag(int row, int flag);

    // ---- scalars a window shows
    void setCropName(std::string name);
    void setStatusText(std::string text, UserInterface& ui);
    void setResultMessage(std::string text, bool visible);
    void setFileName(std::string path);
    void setScope(Scope scope);
    void selectMethod(int index);
    void setFirstIrrigationDay(std::string text);
    void setTextureSystem(TextureSystem system);
    void setAppliedColumns(const ColumnOptions& options);
    void setModified(bool modified);

    // ---- working values, which no view shows
    std::string& programDirectory() { return doc_.programDirectory_; }
    std::string& userDirectory() { return doc_.userDirectory_; }
    DailyValues& dailyValues() { return doc_.dailyValues_; }
    std::array<StrategyPair, kStrategyRows + 1>& strategyValues() { return doc_.strategyValues_; }
    std::array<PhaseValues, kPhaseRows + 1>& phaseValues() { return doc_.phaseValues_; }
    std::int16_t& dayCount() { return doc_.dayCount_; }
    std::int16_t& strategy() { return doc_.strategy_; }
    std::int16_t& methodIndex() { return doc_.methodIndex_; }
    std::int16_t& summaryColumn() { return doc_.summaryColumn_; }
    float& criticalMoisture() { return doc_.criticalMoisture_; }
    float& yieldLoss() { return doc_.yieldLoss_; }
    float& minimumRootDepth() { return doc_.minimumRootDepth_; }
    bool& balanceComputed() { return doc_.balanceComputed_; }

    void setCommandEnabled(Command command, bool enabled, UserInterface& ui) {
        doc_.setCommandEnabled(command, enabled, ui);
    }

   private:
    // Writes a text into a cell of a table and notes it when it changed.
    void put(std::string& cell, std::string text, TableId table, int row, int column);

    SimulationDocument& doc_;
    SimulationDocument::Batch batch_;
};

}  // namespace tervo
