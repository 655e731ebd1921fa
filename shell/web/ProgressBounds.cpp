#include "shell/web/ProgressBounds.h"

#include <string>

#include "SaveData.h"
#include "engine/core/Log.h"

namespace shell {
namespace {
struct Least {
    const char* key;
    int value;
};
// A new game starts at level 1 with no experience; money and experience only ever count down to 0.
constexpr Least kLeast[] = {{SaveData::kMoney, 0}, {SaveData::kLevel, 1}, {SaveData::kExp, 0}};
}  // namespace

void raiseProgressBelowItsLeast() {
    // A new player's values are written afresh at launch anyway, and some are not there yet.
    if (!SaveData::loadBool(SaveData::kTutorial1)) return;
    for (const Least& least : kLeast) {
        const int saved = SaveData::loadInt(least.key);
        if (saved >= least.value) continue;
        engine::logWarning(std::string("page: saved \"") + least.key + "\" " + std::to_string(saved) +
                           " is below " + std::to_string(least.value) + ", the least a game holds; reading " +
                           std::to_string(least.value));
        SaveData::saveInt(least.key, least.value);
    }
}

}  // namespace shell
