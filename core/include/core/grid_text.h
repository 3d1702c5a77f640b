#pragma once
// The grids as a spreadsheet sees them: a block of cells pasted from the
// clipboard (tab- or semicolon-separated), copied to it (tab-separated), or
// cleared. Each becomes edits for the document's one edit path.

#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"

namespace tervo {

// Rows of cells, as pasted or copied.
using TextBlock = std::vector<std::vector<std::string>>;

// Splits clipboard text into rows (CR LF, LF or CR) and cells: at tabs, or at
// semicolons when no row holds a tab. A cell between double quotes may hold
// the separator or a line break (a doubled quote stands for one). The empty
// line that ends the text is not a row.
TextBlock parseTextBlock(std::string_view text);

struct PastePlan {
    std::vector<CellEdit> edits;
    int rowsLeftOut = 0;   // rows of the block beyond the table's last row
    int cellsSkipped = 0;  // cells that fell on a computed or fixed cell, or past the last column
};

// The edits that paste a block with its first cell at (row, column) of a
// table, row by row; what falls outside the table or on a cell the user does
// not edit is left out and counted.
PastePlan planPaste(const DocumentTable& table, int row, int column, const TextBlock& block);

// The cells of a block, tab-separated, one line a row; with the column
// headers first when asked (a spreadsheet then names each column).
std::string copyText(const DocumentTable& table, const CellRange& block, bool withHeaders);

// The edits that empty the cells of a block the user may edit (check boxes
// and fixed or computed cells stay as they are).
std::vector<CellEdit> clearEdits(const DocumentTable& table, const CellRange& block);

// What a paste tells the user when part of it was left out, or nothing.
std::string pasteNotice(const PastePlan& plan, const DocumentTable& table);

}  // namespace tervo
