#pragma once
// The shop top: the shop's background, its title board and a menu of two sections, recipes and furniture.
// Choosing a section lays the shop list over the scene and slides the board and menu out of view; when the
// list closes they slide back in. The first visit shows the shop tutorial before the menu comes in.
#include "InfomationLayer.h"
#include "ScreenUnderBar.h"

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class ShopLayerBase : public engine::Layer, public ScreenUnderBar {
  public:
    static constexpr int kLayerNum = 3;
    static constexpr const char* kUiAtlas = "ShopLayerUI.plist";
    static constexpr const char* kImageAtlas = "ShopLayer-image.plist";
    static constexpr const char* kMainBackgroundImage = "ShopLayer-bg2.png";
    static constexpr const char* kRecipiBackgroundImage = "ShopLayer-bg3.png";
    static constexpr const char* kDouguBackgroundImage = "ShopLayer-bg4.png";

    // Children.
    static constexpr int kRecipiBackgroundTag = 191;
    static constexpr int kDouguBackgroundTag = 192;
    static constexpr int kBoardTag = 18;
    static constexpr int kMenuTag = 19;
    // On the recipe item while a new recipe waits in the shop.
    static constexpr int kNewMarkTag = 333;
    static constexpr int kTutorialZOrder = 100;

    // Items of the section menu.
    static constexpr int kRecipiItem = 0;
    static constexpr int kDouguItem = 1;

    // A scene of its own: the shop top (tag 1) under the information bar (tag 2).
    static engine::Ptr<engine::Scene> scene();
    // The top under the bar that switches to it: its first-visit guide hides the bar's buttons.
    static engine::Ptr<ShopLayerBase> create(InfomationLayer* bar = nullptr);
    bool init() override { return init(nullptr); }
    bool init(InfomationLayer* bar);
    const char* className() const override { return "ShopLayerBase"; }
    // The bar over the top, handed on to the lists it opens.
    void setInfomationLayer(InfomationLayer* bar) override { bar_ = engine::Ptr<InfomationLayer>(bar); }

    // Board and menu off screen, where they wait while a list is open.
    void setStarPositon();
    // Board and menu slide into view.
    void startAnimation();
    // Board and menu slide out to the left when the player leaves the shop screen.
    void removeAnimation();
    // The main background again, once a list has closed.
    void removeSclloer();
    void playButtonSound();
    // Section handlers: open the shop list on that section.
    void touchRecipi();
    void touchDougu();

  protected:
    // Made only through create().
    friend struct engine::Creation;
    ShopLayerBase() = default;

  private:
    // The top is the screen the running scene shows.
    bool isShownScreen() const;
    // Lays the shop list over the scene; null when it could not be built.
    class ShopLayer* openList();
    void showSectionBackground(int tag);

    bool hdScreen_ = false;
    engine::Sprite* mainBackground_ = nullptr;
    engine::Sprite* recipiBackground_ = nullptr;
    engine::Sprite* douguBackground_ = nullptr;
    engine::Ptr<InfomationLayer> bar_;
};
