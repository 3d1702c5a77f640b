// tervo: Rivolo's window. The splash comes first; when it closes the main
// window starts up and shows itself (with the season given on the command
// line, if any).
#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <memory>

#include "io/program_folders.h"
#include "io/settings_files.h"
#include "ui/file_chooser.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"
#include "ui/resources.h"
#include "ui/splash.h"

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
    QApplication::setApplicationName(QStringLiteral("Rivolo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.5"));
    ui::loadResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/rivolo.svg")));

    SimulationDocument doc(ui::localeOf(QLocale()));
    ui::QtUserInterface messages;
    ui::QtFileChooser files;
    std::unique_ptr<ui::MainWindow> window;

    ui::SplashWindow splash;
    QObject::connect(&splash, &ui::SplashWindow::finished, [&] {
        FileError error;
        if (!startProgram(doc, programFolders(), messages, error)) {
            messages.showMessage(error.message(), kFileErrorTitle);
            QApplication::exit(1);
            return;
        }
        window = std::make_unique<ui::MainWindow>(doc, messages, files);
        messages.setParent(window.get());
        window->centreWindow();
        window->show();
        window->grid(TableId::Daily)->setFocus();
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1) window->openSimulationFile(arguments.at(1));
    });
    splash.showSplash();
    // nothing may end the program without a word
    try {
        return QApplication::exec();
    } catch (const std::exception& e) {
        messages.showMessage(std::string("Errore interno: ") + e.what(), kProgramTitle);
    } catch (...) {
        messages.showMessage("Errore interno", kProgramTitle);
    }
    return 1;
}
