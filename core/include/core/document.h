#pragma once
// The one simulation the program holds: daily weather and results, crop and
// soil parameters, irrigation technique, phenophase table, season summary and
// the working values of the last balance run. Tables keep their cells as text.
//
// Views read the document through its tables (DocumentTable) and follow it
// through DocumentListener. Everything outside core changes it through the
// one edit path, edit(), or through the setters and commands that announce
// what they changed; the computations write it through DocumentWriter.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/document_change.h"
#include "core/number_text.h"
#include "core/tables.h"
#include "core/user_interface.h"

namespace tervo {

// Working array of the ETp step and the balance: days 0 to 366, columns 0 to 15.
using DailyValues = std::array<std::array<float, kDailyColumns>, kMaxDays + 1>;

enum class Scope { WholeCycle, PerPhase };

struct PhaseValues {
    float gddEnd = 0;             // degC day
    float availableWaterMin = 0;  // % of the available water
    float availableWaterMax = 0;  // % of the available water
    bool operator==(const PhaseValues&) const = default;
};

struct StrategyPair {
    float x = 0;
    float y = 0;
    bool operator==(const StrategyPair&) const = default;
};

struct EtpSettings {
    float latitude = 0;                // degrees, positive north
    double hargreavesCoefficient = 0;  // multiplies the radiation term
    double hargreavesOffset = 0;       // added to the mean temperature
    double hargreavesExponent = 0;     // power of the temperature range
};

struct IrrigationMethod {
    std::string name;
    float efficiency = 0;  // fraction of the gross amount that reaches the soil
};
using IrrigationMethods = std::array<IrrigationMethod, kMethodCount>;

struct CommandStates {
    bool balance = false;
    bool summary = false;
    bool saveResults = false;
    bool pedotransfer = true;
};

// What an edit changes: the text of a cell, or the blocked mark of a day
// (the grey "Consiglio irriguo" cell; "1" marks it, "0" clears it).
enum class CellPart { Text, BlockedMark };

// Whether an edit was taken, and why not (one Italian sentence) when it was not.
struct EditResult {
    bool taken = false;
    std::string reason;
    explicit operator bool() const { return taken; }
    static EditResult ok() { return {true, {}}; }
    static EditResult refused(std::string why) { return {false, std::move(why)}; }
};

// One change of a cell, as the edit path takes it: a typed cell, a line of a
// paste, an undo.
struct CellEdit {
    TableId table = TableId::Daily;
    int row = 0;
    int column = 0;
    std::string text;
    CellPart part = CellPart::Text;
    // Putting back what a cell held (an undo): the text is taken as it was,
    // even one a user could not type (a file may hold it).
    bool restoring = false;
    bool operator==(const CellEdit&) const = default;
};

class SimulationDocument {
   public:
    explicit SimulationDocument(Locale locale = Locale::italian());

    const Locale& locale() const { return locale_; }

    // ---------------------------------------------------------- following it

    void addListener(DocumentListener& listener);
    void removeListener(DocumentListener& listener);

    // While a batch lives, the document gathers what changed; when the
    // outermost batch ends it announces each changed table once (the range
    // of all the cells written, or a reset), then each changed scalar, then
    // the commands whose state changed. Outside a batch every change is
    // announced at once. Every command runs inside one.
    class Batch {
       public:
        explicit Batch(SimulationDocument& doc);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

       private:
        SimulationDocument& doc_;
    };

    // ---------------------------------------------------------- the tables

    const DocumentTable& table(TableId id) const;
    const DailyTable& daily() const { return daily_; }
    const SingleCellTable& startDateCell() const { return startDateCell_; }
    const ColumnOptionsTable& columnOptionsPanel() const { return columnOptions_; }
    const SingleCellTable& maxDepthCell() const { return maxDepth_; }
    const StrategyTable& strategies() const { return strategies_; }
    const PhenophaseTable& phenophases() const { return phenophases_; }
    const SoilTable& soil() const { return soil_; }
    const PlantTable& plant() const { return plant_; }
    const PedotransferTable& pedotransfer() const { return pedotransfer_; }
    const SummaryTable& summary() const { return summary_; }

