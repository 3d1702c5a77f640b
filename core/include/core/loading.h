#pragma once
// A saved season and a crop parameter set, as the files hold them, and how
// they are put into the document: Open and the crop menu. Reading the files
// is io's part; these records are what it gives.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/document.h"

namespace tervo {

struct SeasonDayWeather {
    double rain = 0;  // mm
    double tMin = 0;  // degC
    double tMax = 0;  // degC
};

// Everything a simulation file holds.
struct SeasonRecord {
    std::string cropName;
    std::string startDate;
    int dayCount = 0;
    std::vector<SeasonDayWeather> weather;  // days 1..dayCount at 0..dayCount-1
    bool wholeCycle = true;                 // scope: true for the whole cycle
    int strategy = 0;
    std::array<float, 12> strategyValues{};  // x1, y1, x2, y2, ..., x6, y6
    std::array<float, 12> phaseValues{};     // gddEnd, min, max of phases 1..4
    std::string fieldCapacity;
    std::string wiltingPoint;
    std::array<std::string, kPlantRows> plantParameters{};  // rows 1..8 at 0..7
    bool hasAppliedIrrigation = false;
    std::vector<std::string> appliedIrrigation;  // one text a day when present
    float maxIrrigationDepth = 0;                // m
    bool hasBlockedDays = false;
    std::vector<bool> blockedDays;  // one mark a day when present
    std::optional<int> methodIndex;
};

inline constexpr int kCropFileValues = 9;

// Everything a crop parameter file holds.
struct CropRecord {
    std::string name;
    // 0..7 the plant parameters of rows 1..8, 8 the maximum irrigation depth (m)
    std::array<double, kCropFileValues> values{};
};

// Open, once the file has been read in full: the document's inputs are
// replaced by the record's (the daily table is announced as reset), the
// balance command is enabled, and the ETp step and the balance run as if the
// user had started them, with their own messages. Nothing is left unsaved.
void openSeason(SimulationDocument& doc, const SeasonRecord& record, const std::string& path, UserInterface& ui);

// Puts a season into the document without computing it.
void applySeason(SimulationDocument& doc, const SeasonRecord& record, const std::string& path, UserInterface& ui);

// A crop chosen from the menu: the status text, the balance command, the crop
// name and the plant parameters, and with setsIrrigationDepth the maximum
// irrigation depth. Nothing else changes and nothing is computed.
void applyCrop(SimulationDocument& doc, const CropRecord& crop, bool setsIrrigationDepth, UserInterface& ui);

}  // namespace tervo
