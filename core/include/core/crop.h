#pragma once
// Crop development driven by thermal time: the checks of the plant
// parameters, and day by day the degree days, phenophase, root depth, crop
// coefficient, maximum evapotranspiration and the yield-response weight.

#include <array>
#include <cstdint>
#include <optional>

#include "core/document.h"

namespace tervo {

// The validated plant parameters, all 32-bit.
struct CropParameters {
    float baseTemperature = 0;     // degC
    float ceilingTemperature = 0;  // degC
    float gddEmergence = 0;        // degC day
    float gddFlowering = 0;        // degC day
    float gddHarvest = 0;          // degC day
    float maxRootDepth = 0;        // m
    float kcMax = 0;
    float criticalLimit = 0;  // % of available water
};

// The crop of the day being simulated; lives for one balance run.
struct CropState {
    float gddCum = 0;        // degC day, up to and including the day
    std::int16_t phase = 0;  // 1 to 4; kept on a day that matches none
    float rootDepth = 0;     // m
    float kc = 0;
    float etm = 0;                     // mm
    std::optional<float> stageWeight;  // unset until a day sets it
};

// End of the kc plateau: flowering plus a tenth of flowering-to-harvest.
float plateauEnd(const CropParameters& params);

// Checks the eight plant parameters in order; the first failure shows its
// message and gives nothing.
std::optional<CropParameters> validatePlantParameters(const SimulationDocument& doc, UserInterface& ui);

void advanceThermalTime(CropState& state, const CropParameters& params, float tMin, float tMax);
void findPhase(CropState& state, const std::array<PhaseValues, 5>& phaseValues);
void computeRootDepth(CropState& state, const CropParameters& params, float minimumRootDepth, float maxIrrigationDepth);
void computeCropCoefficient(CropState& state, const CropParameters& params);
void computeEtm(CropState& state, float etp);
void computeStageWeight(CropState& state, const CropParameters& params);

}  // namespace tervo