    // The one door through which the user, a paste or an undo changes a
    // cell. It applies the table's rules and answers whether the edit was
    // taken and, if not, why: the start date relabels the days and refuses a
    // text that is not a date; a strategy tick keeps "nessuna" ticked exactly
    // when no other row is; number and whole-number cells take their kind of
    // number within their range (or nothing); computed and fixed cells are
    // not edited. Text is trimmed of surrounding blanks.
    EditResult edit(TableId table, int row, int column, std::string_view text, UserInterface& ui,
                    CellPart part = CellPart::Text, bool restoring = false);
    EditResult edit(const CellEdit& e, UserInterface& ui) {
        return edit(e.table, e.row, e.column, e.text, ui, e.part, e.restoring);
    }
    // Several edits as one change: each table announced once at the end.
    std::vector<EditResult> editAll(const std::vector<CellEdit>& edits, UserInterface& ui);
    // What edit() would have to be given to put the cell back as it is now
    // (a cell inside the table).
    std::string cellValue(TableId table, int row, int column, CellPart part = CellPart::Text) const;
    // For each edit, the edit that puts back what it would change: for a tick,
    // the row ticked now; for any other cell, its present value. Applied in
    // the opposite order, they undo the edits.
    std::vector<CellEdit> undoEdits(const std::vector<CellEdit>& edits) const;

    // ---------------------------------------------------------- the technique

    Scope scope() const { return scope_; }
    int selectedMethod() const { return selectedMethod_; }
    const std::string& firstIrrigationDay() const { return firstIrrigationDay_; }
    const std::string& maxIrrigationDepth() const { return maxDepth_.value(); }
    void setScope(Scope scope);
    // 0 to 11; anything else is ignored.
    void selectMethod(int index);
    void setFirstIrrigationDay(std::string_view text);
    void setTextureSystem(TextureSystem system);

    // ---------------------------------------------------------- settings

    const std::string& programDirectory() const { return programDirectory_; }
    // The user's own settings folder (e.g. ~/.config/Rivolo), whose settings
    // files win over the program's; empty when there is none.
    const std::string& userDirectory() const { return userDirectory_; }
    const EtpSettings& etpSettings() const { return etpSettings_; }
    const IrrigationMethods& irrigationMethods() const { return methods_; }
    void setEtpSettings(const EtpSettings& settings) { etpSettings_ = settings; }
    void setIrrigationMethods(const IrrigationMethods& methods);

    // ---------------------------------------------------------- scalars

    const std::string& startDateText() const { return startDateCell_.value(); }
    Date startDate() const { return startDate_; }
    const std::string& cropName() const { return cropName_; }
    const std::string& fileName() const { return fileName_; }
    std::int16_t dayCount() const { return dayCount_; }
    bool balanceComputed() const { return balanceComputed_; }
    float yieldLoss() const { return yieldLoss_; }
    const std::string& resultMessage() const { return resultMessage_; }
    bool resultMessageVisible() const { return resultMessageVisible_; }
    std::int16_t summaryColumn() const { return summaryColumn_; }
    float minimumRootDepth() const { return minimumRootDepth_; }  // m
    const std::string& statusText() const { return statusText_; }
    // The column options as last applied ("O.K."), which the daily grid shows.
    const ColumnOptions& appliedColumnOptions() const { return appliedColumns_; }
    // Whether the season changed since it was opened or saved.
    bool modified() const { return modified_; }
    // The days of the season as the daily table holds them now: the rows
    // before the first empty Tmin, at most 366.
    int seasonLength() const;

    // The status bar after an open or a save: the crop and the file.
    void showFileInStatus(const std::string& file, UserInterface& ui);
    // The season was saved: nothing is left unsaved.
    void markSaved();

