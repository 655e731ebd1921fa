/*
 * Runs the shop floor: baking on the trays, the bread on display, the furnishings, the shopkeeper
 * and the opening door. init places the furnishings, then starts the floor directly or after the
 * opening. Bake state sits in trayBaking_, trayRates_ and trayProgress_ and is backed by the save;
 * a finished tray becomes a saved bread and then a sprite. Time away is caught up by
 * initMakePanTime on a new floor and by returnBackGround on one that stayed alive, and sales found
 * there wait in saved sums until the information bar is paid.
 */
#include "NewMainLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "AnimationSprite.h"
#include "GameApp.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "MyChara.h"
#include "NativeCodeController.h"
#include "PanImageSprite.h"
#include "PerformanceLayer.h"
#include "PopupWindow.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Arithmetic.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"

using engine::Vec2;
using SceneAccess::winSize;

namespace {

// A plain pointer that does not keep the floor alive: init sets it and the destructor clears it.
NewMainLayer* gSharedMainLayer = nullptr;

constexpr const char* kAtlases[] = {"buttons.plist", "door-animation.plist", "PanBord.plist",
                                    "pan-sprite.plist", "dougu.plist"};
constexpr const char* kFontName = GameApp::kFontName;

// Furnishings and tools.
constexpr const char* kShelfImage = "NewMainLayer-tana.png";
constexpr LocalizedName kSignBoardImage{"shopsign", "MainLayer-bord.png"};
constexpr const char* kSpatulaFrame = "teko-000.png";
constexpr const char* kRollingPinFrame = "bou-001.png";
constexpr const char* kCuttingBoardFrame = "manaita-000.png";
constexpr const char* kRareCuttingBoardFrame = "manaita-001.png";
constexpr int kShopkeeperZOrder = 1;
constexpr int kShopkeeperFrontZOrder = 20;

struct ItemImage {
    int item;
    const char* image;
};
// The starting items (desk 4, and likewise tray 8, yuka 20 and kabe 25) are left out of their
// tables on purpose of lookup: what is not found shows the start image.
constexpr ItemImage kDeskImages[] = {{5, "desk-002.png"}, {6, "desk-003.png"}, {7, "desk-001.png"}};
constexpr const char* kStartDeskImage = "desk-000.png";
// Here the starting item 0 is in the table, so a miss is a number that no kama has, and
// returnKamaName can log it.
constexpr ItemImage kKamaImages[] = {
    {0, "kama-000.png"}, {1, "kama-001.png"}, {2, "kama-002.png"}, {3, "kama-003.png"}};
constexpr ItemImage kTrayImages[] = {{9, "NewMainLayer-tory-1.png"},
                                     {10, "NewMainLayer-tory-2.png"},
                                     {11, "NewMainLayer-tory-3.png"},
                                     {12, "NewMainLayer-tory4.png"}};
constexpr const char* kStartTrayImage = "NewMainLayer-tory0.png";
constexpr ItemImage kYukaImages[] = {
    {21, "yuka-001.png"}, {22, "yuka-002.png"}, {23, "yuka-003.png"}, {24, "yuka-004.png"}};
constexpr const char* kStartYukaImage = "yuka-000.png";
constexpr ItemImage kKabeImages[] = {{26, "kabe-001.png"}, {27, "kabe-002.png"}, {28, "kabe-003.png"}};
constexpr const char* kStartKabeImage = "kabe-000.png";

template <size_t N>
const char* imageOf(const ItemImage (&table)[N], int item) {
    // Null means that the item is not in the table; the choice of a fallback is left to the
    // caller.
    for (const ItemImage& entry : table)
        if (entry.item == item) return entry.image;
    return nullptr;
}

// Bread name boards by installed board item.
struct PanBord {
    int item;
    const char* frame;
    bool blackText;
    Vec2 labelAt;  // fractions of the board's size
    // The plain part of the board a title may fill, centred on labelAt.
    float textWidth;
    float textHeight;
};
// The first entry doubles as the fallback of bordStyle for an unknown item, so it has to stay a
// board that suits any shop.
constexpr PanBord kPanBords[] = {
    {13, "pan-bord-1.png", true, {0.575f, 0.5f}, 92, 29},
    {14, "pan-bord-2.png", true, {0.58f, 0.5f}, 90, 33},
    {15, "pan-bord-3.png", true, {0.5f, 2.0f / 3}, 94, 24},
    {16, "pan-bord-4.png", true, {0.5f, 1.0f / 3}, 106, 26},
    {17, "pan-bord-5.png", false, {0.56f, 0.6f}, 86, 28},
    {18, "pan-bord-6.png", true, {0.5f, 0.55f}, 84, 28},
    {19, "pan-bord-7.png", true, {0.5f, 0.38f}, 106, 26},
};
// A name is written as large as its board holds it, from this size down.
constexpr float kLargestBordTextSize = 24;
constexpr float kSmallestBordTextSize = 6;
constexpr int kRaisedBordItem = 15;
constexpr int kUnshiftedLabelBordItem = 16;
constexpr float kSmallScreenLabelDrop = 4;
// The board hangs under the bread, a little left of it.
constexpr Vec2 kBordOffset{-15, -60};
// Replaces the -60 of kBordOffset for item 15, which therefore hangs 15 units higher than the
// other boards.
constexpr float kRaisedBordOffsetY = -45;
// A title held back while the app returns from the background.
constexpr const char* kHeldBackTitle = "";
constexpr float kHeldBackTitleDelay = 3;

// Trays.
constexpr float kTrayColumns[] = {0.12f, 0.38f, 0.62f, 0.88f};
constexpr float kPanRowsHD[] = {0.46f, 0.29f};
constexpr float kPanRows[] = {0.5f, 0.3f};
constexpr float kTrayItemRowsHD[] = {0.45f, 0.29f};
constexpr float kTrayItemRows[] = {0.5f, 0.3f};
constexpr const char* kTrayItemFrame = "MainLayer-makePan-bg.png";
constexpr const char* kTrayItemSelectedFrame = "MainLayer-makePan-bg-hover.png";
constexpr const char* kProgressBackgroundFrame = "pro-bg.png";
constexpr const char* kProgressBarFrame = "pro-bar.png";
constexpr int kProgressBackgroundZOrder = 2;
constexpr int kProgressBarZOrder = 3;
constexpr int kTrayMenuZOrder = 4;

// The sign board's slide.
constexpr float kSignSlideSeconds = 0.2f;
constexpr float kSignBoardYHD = 0.85f;
constexpr float kSignBoardScaleShort = 0.62f;
// The information bar covers the top of the screen down to this far below its top edge.
constexpr float kBarBottomGap = 112;

// The opening door animation.
constexpr const char* kOpeningPart1Image = "SC-anime-part1.png";
constexpr const char* kOpeningPart2Image = "SC-anime-part2.png";
constexpr const char* kOpeningPart3Image = "SC-anime-part3.png";
constexpr const char* kOpeningCoverImage = "anime-black.png";
constexpr const char* kDoorFrame = "SC-anime-door.png";
constexpr const char* kDoorFramePattern = "SC-anime-door00%d.png";
constexpr const char* kDoorSignFrame = "SC-anime-bord000.png";
constexpr const char* kDoorSignFramePattern = "SC-anime-bord00%d.png";
constexpr const char* kDoorSignLastFrame = "SC-anime-bord002.png";
constexpr int kOpeningPart1Tag = 171, kOpeningCoverTag = 1717, kOpeningPart2Tag = 172, kOpeningPart3Tag = 173;
constexpr int kDoorTag = 620, kDoorSignTag = 621;
constexpr float kDoorOpensAt = 1.775f;

// Once the opening is over (its pictures mark the window's peak memory), the biggest pictures the next
// screens open with start decoding aside, so their first frame need not wait: the lists' paper and backdrop
// (recipe chooser, records, shop lists), the lists' atlas and the recipe cards'. One starts a frame, so no
// frame pays for making all their textures; the cards' atlas, with every bread, takes longest and goes first.
constexpr float kPrefetchDelay = 0.25f;
constexpr const char* kPrefetchKey = "prefetchNextScreens";
struct Prefetched {
    const char* file;
    bool atlas;
};
constexpr std::array<Prefetched, 4> kPrefetched{{
    {RecipeCardParts::kAnimeAtlas, true},
    {PerformanceLayer::kWindowImage, false},
    {PerformanceLayer::kUiAtlas, true},
    {PerformanceLayer::kBackdropImage, false},
}};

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

// Tray numbers can come from the save, so they are checked before they index the tray arrays.
bool validTray(int t) {
    return t >= 0 && t < NewMainLayer::kTrayCount;
}

// Null when the tray has no bar on screen, which callers take as "nothing is baking here".
engine::ProgressTimer* progressBar(const engine::Node& floor, int t) {
    return floor.childByTag<engine::ProgressTimer>(NewMainLayer::kProgressBarTag + t);
}

}  // namespace

