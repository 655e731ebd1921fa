#pragma once
// The bakery floor, the game's home screen: the shop interior with its installed furnishings, the eight
// oven trays that bake bread frame by frame, the bread waiting on the shelf until it sells, and the
// catch-up that applies the time the player was away. The recipe catalogue's formulas come with it. The
// touches on the trays (FloorTouchMenu), the new player's tutorial (FloorTutorial) and the share button
// and phone (ShareButton) are operations of the floor that live in classes of their own; they reach the
// floor through FloorLayer and FloorTags, never through this class.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FloorLayer.h"
#include "FloorTags.h"
#include "FloorTouchMenu.h"
#include "GameRules.h"
#include "Ovens.h"
#include "PanBoard.h"
#include "PanCatalogue.h"
#include "TrayProgress.h"
#include "Wallet.h"
#include "WelcomeBackPanel.h"
#include "engine/assets/Plist.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

class InfomationLayer;
class MyChara;

class NewMainLayer : public FloorLayer {
  public:
    static constexpr int kTrayCount = FloorLayer::kTrayCount;

    // The floor scene's sound node, beside the screen layer and the bar (InfomationLayer's tags).
    static constexpr int kSoundTag = 3;
    static constexpr int kSoundZOrder = 3;
    // The floor's number among the main screens ("layerNum").
    static constexpr int kFloorLayerNum = 1;

    // Tags of the floor's children.
    // Apart from the per-tray ranges below: tray 8's progress background once shared 118 with it.
    static constexpr int kSignBoardTag = 1180;
    static constexpr int kShopkeeperTag = FloorTags::kShopkeeper;
    static constexpr int kSecondShopkeeperTag = FloorTags::kSecondShopkeeper;
    static constexpr int kTrayMenuTag = FloorTags::kTrayMenu;
    static constexpr int kProgressBackgroundTag = TrayProgress::kBackgroundTag;  // + tray index
    static constexpr int kProgressBarTag = TrayProgress::kBarTag;                // + tray index
    static_assert(kSignBoardTag >= kProgressBarTag + kTrayCount || kSignBoardTag < kProgressBackgroundTag,
                  "the sign board's tag meets a tray's progress tags");
    // A bread on display is tagged with its tray's number, the tray index + 1.
    static constexpr int panTag(int t) { return t + 1; }
    static constexpr int trayOfPan(int tag) { return tag - 1; }
    static constexpr int kPanBordTagOffset = 10;                  // a bread's name board: tray number + this
    static constexpr int kPanBordLabelTag = PanBoard::kLabelTag;  // the title inside a name board
    static constexpr int kSalePopupTag = 4443;
    static constexpr int kShareBackgroundTag = FloorTags::kShareBackground;
    static constexpr int kButtonMenuTag = FloorTags::kButtonMenu;  // the share and phone buttons
    static constexpr int kShareItemTag = FloorTags::kShareItem;    // inside the button menu
    static constexpr int kPhoneItemTag = FloorTags::kPhoneItem;    // inside the button menu
    static constexpr int kKeitaiScreenTag = FloorTags::kKeitaiScreen;
    static constexpr int kPopupZOrder = 15;
    static constexpr int kPanZOrder = 10;
    static constexpr int kPanBordZOrder = 11;

    // Experience of a bake that finished and sold while the player was away.
    static constexpr int kSoldWhileAwayExp = Ovens::kSoldWhileAwayExp;

    // The launch scene: information bar (hidden), floor and sound node. Stores the floor's "layerNum".
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<NewMainLayer> create();
    bool init() override;
    ~NewMainLayer() override;
    // Leaving the running scene saves the baking trays' progress and when the floor was left.
    void onExit() override;
    const char* className() const override { return "NewMainLayer"; }

    // The information bar beside the floor in its scene, or null: the bar that built the floor, or was built
    // with it, hands itself over here. It pays the floor's sales and shows them.
    InfomationLayer* getInfomationLayer() const override { return bar_; }
    void setInfomationLayer(InfomationLayer* bar) { bar_ = bar; }
    bool showsAsScreen() const override;

    // Furnishing pictures of the installed items.
    static std::string returnDeskName();
    static std::string returnKamaName();
    static std::string returnTrayName();
    static std::string returnYukaName();
    static std::string returnKabeName();
    // Tools: 1 rolling pin, 2 cutting board (one of two, at random), 3 spatula.
    static std::string returnDouguName(int n);

    // The sign board slides in from the left, out to the left, or goes back off-screen at once.
    void startAnimation() override;
    void removeAnimation();
    void setStartPositon() override;
    // The opening door animation played on the first floor after a launch (once), and its end.
    void initAnimateStart0() override;
    void initAnimateStart3();

