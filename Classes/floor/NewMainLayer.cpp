#include "NewMainLayer.h"

#include "FloorFurnishings.h"
#include "FloorOpening.h"
#include "FloorPrefetch.h"
#include "FloorTutorial.h"
#include "InfomationLayer.h"
#include "MyChara.h"
#include "NativeCodeController.h"
#include "PanBoard.h"
#include "PanImageSprite.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "ShareButton.h"
#include "Sound.h"
#include "TrayLayout.h"
#include "TrayProgress.h"
#include "Wallet.h"
#include "engine/action/Actions.h"
#include "engine/core/Arithmetic.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/services/Clock.h"

using engine::Vec2;
using SceneAccess::winSize;

namespace {

constexpr const char* kAtlases[] = {"buttons.plist", "door-animation.plist", "PanBord.plist",
                                    "pan-sprite.plist", "dougu.plist"};

// Furnishings and tools.

// The board hangs under the bread, a little left of it.
constexpr Vec2 kBordOffset{-15, -60};
constexpr int kRaisedBordItem = PanBoard::kRaisedItem;
constexpr float kRaisedBordOffsetY = -45;
// A title held back while the app returns from the background.
constexpr const char* kHeldBackTitle = "";
constexpr float kHeldBackTitleDelay = 3;

// Trays.
constexpr int kTrayMenuZOrder = 4;

// The sign board's slide.
constexpr float kSignSlideSeconds = 0.2f;

// Sales found while away are announced and paid after these delays.
constexpr float kPayoutDelay = 3;
constexpr float kForegroundSummaryDelay = 3;
constexpr const char* kPayoutKey = "payPendingSales";
constexpr const char* kForegroundSummaryKey = "showPendingSales";

std::int64_t now() {
    return engine::Clock::now();
}

std::int64_t secondsSince(const char* key) {
    return GameRules::secondsAway(SaveData::loadTime(key), now());
}

}  // namespace

// ---- Scene, lifetime and furnishings ----

engine::Ptr<engine::Scene> NewMainLayer::scene() {
    SaveData::saveInt(SaveData::kLayerNum, kFloorLayerNum);
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (!scene) return nullptr;
    engine::Ptr<InfomationLayer> bar = InfomationLayer::create();
    if (bar) {
        bar->setVisible(false);
        scene->addChild(bar, InfomationLayer::kInfomationLayerZOrder, InfomationLayer::kInfomationLayerTag);
    }
    engine::Ptr<NewMainLayer> floor = create();
    if (!floor) return nullptr;
    floor->setInfomationLayer(bar.get());
    scene->addChild(floor, InfomationLayer::kScreenLayerZOrder, InfomationLayer::kScreenLayerTag);
    if (engine::Ptr<Sound> sound = Sound::create()) scene->addChild(sound, kSoundZOrder, kSoundTag);
    return scene;
}

engine::Ptr<NewMainLayer> NewMainLayer::create() {
    return engine::makeInit<NewMainLayer>();
}

bool NewMainLayer::init() {
    if (!Layer::init()) return false;
    for (const char* atlas : kAtlases)
        engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(atlas);
    tutorialDone_ = SaveData::loadBool(SaveData::kTutorial1);

    const engine::Size win = winSize();
    const bool hd = Screen::isHD();
    for (int t = 0; t < kTrayCount; ++t)
        trayPositions_[static_cast<size_t>(t)] = TrayLayout::breadSpot(t, win, hd);
    placeFurnishings();

    if (!SaveData::loadBool(SaveData::kIsEndGame)) {
        startFloor();
        return true;
    }
    addOpeningNodes();
    // A new player is led in by the letter, which opens the door when it has been read.
    if (tutorialDone_)
        initAnimateStart0();
    else
        FloorTutorial::starttutorial(*this);
    return true;
}

NewMainLayer::~NewMainLayer() = default;