// ---- Scene, lifetime and furnishings ----

engine::Ptr<engine::Scene> NewMainLayer::scene() {
    SaveData::saveInt(SaveData::kLayerNum, kFloorLayerNum);
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (engine::Ptr<InfomationLayer> bar = InfomationLayer::create()) {
        // Hidden so that it does not lie over the opening; initAnimateStart3 shows it once the
        // door is open.
        bar->setVisible(false);
        scene->addChild(bar, InfomationLayer::kInfomationLayerZOrder, InfomationLayer::kInfomationLayerTag);
    }
    engine::Ptr<NewMainLayer> floor = create();
    // The floor is the one part the scene cannot do without: a null scene makes the launch fail,
    // while a missing bar or sound is merely left out.
    if (!floor) return nullptr;
    scene->addChild(floor, InfomationLayer::kScreenLayerZOrder, InfomationLayer::kScreenLayerTag);
    if (engine::Ptr<Sound> sound = Sound::create()) scene->addChild(sound, kSoundZOrder, kSoundTag);
    return scene;
}

engine::Ptr<NewMainLayer> NewMainLayer::create() {
    return engine::makeInit<NewMainLayer>();
}

NewMainLayer* NewMainLayer::sharedMainLayer() {
    return gSharedMainLayer;
}

void NewMainLayer::resetSharedMainLayer() {
    gSharedMainLayer = nullptr;
}

