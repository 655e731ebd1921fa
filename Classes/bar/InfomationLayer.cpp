/*
 * Builds the bar, switches the screen under it, and counts money, experience and levels on its
 * readouts. A switch goes from navigate through moveLayerAnimation, which lets the leaving screen
 * finish its exit, to moveLayerAnimation2, which puts the next screen under the same tag. Money
 * and experience are handed to Wallet first; delayed, tagged steps then move the shown figures, so
 * these can differ from the saved ones while a count runs. finishCountsNow ends such counts early.
 * Screens are numbered from 1, but their buttons are tagged from 0.
 */
#include "InfomationLayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "BarBadges.h"
#include "BarButtons.h"
#include "BarReadouts.h"
#include "LevelTable.h"
#include "LevelUpBanners.h"
#include "LevelUpCelebration.h"
#include "Localize.h"
#include "NavigationScreens.h"
#include "PopupWindow.h"
#include "RecordsListTag.h"
#include "SaveData.h"
#include "Screen.h"
#include "ScreenUnderBar.h"
#include "Sound.h"
#include "Wallet.h"
#include "engine/action/Actions.h"
#include "engine/core/Arithmetic.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kAtlas = "info-button.plist";
constexpr const char* kTopBarFrame = "infoLayer-bg.png";
constexpr const char* kLockFrame = "button2-lock.png";

constexpr const char* kBottomPanelKey = "infoBG";
constexpr const char* kBottomPanelDefault = "non-ad-underbord-en.png";

// A button whose screen is still being fetched breathes, half a second in and out, until it opens.
constexpr float kAwaitPulseSeconds = 0.5f;
constexpr uint8_t kAwaitPulseOpacity = 110;
constexpr uint8_t kOpaque = 255;
constexpr const char* kAwaitKey = "awaitScreenPictures";

// Height of the red band behind the top bar.
constexpr float kTopBandHeight = 90;
// Above the buttons at 0, the lock at 1 and the badges at 2, so the panel is drawn over them where
// they overlap.
constexpr int kBottomPanelZOrder = 20;

// Money counting: up to 50 steps 0.05 s apart up, 0.01 s apart down.
constexpr int kMoneyUpSteps = 50;
constexpr float kMoneyUpInterval = 0.05f;
constexpr float kMoneyDownInterval = 0.01f;
constexpr float kSaleExpInterval = 0.02f;
// The most points one count shows one by one (200 s of a sale's count); any sale or expansion in the item
// lists stays far below it.
constexpr int kMostCountedExpPoints = 10000;

// Action tags of the counting steps, so a count can be finished before the process may end.
constexpr int kMoneyStepTag = 9001;
constexpr int kExpStepTag = 9002;

// A payment is counted in coarser steps as it grows, to keep the count short: 999 takes 999 steps
// of 1, 1000 takes 100 steps of 10, and 10000 takes 100 steps of 100.
int moneyStepFor(int amount) {
    if (amount <= 999) return 1;
    if (amount <= 9999) return 10;
    return 100;
}

std::string number(int value) {
    return std::to_string(value);
}

// A screen that does not derive from ScreenUnderBar is left alone, as it has no use for the bar.
void handOver(engine::Node& screen, InfomationLayer& bar) {
    if (auto* under = dynamic_cast<ScreenUnderBar*>(&screen)) under->setInfomationLayer(&bar);
}

}  // namespace

Ptr<engine::Scene> InfomationLayer::sceneWith(Ptr<engine::Node> screen, int barZOrder) {
    Ptr<engine::Scene> scene = engine::Scene::create();
    // A missing screen gives no scene at all, while a bar that could not be made still gives a
    // scene with the screen alone.
    if (!scene || !screen) return nullptr;
    scene->addChild(screen, kScreenLayerZOrder, kScreenLayerTag);
    if (Ptr<InfomationLayer> bar = create()) {
        // The tags given here are how screenLayer and runningBar find the two again, whatever
        // z-order the bar is given.
        scene->addChild(bar, barZOrder, kInfomationLayerTag);
        handOver(*screen, *bar);
    }
    return scene;
}

