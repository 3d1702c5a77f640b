/*
 * Tests the pedotransfer command, which reads sand, silt, clay and optional organic matter and
 * bulk density from the pedotransfer table. It either writes estimated field capacity and wilting
 * point into the soil table and disables its own command, or shows one message and changes
 * nothing. Two parameterised suites list successful estimates and rejections. Both build their
 * document with documentWith, which presets the soil values 30,0 and 15,0 so that an untouched
 * soil table can be recognised. Further tests cover re-enabling the command on an input edit, the
 * log-diameter texture conversion between limit sets, and the raw output of the two rules.
 */
#include "core/pedotransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "document_writer.h"
#include "support/document_input.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

// Every rejection message is expected to carry this title.
constexpr const char* kTitle = "Rivolo - Pedotransfer";

// Texture shares and optional inputs exactly as the cells would hold them; the two optional ones
// default to empty, which means not given.
struct Inputs {
    TextureSystem system;
    const char* sand;
    const char* silt;
    const char* clay;
    const char* organicMatter = "";
    const char* bulkDensity = "";
};

// Numbers (and empty cells) are typed; letters, which the panel refuses, are
// written as the computations write, to see how the estimate reads them.
void putInput(SimulationDocument& doc, int row, const std::string& text) {
    // Text that typedNumber accepts takes the normal typing path, and an empty cell is typed as
    // well; anything else bypasses the panel's refusal through DocumentWriter.
    if (text.empty() || typedNumber(text)) {
        testing::type(doc, TableId::Pedotransfer, row, 1, text);
    } else {
        DocumentWriter(doc).setPedotransfer(row, text);
    }
}

SimulationDocument documentWith(const Inputs& in) {
    SimulationDocument doc;
    doc.setTextureSystem(in.system);
    putInput(doc, PedoSand, in.sand);
    putInput(doc, PedoSilt, in.silt);
    putInput(doc, PedoClay, in.clay);
    putInput(doc, PedoOrganicMatter, in.organicMatter);
    putInput(doc, PedoBulkDensity, in.bulkDensity);
    // Known soil values let the rejection suite prove that a refused run left them as they were.
    testing::typeSoil(doc, SoilFieldCapacity, "30,0");
    testing::typeSoil(doc, SoilWiltingPoint, "15,0");
    return doc;
}

// ---------------------------------------------------------------------------
// Successful runs

struct Estimate {
    const char* name;
    Inputs in;
    const char* fieldCapacity;
    const char* wiltingPoint;
};

// gtest prints a parameter with this when a case fails; printing only the name keeps failure
// output short.
void PrintTo(const Estimate& e, std::ostream* os) {
    *os << e.name;
}

class PedotransferEstimate : public ::testing::TestWithParam<Estimate> {};

TEST_P(PedotransferEstimate, WritesBothValuesAndDisablesTheCommand) {
    const Estimate& e = GetParam();
    SimulationDocument doc = documentWith(e.in);
    RecordingUserInterface ui;

    runPedotransfer(doc, ui);

    // The streamed message is evaluated only when the expectation fails, so front() is read only
    // when a message exists.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    EXPECT_EQ(doc.soil().value(SoilFieldCapacity), e.fieldCapacity);
    EXPECT_EQ(doc.soil().value(SoilWiltingPoint), e.wiltingPoint);
    EXPECT_FALSE(doc.commandEnabled(Command::Pedotransfer));
    // Exactly one command change, to disabled, must be reported to the interface.
    ASSERT_EQ(ui.commandChanges.size(), 1u);
    EXPECT_EQ(ui.commandChanges[0], std::make_pair(Command::Pedotransfer, false));
    // The typed texture stays as it was, even after a SISS conversion.
    EXPECT_EQ(doc.pedotransfer().value(1), e.in.sand);
    EXPECT_EQ(doc.pedotransfer().value(2), e.in.silt);
    EXPECT_EQ(doc.pedotransfer().value(3), e.in.clay);
}

constexpr auto Usda = TextureSystem::Usda;
constexpr auto Siss = TextureSystem::Siss;

