/*
 * Applies a batch of cell edits to the document and puts the accepted ones on a Qt undo stack as
 * one command. The replaced values are taken from the document before editing, in the same order
 * as the edits. Refused edits are returned with their reasons. Accepted ColumnOptions edits are
 * counted but not recorded on the stack.
 */
#include "ui/edit_controller.h"

namespace tervo::ui {

namespace {

// Edits already applied once: undo puts back what they replaced, in the
// opposite order; redo applies them again.
class CellEditsCommand : public QUndoCommand {
   public:
    CellEditsCommand(SimulationDocument& doc, UserInterface& ui, std::vector<CellEdit> edits,
                     std::vector<CellEdit> undo, const QString& name)
        : QUndoCommand(name), doc_(doc), ui_(ui), edits_(std::move(edits)), undo_(std::move(undo)) {}

    void redo() override {
        // QUndoStack::push calls redo() at once, but these edits are already in the document, so
        // the first call does nothing.
        if (first_) {  // applied when the user made them
            first_ = false;
            return;
        }
        doc_.editAll(edits_, ui_);
    }
    // Undo runs the saved values backwards. When two edits hit one cell, the value from before the
    // first edit is the one left.
    void undo() override { doc_.editAll(std::vector<CellEdit>(undo_.rbegin(), undo_.rend()), ui_); }

   private:
    SimulationDocument& doc_;
    UserInterface& ui_;
    std::vector<CellEdit> edits_;
    std::vector<CellEdit> undo_;
    bool first_ = true;
};

}  // namespace

EditOutcome EditController::apply(const std::vector<CellEdit>& edits, const QString& name) {
    // before[i] belongs to edits[i]; the loop below relies on both vectors having the same index
    // order.
    const std::vector<CellEdit> before = doc_.undoEdits(edits);
    const std::vector<EditResult> results = doc_.editAll(edits, ui_);
    EditOutcome outcome;
    std::vector<CellEdit> done, undo;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (!results[i].taken) {
            outcome.refused.emplace_back(edits[i], results[i].reason);
            continue;
        }
        ++outcome.taken;
        if (edits[i].table == TableId::ColumnOptions) continue;
        done.push_back(edits[i]);
        undo.push_back(before[i]);
    }
    // The stack gets nothing when no recordable edit was accepted, so an all-refused batch leaves
    // no empty undo step.
    if (!done.empty()) stack_.push(new CellEditsCommand(doc_, ui_, std::move(done), std::move(undo), name));
    return outcome;
}

}  // namespace tervo::ui
