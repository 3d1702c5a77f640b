#pragma once
// Every change the user makes in the grids, as one step that can be undone:
// a typed cell, a paste, a cleared block, blocked days, an imported season.
// The steps go through the document's edit path; the undo stack keeps the
// edits and what they replaced.

#include <QString>
#include <QUndoStack>
#include <vector>

#include "core/document.h"

namespace tervo::ui {

struct EditOutcome {
    int taken = 0;
    std::vector<std::pair<CellEdit, std::string>> refused;  // each refused edit and why
};

class EditController {
   public:
    // The last hundred steps can be undone.
    EditController(SimulationDocument& doc, UserInterface& ui) : doc_(doc), ui_(ui) { stack_.setUndoLimit(100); }

    // Applies the edits as one step; the taken ones can be undone together.
    // Edits of the column options panel are applied but never undone: the
    // panel is not part of the season.
    EditOutcome apply(const std::vector<CellEdit>& edits, const QString& name);

    QUndoStack& stack() { return stack_; }

   private:
    SimulationDocument& doc_;
    UserInterface& ui_;
    QUndoStack stack_;
};

}  // namespace tervo::ui