bool NewMainLayer::init() {
    if (!Layer::init()) return false;
    gSharedMainLayer = this;
    // The frames must be in the cache before placeFurnishings and addOpeningNodes create sprites
    // by frame name.
    for (const char* atlas : kAtlases)
        engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(atlas);
    tutorialDone_ = SaveData::loadBool(SaveData::kTutorial1);

    const engine::Size win = winSize();
    const bool hd = GameApp::isHD();
    for (int t = 0; t < kTrayCount; ++t) {
        // Trays count row by row, four to a row. Tray 6 gives column 2 and row 1, so it sits at
        // 0.62 of the width and, on an HD frame, 0.29 of the height. The row tables have two
        // entries, so a ninth tray would need a third one.
        const size_t row = static_cast<size_t>(t / 4);
        trayPositions_[static_cast<size_t>(t)] = {win.width * kTrayColumns[t % 4],
                                                  win.height * (hd ? kPanRowsHD[row] : kPanRows[row])};
    }
    placeFurnishings();

    // GameApp sets this flag at launch and initPanPositon clears it, so a floor reached from
    // another screen starts at once.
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

NewMainLayer::~NewMainLayer() {
    // A newer floor may have put itself here before this one is destroyed; clearing without the
    // test would wipe out the newer pointer.
    if (gSharedMainLayer == this) gSharedMainLayer = nullptr;
}

// Leaving the scene (another screen, or the whole run ending) keeps the trays' progress and the time, so the
// next floor catches up from here.
void NewMainLayer::onExit() {
    saveTrayProgress();
    SaveData::saveTime(SaveData::kPreviousMainLayerTime, now());
    // Tells the next floor to count from the time just saved, and tells GameApp::moveBackGround
    // not to overwrite that time while another screen is open.
    SaveData::saveBool(SaveData::kRemoveNewMainLayer, true);
    engine::Layer::onExit();
}

void NewMainLayer::saveTrayProgress() const {
    for (int t = 0; t < kTrayCount; ++t) {
        if (const auto* pan = childByTag<PanImageSprite>(panTag(t))) pan->keepFinishBehindClock();
        // A tray that is not baking had its progress saved as 0 when it finished, so it needs no
        // entry here.
        if (!trayBaking_[static_cast<size_t>(t)]) continue;
        const engine::ProgressTimer* bar = progressBar(*this, t);
        // The bar holds the live figure; without one, the last known figure of the tray is used.
        const float percent = bar ? bar->percentage() : trayProgress_[static_cast<size_t>(t)];
        // Progress is saved as a whole number, so the fraction of a percent is given up each time
        // the floor is left.
        SaveData::saveInt(SaveData::makePanTimeKey(t), engine::clampToInt(engine::clampToInt64(percent)));
    }
}

InfomationLayer* NewMainLayer::getInfomationLayer() const {
    // The bar is a sibling under the scene. While init runs the floor has no parent yet, so this
    // gives null there.
    return parent() ? parent()->childByTag<InfomationLayer>(InfomationLayer::kInfomationLayerTag) : nullptr;
}

std::string NewMainLayer::returnDeskName() {
    const char* image = imageOf(kDeskImages, SaveData::loadInt(SaveData::kDeskFlagNum));
    return image ? image : kStartDeskImage;
}

std::string NewMainLayer::returnKamaName() {
    const int item = SaveData::loadInt(SaveData::kKamaFlagNum);
    if (const char* image = imageOf(kKamaImages, item)) return image;
    // The furniture list never installs another oven; show the first one rather than an empty spot.
    engine::logWarningOnce("NewMainLayer: saved \"" + std::string(SaveData::kKamaFlagNum) + "\" " +
                           std::to_string(item) + " is no oven");
    return kKamaImages[0].image;
}

std::string NewMainLayer::returnTrayName() {
    const char* image = imageOf(kTrayImages, SaveData::loadInt(SaveData::kTroyFlagNum));
    return image ? image : kStartTrayImage;
}

std::string NewMainLayer::returnYukaName() {
    const char* image = imageOf(kYukaImages, SaveData::loadInt(SaveData::kYukaFlagNum));
    return image ? image : kStartYukaImage;
}

std::string NewMainLayer::returnKabeName() {
    const char* image = imageOf(kKabeImages, SaveData::loadInt(SaveData::kKabeFlagNum));
    return image ? image : kStartKabeImage;
}

// Tool 2 is drawn anew at each call, and placeFurnishings asks once per floor, so the cutting
// board can change from one visit to the next.
std::string NewMainLayer::returnDouguName(int n) {
    switch (n) {
        case 1:
            return kRollingPinFrame;
        case 2:
            // One shop in four has the other cutting board.
            return (engine::Random::number() & 3) == 2 ? kRareCuttingBoardFrame : kCuttingBoardFrame;
        case 3:
            return kSpatulaFrame;
        default:
            engine::logWarningOnce("NewMainLayer: no tool " + std::to_string(n));
            return {};
    }
}

void NewMainLayer::placeFurnishings() {
    const engine::Size win = winSize();
    const bool hd = GameApp::isHD();
    // Adds the sprite to the floor, which then keeps it alive, and hands back a plain pointer for
    // further use within this method.
    auto place = [this](engine::Ptr<engine::Sprite> sprite, Vec2 at, int zOrder, Vec2 anchor = {0.5f, 0.5f}) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        addChild(sprite, zOrder);
        return sprite.get();
    };

    engine::Ptr<engine::Sprite> shelf = engine::Sprite::create(kShelfImage);
    const float shelfHeight = shelf->contentSize().height;
    engine::Sprite* shelfNode = place(shelf, {0.5f * win.width, shelfHeight / 2 + (hd ? 90.0f : 45.0f)}, 2);
    engine::Ptr<engine::Sprite> tray = engine::Sprite::create(returnTrayName());
    tray->setPosition(0.5f * win.width, tray->contentSize().height / 2);
    // The tray picture is a child of the shelf, so its position counts from the shelf and not from
    // the window.
    shelfNode->addChild(tray);

    engine::Ptr<engine::Sprite> sign = engine::Sprite::create(Localize::LocalizedString(kSignBoardImage));
    float signY = kSignBoardYHD * win.height;
    if (!hd) {
        // The short screen's wall is too low for the full sign: a smaller one hangs right under the bar,
        // above the jar shelf and the shopkeeper's head.
        sign->setScale(kSignBoardScaleShort);
        // The sign's top edge meets the lower edge of the bar: a sign 200 high has its centre 112
        // + 0.62 x 200 / 2 = 174 below the top of the window.
        signY = win.height - kBarBottomGap - kSignBoardScaleShort * sign->contentSize().height / 2;
    }
    // The sign waits one window width to the left of its place. At 300 wide in a window of 640 it
    // starts at 150 - 640 = -490, and startAnimation brings it to 150, flush with the left edge.
    // The bounding box includes the scale, so this has to come after setScale.
    sign->setPosition(sign->boundingBox().size.width / 2 - win.width, signY);
    addChild(sign, 10, kSignBoardTag);

    place(engine::Sprite::create(returnYukaName()), {0.5f * win.width, 0.53f * win.height}, 0);
    place(engine::Sprite::create(returnKabeName()), {0.5f * win.width, 0.8f * win.height}, 0);
    place(engine::Sprite::createWithSpriteFrameName(returnKamaName()), {0.8f * win.width, 0.78f * win.height},
          0);
    place(engine::Sprite::createWithSpriteFrameName(returnDouguName(3)),
          {0.5f * win.width, 0.72f * win.height}, 0, {0.5f, 0});
    const Vec2 shopkeeperAt{0.4f * win.width, 0.66f * win.height};
    // Two figures share one spot. The rear one stands at z order 1 and is visible; the front one,
    // at 20, lies above desk and shelf and stays hidden until there is work to show.
    for (bool front : {false, true}) {
        engine::Ptr<MyChara> figure = MyChara::create();
        if (!figure) continue;
        figure->setAnchorPoint({0.5f, 0});
        figure->setPosition(shopkeeperAt);
        figure->setInitPoint(shopkeeperAt);
        figure->setVisible(!front);
        addChild(figure, front ? kShopkeeperFrontZOrder : kShopkeeperZOrder,
                 front ? kSecondShopkeeperTag : kShopkeeperTag);
    }
    place(engine::Sprite::createWithSpriteFrameName(returnDeskName()), {0.5f * win.width, 0.64f * win.height},
          1);
    place(engine::Sprite::createWithSpriteFrameName(returnDouguName(1)),
          {0.26f * win.width, 0.68f * win.height}, 1);
    place(engine::Sprite::createWithSpriteFrameName(returnDouguName(2)),
          {0.4f * win.width, 0.68f * win.height}, 1);
}

// The slide is relative, so it must alternate with removeAnimation. Two starts in a row would
// carry the sign a whole window width past its place.
void NewMainLayer::startAnimation() {
    if (Node* sign = getChildByTag(kSignBoardTag))
        sign->runAction(engine::MoveBy::create(kSignSlideSeconds, {winSize().width, 0}));
}

