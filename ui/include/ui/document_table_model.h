#pragma once
// One table of the document as a Qt model. It holds a reference to the one
// document, never a copy: every cell is read from the document when a view
// asks for it, every edit goes to the document's edit path through the
// CellEditor, and the document's announcements become the model's signals
// (a balance repaints the whole daily table with one dataChanged).
//
// Model row r and column c show the table's row r + 1 and column c + 1; the
// table's row 0 and column 0 are the horizontal and vertical headers.

#include <QAbstractTableModel>

#include "core/document.h"
#include "ui/cell_editor.h"

namespace tervo::ui {

class DocumentTableModel : public QAbstractTableModel, private DocumentListener {
    Q_OBJECT
   public:
    DocumentTableModel(SimulationDocument& doc, TableId table, CellEditor& editor, QObject* parent = nullptr);
    ~DocumentTableModel() override;

    TableId tableId() const { return table_; }
    const DocumentTable& table() const { return doc_.table(table_); }
    SimulationDocument& document() const { return doc_; }
    // The table's row and column of a model index (from 1).
    static int tableRow(const QModelIndex& index) { return index.row() + 1; }
    static int tableColumn(const QModelIndex& index) { return index.column() + 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

   signals:
    // The user changed a cell and the document took it.
    void cellEdited(int row, int column);

   private:
    void documentChanged(const Change& change) override;

    SimulationDocument& doc_;
    TableId table_;
    CellEditor& editor_;
};

}  // namespace tervo::ui
