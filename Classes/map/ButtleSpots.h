#pragma once
// The expansion spots: which map each of the 32 spots lies on, their saved levels, and their entries in
// the spot list "buttleList.plist" (names, price, the reward of each step).
#include <string>

#include "ItemCatalogue.h"

namespace ButtleSpots {

inline constexpr const char* kSpotList = ItemCatalogue::kSpotFile;

inline constexpr int kSpotCount = ItemCatalogue::kSpotCount;
inline constexpr int kMaxLevel = ItemCatalogue::kSpotMaxLevel;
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

// The catalogue's record of a spot, or null (logged once) when the list has no entry for it.
const ItemCatalogue::Spot* entry(int spot);

// The name the dialog shows: the lot's name while the spot has no store, the store's name after.
std::string spotName(const ItemCatalogue::Spot* entry, int level);

// What the step from a level pays; a recipe number outside the recipes is logged and pays nothing, and
// negative experience pays none.
using Reward = ItemCatalogue::Reward;
Reward reward(const ItemCatalogue::Spot* entry, int level);

}  // namespace ButtleSpots
