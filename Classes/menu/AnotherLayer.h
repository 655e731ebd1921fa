#pragma once
// The other menu, screen 4 of the information bar: a title board and five buttons, for the trophy book,
// the records list, the settings card (the sound button), the maker's page and the review request. The board
// slides in from the left and the buttons one after another from the right.
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItemSprite;
}

class AnotherLayer : public engine::Layer {
  public:
    static constexpr int kLayerNum = 4;
    static constexpr int kBoardTag = 18;
    static constexpr int kMenuTag = 19;
    static constexpr int kMenuZOrder = 2;
    static constexpr int kBadgeTag = 2023;

    // Items of the button menu, in menu order.
    static constexpr int kTrophyButton = 0;
    static constexpr int kRecordsButton = 1;
    static constexpr int kSoundButton = 2;
    static constexpr int kMakerPageButton = 3;
    static constexpr int kReviewButton = 4;
    static constexpr int kButtonCount = 5;

    // The other menu with the information bar above it.
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<AnotherLayer> create();
    bool init() override;
    const char* className() const override { return "AnotherLayer"; }

    void startAnimation();
    void removeAnimation();
    // Back to the places off screen, ready for the next startAnimation.
    void setStartPositon();
    void removeLayer();

    void showTrophy();
    void showYourperform();
    // The sound button: the settings card over the menu, once.
    void showSettings();
    void showFacebook();
    void showReviewWindow();

    engine::MenuItemSprite* button(int item) const;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    AnotherLayer() = default;

  private:
    // Shows the sound button as switched off (its pressed image, while music and effects are both off) or on.
    void showSoundState(bool off);
    // A language was chosen on the card: once the tap is over, the menu and the bar are built again in it,
    // the card open on the new menu.
    static void showAgainInLanguage();

    bool hdScreen_ = false;
};
