#include "core/crop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "support/document_input.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

CropParameters potatoLike() {
    CropParameters p;
    p.baseTemperature = 2;
    p.ceilingTemperature = 35;
    p.gddEmergence = 100;
    p.gddFlowering = 600;
    p.gddHarvest = 1600;
    p.maxRootDepth = 1.2f;
    p.kcMax = 1.1f;
    p.criticalLimit = 50;
    return p;
}

struct PlantCase {
    int row;
    const char* text;
    bool passes;
    const char* prompt;
    const char* title;
};

TEST(PlantParameterChecks, BoundsAreInclusiveAndEachFailureHasItsMessage) {
    const PlantCase cases[] = {
        {PlantBaseTemperature, "-1", true, "", ""},
        {PlantBaseTemperature, "20", true, "", ""},
        {PlantBaseTemperature, "-1,1", false, "cardinale minimo mancante o errato", "cardinale mnimo errato"},
        {PlantBaseTemperature, "", false, "cardinale minimo mancante o errato", "cardinale mnimo errato"},
        {PlantCeilingTemperature, "20", true, "", ""},
        {PlantCeilingTemperature, "40", true, "", ""},
        {PlantCeilingTemperature, "40,5", false, "cardinale massimo mancante o errato", "somma termica errata"},
        {PlantGddEmergence, "9,9", false, "somma termica per l'emergenza mancante", "somma termica errata"},
        {PlantGddFlowering, "99", false, "somma termica per la fioritura mancante", "somma termica errata"},
        {PlantGddHarvest, "", false, "somma termica per la raccolta mancante", "somma termica errata"},
        {PlantGddHarvest, "500", true, "", ""},  // equal to flowering
        {PlantGddHarvest, "499", false, "somma termica per la raccolta < di somma termica fioritura",
         "somma termica errata"},
        {PlantMaxRootDepth, "0.3", true, "", ""},
        {PlantMaxRootDepth, "2", true, "", ""},
        {PlantMaxRootDepth, "2,01", false, "profondità max radici errata", "somma termica errata"},
        {PlantKcMax, "0,8", true, "", ""},
        {PlantKcMax, "1,25", true, "", ""},
        {PlantKcMax, "1,26", false, "max valore del coefficiente colturale mancante o errato",
         "coefficiente colturale errato"},
        {PlantCriticalLimit, "10", true, "", ""},
        {PlantCriticalLimit, "90", true, "", ""},
        {PlantCriticalLimit, "90,1", false, "valore del limite critico di umidità mancante o errato",
         "limite critico di umidità errato"},
    };
    for (const PlantCase& c : cases) {
        SCOPED_TRACE(std::string("row ") + std::to_string(c.row) + " text '" + c.text + "'");
        SimulationDocument doc;
        const char* valid[] = {"", "10", "30", "50", "500", "1000", "1", "1,1", "50"};
        for (int r = 1; r <= kPlantRows; ++r) testing::typePlant(doc, r, valid[r]);
        testing::typePlant(doc, c.row, c.text);
        RecordingUserInterface ui;
        const auto params = validatePlantParameters(doc, ui);
        EXPECT_EQ(params.has_value(), c.passes);
        if (c.passes) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].prompt, c.prompt);
            EXPECT_EQ(ui.messages[0].title, c.title);
        }
    }
}

