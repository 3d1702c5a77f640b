#pragma once
// A document ready for a balance: start-up defaults, Hargreaves settings,
// twelve methods, the one-day season crop and soil of the worked example.

#include <gtest/gtest.h>

#include <string>

#include "core/balance.h"
#include "core/document.h"
#include "core/etp.h"
#include "core/startup.h"
#include "support/document_input.h"
#include "support/recording_ui.h"

namespace tervo::testing {

class SeasonFixture : public ::testing::Test {
   protected:
    void SetUp() override {
        applyStartupDefaults(doc, "/tmp/tervo", ui);
        doc.setEtpSettings({45.0f, 0.0023, 17.8, 0.5});
        IrrigationMethods methods;
        methods.fill({"m", 0.8f});
        doc.setIrrigationMethods(methods);
        const char* plant[] = {"", "10", "30", "50", "500", "1000", "1", "1,1", "50"};
        for (int r = 1; r <= kPlantRows; ++r) typePlant(doc, r, plant[r]);
        typeSoil(doc, SoilFieldCapacity, "30");
        typeSoil(doc, SoilWiltingPoint, "10");
        typeMaxDepth(doc, "1,5");
        ui.messages.clear();
    }

    void setDay(int day, const std::string& rain, const std::string& tMin, const std::string& tMax) {
        typeDay(doc, day, rain, tMin, tMax);
    }

    // Tunes the Hargreaves coefficient so that day 1 (Tmin 12, Tmax 28)
    // gets an ETp text of "5,", which the balance reads back as 5 mm.
    void etpOfFive() {
        EtpSettings s = doc.etpSettings();
        const float etp = hargreavesEtp(s, dayOfYear(doc.startDate()), 12, 28);
        s.hargreavesCoefficient = s.hargreavesCoefficient * 5 / etp;
        doc.setEtpSettings(s);
    }

    const std::string& cell(int day, int column) const { return doc.daily().cell(day, column); }

    SimulationDocument doc;
    RecordingUserInterface ui;
};

}  // namespace tervo::testing
