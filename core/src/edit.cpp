// The one edit path: every change the user, a paste or an undo makes to a
// cell comes through here and meets the rules of its table.
#include <cmath>
#include <limits>

#include "core/document.h"
#include "document_writer.h"

namespace tervo {

namespace {

// Strips spaces, tabs, carriage returns and line feeds from both ends. A text made only of these
// becomes empty.
std::string trimmed(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    return std::string(text.substr(b, e - b));
}

std::string quoted(const std::string& text) {
    return "«" + text + "»";
}

// A check box takes 1 or 0 (true or false).
std::optional<bool> tick(const std::string& text) {
    if (text == "1" || text == "true" || text == "True") return true;
    // An empty text counts as an untick, so clearing a check-box cell unticks it.
    if (text == "0" || text == "false" || text == "False" || text.empty()) return false;
    return std::nullopt;
}

bool beyondSinglePrecision(double value) {
    // The test is a negated <= so that NaN, whose comparisons are false, also counts as beyond.
    // 1e39 exceeds the float maximum of about 3.4e38, so it counts as beyond, as does infinity.
    return !(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()));
}

}  // namespace

EditResult SimulationDocument::edit(TableId id, int row, int column, std::string_view text, UserInterface& ui,
                                    CellPart part, bool restoring) {
    const DocumentTable& t = table(id);
    // Rows and columns start at 1. They are checked against the table's own counts before anything
    // is written.
    if (row < 1 || row > t.rowCount() || column < 1 || column > t.columnCount())
        return EditResult::refused("La cella non esiste.");
    // The batch spans the whole edit, so the writers opened below announce together when this
    // returns.
    Batch batch(*this);
    if (part == CellPart::BlockedMark) return editMark(row, column, trimmed(text));
    // Text being restored is kept as it is, spaces included, so an undo gives a cell back exactly
    // what it held. All other text is trimmed.
    return editText(id, row, column, restoring ? std::string(text) : trimmed(text), ui, restoring);
}

EditResult SimulationDocument::editMark(int row, int column, const std::string& text) {
    if (column != ColIrrigationAdvice)
        return EditResult::refused("Si blocca l'irrigazione di un giorno nella colonna «Consiglio irriguo».");
    const auto blocked = tick(text);
    if (!blocked) return EditResult::refused(quoted(text) + " non è 1 né 0.");
    DocumentWriter w(*this);
    // Compared before the write, since afterwards the two would be equal.
    if (daily_.irrigationBlocked(row) != *blocked) w.setModified(true);
    w.setBlocked(row, *blocked);
    return EditResult::ok();
}

