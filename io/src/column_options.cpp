#include "io/column_options.h"

#include <filesystem>

#include "core/startup.h"
#include "io/cp1252.h"
#include "io/safe_write.h"
#include "io/settings_files.h"
#include "io/sim_file.h"

namespace tervo {

bool readColumnOptions(const std::string& path, ColumnOptions& out, FileError& error) {
    auto in = openFieldFile(path, error);
    if (!in) return false;
    ColumnOptions read;
    for (int row = 1; row <= kColumnOptionRows; ++row) {
        auto label = in->text();
        const auto flag = label ? in->integer() : std::nullopt;
        if (!flag) {
            error.line = in->line();
            error.reason = in->failureReason();
            return false;
        }
        read.rows[row] = {std::move(*label), *flag};
    }
    out = std::move(read);
    return true;
}

bool writeColumnOptions(const std::string& path, const ColumnOptions& options, FileError& error) {
    error = FileError{path, 0, {}};
    std::string text;
    for (int row = 1; row <= kColumnOptionRows; ++row) {
        const ColumnOption& option = options.rows[row];
        text += fieldSafeText(option.label) + ',' + std::to_string(option.flag) + "\r\n";
    }
    return writeReplacing(path, encodeWindows1252(text), error);
}

ColumnOptions loadColumnOptions(const std::string& programDirectory, UserInterface& ui) {
    ColumnOptions options;
    FileError error;
    if (!readColumnOptions(withTrailingSeparator(programDirectory) + kColumnOptionsFile, options, error))
        options = defaultColumnOptions();
    saveColumnOptions(programDirectory, options, ui);
    return options;
}

bool saveColumnOptions(const std::string& programDirectory, const ColumnOptions& options, UserInterface& ui) {
    FileError error;
    if (writeColumnOptions(withTrailingSeparator(programDirectory) + kColumnOptionsFile, options, error)) return true;
    ui.showMessage(writeErrorMessage(error), kFileErrorTitle);
    return false;
}

void startColumnOptions(SimulationDocument& doc, UserInterface& ui) {
    setColumnOptions(doc, loadColumnOptions(doc.programDirectory(), ui));
    applyColumnOptions(doc);
}

bool confirmColumnOptions(SimulationDocument& doc, UserInterface& ui) {
    applyColumnOptions(doc);
    return saveColumnOptions(doc.programDirectory(), doc.columnOptionsPanel().options(), ui);
}

void showResultsNotice(UserInterface& ui) {
    ui.showMessage("Usare il copia-incolla da Excel, l'opzione non è attiva", kProgramTitle);
}

}  // namespace tervo
