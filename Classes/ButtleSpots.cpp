/*
 * Joins the save, which holds the level of a spot, with the spot list, which holds names and
 * rewards. The list comes from loadList, entry picks one spot out of it, and that entry is handed
 * on to field, spotName or reward, so the list has to live as long as the entry is in use. Bad or
 * missing data does not stop a caller: it turns into a clamped level, an empty text or a zero
 * reward.
 */
#include "ButtleSpots.h"

#include <algorithm>
#include <string_view>

#include "ItemTexts.h"
#include "SaveData.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace ButtleSpots {

namespace {

// Both ends are inclusive and the ranges follow each other without a gap: 0-9, 10-19, 20-31. Keep
// it so, with the last end equal to kSpotCount - 1, or a spot would fall through to the town in
// mapOf.
constexpr int kFirstSpot[kMapCount] = {0, 10, 20};
constexpr int kLastSpot[kMapCount] = {9, 19, 31};

constexpr const char* kRewardKey = "houshu";
constexpr std::string_view kRecipePrefix = "recipi";
constexpr int kRecipeCount = 120;

std::string shopKey(int spot) {
    return "shop" + std::to_string(spot);
}

}  // namespace

int mapOf(int spot) {
    if (spot >= kFirstSpot[kWorld] && spot <= kLastSpot[kWorld]) return kWorld;
    if (spot >= kFirstSpot[kCountry] && spot <= kLastSpot[kCountry]) return kCountry;
    return kTown;
}

int firstSpot(int map) {
    // A map number out of range is pulled to the nearest map instead of reading past the array: -1
    // gives the town, 7 the world.
    return kFirstSpot[std::clamp(map, 0, kMapCount - 1)];
}

int lastSpot(int map) {
    return kLastSpot[std::clamp(map, 0, kMapCount - 1)];
}

int level(int spot) {
    const std::string key = SaveData::mapIconKey(spot);
    const int saved = SaveData::loadInt(key);
    // The saved value itself is not corrected, so 5 reads as 3 on each call until something saves
    // a proper level.
    if (saved < 0 || saved > kMaxLevel) {
        engine::logWarningOnce("ButtleSpots: saved " + key + " = " + std::to_string(saved) +
                               " is not a level 0-3; read as " +
                               std::to_string(std::clamp(saved, 0, kMaxLevel)));
        return std::clamp(saved, 0, kMaxLevel);
    }
    return saved;
}

bool allAtLeast(int first, int last, int minLevel) {
    // An empty range, first greater than last, runs no round and counts as true.
    for (int spot = first; spot <= last; ++spot)
        if (level(spot) < minLevel) return false;
    return true;
}

engine::PlistValue loadList() {
    const std::string path = engine::FileUtils::fullPathForFilename(kSpotList);
    if (path.empty())
        engine::logWarningOnce(std::string("ButtleSpots: the spot list ") + kSpotList + " is missing");
    else if (std::optional<engine::PlistValue> list = engine::loadPlistFile(path))
        return *std::move(list);
    // Both a missing file and one that cannot be parsed end here, so callers get a dictionary to
    // search either way.
    engine::PlistValue empty;
    empty.kind = engine::PlistValue::Kind::Dictionary;
    return empty;
}

const engine::PlistValue* entry(const engine::PlistValue& list, int spot) {
    const engine::PlistValue* found = list.find(shopKey(spot));
    if (!found) engine::logWarningOnce(std::string(kSpotList) + ": no entry " + shopKey(spot));
    return found;
}

std::string field(const engine::PlistValue* entry, int spot, const char* key) {
    // A null entry stays quiet because entry() has logged the gap already.
    if (!entry) return {};
    const engine::PlistValue* value = entry->find(key);
    if (!value) {
        engine::logWarningOnce(std::string(kSpotList) + ": " + shopKey(spot) + " has no " + key);
        return {};
    }
    return value->text;
}

std::string spotName(const engine::PlistValue* entry, int spot, int level) {
    if (!entry) return {};
    return ItemTexts::entryText(entry, kSpotList, shopKey(spot),
                                level == 0 ? ItemTexts::kSpotEmptyName : ItemTexts::kSpotName);
}

Reward reward(const engine::PlistValue* entry, int spot, int level) {
    const std::string key = kRewardKey + std::to_string(level);
    const std::string text = field(entry, spot, key.c_str());
    Reward result;
    // A bare "recipi" without a number is not longer than the prefix, so it is read as experience,
    // not as a recipe.
    if (text.size() > kRecipePrefix.size() && text.starts_with(kRecipePrefix)) {
        // The value object is borrowed for its number parsing: "recipi45" leaves "45", which
        // becomes recipe 45.
        engine::PlistValue number;
        number.text = text.substr(kRecipePrefix.size());
        const int recipe = number.intValue();
        // 0 is refused because a Reward uses it for "no recipe"; the valid numbers are 1 to 119.
        if (recipe > 0 && recipe < kRecipeCount)
            result.recipe = recipe;
        else
            engine::logWarningOnce(std::string(kSpotList) + ": " + shopKey(spot) + " " + key + " = \"" +
                                   text + "\" names no recipe");
        return result;
    }
    engine::PlistValue value;
    value.text = text;
    // A negative number is raised to 0, so a step cannot take experience away.
    result.experience = std::max(0, value.intValue());
    return result;
}

}  // namespace ButtleSpots
