#pragma once
// The game's one confirmation dialog: a card describing what is about to happen (bake this bread, buy this
// recipe or this furnishing, write a review) with yes, no and a small help button. Yes carries the action
// out; no closes the dialog. While it is open nothing beneath it can be touched.
#include <functional>
#include <string>

#include "AnimationSprite.h"
#include "GameRules.h"
#include "InfomationLayer.h"
#include "ItemCatalogue.h"

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class YesnoLayer : public engine::Layer {
  public:
    // Dialog kinds, fixed by the content set-up.
    static constexpr int kBakeKind = 0;
    static constexpr int kBuyRecipiKind = 1;
    static constexpr int kBuyKaguKind = 2;
    static constexpr int kReviewKind = 5;
    static constexpr int kImportKind = 6;

    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuTouchPriority = -134;
    // Children other screens look for.
    static constexpr int kMenuTag = 20;
    static constexpr int kQuestionTag = 21;
    static constexpr int kQuestionBoxTag = 22;
    static constexpr int kCardTag = 101;
    static constexpr int kMenuZOrder = 2;
    // Openers add the dialog at this z-order.
    static constexpr int kZOrder = 10;

    static constexpr int kBakeRewardPopupTag = 455;
    static constexpr int kBakeRewardPopupZOrder = 15;
    static constexpr int kPurchasePopupZOrder = 4;
    static constexpr int kIntroWindowZOrder = 30;

    // An empty dialog of the bake kind with its (hidden until set up) buttons.
    static engine::Ptr<YesnoLayer> create();
    bool init() override;
    const char* className() const override { return "YesnoLayer"; }

    // Claims every touch, so nothing beneath the dialog reacts.
    bool onTouchBegan(engine::Touch*) override { return true; }

    // What the recipe chooser hands the bake card it opens: the tray chosen on the floor, what starts the
    // bake there (told the tray and whether the tutorial was done when the card opened), how the chooser
    // closes, and how it shows the tutorial's hint again after no.
    struct BakeOpener {
        int tray = -1;
        std::function<void(int tray, bool tutorialDone)> startOnFloor;
        std::function<void()> closeChooser;
        std::function<void()> showHintAgain;
    };
    void setBakeOpener(BakeOpener opener) { bakeOpener_ = std::move(opener); }
    // The shop list that opens a purchase card: told the kind (kBuyRecipiKind or kBuyKaguKind) bought.
    void setOnBought(std::function<void(int kind)> onBought) { onBought_ = std::move(onBought); }
    // The bar over the screen that opened a purchase card, which counts the price down, or a bake card, on
    // which the trophies and recipes the bake earns show.
    void setInfomationLayer(InfomationLayer* bar) { bar_ = engine::Ptr<InfomationLayer>(bar); }

    // Content set-ups (one per dialog, right after it is added).
    // Bake recipe n on the tray the chooser hands.
    void setTextAndImage(int recipe);
    // Buy recipe n.
    void setTextAndImage2(int recipe);
    // Buy furnishing item k.
    void setKageTextAndImage(int item);
    // Ask for a review in the store.
    void showReviewWindow();
    // Ask whether a saved bakery from a file should replace this one: the question names what it holds;
    // yes runs onYes.
    void showImportQuestion(const std::string& question, std::function<void()> onYes);
    void reviewCallback();

    // Buttons.
    void yesAction();
    void noAction();
    void showIntroWindow();

    // Purchases run by yes; both check the money first.
    void addNewRecipi();
    void addNewKagu();
    // The not-enough-money banner over the running scene.
    void showPopupWindow();

    // Stars of a recipe card by its reputation.
    static int returnMenuStar(int reputation);
    // Popularity of a furnishing compared with the installed one of its kind.
    static int returnShopPoputoer(int popularity, int type);
    // Baking time of the installed furnishing of the kind minus this one's, at most 5.
    static int returnShopTime(int time, int type);
    // One animated arrow of that comparison, up or down; a card or a list row shows at most this many in
    // a row.
    static engine::Ptr<AnimationSprite> makeArrow(bool up);
    static constexpr int kMostShownArrows = 5;

    // Steps of the appearance sequences.
    void actionCallBack();
    void actionCallBack2();
    void actionCallBack3();
    void startAnimationSound();

    int dialogKind() const { return dialogKind_; }
    // What the set-up copied of the shown item for the yes handler.
    struct SelectData {
        // The entry key: "recipi%i" or "kagu%i".
        std::string recipiName;
        int number = 0;
        // The number the item list gives the entry.
        int flagName = 0;
        // The price: the recipe's in the shop, the bread's on a bake card.
        int money = 0;
        // Bakes of the recipe when the bake card was built.
        int panNum = 0;
        ItemCatalogue::Furnishing item;
    };
    const SelectData& selectData() const { return selectData_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    YesnoLayer() = default;

  private:
    // The three standard buttons, in a menu tagged kMenuTag.
    void addButtonMenu();
    // The bake: recipe on the tray, counts, floor timer, and the list closed.
    void startBake();
    // The popups of the trophies and recipes a bake earned.
    void showBakeMilestones(const GameRules::Milestones& earned);
    // Takes a price by the wallet's one rule; the bar handed by the opener, while it shows, counts the money
    // down.
    void pay(int price);
    // Closes the dialog; it may hold its own last reference through its parent.
    void closeDialog();

    bool hdScreen_ = false;
    int dialogKind_ = kBakeKind;
    bool tutorialDone_ = false;
    SelectData selectData_;
    std::function<void()> onImportYes_;
    BakeOpener bakeOpener_;
    std::function<void(int kind)> onBought_;
    engine::Ptr<InfomationLayer> bar_;
};
