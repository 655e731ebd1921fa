#pragma once
// The expansion spots: which map each of the 32 spots lies on, their saved levels, and their entries in
// the spot list "buttleList.plist" (names, price, the reward of each step).
#include <string>

#include "engine/assets/Plist.h"

namespace ButtleSpots {

inline constexpr const char* kSpotList = "buttleList.plist";

inline constexpr int kSpotCount = 32;
inline constexpr int kMaxLevel = 3;
// The player's own shop, open from the first launch.
inline constexpr int kOwnShop = 9;

// Maps by index: 0 town, 1 country, 2 world.
inline constexpr int kTown = 0;
inline constexpr int kCountry = 1;
inline constexpr int kWorld = 2;
inline constexpr int kMapCount = 3;

// The map index of a spot (any number outside 0-31 counts as the town).
int mapOf(int spot);
int firstSpot(int map);
int lastSpot(int map);

// The saved level of a spot, 0 to 3; a saved value outside that range is logged once and clamped.
int level(int spot);
// True when every spot of first..last has at least minLevel.
bool allAtLeast(int first, int last, int minLevel);

// The loaded spot list; an empty dictionary (logged by the loader) when it cannot be read.
engine::PlistValue loadList();
// The entry "shop%i" of a spot, or null (logged once).
const engine::PlistValue* entry(const engine::PlistValue& list, int spot);
// A string field of an entry; empty (logged once) when it is missing.
std::string field(const engine::PlistValue* entry, int spot, const char* key);

// The name the dialog shows: the lot's name while the spot has no store, the store's name after.
std::string spotName(const engine::PlistValue* entry, int spot, int level);

// What the step from a level pays.
struct Reward {
    int experience = 0;
    int recipe = 0;
};
// Reads "houshu%i": "recipi" and a recipe number gives that recipe, other text its integer value as
// experience; a text naming no recipe of the list is logged and pays nothing.
Reward reward(const engine::PlistValue* entry, int spot, int level);

}  // namespace ButtleSpots
