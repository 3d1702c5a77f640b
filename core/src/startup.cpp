/*
 * Holds start-up defaults and small path and date helpers. The help paths are built on
 * withTrailingSeparator. applyStartupDefaults writes every default through one DocumentWriter and
 * finally clears the modified flag. setStartDate parses the date with the document's locale and
 * stores it only when it parses; fillDateLabels and dayDate reuse the same parsing.
 */
#include "core/startup.h"

#include "document_writer.h"

namespace tervo {

std::string withTrailingSeparator(std::string_view directory) {
    std::string out(directory);
    // no directory at all stays the current one
    if (!out.empty() && out.back() != '/' && out.back() != '\\') out.push_back('/');
    return out;
}

std::string versionText() {
    return "Versione " + std::to_string(TERVO_VERSION_MAJOR) + "." + std::to_string(TERVO_VERSION_MINOR) + "." +
           std::to_string(TERVO_VERSION_PATCH);
}

std::string helpFolder(std::string_view programDirectory) {
    return withTrailingSeparator(programDirectory) + "help/";
}

std::string helpPage(std::string_view programDirectory, int helpNumber) {
    // Help number 3 gives ".../help/3.html", while zero or a negative number gives
    // ".../help/index.html".
    return helpFolder(programDirectory) + (helpNumber > 0 ? std::to_string(helpNumber) : std::string("index")) +
           ".html";
}

void applyStartupDefaults(SimulationDocument& doc, std::string_view programDirectory, UserInterface& ui,
                          std::string_view userDirectory) {
    DocumentWriter w(doc);
    w.programDirectory() = withTrailingSeparator(programDirectory);
    w.userDirectory() = withTrailingSeparator(userDirectory);
    w.selectMethod(0);
    w.methodIndex() = 0;
    w.setStatusText(kNoCropStatus, ui);
    w.summaryColumn() = 1;
    w.setCommandEnabled(Command::Balance, false, ui);
    w.setCommandEnabled(Command::SaveResults, false, ui);
    w.setCommandEnabled(Command::Summary, false, ui);
    // The message keeps its current text but is hidden.
    w.setResultMessage(doc.resultMessage(), false);
    w.setScope(Scope::WholeCycle);
    w.tickStrategyAlone(kStrategyNone);
    // The default goes through setStartDate so that it is parsed like typed text. The result is
    // not checked, so a default that does not parse leaves the date as it was.
    setStartDate(doc, kDefaultStartDate);
    w.setPlantLabelHeader("Parametro");
    w.setPlant(PlantBaseTemperature, {});
    w.minimumRootDepth() = 0.2f;
    // This comes last, so that none of the defaults set above leave the document marked as
    // changed.
    w.setModified(false);
}

bool setStartDate(SimulationDocument& doc, std::string_view text) {
    const auto date = parseDate(text, doc.locale());
    // Text that does not parse leaves the document untouched and gives false.
    if (!date) return false;
    DocumentWriter(doc).setStartDate(std::string(text), *date);
    return true;
}

bool fillDateLabels(SimulationDocument& doc) {
    // Re-parses the stored start text and stores it again through setStartDate, giving false when
    // it does not parse.
    return setStartDate(doc, doc.startDateText());
}

std::optional<Date> dayDate(const SimulationDocument& doc, int row) {
    // Gives nothing when the row's date cell does not parse with the document's locale.
    return parseDate(doc.daily().cell(row, ColDate), doc.locale());
}

void setColumnOptions(SimulationDocument& doc, const ColumnOptions& options) {
    DocumentWriter(doc).setColumnOptions(options);
}

void applyColumnOptions(SimulationDocument& doc) {
    // The daily table takes the options the panel currently holds.
    DocumentWriter(doc).setAppliedColumns(doc.columnOptionsPanel().options());
}

}  // namespace tervo
