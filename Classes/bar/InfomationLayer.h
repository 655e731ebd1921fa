#pragma once
// The information bar on top of every game scene: level, experience and money, the four navigation
// buttons that switch the screen underneath, their new badges and the lock over the expansion map. It also
// counts money and experience, raises the level and puts recipes and trophies within reach.
#include <functional>

#include "BarBadges.h"
#include "BarButtons.h"
#include "BarFace.h"
#include "BarReadouts.h"

#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

// The tags of the running scene's children every screen shares, and of the level-up banners the bar adds to
// the screen layer, are BarFace's (kScreenLayerTag, kLevelPopupTag, ...).
class InfomationLayer : public engine::Layer, public BarFace {
  public:
    // Tags of the bar's children.
    static constexpr int kMenuTag = BarButtons::kMenuTag;
    static constexpr int kLockTag = 1010;
    static constexpr int kExpansionBadgeTag = BarBadges::kExpansionTag;
    static constexpr int kShopBadgeTag = BarBadges::kShopTag;
    static constexpr int kOtherMenuBadgeTag = BarBadges::kOtherMenuTag;
    static constexpr int kExpTextTag = BarReadouts::kExpTextTag;
    static constexpr int kExpBarTag = BarReadouts::kExpBarTag;
    static constexpr int kLevelLabelTag = BarReadouts::kLevelLabelTag;

    // Action tags: a screen switch in progress, the level number's jump.
    static constexpr int kSwitchActionTag = 99;
    static constexpr int kLevelJumpActionTag = 1212;
    // A bar button's pulse while the pictures of its screen are on their way.
    static constexpr int kAwaitPulseTag = 98;

    // The notice a tap on the locked map button shows, on the bar.
    static constexpr int kLockedNoticeTag = 457;

    // The level from which the expansion map can be opened.
    static constexpr int kExpansionUnlockLevel = 10;

    static engine::Ptr<InfomationLayer> create();
    // A main screen's scene: the screen layer and, above it at barZOrder, a new bar.
    static engine::Ptr<engine::Scene> sceneWith(engine::Ptr<engine::Node> screen,
                                                int barZOrder = kInfomationLayerZOrder);
    bool init() override;
    ~InfomationLayer() override;
    const char* className() const override { return "InfomationLayer"; }
    InfomationLayer& infomationLayer() override { return *this; }
    engine::Node& barNode() override { return *this; }

    // The bar of the running scene, or null.
    static InfomationLayer* runningBar();
    // The bar handed to a screen, while it is still the running scene's bar (it goes with its scene); else
    // null. What a screen hands on asks this before it calls the bar.
    static InfomationLayer* ifRunning(const engine::Ptr<InfomationLayer>& bar);
    // True from a navigation tap until the new screen is in place: the screen showing is on its way out.
    bool isSwitching() const { return getActionByTag(kSwitchActionTag) != nullptr; }
    // Brings every running money and experience count to its end at once, saving money, experience and
    // any level reached; called when the app goes to the background, since the process may be killed there.
    static void finishPendingCounts();
    // The screen whose pictures the bar waits for before it switches to it, or 0.
    int awaitedLayerNum() const { return awaitedLayerNum_; }

    // Navigation handlers of the four buttons: floor, expansion map, shop, other menu.
    void goMainLayer();
    void goshop();
    void goInfoLayer();
    void showAd();

    // Selects the button of layerNum with a bounce and unselects the button of the current screen.
    void setMenuAction(int layerNum);
    // The small press animation of a button.
    void menuSelectiedAction(engine::Node* item);
    // First half of a screen switch: the old screen's exit animation and the delay.
    void moveLayerAnimation();
    // Second half: the old screen layer goes, the new one takes its place.
    void moveLayerAnimation2();
    void buttonSound();

    // Hides the menu, the lock and the badges when shown and shows them when hidden.
    void inviInfoButton();
    // Shows the menu and the lock once the first tutorial step is over.
    void returnTutorial();
    // Removes the lock over the expansion-map button.
    void reliefRockButton();
    // Badges: kind 1 the expansion map, 2 the shop, 3 the other menu.
    void showPochi(int kind) override;
    void removePochi(int kind);
    void pochiCallFunc(engine::Node* badge);

    // Saves the money with amount added and counts the label up.
    void addMoney(int amount);
    // Saves the money with amount taken off and counts the label down; callers check the balance.
    void subMoney(int amount);
    // Experience from a sale.
    void caluPoint(int points);
    // Adds the points one by one, one every interval seconds; of a very long count the label shows only
    // the last stretch one by one and jumps over the rest.
    void addExp(int points, float interval);
    // Experience needed to leave the level the bar shows (the saved one, or below it while counting up).
    int setMotherNumber() const;
    // The level number's jump, then addLevel.
    void levelupAction();
    // One level more and everything a level-up brings.
    void addLevel();
    // Puts the recipes of the level on sale.
    void judgeAddNewRecipi(int level);
    // Awards the level's trophy.
    void judgeAddNewTrophy(int level);

    // Timed steps of the counts.
    void callBackAddMoney();
    void callBackAddMoney2();
    void callBackSubMoney();
    void callBackSubMoney2();
    void callBackSeekExp();
    void callBackSeekExp2();

    int currentLayerNumber() const { return currentLayerNum_; }
    bool isButtleLocked() const { return isButtleLocked_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    InfomationLayer() = default;

  private:
    // The tap of the button of screen layerNum; the four handlers differ only in their number.
    void navigate(int layerNum);
    // Holds a switch until the screen's pictures are there, its button pulsing meanwhile.
    void awaitScreen(int layerNum);
    void stopAwaiting();
    void showLockedNotice();
    // Runs callback after delay seconds as its own action on the bar, tagged so it can be finished early.
    void scheduleStep(float delay, int actionTag, std::function<void()> callback);
    // Stops every action of the bar with this tag and tells how many there were.
    int stopStepsTagged(int actionTag);
    // One experience point; with immediate the level-up is saved at once instead of after the jump.
    void countExpPoint(bool immediate);
    // Ends a running level-number jump now: the label goes back to its place and the level is raised.
    void finishLevelJump();
    void finishCountsNow();
    // Saves the level and experience a count of points ends at, and what those levels put within reach,
    // before it starts: the process may end while the label counts.
    void saveWhereCountEnds(int points);
    // Moves the shown level and experience on by points at once, with one level-up banner.
    void skipExpPoints(int points);
    void updateExpDisplay(int needed);
    engine::Node* screenLayer() const;
    engine::MenuItem* menuItem(int index) const;

    engine::Label* moneyLabel_ = nullptr;
    int currentLayerNum_ = 0;
    int nextLayerNum_ = 0;
    int awaitedLayerNum_ = 0;
    bool isButtleLocked_ = false;
    int dispMoney_ = 0;
    int dispExp_ = 0;
    // The level the label shows; it catches up with the saved level as the count goes.
    int shownLevel_ = 0;
    int moneyStep_ = 1;
    bool hdScreen_ = false;
    // Experience points scheduled and not yet counted.
    int pendingExpPoints_ = 0;
    // Where the level number rests between jumps.
    engine::Vec2 levelLabelRest_;
};
