/*
 * Moves cell text between a DocumentTable and plain text: parseTextBlock splits pasted text into a
 * TextBlock, planPaste turns it into edits plus counts of what could not be placed, pasteNotice
 * words those counts in Italian, copyText writes a range as tab-separated lines, and clearEdits
 * lists the edits that empty a range.
 */
#include "core/grid_text.h"

namespace tervo {

namespace {

bool anyTab(std::string_view text) {
    return text.find('\t') != std::string_view::npos;
}

}  // namespace

TextBlock parseTextBlock(std::string_view text) {
    // A single tab anywhere makes tab the separator for the whole text; otherwise cells split on
    // semicolons.
    const char separator = anyTab(text) ? '\t' : ';';
    TextBlock rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, cellStarted = false;
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            // Inside quotes a doubled quote gives one quote, and separators and line breaks stay
            // in the cell.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                cell.push_back(ch);
            }
        } else if (ch == '"' && !cellStarted) {
            quoted = cellStarted = true;
        } else if (ch == separator) {
            endCell();
        } else if (ch == '\r' || ch == '\n') {
            // CR LF counts as one line break.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            cell.push_back(ch);
            cellStarted = true;
        }
    }
    // A trailing line break adds no empty row, while "a;" at the end still gives a last row ["a",
    // ""]; empty text gives no rows.
    if (cellStarted || !cell.empty() || !row.empty()) endRow();
    return rows;
}

PastePlan planPaste(const DocumentTable& table, int row, int column, const TextBlock& block) {
    PastePlan plan;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const int target = row + static_cast<int>(r);
        // The first block row past rowCount stops the paste, counting it and all rows after it: 4
        // rows pasted at row 8 of a 10-row table place rows 8 to 10 and give rowsLeftOut 1.
        if (target > table.rowCount()) {
            plan.rowsLeftOut = static_cast<int>(block.size() - r);
            break;
        }
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const int at = column + static_cast<int>(c);
            // The column bound is tested first, so editable and format only see columns inside the
            // table; check-box cells never take pasted text.
            const bool editable = at <= table.columnCount() && table.editable(target, at) &&
                                  table.format(target, at).kind != CellKind::Check;
            if (!editable) {
                ++plan.cellsSkipped;
                continue;
            }
            plan.edits.push_back({table.id(), target, at, block[r][c], CellPart::Text});
        }
    }
    return plan;
}

std::string copyText(const DocumentTable& table, const CellRange& block, bool withHeaders) {
    std::string out;
    auto line = [&out](int first, int last, auto cellOf) {
        for (int c = first; c <= last; ++c) {
            if (c > first) out.push_back('\t');
            out += cellOf(c);
        }
        out.push_back('\n');
    };
    if (withHeaders) line(block.firstColumn, block.lastColumn, [&](int c) { return table.columnHeader(c); });
    for (int r = block.firstRow; r <= block.lastRow; ++r)
        line(block.firstColumn, block.lastColumn, [&](int c) {
            const CellFormat format = table.format(r, c);
            // A check-box cell copies its caption when ticked (text "1") and nothing otherwise.
            return format.kind == CellKind::Check ? (table.text(r, c) == "1" ? format.caption : std::string())
                                                  : table.text(r, c);
        });
    return out;
}

std::vector<CellEdit> clearEdits(const DocumentTable& table, const CellRange& block) {
    std::vector<CellEdit> edits;
    for (int r = block.firstRow; r <= block.lastRow; ++r)
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
            const CellFormat format = table.format(r, c);
            // Fixed and check-box cells are left alone, and cells already empty give no edit, so
            // an empty result means nothing to clear.
            if (format.kind == CellKind::Fixed || format.kind == CellKind::Check) continue;
            if (!table.text(r, c).empty()) edits.push_back({table.id(), r, c, {}, CellPart::Text});
        }
    return edits;
}

std::string pasteNotice(const PastePlan& plan, const DocumentTable& table) {
    std::string notice;
    if (plan.rowsLeftOut > 0) {
        notice = plan.rowsLeftOut == 1 ? "1 riga non è stata incollata"
                                       : std::to_string(plan.rowsLeftOut) + " righe non sono state incollate";
        notice += ": la tabella finisce alla riga " + std::to_string(table.rowCount());
        if (table.id() == TableId::Daily) notice += " (il giorno " + std::to_string(kMaxDays) + ")";
        notice += ".";
    }
    if (plan.cellsSkipped > 0) {
        // The two notices are joined by a carriage return; with both counts zero the notice is
        // empty.
        if (!notice.empty()) notice += "\r";
        notice +=
            plan.cellsSkipped == 1 ? "1 valore è caduto" : std::to_string(plan.cellsSkipped) + " valori sono caduti";
        notice += " su colonne calcolate dal programma o fuori dalla tabella, e non è stato incollato.";
        if (plan.cellsSkipped > 1) notice.replace(notice.rfind("non è stato"), 11, "non sono stati");
    }
    return notice;
}

}  // namespace tervo