TEST(PlantParameterChecks, TheFirstFailingRowIsTheOneReported) {
    SimulationDocument doc;  // every row empty
    RecordingUserInterface ui;
    EXPECT_FALSE(validatePlantParameters(doc, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "cardinale mnimo errato");
}

TEST(ThermalTime, EffectiveTemperaturesAreBoundedByBaseAndCeiling) {
    const CropParameters p = potatoLike();  // base 2, ceiling 35
    struct Case {
        float tMin, tMax, added;
    } cases[] = {
        {10, 45, (35 + 10) / 2.0f - 2},  // tMax above the ceiling counts the ceiling
        {-5, 1, 0},                      // both below the base add nothing
        {40, 45, (35 + 40) / 2.0f - 2},  // tMin above the ceiling is used as it is
        {0, 20, (20 + 2) / 2.0f - 2},    // tMin raised to the base
    };
    for (const Case& c : cases) {
        CropState s;
        s.gddCum = 100;
        advanceThermalTime(s, p, c.tMin, c.tMax);
        EXPECT_FLOAT_EQ(s.gddCum, 100 + c.added) << c.tMin << " " << c.tMax;
    }
}

TEST(CropCoefficientAndStageWeight, FollowTheThermalSums) {
    const CropParameters p = potatoLike();  // emergence 100, flowering 600, harvest 1600, kcMax 1.1
    struct Case {
        float gdd, kc, weight;
    } cases[] = {
        {50, 0.4f, 0.9f},  {350, 0.75f, 1.0f},    {450, 0.89f, 1.0f},  {451, 0.8914f, 1.2f}, {600, 1.1f, 1.2f},
        {700, 1.1f, 1.2f}, {701, 1.0994f, 1.05f}, {1600, 0.6f, 1.05f}, {1601, 0.4f, 1.05f},  // after harvest the weight
                                                                                             // stays
    };
    CropState s;
    for (const Case& c : cases) {
        s.gddCum = c.gdd;
        computeCropCoefficient(s, p);
        computeStageWeight(s, p);
        EXPECT_NEAR(s.kc, c.kc, 1e-4) << "gdd " << c.gdd;
        ASSERT_TRUE(s.stageWeight.has_value());
        EXPECT_FLOAT_EQ(*s.stageWeight, c.weight) << "gdd " << c.gdd;
    }
    EXPECT_FLOAT_EQ(plateauEnd(p), 700);
}

TEST(CropCoefficient, EmergenceEqualToFloweringGivesKcMaxAtFlowering) {
    CropParameters p = potatoLike();
    p.gddEmergence = 600;
    CropState s;
    s.gddCum = 600;
    computeCropCoefficient(s, p);
    EXPECT_FLOAT_EQ(s.kc, 1.1f);
    s.gddCum = 599;
    computeCropCoefficient(s, p);
    EXPECT_FLOAT_EQ(s.kc, 0.4f);
}

TEST(RootDepth, GrowsToFloweringWithinMinimumAndIrrigationDepth) {
    CropParameters p = potatoLike();
    p.gddFlowering = 1000;
    p.maxRootDepth = 1.2f;
    struct Case {
        float gdd, depth;
    } cases[] = {{100, 0.2f}, {500, 0.605f}, {663, 0.7988f}, {664, 0.8f}, {1200, 0.8f}};
    for (const Case& c : cases) {
        CropState s;
        s.gddCum = c.gdd;
        computeRootDepth(s, p, 0.2f, 0.8f);
        EXPECT_NEAR(s.rootDepth, c.depth, 5e-4) << "gdd " << c.gdd;
    }
    CropState after;
    after.gddCum = 1001;
    computeRootDepth(after, p, 0.2f, 1.5f);
    EXPECT_FLOAT_EQ(after.rootDepth, 1.2f);
}

TEST(Phenophase, ThresholdsAndTheGapBelowEachEnd) {
    std::array<PhaseValues, 5> phases{};
    phases[1].gddEnd = 300;
    phases[2].gddEnd = 600;
    phases[3].gddEnd = 900;
    phases[4].gddEnd = 9999;
    CropState s;
    struct Case {
        float gdd;
        int phase;
    } cases[] = {{0, 1}, {299.9f, 1}, {300, 2}, {599.9f, 2}, {600, 3}, {950, 4}};
    for (const Case& c : cases) {
        s.gddCum = c.gdd;
        findPhase(s, phases);
        EXPECT_EQ(s.phase, c.phase) << c.gdd;
    }
    // strictly between T3 - 0.0001 and T3: no phase matches and the last one stays
    s.phase = 3;
    s.gddCum = std::nextafter(900.0f, 0.0f);
    findPhase(s, phases);
    EXPECT_EQ(s.phase, 3);
    s.phase = 2;
    findPhase(s, phases);
    EXPECT_EQ(s.phase, 2);
}

// The gap below each end is 0.0001 degC day, taken after the end minus
// 0.0001 is rounded to a float: float steps are 3.05e-5 near 400, 6.1e-5
// near 600 and 9.8e-4 near 9999. A value in the gap leaves the phase found
// before (0 here).
TEST(Phenophase, TheGapBelowAnEndIsOneTenThousandth) {
    std::array<PhaseValues, 5> phases{};
    phases[1].gddEnd = 200;
    phases[2].gddEnd = 400;
    phases[3].gddEnd = 600;
    phases[4].gddEnd = 9999;
    struct Case {
        float gdd;
        int phase;
    } cases[] = {
        {199.99998f, 1},  // phase 1 has no gap: the float just below 200
        {399.9995f, 2},   // 399.99951172: inside a gap of 0.001
        {399.9999f, 2},   // 399.99990845 = float(400 - 0.0001), the last of phase 2
        {399.99994f, 0},  // 399.99993896, two steps below 400: in the gap
        {399.99997f, 0},  // 399.99996948, one step below 400
        {400, 3},         // the next phase starts at the end itself
        {599.9995f, 3},   // 599.99951172: inside a gap of 0.001
        {599.9999f, 3},   // 599.99987793 = float(600 - 0.0001)
        {599.99994f, 0},  // 599.99993896, one step below 600
        {600, 4},         // phase 4 from the third end on
        {9999, 4},        // 9999 - 0.0001 rounds back to 9999
    };
    for (const Case& c : cases) {
        CropState s;
        s.phase = 0;
        s.gddCum = c.gdd;
        findPhase(s, phases);
        EXPECT_EQ(s.phase, c.phase) << std::setprecision(9) << c.gdd;
    }
}

}  // namespace
}  // namespace tervo
