#pragma once
// The three item lists the game ships, read by the game's own catalogue reader into the same records.
#include "ItemCatalogue.h"

namespace balance {

using ItemCatalogue::kFurnishingCount;
using ItemCatalogue::kFurnishingKinds;
using ItemCatalogue::kRecipeCount;
using ItemCatalogue::kSpotCount;
using ItemCatalogue::kSpotMaxLevel;
using ItemCatalogue::kWallKind;

using ItemCatalogue::Catalogue;
using ItemCatalogue::Furnishing;
using ItemCatalogue::Recipe;
using ItemCatalogue::Reward;
using ItemCatalogue::Spot;

using ItemCatalogue::loadCatalogue;
using ItemCatalogue::parseReward;
using ItemCatalogue::readCatalogue;

}  // namespace balance
