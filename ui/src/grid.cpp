/*
 * A spreadsheet-like table view over a DocumentTableModel. Its public methods use 1-based column
 * and row, column first, where row 0 and column 0 mean the headers. A private delegate picks an
 * editor per cell kind and makes check cells tick on a single click. Copy, paste and clear keys
 * become signals instead of edits. Focus is followed across the whole application, so focus moving
 * into an editor still counts as inside the grid. The corner button is painted with the table's
 * corner text.
 */
#include "ui/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <cmath>

#include "ui/qt_text.h"

namespace tervo::ui {

namespace {

// A line edit whose Up and Down keys step a whole number within its range.
class StepLineEdit : public QLineEdit {
   public:
    StepLineEdit(const CellFormat& format, QWidget* parent) : QLineEdit(parent), format_(format) {}

   protected:
    // Up adds one step and Down subtracts one, then the value is clamped and rounded. With minimum
    // 0, maximum 10 and step 1, "9.6" plus Up gives 10.6, clamped to "10". Text that is not a
    // number jumps to the minimum. Every other key edits normally.
    void keyPressEvent(QKeyEvent* event) override {
        const int direction = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
        if (direction == 0) return QLineEdit::keyPressEvent(event);
        bool ok = false;
        const double now = text().trimmed().toDouble(&ok);
        double next = ok ? now + direction * format_.step : format_.minimum;
        next = std::clamp(next, format_.minimum, format_.maximum);
        setText(QString::number(static_cast<long long>(std::llround(next))));
    }