Ptr<InfomationLayer> InfomationLayer::create() {
    return engine::makeInit<InfomationLayer>();
}

InfomationLayer::~InfomationLayer() = default;

bool InfomationLayer::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::instance();
    const engine::Size win = director.winSize();
    const float w = win.width, h = win.height;

    dispMoney_ = 0;
    dispExp_ = 0;
    isButtleLocked_ = false;
    moneyStep_ = 1;
    hdScreen_ = Screen::isHD();
    // The frames are loaded ahead of the sprites made by frame name further down.
    director.spriteFrameCache().addSpriteFramesWithFile(kAtlas);
    const int level = SaveData::loadInt(SaveData::kLevel);
    // Set before setMotherNumber is called below, which looks up the need of this level.
    shownLevel_ = level;

    auto bottom = engine::Sprite::create(Localize::LocalizedString(kBottomPanelKey, kBottomPanelDefault));
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(w / 2, 0);
    addChild(bottom, kBottomPanelZOrder);

    // The band is as tall as the screen but raised to h - 90, so its lowest 90 units show and the
    // rest lies beyond the top edge.
    auto band = engine::LayerColor::create({255, 0, 0, 255}, w, h);
    band->setPosition(0, h - kTopBandHeight);
    addChild(band);

    auto topBar = engine::Sprite::createWithSpriteFrameName(kTopBarFrame);
    const float t = topBar->contentSize().height;
    topBar->setPosition(w / 2, h - t / 2);
    addChild(topBar);

    currentLayerNum_ = SaveData::loadInt(SaveData::kLayerNum);

    const std::vector<Ptr<engine::MenuItem>> items = BarButtons::addTo(
        *this, w,
        {[this] { goMainLayer(); }, [this] { goshop(); }, [this] { goInfoLayer(); }, [this] { showAd(); }});
    engine::Node* menu = getChildByTag(kMenuTag);
    if (currentLayerNum_ == 1) items[0]->selected();

    const bool tutorialDone = SaveData::loadBool(SaveData::kTutorial1);
    // Below the unlock level the second button carries a lock picture, and navigate answers it
    // with a notice. Until the tutorial is done the lock is hidden together with the menu;
    // returnTutorial shows both.
    if (level <= kExpansionUnlockLevel - 1) {
        isButtleLocked_ = true;
        auto lock = engine::Sprite::createWithSpriteFrameName(kLockFrame);
        lock->setPosition(items[1]->position());
        addChild(lock, 1, kLockTag);
        if (!tutorialDone) lock->setVisible(false);
    }

    BarBadges::addTo(*this, items);
    if (!tutorialDone) menu->setVisible(false);

    dispExp_ = SaveData::loadInt(SaveData::kExp);
    // This and the next check correct the shown count and leave the saved value as it is.
    if (dispExp_ < 0) {
        engine::logWarningOnce(std::string("InfomationLayer: saved \"") + SaveData::kExp +
                               "\" is negative; counting from 0");
        dispExp_ = 0;
    }
    const int needed = setMotherNumber();
    // A level never holds more than it needs: the next point levels up.
    if (needed > 0 && dispExp_ >= needed) {
        engine::logWarningOnce(std::string("InfomationLayer: saved \"") + SaveData::kExp + "\" " +
                               std::to_string(dispExp_) + " is more than the level needs; counting from " +
                               std::to_string(needed - 1));
        dispExp_ = needed - 1;
    }
    const BarReadouts::Shown shown = BarReadouts::addTo(
        *this, {level, dispExp_, needed, SaveData::loadInt(SaveData::kMoney), hdScreen_, t});
    // Kept for later counts: the label to write money to, and the place finishLevelJump puts the
    // level number back to.
    moneyLabel_ = shown.money;
    levelLabelRest_ = shown.levelRest;
    return true;
}

InfomationLayer* InfomationLayer::ifRunning(const Ptr<InfomationLayer>& bar) {
    BarFace* shown = BarFace::ifShowing(bar.get());
    return shown ? &shown->infomationLayer() : nullptr;
}

