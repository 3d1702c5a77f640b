/*
 * Applies every write that core makes to the document's tables and scalars, and notes each write
 * with the document. The notes are announced when the writer's batch closes. Cell writes go
 * through put and scalar writes through assign; both compare first, so writing an unchanged value
 * notes nothing. Clearing columns, relabelling dates and applying columns note their whole span
 * regardless. Rows and days index the stored arrays directly, with no bounds checked here.
 */
#include "document_writer.h"

namespace tervo {

// The noted range is the single cell given, which need not be where the text is stored. Reasons,
// for example, are stored apart but noted at the advice column.
void DocumentWriter::put(std::string& cell, std::string text, TableId table, int row, int column) {
    if (cell == text) return;
    cell = std::move(text);
    doc_.cellsChanged(table, CellRange::cell(row, column));
}

// ------------------------------------------------------------------ daily table

void DocumentWriter::setDaily(int row, int column, std::string text) {
    put(doc_.daily_.at(row, column), std::move(text), TableId::Daily, row, column);
}

void DocumentWriter::clearDaily(int firstColumn, int lastColumn) {
    // Every row is emptied and the whole span is noted, even if the cells were already empty.
    for (int row = 1; row <= kMaxDays; ++row)
        for (int c = firstColumn; c <= lastColumn; ++c) doc_.daily_.at(row, c).clear();
    doc_.cellsChanged(TableId::Daily, {1, kMaxDays, firstColumn, lastColumn});
}

void DocumentWriter::setBlocked(int day, bool blocked) {
    bool& mark = doc_.daily_.blocked_[static_cast<std::size_t>(day)];
    if (mark == blocked) return;
    mark = blocked;
    // The mark is shown in the advice column, so that is the cell noted.
    doc_.cellsChanged(TableId::Daily, CellRange::cell(day, ColIrrigationAdvice));
}

void DocumentWriter::setShade(int day, Rgb shade) {
    Rgb& current = doc_.daily_.shade_[static_cast<std::size_t>(day)];
    if (current == shade) return;
    current = shade;
    // The shade colours the date cell, so that is the cell noted.
    doc_.cellsChanged(TableId::Daily, CellRange::cell(day, ColDate));
}

void DocumentWriter::setReason(int day, std::string reason) {
    put(doc_.daily_.reasons_[static_cast<std::size_t>(day)], std::move(reason), TableId::Daily, day,
        ColIrrigationAdvice);
}

void DocumentWriter::clearReasons() {
    for (std::string& reason : doc_.daily_.reasons_) reason.clear();
    // The note always spans the net irrigation column through the advice column, whether or not
    // any reason was set.
    doc_.cellsChanged(TableId::Daily, {1, kMaxDays, ColNetIrrigation, ColIrrigationAdvice});
}

void DocumentWriter::setStartDate(const std::string& text, Date date) {
    // Only the text cell is compared. The stored date, the date label of every day and the
    // StartDate scalar are always rewritten and noted.
    put(doc_.startDateCell_.text_, text, TableId::StartDate, 1, 1);
    doc_.startDate_ = date;
    // Row k+1 gets the start date plus k days. Row 1 shows the start date itself, and row kMaxDays
    // the date kMaxDays-1 days later.
    for (int k = 0; k < kMaxDays; ++k) doc_.daily_.at(k + 1, ColDate) = formatDate(addDays(date, k), doc_.locale_);
    doc_.cellsChanged(TableId::Daily, {1, kMaxDays, ColDate, ColDate});
    doc_.scalarChanged(Scalar::StartDate);
}

// ------------------------------------------------------------------ the other tables

void DocumentWriter::setMaxDepth(std::string text) {
    put(doc_.maxDepth_.text_, std::move(text), TableId::MaxDepth, 1, 1);
}

void DocumentWriter::setStrategyX(int row, std::string text) {
    put(doc_.strategies_.x_[static_cast<std::size_t>(row)], std::move(text), TableId::Strategy, row, StrategyX);
}

void DocumentWriter::setStrategyY(int row, std::string text) {
    put(doc_.strategies_.y_[static_cast<std::size_t>(row)], std::move(text), TableId::Strategy, row, StrategyY);
}

void DocumentWriter::tickStrategyAlone(int row) {
    int& ticked = doc_.strategies_.tickedRow_;
    // Rows 1 to kStrategyNone-1 are real strategies. Anything else, kStrategyNone included, is
    // stored as 0, meaning none.
    const int next = row >= 1 && row < kStrategyNone ? row : 0;
    if (ticked == next) return;
    // the row that loses its tick and the one that gets it ("nessuna" for none)
    const int before = ticked == 0 ? kStrategyNone : ticked;
    const int after = next == 0 ? kStrategyNone : next;
    ticked = next;
    // With row 2 ticked, ticking row 4 notes rows 2 and 4. With row 3 ticked, ticking row 0 stores
    // 0 and notes rows 3 and kStrategyNone.
    doc_.cellsChanged(TableId::Strategy, CellRange::cell(before, StrategyTick));
    doc_.cellsChanged(TableId::Strategy, CellRange::cell(after, StrategyTick));
}

void DocumentWriter::setPhase(int row, int column, std::string text) {
    put(doc_.phenophases_.cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], std::move(text),
        TableId::Phenophase, row, column);
}

