#pragma once
// How every shell starts the game: what the window, the headless driver, the page and the phone read from
// their command line or their platform goes in, the runtime's launch configuration comes out, with the
// save's file, its backups and the assets' place found the same way in each.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/runtime/Runtime.h"

namespace shell {

// The name of the store file in the writable directory.
inline constexpr const char* kStoreFileName = "ostrena.sqlite";
// How many launches back the copies of the store beside it reach ("ostrena.sqlite.backup-1" the newest).
inline constexpr int kStoreBackups = 5;
// Where a virtual wall clock stands at the first launch (2026-01-01), in headless runs and the page's tests.
inline constexpr int64_t kVirtualClockStart = 1'767'225'600;

// Where the asset directory "iPhone" lives: OSTRENA_ASSETS (the iPhone directory itself), else beside
// the executable.
std::string findResourceRoot(const std::string& executablePath);

// What a shell chose for one launch of the game. Every member has a default, so a shell names only what it
// chooses.
struct LaunchOptions {
    std::string resourceRoot{};    // the directory holding "iPhone"; found by findResourceRoot("") when empty
    std::string assetDirectory{};  // the asset directory itself (--assets), whatever its name; else empty
    std::string dataDir{};         // the writable directory; the platform's own when empty
    std::string language{};        // the device language; the desktop's own when empty
    std::optional<int64_t> virtualClockStart{};  // a virtual clock standing at this second, else the system's
    std::optional<uint64_t> seed{};              // seeded random numbers, else the default seed
    bool silent = false;                         // sound goes to a silent device
    int storeBackups = kStoreBackups;  // the page's store lives in the browser, with no files beside it
    engine::AppHooks hooks{};
};

// The runtime's launch configuration for the game from a shell's options.
engine::LaunchConfig launchConfig(LaunchOptions options);

}  // namespace shell
