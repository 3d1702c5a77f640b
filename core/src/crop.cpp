#include "core/crop.h"

#include "core/interpolate.h"

namespace tervo {

float plateauEnd(const CropParameters& p) {
    return static_cast<float>(static_cast<double>(p.gddHarvest - p.gddFlowering) * 0.1 + p.gddFlowering);
}

namespace {

struct PlantCheck {
    int row;
    float low;
    float high;  // no upper bound when low > high
    const char* prompt;
    const char* title;
};

constexpr float kNoBound = -1;

// Bounds are compared as 32-bit floats, so a typed 0.3 passes where 0.3 is
// the bound.
const PlantCheck kPlantChecks[] = {
    {PlantBaseTemperature, -1.0f, 20.0f, "cardinale minimo mancante o errato", "cardinale mnimo errato"},
    {PlantCeilingTemperature, 20.0f, 40.0f, "cardinale massimo mancante o errato", "somma termica errata"},
    {PlantGddEmergence, 10.0f, kNoBound, "somma termica per l'emergenza mancante", "somma termica errata"},
    {PlantGddFlowering, 100.0f, kNoBound, "somma termica per la fioritura mancante", "somma termica errata"},
    {PlantGddHarvest, 100.0f, kNoBound, "somma termica per la raccolta mancante", "somma termica errata"},
    {PlantMaxRootDepth, 0.3f, 2.0f, "profondità max radici errata", "somma termica errata"},
    {PlantKcMax, 0.8f, 1.25f, "max valore del coefficiente colturale mancante o errato",
     "coefficiente colturale errato"},
    {PlantCriticalLimit, 10.0f, 90.0f, "valore del limite critico di umidità mancante o errato",
     "limite critico di umidità errato"},
};

}  // namespace

std::optional<CropParameters> validatePlantParameters(const SimulationDocument& doc, UserInterface& ui) {
    CropParameters p;
    float* const fields[] = {nullptr,         &p.baseTemperature, &p.ceilingTemperature,
                             &p.gddEmergence, &p.gddFlowering,    &p.gddHarvest,
                             &p.maxRootDepth, &p.kcMax,           &p.criticalLimit};
    for (const PlantCheck& check : kPlantChecks) {
        const std::string& text = doc.plant().value(check.row);
        const float v = toNumber(text);
        const bool inside = v >= check.low && (check.high == kNoBound || v <= check.high);
        if (text.empty() || !inside) {
            ui.showMessage(check.prompt, check.title);
            return std::nullopt;
        }
        *fields[check.row] = v;
        if (check.row == PlantGddHarvest && v < p.gddFlowering) {
            ui.showMessage("somma termica per la raccolta < di somma termica fioritura", "somma termica errata");
            return std::nullopt;
        }
    }
    return p;
}

void advanceThermalTime(CropState& state, const CropParameters& p, float tMin, float tMax) {
    float effectiveMin = tMin < p.baseTemperature ? p.baseTemperature : tMin;  // not capped at the ceiling
    float effectiveMax = tMax < p.baseTemperature ? p.baseTemperature : tMax;
    if (tMax > p.ceilingTemperature) effectiveMax = p.ceilingTemperature;
    state.gddCum = state.gddCum + (effectiveMax + effectiveMin) / 2 - p.baseTemperature;  // degC day
}

void findPhase(CropState& state, const std::array<PhaseValues, 5>& phases) {
    const float g = state.gddCum;
    auto below = [](float threshold) { return static_cast<float>(static_cast<double>(threshold) - 0.0001); };
    if (g < phases[1].gddEnd)
        state.phase = 1;
    else if (phases[1].gddEnd <= g && g <= below(phases[2].gddEnd))
        state.phase = 2;
    else if (phases[2].gddEnd <= g && g <= below(phases[3].gddEnd))
        state.phase = 3;
    else if (phases[3].gddEnd <= g && g <= below(phases[4].gddEnd))
        state.phase = 4;
}

void computeRootDepth(CropState& state, const CropParameters& p, float minimumRootDepth, float maxIrrigationDepth) {
    // linear growth from 0.01 m at sowing to the maximum depth at flowering
    float depth = static_cast<float>(interpolateLine(0.01, p.maxRootDepth, 0, p.gddFlowering, state.gddCum));
    if (depth < minimumRootDepth) depth = minimumRootDepth;
    if (state.gddCum > p.gddFlowering) depth = p.maxRootDepth;
    // the root zone never reaches below the depth that irrigation wets
    if (maxIrrigationDepth < depth) depth = maxIrrigationDepth;
    state.rootDepth = depth;
}

void computeCropCoefficient(CropState& state, const CropParameters& p) {
    const float g = state.gddCum;
    if (g < p.gddEmergence)
        state.kc = 0.4f;
    else if (g <= p.gddFlowering)
        state.kc = static_cast<float>(interpolateLine(0.4, p.kcMax, p.gddEmergence, p.gddFlowering, g));
    else if (g <= plateauEnd(p))
        state.kc = p.kcMax;
    else if (g <= p.gddHarvest)
        state.kc = static_cast<float>(interpolateLine(p.kcMax, 0.6, plateauEnd(p), p.gddHarvest, g));
    else
        state.kc = 0.4f;
}

void computeEtm(CropState& state, float etp) {
    state.etm = etp * state.kc;
}  // mm, FAO-56 Eq. 56

void computeStageWeight(CropState& state, const CropParameters& p) {
    const float g = state.gddCum;
    if (g < p.gddEmergence)
        state.stageWeight = 0.9f;
    else if (g <= p.gddFlowering - 150)
        state.stageWeight = 1.0f;
    else if (g <= plateauEnd(p))
        state.stageWeight = 1.2f;
    else if (g <= p.gddHarvest)
        state.stageWeight = 1.05f;
    // after harvest the last weight stays
}

}  // namespace tervo
