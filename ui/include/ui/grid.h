#pragma once
// The spreadsheet grid every table of the window is shown in. It offers what
// the program relies on from a grid: headers addressable as cells, cell text,
// per-cell background colours, check boxes with a caption, whole-number cells
// with a range and an up/down step, number cells, fixed texts, a selected
// block, hidden columns, widths in characters of the grid font, the heading
// font, the active cell, and the events change, click, block selected, cell
// left, focus gained and focus lost. Columns and rows are numbered from 1 in
// its interface, as in the document's tables.

#include <QTableView>
#include <optional>

#include "ui/document_table_model.h"

namespace tervo::ui {

struct CellBlock {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    bool operator==(const CellBlock&) const = default;
};

class Grid : public QTableView {
    Q_OBJECT
   public:
    explicit Grid(QWidget* parent = nullptr);

    // Shows a table: its headers (or none), its widths, its accessible name.
    void setDocumentModel(DocumentTableModel* model);
    DocumentTableModel* documentModel() const { return model_; }

    // Width of a column in characters of the grid font (column 0: the row headers).
    void setColumnWidthInCharacters(int column, double characters);
    // Font of the column headers (the column options set it).
    void setHeadingFont(const QString& family, int pointSize);
    // The text of a cell as the grid shows it, headers included.
    QString cellText(int column, int row) const;
    QColor cellBackground(int column, int row) const;

    // The active cell, or (0, 0) when there is none.
    int activeColumn() const;
    int activeRow() const;
    void setActiveCell(int column, int row);
    // The selected block when more than one cell is selected.
    std::optional<CellBlock> selectedBlock() const;
    // The selected block, or the active cell alone (table rows and columns).
    std::optional<CellRange> selectionRange() const;
    // Whether every row of the selected columns is selected.
    bool wholeColumnsSelected() const;
    // Whether the grid or one of its editors has the keyboard focus.
    bool hasGridFocus() const { return focused_; }

    QSize sizeHint() const override;

   signals:
    void cellChanged(int column, int row);
    void cellClicked(int column, int row);
    void blockSelected(int firstColumn, int firstRow, int lastColumn, int lastRow);
    void cellLeft(int column, int row, int newColumn, int newRow);
    void focusGained();
    void focusLost();
    void resized();
    // Ctrl+C, Ctrl+V, Delete: the window turns them into edits of the document.
    void copyRequested();
    void pasteRequested();
    void clearRequested();

   protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    void trackFocus(QWidget* now);
    void reportSelection();
    int characterWidth() const;

    DocumentTableModel* model_ = nullptr;
    bool focused_ = false;
    QWidget* corner_ = nullptr;
};

}  // namespace tervo::ui