// Leaving the scene (another screen, or the whole run ending) keeps the trays' progress and the time, so the
// next floor catches up from here.
void NewMainLayer::onExit() {
    saveTrayProgress();
    SaveData::saveTime(SaveData::kPreviousMainLayerTime, now());
    SaveData::saveBool(SaveData::kRemoveNewMainLayer, true);
    engine::Layer::onExit();
}

void NewMainLayer::saveTrayProgress() const {
    for (int t = 0; t < kTrayCount; ++t) {
        if (const auto* pan = childByTag<PanImageSprite>(panTag(t))) pan->keepFinishBehindClock();
        if (!ovens_.tray(t).baking) continue;
        const engine::ProgressTimer* bar = TrayProgress::bar(*this, t);
        Ovens::saveProgress(t, bar ? bar->percentage() : ovens_.tray(t).progress);
    }
}

bool NewMainLayer::showsAsScreen() const {
    return SceneAccess::showsUnder(*this, InfomationLayer::kScreenLayerTag) && !(bar_ && bar_->isSwitching());
}

std::string NewMainLayer::returnDeskName() {
    return FloorFurnishings::returnDeskName();
}

std::string NewMainLayer::returnKamaName() {
    return FloorFurnishings::returnKamaName();
}

std::string NewMainLayer::returnTrayName() {
    return FloorFurnishings::returnTrayName();
}

std::string NewMainLayer::returnYukaName() {
    return FloorFurnishings::returnYukaName();
}

std::string NewMainLayer::returnKabeName() {
    return FloorFurnishings::returnKabeName();
}

std::string NewMainLayer::returnDouguName(int n) {
    return FloorFurnishings::returnDouguName(n);
}

void NewMainLayer::placeFurnishings() {
    // The figures are the floor's children, so the floor outlives their phone calls.
    MyChara::PhoneScene phone;
    phone.show = [this](Vec2 at, int kind, bool withScreen) {
        if (!SceneAccess::showsUnder(*this, InfomationLayer::kScreenLayerTag)) return false;
        if (withScreen) ShareButton::setCharaAndKeitai(*this);
        ShareButton::setAdButton(*this, at, kind);
        return true;
    };
    phone.end = [this](bool withScreen) {
        if (!SceneAccess::showsUnder(*this, InfomationLayer::kScreenLayerTag)) return;
        if (withScreen) ShareButton::endKeitaiAction(*this);
        ShareButton::removeAdButton(*this);
    };
    FloorFurnishings::placeOn(*this, {kSignBoardTag, kShopkeeperTag, kSecondShopkeeperTag}, phone);
}

void NewMainLayer::startAnimation() {
    if (Node* sign = getChildByTag(kSignBoardTag))
        sign->runAction(engine::MoveBy::create(kSignSlideSeconds, {winSize().width, 0}));
}

void NewMainLayer::removeAnimation() {
    if (Node* sign = getChildByTag(kSignBoardTag))
        sign->runAction(engine::MoveBy::create(kSignSlideSeconds, {-winSize().width, 0}));
}

void NewMainLayer::setStartPositon() {
    if (Node* sign = getChildByTag(kSignBoardTag))
        sign->setPosition(sign->boundingBox().size.width / 2 - winSize().width, sign->position().y);
}

void NewMainLayer::startFloor() {
    setTouchEnabled(true);
    initPanPositon();
    scheduleUpdate();
    startAnimation();
    FloorPrefetch::start(*this);
    // A new player gets the share button when the tutorial is complete.
    if (tutorialDone_) ShareButton::initTweetButton(*this);
}

void NewMainLayer::addOpeningNodes() {
    FloorOpening::addNodes(*this);
}

void NewMainLayer::initAnimateStart0() {
    if (doorOpened_) return;
    // Past the tutorial a tap opens the door at once; a new player's first opening plays out.
    auto opened = [this] { initAnimateStart3(); };
    if (tutorialDone_ ? FloorOpening::playSkippable(*this, opened) : FloorOpening::play(*this, opened))
        doorOpened_ = true;
}