void NewMainLayer::removeAnimation() {
    if (Node* sign = getChildByTag(kSignBoardTag))
        sign->runAction(engine::MoveBy::create(kSignSlideSeconds, {-winSize().width, 0}));
}

// Sets x outright instead of moving by a distance, so the sign is back at its starting place
// wherever an earlier slide left it.
void NewMainLayer::setStartPositon() {
    if (Node* sign = getChildByTag(kSignBoardTag))
        sign->setPosition(sign->boundingBox().size.width / 2 - winSize().width, sign->position().y);
}

void NewMainLayer::startFloor() {
    setTouchEnabled(true);
    // Restores the trays and applies the time away before updates are scheduled, so that ticking
    // goes on from the caught-up progress.
    initPanPositon();
    scheduleUpdate();
    startAnimation();
    scheduleOnce(
        [this](float) {
            // The counter is shared because the inner callback runs on after this function has
            // returned and needs the same count at each call.
            auto next = std::make_shared<size_t>(0);
            schedule(
                [this, next](float) {
                    engine::Director& director = engine::Director::instance();
                    const Prefetched& picture = kPrefetched[(*next)++];
                    if (picture.atlas) {
                        director.spriteFrameCache().addSpriteFramesWithFile(picture.file);
                    } else {
                        director.textureCache().prefetch(picture.file);
                    }
                    // After the fourth picture the callback takes itself off the schedule; one
                    // more call would read past the end of kPrefetched.
                    if (*next == kPrefetched.size()) unschedule(kPrefetchKey);
                },
                0, kPrefetchKey);
        },
        kPrefetchDelay, kPrefetchKey);
    // A new player gets the share button when the tutorial is complete.
    if (tutorialDone_) ShareButton::initTweetButton(*this);
}

// Builds the closed door without starting anything. The pictures stand still until
// initAnimateStart0 runs, which for a new player waits for the letter.
void NewMainLayer::addOpeningNodes() {
    const engine::Size win = winSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    auto addAtCentre = [&](engine::Ptr<engine::Sprite> sprite, int zOrder, int tag) {
        sprite->setPosition(centre);
        addChild(sprite, zOrder, tag);
        return sprite.get();
    };
    addAtCentre(engine::Sprite::create(kOpeningPart1Image), 10, kOpeningPart1Tag);
    // Transparent at first; initAnimateStart0 fades it in when the door opens.
    addAtCentre(engine::Sprite::create(kOpeningCoverImage), 10, kOpeningCoverTag)->setOpacity(0);
    addAtCentre(engine::Sprite::create(kOpeningPart2Image), 11, kOpeningPart2Tag);
    addAtCentre(engine::Sprite::create(kOpeningPart3Image), 12, kOpeningPart3Tag);
    engine::Ptr<AnimationSprite> door = AnimationSprite::create();
    door->setDisplayFrameName(kDoorFrame);
    addAtCentre(door, 10, kDoorTag);
    engine::Ptr<AnimationSprite> doorSign = AnimationSprite::create();
    doorSign->setDisplayFrameName(kDoorSignFrame);
    addAtCentre(doorSign, 10, kDoorSignTag);
}

void NewMainLayer::initAnimateStart0() {
    auto* doorSign = childByTag<engine::Sprite>(kDoorSignTag);
    Node* door = getChildByTag(kDoorTag);
    Node* cover = getChildByTag(kOpeningCoverTag);
    // The door opens once per floor. A second call, or one on a floor that was built without the
    // opening, does nothing.
    if (doorOpened_ || !doorSign || !door || !cover) return;
    doorOpened_ = true;

    const engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    auto play = [](int effect) {
        return engine::CallFunc::create([effect] { Sound::playerEffect(effect); });
    };
    // The plain pointer can be captured because the action runs on this very sprite, which is
    // removed in the last step of the sequence.
    engine::Sprite* signNode = doorSign;
    doorSign->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::Animate::create(AnimationSprite::getAnimation(kDoorSignFramePattern, 3, 0.2f, frames)),
        play(Sound::kDoorSign),
        engine::CallFunc::create([signNode] { signNode->setDisplayFrameName(kDoorSignLastFrame); }),
        engine::ScaleTo::create(0.05f, 0.9f),
        engine::ScaleTo::create(0.05f, 1.05f),
        engine::ScaleTo::create(0.025f, 0.95f),
        engine::ScaleTo::create(0.025f, 1.025f),
        engine::ScaleTo::create(0.025f, 1.0f),
        engine::DelayTime::create(0.5f),
        play(Sound::kDoorOpen),
        engine::RemoveSelf::create(),
    }));
    // Four frames of 0.075 seconds take 0.3, the same as the zoom beside them, so both end
    // together and the door is then removed.
    door->runAction(engine::Sequence::create({
        engine::DelayTime::create(kDoorOpensAt),
        play(Sound::kDoorBell),
        engine::Spawn::create({
            engine::Animate::create(AnimationSprite::getAnimation(kDoorFramePattern, 4, 0.075f, frames)),
            engine::ScaleTo::create(0.3f, 2.5f),
        }),
        engine::RemoveSelf::create(),
    }));
    for (int tag : {kOpeningPart1Tag, kOpeningPart2Tag, kOpeningPart3Tag})
        if (Node* part = getChildByTag(tag))
            part->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kDoorOpensAt), engine::ScaleTo::create(0.3f, 2.5f)}));
    // The cover fades in from 1.775 to 2.275 seconds. By then the pictures have finished their 0.3
    // second zoom and are removed; the fade out ends at 2.775, and initAnimateStart3 takes over.
    cover->runAction(engine::Sequence::create({
        engine::DelayTime::create(kDoorOpensAt),
        engine::FadeIn::create(0.5f),
        engine::CallFunc::create([this] {
            for (int tag : {kOpeningPart1Tag, kOpeningPart2Tag, kOpeningPart3Tag}) removeChildByTag(tag);
        }),
        engine::FadeOut::create(0.5f),
        engine::CallFunc::create([this] { initAnimateStart3(); }),
        engine::RemoveSelf::create(),
    }));
}

