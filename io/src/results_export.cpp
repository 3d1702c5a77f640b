/*
 * Turns the document's daily table or summary table into CSV text and writes it with
 * writeReplacing. CsvText starts with a UTF-8 byte-order mark, separates fields and ends each row
 * with CR LF, and csvCell quotes a field when needed. exportResultsCommand first checks that there
 * is something to export, then shows any write failure to the user.
 */
#include "io/results_export.h"

#include "io/safe_write.h"

namespace tervo {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";

// Rows of fields, written one line each.
class CsvText {
   public:
    explicit CsvText(char separator) : separator_(separator), text_(kByteOrderMark) {}
    void field(std::string_view value) {
        // The separator goes before every field except the first of a row.
        if (!lineStart_) text_.push_back(separator_);
        text_ += csvCell(value, separator_);
        lineStart_ = false;
    }
    void endRow() {
        text_ += kLineEnd;
        lineStart_ = true;
    }
    std::string take() { return std::move(text_); }

   private:
    char separator_;
    std::string text_;
    bool lineStart_ = true;
};

}  // namespace

char csvSeparator(const Locale& locale) {
    // A semicolon is used where the decimal separator is a comma, so that a number such as 1,5
    // stays one field.
    return locale.decimalSeparator == ',' ? ';' : ',';
}

std::string csvCell(std::string_view text, char separator) {
    bool quote = false;
    for (const char ch : text)
        if (ch == separator || ch == '"' || ch == '\r' || ch == '\n') quote = true;
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"') out.push_back('"');
        out.push_back(ch);
    }
    out.push_back('"');
    return out;
}

std::string dailyResultsCsv(const SimulationDocument& doc) {
    CsvText csv(csvSeparator(doc.locale()));
    const DailyTable& daily = doc.daily();
    // Column 0 gets its own heading and the other columns take the table's headers. Two columns
    // that are not in the table follow them.
    csv.field("Data");
    for (int c = 1; c < kDailyColumns; ++c) csv.field(DailyTable::header(c));
    csv.field("Irrigazione bloccata");
    csv.field("Motivo del consiglio");
    csv.endRow();
    for (int day = 1; day <= doc.dayCount(); ++day) {
        for (int c = 0; c < kDailyColumns; ++c) csv.field(daily.cell(day, c));
        csv.field(daily.irrigationBlocked(day) ? "sì" : "");
        csv.field(daily.adviceReason(day));
        csv.endRow();
    }
    return csv.take();
}

std::string summaryCsv(const SimulationDocument& doc) {
    CsvText csv(csvSeparator(doc.locale()));
    const SummaryTable& summary = doc.summary();
    const int lastColumn = doc.summaryColumn();  // runs are stored in columns 2 to this one
    csv.field("Voce");
    // With lastColumn 4, the headings read Simulazione 1 to 3 for columns 2 to 4.
    for (int c = 2; c <= lastColumn; ++c) csv.field("Simulazione " + std::to_string(c - 1));
    csv.endRow();
    for (int row = 1; row <= kSummaryRows; ++row) {
        csv.field(summary.cell(row, 1));
        for (int c = 2; c <= lastColumn; ++c) csv.field(summary.cell(row, c));
        csv.endRow();
    }
    return csv.take();
}

bool exportResults(const SimulationDocument& doc, const std::string& path, ResultsTable which, FileError& error) {
    error = FileError{path, 0, {}};
    return writeReplacing(path, which == ResultsTable::Daily ? dailyResultsCsv(doc) : summaryCsv(doc), error);
}

bool exportResultsCommand(const SimulationDocument& doc, UserInterface& ui, const std::string& path,
                          ResultsTable which) {
    if (which == ResultsTable::Daily && !doc.balanceComputed()) {
        ui.showMessage("Occorre calcolare il bilancio prima di esportare i risultati", kProgramTitle);
        return false;
    }
    // Below 2, no run is stored, since runs start at column 2.
    if (which == ResultsTable::Summary && doc.summaryColumn() < 2) {
        ui.showMessage("Nessuna simulazione memorizzata nella sintesi", kProgramTitle);
        return false;
    }
    // An empty path returns false without a message.
    if (path.empty()) return false;
    FileError error;
    if (!exportResults(doc, path, which, error)) {
        ui.showMessage(writeErrorMessage(error), kFileErrorTitle);
        return false;
    }
    return true;
}

}  // namespace tervo
