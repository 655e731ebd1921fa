#pragma once
// The shop list: one scrolling list over the shop top, the recipes waiting to be bought or the furnishings
// not installed, each row with its price and a buy button, under a title board and above a back button.
// A purchase goes through the confirmation dialog, which asks the list to rebuild itself from the saved
// state afterwards. Nothing beneath the list can be touched while it is open.
#include <functional>
#include <string>
#include <vector>

#include "InfomationLayer.h"
#include "ItemCatalogue.h"
#include "Localize.h"
#include "PerformanceLayer.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Action;
class LayerColor;
class Menu;
class MenuItem;
class Texture;
}  // namespace engine
namespace RecipeCardParts {}
class ScrollViewEx;

class YesnoLayer;

class ShopLayer : public engine::Layer {
  public:
    // The shop top adds the list to the running scene with this tag, the records list's, as only one list is
    // ever open; the purchase dialog finds it by it.
    static constexpr int kTag = PerformanceLayer::kTag;
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -130;
    static constexpr int kBackMenuTouchPriority = -131;

    // Children.
    static constexpr int kBoardTag = 18;
    static constexpr int kRecipiScrollBarTag = 1234;
    static constexpr int kKaguScrollBarTag = 1235;
    static constexpr int kBackMenuTag = 754;
    // The buy-button menu inside each container.
    static constexpr int kBuyMenuTag = 2;

    // Kinds of list a purchase rebuilds.
    static constexpr int kRecipiKind = 1;
    static constexpr int kKaguKind = 2;

    // At most this many recipes are listed at once.
    static constexpr int kMostRecipes = 10;
    // Rows that fit the visible list before it grows.
    static constexpr int kVisibleRows = 3;
    static constexpr float kRowSpacing = 200;
    static constexpr float kRecipiGrowth = 220;
    static constexpr float kKaguGrowth = 200;
    static constexpr float kListHeightHD = 630;
    static constexpr float kListHeightShort = 500;
    static constexpr float kListWidth = 620;

    static constexpr int kRecipeCount = ItemCatalogue::kRecipeCount;
    static constexpr int kKaguCount = ItemCatalogue::kFurnishingCount;

    static engine::Ptr<ShopLayer> create();
    bool init() override;
    const char* className() const override { return "ShopLayer"; }

    // Claims every touch that nothing above it took.
    bool onTouchBegan(engine::Touch*) override { return true; }
    void update(float dt) override;

    // Open a section (the shop top calls one right after adding the list).
    void touchRecipi();
    void touchDougu();

    // Numbers on sale, ascending, as decimal strings: waiting recipes (at most ten) and furnishings that
    // are not installed.
    static std::vector<std::string> getRecipiNumber();
    static std::vector<std::string> getItemNumber();
    void initRecipiList();
    void initKaguList();
    // How a list lays out its rows: the row picture, the buy button, and where both stand for a row step
    // points down the list in a container of width x height.
    struct RowStyle {
        const char* rowFrame = nullptr;
        LocalizedName button{};
        LocalizedName buttonPressed{};
        std::function<void(engine::Node*)> onBuy;
        std::function<engine::Vec2(float width, float height, engine::Size row, float step)> rowAt;
        std::function<engine::Vec2(float width, float height, engine::Size row, engine::Size button,
                                   float step)>
            buttonAt;
        // How much the container grows and the scroll bar's range by each row past those in view.
        float growth = 0;
        float scrollStep = 0;
        int scrollBarTag = 0;
        // What the row's item costs: its button and price are faded while the money falls short.
        std::function<int(int number)> priceOf;
    };
    // Adds the row's texts and pictures and returns its price label; buttonLeft is where its button
    // starts, in the row's points.
    using RowFiller = std::function<engine::Node*(engine::Node* row, int number, float buttonLeft)>;
    // One row and buy button a number, the buttons in one menu tagged by their numbers, in a container
    // grown to hold them and a scroll bar when they pass the view.
    void addRows(engine::Sprite* container, ScrollViewEx* view, const std::vector<std::string>& numbers,
                 const RowStyle& style, const RowFiller& fill);

    // Buy-button handlers: the purchase dialog of the recipe or furnishing in the button's tag.
    void showYesNo(engine::Node* item);
    void showYesNo2(engine::Node* item);
    // Rebuilds the recipe list (1) or the furniture list (2) from the saved state; other kinds do nothing.
    void buyItemBackAction(int kind);

    // The back button: the board slides out, the lists shrink, then the list closes.
    void removeShopMenu();
    // The shop top that opened the list: told when the list starts to slide out and when it has gone.
    void setOpener(std::function<void()> onClosing, std::function<void()> onClosed);
    // The bar over the shop top that opened the list: its shop badge goes when the recipes show, and the
    // purchase dialogs the list opens pay through it.
    void setInfomationLayer(InfomationLayer* bar) { bar_ = engine::Ptr<InfomationLayer>(bar); }
    void removeLayer();
    // A list view's opening and closing scale actions.
    static engine::Ptr<engine::Action> showAnimation();
    static engine::Ptr<engine::Action> removeAnimation();

    // Buy buttons are shown only while they meet the visible list area.
    void scrollTouchUpdate();
    void scrollMenuVisibleUpdate(engine::MenuItem* item, const engine::Rect& area, const engine::Rect& box);

    ScrollViewEx* recipiView() const { return recipiView_; }
    ScrollViewEx* kaguView() const { return kaguView_; }
    engine::Sprite* recipiContainer() const { return recipiContainer_; }
    engine::Sprite* kaguContainer() const { return kaguContainer_; }
    engine::Menu* recipiMenu() const;
    engine::Menu* kaguMenu() const;
    float listHeight() const { return listHeight_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    ShopLayer() = default;

  private:
    engine::Ptr<engine::Sprite> makeContainer();
    // Cuts or stretches a container's window image to this height.
    void setContainerHeight(engine::Sprite* container, float height);
    engine::Ptr<ScrollViewEx> makeView(const engine::Ptr<engine::Sprite>& container);
    // Empties a container and its scroll bar before a rebuild.
    void clearList(engine::Sprite* container, ScrollViewEx* view, int barTag);
    // Grows the container for n rows (back to the list height for a short list) and shows its top.
    void fitContainer(engine::Sprite* container, ScrollViewEx* view, int n, float growth);
    void addScrollBar(ScrollViewEx* view, int range, int tag);
    void addBoard(const std::string& frame);
    // The confirmation dialog over the list, set up for the tapped row, with the ads switched for it.
    void openPurchaseDialog(const std::function<void(YesnoLayer&)>& setUp);

    bool hdScreen_ = false;
    float listHeight_ = kListHeightHD;
    ScrollViewEx* recipiView_ = nullptr;
    ScrollViewEx* kaguView_ = nullptr;
    engine::Sprite* recipiContainer_ = nullptr;
    engine::Sprite* kaguContainer_ = nullptr;
    engine::LayerColor* viewport_ = nullptr;
    engine::Ptr<engine::Texture> windowTexture_;
    bool recipiBarShown_ = false;
    bool kaguBarShown_ = false;
    bool closing_ = false;
    std::function<void()> onClosing_;
    std::function<void()> onClosed_;
    engine::Ptr<InfomationLayer> bar_;
};
