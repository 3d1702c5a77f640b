#pragma once
// Filling a document in tests. type() goes through the edit path as a user
// would, and a refused edit fails the test. Values the edit path does not
// take (a text in a number cell, say) and the working values of a balance are
// written with core's own writer, as the computations write them.

#include <gtest/gtest.h>

#include <string>

#include "core/document.h"
#include "document_writer.h"
#include "support/recording_ui.h"

namespace tervo::testing {

inline void type(SimulationDocument& doc, TableId table, int row, int column, const std::string& text) {
    RecordingUserInterface ui;
    const EditResult result = doc.edit(table, row, column, text, ui);
    EXPECT_TRUE(result.taken) << "edit of " << tableName(table) << " (" << row << ", " << column << ") to \"" << text
                              << "\" refused: " << result.reason;
}

inline void typeDay(SimulationDocument& doc, int day, const std::string& rain, const std::string& tMin,
                    const std::string& tMax) {
    type(doc, TableId::Daily, day, ColRain, rain);
    type(doc, TableId::Daily, day, ColTMin, tMin);
    type(doc, TableId::Daily, day, ColTMax, tMax);
}

inline void typePlant(SimulationDocument& doc, int row, const std::string& text) {
    type(doc, TableId::Plant, row, 1, text);
}
inline void typeSoil(SimulationDocument& doc, int row, const std::string& text) {
    type(doc, TableId::Soil, row, 1, text);
}
inline void typeMaxDepth(SimulationDocument& doc, const std::string& text) {
    type(doc, TableId::MaxDepth, 1, 1, text);
}

// Ticks one strategy row alone (6 for "nessuna") and types its two numbers.
inline void typeStrategy(SimulationDocument& doc, int row, const std::string& x, const std::string& y) {
    type(doc, TableId::Strategy, row, StrategyTick, "1");
    if (row < kStrategyNone) {
        type(doc, TableId::Strategy, row, StrategyX, x);
        type(doc, TableId::Strategy, row, StrategyY, y);
    }
}

inline void blockDay(SimulationDocument& doc, int day, bool blocked = true) {
    RecordingUserInterface ui;
    EXPECT_TRUE(doc.edit(TableId::Daily, day, ColIrrigationAdvice, blocked ? "1" : "0", ui, CellPart::BlockedMark));
}

}  // namespace tervo::testing
