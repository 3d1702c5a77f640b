/*
 * Builds the program's main window over a simulation document: menus, a tool bar, five tabs of
 * grids and controls, a status bar, and the undo and redo actions of an edit stack. Each grid made
 * by makeGrid shows one document table through a DocumentTableModel and is kept in grids_ by that
 * table, so later code finds it with grid(). User commands go to free functions of core and io, or
 * through edits_, which applies cell edits as undoable steps and reports refused values. The
 * window listens to the document, and documentChanged runs the refresh method for each change, so
 * the widgets follow the document. F1 shows help by the helpNumber of the focused widget, its
 * parents, or an open menu.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/balance.h"
#include "core/etp.h"
#include "core/grid_text.h"
#include "core/pedotransfer.h"
#include "core/startup.h"
#include "core/summary.h"
#include "core/technique.h"
#include "core/weather.h"
#include "io/column_options.h"
#include "io/crop_file.h"
#include "io/results_export.h"
#include "io/settings_files.h"
#include "io/sim_file.h"
#include "io/weather_import.h"
#include "ui/about_box.h"
#include "ui/chart_panel.h"
#include "ui/qt_text.h"
#include "ui/season_report.h"

namespace tervo::ui {

namespace {

// The title shown when no file is named; refreshTitle puts the file name in front of it.
constexpr const char* kWindowTitle = "Bilancio idrico semplificato";
// The filter of both the open and the save dialog for simulations.
constexpr const char* kSimFilter = "simulation model files (*.sim)";

// The "&Colture" menu as it stands: crop entries (their files are in the crop
// menu table of io), separators, and items that start nothing.
struct CropMenuItem {
    // The object name of the item, also the key looked up in kCropMenu.
    const char* name;
    const char* caption;  // nullptr for a separator
};
// Each name is looked up in kCropMenu. A name found there takes that entry's caption. A name not
// found but with a caption of its own becomes a greyed item. A name not found and without a
// caption becomes a separator. The order here is the order of the menu.
const CropMenuItem kCropMenuLayout[] = {
    {"MnuMais400", nullptr},
    {"mais_default", nullptr},
    {"Mnumais600", nullptr},
    {"Mnumais700", nullptr},
    {"no", nullptr},
    {"MnuMaisGr500", nullptr},
    {"MnuMaisGr600", nullptr},
    {"no1", nullptr},
    {"tabacco_default", nullptr},
    {"no2", nullptr},
    {"MnuMelone", nullptr},
    {"no3", nullptr},
    {"MnuPomodoro", nullptr},
    {"no5", nullptr},
    {"mnuPatataPrecoce", nullptr},
    {"mnuPatataTardiva", nullptr},
    {"mnuPatataComune", nullptr},
    {"vandorra", "var. Adora"},
    {"MnuErbamedica", "erba medica"},
    {"no4", nullptr},
    {"MnuPescoPrecoceFranco", "pesco precoce su Franco"},
    {"MnuPescoPrecoceGf677", "Pesco precoce su GF677"},
    {"MnuPescotardivoFranco", "pesco tardivo su Franco"},
    {"MnuPescoTardivoGF677", "Pesco tardivo su GF677"},
    {"no7", nullptr},
    {"no6", nullptr},
    {"user1", nullptr},
    {"user2", nullptr},
};

// Linear search by menu item name. It returns null when the name is not in kCropMenu, which
// createMenus then reads as a separator or a greyed item.
const CropMenuEntry* cropEntry(const char* name) {
    for (const CropMenuEntry& entry : kCropMenu)
        if (qstrcmp(entry.menuItem, name) == 0) return &entry;
    return nullptr;
}

// A caption without its access-key marks, for the accessible name.
QString plain(const QString& caption) {
    // For example, "&Apri" becomes "Apri", and the padded tool caption "  salva  " becomes
    // "salva".
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// The accessible name always comes from the caption. An empty tip leaves the tool tip and the
// accessible description as they were.
void describe(QWidget* widget, const QString& caption, const QString& tip) {
    widget->setAccessibleName(plain(caption));
    if (!tip.isEmpty()) {
        widget->setToolTip(tip);
        widget->setAccessibleDescription(tip);
    }
}

// A tab whose controls scroll when the window is smaller than they need.
QWidget* scrollable(QWidget* page) {
    auto* area = new QScrollArea;
    // For example, the page "tabTecniche" sits in an area named "tabTecnicheScroll".
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets the page follow the area's width, so scroll bars appear only when
    // the window is smaller than the page needs.
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

// A label that ticks its choice when clicked, so that a long caption can wrap.
class ChoiceLabel : public QLabel {
   public:
    ChoiceLabel(const QString& text, QAbstractButton* choice) : QLabel(text), choice_(choice) {
        setWordWrap(true);
        // The buddy ties the label to its button for keyboard focus and accessibility. Word wrap
        // lets a long method caption break onto several lines.
        setBuddy(choice);
    }

   protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left-button release on an enabled choice clicks it. Because click() is used, the
        // button group emits idClicked just as for a click on the button itself.
        if (event->button() == Qt::LeftButton && choice_->isEnabled()) choice_->click();
    }

   private:
    QAbstractButton* choice_;
};

// Labels made here wrap by default; callers that want a single line turn wrapping off.
QLabel* makeLabel(const char* name, const QString& text, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

}  // namespace

MainWindow::MainWindow(SimulationDocument& doc, UserInterface& ui, FileChooser& files, QWidget* parent)
    : QMainWindow(parent), doc_(doc), ui_(ui), files_(files), edits_(doc, ui) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(qt(kWindowTitle));

    // The tool bar must exist before the daily grid can emit its focus and selection signals,
    // since their handlers in createDataTab use blockAction_.
    createMenus();
    createToolBar();

    // undo and redo of the edits of the season (Ctrl+Z, Ctrl+Y)
    QAction* undo = edits_.stack().createUndoAction(this, QStringLiteral("Annulla"));
    undo->setObjectName(QStringLiteral("annulla"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = edits_.stack().createRedoAction(this, QStringLiteral("Ripeti"));
    redo->setObjectName(QStringLiteral("ripeti"));
    // Both Ctrl+Y and Ctrl+Shift+Z redo, whatever the platform's standard redo key is.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // These actions are in no menu, so they are added to the window to make their shortcuts work
    // while any child has focus.
    addAction(undo);
    addAction(redo);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(createDataTab(), QStringLiteral("Dati e risultati"));
    // Only these two tabs get a scroll area. The data and summary tabs hold grids that scroll by
    // themselves, and the chart is added as it is.
    tabs_->addTab(scrollable(createTechniqueTab()), QStringLiteral("Tecniche di irrigazione"));
    tabs_->addTab(scrollable(createPlantAndSoilTab()), QStringLiteral("Pianta e suolo"));
    tabs_->addTab(createSummaryTab(), QStringLiteral("sintesi risultati"));
    // The chart panel is not made by makeGrid, so it has no entry in grids_ and gets no
    // spreadsheet keys.
    tabs_->addTab(new ChartPanel(doc_), QStringLiteral("Grafico"));
    tabs_->setAccessibleName(QStringLiteral("Schede"));
    setCentralWidget(tabs_);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    status_ = new QLabel(bar);
    status_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    status_->setAccessibleName(QStringLiteral("Barra di stato"));
    bar->addWidget(status_, 1);
    setStatusBar(bar);

    // Runs after every tab is built, because makeGrid fills grids_ while the tabs are made. A grid
    // made later would get no copy, paste or clear handling.
    for (Grid* grid : grids_) connectSpreadsheetKeys(grid);

    // help: the pages beside the program, by the help numbers of the controls
    help_.bindHelp(this, doc_.programDirectory());
    // The window itself carries number 10, so any control without a number of its own, or without
    // an ancestor that has one, shows that page. The lookup of the two calculation buttons and the
    // procedure frame by object name works only now that the tabs exist.
    setProperty("helpNumber", 10);
    for (const char* name : {"Command1", "Command2", "Frame1"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setProperty("helpNumber", 10);
    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("contextHelp"));
    f1->setShortcut(QKeySequence::HelpContents);
    // With a window shortcut, F1 works anywhere inside the main window but not in the help window
    // or the about box, which are windows of their own.
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, &MainWindow::showContextHelp);
    addAction(f1);
    // The window registers as a listener before the refresh calls. Those calls bring every widget
    // to the document's current state, and later changes arrive through documentChanged.
    doc_.addListener(*this);
    refreshCommands();
    refreshStatus();
    refreshResult();
    refreshTitle();
    refreshScope();
    refreshMethods();
    refreshFirstDay();
    refreshTextureSystem();
    // Column widths depend on the grid's width. This call gives a first layout, and the daily
    // grid's resized signal repeats it afterwards.
    layoutDailyColumns();
    tabs_->setCurrentIndex(0);
}

MainWindow::~MainWindow() {
    doc_.removeListener(*this);
    // the grids outlive this part of the window: closing it moves the focus
    // out of them, and what they tell then must not reach a window half gone
    for (Grid* grid : findChildren<Grid*>()) grid->disconnect(this);
}

// ------------------------------------------------------------------ building

QAction* MainWindow::makeAction(const char* name, const QString& caption, const QString& tip) {
    // A non-empty tip becomes both the tool tip and the status bar tip. Actions get no accessible
    // name here, unlike the buttons made by makeButton.
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    if (!tip.isEmpty()) {
        action->setToolTip(tip);
        action->setStatusTip(tip);
    }
    return action;
}

QPushButton* MainWindow::makeButton(const char* name, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    describe(button, caption, tip);
    return button;
}

Grid* MainWindow::makeGrid(TableId table, const char* name) {
    auto* grid = new Grid;
    grid->setObjectName(QLatin1String(name));
    // The model is parented to the grid, so it is deleted along with it.
    grid->setDocumentModel(new DocumentTableModel(doc_, table, *this, grid));
    // a small table is no wider than its columns; a single cell is just its cell
    if (table != TableId::Daily && table != TableId::Summary) grid->setMaximumWidth(grid->sizeHint().width());
    // A table of a single cell is sized to that cell plus its frame and 2 pixels, with no scroll
    // bars. For example, a column 80 wide, rows 24 high and a frame of 1 give 84 by 28.
    if (grid->model()->rowCount() == 1 && grid->model()->columnCount() == 1) {
        grid->setFixedSize(grid->columnWidth(0) + 2 * grid->frameWidth() + 2,
                           grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth() + 2);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The grid is stored under its table number, which is the key grid() looks up.
    grids_.insert(static_cast<int>(table), grid);
    return grid;
}

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("file"));
    // eventFilter reads each menu's helpNumber when F1 is pressed while that menu is open.
    file->setProperty("helpNumber", 210);
    QAction* open = makeAction("apri", QStringLiteral("&Apri"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::openCommand);
    file->addAction(open);
    QAction* save = makeAction("salva", QStringLiteral("&Salva"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &MainWindow::saveCommand);
    file->addAction(save);
    file->addSeparator();
    QAction* import = makeAction("importa", QStringLiteral("&Importa dati meteo..."),
                                 QStringLiteral("nuova stagione dai dati meteo di un foglio di calcolo (CSV)"));
    connect(import, &QAction::triggered, this, &MainWindow::importWeather);
    file->addAction(import);
    QAction* report = makeAction("esportaRelazione", QStringLiteral("Esporta &relazione (PDF)..."),
                                 QStringLiteral("la relazione della stagione calcolata, da stampare"));
    connect(report, &QAction::triggered, this, &MainWindow::exportReport);
    file->addAction(report);
    QMenu* results = file->addMenu(QStringLiteral("Esporta &risultati (CSV)"));
    results->menuAction()->setObjectName(QStringLiteral("esportaRisultati"));
    results->setToolTipsVisible(true);
    QAction* daily = makeAction("esportaGiornalieri", QStringLiteral("&tabella giornaliera..."),
                                QStringLiteral("i dati giornalieri per un foglio di calcolo"));
    // Both export items call exportResults, which picks the dialog title and the suggested file
    // name by the table.
    connect(daily, &QAction::triggered, this, [this] { exportResults(ResultsTable::Daily); });
    results->addAction(daily);
    QAction* summary = makeAction("esportaSintesi", QStringLiteral("&sintesi dei risultati..."),
                                  QStringLiteral("la sintesi delle simulazioni per un foglio di calcolo"));
    connect(summary, &QAction::triggered, this, [this] { exportResults(ResultsTable::Summary); });
    results->addAction(summary);

    QMenu* parameters = bar->addMenu(QStringLiteral("&Parametri"));
    parameters->menuAction()->setObjectName(QStringLiteral("parametri"));
    parameters->setProperty("helpNumber", 220);
    // Both items only switch to the plant and soil tab; neither selects a part of it.
    for (const auto& [name, caption] : {std::pair{"suolo", "&suolo"}, std::pair{"pianta", "&pianta"}}) {
        QAction* show = makeAction(name, QString::fromUtf8(caption));
        connect(show, &QAction::triggered, this, &MainWindow::showPlantAndSoil);
        parameters->addAction(show);
    }

    QMenu* crops = bar->addMenu(QStringLiteral("&Colture"));
    crops->menuAction()->setObjectName(QStringLiteral("default"));
    crops->setProperty("helpNumber", 230);
    for (const CropMenuItem& item : kCropMenuLayout) {
        const CropMenuEntry* entry = cropEntry(item.name);
        if (!entry && !item.caption) {
            QAction* separator = crops->addSeparator();
            separator->setObjectName(QLatin1String(item.name));
            continue;
        }
        // A name found in kCropMenu takes that entry's caption; otherwise the item's own caption
        // is used.
        QAction* action = makeAction(item.name, qt(entry ? entry->caption : item.caption));
        // only the three potatoes can be chosen; the others stand greyed
        action->setEnabled(entry && entry->available);
        if (entry) {
            // The captured pointer points into kCropMenu, not into a local copy. An item without
            // an entry is connected to nothing.
            connect(action, &QAction::triggered, this, [this, entry] { loadCropFile(doc_, ui_, *entry); });
        }
        crops->addAction(action);
    }

    QAction* options = makeAction("opzioni", QStringLiteral("&Opzioni"));
    connect(options, &QAction::triggered, this, &MainWindow::showColumnOptions);
    bar->addAction(options);

    // "&About" and "&Help" stand at the right end of the menu bar
    auto* right = new QMenuBar(bar);
    right->setObjectName(QStringLiteral("rightMenus"));
    QAction* about = makeAction("about", QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
    right->addAction(about);
    QAction* help = makeAction("help", QStringLiteral("&Help"));
    help->setEnabled(false);  // help is reached with F1
    right->addAction(help);
    bar->setCornerWidget(right, Qt::TopRightCorner);
    // F1 on an open menu shows that menu's page
    for (QMenu* menu : {file, parameters, crops}) menu->installEventFilter(this);
}

void MainWindow::createToolBar() {
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setAccessibleName(QStringLiteral("Barra degli strumenti"));

    struct ToolItem {
        const char* name;
        const char* caption;
        const char* tip;
        const char* icon;
    };
    // Order matters here: the connections below take the tool bar's actions by index, 0 for save,
    // 1 for open and 2 for the block button.
    const ToolItem items[] = {
        {"save_bt", "  salva  ", "salva il file corrente", ":/icons/save.svg"},
        {"open_bt", "apri", "apri un file", ":/icons/open.svg"},
        {"Noirrig_bt", " irriga ", "Blocca l'irrigazione nei giorni evidenziati", ":/icons/block.svg"},
    };
    for (const ToolItem& item : items) {
        QAction* action = makeAction(item.name, qt(item.caption), qt(item.tip));
        action->setIcon(QIcon(QLatin1String(item.icon)));
        toolbar->addAction(action);
        QWidget* button = toolbar->widgetForAction(action);
        // The tool button made for the action gets the same object name, so showBlockLook can find
        // it as "Noirrig_bt".
        button->setObjectName(QLatin1String(item.name));
        describe(button, qt(item.caption), qt(item.tip));
    }
    connect(toolbar->actions().at(0), &QAction::triggered, this, &MainWindow::saveCommand);
    connect(toolbar->actions().at(1), &QAction::triggered, this, &MainWindow::openCommand);
    blockAction_ = toolbar->actions().at(2);
    // Checkable, so that its checked state shows whether the days under the cursor are blocked;
    // triggered passes the new state to blockDays.
    blockAction_->setCheckable(true);
    blockAction_->setEnabled(false);  // only while the daily grid has the focus
    // a click on it must leave the focus in the daily grid
    toolbar->widgetForAction(blockAction_)->setFocusPolicy(Qt::NoFocus);
    connect(blockAction_, &QAction::triggered, this, &MainWindow::blockDays);
}

QWidget* MainWindow::createDataTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabDati"));
    auto* layout = new QGridLayout(page);

    auto* startRow = new QHBoxLayout;
    startRow->addStretch(1);
    QLabel* startLabel = makeLabel("Label5", QStringLiteral("data inizio coltura:"));
    startLabel->setWordWrap(false);
    startRow->addWidget(startLabel);
    Grid* start = makeGrid(TableId::StartDate, "SpreadDataInizio");
    // The buddy lets the label's access key move the focus into the start date grid.
    startLabel->setBuddy(start);
    startRow->addWidget(start);
    layout->addLayout(startRow, 0, 0);

    Grid* daily = makeGrid(TableId::Daily, "vaspread1");
    // Every resize of the daily grid lays its columns out again, since their widths are shares of
    // its width.
    connect(daily, &Grid::resized, this, &MainWindow::layoutDailyColumns);
    // the block button follows the day or the days under the cursor
    connect(daily, &Grid::focusGained, this, [this, daily] {
        blockAction_->setEnabled(true);
        // With the cursor on row 0, or with a block selected, the look is left as it was;
        // blockSelected shows the look of a block.
        if (daily->activeRow() > 0 && !daily->selectedBlock()) showBlockLook(dayLook(doc_.daily(), daily->activeRow()));
    });
    connect(daily, &Grid::focusLost, this, [this] { blockAction_->setEnabled(false); });
    connect(daily, &Grid::cellLeft, this,
            [this](int, int, int, int row) { showBlockLook(dayLook(doc_.daily(), row)); });
    connect(daily, &Grid::blockSelected, this,
            [this](int, int firstRow, int, int lastRow) { showBlockLook(blockLook(doc_.daily(), firstRow, lastRow)); });
    layout->addWidget(daily, 1, 0);
    layout->setRowStretch(1, 1);

    // the column options panel stands over the middle of the daily grid
    columnPanel_ = new QGroupBox(QStringLiteral("Colonne da visualizzare"), page);
    columnPanel_->setObjectName(QStringLiteral("Frame3"));
    columnPanel_->setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(columnPanel_);
    Grid* options = makeGrid(TableId::ColumnOptions, "vaSpread9");
    // all ten rows where there is room; on a small screen they scroll
    options->setMinimumHeight(options->verticalHeader()->defaultSectionSize() * 4);
    options->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width is the table's own plus a vertical scroll bar, with no horizontal bar, so the rows
    // can scroll without hiding a column. The panel is then allowed 40 pixels more for its frame
    // and margins.
    options->setMaximumWidth(options->sizeHint().width() + options->verticalScrollBar()->sizeHint().width());
    options->setMinimumWidth(options->maximumWidth());
    panel->addWidget(options);
    panel->addWidget(makeLabel("Label7", QStringLiteral("E' possibile modificare la visualizzazione delle colonne "
                                                        "mostrate nel tabellone attivando o eliminando il segno di "
                                                        "marcatura")));
    QPushButton* ok = makeButton("Command5", QStringLiteral("O.K."));
    connect(ok, &QPushButton::clicked, this, &MainWindow::confirmColumnOptions);
    panel->addWidget(ok, 0, Qt::AlignRight);
    columnPanel_->setMaximumWidth(options->maximumWidth() + 40);
    // Hidden until showColumnOptions. It shares cell (1, 0) with the daily grid and, centred
    // there, covers the grid's middle.
    columnPanel_->hide();
    layout->addWidget(columnPanel_, 1, 0, Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    etpButton_ =
        makeButton("Command1", QStringLiteral("Calcolo ETp"),
                   QStringLiteral("cliccare qui per il calcolo dell'evapotraspirazione potenziale secondo Hargraves"));
    connect(etpButton_, &QPushButton::clicked, this, &MainWindow::calculateEtp);
    balanceButton_ =
        makeButton("Command2", QStringLiteral("calcolo bilancio"),
                   QStringLiteral("effettuai calcoli del bilancio idrico secondo la tecnica irrigua impostata"));
    connect(balanceButton_, &QPushButton::clicked, this, &MainWindow::calculateBalance);
    summaryButton_ = makeButton("Command4", QStringLiteral("memorizza la sintesi dei risultati"));
    connect(summaryButton_, &QPushButton::clicked, this, &MainWindow::storeSummary);
    for (QPushButton* button : {etpButton_, balanceButton_, summaryButton_}) buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons, 2, 0);

    // The text and visibility of the result label follow the document through refreshResult.
    result_ = makeLabel("Label6", {});
    result_->setAccessibleName(QStringLiteral("Perdita di prodotto"));
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);
    layout->addWidget(result_, 3, 0);
    return page;
}

QWidget* MainWindow::createTechniqueTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabTecniche"));
    auto* layout = new QVBoxLayout(page);

    auto* depthFrame = new QGroupBox;
    depthFrame->setObjectName(QStringLiteral("Frame2"));
    auto* depthRow = new QHBoxLayout(depthFrame);
    QLabel* depthLabel = makeLabel("Label4", QStringLiteral("profondità massima di irrigazione (metri)"));
    depthLabel->setWordWrap(false);
    depthRow->addWidget(depthLabel);
    Grid* depth = makeGrid(TableId::MaxDepth, "vaSpread8");
    depthLabel->setBuddy(depth);
    depthRow->addWidget(depth);
    depthRow->addStretch(1);
    // Every change to the depth cell is checked at once by checkMaxIrrigationDepth.
    connect(depth, &Grid::cellChanged, this, [this] { checkMaxIrrigationDepth(doc_, ui_); });
    layout->addWidget(depthFrame);

    auto* procedure = new QGroupBox(QStringLiteral("Procedure di irrigazione"));
    procedure->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(procedure);
    auto* firstRow = new QHBoxLayout;
    QLabel* before = makeLabel("Label2", QStringLiteral("l'irrigazione può iniziare non prima del "));
    before->setWordWrap(false);
    firstRow->addWidget(before);
    firstDay_ = new QLineEdit;
    firstDay_->setObjectName(QStringLiteral("Text1"));
    describe(firstDay_, QStringLiteral("primo giorno di irrigazione"),
             QStringLiteral("indiciare il primo giorno dal quale possono iniziare gli interventi irrigui"));
    // Wide enough for five digits plus a 12-pixel margin.
    firstDay_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    before->setBuddy(firstDay_);
    // textEdited fires only for the user's typing, not for setText in refreshFirstDay, so updating
    // the document cannot loop back into this handler.
    connect(firstDay_, &QLineEdit::textEdited, this,
            [this](const QString& text) { doc_.setFirstIrrigationDay(utf8(text)); });
    firstRow->addWidget(firstDay_);
    QLabel* after = makeLabel("Label3", QStringLiteral("esimo giorno"));
    after->setWordWrap(false);
    firstRow->addWidget(after);
    firstRow->addStretch(1);
    inner->addLayout(firstRow);

    auto* scopeRow = new QHBoxLayout;
    wholeCycle_ = new QRadioButton(QStringLiteral("intero ciclo"));
    wholeCycle_->setObjectName(QStringLiteral("Option1_0"));
    describe(wholeCycle_, wholeCycle_->text(),
             QStringLiteral("attiva i metodi basati sul rimpiazzo dell'evapotraspirato"));
    perPhase_ = new QRadioButton(QStringLiteral("per fenofasi"));
    perPhase_->setObjectName(QStringLiteral("Option1_1"));
    describe(perPhase_, perPhase_->text(),
             QStringLiteral("irrigazione variabile a seconda dalla fenofasi, definite dall'utente in base alla "
                            "somma termica"));
    // A group of its own, so these two choices exclude each other but not the method or texture
    // choices.
    auto* scope = new QButtonGroup(procedure);
    scope->addButton(wholeCycle_);
    scope->addButton(perPhase_);
    // clicked, not toggled, so only the user's choice writes the scope; the setChecked calls in
    // refreshScope do not.
    connect(wholeCycle_, &QRadioButton::clicked, this, [this] { doc_.setScope(Scope::WholeCycle); });
    connect(perPhase_, &QRadioButton::clicked, this, [this] { doc_.setScope(Scope::PerPhase); });
    scopeRow->addWidget(wholeCycle_);
    scopeRow->addWidget(perPhase_);
    scopeRow->addStretch(1);
    inner->addLayout(scopeRow);

    // the strategy rows and the phenophase table share one place
    auto* place = new QGridLayout;
    Grid* strategies = makeGrid(TableId::Strategy, "vaSpread2");
    strategies->setFixedHeight(strategies->sizeHint().height());
    place->addWidget(strategies, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    Grid* phases = makeGrid(TableId::Phenophase, "vaSpread4");
    // The phenophase headings get two lines of text plus 10 pixels.
    phases->horizontalHeader()->setFixedHeight(2 * phases->fontMetrics().lineSpacing() + 10);
    phases->setFixedHeight(phases->sizeHint().height());
    phases->setMaximumWidth(phases->sizeHint().width());
    // The phenophase table is checked when it loses the focus rather than on each cell, so its
    // rows can be filled in several steps.
    connect(phases, &Grid::focusLost, this, [this] { checkPhenophaseTable(doc_, ui_); });
    // Both grids go into cell (0, 0) of the same layout; refreshScope shows one of them and hides
    // the other.
    place->addWidget(phases, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    inner->addLayout(place);
    layout->addWidget(procedure);

    auto* methodFrame = new QGroupBox(QStringLiteral("Scelta del metodo irriguo"));
    methodFrame->setObjectName(QStringLiteral("Frm_Efficienza"));
    auto* methodGrid = new QGridLayout(methodFrame);
    methods_ = new QButtonGroup(methodFrame);
    for (int i = 0; i < kMethodCount; ++i) {
        // the caption stands beside the choice so that it can wrap on a narrow window
        auto* choice = new QRadioButton;
        choice->setObjectName(QStringLiteral("Opt_MetIrr_%1").arg(i));
        // The button id is the method index. idClicked hands it to selectMethod, and
        // refreshMethods finds the button by the same id.
        methods_->addButton(choice, i);
        // refreshMethods replaces this text with the method's caption whenever the document names
        // the method.
        auto* caption = new ChoiceLabel(QStringLiteral("rotolone"), choice);
        caption->setObjectName(QStringLiteral("Opt_MetIrr_%1_caption").arg(i));
        auto* cell = new QHBoxLayout;
        cell->addWidget(choice, 0, Qt::AlignTop);
        cell->addWidget(caption, 1);
        // For example, i = 4 goes to row 1, column 1, and i = 6 to row 0, column 2.
        methodGrid->addLayout(cell, i % 3, i / 3);  // four columns of three, filled column by column
    }
    for (int column = 0; column < 4; ++column) methodGrid->setColumnStretch(column, 1);
    connect(methods_, &QButtonGroup::idClicked, this, [this](int i) { doc_.selectMethod(i); });
    layout->addWidget(methodFrame);
    layout->addStretch(1);
    return page;
}

QWidget* MainWindow::createPlantAndSoilTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabPiantaSuolo"));
    auto* layout = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    Grid* soil = makeGrid(TableId::Soil, "vaSpread5");
    soil->setFixedHeight(soil->sizeHint().height());
    soil->setMinimumWidth(soil->sizeHint().width());
    left->addWidget(soil);
    Grid* plant = makeGrid(TableId::Plant, "vaSpread6");
    plant->setFixedHeight(plant->sizeHint().height());
    plant->setMinimumWidth(plant->sizeHint().width());
    left->addWidget(plant);
    left->addStretch(1);
    layout->addLayout(left);

    auto* estimate = new QGroupBox(QStringLiteral("Stima delle caratteristiche idrologiche"));
    estimate->setObjectName(QStringLiteral("Frm_pedotransfer"));
    auto* inner = new QVBoxLayout(estimate);
    usda_ = new QRadioButton(QStringLiteral("USDA (limite sabbia =0,05 mm)"));
    usda_->setObjectName(QStringLiteral("Opt_usda_0"));
    describe(usda_, usda_->text(), {});
    siss_ = new QRadioButton(QStringLiteral("SISS (limite sabbia 0,02 mm)"));
    siss_->setObjectName(QStringLiteral("Opt_usda_1"));
    describe(siss_, siss_->text(), {});
    auto* system = new QButtonGroup(estimate);
    system->addButton(usda_);
    system->addButton(siss_);
    // As with the scope, clicked writes only the user's choice; refreshTextureSystem sets the
    // buttons without writing back.
    connect(usda_, &QRadioButton::clicked, this, [this] { doc_.setTextureSystem(TextureSystem::Usda); });
    connect(siss_, &QRadioButton::clicked, this, [this] { doc_.setTextureSystem(TextureSystem::Siss); });
    inner->addWidget(usda_);
    inner->addWidget(siss_);
    Grid* inputs = makeGrid(TableId::Pedotransfer, "vaSpread_pedo");
    inputs->setFixedHeight(inputs->sizeHint().height());
    inputs->setMinimumWidth(inputs->sizeHint().width());
    inner->addWidget(inputs);
    pedotransferButton_ = makeButton("Command_ptrans", QStringLiteral("Calcola"));
    connect(pedotransferButton_, &QPushButton::clicked, this, &MainWindow::estimateSoil);
    inner->addWidget(pedotransferButton_, 0, Qt::AlignLeft);
    // The pedotransfer inputs and these two notes sit in the same box as the Calcola button.
    inner->addWidget(makeLabel("Label9", QStringLiteral("In funzione dei dati disponibili, vengono usati pedotransfer "
                                                        "diversi. Le stime possono differire anche molto utilizzando "
                                                        "o no densità e sostanza organica")));
    inner->addWidget(makeLabel("Label8", QStringLiteral("Attenzione: questi dati non verranno salvati. Verranno "
                                                        "salvati solo i valori di capacità di campo e punto di "
                                                        "appassimento")));
    inner->addStretch(1);
    layout->addWidget(estimate, 1);
    return page;
}

QWidget* MainWindow::createSummaryTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabSintesi"));
    auto* layout = new QHBoxLayout(page);
    Grid* summary = makeGrid(TableId::Summary, "vaSpread7");
    layout->addWidget(summary, 1);
    auto* side = new QVBoxLayout;
    resultsButton_ = makeButton("Command3", QStringLiteral("Salva i risultati"),
                                QStringLiteral("salva i risultati in un formato leggibile con Excel"));
    connect(resultsButton_, &QPushButton::clicked, this, &MainWindow::saveResults);
    side->addWidget(resultsButton_);
    side->addStretch(1);
    layout->addLayout(side);
    return page;
}

void MainWindow::centreWindow() {
    // The window's own screen is used if it has one, otherwise the primary screen; with neither,
    // the window is left as it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // as large as the design (776 x 554 at its smallest) or most of the screen, within the screen
    const QRect available = screen->availableGeometry();
    // On a 1920 by 1040 available area this gives clamp(1728, 776, 1280) by clamp(936, 554, 860),
    // that is 1280 by 860. On 800 by 560 it gives 776 by 554. The lower bound never exceeds the
    // available size, so the clamp bounds stay ordered.
    resize(std::clamp(available.width() * 9 / 10, std::min(776, available.width()), 1280),
           std::clamp(available.height() * 9 / 10, std::min(554, available.height()), 860));
    const QRect area = screen->geometry();
    const QRect frame = frameGeometry();
    const int left = (area.width() - frame.width()) / 2;
    // The frame includes the window decorations. Subtracting 3% of the screen height lifts the
    // window 1.5% above centre. For example, (1080 - 880 - 32.4) / 2 gives 83.
    const int top = static_cast<int>((area.height() - frame.height() - 0.03 * area.height()) / 2);
    // A negative offset, from a frame larger than the screen, is clamped so that the window starts
    // at the screen's top left corner.
    move(area.left() + std::max(left, 0), area.top() + std::max(top, 0));
}

// ------------------------------------------------------------------ commands

void MainWindow::calculateEtp() {
    // The four calculation commands only hand the document and the user interface to the core
    // operations; their results reach the widgets through documentChanged.
    computeEtp(doc_, ui_);
}

void MainWindow::calculateBalance() {
    runBalance(doc_, ui_);
}

void MainWindow::storeSummary() {
    storeSeasonSummary(doc_, ui_);
}

void MainWindow::estimateSoil() {
    runPedotransfer(doc_, ui_);
}

void MainWindow::showFirstTab() {
    // Besides switching to the data tab, the focus moves to the tab widget.
    tabs_->setCurrentIndex(0);
    tabs_->setFocus();
}

bool MainWindow::mayDiscardSeason() {
    if (!doc_.modified()) return true;
    switch (ui_.askYesNoCancel("Salvare le modifiche alla simulazione?", kProgramTitle)) {
        case Answer::Yes:
            saveCommand();
            return !doc_.modified();  // a save refused or cancelled keeps the season open
        case Answer::No:
            return true;
        case Answer::Cancel:
            return false;
    }
    // Reached only for an answer outside the three cases, and the season is then kept.
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A refusal ignores the event, so the window stays open and the help window and about box are
    // left as they are.
    if (!mayDiscardSeason()) return event->ignore();
    help_.closeHelp();
    if (about_) about_->close();
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on the three menus. F1 pressed while one of them is open
    // reaches the menu rather than the window's shortcut, so it is caught here. Returning true
    // stops the menu from handling the key.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            help_.showTopic(menu->property("helpNumber").toInt());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showContextHelp() {
    // With nothing focused, the lookup starts at the window itself and finds its number 10.
    help_.showTopic(Help::helpNumberOf(QApplication::focusWidget() ? QApplication::focusWidget() : this));
}

void MainWindow::showAbout() {
    if (!about_) {
        // Made on first use and deleted when closed; the test of about_ decides whether a new box
        // must be made.
        auto* box = new AboutBox(this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // F1 in the about box shows its own page
        auto* f1 = new QAction(box);
        f1->setShortcut(QKeySequence::HelpContents);
        // The about box has its own F1 action, which always shows page 640 rather than looking up
        // a help number.
        connect(f1, &QAction::triggered, this, [this] { help_.showTopic(640); });
        box->addAction(f1);
        about_ = box;
    }
    // not modal; brought to the front when already open
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::openCommand() {
    showFirstTab();
    // A cancelled save question, or an empty path from the dialog, leaves the open season
    // untouched.
    if (!mayDiscardSeason()) return;
    const QString path = files_.openFileName(this, QStringLiteral("Apri una simulazione"), QString(), qt(kSimFilter));
    if (path.isEmpty()) return;
    openSimulationFile(path);
}

bool MainWindow::openSimulationFile(const QString& path) {
    showFirstTab();
    // dialogName_ is set before the open is tried, so even after a failed open it becomes the
    // suggested name in the next save dialog.
    dialogName_ = utf8(path);
    const bool opened = openSimulation(doc_, ui_, utf8(path));
    if (opened) {
        // the steps of the season that was open cannot be undone into this one
        edits_.stack().clear();
        // After a successful open the focus goes to the daily grid.
        grid(TableId::Daily)->setFocus();
    }
    return opened;
}

void MainWindow::saveCommand() {
    showFirstTab();
    // When saveAllowed refuses, no save dialog is offered.
    if (!saveAllowed(doc_, ui_)) return;
    const QString path =
        files_.saveFileName(this, QStringLiteral("Salva la simulazione"), qt(dialogName_), qt(kSimFilter));
    if (path.isEmpty()) return;
    // dialogName_ is passed along with the chosen path.
    saveSimulation(doc_, ui_, utf8(path), dialogName_);
}

bool MainWindow::importWeatherFile(const QString& path) {
    WeatherSeries series;
    FileError error;
    // The file is read with the document's locale. A read error is shown in the file error box and
    // nothing is applied.
    if (!readWeatherFile(utf8(path), series, error, doc_.locale())) {
        ui_.showMessage(error.message(), kFileErrorTitle);
        return false;
    }
    // The whole import is one undo step. Refused values are reported with no notice, and the
    // import counts as done only when none was refused.
    const EditOutcome outcome = edits_.apply(weatherEdits(doc_, series), QStringLiteral("Importa dati meteo"));
    reportRefusals(outcome, {});
    return outcome.refused.empty();
}

void MainWindow::exportReport() {
    // The report needs a computed balance whose result message is shown.
    if (!doc_.balanceComputed() || !doc_.resultMessageVisible()) {
        ui_.showMessage("Occorre calcolare il bilancio prima di esportare la relazione", kProgramTitle);
        return;
    }
    // The suggestion keeps the season's base name, so "campo.sim" suggests "campo.pdf". An unnamed
    // season suggests nothing.
    QString initial = QFileInfo(qt(doc_.fileName())).completeBaseName();
    if (!initial.isEmpty()) initial += QStringLiteral(".pdf");
    const QString path = files_.saveFileName(this, QStringLiteral("Esporta la relazione della stagione"), initial,
                                             QStringLiteral("documenti PDF (*.pdf)"));
    if (path.isEmpty()) return;
    // The wait cursor covers only the writing; it is restored before any error message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    const bool written = writeSeasonReport(doc_, utf8(path), error);
    QApplication::restoreOverrideCursor();
    if (!written) ui_.showMessage(error, kFileErrorTitle);
}

void MainWindow::exportResults(ResultsTable which) {
    const bool daily = which == ResultsTable::Daily;
    QString initial = QFileInfo(qt(doc_.fileName())).completeBaseName();
    // For a season "campo.sim", the daily table suggests "campo.csv" and the summary suggests
    // "campo-sintesi.csv".
    if (!initial.isEmpty()) initial += daily ? QStringLiteral(".csv") : QStringLiteral("-sintesi.csv");
    const QString path = files_.saveFileName(
        this, daily ? QStringLiteral("Esporta la tabella giornaliera") : QStringLiteral("Esporta la sintesi"), initial,
        QStringLiteral("file CSV per fogli di calcolo (*.csv)"));
    if (path.isEmpty()) return;
    exportResultsCommand(doc_, ui_, utf8(path), which);
}

void MainWindow::showColumnOptions() {
    showFirstTab();
    columnPanel_->show();
    // Raising keeps the panel above the daily grid that shares its cell.
    columnPanel_->raise();
    grid(TableId::ColumnOptions)->setFocus();
}

void MainWindow::confirmColumnOptions() {
    ::tervo::confirmColumnOptions(doc_, ui_);
    columnPanel_->hide();
}

void MainWindow::saveResults() {
    showResultsNotice(ui_);
}

void MainWindow::showPlantAndSoil() {
    // Index 2 is the "Pianta e suolo" tab, in the order the constructor adds the tabs.
    tabs_->setCurrentIndex(2);
    tabs_->setFocus();
}

bool MainWindow::editCell(TableId table, int row, int column, const QString& text, CellPart part) {
    // Each single-cell edit is its own undo step, named "Modifica".
    const EditOutcome outcome = edits_.apply({{table, row, column, utf8(text), part}}, QStringLiteral("Modifica"));
    // a refused tick tells nothing: "nessuna" simply stays ticked
    if (table != TableId::Strategy) reportRefusals(outcome, {});
    // True when at least one edit was taken, even if others were refused.
    return outcome.taken > 0;
}

void MainWindow::reportRefusals(const EditOutcome& outcome, const std::string& notice) {
    std::string text = notice;
    // A lone refusal with no notice is shown as its own message. Otherwise the count and the first
    // refusal are appended to the notice. For example, a notice "N" with 3 refusals, the first on
    // row 12 saying "x", gives "N\r3 valori non sono stati presi; il primo, giorno o riga 12: x".
    // With no notice and no refusal, nothing is shown.
    if (outcome.refused.size() == 1 && text.empty()) {
        text = outcome.refused.front().second;
    } else if (!outcome.refused.empty()) {
        if (!text.empty()) text += "\r";
        text += std::to_string(outcome.refused.size()) + " valori non sono stati presi; il primo, giorno o riga " +
                std::to_string(outcome.refused.front().first.row) + ": " + outcome.refused.front().second;
    }
    if (!text.empty()) ui_.showMessage(text, kProgramTitle);
}

void MainWindow::connectSpreadsheetKeys(Grid* grid) {
    // Each handler captures its own grid, so one set of slots serves every grid in grids_.
    connect(grid, &Grid::copyRequested, this, [this, grid] { copyCells(grid); });
    connect(grid, &Grid::pasteRequested, this, [this, grid] { pasteCells(grid); });
    connect(grid, &Grid::clearRequested, this, [this, grid] { clearCells(grid); });
}

void MainWindow::copyCells(Grid* grid) {
    const auto range = grid->selectionRange();
    // With no selection, nothing is copied and the clipboard is left as it was.
    if (!range) return;
    QGuiApplication::clipboard()->setText(
        qt(copyText(grid->documentModel()->table(), *range, grid->wholeColumnsSelected())));
}

void MainWindow::pasteCells(Grid* grid) {
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard, or an active row of 0, pastes nothing.
    if (text.isEmpty() || grid->activeRow() == 0) return;
    const DocumentTable& table = grid->documentModel()->table();
    // The parsed block is planned from the active cell. The plan's notice goes to reportRefusals,
    // so it is shown together with any refusals in a single message.
    const PastePlan plan = planPaste(table, grid->activeRow(), grid->activeColumn(), parseTextBlock(utf8(text)));
    const EditOutcome outcome = edits_.apply(plan.edits, QStringLiteral("Incolla"));
    reportRefusals(outcome, pasteNotice(plan, table));
}

void MainWindow::clearCells(Grid* grid) {
    const auto range = grid->selectionRange();
    if (!range) return;
    // Clearing is one undo step named "Cancella".
    reportRefusals(edits_.apply(clearEdits(grid->documentModel()->table(), *range), QStringLiteral("Cancella")), {});
}

void MainWindow::showBlockLook(BlockLook look) {
    blockAction_->setChecked(look.pressed);
    // A QAction has no third state, so the mixed flag is kept in blockMixed_ and handed back to
    // blockClickEdits on the next click.
    blockMixed_ = look.mixed;
    // the mixed look: neither pressed nor released
    blockAction_->setIcon(
        QIcon(look.mixed ? QStringLiteral(":/icons/block-mixed.svg") : QStringLiteral(":/icons/block.svg")));
    // The accessible description marks mixed days, so the mixed state is told in words and not by
    // the icon alone.
    if (QWidget* button = findChild<QWidget*>(QStringLiteral("Noirrig_bt")))
        button->setAccessibleDescription(qt("Blocca l'irrigazione nei giorni evidenziati") +
                                         (look.mixed ? QStringLiteral(" (giorni misti)") : QString()));
}

BlockLook MainWindow::blockButtonLook() const {
    return {blockAction_->isChecked(), blockMixed_};
}

void MainWindow::blockDays(bool pressed) {
    Grid* daily = grid(TableId::Daily);
    std::optional<DayBlock> block;
    if (const auto selected = daily->selectedBlock()) block = DayBlock{selected->firstRow, selected->lastRow};
    // blockClickEdits gets the active row, the selected block if there is one, and the look at the
    // click, where pressed is the new checked state.
    const auto edits = blockClickEdits(daily->activeRow(), block, {pressed, blockMixed_});
    edits_.apply(edits, QStringLiteral("Blocca l'irrigazione"));
    // After a click on a block, the whole block takes one state, so the look is no longer mixed. A
    // single day reads its look from the document again.
    if (block)
        showBlockLook({pressed || blockMixed_, false});
    else
        showBlockLook(dayLook(doc_.daily(), daily->activeRow()));
}

void MainWindow::importWeather() {
    showFirstTab();
    const QString path = files_.openFileName(this, QStringLiteral("Importa dati meteo"), QString(),
                                             QStringLiteral("dati meteo (*.csv *.txt);;tutti i file (*)"));
    if (path.isEmpty()) return;
    importWeatherFile(path);
}

// ------------------------------------------------------------------ following the document

void MainWindow::documentChanged(const Change& change) {
    // Only command and scalar changes are followed here; other kinds, and scalars without a case
    // below, are ignored.
    switch (change.kind) {
        case Change::Kind::Command:
            refreshCommands();
            break;
        case Change::Kind::Scalar:
            switch (change.scalar) {
                case Scalar::StatusText:
                    refreshStatus();
                    break;
                case Scalar::ResultMessage:
                    refreshResult();
                    break;
                case Scalar::FileName:
                // Both the file name and the modified flag show in the title.
                case Scalar::Modified:
                    refreshTitle();
                    break;
                case Scalar::Scope:
                    refreshScope();
                    break;
                case Scalar::Method:
                case Scalar::Methods:
                    refreshMethods();
                    break;
                case Scalar::FirstIrrigationDay:
                    refreshFirstDay();
                    break;
                case Scalar::TextureSystem:
                    refreshTextureSystem();
                    break;
                case Scalar::ColumnLayout:
                    layoutDailyColumns();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void MainWindow::refreshCommands() {
    // Four buttons follow the document's command states; the ETp button is never disabled here.
    balanceButton_->setEnabled(doc_.commandEnabled(Command::Balance));
    summaryButton_->setEnabled(doc_.commandEnabled(Command::Summary));
    resultsButton_->setEnabled(doc_.commandEnabled(Command::SaveResults));
    pedotransferButton_->setEnabled(doc_.commandEnabled(Command::Pedotransfer));
}

void MainWindow::refreshStatus() {
    status_->setText(qt(doc_.statusText()));
}

void MainWindow::refreshResult() {
    result_->setText(qt(doc_.resultMessage()));
    // The label is shown only while the document says so, whatever its text.
    result_->setVisible(doc_.resultMessageVisible());
}

void MainWindow::refreshTitle() {
    const QString file = QFileInfo(qt(doc_.fileName())).fileName();
    setWindowModified(doc_.modified());
    // Qt shows "*" in place of "[*]" while the window is modified. For example, "campo.sim[*] -
    // Bilancio idrico semplificato", or the bare title with "[*]" for an unnamed season.
    setWindowTitle(file.isEmpty() ? qt(kWindowTitle) + QStringLiteral("[*]")
                                  : file + QStringLiteral("[*] - ") + qt(kWindowTitle));
}

void MainWindow::refreshScope() {
    const bool whole = doc_.scope() == Scope::WholeCycle;
    wholeCycle_->setChecked(whole);
    perPhase_->setChecked(!whole);
    // the two grids swap places, each keeping its values
    grid(TableId::Strategy)->setVisible(whole);
    grid(TableId::Phenophase)->setVisible(!whole);
}

void MainWindow::refreshMethods() {
    const IrrigationMethods& methods = doc_.irrigationMethods();
    for (int i = 0; i < kMethodCount; ++i) {
        QAbstractButton* choice = methods_->button(i);
        const auto& method = methods[static_cast<std::size_t>(i)];
        // A method with an empty name keeps its old caption and accessible name; its checked state
        // is still set below.
        if (!method.name.empty()) {
            const QString caption = qt(methodCaption(method, doc_.locale().decimalSeparator));
            choice->setAccessibleName(caption);
            if (auto* label = findChild<QLabel*>(choice->objectName() + QStringLiteral("_caption")))
                label->setText(caption);
        }
        choice->setChecked(i == doc_.selectedMethod());
    }
}

void MainWindow::refreshFirstDay() {
    const QString text = qt(doc_.firstIrrigationDay());
    // The text is set only when it differs, so refreshing after the user's own typing leaves the
    // cursor and the edit undo of the line where they are.
    if (firstDay_->text() != text) firstDay_->setText(text);
}

void MainWindow::refreshTextureSystem() {
    usda_->setChecked(doc_.pedotransfer().textureSystem() == TextureSystem::Usda);
    siss_->setChecked(doc_.pedotransfer().textureSystem() == TextureSystem::Siss);
}

void MainWindow::layoutDailyColumns() {
    Grid* daily = grid(TableId::Daily);
    // With no daily grid in grids_, there is nothing to lay out.
    if (!daily) return;
    // The shown columns share the grid's width, as the column options lay
    // them out, but never so narrow that a number or a heading is cut.
    const int twipsPerPixel = 15;
    const ColumnLayout layout = computeColumnLayout(doc_.appliedColumnOptions(), daily->width() * twipsPerPixel);
    // the heading font of the options (Arial 7 or 8), scaled to this screen's own font
    QFont heading(qt(layout.headingFont));
    // The options' size is scaled against 9 points. A heading of size 8 on a 9-point grid font
    // gives 8 points, and on a 10-point font about 8.9.
    heading.setPointSizeF(daily->font().pointSizeF() * layout.headingFontSize / 9.0);
    daily->horizontalHeader()->setFont(heading);
    const QFontMetrics metrics(heading);
    // Room for two lines of heading plus 10 pixels.
    daily->horizontalHeader()->setFixedHeight(2 * metrics.lineSpacing() + 10);
    daily->setColumnWidthInCharacters(0, 9.25);
    // The columns share what is left of the grid's width after its frame, its row headers and a
    // vertical scroll bar.
    const int available = daily->width() - 2 * daily->frameWidth() - daily->verticalHeader()->width() -
                          daily->verticalScrollBar()->sizeHint().width();
    const int minimum = daily->fontMetrics().horizontalAdvance(QStringLiteral("00000,0")) + 8;
    const int shown = layout.shownOptional + 5;  // the date is the row headers
    // For example, 900 pixels available with 7 optional columns shown give 12 shares of 75 pixels
    // each. When the minimum is larger, the columns keep the minimum and the grid scrolls
    // sideways.
    const int width = std::max(minimum, available / std::max(shown, 1));
    for (int c = 1; c < kDailyColumns; ++c) {
        // Document column c is grid column c - 1, because the date stands in the row headers;
        // layout.shown is indexed by document column.
        daily->setColumnHidden(c - 1, !layout.shown[static_cast<std::size_t>(c)]);
        daily->setColumnWidth(c - 1, width);
    }
}

}  // namespace tervo::ui