void NewMainLayer::initAnimateStart3() {
    if (InfomationLayer* bar = getInfomationLayer()) bar->setVisible(true);
    NativeExt::NativeCodeController::hideAst();
    // During the tutorial startFloor is not called here: restoring the trays, touch input and the
    // prefetch wait, and just the sign, the updates and the idle figures start before
    // starttutorial4 takes the lead.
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

Vec2 NewMainLayer::trayItemPosition(int t) const {
    const engine::Size win = winSize();
    const size_t row = static_cast<size_t>(t / 4);
    const float y = GameApp::isHD() ? kTrayItemRowsHD[row] : kTrayItemRows[row];
    // x is cut to a whole number and y is not: column 0.38 of a window 640 wide is 243.2 and
    // becomes 243.
    return {std::trunc(win.width * kTrayColumns[t % 4]), win.height * y};
}

void NewMainLayer::startTimerUpdate() {
    // Has to be read before the new tray is marked below. The shopkeeper is sent to work by the
    // first bake; further bakes join in without restarting him.
    const bool wasBaking = isSetTimers();
    const int t = SaveData::loadInt(SaveData::kCookPanPos);
    if (!validTray(t)) {
        engine::logWarning("NewMainLayer: saved \"" + std::string(SaveData::kCookPanPos) + "\" " +
                           std::to_string(t) + " is no tray");
        // Leaves before anything is changed or saved, since a bad number would index outside the
        // tray arrays.
        return;
    }
    Vec2 point;
    if (Node* menu = getChildByTag(kTrayMenuTag))
        if (Node* item = menu->getChildByTag(t)) {
            // The item gives way to the progress bar, which takes over its position.
            item->setVisible(false);
            point = item->position();
        }
    trayBaking_[static_cast<size_t>(t)] = true;
    // Must be reset before setTimer, which takes the bar's first percentage from here; otherwise
    // the bar would start where the tray's previous bake ended.
    trayProgress_[static_cast<size_t>(t)] = 0;
    // Lets the next floor find this bake again if this one is left or the process ends before it
    // is done.
    SaveData::saveBool(SaveData::startMakePanKey(t), true);
    // Comes after the tray is marked as baking, because rates are looked up for baking trays
    // alone.
    setMakePanTime();
    setTimer(point, t);
    if (!wasBaking) {
        ShareButton::removeAdButton(*this);
        ShareButton::endKeitaiAction(*this);
        shopkeeperToWork(false);
    }
}

// Expects trayProgress_ to be set for this tray. Background and bar carry the tray number in their
// tags, by which timerUpdate and returnBackGround later find and remove them.
void NewMainLayer::setTimer(Vec2 point, int t) {
    engine::Ptr<engine::Sprite> background =
        engine::Sprite::createWithSpriteFrameName(kProgressBackgroundFrame);
    background->setPosition(point);
    addChild(background, kProgressBackgroundZOrder, kProgressBackgroundTag + t);
    progressBackground_ = background.get();

    // A new bake starts at 0; a restored one at what the catch-up found, the same figure that judged
    // whether it had finished.
    const float percent = trayProgress_[static_cast<size_t>(t)];
    if (SaveData::loadBool(SaveData::kRemoveNewMainLayer)) SaveData::saveBool(SaveData::kIsBackground, false);

    engine::Ptr<engine::ProgressTimer> bar =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kProgressBarFrame));
    // With the midpoint at the left and change along x alone, the bar grows from left to right at
    // full height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(percent);
    bar->setPosition(point);
    addChild(bar, kProgressBarZOrder, kProgressBarTag + t);
}

void NewMainLayer::setMakePanTime() {
    // A rate is the percent added per tick: 0.05 needs 2000 ticks for 100 percent, about 33
    // seconds at 60 ticks a second. Trays that are not baking keep their old rate, which is not
    // read until they bake again.
    for (int t = 0; t < kTrayCount; ++t)
        if (trayBaking_[static_cast<size_t>(t)])
            trayRates_[static_cast<size_t>(t)] = PanCatalogue::returnMakePanTime(t);
}

void NewMainLayer::panUpdate(float) {
    for (int t = 0; t < kTrayCount; ++t)
        if (trayBaking_[static_cast<size_t>(t)]) timerUpdate(t);
}

void NewMainLayer::timerUpdate(int t) {
    engine::ProgressTimer* bar = progressBar(*this, t);
    // Without a bar there is no current figure to add to, so the bake stands still instead of
    // ending.
    if (!bar) return;
    const float rate = validTray(t) ? trayRates_[static_cast<size_t>(t)] : PanCatalogue::kDefaultRate;
    const float progress = bar->percentage() + rate;
    // A copy of the bar's figure, which saveTrayProgress falls back on when the bar is gone.
    trayProgress_[static_cast<size_t>(t)] = progress;
    bar->setPercentage(progress);
    if (progress < GameRules::kFullPercent) return;
    // Cleared before _makePan, which asks isSetTimers whether any tray is still at work. If this
    // one still counted, the shopkeeper would go on working after the last bake.
    trayBaking_[static_cast<size_t>(t)] = false;
    SaveData::saveBool(SaveData::startMakePanKey(t), false);
    SaveData::saveInt(SaveData::makePanTimeKey(t), 0);
    _makePan(t);
    removeChildByTag(kProgressBackgroundTag + t);
    removeChildByTag(kProgressBarTag + t);
}

// Ends the bake in the save and in memory but leaves the pictures alone. initMakePanTimeMethod
// runs before any bar exists, and returnBackGround removes its own.
void NewMainLayer::finishTray(int t) {
    SaveData::saveBool(SaveData::startMakePanKey(t), false);
    SaveData::saveInt(SaveData::makePanTimeKey(t), 0);
    trayBaking_[static_cast<size_t>(t)] = false;
}

// Ends a bake that was watched on screen: the bread is saved and shown at once, and when nothing
// else bakes the shopkeeper goes back to rest.
void NewMainLayer::_makePan(int t) {
    setPanflag(SaveData::loadString(SaveData::makePanNameKey(t)), t);
    if (isSetTimers()) return;
    // setPanflag has saved the new bread by now, so the test for full trays includes it.
    if (MyChara* figure = shopkeeper()) figure->fadeSetPosition(isFullPanonTray() ? 1 : 0);
    stopAllActions();
    restFrontPart();
}

// Saves the bread without showing it. On a new floor initPanPositon shows the saved breads after
// the catch-up; returnBackGround calls addPanImage itself.
void NewMainLayer::_makePan2(int t, std::int64_t seconds) {
    setPanflag2(SaveData::loadString(SaveData::makePanNameKey(t)), t, seconds);
}

