#include "LevelUpBanners.h"

#include "PopupWindow.h"

void LevelUpBanners::showLevelUp(engine::Node* screen) {
    // One level-up banner at a time, however many levels a count crosses.
    if (!screen || screen->getChildByTag(kLevelTag)) return;
    if (auto popup = PopupWindow::create()) {
        popup->setPopUpWindowtype(PopupWindow::kLevelUp, 0, 0, 0);
        screen->addChild(popup, kZOrder, kLevelTag);
    }
}

void LevelUpBanners::showRecipesForSale(engine::Node* screen) {
    auto popup = PopupWindow::create();
    if (!popup) return;
    popup->setPopUpWindowtype(PopupWindow::kRecipeForSale, 0, 0, 0);
    if (!screen) return;
    if (auto* older = screen->childByTag<PopupWindow>(kRecipeTag)) older->removeLevelPopup();
    screen->addChild(popup, kZOrder, kRecipeTag);
}

void LevelUpBanners::showTrophy(engine::Node* screen) {
    auto popup = PopupWindow::create();
    if (!popup) return;
    const bool besideRecipe = screen && screen->getChildByTag(kRecipeTag);
    popup->setPopUpWindowtype(PopupWindow::kTrophy, 0, 0,
                              besideRecipe ? PopupWindow::kTrophyRow4Stays : PopupWindow::kTrophyRow3Stays);
    if (!screen) return;
    screen->addChild(popup, kZOrder, besideRecipe ? kSecondTrophyTag : kRecipeTag);
}

void LevelUpBanners::showExpansionUnlocked(engine::Node* screen) {
    auto unlock = PopupWindow::create();
    if (unlock) unlock->kaizyoLockButton();
    if (!screen) return;
    if (auto* levelPopup = screen->childByTag<PopupWindow>(kLevelTag)) {
        levelPopup->removeLevelPopup3();
        levelPopup->setTag(kPushedAsideTag);
    }
    if (unlock) screen->addChild(unlock, kZOrder, kLevelTag);
}
