#include "io/column_options.h"

#include <cmath>
#include <filesystem>

#include "core/startup.h"
#include "io/cp1252.h"
#include "io/safe_write.h"
#include "io/settings_files.h"
#include "io/sim_file.h"

namespace tervo {

ColumnOptions defaultColumnOptions() {
    ColumnOptions options;
    for (int row = 1; row <= kColumnOptionRows; ++row) options.rows[row] = {DailyTable::header(optionColumn(row)), 1};
    return options;
}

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

ColumnLayout computeColumnLayout(const ColumnOptions& options, int totalWidthTwips) {
    ColumnLayout layout;
    layout.shown.fill(true);
    for (int row = 1; row <= kColumnOptionRows; ++row) {
        const bool shown = options.rows[row].shown();
        layout.shown[optionColumn(row)] = shown;
        if (shown) ++layout.shownOptional;
    }
    // nearbyint rounds halves to even in the default rounding mode
    layout.columnWidthTwips =
        static_cast<int>(std::nearbyint(static_cast<double>(totalWidthTwips) / (layout.shownOptional + 6)));
    layout.headingFontSize = layout.shownOptional > 2 ? 7 : 8;
    return layout;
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

void showResultsNotice(UserInterface& ui) {
    ui.showMessage("Usare il copia-incolla da Excel, l'opzione non è attiva", kProgramTitle);
}

}  // namespace tervo
