#pragma once
// The expansion dialog over the map: a spot's picture, its level as stars, its name, the price of the next
// step and what that step pays. Yes pays the price, raises the level, grants the reward and any trophy now
// due, and shows the dialog again for the new level; a spot at level 3 is only shown.
#include <functional>
#include <string>

#include "InfomationLayer.h"

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class AffordabilityTint;

class ButtleSelectLayer : public engine::Layer {
  public:
    static constexpr const char* kAtlas = "buttleLayerImages.plist";
    static constexpr const char* kBoardImage = "YesNoLayer-bg-buttle.png";
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuTouchPriority = -131;

    static constexpr int kBoardTag = 101;
    static constexpr int kBoardZOrder = 2;
    static constexpr int kTextWindowTag = 999;
    static constexpr int kTextWindowZOrder = 1;
    static constexpr int kMenuTag = 998;
    static constexpr int kMenuZOrder = 2;
    static constexpr int kCompleteMarkTag = 210;
    // Popups on the dialog.
    static constexpr int kPopupZOrder = 15;
    static constexpr int kExpPopupTag = 101;
    static constexpr int kRecipePopupTag = 454;
    static constexpr int kTrophyPopupTag = 455;
    static constexpr int kIntroZOrder = 30;
    // Where the not-enough-money banner goes in the running scene.
    static constexpr int kNoMoneyPopupZOrder = 4;

    static engine::Ptr<ButtleSelectLayer> create();
    bool init() override;
    const char* className() const override { return "ButtleSelectLayer"; }

    // Nothing beneath the dialog receives touches while it is open.
    bool onTouchBegan(engine::Touch*) override { return true; }

    // The spot to show; called by the map right after adding the dialog.
    void setInviTag(int spot);
    // The map that opened the dialog: told of a store bought or raised on a spot, and when the dialog has
    // closed.
    void setOpener(std::function<void(int spot)> onSpotBought, std::function<void()> onClosed);
    // The bar over the map that opened the dialog: it counts the price down and the experience up, and
    // hides its buttons while the dialog is open.
    void setInfomationLayer(InfomationLayer* bar) { bar_ = engine::Ptr<InfomationLayer>(bar); }
    // The board drops in, then the dialog is filled.
    void setAnimation(int level);
    // Fills the board, the text window and the buttons for the spot's level.
    void setMenuString();
    // The picture of a spot that has a store; country and world spots get the house on top.
    std::string hogehoge(int spot, engine::Node* board, engine::Size boardSize);
    // The yes button: the money test, then the purchase.
    void showPopUp();
    void showPopUp2();
    void showExpUpPopUp(int points);
    void showPopUpGetTrophy();
    void showIntroWindow();
    // The back button: the board goes up and the dialog closes.
    void removeAnimation();
    void removeLayer();
    void startAnimationSound();

    int spot() const { return spot_; }
    int cost() const { return cost_; }
    int experienceReward() const { return expReward_; }
    int recipeReward() const { return recipeReward_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    ButtleSelectLayer() = default;

  private:
    engine::Ptr<engine::Sprite> makeBoard();
    engine::Vec2 boardPlace() const;
    float baseScale() const;
    void addPicture(engine::Node* board, engine::Size size, int level);
    void addStars(engine::Node* board, engine::Size size, int level);
    void addButtons(int level);
    // Awards a trophy not yet won.
    void awardTrophy(int trophy);
    void judgeTrophies();

    int spot_ = 0;
    int cost_ = 0;
    int expReward_ = 0;
    int recipeReward_ = 0;
    bool hdScreen_ = false;
    bool closing_ = false;
    std::function<void(int spot)> onSpotBought_;
    std::function<void()> onClosed_;
    engine::Ptr<InfomationLayer> bar_;
    // Fades the price and the yes button while the money falls short; lives on the text window.
    AffordabilityTint* priceTint_ = nullptr;
    // The board holds tag 101 like the experience popup, so it is kept here rather than looked up.
    engine::Sprite* board_ = nullptr;
};
