#pragma once
// The records list: every owned bread as a grid of tiles, five to a row, in a scrolling window, with one
// cycling sort button (by number, made count, price, popularity, baking time). Opened from the other menu it
// shows a bread's detail card per tile; opened from an empty tray on the floor it is the recipe chooser and
// a tile opens the bake dialog. Nothing beneath it can be touched while it is open.
#include <functional>
#include <vector>

#include "InfomationLayer.h"
#include "ItemCatalogue.h"
#include "RecordsListTag.h"
#include "YesnoLayer.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class MenuItem;
}
class ScrollViewEx;

class PerformanceLayer : public engine::Layer {
  public:
    // Openers add the list to the running scene with this tag and z-order.
    static constexpr int kTag = RecordsList::kTag;
    // The lists' paper, shared with the shop's lists.
    static constexpr const char* kWindowImage = "shopLayer-bg-window.png";
    static constexpr const char* kUiAtlas = "AnotherLayerUI.plist";
    static constexpr const char* kBackdropImage = "Another-bg1.png";
    // Whether the lists' pictures (paper, backdrop, atlases, the recipe cards) are still on their way, as in
    // a page that fetches them after the floor: whatever opens a list waits for them.
    static bool picturesArriving();
    static constexpr int kZOrder = 5;
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -130;

    // Children.
    static constexpr int kButtonMenuTag = 456;
    static constexpr int kBackdropTag = 9801;
    static constexpr int kBoardTag = 18;
    static constexpr int kBoardTitleTag = 19;
    static constexpr int kTileMenuTag = 123;
    static constexpr int kScrollBarTag = 1234;
    static constexpr int kTutorialBoardTag = 288;
    static constexpr int kTutorialHandTag = 239;

    // Items of the button menu.
    static constexpr int kBackButton = 0;
    static constexpr int kMadeCountButton = 1;
    static constexpr int kNumberButton = 5;

    // Sort modes; the mode after kTimeSort wraps to kNumberSort.
    static constexpr int kNumberSort = 0;
    static constexpr int kMadeCountSort = 1;
    static constexpr int kPriceSort = 2;
    static constexpr int kPopularitySort = 3;
    static constexpr int kTimeSort = 4;
    static constexpr int kWrappedSort = 5;

    // Opening modes.
    static constexpr int kRecordsMode = 0;
    static constexpr int kBakeSelectionMode = 1;

    static constexpr int kRecipeCount = ItemCatalogue::kRecipeCount;
    static constexpr int kTilesPerRow = 5;

    static engine::Ptr<PerformanceLayer> create();
    bool init() override;
    const char* className() const override { return "PerformanceLayer"; }

    // Claims every touch that nothing above it took.
    bool onTouchBegan(engine::Touch*) override { return true; }
    void update(float dt) override;

    // Builds (or rebuilds) the tiles in the order of mode and advances the sort mode.
    void setPerBg(int mode);
    // Turns the list into the recipe chooser of a bake on the floor's tray; startOnFloor starts the bake
    // there once a card's yes has stored it.
    void setMakePanWindow(int tray, std::function<void(int tray, bool tutorialDone)> startOnFloor);
    // The bar over the floor that opened the chooser, handed on to its bake cards: the trophies and recipes
    // a bake earns show on it.
    void setInfomationLayer(InfomationLayer* bar) { bar_ = engine::Ptr<InfomationLayer>(bar); }
    // The screen that opened the list goes on when it closes.
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    // What a bake card opened on this chooser is handed: the tray, the floor's start, the chooser's close
    // and its tutorial hint.
    YesnoLayer::BakeOpener bakeOpener();
    // The floor tutorial's hint, hidden while a bake card is open, comes back.
    void showTutorialHint();
    void sortButtonAction();

    // Owned recipes, ascending.
    static std::vector<int> returnPanRecipi();
    // Owned recipes in the order of sort mode 1 to 4; equal keys keep ascending recipe order.
    static std::vector<int> returnPanRecipi2(int mode);
    // Percent of all recipes owned, rounded down.
    static int returnConpreNumber();
    // 1 when a < b, -1 when a > b, 0 when equal: sorting by it gives descending order.
    static int comp(int a, int b);
    // Stars of a recipe by its reputation.
    static int returnMenuStar(int reputation);

    void changeBordName();
    void startAnimation();
    void startAnimationMenu();
    void removeAnimation();
    void removeLayer();
    // Shows the tile only while its rectangle meets the visible part of the list.
    void scrollMenuVisibleUpdate(engine::MenuItem* item, const engine::Rect& viewRect,
                                 const engine::Rect& windowRect);
    // A tile tapped: the bake dialog (chooser) or the detail card (records).
    void showYesNo(engine::Node* item);
    void showYesNo2(engine::Node* item);
    void setTutorial();
    void setTutorial2();

    int sortMode() const { return sortMode_; }
    int openingMode() const { return openingMode_; }
    engine::Sprite* listWindow() const { return listWindow_; }
    ScrollViewEx* scrollView() const { return scrollView_; }
    // The tile of a recipe, or null when it is not listed.
    engine::MenuItem* tileFor(int recipe) const;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    PerformanceLayer() = default;

  private:
    engine::Ptr<engine::MenuItem> makeTile(int recipe, int index, int mode,
                                           const ItemCatalogue::Catalogue& list);
    // Cuts the list window's image to this height.
    void setWindowHeight(float height);
    engine::Node* tileMenu() const;
    void bounceTile(engine::Node* item);

    engine::Node* viewRect_ = nullptr;
    engine::Sprite* listWindow_ = nullptr;
    ScrollViewEx* scrollView_ = nullptr;
    engine::Ptr<engine::Texture> windowTexture_;
    bool hdScreen_ = false;
    bool scrollBarFlag_ = true;
    bool leaving_ = false;
    int sortMode_ = kNumberSort;
    int openingMode_ = kRecordsMode;
    int bakeTray_ = -1;
    std::function<void(int tray, bool tutorialDone)> startOnFloor_;
    std::function<void()> onClosed_;
    engine::Ptr<InfomationLayer> bar_;
};
