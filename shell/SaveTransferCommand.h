#pragma once
// The desktop's command-line way of moving a bakery: --export-save FILE and --import-save FILE.
#include <string>

#include "shell/CommandLine.h"

namespace shell {

// Runs the export or import the arguments ask for on the save of args.dataDir (else the usual one), with
// the game's texts from the asset directory under resourceRoot; returns the exit code: 0 done, 1 when the
// save cannot be opened or written, 2 when the file is refused (nothing changed).
int runSaveTransferCommand(const Arguments& args, const std::string& resourceRoot);

}  // namespace shell
