#include "shell/Launch.h"

#include <cstdlib>
#include <filesystem>

namespace shell {

std::string findResourceRoot(const std::string& executablePath) {
    if (const char* assets = std::getenv("OSTRENA_ASSETS"); assets && *assets)
        return std::filesystem::path(assets).parent_path().string();
    std::error_code ec;
    // The program's own file, even when it was started by name from PATH.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || executablePath.empty()) exe = std::filesystem::weakly_canonical(executablePath, ec);
    const std::filesystem::path dir = exe.parent_path();
    // A build runs beside its "iPhone" directory; an installed program keeps it in ../share/ostrena, and
    // Debian's package (the program in /usr/games) in ../share/games/ostrena.
    if (std::filesystem::exists(dir / "iPhone", ec)) return dir.string();
    for (const std::filesystem::path& installed :
         {dir / ".." / "share" / "ostrena", dir / ".." / "share" / "games" / "ostrena"})
        if (std::filesystem::exists(installed / "iPhone", ec))
            return std::filesystem::weakly_canonical(installed, ec).string();
    return dir.string();
}

engine::LaunchConfig launchConfig(LaunchOptions options) {
    engine::LaunchConfig config;
    config.resourceRoot =
        options.resourceRoot.empty() ? findResourceRoot("") : std::move(options.resourceRoot);
    config.assetDirectory = std::move(options.assetDirectory);
    config.dataDir = std::move(options.dataDir);
    config.storeFile = kStoreFileName;
    config.storeBackups = options.storeBackups;
    config.language = std::move(options.language);
    config.virtualClockStart = options.virtualClockStart;
    config.seed = options.seed;
    config.silent = options.silent;
    config.hooks = std::move(options.hooks);
    return config;
}

}  // namespace shell
