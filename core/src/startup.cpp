#include "core/startup.h"

namespace tervo {

std::string withTrailingSeparator(std::string_view directory) {
    std::string out(directory);
    // no directory at all stays the current one
    if (!out.empty() && out.back() != '/' && out.back() != '\\') out.push_back('/');
    return out;
}

void applyStartupDefaults(SimulationDocument& doc, std::string_view programDirectory, UserInterface& ui) {
    doc.programDirectory = withTrailingSeparator(programDirectory);
    doc.technique.selectedMethod = 0;
    doc.methodIndex = 0;
    doc.statusText = kNoCropStatus;
    ui.setStatusText(doc.statusText);
    doc.summaryColumn = 1;
    doc.setCommandEnabled(Command::Balance, false, ui);
    doc.setCommandEnabled(Command::SaveResults, false, ui);
    doc.setCommandEnabled(Command::Summary, false, ui);
    doc.resultMessageVisible = false;
    doc.technique.scope = Scope::WholeCycle;
    doc.technique.setStrategyTick(6, true);
    doc.startDateText = kDefaultStartDate;
    fillDateLabels(doc);
    doc.plantLabelHeader = "Parametro";
    doc.plantParameters[PlantBaseTemperature].clear();
    doc.minimumRootDepth = 0.2f;
}

bool fillDateLabels(SimulationDocument& doc) {
    const auto date = parseDate(doc.startDateText, doc.locale);
    if (!date) return false;
    doc.startDate = *date;
    for (int k = 0; k < kMaxDays; ++k) doc.daily.setCell(k + 1, ColDate, formatDate(addDays(*date, k), doc.locale));
    return true;
}

bool setStartDate(SimulationDocument& doc, std::string_view text) {
    if (!parseDate(text, doc.locale)) return false;
    doc.startDateText = std::string(text);
    return fillDateLabels(doc);
}

std::optional<Date> dayDate(const SimulationDocument& doc, int row) {
    return parseDate(doc.daily.cell(row, ColDate), doc.locale);
}

}  // namespace tervo
