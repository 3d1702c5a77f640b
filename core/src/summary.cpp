/*
 * Appends one season to the summary table as a new column. The column holds the dates, irrigation
 * height and count, mean interval, percolation, strategy rows, yield loss and crop. Column 1 holds
 * the row labels and summaryColumn starts at 1, so the first stored season lands in column 2. The
 * Summary command is disabled at the end, so the same season is not stored twice until something
 * enables it again.
 */
#include "core/summary.h"

#include "document_writer.h"

namespace tervo {

namespace {

constexpr const char* kDash = " - ";

// Writes the texts down one column, one per row, starting at firstRow.
void writeRows(DocumentWriter& w, int column, int firstRow, std::initializer_list<std::string> texts) {
    int row = firstRow;
    for (const std::string& text : texts) w.setSummary(row++, column, text);
}

}  // namespace

bool storeSeasonSummary(SimulationDocument& doc, UserInterface& ui) {
    // summaryColumn is the last column used, so once it reaches kSummaryColumns there is no room
    // left and nothing is written.
    if (doc.summaryColumn() >= kSummaryColumns) {
        ui.showMessage(
            "Sintesi piena: la tabella contiene già 499 simulazioni memorizzate.\r"
            "Non è possibile aggiungerne altre in questa sessione.",
            kProgramTitle);
        return false;
    }
    DocumentWriter w(doc);
    // The column is advanced before any writing, so c below is the new column.
    w.summaryColumn() = static_cast<std::int16_t>(doc.summaryColumn() + 1);
    const int c = doc.summaryColumn();
    const int n = doc.dayCount();
    const DailyTable& daily = doc.daily();

    w.setSummary(1, c, daily.cell(1, ColDate));
    // With no days, the end date is left empty.
    w.setSummary(2, c, n > 0 ? daily.cell(n, ColDate) : std::string{});

    // a day with both an advised and an applied irrigation counts twice
    float irrigation = 0;  // mm
    std::int16_t count = 0;
    for (int d = 1; d <= n; ++d) {
        const float advised = toNumber(daily.cell(d, ColIrrigationAdvice));
        irrigation += advised;
        if (advised > 0) ++count;
        const float applied = toNumber(daily.cell(d, ColAppliedIrrigation));
        irrigation += applied;
        if (applied > 0) ++count;
    }
    w.setSummary(3, c, doc.mask(irrigation, "###.#"));
    w.setSummary(4, c, doc.mask(count, "##"));
    // The mean interval is days divided by interventions, so 120 days and 8 interventions give
    // 15.0. A zero count writes "no irr" instead of dividing.
    w.setSummary(5, c, count != 0 ? doc.mask(static_cast<double>(n) / count, "##.#") : std::string("no irr"));

    float percolation = 0;  // mm
    for (int d = 1; d <= n; ++d) percolation += toNumber(daily.cell(d, ColPercolation));
    w.setSummary(6, c, doc.mask(percolation, "###.#"));

    // Per phase, row 7 names the scope and rows 8 to 13 get dashes. Each phase then takes three
    // rows, so phase 1 uses rows 14 to 16 and phase 4 uses rows 23 to 25, with "raccolta" as its
    // end.
    if (doc.scope() == Scope::PerPhase) {
        w.setSummary(7, c, "fenofasi");
        for (int row = 8; row <= 13; ++row) w.setSummary(row, c, kDash);
        for (int k = 1; k <= 4; ++k) {
            const int row = 14 + (k - 1) * 3;
            const PhaseValues& phase = doc.phaseValues()[static_cast<std::size_t>(k)];
            w.setSummary(row, c, k == 4 ? std::string("raccolta") : doc.numberText(phase.gddEnd));
            w.setSummary(row + 1, c, doc.numberText(phase.availableWaterMin));
            w.setSummary(row + 2, c, doc.numberText(phase.availableWaterMax));
        }
    }

    // These rows are written after the phase rows, so they overwrite row 7 onward. Strategies 1 to
    // 3 put x and y in rows 8 and 9, strategy 4 in rows 10 and 11, and strategy 5 in rows 12 and
    // 13. Strategy 6 fills rows 8 to 13 with dashes.
    if (doc.strategy() >= 1 && doc.strategy() <= 6) {
        const StrategyPair& pair = doc.strategyValues()[static_cast<std::size_t>(doc.strategy())];
        const std::string x = doc.numberText(pair.x);
        const std::string y = doc.numberText(pair.y);
        switch (doc.strategy()) {
            case 1:
                writeRows(w, c, 7, {"ETP", x, y});
                break;
            case 2:
                writeRows(w, c, 7, {"ETM", x, y});
                break;
            case 3:
                writeRows(w, c, 7, {"ETR", x, y});
                break;
            case 4:
                writeRows(w, c, 7, {"turnato", kDash, kDash, x, y, kDash, kDash});
                break;
            case 5:
                writeRows(w, c, 7, {"Min-Max", kDash, kDash, kDash, kDash, x, y});
                break;
            default:
                writeRows(w, c, 7, {"asciutto", kDash, kDash, kDash, kDash, kDash, kDash});
                break;
        }
    }

    // Row 26 holds the yield loss and row 27 the crop, matching the last two summary labels.
    w.setSummary(26, c, doc.mask(doc.yieldLoss(), "##.#"));
    w.setSummary(27, c, doc.cropName());
    w.setCommandEnabled(Command::Summary, false, ui);
    return true;
}

}  // namespace tervo