InfomationLayer* InfomationLayer::runningBar() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    return scene->childByTag<InfomationLayer>(kInfomationLayerTag);
}

// Looked up anew each time because a switch replaces the node under this tag. It is null without a
// running scene, or when the next screen could not be built.
engine::Node* InfomationLayer::screenLayer() const {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? scene->getChildByTag(kScreenLayerTag) : nullptr;
}

// The index starts at 0, so callers pass the screen number less one.
engine::MenuItem* InfomationLayer::menuItem(int index) const {
    engine::Node* menu = getChildByTag(kMenuTag);
    return menu ? menu->childByTag<engine::MenuItem>(index) : nullptr;
}

// ---- Navigation ----

void InfomationLayer::goMainLayer() {
    navigate(1);
}
void InfomationLayer::goshop() {
    navigate(2);
}
void InfomationLayer::goInfoLayer() {
    navigate(3);
}
void InfomationLayer::showAd() {
    navigate(4);
}

void InfomationLayer::navigate(int layerNum) {
    // currentLayerNum_ changes as soon as a switch starts, so a second tap on the same button
    // during the switch ends here too and just bounces the button.
    if (currentLayerNum_ == layerNum) {
        if (engine::MenuItem* item = menuItem(layerNum - 1)) {
            item->selected();
            menuSelectiedAction(item);
        }
        return;
    }
    if (isSwitching()) return;
    // A list laid over the screen keeps it: the recipe chooser can open under a finger already on the bar,
    // and a switch then would leave the list over the next screen.
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene && scene->getChildByTag(RecordsList::kTag)) return;
    if (layerNum == 2 && isButtleLocked_) {
        showLockedNotice();
        return;
    }
    const NavigationScreen* target = NavigationScreens::find(layerNum);
    if (!target) {
        engine::logWarningOnce("InfomationLayer: there is no screen " + number(layerNum) +
                               "; staying on screen " + number(currentLayerNum_));
        return;
    }
    // The screen's pictures are still being fetched: the current screen stays, and awaitScreen
    // calls navigate again once they are there.
    if (NavigationScreens::isArriving(*target)) {
        awaitScreen(layerNum);
        return;
    }
    stopAwaiting();
    // The order matters from here on. The delayed swap reads nextLayerNum_, while
    // moveLayerAnimation and setMenuAction still read currentLayerNum_ as the screen being left,
    // so that one changes after both.
    nextLayerNum_ = layerNum;
    moveLayerAnimation();
    setMenuAction(layerNum);
    currentLayerNum_ = layerNum;
    buttonSound();
}

void InfomationLayer::awaitScreen(int layerNum) {
    // A further tap on the awaited button changes nothing, while a tap on another button whose
    // screen is arriving moves the wait to that one.
    if (awaitedLayerNum_ == layerNum) return;
    stopAwaiting();
    awaitedLayerNum_ = layerNum;
    if (engine::MenuItem* item = menuItem(layerNum - 1)) {
        auto pulse = engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeTo::create(kAwaitPulseSeconds, kAwaitPulseOpacity),
                                      engine::FadeTo::create(kAwaitPulseSeconds, kOpaque)}));
        pulse->setTag(kAwaitPulseTag);
        item->runAction(pulse);
    }
    schedule(
        [this](float) {
            const NavigationScreen* target = NavigationScreens::find(awaitedLayerNum_);
            if (target && NavigationScreens::isArriving(*target)) return;
            // Copied first, because stopAwaiting sets the number back to 0. navigate then makes
            // all its checks again, so a screen that arrives while a list lies open is not opened,
            // and the wait is over.
            const int arrived = awaitedLayerNum_;
            stopAwaiting();
            navigate(arrived);
        },
        0, kAwaitKey);
}

void InfomationLayer::stopAwaiting() {
    // Zero means that no screen is awaited, so calling this without a wait does nothing.
    if (!awaitedLayerNum_) return;
    if (engine::MenuItem* item = menuItem(awaitedLayerNum_ - 1)) {
        item->stopActionByTag(kAwaitPulseTag);
        // The pulse may be stopped anywhere between 110 and 255, so full opacity is set by hand.
        item->setOpacity(kOpaque);
    }
    unschedule(kAwaitKey);
    awaitedLayerNum_ = 0;
}

