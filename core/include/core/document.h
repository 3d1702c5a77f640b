#pragma once
// The one simulation the program holds: daily weather and results, crop and
// soil parameters, irrigation technique, phenophase table, season summary and
// the working values of the last balance run. Tables keep their cells as text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/number_text.h"
#include "core/user_interface.h"

namespace tervo {

inline constexpr int kMaxDays = 366;
inline constexpr int kDailyColumns = 16;
inline constexpr int kSummaryRows = 27;
inline constexpr int kSummaryColumns = 500;
inline constexpr int kMethodCount = 12;

// Columns of the daily table.
enum DailyColumn : int {
    ColDate = 0,
    ColRain = 1,
    ColTMin = 2,
    ColTMax = 3,
    ColEtp = 4,
    ColKc = 5,
    ColEtm = 6,
    ColEtr = 7,
    ColRootDepth = 8,
    ColMoisture = 9,
    ColDeficit = 10,
    ColNetIrrigation = 11,
    ColGddCum = 12,
    ColPercolation = 13,
    ColAppliedIrrigation = 14,
    ColIrrigationAdvice = 15,
};

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlockedColour{100, 100, 100};

// Day rows 1 to 366 (row 0 holds the headers), columns 0 to 15, cells as text,
// and the two marks of each day.
class DailyTable {
   public:
    DailyTable();
    const std::string& cell(int row, int column) const { return cells_[index(row, column)]; }
    void setCell(int row, int column, std::string text) { cells_[index(row, column)] = std::move(text); }
    // Empties columns first..last of day rows 1 to 366.
    void clearColumns(int first, int last);

    bool irrigationBlocked(int day) const { return blocked_[day]; }
    void setIrrigationBlocked(int day, bool blocked) { blocked_[day] = blocked; }
    Rgb stressShade(int day) const { return shade_[day]; }
    void setStressShade(int day, Rgb shade) { shade_[day] = shade; }

    static const char* header(int column);

   private:
    static std::size_t index(int row, int column) { return static_cast<std::size_t>(row) * kDailyColumns + column; }
    std::vector<std::string> cells_;
    std::array<bool, kMaxDays + 1> blocked_{};
    std::array<Rgb, kMaxDays + 1> shade_{};
};

// Working array of the ETp step and the balance: days 0 to 366, columns 0 to 15.
using DailyValues = std::array<std::array<float, kDailyColumns>, kMaxDays + 1>;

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
inline constexpr int kPlantRows = 8;
const char* plantParameterLabel(int row);

enum class Scope { WholeCycle, PerPhase };

// One row of the strategy grid: a tick and two numbers typed as text.
struct StrategyRow {
    std::string x;
    std::string y;
};

struct IrrigationTechnique {
    // Rows 1 to 6 (index 0 unused). Only rows 1 to 5 hold a tick of their
    // own; row 6 "nessuna" is ticked exactly when none of them is.
    std::array<StrategyRow, 7> strategyRows{};
    Scope scope = Scope::WholeCycle;
    int selectedMethod = 0;          // the method choice shown in the panel
    std::string firstIrrigationDay;  // "non prima del ... esimo giorno"
    std::string maxIrrigationDepth;  // m

    bool strategyTicked(int row) const;
    // Sets or clears a tick and keeps row 6 consistent: ticking row 6 clears
    // rows 1 to 5; clearing row 6 alone changes nothing.
    void setStrategyTick(int row, bool ticked);
    // The first ticked row, 1 to 6.
    int firstTickedStrategy() const;

   private:
    std::array<bool, 6> ticks_{};  // rows 1 to 5
};

struct PhenophaseRow {
    std::string gddEnd;
    std::string availableWaterMin;
    std::string availableWaterMax;
};

struct PhaseValues {
    float gddEnd = 0;
    float availableWaterMin = 0;
    float availableWaterMax = 0;
};

struct StrategyPair {
    float x = 0;
    float y = 0;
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

enum class TextureSystem { Usda, Siss };

struct PedotransferInput {
    std::array<std::string, 6> rows{};  // 1 sand, 2 silt, 3 clay, 4 organic matter, 5 bulk density
    TextureSystem textureSystem = TextureSystem::Siss;
};

// 27 rows; column 1 holds the labels, runs fill columns 2 to 500.
class SeasonSummary {
   public:
    SeasonSummary();
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);
    static const char* label(int row);

   private:
    std::vector<std::string> cells_;  // rows 1..27 by columns 1..500
};

struct CommandStates {
    bool balance = false;
    bool summary = false;
    bool saveResults = false;
    bool pedotransfer = true;
};

class SimulationDocument {
   public:
    explicit SimulationDocument(Locale locale = Locale::italian());

    Locale locale;

    // Scalars
    std::string programDirectory;
    std::string startDateText;  // the start-date cell as typed
    Date startDate{};           // the date the labels were filled from
    std::string cropName;
    std::string fileName;
    std::int16_t dayCount = 0;
    bool balanceComputed = false;
    float yieldLoss = 0;
    std::string resultMessage;
    bool resultMessageVisible = false;
    std::int16_t summaryColumn = 1;
    float minimumRootDepth = 0;  // m
    std::string statusText;

    EtpSettings etpSettings;
    std::array<IrrigationMethod, kMethodCount> irrigationMethods{};

    // Tables
    DailyTable daily;
    DailyValues dailyValues{};
    std::array<std::string, kPlantRows + 1> plantParameters{};  // rows 1..8
    std::string plantLabelHeader;
    std::array<std::string, 3> soilParameters{};  // 1 field capacity, 2 wilting point
    IrrigationTechnique technique;
    std::array<PhenophaseRow, 5> phenophases{};  // rows 1..4
    SeasonSummary summary;
    PedotransferInput pedotransfer;

    // Working values of the last balance run
    std::array<StrategyPair, 7> strategyValues{};  // rows 1..6
    std::array<PhaseValues, 5> phaseValues{};      // phases 1..4
    float criticalMoisture = 0;                    // % vol
    std::int16_t strategy = 0;
    std::int16_t methodIndex = 0;

    CommandStates commands;

    // Enables or disables a command and tells the window.
    void setCommandEnabled(Command command, bool enabled, UserInterface& ui);
    bool commandEnabled(Command command) const;

    // Numbers written "as a number" get the general number text.
    std::string numberText(float value) const { return generalNumberText(value, locale.decimalSeparator); }
    std::string mask(double value, std::string_view m) const { return formatMask(value, m, locale.decimalSeparator); }
};

}  // namespace tervo
