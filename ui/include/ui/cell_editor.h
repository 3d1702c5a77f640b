#pragma once
// Where the grids send what the user types, pastes or clears. The window
// puts each edit through the document's edit path (and, for the input
// cells, onto the undo stack) and tells the user when it was refused.

#include <QString>

#include "core/document.h"

namespace tervo::ui {

class CellEditor {
   public:
    virtual ~CellEditor() = default;
    // Gives whether the document took the edit.
    virtual bool editCell(TableId table, int row, int column, const QString& text, CellPart part = CellPart::Text) = 0;
};

}  // namespace tervo::ui
