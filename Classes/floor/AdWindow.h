#pragma once
// The phone-shaped advertisement window opened from the phone button beside the shopkeeper: an offer
// wall, the i-mobile offer wall, a page of the maker's other game, and a back button. It takes every
// touch while open and shows the Ast icon ads over itself.
#include "AppLinks.h"
#include "Localize.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class AdWindow : public engine::Layer {
  public:
    static constexpr int kTouchPriority = -135;
    static constexpr int kMenuTouchPriority = -136;
    static constexpr int kMenuTag = 20;
    static constexpr int kMenuZ = 2;
    // The atlas of the window's buttons and its backdrop image.
    static constexpr const char* kAtlasFile = "AdWindowSprite.plist";
    // The phone picture, with its heading in the player's language.
    static constexpr LocalizedName kBackdropFile{"adbackdrop", "keitai-bg.png"};
    // The store page of the maker's other game, opened by the third button.
    static constexpr const char* kOtherGameUrl = AppLinks::kOtherGamePage;

    // Builds the window and starts its pop-in; the buttons wake when the pop-in ends.
    static engine::Ptr<AdWindow> create();
    bool init() override;
    const char* className() const override { return "AdWindow"; }

    // Takes every touch, so nothing beneath reacts while the window is open.
    bool onTouchBegan(engine::Touch*) override { return true; }

    // End of the pop-in: the buttons show and the screen beneath dims.
    void startAnimation();
    void playEffectStart();
    void showWallAd();
    void showSelfAd1();
    void showSelfAd2();
    // Back button: closes the window.
    void removeLayer();

  private:
    bool hd_ = false;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    AdWindow() = default;
};
