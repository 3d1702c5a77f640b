/*
 * Reads the phenophase table into the phase values and checks it, and also checks the maximum
 * irrigation depth. checkPhenophaseTable does nothing outside the per-phase scope. Otherwise it
 * reads the table first, so after it runs the phase values match the table whether or not the
 * check passes.
 */
#include "core/technique.h"

#include "document_writer.h"

namespace tervo {

namespace {
constexpr const char* kErrorTitle = "Rivolo - errore";
constexpr float kHarvest = 9999;  // degC day: the last phase lasts to the end
}  // namespace

void readPhenophaseTable(SimulationDocument& doc) {
    DocumentWriter w(doc);
    const PhenophaseTable& table = doc.phenophases();
    // Table row k is stored at index k, so entry 0 is not written.
    for (int k = 1; k <= kPhaseRows; ++k)
        w.phaseValues()[static_cast<std::size_t>(k)] = {toNumber(table.cell(k, PhaseGddEnd)),
                                                        toNumber(table.cell(k, PhaseWaterMin)),
                                                        toNumber(table.cell(k, PhaseWaterMax))};
    // The last phase always ends at kHarvest, whatever its cell holds.
    w.phaseValues()[kPhaseRows].gddEnd = kHarvest;
}

bool checkPhenophaseTable(SimulationDocument& doc, UserInterface& ui) {
    if (doc.scope() != Scope::PerPhase) return true;
    readPhenophaseTable(doc);
    const auto& phases = doc.phaseValues();
    // Each end is compared with the one before it. Ends of 400, 0 fail because a zero follows a
    // given value, and ends of 400, 300 fail because the second is lower.
    for (int k = 2; k <= kPhaseRows; ++k) {
        const float end = phases[static_cast<std::size_t>(k)].gddEnd;
        const float previous = phases[static_cast<std::size_t>(k - 1)].gddEnd;
        // a missing threshold after a given one, or one lower than the one
        // before it: a phase that would never start
        if ((end == 0 && previous > 0) || (end != 0 && end < previous)) {
            ui.showMessage("Tabella incompleta o somme termiche errate", kErrorTitle);
            return false;
        }
    }
    for (int k = 1; k <= kPhaseRows; ++k) {
        for (const int column : {PhaseWaterMin, PhaseWaterMax}) {
            // Only an empty cell fails here, so an entered 0 passes.
            if (doc.phenophases().cell(k, column).empty()) {
                ui.showMessage("Mancano valori di % di acqua utile", kErrorTitle);
                return false;
            }
        }
    }
    return true;
}

bool checkMaxIrrigationDepth(const SimulationDocument& doc, UserInterface& ui) {
    // Any depth below 0.2 is refused with a message.
    if (toNumber(doc.maxIrrigationDepth()) < 0.2f) {
        ui.showMessage("Profondità max di irrigazione troppo piccola !", "Errore ");
        return false;
    }
    return true;
}

}  // namespace tervo
