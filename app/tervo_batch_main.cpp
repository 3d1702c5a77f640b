// tervo-batch: Rivolo's computations for scripts and headless use.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch.h"

int main(int argc, char** argv) {
    // nothing may end the program without a word
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) self = std::filesystem::absolute(argv[0], ec);
        return tervo::runBatch(args, self.parent_path().string(), std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "tervo-batch: errore interno: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "tervo-batch: errore interno\n";
    }
    return tervo::kExitBadInput;
}
