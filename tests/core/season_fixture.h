#pragma once
// A document ready for a balance: start-up defaults, Hargreaves settings,
// twelve methods, the one-day season crop and soil of the worked example.

#include <gtest/gtest.h>

#include <string>

#include "core/balance.h"
#include "core/document.h"
#include "core/etp.h"
#include "support/recording_ui.h"
#include "core/startup.h"

namespace tervo::testing {

class SeasonFixture : public ::testing::Test {
   protected:
    void SetUp() override {
        applyStartupDefaults(doc, "/tmp/tervo", ui);
        doc.etpSettings = {45.0f, 0.0023, 17.8, 0.5};
        for (int i = 0; i < kMethodCount; ++i) doc.irrigationMethods[static_cast<std::size_t>(i)] = {"m", 0.8f};
        const char* plant[] = {"", "10", "30", "50", "500", "1000", "1", "1,1", "50"};
        for (int r = 1; r <= kPlantRows; ++r) doc.plantParameters[r] = plant[r];
        doc.soilParameters[1] = "30";
        doc.soilParameters[2] = "10";
        doc.technique.maxIrrigationDepth = "1,5";
        ui.messages.clear();
    }

    void setDay(int day, const std::string& rain, const std::string& tMin, const std::string& tMax) {
        doc.daily.setCell(day, ColRain, rain);
        doc.daily.setCell(day, ColTMin, tMin);
        doc.daily.setCell(day, ColTMax, tMax);
    }

    // Tunes the Hargreaves coefficient so that day 1 (Tmin 12, Tmax 28)
    // gets an ETp text of "5,", which the balance reads back as 5 mm.
    void etpOfFive() {
        const EtpSettings s = doc.etpSettings;
        const float etp = hargreavesEtp(s, dayOfYear(doc.startDate), 12, 28);
        doc.etpSettings.hargreavesCoefficient = s.hargreavesCoefficient * 5 / etp;
    }

    const std::string& cell(int day, int column) const { return doc.daily.cell(day, column); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

}  // namespace tervo::testing