void NewMainLayer::setPanflag(const std::string& name, int t) {
    // The name has to be saved before addPanImage below, which takes no name and reads it back
    // from this key.
    SaveData::saveString(SaveData::panImageNameKey(t), name);
    SaveData::saveBool(SaveData::panKey(t), true);
    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    SaveData::saveTime(SaveData::makePanFinishTimeKey(t), now());
    addPanImage(t, list);
}

void NewMainLayer::setPanflag2(const std::string& name, int t, std::int64_t seconds) {
    SaveData::saveString(SaveData::panImageNameKey(t), name);
    SaveData::saveBool(SaveData::panKey(t), true);
    // Sets the finish back to when the bake really ended: a bread done 90 seconds ago gets a time
    // 90 seconds before now. The subtraction saturates, so a huge absence cannot wrap round into
    // the future.
    SaveData::saveTime(SaveData::makePanFinishTimeKey(t), engine::saturatingSub64(now(), seconds));
}

bool NewMainLayer::isSetTimers() const {
    for (bool baking : trayBaking_)
        if (baking) return true;
    return false;
}

bool NewMainLayer::isFullPanonTray() {
    // Goes by the saved flags and not by the sprites, so a bread counts as soon as it is saved,
    // even before it is shown.
    for (int t = 0; t < kTrayCount; ++t)
        if (!SaveData::loadBool(SaveData::panKey(t))) return false;
    return true;
}

// The order matters: read which trays bake, get their rates, apply the time away, and then show
// the breads and bars. The catch-up can turn a bake into a bread or a sale, so anything drawn
// earlier would show the state from before the absence.
void NewMainLayer::initPanPositon() {
    for (int t = 0; t < kTrayCount; ++t) {
        trayBaking_[static_cast<size_t>(t)] = SaveData::loadBool(SaveData::startMakePanKey(t));
        trayProgress_[static_cast<size_t>(t)] = 0;
    }
    setMakePanTime();
    initMakePanTime();

    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    // Runs after the catch-up, so breads finished while away are shown together with the older
    // ones.
    for (int t = 0; t < kTrayCount; ++t)
        if (SaveData::loadBool(SaveData::panKey(t))) addPanImage(t, list);
    initPopUpBuyPans();

    std::vector<engine::Ptr<engine::MenuItem>> items;
    for (int t = 0; t < kTrayCount; ++t) {
        // The item only lights the tray under the finger; the floor's own touch handling opens the chooser.
        engine::Ptr<engine::MenuItemImage> item =
            engine::MenuItemImage::create(kTrayItemFrame, kTrayItemSelectedFrame, [](Node*) {});
        const Vec2 at = trayItemPosition(t);
        item->setPosition(at);
        const engine::Size size = item->contentSize();
        // The item's position is its centre, while the area needs its lower left corner: an item
        // of 80 by 60 at (100, 200) gives the corner (60, 170).
        trayTouchAreas_[static_cast<size_t>(t)] = {at.x - size.width / 2, at.y - size.height / 2, size.width,
                                                   size.height};
        if (trayBaking_[static_cast<size_t>(t)]) setTimer(at, t);
        item->setVisible(false);
        items.emplace_back(item);
    }
    // Cleared at the end because the steps above still read them: initMakePanTime picks its
    // starting time by them, and _setPan treats its breads as returning ones. Cleared any earlier,
    // the time away would count as 0.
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
        if (isFullPanonTray())
            figure->nomalAction6();
        else
            figure->nomalAction1();
    }
}

void NewMainLayer::initMakePanTime() {
    // Stays 0 when no flag tells of an absence, and the bakes then go on from their saved percent.
    // A floor that was left or ended counts from kPreviousMainLayerTime; this goes before the
    // background time, because it also covers the time on other screens.
    std::int64_t seconds = 0;
    if (SaveData::loadBool(SaveData::kRemoveNewMainLayer) || SaveData::loadBool(SaveData::kSetEndGame))
        seconds = secondsSince(SaveData::kPreviousMainLayerTime);
    else if (SaveData::loadBool(SaveData::kIsBackground))
        seconds = secondsSince(SaveData::kPreviousGameTime);
    for (int t = 0; t < kTrayCount; ++t)
        if (trayBaking_[static_cast<size_t>(t)])
            initMakePanTimeMethod(t, seconds, trayRates_[static_cast<size_t>(t)]);
}

void NewMainLayer::initMakePanTimeMethod(int t, std::int64_t seconds, float rate) {
    if (!validTray(t)) return;
    const double percent = GameRules::progressAfter(seconds, GameRules::kFramesPerSecond, rate,
                                                    SaveData::loadInt(SaveData::makePanTimeKey(t)));
    // Not done yet: the figure is kept for setTimer, which starts the bar there.
    if (!GameRules::pastFull(percent)) {
        trayProgress_[static_cast<size_t>(t)] = static_cast<float>(percent);
        return;
    }
    // How long ago the bread was done. Measured against its selling time, this decides between a
    // sale, which pays the fixed kSoldWhileAwayExp instead of the bread's own experience, and a
    // bread that still stands on the tray with its finish time set back.
    const std::int64_t over = GameRules::secondsPastFull(percent, rate, GameRules::kFramesPerSecond);
    const std::string name = SaveData::loadString(SaveData::makePanNameKey(t));
    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    // The sale is saved before the tray forgets its bake, so no ending of the process can lose it.
    if (GameRules::soldWhileAway(over, PanCatalogue::returnSendTime(name, list)))
        addPendingSale(PanCatalogue::returnPanMoney(name, list), kSoldWhileAwayExp);
    else
        _makePan2(t, over);
    finishTray(t);
}

// ---- Bread on display ----

void NewMainLayer::addPanImage(int t, const PanCatalogue::List& list) {
    const std::string name = SaveData::loadString(SaveData::panImageNameKey(t));
    const std::string image = PanCatalogue::returnPanImageName(name, list);
    // A bread without a title gets a board without text and is still put up for sale.
    const std::string title = PanCatalogue::returnPantitle(name, list).value_or(std::string());
    const int money = PanCatalogue::returnPanMoney(name, list);
    const int sellingTime = PanCatalogue::returnSendTime(name, list);
    const int exp = PanCatalogue::returnPanExp(name, list);
    _setPan(panTag(t), image, title, sellingTime, money, exp);
}

