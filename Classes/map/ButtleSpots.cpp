/*
 * Looks up what a spot number stands for: its map from two small tables, its level from the save
 * data, its name and rewards from the item catalogue. A caller fetches a record once with entry()
 * and passes it to spotName() and reward(); both accept null, so a spot absent from the list gives
 * an empty name and an empty reward.
 */
#include "ButtleSpots.h"

#include <algorithm>

#include "ItemTexts.h"
#include "SaveData.h"
#include "engine/core/Log.h"

namespace ButtleSpots {

namespace {

// Both ends are inclusive and the ranges must stay gapless: mapOf() would report a number between
// two maps as the town.
constexpr int kFirstSpot[kMapCount] = {0, 10, 20};
constexpr int kLastSpot[kMapCount] = {9, 19, 31};

}  // namespace

int mapOf(int spot) {
    if (spot >= kFirstSpot[kWorld] && spot <= kLastSpot[kWorld]) return kWorld;
    if (spot >= kFirstSpot[kCountry] && spot <= kLastSpot[kCountry]) return kCountry;
    return kTown;
}

int firstSpot(int map) {
    return kFirstSpot[std::clamp(map, 0, kMapCount - 1)];
}

int lastSpot(int map) {
    return kLastSpot[std::clamp(map, 0, kMapCount - 1)];
}

int level(int spot) {
    const std::string key = SaveData::mapIconKey(spot);
    const int saved = SaveData::loadInt(key);
    if (saved < 0 || saved > kMaxLevel) {
        engine::logWarningOnce("ButtleSpots: saved " + key + " = " + std::to_string(saved) +
                               " is not a level 0-3; read as " +
                               std::to_string(std::clamp(saved, 0, kMaxLevel)));
        // The save itself is not rewritten, so a stored 7 stays 7 and is read as 3 on each call.
        return std::clamp(saved, 0, kMaxLevel);
    }
    return saved;
}

bool allAtLeast(int first, int last, int minLevel) {
    // An empty range, with first above last, counts as true.
    for (int spot = first; spot <= last; ++spot)
        if (level(spot) < minLevel) return false;
    return true;
}

const ItemCatalogue::Spot* entry(int spot) {
    const ItemCatalogue::Spot* found = ItemCatalogue::shared().spot(spot);
    if (!found) engine::logWarningOnce(std::string(kSpotList) + ": no entry " + ItemCatalogue::spotKey(spot));
    return found;
}

std::string spotName(const ItemCatalogue::Spot* entry, int level) {
    return entry ? ItemTexts::name(*entry, level) : std::string();
}

Reward reward(const ItemCatalogue::Spot* entry, int level) {
    // Level 3 has no further step, and this test also keeps the index below inside the rewards.
    if (!entry || level < 0 || level >= kMaxLevel) return {};
    Reward result = entry->rewards[static_cast<size_t>(level)];
    // Recipe 0 means no recipe, so it passes without a warning.
    if (result.recipe != 0 && (result.recipe < 0 || result.recipe >= ItemCatalogue::kRecipeCount)) {
        engine::logWarningOnce(std::string(kSpotList) + ": " + ItemCatalogue::spotKey(entry->number) +
                               " houshu" + std::to_string(level) + " names no recipe " +
                               std::to_string(result.recipe));
        result.recipe = 0;
    }
    result.experience = std::max(0, result.experience);
    return result;
}

}  // namespace ButtleSpots
