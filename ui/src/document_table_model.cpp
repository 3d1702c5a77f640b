/*
 * Presents one table of the simulation document to Qt views. Row 0 and column 0 of the document
 * table hold the headers, so Qt row r and column c stand for table row r+1 and column c+1, and
 * headerData reads the same header cells. Edits go through the CellEditor, never straight into the
 * table. The document then announces the change, and documentChanged turns it into dataChanged and
 * headerDataChanged over the affected Qt ranges.
 */
#include "ui/document_table_model.h"

#include <QBrush>
#include <algorithm>

#include "ui/qt_text.h"

namespace tervo::ui {

DocumentTableModel::DocumentTableModel(SimulationDocument& doc, TableId table, CellEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), doc_(doc), table_(table), editor_(editor) {
    doc_.addListener(*this);
}

DocumentTableModel::~DocumentTableModel() {
    doc_.removeListener(*this);
}

int DocumentTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : table().rowCount();
}

int DocumentTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table().columnCount();
}

QVariant DocumentTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const DocumentTable& t = table();
    const int row = tableRow(index), column = tableColumn(index);
    const CellFormat format = t.format(row, column);
    switch (role) {
        case Qt::DisplayRole:
            // Check-box cells show their caption as text, while their tick state comes from
            // CheckStateRole.
            if (format.kind == CellKind::Check) return qt(format.caption);
            return qt(t.text(row, column));
        case Qt::EditRole:
            return format.kind == CellKind::Check ? QVariant() : QVariant(qt(t.text(row, column)));
        case Qt::CheckStateRole:
            if (format.kind != CellKind::Check) return {};
            // Only the exact text "1" counts as ticked; any other text, including empty, is
            // unticked.
            return t.text(row, column) == "1" ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole: {
            const Rgb colour = t.background(row, column);
            // White gives no brush, so the view paints its default background there.
            if (colour == kWhite) return {};
            return QBrush(qt(colour));
        }
        case Qt::TextAlignmentRole:
            // Number and Integer cells are always right-aligned, while Fixed cells are
            // right-aligned only in the daily table.
            if (format.kind == CellKind::Number || format.kind == CellKind::Integer ||
                (table_ == TableId::Daily && format.kind == CellKind::Fixed))
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ToolTipRole: {
            const std::string tip = t.toolTip(row, column);
            return tip.empty() ? QVariant() : QVariant(qt(tip));
        }
        case Qt::AccessibleDescriptionRole:
            // Screen readers get "irrigazione bloccata" on the advice column of days where the
            // document reports the irrigation blocked.
            if (table_ == TableId::Daily && column == ColIrrigationAdvice && doc_.daily().irrigationBlocked(row))
                return tr("irrigazione bloccata");
            return {};
        default:
            return {};
    }
}

QVariant DocumentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const DocumentTable& t = table();
    const bool horizontal = orientation == Qt::Horizontal;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // The +1 skips the table's header row and column. For example, Qt section 0 reads
            // columnHeader(1), and section -1 would read the corner, columnHeader(0).
            return qt(horizontal ? t.columnHeader(section + 1) : t.rowHeader(section + 1));
        case Qt::BackgroundRole: {
            // Header colours come from row 0 for column headers and from column 0 for row headers.
            const Rgb colour = horizontal ? t.background(0, section + 1) : t.background(section + 1, 0);
            if (colour == kWhite) return {};
            return QBrush(qt(colour));
        }
        default:
            return QAbstractTableModel::headerData(section, orientation, role);
    }
}

Qt::ItemFlags DocumentTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    // Check cells can be ticked but not typed into, Fixed cells are read-only, and every other
    // kind can be edited.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CellFormat format = table().format(tableRow(index), tableColumn(index));
    if (format.kind == CellKind::Check)
        flags |= Qt::ItemIsUserCheckable;
    else if (format.kind != CellKind::Fixed)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DocumentTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    QString text;
    if (role == Qt::CheckStateRole) {
        // A tick becomes "1" and an untick "0", the same texts that data() reads back.
        text = value.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    } else if (role == Qt::EditRole) {
        text = value.toString();
    } else {
        return false;
    }
    // the document announces the change, which becomes dataChanged
    if (!editor_.editCell(table_, tableRow(index), tableColumn(index), text)) return false;
    // cellEdited carries table coordinates, which start at 1, with the row first.
    emit cellEdited(tableRow(index), tableColumn(index));
    return true;
}

void DocumentTableModel::documentChanged(const Change& change) {
    if (change.kind != Change::Kind::Cells && change.kind != Change::Kind::Reset) return;
    if (change.table != table_) return;
    const int rows = rowCount(), columns = columnCount();
    // On a table with no data rows or columns there is no index to signal.
    if (rows == 0 || columns == 0) return;
    // A reset covers the whole table, including header row 0 and column 0. CellRange lists the
    // rows first, then the columns.
    CellRange range{0, rows, 0, columns};
    if (change.kind == Change::Kind::Cells) range = change.range;
    // data cells
    const int r1 = std::max(range.firstRow, 1), r2 = std::min(range.lastRow, rows);
    const int c1 = std::max(range.firstColumn, 1), c2 = std::min(range.lastColumn, columns);
    if (r1 <= r2 && c1 <= c2) emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
    // the headers: row 0 and column 0 of the table (the corner counts as the first column's)
    if (range.firstRow == 0)
        emit headerDataChanged(Qt::Horizontal, std::max(range.firstColumn, 1) - 1,
                               std::clamp(range.lastColumn, 1, columns) - 1);
    // Row headers are refreshed only when the range includes column 0 and at least one data row.
    if (range.firstColumn == 0 && r1 <= r2) emit headerDataChanged(Qt::Vertical, r1 - 1, r2 - 1);
}

}  // namespace tervo::ui