void NewMainLayer::_setPan(int i, const std::string& image, const std::string& title, int sellingTime,
                           int money, int exp) {
    // i is the tag of the bread and counts from 1, unlike tray numbers, which count from 0;
    // trayOfPan converts it back.
    if (i < 1 || i > kTrayCount) return;
    engine::Ptr<PanImageSprite> pan = PanImageSprite::create(image);
    if (!pan) return;
    pan->setTag(i);
    pan->setTimer(sellingTime);
    pan->setBuyMoneyAndGetExp(money, exp);
    const Vec2 at = trayPosition(trayOfPan(i));
    pan->setPosition(at);
    addChild(pan, kPanZOrder, i);

    const int item = SaveData::loadInt(SaveData::kPanNameFlagNum);
    // Still set while returnBackGround adds the breads that finished in the background, since it
    // clears the flag after its loop. On those boards the title appears 3 seconds later.
    const bool heldBack = SaveData::loadBool(SaveData::kIsBackground);
    engine::Ptr<engine::Sprite> board = setPanBord(heldBack ? kHeldBackTitle : title, item);
    board->setPosition(at.x + kBordOffset.x,
                       at.y + (item == kRaisedBordItem ? kRaisedBordOffsetY : kBordOffset.y));
    // The board's tag is the bread's tag plus a fixed offset, so a sale can remove the board
    // knowing just the bread.
    addChild(board, kPanBordZOrder, i + kPanBordTagOffset);
    if (heldBack) {
        if (Node* label = board->getChildByTag(kPanBordLabelTag)) label->setVisible(false);
        engine::Node* boardNode = board.get();
        // The delay runs on the board itself, so if the board is removed by a sale first, the
        // callback goes with it and does not touch a dead pointer.
        board->runAction(engine::Sequence::create({
            engine::DelayTime::create(kHeldBackTitleDelay),
            engine::CallFunc::create([this, boardNode, title] { returnBackGroundAndroid(boardNode, title); }),
        }));
    }
    // initPanPositon clears these flags after its breads are added, so a bread restored on a new
    // floor is told of the return, while one fresh from a bake is not.
    if (SaveData::loadBool(SaveData::kRemoveNewMainLayer) || SaveData::loadBool(SaveData::kSetEndGame))
        pan->panImageReturnGame();
}

namespace {
// The style of a name board item; an unknown item shows the first board, logged once.
const PanBord& bordStyle(int item) {
    for (const PanBord& bord : kPanBords)
        if (bord.item == item) return bord;
    engine::logWarningOnce("NewMainLayer: saved \"" + std::string(SaveData::kPanNameFlagNum) + "\" " +
                           std::to_string(item) + " is no name board; showing the first board");
    return kPanBords[0];
}

// Fits a title to its board as large as the board's plain part allows: on one line, or on two where that
// gives the bigger letters; always inside the board.
void fitBordTitle(engine::Label* label, const PanBord& style) {
    // The short screen sets most titles a little lower on their board, nearer its rim.
    const float drop = GameApp::isHD() || style.item == kUnshiftedLabelBordItem ? 0 : kSmallScreenLabelDrop;
    // The lowered title has less height to fill: the first board offers 92 by 29 on an HD frame
    // and 92 by 25 on the short screen.
    const engine::Size room{style.textWidth, style.textHeight - drop};
    // First try: without a width limit the text stays on one line.
    label->setDimensions({});
    label->setFontSize(kLargestBordTextSize);
    label->shrinkToFit(room, kSmallestBordTextSize);
    // A line still too wide at the smallest size counts as 0, so the wrapped form wins below.
    const float oneLine = label->textSize().width <= room.width ? label->fontSize() : 0;
    // Second try: a fixed width with free height lets the text wrap. The size goes back to the
    // largest first, because the first try may have shrunk it.
    label->setDimensions({style.textWidth, 0});
    label->setFontSize(kLargestBordTextSize);
    label->shrinkToFit(room, kSmallestBordTextSize);
    // A tie goes to one line. With 14 on one line and 18 wrapped the wrapped form stays; with 18
    // for both the label returns to one line.
    if (oneLine >= label->fontSize()) {
        label->setDimensions({});
        label->setFontSize(oneLine);
    }
}
}  // namespace

// Returns the board without position or parent; _setPan gives it both.
engine::Ptr<engine::Sprite> NewMainLayer::setPanBord(const std::string& title, int item) {
    const PanBord* style = &bordStyle(item);
    engine::Ptr<engine::Sprite> board = engine::Sprite::createWithSpriteFrameName(style->frame);
    engine::Ptr<engine::Label> label = engine::Label::create(title, kFontName, kLargestBordTextSize);
    const engine::Size size = board->contentSize();
    // The same rule as in fitBordTitle, which takes this drop off the height. Change both
    // together, or the size and the place of the title no longer match.
    const float drop = GameApp::isHD() || style->item == kUnshiftedLabelBordItem ? 0 : kSmallScreenLabelDrop;
    label->setPosition(style->labelAt.x * size.width, style->labelAt.y * size.height - drop);
    fitBordTitle(label.get(), *style);
    if (style->blackText) label->setColor(engine::kBlack);
    board->addChild(label, 1, kPanBordLabelTag);
    return board;
}

void NewMainLayer::showPopUpWindow(int i, int money, int exp) {
    // i is the tag of the sold bread; its name board goes here, while the bread sprite is not
    // touched.
    removeChildByTag(i + kPanBordTagOffset);
    engine::Ptr<PopupWindow> popup = PopupWindow::create();
    if (popup) popup->setPopUpWindowtype(PopupWindow::kBreadSold, money, exp, 0);
    // One sale banner at a time: the older one is sent off before the new one is added under the
    // same tag.
    if (auto* previous = childByTag<PopupWindow>(kSalePopupTag)) {
        // The leaving banner gives up its tag, so the next sale finds the new one.
        previous->setTag(kInvalidTag);
        previous->removeLevelPopup();
    }
    if (popup) addChild(popup, kPopupZOrder, kSalePopupTag);
    InfomationLayer* bar = InfomationLayer::runningBar();
    if (!bar) {
        engine::logWarning("NewMainLayer: no information bar to pay a sale; it waits with the pending sales");
        // The saved sums are announced and paid by initPopUpBuyPans, so the sale is postponed and
        // not dropped.
        addPendingSale(money, exp);
        return;
    }
    bar->addMoney(money);
    bar->caluPoint(exp);
}