void InfomationLayer::showLockedNotice() {
    // One notice at a time: taps while it shows add nothing.
    if (getChildByTag(kLockedNoticeTag)) return;
    Ptr<PopupWindow> notice = PopupWindow::create();
    notice->showLockedNotice(kExpansionUnlockLevel);
    addChild(notice, kPopupZOrder, kLockedNoticeTag);
}

void InfomationLayer::setMenuAction(int layerNum) {
    if (engine::MenuItem* item = menuItem(layerNum - 1)) {
        item->selected();
        // The two moves cancel out, so the button lands where it stood.
        item->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.05f, {0, 10}), engine::MoveBy::create(0.05f, {0, -10})}));
    }
    // Relies on currentLayerNum_ still naming the old screen when navigate calls this.
    if (engine::MenuItem* leaving = menuItem(currentLayerNum_ - 1)) leaving->unselected();
}

void InfomationLayer::menuSelectiedAction(engine::Node* item) {
    if (!item) return;
    item->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.05f, 0.9f), engine::ScaleTo::create(0.02f, 1.02f),
                                  engine::ScaleTo::create(0.02f, 1.0f)}));
}

// Starts the leaving screen's exit and puts off the swap by that screen's own delay. An unknown
// leaving screen has no exit, so its delay stays 0.
void InfomationLayer::moveLayerAnimation() {
    float delay = 0;
    if (const NavigationScreen* leaving = NavigationScreens::find(currentLayerNum_)) {
        delay = leaving->switchDelay;
        engine::Node* layer = screenLayer();
        // The leaving screen stays drawn through its exit but answers no touch: a dialog or list opened
        // from it now would be left over the next screen, or take the screen's tag from under the switch.
        if (layer) layer->setIgnoresTouches(true);
        if (layer && leaving->removeAnimation) leaving->removeAnimation(layer);
    }
    auto step = engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([this] { moveLayerAnimation2(); })});
    // The tag sets the pending swap apart from the bar's other actions, the money and experience
    // steps among them.
    step->setTag(kSwitchActionTag);
    runAction(step);
}

// Removes the old screen before building the next, so the shared tag names one screen at a time.
// If building fails the error is logged and the bar stands without a screen.
void InfomationLayer::moveLayerAnimation2() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    scene->removeChildByTag(kScreenLayerTag, true);
    if (const NavigationScreen* target = NavigationScreens::find(nextLayerNum_)) {
        if (Ptr<engine::Node> layer = target->create(*this)) {
            // The screen gets the bar before it joins the scene, so it already knows it when it
            // enters.
            handOver(*layer, *this);
            scene->addChild(layer, kScreenLayerZOrder, kScreenLayerTag);
        } else {
            engine::logError("InfomationLayer: screen " + number(nextLayerNum_) + " could not be built");
        }
    }
    nextLayerNum_ = 0;
}

void InfomationLayer::buttonSound() {
    Sound::playerEffect(Sound::kInfoButton);
}

// ---- Lock, tutorial and badges ----

void InfomationLayer::inviInfoButton() {
    for (int tag : {kMenuTag, kLockTag, kExpansionBadgeTag, kShopBadgeTag, kOtherMenuBadgeTag})
        if (engine::Node* child = getChildByTag(tag)) child->setVisible(!child->isVisible());
}

void InfomationLayer::returnTutorial() {
    if (engine::Node* menu = getChildByTag(kMenuTag)) menu->setVisible(true);
    if (engine::Node* lock = getChildByTag(kLockTag)) lock->setVisible(true);
}

// Both parts are needed: the flag lets navigate through to screen 2, and the lock picture goes
// from the button.
void InfomationLayer::reliefRockButton() {
    isButtleLocked_ = false;
    removeChildByTag(kLockTag, true);
}

void InfomationLayer::showPochi(int kind) {
    BarBadges::show(*this, kind);
}

