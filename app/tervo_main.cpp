// tervo: Rivolo's window.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>

#include "io/program_folders.h"
#include "io/settings_files.h"
#include "ui/file_chooser.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"
#include "ui/resources.h"

namespace {

// The program's folder: its data files lie beside the executable (a link to it
// in bin/ resolves to the real folder). The user's folder: ~/.config/Rivolo
// ($XDG_CONFIG_HOME/Rivolo), as the application is named Rivolo and has no
// organization; the user's copies of the settings there win.
tervo::ProgramFolders programFolders() {
    return {tervo::ui::utf8(QApplication::applicationDirPath()),
            tervo::ui::utf8(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
            {}};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tervo;
    QApplication app(argc, argv);
    ui::loadResources();
    QApplication::setApplicationName(QStringLiteral("Rivolo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.5"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/rivolo.svg")));

    SimulationDocument doc(ui::localeOf(QLocale()));
    ui::QtUserInterface messages;
    FileError error;
    if (!startProgram(doc, programFolders(), messages, error)) {
        messages.showMessage(error.message(), kFileErrorTitle);
        return 1;
    }

    ui::QtFileChooser files;
    ui::MainWindow window(doc, messages, files);
    messages.setParent(&window);
    window.centreWindow();
    window.show();
    window.grid(TableId::Daily)->setFocus();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.openSimulationFile(arguments.at(1));
    return QApplication::exec();
}