void NewMainLayer::initAnimateStart3() {
    if (InfomationLayer* bar = getInfomationLayer()) bar->setVisible(true);
    NativeExt::NativeCodeController::hideAst();
    if (!tutorialDone_) {
        startAnimation();
        scheduleUpdate();
        for (MyChara* figure : {shopkeeper(), shopkeeperFront()})
            if (figure) figure->nomalAction1();
        FloorTutorial::starttutorial4(*this);
    } else {
        startFloor();
    }
    // The music starts here only, so it starts once per launch and plays on across screens.
    Sound::playerBackBGM(Sound::kMainBGM);
}

// ---- Trays ----

void NewMainLayer::startTimerUpdate(int t) {
    const bool wasBaking = isSetTimers();
    if (!Ovens::validTray(t)) {
        engine::logWarning("NewMainLayer: " + std::to_string(t) + " is no tray to bake on");
        return;
    }
    Vec2 point;
    if (Node* menu = getChildByTag(kTrayMenuTag))
        if (Node* item = menu->getChildByTag(t)) {
            item->setVisible(false);
            point = item->position();
        }
    ovens_.start(t);
    setTimer(point, t);
    if (!wasBaking) {
        ShareButton::removeAdButton(*this);
        ShareButton::endKeitaiAction(*this);
        shopkeeperToWork(false);
    }
}

void NewMainLayer::setTimer(Vec2 point, int t) {
    if (SaveData::loadBool(SaveData::kRemoveNewMainLayer)) SaveData::saveBool(SaveData::kIsBackground, false);
    // A new bake starts at 0; a restored one at what the catch-up found, the same figure that judged
    // whether it had finished.
    progressBackground_ = TrayProgress::show(*this, point, t, ovens_.tray(t).progress, ovens_.tray(t).rate);
}

void NewMainLayer::showTimeLeft(int t) {
    TrayProgress::showTimeLeft(*this, t, ovens_.tray(t).rate);
}

void NewMainLayer::removeTrayProgress(int t) {
    TrayProgress::remove(*this, t);
}

void NewMainLayer::setMakePanTime() {
    ovens_.refreshRates();
}

void NewMainLayer::panUpdate(float) {
    for (int t = 0; t < kTrayCount; ++t)
        if (ovens_.tray(t).baking) {
            timerUpdate(t);
            showTimeLeft(t);
        }
}

void NewMainLayer::timerUpdate(int t) {
    engine::ProgressTimer* bar = TrayProgress::bar(*this, t);
    if (!bar) return;
    const bool done = ovens_.advanceFrame(t, bar->percentage());
    bar->setPercentage(ovens_.tray(t).progress);
    if (!done) return;
    _makePan(t);
    removeTrayProgress(t);
}

void NewMainLayer::_makePan(int t) {
    Sound::playerEffect(Sound::kOvenDone);
    setPanflag(Ovens::recipeOn(t), t);
    if (isSetTimers()) return;
    if (MyChara* figure = shopkeeper()) figure->fadeSetPosition(isFullPanonTray() ? 1 : 0);
    stopAllActions();
    restFrontPart();
}

void NewMainLayer::_makePan2(int t, std::int64_t seconds) {
    setPanflag2(Ovens::recipeOn(t), t, seconds);
}

void NewMainLayer::setPanflag(const std::string& name, int t) {
    Ovens::placeBread(t, name, 0);
    addPanImage(t, PanCatalogue::loadShopList());
}

void NewMainLayer::setPanflag2(const std::string& name, int t, std::int64_t seconds) {
    Ovens::placeBread(t, name, seconds);
}

bool NewMainLayer::isSetTimers() const {
    return ovens_.anyBaking();
}

bool NewMainLayer::isFullPanonTray() {
    return Ovens::allTraysFull();
}

