#pragma once
// The banners a level-up shows on the screen under the bar: the level-up itself, new recipes in the shop,
// a trophy (beside the recipes' banner when both come), and the expansion map unlocked, which pushes the
// level-up banner aside.
#include <string>

#include "BarFace.h"

#include "engine/scene/Node.h"

class LevelUpBanners {
  public:
    LevelUpBanners() = delete;

    // Tags of the banners on the screen layer.
    static constexpr int kLevelTag = BarFace::kLevelPopupTag;
    static constexpr int kRecipeTag = BarFace::kRecipePopupTag;
    static constexpr int kSecondTrophyTag = BarFace::kSecondTrophyPopupTag;
    static constexpr int kPushedAsideTag = BarFace::kPushedAsidePopupTag;
    static constexpr int kZOrder = BarFace::kPopupZOrder;

    // Each shows its banner on screen; with no screen, nothing shows. The bar is the one that counted the
    // level: its buttons get the badges.
    // The level-up banner names what level opened (its recipes put on sale, the expansion map); a banner
    // still standing from an earlier level-up takes the newer note. True when a new banner was built.
    static bool showLevelUp(engine::Node* screen, int level, bool expansionOpened);
    // The note: the level, then what it opened.
    static std::string levelUpNote(int level, bool expansionOpened);
    // What level opens, in the player's words: its recipes now on sale, the expansion map; empty for none.
    static std::string openedAt(int level, bool expansionOpened);
    static void showRecipesForSale(engine::Node* screen, BarFace& bar);
    static void showTrophy(engine::Node* screen, BarFace& bar);
    static void showExpansionUnlocked(engine::Node* screen, BarFace& bar);
};