   private:
    CellFormat format_;
};

// Editors by the kind of cell; a click anywhere in a check-box cell ticks it.
class GridDelegate : public QStyledItemDelegate {
   public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // A model of another type gets Qt's default editor.
        const auto* model = qobject_cast<const DocumentTableModel*>(index.model());
        if (!model) return QStyledItemDelegate::createEditor(parent, option, index);
        const CellFormat format =
            model->table().format(DocumentTableModel::tableRow(index), DocumentTableModel::tableColumn(index));
        // Integer cells get the stepping editor, other kinds a plain line edit; both have no frame
        // so they fit the cell.
        QLineEdit* editor = format.kind == CellKind::Integer ? new StepLineEdit(format, parent) : new QLineEdit(parent);
        editor->setFrame(false);
        // Every kind except Text is typed right-aligned.
        if (format.kind != CellKind::Text) editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return editor;
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // A left-button release anywhere in a checkable cell flips its state through setData,
        // which the model turns into "1" or "0". Releases of other buttons fall through to the
        // default handling.
        if ((index.flags() & Qt::ItemIsUserCheckable) && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
            return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        if ((index.flags() & Qt::ItemIsUserCheckable) &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
            return true;  // the release ticks; a double click must not tick twice
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

}  // namespace

Grid::Grid(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new GridDelegate(this));
    // AnyKeyPressed lets typing on a selected cell start an edit at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setTabKeyNavigation(true);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height, the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.column() + 1, index.row() + 1); });
    // A focus change anywhere in the application is checked, because the editor and other child
    // widgets take focus away from the view itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { trackFocus(now); });
    // the corner above the row headers shows the table's corner text
    if ((corner_ = findChild<QAbstractButton*>())) corner_->installEventFilter(this);
}

void Grid::setDocumentModel(DocumentTableModel* model) {
    model_ = model;
    setModel(model);
    const DocumentTable& table = model->table();
    horizontalHeader()->setVisible(table.columnHeadersShown());
    verticalHeader()->setVisible(table.rowHeadersShown());
    // the widths of the design, widened where a text would be cut
    for (int c = 0; c <= table.columnCount(); ++c) {
        const double width = table.columnWidth(c);
        if (width > 0) setColumnWidthInCharacters(c, width);
    }
    // Tables other than the daily one are widened to their contents; the daily table keeps the
    // design widths.
    if (table.id() != TableId::Daily) {
        for (int c = 0; c < table.columnCount(); ++c) setColumnWidth(c, std::max(columnWidth(c), sizeHintForColumn(c)));
        if (table.rowHeadersShown()) {
            int width = verticalHeader()->width();
            const QFontMetrics metrics(verticalHeader()->font());
            // The row-header width becomes the widest of its current width, each row header and
            // the corner text, plus 16 pixels of padding.
            for (int r = 1; r <= table.rowCount(); ++r)
                width = std::max(width, metrics.horizontalAdvance(qt(table.rowHeader(r))) + 16);
            width = std::max(width, metrics.horizontalAdvance(qt(table.columnHeader(0))) + 16);
            verticalHeader()->setFixedWidth(width);
        }
    }
    setAccessibleName(qt(table.title()));
    // selectionModel() exists only once setModel has run, so this connection must follow it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { reportSelection(); });
    connect(model, &DocumentTableModel::cellEdited, this,
            [this](int row, int column) { emit cellChanged(column, row); });
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
        // A header change may change the corner text, so the corner is repainted.
        if (corner_) corner_->update();
    });
}

int Grid::characterWidth() const {
    return fontMetrics().horizontalAdvance(QLatin1Char('0'));
}

void Grid::setColumnWidthInCharacters(int column, double characters) {
    // Widths are counted in '0' characters plus 8 pixels of padding. With a '0' 7 pixels wide, 10
    // characters give 78 pixels. Column 0 sets the row-header width, and column c sets view column
    // c-1.
    const int pixels = static_cast<int>(std::lround(characters * characterWidth())) + 8;
    if (column == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(column - 1, pixels);
}

void Grid::setHeadingFont(const QString& family, int pointSize) {
    QFont font(family, pointSize);
    horizontalHeader()->setFont(font);
}

QString Grid::cellText(int column, int row) const {
    if (!model_) return {};
    // Row 0 and column 0 are read from the headers. Cell (0,0) asks for horizontal section -1,
    // which the model maps to columnHeader(0), the corner text.
    if (row == 0) return model_->headerData(column - 1, Qt::Horizontal).toString();
    if (column == 0) return model_->headerData(row - 1, Qt::Vertical).toString();
    return model_->index(row - 1, column - 1).data().toString();
}

QColor Grid::cellBackground(int column, int row) const {
    if (!model_) return Qt::white;
    QVariant brush;
    if (row == 0)
        brush = model_->headerData(column - 1, Qt::Horizontal, Qt::BackgroundRole);
    else if (column == 0)
        brush = model_->headerData(row - 1, Qt::Vertical, Qt::BackgroundRole);
    else
        brush = model_->index(row - 1, column - 1).data(Qt::BackgroundRole);
    // A missing brush means white, the reverse of the model's rule of giving white cells no brush.
    return brush.isValid() ? brush.value<QBrush>().color() : QColor(Qt::white);
}

int Grid::activeColumn() const {
    // These return 0 when no cell is current.
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}
int Grid::activeRow() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void Grid::setActiveCell(int column, int row) {
    if (!model_) return;
    setCurrentIndex(model_->index(row - 1, column - 1));
}

std::optional<CellBlock> Grid::selectedBlock() const {
    if (!selectionModel()) return std::nullopt;
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    // A single selected cell is not a block; selectionRange falls back to the current cell
    // instead.
    if (cells.size() < 2) return std::nullopt;
    // The block is the bounding box of all selected cells, starting from the first one.
    CellBlock block{cells.first().column() + 1, cells.first().row() + 1, cells.first().column() + 1,
                    cells.first().row() + 1};
    for (const QModelIndex& index : cells) {
        block.firstColumn = std::min(block.firstColumn, index.column() + 1);
        block.lastColumn = std::max(block.lastColumn, index.column() + 1);
        block.firstRow = std::min(block.firstRow, index.row() + 1);
        block.lastRow = std::max(block.lastRow, index.row() + 1);
    }
    return block;
}

QSize Grid::sizeHint() const {
    // wide enough for its columns, as tall as a few rows: layouts share the rest
    int width = model_ && model_->table().rowHeadersShown() ? verticalHeader()->width() : 0;
    for (int c = 0; model_ && c < model_->columnCount(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    // a header made taller for two lines counts as tall as it was made
    int height = model_ && model_->table().columnHeadersShown()
                     ? std::max(horizontalHeader()->sizeHint().height(), horizontalHeader()->minimumHeight())
                     : 0;
    // a short table whole, a long one a few rows high (layouts give it the rest)
    const int rows = !model_ ? 4 : model_->rowCount() <= 12 ? model_->rowCount() : 8;
    height += rows * verticalHeader()->defaultSectionSize();
    // The frame is added on both sides, plus 2 pixels.
    return {width + 2 * frameWidth() + 2, height + 2 * frameWidth() + 2};
}

std::optional<CellRange> Grid::selectionRange() const {
    // CellRange lists the rows first, while CellBlock lists the columns first.
    if (const auto block = selectedBlock())
        return CellRange{block->firstRow, block->lastRow, block->firstColumn, block->lastColumn};
    if (!currentIndex().isValid()) return std::nullopt;
    return CellRange::cell(currentIndex().row() + 1, currentIndex().column() + 1);
}

bool Grid::wholeColumnsSelected() const {
    const auto range = selectionRange();
    if (!range || !model_ || !selectionModel()) return false;
    // Every column of the range must be selected from top to bottom; one partial column makes the
    // result false.
    for (int c = range->firstColumn; c <= range->lastColumn; ++c)
        if (!selectionModel()->isColumnSelected(c - 1)) return false;
    return true;
}

void Grid::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState) {
        // Outside an edit these keys only emit signals and let the receiver act. During an edit,
        // the line edit handles them as text keys.
        if (event->matches(QKeySequence::Copy)) return emit copyRequested();
        if (event->matches(QKeySequence::Paste)) return emit pasteRequested();
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) return emit clearRequested();
    }
    // On the last row there is no cell below, so the key is consumed and nothing moves.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        // Enter moves down, as in a spreadsheet
        const QModelIndex below = currentIndex().sibling(currentIndex().row() + 1, currentIndex().column());
        if (below.isValid()) setCurrentIndex(below);
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    emit resized();
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Committing with Enter in the line edit gives SubmitModelCache, so finishing an edit also
    // moves down one row. Tab gives a different hint and is left to Qt.
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        const QModelIndex below = currentIndex().sibling(currentIndex().row() + 1, currentIndex().column());
        if (below.isValid()) setCurrentIndex(below);
    }
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // cellLeft fires only when moving between two different valid cells, not when a first cell is
    // set or the current cell is cleared.
    if (previous.isValid() && current.isValid() && current != previous)
        emit cellLeft(previous.column() + 1, previous.row() + 1, current.column() + 1, current.row() + 1);
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    // Without a model or a corner text, the button paints itself as usual.
    if (watched == corner_ && event->type() == QEvent::Paint && model_) {
        const QString text = qt(model_->table().columnHeader(0));
        if (!text.isEmpty()) {
            // draw the corner as a header section with the table's corner text
            QPainter painter(corner_);
            QStyleOptionHeader option;
            option.initFrom(corner_);
            option.rect = corner_->rect();
            option.text = text;
            option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.position = QStyleOptionHeader::OnlyOneSection;
            option.orientation = Qt::Horizontal;
            painter.setFont(horizontalHeader()->font());
            style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
            // Returning true stops the button's own painting over the header drawn here.
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void Grid::trackFocus(QWidget* now) {
    // The grid counts as focused when the focus widget is the grid or any descendant. The signals
    // fire only when that state changes.
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside == focused_) return;
    focused_ = inside;
    if (inside)
        emit focusGained();
    else
        emit focusLost();
}

void Grid::reportSelection() {
    // Selections of fewer than two cells report nothing.
    if (const auto block = selectedBlock())
        emit blockSelected(block->firstColumn, block->firstRow, block->lastColumn, block->lastRow);
}

}  // namespace tervo::ui