// The name generator turns each case's name into its test name, so names must be unique and valid
// identifiers. The bound cases fix the accepted edges: 0,95 and 1,6 pass for density while 0,94
// and 1,61 fail, and organic matter passes at 0,2 and 20 but fails at 0,1 and 20,5. The sum 99,95
// passes while 99,8 and 100,2 fail. The density typed "1.4" gives the same estimate as "1,4".
INSTANTIATE_TEST_SUITE_P(
    Cases, PedotransferEstimate,
    ::testing::Values(Estimate{"UsdaTextureOnly", {Usda, "40", "40", "20"}, "32,8", "23,1"},
                      Estimate{"UsdaAllInputs", {Usda, "40", "40", "20", "2", "1,4"}, "31,9", "16,8"},
                      Estimate{"SissTextureOnly", {Siss, "40", "40", "20"}, "34,5", "25,6"},
                      // The converted sand enters the linear rule too.
                      Estimate{"SissAllInputs", {Siss, "30", "45", "25", "3", "1,2"}, "41,6", "21,9"},
                      Estimate{"UsdaCoarse", {Usda, "70", "20", "10"}, "19,0", "11,1"},
                      Estimate{"SissCoarse", {Siss, "70", "20", "10"}, "26,5", "16,7"},
                      // Organic matter "0" or unreadable counts as not given.
                      Estimate{"OrganicMatterZero", {Usda, "40", "40", "20", "0"}, "32,8", "23,1"},
                      Estimate{"OrganicMatterLetters", {Usda, "40", "40", "20", "abc"}, "32,8", "23,1"},
                      Estimate{"OrganicMatterZeroWithDensity", {Usda, "40", "40", "20", "0", "1.4"}, "31,9", "16,8"},
                      // One of the two given: the other is replaced by 2 % or 1.4 t/m3.
                      Estimate{"DensityOnly", {Usda, "40", "40", "20", "", "1,4"}, "31,9", "16,8"},
                      Estimate{"OrganicMatterOnly", {Usda, "40", "40", "20", "2"}, "31,9", "16,8"},
                      // Bounds are inclusive and taken as 32-bit values.
                      Estimate{"DensityLowestBound", {Usda, "40", "40", "20", "", "0,95"}, "35,3", "17,7"},
                      Estimate{"DensityHighestBound", {Usda, "40", "40", "20", "", "1,6"}, "30,5", "16,5"},
                      Estimate{"OrganicMatterLowestBound", {Usda, "40", "40", "20", "0,2"}, "25,8", "13,6"},
                      Estimate{"OrganicMatterHighestBound", {Usda, "40", "40", "20", "20"}, "93,2", "49,6"},
                      Estimate{"SandLowestBound", {Usda, "0,1", "79,9", "20"}, "30,6", "26,5"},
                      Estimate{"SumJustBelow100", {Usda, "40", "40", "19,95"}, "32,8", "23,0"}),
    [](const ::testing::TestParamInfo<Estimate>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Rejected inputs

struct Rejection {
    const char* name;
    Inputs in;
    const char* message;
};

void PrintTo(const Rejection& r, std::ostream* os) {
    *os << r.name;
}

class PedotransferRejection : public ::testing::TestWithParam<Rejection> {};

// A refused run reports one message, keeps both soil values, leaves the command enabled and sends
// no command change.
TEST_P(PedotransferRejection, ShowsOneMessageAndChangesNothing) {
    const Rejection& r = GetParam();
    SimulationDocument doc = documentWith(r.in);
    RecordingUserInterface ui;

    runPedotransfer(doc, ui);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (RecordedMessage{r.message, kTitle, false}));
    EXPECT_EQ(doc.soil().value(SoilFieldCapacity), "30,0");
    EXPECT_EQ(doc.soil().value(SoilWiltingPoint), "15,0");
    EXPECT_TRUE(doc.commandEnabled(Command::Pedotransfer));
    EXPECT_TRUE(ui.commandChanges.empty());
}

constexpr const char* kMissing = "Come minimo, occorrono le percentuali di sabbia, limo, argilla";
constexpr const char* kSum = "Sabbia+limo+argilla diverso da 100";
constexpr const char* kOrganicMatter = "Valore irragionevole per la sostanza organica";
constexpr const char* kDensity = "Valore irragionevole per la densità apparente";

// The cases fix the order of checks: first missing inputs (empty, zero or unreadable all count as
// missing), then sand, silt and clay ranges in that order, then the sum on the typed values even
// under SISS, then organic matter, then density.
INSTANTIATE_TEST_SUITE_P(
    Cases, PedotransferRejection,
    ::testing::Values(
        Rejection{"SandEmpty", {Usda, "", "40", "20"}, kMissing},
        Rejection{"SiltZero", {Usda, "40", "0", "20"}, kMissing},
        Rejection{"ClayLetters", {Usda, "40", "40", "x"}, kMissing},
        // A missing clay is reported before the unreasonable sand.
        Rejection{"ClayMissingBeforeSandChecked", {Usda, "0,05", "40", ""}, kMissing},
        Rejection{"SandTooSmall", {Usda, "0,05", "80", "19,95"}, "Valore irragionevole per la sabbia"},
        Rejection{"SandNegative", {Usda, "-5", "80", "25"}, "Valore irragionevole per la sabbia"},
        Rejection{"SiltTooSmall", {Usda, "80", "0,09", "20"}, "Valore irragionevole per il limo"},
        Rejection{"ClayNegative", {Usda, "80", "30", "-10"}, "Valore irragionevole per l'argilla"},
        Rejection{"SandCheckedBeforeSilt", {Usda, "-1", "-1", "102"}, "Valore irragionevole per la sabbia"},
        Rejection{"SumTooSmall", {Usda, "40", "40", "19,8"}, kSum},
        Rejection{"SumTooLarge", {Usda, "40", "40", "20,2"}, kSum},
        Rejection{"SissSumCheckedOnTypedValues", {Siss, "40", "40", "20,2"}, kSum},
        Rejection{"OrganicMatterTooSmall", {Usda, "40", "40", "20", "0,1"}, kOrganicMatter},
        Rejection{"OrganicMatterTooLarge", {Usda, "40", "40", "20", "20,5"}, kOrganicMatter},
        Rejection{"OrganicMatterNegative", {Usda, "40", "40", "20", "-1", "1,4"}, kOrganicMatter},
        Rejection{"OrganicMatterCheckedBeforeDensity", {Usda, "40", "40", "20", "25", "3"}, kOrganicMatter},
        Rejection{"DensityTooSmall", {Usda, "40", "40", "20", "2", "0,94"}, kDensity},
        Rejection{"DensityTooLarge", {Usda, "40", "40", "20", "", "1,61"}, kDensity},
        Rejection{"SumCheckedBeforeOrganicMatter", {Usda, "40", "40", "30", "50"}, kSum}),
    [](const ::testing::TestParamInfo<Rejection>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Enabling the command

TEST(PedotransferCommand, EditingAnInputEnablesItAgain) {
    SimulationDocument doc = documentWith({Usda, "40", "40", "20"});
    RecordingUserInterface ui;
    // A successful run disables the command, so the next steps can watch it come back.
    runPedotransfer(doc, ui);
    ASSERT_FALSE(doc.commandEnabled(Command::Pedotransfer));

    // The texture system alone does not count as an edit.
    doc.setTextureSystem(Siss);
    // Switching the texture system alone leaves the command disabled.
    EXPECT_FALSE(doc.commandEnabled(Command::Pedotransfer));

    EXPECT_TRUE(doc.edit(TableId::Pedotransfer, PedoOrganicMatter, 1, "2", ui));
    EXPECT_EQ(doc.pedotransfer().value(4), "2");
    // Typing into an input row re-enables the command and reports the change as true.
    EXPECT_TRUE(doc.commandEnabled(Command::Pedotransfer));
    EXPECT_EQ(ui.commandChanges.back(), std::make_pair(Command::Pedotransfer, true));
}

TEST(PedotransferCommand, EveryInputRowEnablesIt) {
    // Rows 1 to 5 are the five input rows; each one, even typed empty, re-enables a command that
    // was switched off.
    for (int row = 1; row <= 5; ++row) {
        SimulationDocument doc;
        RecordingUserInterface ui;
        doc.setCommandEnabled(Command::Pedotransfer, false, ui);
        EXPECT_TRUE(doc.edit(TableId::Pedotransfer, row, 1, "", ui)) << "row " << row;
        EXPECT_TRUE(doc.commandEnabled(Command::Pedotransfer)) << "row " << row;
    }
}

// ---------------------------------------------------------------------------
// Texture conversion

TEST(PedotransferTexture, LogInterpolationIsLinearInLogDiameter) {
    // Diameter 10 is the log midpoint of 1 and 100, so the value lies halfway between 20 and 60;
    // at 1000 the line goes one more decade on, 60 + 20 = 80.
    EXPECT_DOUBLE_EQ(logInterpolateCumulative(10, 1, 100, 20, 60), 40);
    EXPECT_DOUBLE_EQ(logInterpolateCumulative(1, 1, 100, 20, 60), 20);
    EXPECT_DOUBLE_EQ(logInterpolateCumulative(100, 1, 100, 20, 60), 60);
    // Outside the interval the line goes on.
    EXPECT_DOUBLE_EQ(logInterpolateCumulative(1000, 1, 100, 20, 60), 80);
}

TEST(PedotransferTexture, SissToUsdaMovesCoarseSiltToSand) {
    const std::array<double, 3> siss{20, 40, 40};  // clay, silt, sand
    const std::vector<double> usda = convertTexture(kSissLimits, kUsdaLimits, siss);
    ASSERT_EQ(usda.size(), 3u);
    // Clay shares its limit and keeps its share exactly.
    EXPECT_EQ(usda[0], 20);
    // USDA silt reaches 0.05 mm: part of the SISS sand, log-interpolated.
    const double movedToSilt = 40 * std::log(0.05 / 0.02) / std::log(2 / 0.02);
    EXPECT_NEAR(usda[1], 40 + movedToSilt, 1e-12);
    EXPECT_NEAR(usda[2], 40 - movedToSilt, 1e-12);
    EXPECT_NEAR(usda[0] + usda[1] + usda[2], 100, 1e-12);
}

TEST(PedotransferTexture, SameLimitsKeepTheFractions) {
    const std::array<double, 3> fractions{12.5, 37.5, 50};
    const std::vector<double> same = convertTexture(kUsdaLimits, kUsdaLimits, fractions);
    ASSERT_EQ(same.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(same[i], fractions[i]) << i;
}

TEST(PedotransferTexture, TargetLimitsOutsideTheSourceCountZero) {
    // Finer than 1e-14 mm or coarser than the coarsest source class: no class
    // brackets the limit, so its cumulative share is 0.
    const std::array<double, 3> fractions{20, 40, 40};
    const std::array<double, 3> target{1e-15, 0.02, 5};
    // The outputs are differences of cumulative shares with no clamping: 0 at the fine limit, 60
    // (clay plus silt) at 0.02 mm and 0 again at 5 mm, hence 60 and -60.
    const std::vector<double> out = convertTexture(kSissLimits, target, fractions);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], 0);
    EXPECT_DOUBLE_EQ(out[1], 60);
    EXPECT_DOUBLE_EQ(out[2], -60);
}

TEST(PedotransferTexture, ConvertsBetweenDifferentClassCounts) {
    // Two source classes split into three target classes at the log midpoint.
    const std::array<double, 2> source{0.01, 1};
    const std::array<double, 3> target{0.01, 0.1, 1};
    const std::array<double, 2> fractions{30, 70};
    // 0.1 is the log midpoint of 0.01 and 1, so the cumulative share there is 30 + 70 / 2 = 65,
    // and the last two classes get 65 - 30 and 100 - 65.
    const std::vector<double> out = convertTexture(source, target, fractions);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_DOUBLE_EQ(out[0], 30);
    EXPECT_DOUBLE_EQ(out[1], 35);
    EXPECT_DOUBLE_EQ(out[2], 35);
}

// ---------------------------------------------------------------------------
// The rules themselves, beyond the one decimal the document shows

TEST(PedotransferRules, TextureOnlyRuleUsesSiltPlusClay) {
    // Both pairs sum to 60, so equal results show that only the sum enters; 0.328 and 0.231 appear
    // in the document as 32,8 and 23,1 in the UsdaTextureOnly case.
    const auto [fc, wp] = textureOnlyRule(40, 20);
    const auto [fc2, wp2] = textureOnlyRule(30, 30);
    EXPECT_NEAR(fc, 0.32795, 1e-5);
    EXPECT_NEAR(wp, 0.23053, 1e-5);
    EXPECT_EQ(fc, fc2);
    EXPECT_EQ(wp, wp2);
}

TEST(PedotransferRules, LinearRule) {
    // These fractions become 31,9 and 16,8 in the document, the values of the UsdaAllInputs case.
    const auto [fc, wp] = linearRule(40, 20, 2, 1.4);
    EXPECT_NEAR(fc, 0.319340, 1e-6);
    EXPECT_NEAR(wp, 0.168338, 1e-6);
}

}  // namespace
}  // namespace tervo
