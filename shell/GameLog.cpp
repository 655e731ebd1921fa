/*
 * Picks the log file's path from the environment and starts logging to it; on failure it says why
 * on standard error and returns normally.
 */
#include "shell/GameLog.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"

namespace shell {

std::string logFilePath() {
    std::filesystem::path folder;
    // A relative XDG_STATE_HOME is passed over, as the XDG rules ask; HOME is tried next, then the
    // working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        folder = state;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".local" / "state";
    else
        folder = ".";
    return (folder / "ostrena" / "ostrena.log").string();
}

void keepLogFile() {
    const std::filesystem::path path = logFilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    if (ec || !engine::startLogFile(path.string(), kLogFileCap, error))
        std::cerr << "ostrena: "
                  << (ec ? "cannot make " + path.parent_path().string() + ": " + ec.message() : error)
                  << "; the log goes to standard error only\n";
}

}  // namespace shell
