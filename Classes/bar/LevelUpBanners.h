#pragma once
// The banners a level-up shows on the screen under the bar: the level-up itself, new recipes in the shop,
// a trophy (beside the recipes' banner when both come), and the expansion map unlocked, which pushes the
// level-up banner aside.
#include "engine/scene/Node.h"

class LevelUpBanners {
  public:
    LevelUpBanners() = delete;

    // Tags of the banners on the screen layer.
    static constexpr int kLevelTag = 454;
    static constexpr int kRecipeTag = 455;
    static constexpr int kSecondTrophyTag = 456;
    static constexpr int kPushedAsideTag = 414;
    static constexpr int kZOrder = 15;

    // Each shows its banner on screen; with no screen, nothing shows.
    static void showLevelUp(engine::Node* screen);
    static void showRecipesForSale(engine::Node* screen);
    static void showTrophy(engine::Node* screen);
    static void showExpansionUnlocked(engine::Node* screen);
};
