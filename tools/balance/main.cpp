// balance: plays the shipped item lists headlessly and prints how long the game's milestones take.
//   balance [--assets DIR] [--out FILE] [--every-level]
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/balance/Catalogue.h"
#include "tools/balance/Report.h"
#include "tools/balance/Rules.h"
#include "tools/balance/Simulation.h"

namespace {

// Returns 2 for a wrong command line, to set it apart from the 1 that main returns for bad lists
// or a failed write.
int usage() {
    std::cerr << "usage: balance [--assets DIR] [--out FILE] [--every-level]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = std::filesystem::path(OSTRENA_SOURCE_DIR) / "assets";
    std::string out;
    bool everyLevel = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that lacks its value falls through to the usage message.
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--every-level") {
            everyLevel = true;
        } else {
            return usage();
        }
    }

    std::vector<std::string> problems;
    const auto catalogue = balance::loadCatalogue(assets, problems);
    if (catalogue)
        for (const std::string& p : balance::routeProblems(*catalogue)) problems.push_back(p);
    // Any problem ends the run before the simulation, even if the lists could be loaded, and all
    // of them are printed first.
    if (!catalogue || !problems.empty()) {
        for (const std::string& p : problems) std::cerr << "balance: " << p << "\n";
        return 1;
    }

    // The same object goes to the simulation and the table, because the table quotes its settings.
    const balance::Strategy strategy;
    const balance::SimulationResult result = balance::simulate(*catalogue, strategy);
    const std::string table = balance::balanceTable(*catalogue, strategy, result);
    std::cout << table;
    // The timeline goes to standard output only; the file gets just the table.
    if (everyLevel) std::cout << "\n" << balance::levelTimeline(result);
    if (!out.empty()) {
        // Binary mode keeps line ends as plain newlines on Windows too.
        std::ofstream file(out, std::ios::binary);
        file << table;
        // A failed open leaves the stream in a failed state, so this test after the write catches
        // it as well.
        if (!file) {
            std::cerr << "balance: cannot write " << out << "\n";
            return 1;
        }
    }
    return 0;
}
