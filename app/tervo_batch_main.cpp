// tervo-batch: Rivolo's computations for scripts and headless use.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch.h"

#ifdef TERVO_WITH_REPORT
#include <QApplication>
#include <memory>

#include "ui/resources.h"
#include "ui/season_report.h"

namespace {
// The report draws with Qt: an application is made for it alone, offscreen
// when there is no display, so the other commands never need one. It lives
// in main and ends with it.
std::unique_ptr<QApplication> reportApplication;

bool writeReport(const tervo::SimulationDocument& doc, const std::string& path, std::string& error) {
    static int argc = 1;
    static char name[] = "tervo-batch";
    static char* argv[] = {name, nullptr};
    if (!reportApplication) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        reportApplication = std::make_unique<QApplication>(argc, argv);
        tervo::ui::loadResources();
    }
    return tervo::ui::writeSeasonReport(doc, path, error);
}
}  // namespace
#endif

int main(int argc, char** argv) {
    // nothing may end the program without a word
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) self = std::filesystem::absolute(argv[0], ec);
#ifdef TERVO_WITH_REPORT
        const int status = tervo::runBatch(args, self.parent_path().string(), std::cout, std::cerr, writeReport);
        reportApplication.reset();
        return status;
#else
        return tervo::runBatch(args, self.parent_path().string(), std::cout, std::cerr);
#endif
    } catch (const std::exception& e) {
        std::cerr << "tervo-batch: errore interno: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "tervo-batch: errore interno\n";
    }
    return tervo::kExitBadInput;
}