void NewMainLayer::initPanPositon() {
    ovens_.load();
    setMakePanTime();
    initMakePanTime();

    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    for (int t = 0; t < kTrayCount; ++t)
        if (SaveData::loadBool(SaveData::panKey(t))) addPanImage(t, list);
    if (!offerWelcomeBack()) initPopUpBuyPans();

    std::vector<engine::Ptr<engine::MenuItem>> items;
    for (int t = 0; t < kTrayCount; ++t) {
        engine::Ptr<engine::MenuItemImage> item = TrayLayout::trayItem(t, winSize(), Screen::isHD());
        trayTouchAreas_[static_cast<size_t>(t)] = TrayLayout::touchArea(*item);
        if (ovens_.tray(t).baking) setTimer(item->position(), t);
        item->setVisible(false);
        items.emplace_back(item);
    }
    for (const char* key : {SaveData::kRemoveNewMainLayer, SaveData::kIsBackground, SaveData::kIsEndGame,
                            SaveData::kSetEndGame})
        SaveData::saveBool(key, false);
    absenceApplied_ = true;
    engine::Ptr<engine::Menu> menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kTrayMenuZOrder, kTrayMenuTag);

    if (isSetTimers()) {
        shopkeeperToWork(true);
    } else if (MyChara* figure = shopkeeper()) {
        shopkeeperRoutine(*figure);
    }
}

void NewMainLayer::initMakePanTime() {
    std::int64_t seconds = 0;
    if (SaveData::loadBool(SaveData::kRemoveNewMainLayer) || SaveData::loadBool(SaveData::kSetEndGame))
        seconds = secondsSince(SaveData::kPreviousMainLayerTime);
    else if (SaveData::loadBool(SaveData::kIsBackground))
        seconds = secondsSince(SaveData::kPreviousGameTime);
    // Time on another screen is play, not an absence to greet; the app away or closed is.
    const bool awayFromGame =
        SaveData::loadBool(SaveData::kSetEndGame) || SaveData::loadBool(SaveData::kIsBackground);
    awayReport_ = {awayFromGame ? seconds : 0, 0, 0};
    for (int t = 0; t < kTrayCount; ++t)
        if (ovens_.tray(t).baking) initMakePanTimeMethod(t, seconds);
}

void NewMainLayer::initMakePanTimeMethod(int t, std::int64_t seconds) {
    if (!Ovens::validTray(t)) return;
    const Ovens::CatchUp away = ovens_.catchUp(t, seconds, GameRules::kFramesPerSecond,
                                               SaveData::loadInt(SaveData::makePanTimeKey(t)));
    if (away.outcome == Ovens::Away::StillBaking) {
        ovens_.setProgress(t, static_cast<float>(away.percent));
        return;
    }
    ++awayReport_.breadsFinished;
    // The sale is saved before the tray forgets its bake, so no ending of the process can lose it.
    if (away.outcome == Ovens::Away::Sold) {
        ++awayReport_.breadsSold;
        Ovens::recordSoldWhileAway(t);
    } else {
        _makePan2(t, away.secondsPastFull);
    }
    ovens_.finish(t);
}

// ---- Bread on display ----

void NewMainLayer::addPanImage(int t, const PanCatalogue::List& list) {
    const std::string name = SaveData::loadString(SaveData::panImageNameKey(t));
    const std::string image = PanCatalogue::returnPanImageName(name, list);
    const std::string title = PanCatalogue::returnPantitle(name, list).value_or(std::string());
    const int money = PanCatalogue::returnPanMoney(name, list);
    const int sellingTime = PanCatalogue::returnSendTime(name, list);
    const int exp = PanCatalogue::returnPanExp(name, list);
    _setPan(panTag(t), image, title, sellingTime, money, exp);
}

