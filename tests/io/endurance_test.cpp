// A long day of work in one document: open, compute, store the summary and
// save, two thousand times over the example seasons. Every result stays the
// one a fresh run gives, the summary stops at its last column with a message,
// and nothing piles up (run it under LeakSanitizer to see memory stay flat).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "core/summary.h"
#include "io/settings_files.h"
#include "io/sim_file.h"
#include "support/files.h"
#include "support/recording_ui.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> exampleSeasons() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(fs::path(TERVO_DATA_DIR) / "examples"))
        if (entry.path().extension() == ".sim") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// What a run leaves to compare: every daily text, the loss and the saved bytes.
struct Outcome {
    std::vector<std::string> cells;
    float yieldLoss = 0;
    std::string saved;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(const SimulationDocument& doc, const std::string& saved) {
    Outcome o;
    for (int day = 0; day <= doc.dayCount(); ++day)
        for (int c = 0; c < kDailyColumns; ++c) o.cells.push_back(doc.daily().cell(day, c));
    o.yieldLoss = doc.yieldLoss();
    o.saved = testing::readBytes(saved);
    return o;
}

TEST(Endurance, TwoThousandCyclesInOneDocumentGiveWhatAFreshRunGives) {
    testing::TempDir dir("tervo-endurance");
    const auto seasons = exampleSeasons();
    ASSERT_FALSE(seasons.empty());

    // each season opened, computed and saved in a document of its own
    std::map<fs::path, Outcome> fresh;
    for (const fs::path& season : seasons) {
        SimulationDocument doc;
        RecordingUserInterface ui;
        FileError error;
        ASSERT_TRUE(startUp(doc, TERVO_DATA_DIR, ui, error)) << error.message();
        ASSERT_TRUE(openSimulation(doc, ui, season.string()));
        std::string dialog;
        const std::string saved = (dir.path() / "fresco.sim").string();
        ui.answers.assign(1, true);  // over the file of the previous season
        ASSERT_TRUE(saveSimulation(doc, ui, saved, dialog));
        fresh[season] = outcomeOf(doc, saved);
    }

    SimulationDocument doc;
    RecordingUserInterface ui;
    ui.answers.assign(1, true);
    FileError error;
    ASSERT_TRUE(startUp(doc, TERVO_DATA_DIR, ui, error)) << error.message();
    const std::string saved = (dir.path() / "giornata.sim").string();
    int stored = 0, refused = 0;
    std::string lastStoredCrop;
    for (int cycle = 0; cycle < 2000; ++cycle) {
        const fs::path& season = seasons[static_cast<std::size_t>(cycle) % seasons.size()];
        ui.messages.clear();
        ASSERT_TRUE(openSimulation(doc, ui, season.string())) << cycle;
        ASSERT_TRUE(ui.messages.empty()) << cycle << ": " << ui.messages[0].prompt;
        if (storeSeasonSummary(doc, ui)) {
            ++stored;
            lastStoredCrop = doc.cropName();
        } else {
            ++refused;
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].prompt.rfind("Sintesi piena", 0), 0u) << ui.messages[0].prompt;
        }
        ui.messages.clear();
        std::string dialog;
        ui.answers.assign(1, true);  // saving over the file of the previous cycle
        ASSERT_TRUE(saveSimulation(doc, ui, saved, dialog)) << cycle;
        ASSERT_EQ(outcomeOf(doc, saved), fresh[season]) << "cycle " << cycle << ", " << season.filename();
    }
    EXPECT_EQ(stored, kSummaryColumns - 1);  // columns 2 to 500
    EXPECT_EQ(refused, 2000 - (kSummaryColumns - 1));
    EXPECT_EQ(doc.summaryColumn(), kSummaryColumns);
    EXPECT_EQ(doc.summary().cell(27, kSummaryColumns), lastStoredCrop);
    // nothing but the saved season in the folder
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fresco.sim", "giornata.sim"}));
}

}  // namespace
}  // namespace tervo