    // ---------------------------------------------------------- working values

    const DailyValues& dailyValues() const { return dailyValues_; }
    const std::array<StrategyPair, kStrategyRows + 1>& strategyValues() const { return strategyValues_; }  // 1..6
    const std::array<PhaseValues, kPhaseRows + 1>& phaseValues() const { return phaseValues_; }            // 1..4
    float criticalMoisture() const { return criticalMoisture_; }                                           // % vol
    std::int16_t strategy() const { return strategy_; }
    std::int16_t methodIndex() const { return methodIndex_; }

    // ---------------------------------------------------------- commands

    bool commandEnabled(Command command) const;
    // Enables or disables a command, tells the window and announces it.
    void setCommandEnabled(Command command, bool enabled, UserInterface& ui);

    // Numbers written "as a number" get the general number text.
    std::string numberText(float value) const { return generalNumberText(value, locale_.decimalSeparator); }
    std::string mask(double value, std::string_view m) const { return formatMask(value, m, locale_.decimalSeparator); }

   private:
    friend class DocumentWriter;

    void announce(const Change& change);
    void cellsChanged(TableId table, CellRange range);
    void tableReset(TableId table);
    void scalarChanged(Scalar scalar);
    void commandChanged(Command command);
    void flush();

    EditResult editText(TableId table, int row, int column, const std::string& text, UserInterface& ui, bool restoring);
    EditResult editMark(int row, int column, const std::string& text);

    Locale locale_;

    // Tables
    DailyTable daily_;
    SingleCellTable startDateCell_{TableId::StartDate, "Data di inizio coltura", CellFormat::text(), 10};
    ColumnOptionsTable columnOptions_;
    SingleCellTable maxDepth_{TableId::MaxDepth, "Profondità massima di irrigazione", CellFormat::number(0.2, 1.5), 8};
    StrategyTable strategies_;
    PhenophaseTable phenophases_;
    SoilTable soil_;
    PlantTable plant_;
    PedotransferTable pedotransfer_;
    SummaryTable summary_;

    // Technique outside the grids
    Scope scope_ = Scope::WholeCycle;
    int selectedMethod_ = 0;  // the method choice shown in the panel
    std::string firstIrrigationDay_;

    // Settings and scalars
    std::string programDirectory_;
    std::string userDirectory_;
    EtpSettings etpSettings_;
    IrrigationMethods methods_{};
    Date startDate_{};  // the date the labels were filled from
    std::string cropName_;
    std::string fileName_;
    std::int16_t dayCount_ = 0;
    bool balanceComputed_ = false;
    float yieldLoss_ = 0;
    std::string resultMessage_;
    bool resultMessageVisible_ = false;
    std::int16_t summaryColumn_ = 1;
    float minimumRootDepth_ = 0;  // m
    std::string statusText_;
    ColumnOptions appliedColumns_ = defaultColumnOptions();
    bool modified_ = false;

    // Working values of the last balance run
    DailyValues dailyValues_{};
    std::array<StrategyPair, kStrategyRows + 1> strategyValues_{};
    std::array<PhaseValues, kPhaseRows + 1> phaseValues_{};
    float criticalMoisture_ = 0;
    std::int16_t strategy_ = 0;
    std::int16_t methodIndex_ = 0;

    CommandStates commands_;

    // Who follows the document, and what a batch has gathered. A copy of the
    // document starts with neither.
    struct Followers {
        Followers() = default;
        Followers(const Followers&) {}
        Followers& operator=(const Followers&) { return *this; }
        std::vector<DocumentListener*> listeners;
        int batchDepth = 0;
        std::array<std::optional<CellRange>, kTableCount> cells{};
        std::array<bool, kTableCount> reset{};
        std::array<bool, kScalarCount> scalars{};
        std::vector<Command> commands;
    };
    Followers followers_;
};

}  // namespace tervo