// The quiet form of a sale: no banner and no payment now. The amounts join the pending sums, so
// several sales are announced as one.
void NewMainLayer::showPopUpWindow2(int i, int money, int exp) {
    removeChildByTag(i + kPanBordTagOffset);
    addPendingSale(money, exp);
}

// ---- Catch-up ----

int NewMainLayer::pendingMoney() {
    return SaveData::loadInt(SaveData::kPendingSaleMoney);
}

int NewMainLayer::pendingExp() {
    return SaveData::loadInt(SaveData::kPendingSaleExp);
}

void NewMainLayer::addPendingSale(int money, int exp) {
    // Adds to what is already waiting: 200 pending and a sale of 150 make 350. At the upper limit
    // the sum stops instead of turning negative.
    SaveData::saveInt(SaveData::kPendingSaleMoney, engine::saturatingAdd(pendingMoney(), money));
    SaveData::saveInt(SaveData::kPendingSaleExp, engine::saturatingAdd(pendingExp(), exp));
}

// Catch-up for a floor that stayed alive in the background. It works like initMakePanTime but
// starts from the bars on screen instead of the saved percents, and has to take down the bars of
// finished trays itself.
void NewMainLayer::returnBackGround() {
    const std::int64_t seconds = secondsSince(SaveData::kPreviousGameTime);
    // The breads already on show come first. Those added in the next loop carry a finish time that
    // includes the absence, so they must not be told of it as well.
    for (int t = 0; t < kTrayCount; ++t)
        if (SaveData::loadBool(SaveData::panKey(t)))
            if (auto* pan = childByTag<PanImageSprite>(panTag(t))) pan->panImageReturnBackground();

    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    for (int t = 0; t < kTrayCount; ++t) {
        engine::ProgressTimer* bar = progressBar(*this, t);
        // No bar means no bake on this tray.
        if (!bar) continue;
        const float rate = trayRates_[static_cast<size_t>(t)];
        // Uses the background frame rate, where initMakePanTimeMethod uses kFramesPerSecond;
        // secondsPastFull below must get the same one, or the seconds would not fit the percent.
        const double percent =
            GameRules::progressAfter(seconds, GameRules::kBackgroundFramesPerSecond, rate, bar->percentage());
        if (!GameRules::pastFull(percent)) {
            bar->setPercentage(static_cast<float>(percent));
            // Read back from the bar, so that both hold the same figure.
            trayProgress_[static_cast<size_t>(t)] = bar->percentage();
            continue;
        }
        const std::int64_t over =
            GameRules::secondsPastFull(percent, rate, GameRules::kBackgroundFramesPerSecond);
        const std::string name = SaveData::loadString(SaveData::makePanNameKey(t));
        if (GameRules::soldWhileAway(over, PanCatalogue::returnSendTime(name, list))) {
            addPendingSale(PanCatalogue::returnPanMoney(name, list), kSoldWhileAwayExp);
        } else {
            _makePan2(t, over);
            addPanImage(t, list);
        }
        // Comes after the sale or the bread is saved, so an ending process cannot lose the bake
        // between the two.
        finishTray(t);
        removeChildByTag(kProgressBackgroundTag + t);
        removeChildByTag(kProgressBarTag + t);
    }
    // The banner comes after 3 seconds and the payment 3 seconds after that, about 6 seconds after
    // the return.
    scheduleOnce([this](float) { initPopUpBuyPans(); }, kForegroundSummaryDelay, kForegroundSummaryKey);
    // Not earlier, because _setPan reads this flag for the breads added in the loop above.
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
        // The old actions must stop before a new routine starts, or both would drive the figure at
        // once.
        figure->stopAllActions();
        if (isFullPanonTray())
            figure->nomalAction6();
        else
            figure->nomalAction1();
    }
}

// Announces the waiting sales and schedules their payment. It leaves the saved sums alone;
// initShowPopUpCallBack clears them after paying.
void NewMainLayer::initPopUpBuyPans() {
    const int money = pendingMoney();
    const int exp = pendingExp();
    if (money == 0 && exp == 0) return;
    // Experience without money is paid without a banner.
    if (money != 0)
        if (engine::Ptr<PopupWindow> popup = PopupWindow::create()) {
            popup->setPopUpWindowtype(PopupWindow::kBreadSold, money, exp, 0);
            // Added without kSalePopupTag, so a sale in the meantime does not send this banner
            // away.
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
    // Read again instead of being passed on, so sales that came in during the delay are paid too,
    // even though the banner showed the earlier sum.
    const int money = pendingMoney();
    const int exp = pendingExp();
    // When two payouts were scheduled, the second finds the sums cleared and pays nothing.
    if (money == 0 && exp == 0) return;
    // Paid before it is cleared: an ending process may then pay it twice, but never loses it.
    bar->addMoney(money);
    bar->caluPoint(exp);
    SaveData::saveInt(SaveData::kPendingSaleMoney, 0);
    SaveData::saveInt(SaveData::kPendingSaleExp, 0);
}

void NewMainLayer::returnBackGroundAndroid(engine::Node* board, const std::string& title) {
    if (!board) return;
    if (auto* label = board->childByTag<engine::Label>(kPanBordLabelTag)) {
        label->setString(title);
        // setPanBord fitted the label to the held-back text, so the size has to be worked out
        // again for the real title before it is shown.
        fitBordTitle(label, bordStyle(SaveData::loadInt(SaveData::kPanNameFlagNum)));
        label->setVisible(true);
    }
}

// ---- Shopkeeper ----

MyChara* NewMainLayer::shopkeeper() const {
    return childByTag<MyChara>(kShopkeeperTag);
}

MyChara* NewMainLayer::shopkeeperFront() const {
    return childByTag<MyChara>(kSecondShopkeeperTag);
}

// True shows the front figure at once, for a bake that was already running when the floor came up
// or returned. startTimerUpdate passes false and leaves its visibility alone.
void NewMainLayer::shopkeeperToWork(bool showFrontPart) {
    if (MyChara* figure = shopkeeper()) figure->fadeSetPosition2(0);
    if (MyChara* front = shopkeeperFront()) {
        if (showFrontPart) front->setVisible(true);
        front->fadeSetPosition2(1);
    }
}

void NewMainLayer::restFrontPart() {
    if (MyChara* front = shopkeeperFront()) {
        // Stopped before it is hidden, so that no action left over goes on changing the figure. It
        // stays a child of the floor for the next bake.
        front->stopAllActions();
        front->setSprite(MyChara::kStanding);
        front->setVisible(false);
    }
}