void InfomationLayer::pochiCallFunc(engine::Node* badge) {
    BarBadges::pulse(badge);
}

void InfomationLayer::removePochi(int kind) {
    BarBadges::remove(*this, kind);
}

// ---- Money ----

void InfomationLayer::scheduleStep(float delay, int actionTag, std::function<void()> callback) {
    auto step = engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(callback))});
    step->setTag(actionTag);
    runAction(step);
}

int InfomationLayer::stopStepsTagged(int actionTag) {
    int stopped = 0;
    // Many steps share one tag and are stopped one by one, so the loop goes on until none is
    // found. The result tells the caller whether a count was still running.
    while (getActionByTag(actionTag)) {
        stopActionByTag(actionTag);
        ++stopped;
    }
    return stopped;
}

void InfomationLayer::addMoney(int amount) {
    if (amount < 0) {
        engine::logWarning("InfomationLayer: addMoney asked to add " + number(amount) + "; ignored");
        return;
    }
    amount = Wallet::earnMoney(amount);  // at the top of int the count ends there
    const int total = Wallet::money();
    // The label counts the last 50 units of a big amount and all of a small one, so it never shows less
    // than the money held before.
    const int steps = std::min(amount, kMoneyUpSteps);
    dispMoney_ = total - steps;
    // Nothing was added, either because 0 was asked for or because the money is already at its
    // limit; the label is simply set to the saved amount.
    if (steps == 0) {
        callBackAddMoney2();
        return;
    }
    for (int i = 1; i <= steps; ++i) {
        const float delay = kMoneyUpInterval * static_cast<float>(i);
        if (i < steps) {
            scheduleStep(delay, kMoneyStepTag, [this] { callBackAddMoney(); });
        } else {
            // The last step also writes the saved money, so the label ends on the right amount
            // even if another count ran at the same time.
            scheduleStep(delay, kMoneyStepTag, [this] {
                callBackAddMoney();
                callBackAddMoney2();
            });
        }
    }
}

void InfomationLayer::callBackAddMoney() {
    dispMoney_ = engine::saturatingAdd(dispMoney_, 1);
    if (moneyLabel_) moneyLabel_->setString(number(dispMoney_));
}

void InfomationLayer::callBackAddMoney2() {
    if (moneyLabel_) moneyLabel_->setString(number(SaveData::loadInt(SaveData::kMoney)));
}

void InfomationLayer::subMoney(int amount) {
    if (amount < 0) {
        engine::logWarning("InfomationLayer: subMoney asked to take " + number(amount) + "; ignored");
        return;
    }
    // Read before paying, because the first count starts from the money held until then.
    const int saved = Wallet::money();
    if (!Wallet::pay(amount)) {
        engine::logWarning("InfomationLayer: subMoney asked to take " + number(amount) + " of " +
                           number(saved) + "; refused");
        return;
    }
    // init leaves dispMoney_ at 0, so without this a first payment would count down from 0.
    if (dispMoney_ == 0) dispMoney_ = saved;
    moneyStep_ = moneyStepFor(amount);
    // The division drops the remainder: 1234 in steps of 10 makes 123 steps, which take off 1230.
    // The last step then shows the saved amount, the missing 4 included. A payment of 0 schedules
    // no step.
    const int steps = amount / moneyStep_;
    for (int i = 1; i <= steps; ++i) {
        const float delay = kMoneyDownInterval * static_cast<float>(i);
        if (i < steps) {
            scheduleStep(delay, kMoneyStepTag, [this] { callBackSubMoney(); });
        } else {
            scheduleStep(delay, kMoneyStepTag, [this] {
                callBackSubMoney();
                callBackSubMoney2();
            });
        }
    }
}

void InfomationLayer::callBackSubMoney() {
    dispMoney_ = engine::saturatingAdd(dispMoney_, -moneyStep_);
    if (moneyLabel_) moneyLabel_->setString(number(dispMoney_));
}

void InfomationLayer::callBackSubMoney2() {
    if (moneyLabel_) moneyLabel_->setString(number(SaveData::loadInt(SaveData::kMoney)));
}

// ---- Experience and levels ----