void NewMainLayer::_setPan(int i, const std::string& image, const std::string& title, int sellingTime,
                           int money, int exp) {
    if (i < 1 || i > kTrayCount) return;
    engine::Ptr<PanImageSprite> pan = PanImageSprite::create(image);
    if (!pan) return;
    pan->setTag(i);
    pan->setTimer(sellingTime);
    pan->setBuyMoneyAndGetExp(money, exp);
    // The bread is the floor's child, so the floor outlives its sale.
    pan->setSale([this](int tag, int earned, int points) { showPopUpWindow(tag, earned, points); },
                 [this](int tag, int earned, int points) { showPopUpWindow2(tag, earned, points); });
    const Vec2 at = trayPosition(trayOfPan(i));
    pan->setPosition(at);
    addChild(pan, kPanZOrder, i);

    const int item = SaveData::loadInt(SaveData::kPanNameFlagNum);
    const bool heldBack = SaveData::loadBool(SaveData::kIsBackground);
    engine::Ptr<engine::Sprite> board = setPanBord(heldBack ? kHeldBackTitle : title, item);
    board->setPosition(at.x + kBordOffset.x,
                       at.y + (item == kRaisedBordItem ? kRaisedBordOffsetY : kBordOffset.y));
    addChild(board, kPanBordZOrder, i + kPanBordTagOffset);
    if (heldBack) {
        if (Node* label = board->getChildByTag(kPanBordLabelTag)) label->setVisible(false);
        engine::Node* boardNode = board.get();
        board->runAction(engine::Sequence::create({
            engine::DelayTime::create(kHeldBackTitleDelay),
            engine::CallFunc::create([this, boardNode, title] { returnBackGroundAndroid(boardNode, title); }),
        }));
    }
    if (SaveData::loadBool(SaveData::kRemoveNewMainLayer) || SaveData::loadBool(SaveData::kSetEndGame))
        pan->panImageReturnGame();
}

engine::Ptr<engine::Sprite> NewMainLayer::setPanBord(const std::string& title, int item) {
    return PanBoard::create(title, item);
}

void NewMainLayer::showPopUpWindow(int i, int money, int exp) {
    removeChildByTag(i + kPanBordTagOffset);
    engine::Ptr<PopupWindow> popup = PopupWindow::create();
    if (popup) popup->setPopUpWindowtype(PopupWindow::kBreadSold, money, exp, 0);
    if (auto* previous = childByTag<PopupWindow>(kSalePopupTag)) {
        // The leaving banner gives up its tag, so the next sale finds the new one.
        previous->setTag(kInvalidTag);
        previous->removeLevelPopup();
    }
    if (popup) addChild(popup, kPopupZOrder, kSalePopupTag);
    InfomationLayer* bar = bar_;
    if (!bar) {
        engine::logWarning("NewMainLayer: no information bar to pay a sale; it waits with the pending sales");
        Wallet::addPendingSale(money, exp);
        return;
    }
    bar->addMoney(money);
    bar->caluPoint(exp);
}

void NewMainLayer::showPopUpWindow2(int i, int money, int exp) {
    removeChildByTag(i + kPanBordTagOffset);
    ++awayReport_.breadsSold;
    Wallet::addPendingSale(money, exp);
}

// ---- Catch-up ----

void NewMainLayer::returnBackGround() {
    const std::int64_t seconds = secondsSince(SaveData::kPreviousGameTime);
    awayReport_ = {seconds, 0, 0};
    for (int t = 0; t < kTrayCount; ++t)
        if (SaveData::loadBool(SaveData::panKey(t)))
            if (auto* pan = childByTag<PanImageSprite>(panTag(t))) pan->panImageReturnBackground();

    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    for (int t = 0; t < kTrayCount; ++t) {
        engine::ProgressTimer* bar = TrayProgress::bar(*this, t);
        if (!bar) continue;
        const Ovens::CatchUp away =
            ovens_.catchUp(t, seconds, GameRules::kBackgroundFramesPerSecond, bar->percentage());
        if (away.outcome == Ovens::Away::StillBaking) {
            bar->setPercentage(static_cast<float>(away.percent));
            ovens_.setProgress(t, bar->percentage());
            showTimeLeft(t);
            continue;
        }
        ++awayReport_.breadsFinished;
        if (away.outcome == Ovens::Away::Sold) {
            ++awayReport_.breadsSold;
            Ovens::recordSoldWhileAway(t);
        } else {
            _makePan2(t, away.secondsPastFull);
            addPanImage(t, list);
        }
        ovens_.finish(t);
        removeTrayProgress(t);
    }
    if (!offerWelcomeBack())
        scheduleOnce([this](float) { initPopUpBuyPans(); }, kForegroundSummaryDelay, kForegroundSummaryKey);
    SaveData::saveBool(SaveData::kIsBackground, false);

    if (isSetTimers()) {
        shopkeeperToWork(true);
        return;
    }
    restFrontPart();
    // The shopkeeper's routine starts afresh below, so its phone scene ends here, screen and button.
    ShareButton::removeAdButton(*this);
    ShareButton::endKeitaiAction(*this);
    if (MyChara* figure = shopkeeper()) {
        figure->setSprite(MyChara::kStanding);
        figure->stopAllActions();
        shopkeeperRoutine(*figure);
    }
}