void DocumentWriter::setSoil(int row, std::string text) {
    put(doc_.soil_.values_[static_cast<std::size_t>(row)], std::move(text), TableId::Soil, row, 1);
}

void DocumentWriter::setPlant(int row, std::string text) {
    put(doc_.plant_.values_[static_cast<std::size_t>(row)], std::move(text), TableId::Plant, row, 1);
}

void DocumentWriter::setPlantLabelHeader(std::string text) {
    // The label header sits at row 0, column 0 of the plant table, outside its data rows.
    put(doc_.plant_.labelHeader_, std::move(text), TableId::Plant, 0, 0);
}

void DocumentWriter::setPedotransfer(int row, std::string text) {
    put(doc_.pedotransfer_.values_[static_cast<std::size_t>(row)], std::move(text), TableId::Pedotransfer, row, 1);
}

void DocumentWriter::setSummary(int row, int column, std::string text) {
    put(doc_.summary_.at(row, column), std::move(text), TableId::Summary, row, column);
}

void DocumentWriter::setColumnOptions(const ColumnOptions& options) {
    if (doc_.columnOptions_.options_ == options) return;
    doc_.columnOptions_.options_ = options;
    // Replacing all the options at once is announced as a reset of the table, not as a cell range.
    doc_.tableReset(TableId::ColumnOptions);
}

void DocumentWriter::setColumnFlag(int row, int flag) {
    int& current = doc_.columnOptions_.options_.rows[static_cast<std::size_t>(row)].flag;
    if (current == flag) return;
    current = flag;
    // The flag is shown in column 2 of the options table.
    doc_.cellsChanged(TableId::ColumnOptions, CellRange::cell(row, 2));
}

// ------------------------------------------------------------------ scalars

namespace {
// Assigns and tells whether anything changed.
template <typename T>
bool assign(T& field, T value) {
    // The value is compared before it is moved. A value equal to the field leaves the field as it
    // is and returns false.
    if (field == value) return false;
    field = std::move(value);
    return true;
}
}  // namespace

void DocumentWriter::setCropName(std::string name) {
    if (assign(doc_.cropName_, std::move(name))) doc_.scalarChanged(Scalar::CropName);
}

void DocumentWriter::setStatusText(std::string text, UserInterface& ui) {
    // The window gets the text every time, even when the document's copy is unchanged and nothing
    // is announced.
    ui.setStatusText(text);
    if (assign(doc_.statusText_, std::move(text))) doc_.scalarChanged(Scalar::StatusText);
}

void DocumentWriter::setResultMessage(std::string text, bool visible) {
    const bool changed = assign(doc_.resultMessage_, std::move(text));
    // The visibility assign is the left operand of ||, so it always runs. Both values are stored,
    // and one ResultMessage note covers a change to either.
    if (assign(doc_.resultMessageVisible_, visible) || changed) doc_.scalarChanged(Scalar::ResultMessage);
}

void DocumentWriter::setFileName(std::string path) {
    if (assign(doc_.fileName_, std::move(path))) doc_.scalarChanged(Scalar::FileName);
}

void DocumentWriter::setScope(Scope scope) {
    if (assign(doc_.scope_, scope)) doc_.scalarChanged(Scalar::Scope);
}

void DocumentWriter::selectMethod(int index) {
    if (assign(doc_.selectedMethod_, index)) doc_.scalarChanged(Scalar::Method);
}

void DocumentWriter::setFirstIrrigationDay(std::string text) {
    if (assign(doc_.firstIrrigationDay_, std::move(text))) doc_.scalarChanged(Scalar::FirstIrrigationDay);
}

void DocumentWriter::setTextureSystem(TextureSystem system) {
    if (assign(doc_.pedotransfer_.system_, system)) doc_.scalarChanged(Scalar::TextureSystem);
}

void DocumentWriter::setAppliedColumns(const ColumnOptions& options) {
    // announced even when unchanged: the window lays the columns out again
    doc_.appliedColumns_ = options;
    doc_.scalarChanged(Scalar::ColumnLayout);
}

void DocumentWriter::setModified(bool modified) {
    if (assign(doc_.modified_, modified)) doc_.scalarChanged(Scalar::Modified);
}

}  // namespace tervo
