/*
 * Reads and writes the column options file, one line per row holding a label and an integer flag,
 * and carries those options into the document. Loading tries the user's copy, then the program's
 * copy, then the defaults, and always writes the result back through saveColumnOptions. Saving
 * writes to the path writablePath chooses, creating the user folder first when the file goes
 * there, and shows any write failure as a message. At start-up the loaded options are set into the
 * document and then applied; confirming applies the panel's current options and then saves them.
 */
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
    // Rows go into a local copy, so out changes only when every row has read; a failure partway
    // leaves out as it was.
    ColumnOptions read;
    for (int row = 1; row <= kColumnOptionRows; ++row) {
        auto label = in->text();
        // The flag is read only when the label was, so a missing label and a bad flag both come
        // out as an empty flag and are reported with the reader's line and reason.
        const auto flag = label ? in->integer() : std::nullopt;
        if (!flag) {
            error.line = in->line();
            error.reason = in->failureReason();
            return false;
        }
        // Rows are numbered from 1 to kColumnOptionRows, both when reading and when writing.
        read.rows[row] = {std::move(*label), *flag};
    }
    out = std::move(read);
    return true;
}

bool writeColumnOptions(const std::string& path, const ColumnOptions& options, FileError& error) {
    // The error is reset to name path with no line, so that a failure inside writeReplacing is
    // reported against this file.
    error = FileError{path, 0, {}};
    std::string text;
    for (int row = 1; row <= kColumnOptionRows; ++row) {
        const ColumnOption& option = options.rows[row];
        // The label goes through fieldSafeText so that a comma or quote in it cannot split the
        // field when the file is read again; each line ends in CR LF.
        text += fieldSafeText(option.label) + ',' + std::to_string(option.flag) + "\r\n";
    }
    return writeReplacing(path, fileBytes(text), error);
}

ColumnOptions loadColumnOptions(const ProgramFolders& folders, UserInterface& ui) {
    ColumnOptions options;
    FileError error;
    // The user's copy is tried only when it exists; if it exists but does not read, the program's
    // copy is read instead, and the failed read's error is not reported.
    const bool read = (folders.userHas(kColumnOptionsFile) &&
                       readColumnOptions(folders.userFile(kColumnOptionsFile), options, error)) ||
                      readColumnOptions(folders.programFile(kColumnOptionsFile), options, error);
    // If neither copy reads, the defaults are used silently.
    if (!read) options = defaultColumnOptions();
    // The options are always written back, even when they came from the program's copy. A failed
    // write shows a message, but the options are still returned.
    saveColumnOptions(folders, options, ui);
    return options;
}

ColumnOptions loadColumnOptions(const std::string& programDirectory, UserInterface& ui) {
    // With no user folder and no canWrite, writablePath falls back to the program folder's file.
    return loadColumnOptions(ProgramFolders{programDirectory, {}, {}}, ui);
}

bool saveColumnOptions(const ProgramFolders& folders, const ColumnOptions& options, UserInterface& ui) {
    const std::string path = folders.writablePath(kColumnOptionsFile);
    if (!folders.user.empty() && path == folders.userFile(kColumnOptionsFile)) {
        // a first save of the user's own: the folder may not be there yet
        // (a failure shows as the write's)
        std::error_code ec;
        std::filesystem::create_directories(folders.user, ec);
    }
    FileError error;
    if (writeColumnOptions(path, options, error)) return true;
    ui.showMessage(writeErrorMessage(error), kFileErrorTitle);
    return false;
}

bool saveColumnOptions(const std::string& programDirectory, const ColumnOptions& options, UserInterface& ui) {
    return saveColumnOptions(ProgramFolders{programDirectory, {}, {}}, options, ui);
}

void startColumnOptions(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui) {
    // The options must be in the document before applyColumnOptions uses them.
    setColumnOptions(doc, loadColumnOptions(folders, ui));
    applyColumnOptions(doc);
}

void startColumnOptions(SimulationDocument& doc, UserInterface& ui) {
    startColumnOptions(doc, ProgramFolders::of(doc), ui);
}

bool confirmColumnOptions(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui) {
    // The panel's options are applied before saving, so they take effect even when the save then
    // fails.
    applyColumnOptions(doc);
    return saveColumnOptions(folders, doc.columnOptionsPanel().options(), ui);
}

bool confirmColumnOptions(SimulationDocument& doc, UserInterface& ui) {
    return confirmColumnOptions(doc, ProgramFolders::of(doc), ui);
}

void showResultsNotice(UserInterface& ui) {
    ui.showMessage("Usare il copia-incolla da Excel, l'opzione non è attiva", kProgramTitle);
}

}  // namespace tervo