void InfomationLayer::caluPoint(int points) {
    addExp(points, kSaleExpInterval);
}

// Saves the final level and experience first, then lets the shown figures catch up point by point.
// Leaving the game in the middle of a count therefore loses no points.
void InfomationLayer::addExp(int points, float interval) {
    if (points <= 0) return;
    saveWhereCountEnds(points);
    if (points > kMostCountedExpPoints) {
        // The label jumps over what lies beyond a long count, so a damaged or huge amount costs no more
        // than a long sale; the levels and their rewards were saved above.
        skipExpPoints(points - kMostCountedExpPoints);
        points = kMostCountedExpPoints;
    }
    // Added to what is left, since an earlier count may still be running. countExpPoint takes one
    // off for each point.
    pendingExpPoints_ = engine::saturatingAdd(pendingExpPoints_, points);
    for (int i = 1; i <= points; ++i) {
        const float delay = interval * static_cast<float>(i);
        if (i < points) {
            scheduleStep(delay, kExpStepTag, [this] { callBackSeekExp(); });
        } else {
            scheduleStep(delay, kExpStepTag, [this] {
                callBackSeekExp();
                callBackSeekExp2();
            });
        }
    }
}

// Moves the shown level and experience straight to where the points lead. The saving was done in
// addExp before this is called.
void InfomationLayer::skipExpPoints(int points) {
    const LevelTable::Progress to = LevelTable::addExperience({shownLevel_, dispExp_}, points);
    if (to.level > shownLevel_) {
        // One level-up for the whole jump: its banner, and the rewards of the level it lands on.
        finishLevelJump();
        // One short of the goal, because addLevel adds 1 itself: going from level 3 to 7, this
        // sets 6 and addLevel shows 7.
        shownLevel_ = to.level - 1;
        addLevel();
    }
    dispExp_ = to.exp;
    updateExpDisplay(setMotherNumber());
}

void InfomationLayer::saveWhereCountEnds(int points) {
    // What the levels reached put within reach is saved with them; the banners come as the label counts.
    Wallet::earnExperience(points);
}

int InfomationLayer::setMotherNumber() const {
    return LevelTable::experienceNeeded(shownLevel_);
}

void InfomationLayer::updateExpDisplay(int needed) {
    if (auto* text = childByTag<engine::Label>(kExpTextTag))
        text->setString(BarReadouts::expText(dispExp_, needed));
    if (auto* bar = childByTag<engine::ProgressTimer>(kExpBarTag))
        bar->setPercentage(static_cast<float>(BarReadouts::percentOf(dispExp_, setMotherNumber())));
}

// Counts one point into the shown level. With a need of 10, the point that makes 10 starts the
// level-up and sets the count back to 0. When immediate is true the level number's jump is cut
// short, so the new level holds at once for the next point.
void InfomationLayer::countExpPoint(bool immediate) {
    if (pendingExpPoints_ > 0) --pendingExpPoints_;
    ++dispExp_;
    const int needed = setMotherNumber();
    if (dispExp_ >= needed) {
        levelupAction();
        if (immediate) finishLevelJump();
        dispExp_ = 0;
        if (auto* bar = childByTag<engine::ProgressTimer>(kExpBarTag)) bar->setPercentage(0);
    }
    // Until the jump has saved the new level, the points still count against the old level's need.
    updateExpDisplay(immediate ? setMotherNumber() : needed);
}

void InfomationLayer::callBackSeekExp() {
    countExpPoint(false);
}

void InfomationLayer::callBackSeekExp2() {
    // The experience the count ends at was saved when it began.
    if (auto* bar = childByTag<engine::ProgressTimer>(kExpBarTag))
        bar->setPercentage(static_cast<float>(BarReadouts::percentOf(dispExp_, setMotherNumber())));
}

