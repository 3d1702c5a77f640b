#pragma once
// FrmMain, "Bilancio idrico semplificato": the window of the one document.
// Four tabs hold its ten grids; the buttons, menus and toolbar start the
// commands of core and io. The window keeps no state of its own beyond what
// the grids show: it follows the document's announcements.

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "core/daily_editing.h"
#include "core/document.h"
#include "io/results_export.h"
#include "ui/cell_editor.h"
#include "ui/edit_controller.h"
#include "ui/file_chooser.h"
#include "ui/grid.h"
#include "ui/help.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace tervo::ui {

class MainWindow : public QMainWindow, public CellEditor, private DocumentListener {
    Q_OBJECT
   public:
    // ui shows the commands' messages; files answers the file dialogs.
    MainWindow(SimulationDocument& doc, UserInterface& ui, FileChooser& files, QWidget* parent = nullptr);
    ~MainWindow() override;

    SimulationDocument& document() const { return doc_; }
    Grid* grid(TableId table) const { return grids_.value(static_cast<int>(table)); }
    QTabWidget* tabs() const { return tabs_; }

    // Places the window in the middle of the screen, a little above the centre.
    void centreWindow();
    // Open a simulation file, as "&Apri" does once a file is chosen.
    bool openSimulationFile(const QString& path);
    // Brings a season's weather in from a spreadsheet file, as one step that can be undone.
    bool importWeatherFile(const QString& path);

    bool editCell(TableId table, int row, int column, const QString& text, CellPart part = CellPart::Text) override;
    QUndoStack& undoStack() { return edits_.stack(); }
    Help& help() { return help_; }
    // The about box while it is open.
    QWidget* aboutBox() const { return about_; }
    // F1: the help page of the focused control, else of the window.
    void showContextHelp();
    // How the block button looks now.
    BlockLook blockButtonLook() const;
    // Whether the season may be replaced or closed: when it has changes, the
    // user is asked whether to save them first ("Annulla" keeps everything).
    bool mayDiscardSeason();

   public slots:
    void calculateEtp();
    void calculateBalance();
    void storeSummary();
    void estimateSoil();
    void openCommand();
    void saveCommand();
    void showColumnOptions();
    void confirmColumnOptions();
    void saveResults();
    void showPlantAndSoil();
    void importWeather();
    void exportReport();
    void exportResults(ResultsTable which);
    void showAbout();
    void blockDays(bool pressed);

   protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    void documentChanged(const Change& change) override;
    void connectSpreadsheetKeys(Grid* grid);
    void copyCells(Grid* grid);
    void pasteCells(Grid* grid);
    void clearCells(Grid* grid);
    void reportRefusals(const EditOutcome& outcome, const std::string& notice);
    void showBlockLook(BlockLook look);

    QAction* makeAction(const char* name, const QString& caption, const QString& tip = {});
    QPushButton* makeButton(const char* name, const QString& caption, const QString& tip = {});
    Grid* makeGrid(TableId table, const char* name);
    void createMenus();
    void createToolBar();
    QWidget* createDataTab();
    QWidget* createTechniqueTab();
    QWidget* createPlantAndSoilTab();
    QWidget* createSummaryTab();

    void showFirstTab();
    void refreshCommands();
    void refreshStatus();
    void refreshResult();
    void refreshTitle();
    void refreshScope();
    void refreshMethods();
    void refreshFirstDay();
    void refreshTextureSystem();
    void layoutDailyColumns();

    SimulationDocument& doc_;
    UserInterface& ui_;
    FileChooser& files_;
    std::string dialogName_;  // what the file dialogs remember between uses

    QHash<int, Grid*> grids_;
    QTabWidget* tabs_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* result_ = nullptr;
    QGroupBox* columnPanel_ = nullptr;
    QLineEdit* firstDay_ = nullptr;
    QRadioButton* wholeCycle_ = nullptr;
    QRadioButton* perPhase_ = nullptr;
    QRadioButton* usda_ = nullptr;
    QRadioButton* siss_ = nullptr;
    QButtonGroup* methods_ = nullptr;
    QPushButton* etpButton_ = nullptr;
    QPushButton* balanceButton_ = nullptr;
    QPushButton* summaryButton_ = nullptr;
    QPushButton* resultsButton_ = nullptr;
    QPushButton* pedotransferButton_ = nullptr;
    QAction* blockAction_ = nullptr;
    bool blockMixed_ = false;
    EditController edits_;
    Help help_;
    QPointer<QWidget> about_;
};

}  // namespace tervo::ui