bool NewMainLayer::offerWelcomeBack() {
    WelcomeBackPanel::Report report = awayReport_;
    awayReport_ = {};
    auto* showing = childByTag<WelcomeBackPanel>(WelcomeBackPanel::kTag);
    if (showing) report += showing->report();
    // A new player's tutorial has the floor to itself.
    if (!tutorialDone_ || !WelcomeBackPanel::worthShowing(report, pendingMoney(), pendingExp()))
        return showing != nullptr;
    engine::Ptr<WelcomeBackPanel> panel = WelcomeBackPanel::create(report, [this] { initPopUpBuyPans(); });
    if (!panel) return showing != nullptr;
    if (showing) showing->removeFromParent(true);
    addChild(panel, WelcomeBackPanel::kZOrder, WelcomeBackPanel::kTag);
    return true;
}

void NewMainLayer::initPopUpBuyPans() {
    const int money = pendingMoney();
    const int exp = pendingExp();
    if (money == 0 && exp == 0) return;
    if (money != 0)
        if (engine::Ptr<PopupWindow> popup = PopupWindow::create()) {
            popup->setPopUpWindowtype(PopupWindow::kBreadSold, money, exp, 0);
            addChild(popup, kPopupZOrder);
        }
    scheduleOnce([this](float) { initShowPopUpCallBack(); }, kPayoutDelay, kPayoutKey);
}

void NewMainLayer::initShowPopUpCallBack() {
    InfomationLayer* bar = getInfomationLayer();
    if (!bar) {
        engine::logWarning("NewMainLayer: no information bar; pending sales wait for the next floor");
        return;
    }
    const int money = pendingMoney();
    const int exp = pendingExp();
    if (money == 0 && exp == 0) return;
    // The money, the experience with all it brings, and the cleared debt are saved in one write: a process
    // ended at any moment has paid the sales once or not at all.
    SaveData::saveTogether([&] {
        bar->addMoney(money);
        bar->caluPoint(exp);
        Wallet::clearPendingSales();
    });
}

void NewMainLayer::returnBackGroundAndroid(engine::Node* board, const std::string& title) {
    PanBoard::showTitle(board, title);
}

// ---- Shopkeeper ----

MyChara* NewMainLayer::shopkeeper() const {
    return childByTag<MyChara>(kShopkeeperTag);
}

MyChara* NewMainLayer::shopkeeperFront() const {
    return childByTag<MyChara>(kSecondShopkeeperTag);
}

void NewMainLayer::shopkeeperToWork(bool showFrontPart) {
    if (MyChara* figure = shopkeeper()) figure->fadeSetPosition2(0);
    if (MyChara* front = shopkeeperFront()) {
        if (showFrontPart) front->setVisible(true);
        front->fadeSetPosition2(1);
    }
}

void NewMainLayer::shopkeeperRoutine(MyChara& figure) {
    // A full shelf keeps the shopkeeper at the counter; otherwise the ordinary round.
    if (isFullPanonTray())
        figure.nomalAction6();
    else
        figure.nomalAction1();
}

void NewMainLayer::restFrontPart() {
    if (MyChara* front = shopkeeperFront()) {
        front->stopAllActions();
        front->setSprite(MyChara::kStanding);
        front->setVisible(false);
    }
}