EditResult SimulationDocument::editText(TableId id, int row, int column, const std::string& text, UserInterface& ui,
                                        bool restoring) {
    // The cell's format decides which check applies. Fixed cells are refused before anything is
    // written.
    const CellFormat format = table(id).format(row, column);
    const auto bound = [this](double v) { return numberText(static_cast<float>(v)); };

    std::optional<bool> ticked;
    switch (format.kind) {
        case CellKind::Fixed:
            if (id == TableId::Daily)
                return EditResult::refused(std::string("La colonna «") + DailyTable::header(column) +
                                           "» è calcolata dal programma: non si modifica.");
            return EditResult::refused("Questa cella non si modifica.");
        case CellKind::Check:
            ticked = tick(text);
            if (!ticked) return EditResult::refused(quoted(text) + " non è 1 né 0.");
            break;
        case CellKind::Number:
        case CellKind::Integer: {
            if (text.empty() || restoring) break;  // a number cell may be emptied, or given back what it held
            const auto value = typedNumber(text);
            if (!value) return EditResult::refused(quoted(text) + " non è un numero.");
            if (beyondSinglePrecision(*value)) return EditResult::refused(quoted(text) + " è un numero troppo grande.");
            // 2.5 in an integer cell is refused, while 3 passes.
            if (format.kind == CellKind::Integer && *value != std::floor(*value))
                return EditResult::refused(quoted(text) + " non è un numero intero.");
            // bounds compared in single precision, as the computations read them
            const float v = static_cast<float>(*value);
            const bool belowLowest = v < static_cast<float>(format.minimum);
            const bool aboveHighest = v > static_cast<float>(format.maximum);
            // the maximum depth takes what is below 0.2 and its check warns about it
            const bool lowerBoundApplies = id != TableId::MaxDepth;
            // For the maximum depth, only the upper bound refuses a value; a value below the
            // minimum passes here.
            if ((belowLowest && lowerBoundApplies) || aboveHighest)
                return EditResult::refused("Il valore deve essere compreso tra " + bound(format.minimum) + " e " +
                                           bound(format.maximum) + ".");
            break;
        }
        case CellKind::Text:
            break;
    }

    DocumentWriter w(*this);
    // The text is read before writing, so the modified flag is set only when the stored text
    // really changes.
    const std::string before = table(id).text(row, column);
    bool seasonInput = true;  // whether the change is one a saved season keeps
    switch (id) {
        case TableId::Daily:
            w.setDaily(row, column, text);
            break;
        case TableId::StartDate: {
            const auto date = parseDate(text, locale_);
            // A refused date leaves the start date as it was, and the message names the current
            // one.
            if (!date)
                return EditResult::refused(quoted(text) + " non è una data: la data di inizio resta " +
                                           formatDate(startDate_, locale_) + ".");
            w.setStartDate(text, *date);
            break;
        }
        case TableId::ColumnOptions:
            // This relies on column-options cells being check cells, so that ticked is set. The
            // flag is not season input, so it does not mark the file modified.
            w.setColumnFlag(row, *ticked ? 1 : 0);
            seasonInput = false;
            break;
        case TableId::MaxDepth:
            w.setMaxDepth(text);
            break;
        case TableId::Strategy:
            if (column == StrategyTick) {
                if (*ticked) {
                    w.tickStrategyAlone(row);  // "nessuna" clears every other row
                } else if (row == kStrategyNone) {
                    return EditResult::refused("«nessuna» si toglie scegliendo un'altra strategia.");
                } else if (strategies_.ticked(row)) {
                    w.tickStrategyAlone(kStrategyNone);
                }
            } else if (column == StrategyX) {
                w.setStrategyX(row, text);
            } else {
                w.setStrategyY(row, text);
            }
            break;
        case TableId::Phenophase:
            w.setPhase(row, column, text);
            break;
        case TableId::Soil:
            w.setSoil(row, text);
            break;
        case TableId::Plant:
            w.setPlant(row, text);
            break;
        case TableId::Pedotransfer:
            // any change of the inputs allows a new estimate
            w.setPedotransfer(row, text);
            // The command is enabled even when the text is unchanged.
            w.setCommandEnabled(Command::Pedotransfer, true, ui);
            seasonInput = false;
            break;
        case TableId::Summary:
            return EditResult::refused("Questa cella non si modifica.");
    }
    if (seasonInput && table(id).text(row, column) != before) w.setModified(true);
    return EditResult::ok();
}

std::vector<EditResult> SimulationDocument::editAll(const std::vector<CellEdit>& edits, UserInterface& ui) {
    // The outer batch makes the whole list one announcement. Each result pairs with its edit by
    // position, refusals included.
    Batch batch(*this);
    std::vector<EditResult> results;
    results.reserve(edits.size());
    for (const CellEdit& e : edits) results.push_back(edit(e, ui));
    return results;
}

// This reads the cells' current values, so it must be taken before the edits are applied. Each
// undo entry carries the restoring flag, so number checks and trimming are skipped when it is
// replayed.
std::vector<CellEdit> SimulationDocument::undoEdits(const std::vector<CellEdit>& edits) const {
    std::vector<CellEdit> undo;
    undo.reserve(edits.size());
    for (auto e = edits.begin(); e != edits.end(); ++e) {
        const DocumentTable& t = table(e->table);
        // An edit to a cell that does not exist gets no undo entry, so the undo list can be
        // shorter than the edits.
        if (e->row < 1 || e->row > t.rowCount() || e->column < 1 || e->column > t.columnCount()) continue;
        // A tick edit can move the tick off another row. The undo therefore re-ticks whichever row
        // is ticked now, instead of restoring the edited cell.
        if (e->table == TableId::Strategy && e->column == StrategyTick && e->part == CellPart::Text)
            undo.push_back({TableId::Strategy, strategies_.tickedRow(), StrategyTick, "1", CellPart::Text});
        else
            undo.push_back(
                {e->table, e->row, e->column, cellValue(e->table, e->row, e->column, e->part), e->part, true});
    }
    return undo;
}

}  // namespace tervo
