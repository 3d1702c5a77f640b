// tervo: Rivolo's window. The splash comes first; when it closes the main
// window starts up and shows itself (with the season given on the command
// line, if any).
#include <QApplication>
#include <QLocale>
#include <memory>

#include "io/settings_files.h"
#include "ui/file_chooser.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"
#include "ui/resources.h"
#include "ui/splash.h"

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
        if (!startProgram(doc, ui::utf8(QApplication::applicationDirPath()), messages, error)) {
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
