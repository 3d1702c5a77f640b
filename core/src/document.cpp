/*
 * Holds the season's tables, scalars and command states, and tells listeners of each change. Every
 * change arrives as a note through cellsChanged, tableReset, scalarChanged or commandChanged. With
 * no batch open, a note is announced at once. Inside a batch, notes are gathered in followers_ and
 * announced by flush when the outermost Batch ends. Writes go through DocumentWriter, which holds
 * such a batch. setScope and selectMethod compare the old value before writing, so the modified
 * flag turns on only for a real change.
 */
#include "core/document.h"

#include <algorithm>
#include <utility>

#include "document_writer.h"
#include "season_scan.h"

namespace tervo {

SimulationDocument::SimulationDocument(Locale locale) : locale_(locale) {}

// ------------------------------------------------------------------ following it

void SimulationDocument::addListener(DocumentListener& listener) {
    // Listeners are held by address, and duplicates are not checked. A listener added twice is
    // told twice, and removeListener drops every copy of it.
    followers_.listeners.push_back(&listener);
}

void SimulationDocument::removeListener(DocumentListener& listener) {
    auto& list = followers_.listeners;
    list.erase(std::remove(list.begin(), list.end(), &listener), list.end());
}

SimulationDocument::Batch::Batch(SimulationDocument& doc) : doc_(doc) {
    // Batches nest. Only the batch that brings the depth back to zero flushes, so a command that
    // opens several writers announces once.
    ++doc_.followers_.batchDepth;
}

SimulationDocument::Batch::~Batch() {
    if (--doc_.followers_.batchDepth == 0) doc_.flush();
}

void SimulationDocument::announce(const Change& change) {
    // a copy, so that a listener may stop following while it is told
    const std::vector<DocumentListener*> listeners = followers_.listeners;
    for (DocumentListener* listener : listeners) listener->documentChanged(change);
}

void SimulationDocument::cellsChanged(TableId table, CellRange range) {
    // Inside a batch, the notes for one table merge into their bounding box. Rows 1-3 in column 2
    // plus row 5 in column 4 become rows 1-5, columns 2-4.
    if (followers_.batchDepth == 0) return announce(Change::cells(table, range));
    auto& pending = followers_.cells[static_cast<std::size_t>(table)];
    pending = pending ? pending->united(range) : range;
}

void SimulationDocument::tableReset(TableId table) {
    if (followers_.batchDepth == 0) return announce(Change::reset(table));
    // A reset stands for the whole table, so flush announces it in place of any cells gathered for
    // that table.
    followers_.reset[static_cast<std::size_t>(table)] = true;
}

void SimulationDocument::scalarChanged(Scalar scalar) {
    if (followers_.batchDepth == 0) return announce(Change::scalarChanged(scalar));
    followers_.scalars[static_cast<std::size_t>(scalar)] = true;
}

void SimulationDocument::commandChanged(Command command) {
    // The enabled state is read when the command is announced. A command toggled twice in one
    // batch is announced once, with its final state.
    if (followers_.batchDepth == 0) return announce(Change::commandChanged(command, commandEnabled(command)));
    auto& pending = followers_.commands;
    if (std::find(pending.begin(), pending.end(), command) == pending.end()) pending.push_back(command);
}

void SimulationDocument::flush() {
    // taken out first: a listener told of one change may cause another
    const auto cells = std::exchange(followers_.cells, {});
    const auto reset = std::exchange(followers_.reset, {});
    const auto scalars = std::exchange(followers_.scalars, {});
    const auto commands = std::exchange(followers_.commands, {});
    // Tables are announced in TableId order, then scalars in Scalar order, then commands in the
    // order they were first noted. The batch depth is already zero here, so any change a listener
    // makes now is announced at once rather than gathered.
    for (int t = 0; t < kTableCount; ++t) {
        const auto table = static_cast<TableId>(t);
        const auto i = static_cast<std::size_t>(t);
        if (reset[i])
            announce(Change::reset(table));
        else if (cells[i])
            announce(Change::cells(table, *cells[i]));
    }
    for (int s = 0; s < kScalarCount; ++s)
        if (scalars[static_cast<std::size_t>(s)]) announce(Change::scalarChanged(static_cast<Scalar>(s)));
    for (const Command command : commands) announce(Change::commandChanged(command, commandEnabled(command)));
}

// ------------------------------------------------------------------ tables

const DocumentTable& SimulationDocument::table(TableId id) const {
    switch (id) {
        case TableId::Daily:
            return daily_;
        case TableId::StartDate:
            return startDateCell_;
        case TableId::ColumnOptions:
            return columnOptions_;
        case TableId::MaxDepth:
            return maxDepth_;
        case TableId::Strategy:
            return strategies_;
        case TableId::Phenophase:
            return phenophases_;
        case TableId::Soil:
            return soil_;
        case TableId::Plant:
            return plant_;
        case TableId::Pedotransfer:
            return pedotransfer_;
        case TableId::Summary:
            return summary_;
    }
    // A value outside the enumeration falls back to the daily table.
    return daily_;
}

std::string SimulationDocument::cellValue(TableId id, int row, int column, CellPart part) const {
    // The blocked mark is always read from the daily table by row, whatever table and column are
    // given. It is returned as "1" or "0".
    if (part == CellPart::BlockedMark) return daily_.irrigationBlocked(row) ? "1" : "0";
    return table(id).text(row, column);
}

int SimulationDocument::seasonLength() const {
    // The check accepts every day, so the result is the number of season days that scanSeason
    // finds.
    return *scanSeason(*this, [](int) { return true; });
}

// ------------------------------------------------------------------ technique and settings

// Scope and method are kept in a saved season: changing them changes it.
void SimulationDocument::setScope(Scope scope) {
    DocumentWriter w(*this);
    // The comparison comes before the write, since afterwards the two values would always be
    // equal. One writer spans both writes, so both are announced together when the writer ends.
    if (scope != scope_) w.setModified(true);
    w.setScope(scope);
}

void SimulationDocument::selectMethod(int index) {
    // An index outside 0 to kMethodCount-1 is ignored, with no note.
    if (index < 0 || index >= kMethodCount) return;
    DocumentWriter w(*this);
    if (index != selectedMethod_) w.setModified(true);
    w.selectMethod(index);
}

void SimulationDocument::setFirstIrrigationDay(std::string_view text) {
    // Unlike scope and method, this setting and the texture system leave the modified flag
    // untouched.
    DocumentWriter(*this).setFirstIrrigationDay(std::string(text));
}

void SimulationDocument::setTextureSystem(TextureSystem system) {
    DocumentWriter(*this).setTextureSystem(system);
}

void SimulationDocument::setIrrigationMethods(const IrrigationMethods& methods) {
    // This is written directly, not through a writer. Its note is announced at once unless a batch
    // is already open.
    methods_ = methods;
    scalarChanged(Scalar::Methods);
}

void SimulationDocument::showFileInStatus(const std::string& file, UserInterface& ui) {
    DocumentWriter(*this).setStatusText("Coltura: " + cropName_ + "  file: " + file, ui);
}

void SimulationDocument::markSaved() {
    // Clears the modified flag. This is announced only if the flag was set.
    DocumentWriter(*this).setModified(false);
}

// ------------------------------------------------------------------ commands

bool SimulationDocument::commandEnabled(Command command) const {
    switch (command) {
        case Command::Balance:
            return commands_.balance;
        case Command::Summary:
            return commands_.summary;
        case Command::SaveResults:
            return commands_.saveResults;
        case Command::Pedotransfer:
            return commands_.pedotransfer;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

void SimulationDocument::setCommandEnabled(Command command, bool enabled, UserInterface& ui) {
    switch (command) {
        case Command::Balance:
            commands_.balance = enabled;
            break;
        case Command::Summary:
            commands_.summary = enabled;
            break;
        case Command::SaveResults:
            commands_.saveResults = enabled;
            break;
        case Command::Pedotransfer:
            commands_.pedotransfer = enabled;
            break;
    }
    // The window is told at once. Listeners are noted even when the state did not change.
    ui.commandEnabledChanged(command, enabled);
    commandChanged(command);
}

}  // namespace tervo