    // Touches (FloorTouchMenu): the floor claims every touch; a tray under the finger lights up, and
    // lifting the finger on it opens the recipe chooser.
    bool onTouchBegan(engine::Touch* touch) override {
        FloorTouchMenu::judgeTouchMenu(*this, touch->location());
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override {
        FloorTouchMenu::judgeTouchMenu(*this, touch->location());
    }
    void onTouchEnded(engine::Touch* touch) override {
        FloorTouchMenu::judgeRelease(*this, touch->location());
    }
    void onTouchCancelled(engine::Touch*) override { FloorTouchMenu::cancelTouch(*this); }

    // Trays, by index t (0 to 7).
    // Starts a bake on the tray the chooser was opened for, with the recipe saved for it.
    void startTimerUpdate(int t) override;
    // The tray's progress nodes at point, at the percentage that the time away gives.
    void setTimer(engine::Vec2 point, int t);
    void setMakePanTime();
    void panUpdate(float dt);
    void timerUpdate(int t);
    void _makePan(int t);
    void _makePan2(int t, std::int64_t seconds);
    void setPanflag(const std::string& name, int t);
    void setPanflag2(const std::string& name, int t, std::int64_t seconds);
    bool isSetTimers() const;
    static bool isFullPanonTray();
    // Restores every tray and the bread on display, with the time away applied.
    void initPanPositon() override;
    void initMakePanTime();
    void initMakePanTimeMethod(int i, std::int64_t seconds);
    // Saves each baking tray's progress, and each standing bread's wait if the clock was set back behind it;
    // on going to the background too, as the process may end there.
    void saveTrayProgress() const;
    // The trays have been restored with the time away applied; until then (during the opening) an absence
    // is left for the restore to apply.
    bool isAbsenceApplied() const { return absenceApplied_; }

    // Bread on display.
    void addPanImage(int t, const PanCatalogue::List& list);
    void _setPan(int i, const std::string& image, const std::string& title, int sellingTime, int money,
                 int exp);
    // A name board of the installed board item carrying the title.
    static engine::Ptr<engine::Sprite> setPanBord(const std::string& title, int item);
    // A sale during play: banner, and payment through the information bar.
    void showPopUpWindow(int i, int money, int exp);
    // A sale found by a catch-up: it waits with the other pending sales.
    void showPopUpWindow2(int i, int money, int exp);

    // The catch-up when the app returns to the foreground with the floor showing.
    void returnBackGround();
    // The summary banner of pending sales, and their payment 3 s later.
    void initPopUpBuyPans();
    void initShowPopUpCallBack();
    // After an absence worth greeting, the welcome-back panel (or the one showing, with this absence added)
    // holds the payout of the pending sales until its button; true when it shows.
    bool offerWelcomeBack();
    // Shows a name board's title that was held back while the app came back from the background.
    void returnBackGroundAndroid(engine::Node* board, const std::string& title);
    // The share button and phone (ShareButton) and the new player's tutorial (FloorTutorial) work on the
    // floor from their own classes.
    void setTutorialDone() override { tutorialDone_ = true; }

    // Sales found while away and not yet paid.
    static int pendingMoney() { return Wallet::pendingMoney(); }
    static int pendingExp() { return Wallet::pendingExp(); }

    engine::Vec2 trayPosition(int t) const override { return trayPositions_[static_cast<size_t>(t)]; }
    engine::Rect trayTouchArea(int t) const override { return trayTouchAreas_[static_cast<size_t>(t)]; }
    bool isTrayBaking(int t) const override { return ovens_.tray(t).baking; }
    float trayRate(int t) const { return ovens_.tray(t).rate; }
    bool isTutorialDone() const override { return tutorialDone_; }

    void update(float dt) override { panUpdate(dt); }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    NewMainLayer() = default;

  private:
    // Its own scene's bar, which outlives the floor there.
    InfomationLayer* bar_ = nullptr;
    void placeFurnishings();
    // The frame, black cover, door and door sign of the opening, waiting at the centre.
    void addOpeningNodes();
    // Touches, trays and bread restored, per-frame step, sign board: the floor is ready for play.
    void startFloor();
    // The shopkeeper's two figures; the front part shows only while bread bakes.
    void shopkeeperToWork(bool showFrontPart);
    void restFrontPart();
    void shopkeeperRoutine(MyChara& figure);
    MyChara* shopkeeper() const;
    MyChara* shopkeeperFront() const;

    // The progress background, bar and time left of tray t go: its bake is over.
    void removeTrayProgress(int t);
    // The time left beside tray t's bar, following the bar.
    void showTimeLeft(int t);

    bool tutorialDone_ = false;
    // What the catch-up in progress found, for the welcome-back panel.
    WelcomeBackPanel::Report awayReport_;
    bool doorOpened_ = false;
    bool absenceApplied_ = false;
    Ovens ovens_;
    std::array<engine::Vec2, kTrayCount> trayPositions_{};
    std::array<engine::Rect, kTrayCount> trayTouchAreas_{};
    engine::Sprite* progressBackground_ = nullptr;
};