void InfomationLayer::levelupAction() {
    // The jump takes 0.175 s and ends with addLevel, so the level changes after the hop and not at
    // the threshold. At 0.02 s a point, a sale can count eight more points in that time. A jump
    // under way is not started again.
    engine::Node* label = getChildByTag(kLevelLabelTag);
    if (!label || label->getActionByTag(kLevelJumpActionTag)) return;
    auto jump = engine::Sequence::create(
        {engine::MoveBy::create(0.1f, {0, 30}), engine::MoveBy::create(0.05f, {0, -40}),
         engine::MoveBy::create(0.025f, {0, 10}), engine::CallFunc::create([this] { addLevel(); })});
    jump->setTag(kLevelJumpActionTag);
    label->runAction(jump);
}

void InfomationLayer::finishLevelJump() {
    engine::Node* label = getChildByTag(kLevelLabelTag);
    // Without a jump under way there is no level-up to complete, so calling this at other times
    // changes nothing.
    if (!label || !label->getActionByTag(kLevelJumpActionTag)) return;
    label->stopActionByTag(kLevelJumpActionTag);
    // The jump may be stopped in mid-air, so the label is put back to its resting place. Stopping
    // also drops the jump's closing call, which is why addLevel is called here.
    label->setPosition(levelLabelRest_);
    addLevel();
}

// Raises the shown level by one and brings up all that goes with it: the level-up banner and
// celebration, then new recipes, a trophy and, at the unlock level, the opened expansion.
void InfomationLayer::addLevel() {
    const int level = engine::saturatingAdd(shownLevel_, 1);
    if (auto* label = childByTag<engine::Label>(kLevelLabelTag)) {
        label->setString(number(level));
        shownLevel_ = level;
        // Saved already when the count began; a level-up from elsewhere is saved here.
        Wallet::reachLevel(level);
    }
    engine::Node* screen = screenLayer();
    // Worked out before reliefRockButton clears the lock flag, so the level-up banner can be told
    // that this level opens the expansion.
    const bool opensExpansion = level == kExpansionUnlockLevel && isButtleLocked_;
    const bool bannerBuilt = LevelUpBanners::showLevelUp(screen, level, opensExpansion);
    LevelUpCelebration::show(screen, level, !bannerBuilt);
    judgeAddNewRecipi(level);
    judgeAddNewTrophy(level);
    // The lock flag keeps the unlocking to one time: reliefRockButton clears it, so reaching this
    // level with the button already open shows no such banner.
    if (level == kExpansionUnlockLevel && isButtleLocked_) {
        reliefRockButton();
        LevelUpBanners::showExpansionUnlocked(screen, *this);
    }
}

void InfomationLayer::judgeAddNewRecipi(int level) {
    // A level that brings no recipes gets no banner.
    if (Wallet::listRecipesOfLevel(level).empty()) return;
    LevelUpBanners::showRecipesForSale(screenLayer(), *this);
}

void InfomationLayer::judgeAddNewTrophy(int level) {
    // A negative result means that no trophy was awarded, so there is nothing to announce.
    if (Wallet::awardLevelTrophy(level) < 0) return;
    LevelUpBanners::showTrophy(screenLayer(), *this);
}

// ---- Finishing counts before the process may end ----

void InfomationLayer::finishPendingCounts() {
    // Applies to the bar in the running scene; without one there is nothing to finish.
    if (InfomationLayer* bar = runningBar()) bar->finishCountsNow();
}

void InfomationLayer::finishCountsNow() {
    if (stopStepsTagged(kMoneyStepTag) > 0) {
        // The shown figure is moved to the saved one as well as the label, so a later payment
        // counts from the right amount.
        dispMoney_ = SaveData::loadInt(SaveData::kMoney);
        callBackAddMoney2();
    }
    // A threshold crossed a moment ago: its level is saved before the remaining points count.
    finishLevelJump();
    const int stoppedSteps = stopStepsTagged(kExpStepTag);
    // Copied because countExpPoint lowers pendingExpPoints_ as it goes, which would end the loop
    // halfway. If 12 of 30 points have been counted, the 18 left are counted here at once, with
    // the level-ups they bring.
    const int points = pendingExpPoints_;
    for (int i = 0; i < points; ++i) countExpPoint(true);
    pendingExpPoints_ = 0;
    if (stoppedSteps > 0 || points > 0) callBackSeekExp2();
}
