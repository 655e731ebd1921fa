/*
 * Runs the purchase dialog for one spot of the maps. setInviTag() picks the spot and drops in an
 * empty board; once it rests, setMenuString() fills it and adds the text window and buttons. A yes
 * tap goes through showPopUp(), which checks the money, to showPopUp2(), which saves the level,
 * pays, hands out rewards and trophies, and swaps in a fresh board for setMenuString() to fill
 * again. cost_, expReward_ and recipeReward_ carry the offer from setMenuString() to the purchase.
 * removeAnimation() and removeLayer() close the dialog and tell its opener.
 */
#include "ButtleSelectLayer.h"

#include <string>
#include <vector>

#include "AffordabilityTint.h"
#include "ButtleSpots.h"
#include "Haptics.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "PanCatalogue.h"
#include "PopupWindow.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "Screen.h"
#include "Sound.h"
#include "TutorialWindow.h"
#include "Wallet.h"
#include "engine/action/Actions.h"
#include "engine/core/Arithmetic.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::CallFunc;
using engine::MoveTo;
using engine::Ptr;
using engine::Sequence;
using engine::Vec2;
using NativeExt::NativeCodeController;

namespace {

constexpr const char* kTextWindowImage = "YesNoLayer-bg2.png";
constexpr float kShortScreenScale = 0.9f;
constexpr engine::Color4B kOverlayColour{0, 0, 0, 186};

constexpr const char* kEmptyTownPicture = "buttleLayerImage-empty.png";
// Town lots 6 to 8 have pictures of their own.
constexpr const char* kEmptyLotPicture = "buttleLayerImage-%i-empty.png";
constexpr const char* kTownStorePicture = "buttleLayerImage-%i.png";
// By place: spot - 10 in the country, spot - 20 in the world.
constexpr const char* kCountryPicture = "japan-image-%i.png";
constexpr const char* kWorldPicture = "world-image-%i.png";
constexpr const char* kEmptyLotOverlay = "Image-empty.png";
constexpr const char* kHouseOverlay = "Image-house000.png";
constexpr LocalizedName kCompleteMark{"maxmark", "buttleLayer-complete-mark.png"};
constexpr const char* kLevelPlate = "buttleLayer-bord-bg1.png";
constexpr const char* kStarFrame = "buttleLayerLebelImage.png";
constexpr const char* kStarSparkleFrame = "buttleLayerLebelImage-anime000.png";
constexpr const char* kStarSparklePattern = "buttleLayerLebelImage-anime00%d.png";
constexpr const char* kCoinFrame = "money-sprite.png";
constexpr const char* kRecipePopupBackground = "PopUpWindow-bg.png";

constexpr LocalizedName kNewStoreQuestion{"expand1", "Is a new store made here?"};
constexpr LocalizedName kInvestQuestion{"expand2", "Is this store invested?"};
constexpr const char* kIntroButton = "Intro-button.png";
constexpr const char* kIntroButtonPressed = "Intro-button-hover.png";

constexpr const char* kLevelFormat = "Lv:%i";
constexpr LocalizedName kFullyExpanded{"fullyexpanded", "これ以上拡大できません"};
constexpr LocalizedName kRewardHeading{"rewardheading", "報酬"};
constexpr LocalizedName kExperienceFormat{"rewardexperience", "経験値 %i"};
constexpr LocalizedName kRecipeRewardPrefix{"rewardrecipe", "レシピNo:"};
constexpr LocalizedName kNoReward{"rewardnone", "なし"};

constexpr int kPictureZOrder = 5;
constexpr int kTextZOrder = 10;
constexpr float kPictureScale = 1.1f;
constexpr float kStarSpacing = 84;
// Widths a text may take, as parts of its window or board: a longer one is drawn smaller rather than run
// past the rim.
constexpr float kTextFill = 0.92f;
// Measured against the board's width; kTextFill is measured against the text window's.
constexpr float kNameFill = 0.66f;
// The level plate holds a star for every level a store can reach; those not reached yet stand faint.
constexpr uint8_t kUnreachedStarOpacity = 70;
constexpr engine::Color3B kUnreachedStarColour{150, 150, 150};

// The expansion trophies in the order they are announced: a trophy is due once every spot of its range
// has at least the level.
struct SpotTrophy {
    int trophy;
    int firstSpot;
    int lastSpot;
    int level;
};
// The ranges include both ends, and the level is a minimum: once spots 0 to 8 all stand at the top
// level, the rows of trophies 6 and 14 both hold. The own shop's row is a range of a single spot.
constexpr SpotTrophy kSpotTrophies[] = {
    {5, ButtleSpots::kOwnShop, ButtleSpots::kOwnShop, ButtleSpots::kMaxLevel},
    {6, 0, 8, 1},
    {14, 0, 8, ButtleSpots::kMaxLevel},
    {11, 10, 19, 1},
    {16, 10, 19, ButtleSpots::kMaxLevel},
    {13, 20, 31, 1},
    {19, 20, 31, ButtleSpots::kMaxLevel},
};

Vec2 on(engine::Size size, float fx, float fy) {
    return {fx * size.width, fy * size.height};
}

Ptr<engine::Label> blackText(const std::string& text, float size, Vec2 anchor = {0.5f, 0.5f}) {
    Ptr<engine::Label> label = RecipeCardParts::makeText(text, size, anchor);
    if (label) label->setColor(engine::kBlack);
    return label;
}

// A recipe without a title gives an empty string, and the reward line then ends after the recipe's
// number.
std::string recipeTitle(int recipe) {
    return PanCatalogue::returnPantitle(ItemCatalogue::recipeKey(recipe), PanCatalogue::loadShopList())
        .value_or(std::string());
}

// Adds a text or mark at a point of its parent, above the pictures.
void addAt(engine::Node* parent, Ptr<engine::Node> child, Vec2 at) {
    // A text or sprite that could not be made is left out here, so callers can pass the result of
    // a factory straight in.
    if (!parent || !child) return;
    child->setPosition(at);
    parent->addChild(child, kTextZOrder);
}

// Shrinks only, and in both directions alike: a label 500 wide with 400 to fill is drawn at 0.8,
// while a shorter one keeps its size. It sets the scale outright, so a scale set earlier is lost
// on a label that is too wide. Null passes through to addAt(), which skips it.
Ptr<engine::Label> fitWidth(Ptr<engine::Label> label, float width) {
    if (label && label->contentSize().width > width) label->setScale(width / label->contentSize().width);
    return label;
}

// The question and the price stand on the brown text window the shop's purchase cards use, in the same
// light letters.
Ptr<engine::Label> windowText(const std::string& text, float size, Vec2 anchor = {0.5f, 0.5f}) {
    return RecipeCardParts::makeText(text, size, anchor);
}

}  // namespace

Ptr<ButtleSelectLayer> ButtleSelectLayer::create() {
    return engine::makeInit<ButtleSelectLayer>();
}

bool ButtleSelectLayer::init() {
    if (!engine::Layer::init()) return false;
    spot_ = cost_ = expReward_ = recipeReward_ = 0;
    // Has to be known before makeBoard() runs, because baseScale() depends on it.
    hdScreen_ = Screen::isHD();
    // The pictures, stars and coin are later looked up by frame name, so the atlas is loaded
    // before a board can be filled.
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kAtlas);
    setTouchPriority(kTouchPriority);
    // The dialog covers the whole screen and keeps touches from the map beneath; its own buttons
    // therefore sit in a menu with a touch priority of its own.
    setSwallowsTouches(true);
    setTouchEnabled(true);

    Ptr<engine::Sprite> board = makeBoard();
    board_ = board.get();
    addChild(board, kBoardZOrder, kBoardTag);
    const engine::Size win = engine::Director::instance().winSize();
    addChild(engine::LayerColor::create(kOverlayColour, win.width, win.height), 0);
    return true;
}

// Gives a bare board at its resting place and scale. The dialog opens with one and gets a new one
// after each purchase, so setMenuString() can assume that nothing stands on it yet.
Ptr<engine::Sprite> ButtleSelectLayer::makeBoard() {
    Ptr<engine::Sprite> board = engine::Sprite::create(kBoardImage);
    board->setPosition(boardPlace());
    board->setScale(baseScale());
    return board;
}

Vec2 ButtleSelectLayer::boardPlace() const {
    const engine::Size win = engine::Director::instance().winSize();
    return {win.width / 2, 0.6f * win.height};
}

float ButtleSelectLayer::baseScale() const {
    return hdScreen_ ? 1.0f : kShortScreenScale;
}

void ButtleSelectLayer::setInviTag(int spot) {
    // A spot outside the maps would give no valid save key or picture, so it falls back to spot 0
    // with a warning.
    if (spot < 0 || spot >= ButtleSpots::kSpotCount) {
        engine::logWarningOnce("ButtleSelectLayer: no spot " + std::to_string(spot) + "; showing spot 0");
        spot = 0;
    }
    spot_ = spot;
    setAnimation(ButtleSpots::level(spot_));
}

void ButtleSelectLayer::setAnimation(int) {
    if (!board_) return;
    const float h = engine::Director::instance().winSize().height;
    const Vec2 place = boardPlace();
    // The board starts a full screen height above its resting place, falls to 50 below it,
    // rebounds to 25 above and settles, 0.35 seconds in all. The sound plays at the lowest point,
    // as if the board had struck there.
    board_->setPosition(place.x, place.y + h);
    // The callbacks hold a reference to the dialog, so it stays alive until the sequence has run
    // or is stopped.
    Ptr<ButtleSelectLayer> self(this);
    board_->runAction(
        Sequence::create({MoveTo::create(0.1f, {place.x, place.y - 50}),
                          CallFunc::create([self] { self->startAnimationSound(); }),
                          MoveTo::create(0.05f, {place.x, place.y + 25}), MoveTo::create(0.2f, place),
                          CallFunc::create([self] { self->setMenuString(); })}));
}

// Expects an empty board and no text window or menu in the layer: it adds all of these and removes
// nothing. It reads the level afresh, so after a purchase the same code shows the next offer.
void ButtleSelectLayer::setMenuString() {
    if (!board_) return;
    // The old tint was a child of the text window that is gone by now, so the pointer is cleared
    // before anything can use it.
    priceTint_ = nullptr;
    const ItemCatalogue::Spot* entry = ButtleSpots::entry(spot_);
    const int level = ButtleSpots::level(spot_);
    const engine::Size size = board_->contentSize();
    const engine::Size win = engine::Director::instance().winSize();

    addAt(board_, blackText(RecipeCardParts::formatInt(kLevelFormat, level), 24, {0, 0.5f}),
          on(size, 0.1f, 0.7f));
    addPicture(board_, size, level);

    Ptr<engine::Sprite> complete =
        engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(kCompleteMark));
    complete->setPosition(on(size, 0.84f, 0.85f));
    complete->setRotation(30);
    complete->setScale(1.2f);
    // The mark is added at every level but shown only at the top one, just as the text window
    // below is added yet hidden there.
    complete->setVisible(level == ButtleSpots::kMaxLevel);
    board_->addChild(complete, kTextZOrder, kCompleteMarkTag);
    addStars(board_, size, level);

    Ptr<engine::Sprite> window = engine::Sprite::create(kTextWindowImage);
    window->setPosition(win.width / 2, 0.26f * win.height);
    window->setScale(baseScale());
    const engine::Size ws = window->contentSize();
    const LocalizedName& question = level == 0 ? kNewStoreQuestion : kInvestQuestion;
    addAt(window.get(), fitWidth(windowText(Localize::LocalizedString(question), 32), kTextFill * ws.width),
          on(ws, 0.5f, 0.7f));
    window->setVisible(level < ButtleSpots::kMaxLevel);

    addAt(board_,
          fitWidth(blackText(ButtleSpots::spotName(entry, level), 32, {0, 0.5f}), kNameFill * size.width),
          on(size, 0.2f, 0.81f));

    if (level < ButtleSpots::kMaxLevel) {
        Ptr<engine::Sprite> coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        addAt(window.get(), coin, {0.5f * ws.width - 50, 0.38f * ws.height});
        // This is the amount showPopUp() checks and showPopUp2() pays, so the price on the screen
        // and the charge come from one value. A spot without a catalogue entry shows no price and
        // leaves the cost at 0.
        cost_ = entry ? entry->money : 0;
        Ptr<engine::Label> price = windowText(entry ? std::to_string(cost_) : std::string(), 32, {0, 0.5f});
        addAt(window.get(), price, on(ws, 0.5f, hdScreen_ ? 0.38f : 0.33f));
        Ptr<AffordabilityTint> tint = AffordabilityTint::create();
        window->addChild(tint);
        // The tint belongs to the window and follows the price label; addButtons() hands it the
        // yes button as well, which is why the buttons are added after this.
        tint->track(price.get(), cost_);
        priceTint_ = tint.get();

        addAt(board_, blackText(Localize::LocalizedString(kRewardHeading), 26),
              on(size, 0.2f, hdScreen_ ? 0.22f : 0.21f));
        // The reward is the one for the step up from the current level. A recipe goes before
        // experience, so when both are above zero only the recipe is shown and given.
        const ButtleSpots::Reward reward = ButtleSpots::reward(entry, level);
        std::string rewardText = Localize::LocalizedString(kNoReward);
        if (reward.recipe > 0) {
            recipeReward_ = reward.recipe;
            rewardText = Localize::LocalizedString(kRecipeRewardPrefix) + std::to_string(reward.recipe) +
                         " " + recipeTitle(reward.recipe);
        } else if (reward.experience > 0) {
            expReward_ = reward.experience;
            rewardText =
                RecipeCardParts::formatInt(Localize::LocalizedString(kExperienceFormat), reward.experience);
        }
        addAt(board_, fitWidth(blackText(rewardText, 24, {0, 0.5f}), kNameFill * size.width),
              on(size, 0.2f, 0.15f));
    } else {
        addAt(board_,
              fitWidth(blackText(Localize::LocalizedString(kFullyExpanded), 28, {0, 0.5f}),
                       kNameFill * size.width),
              on(size, 0.23f, 0.18f));
    }
    // Goes into the layer and not onto the board, so it does not move with the board, and
    // showPopUp2() has to remove it separately.
    addChild(window, kTextWindowZOrder, kTextWindowTag);
    addButtons(level);
}

void ButtleSelectLayer::addPicture(engine::Node* board, engine::Size size, int level) {
    const int map = ButtleSpots::mapOf(spot_);
    std::string picture;
    if (level > 0) {
        // For a country or world spot this call also puts the house on the board, besides
        // returning the picture's name.
        picture = hogehoge(spot_, board, size);
    } else if (map == ButtleSpots::kTown) {
        picture = spot_ >= 6 && spot_ <= 8 ? RecipeCardParts::formatInt(kEmptyLotPicture, spot_)
                                           : kEmptyTownPicture;
    } else {
        // The country's spots start at 10 and the world's at 20, so spot 13 shows
        // japan-image-3.png and spot 25 world-image-5.png.
        picture = map == ButtleSpots::kCountry ? RecipeCardParts::formatInt(kCountryPicture, spot_ - 10)
                                               : RecipeCardParts::formatInt(kWorldPicture, spot_ - 20);
        Ptr<engine::Sprite> lot = engine::Sprite::createWithSpriteFrameName(kEmptyLotOverlay);
        lot->setPosition(on(size, 0.5f, 0.45f));
        lot->setScale(kPictureScale);
        // The lot lies at the text order, 10, above the landscape at 5, so it stays visible
        // although the landscape is added after it.
        board->addChild(lot, kTextZOrder);
    }
    Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(picture);
    sprite->setPosition(on(size, 0.5f, 0.45f));
    sprite->setScale(kPictureScale);
    board->addChild(sprite, kPictureZOrder);
}

// Names the picture of a spot that has a store. A town picture is used alone; in the country and
// the world a house is laid over the landscape, but only if a board is given, so null asks for the
// name alone.
std::string ButtleSelectLayer::hogehoge(int spot, engine::Node* board, engine::Size size) {
    const int map = ButtleSpots::mapOf(spot);
    if (map == ButtleSpots::kTown) return RecipeCardParts::formatInt(kTownStorePicture, spot);
    if (board) {
        Ptr<engine::Sprite> house = engine::Sprite::createWithSpriteFrameName(kHouseOverlay);
        house->setPosition(on(size, 0.5f, 0.45f));
        house->setScale(kPictureScale);
        board->addChild(house, kTextZOrder);
    }
    return map == ButtleSpots::kCountry ? RecipeCardParts::formatInt(kCountryPicture, spot - 10)
                                        : RecipeCardParts::formatInt(kWorldPicture, spot - 20);
}

void ButtleSelectLayer::addStars(engine::Node* board, engine::Size size, int level) {
    Ptr<engine::Sprite> plate = engine::Sprite::createWithSpriteFrameName(kLevelPlate);
    plate->setPosition(on(size, 0.446f, 0.7f));
    board->addChild(plate, kPictureZOrder);
    // Faint stars take the places from the level up and bright ones those below it, so no place
    // holds two: at level 2, places 0 and 1 are bright and the rest faint. Place i lies 84 times i
    // to the right of 0.3 of the board's width, which puts place 2 168 further on.
    for (int i = level; i < ButtleSpots::kMaxLevel; ++i) {
        Ptr<engine::Sprite> faint = engine::Sprite::createWithSpriteFrameName(kStarFrame);
        faint->setPosition(0.3f * size.width + kStarSpacing * static_cast<float>(i), 0.7f * size.height);
        faint->setOpacity(kUnreachedStarOpacity);
        faint->setColor(kUnreachedStarColour);
        board->addChild(faint, kPictureZOrder + 1);
    }
    for (int i = 0; i < level; ++i) {
        Ptr<engine::Sprite> star = engine::Sprite::createWithSpriteFrameName(kStarFrame);
        star->setPosition(0.3f * size.width + kStarSpacing * static_cast<float>(i), 0.7f * size.height);
        const engine::Size ss = star->contentSize();
        Ptr<AnimationSprite> sparkle =
            RecipeCardParts::makeLoopingSprite(kStarSparkleFrame, kStarSparklePattern, 5, 0.1f, 0.5f);
        if (sparkle) {
            // The sparkle is a child of its star, so it is centred by the star's own size and not
            // by the board's.
            sparkle->setPosition(ss.width / 2, ss.height / 2);
            star->addChild(sparkle);
        }
        board->addChild(star, kPictureZOrder + 1);
    }
}

void ButtleSelectLayer::addButtons(int level) {
    const engine::Size win = engine::Director::instance().winSize();
    const float row = hdScreen_ ? 180.0f : 157.5f;
    // The handlers use the plain pointer to the dialog, which works because the menu is its child.
    auto yes = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kYesButton),
                                             Localize::LocalizedString(Localize::kYesButtonPressed),
                                             [this](engine::Node*) { showPopUp(); });
    yes->setPosition(win.width / 2 + 110, row);
    auto back = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kNoButton),
                                              Localize::LocalizedString(Localize::kNoButtonPressed),
                                              [this](engine::Node*) { removeAnimation(); });
    back->setPosition(win.width / 2 - 110, row);
    auto intro = engine::MenuItemImage::create(kIntroButton, kIntroButtonPressed,
                                               [this](engine::Node*) { showIntroWindow(); });
    intro->setPosition(0.92f * win.width, 0.25f * win.height);
    if (!hdScreen_) intro->setScale(0.8f);

    Ptr<engine::Menu> menu;
    // With nothing left to buy, the yes button stays out of the menu and the back button moves to
    // the middle.
    if (level >= ButtleSpots::kMaxLevel) {
        back->setPosition(win.width / 2, 180);
        menu = engine::Menu::create({back, intro});
    } else {
        menu = engine::Menu::create({yes, back, intro});
        // The button is tinted by the same cost as the price, so both change together when the
        // money no longer covers it.
        if (priceTint_) priceTint_->track(yes.get(), cost_);
    }
    // With the menu at the origin, the items' positions count from the layer's corner.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kMenuTouchPriority);
    addChild(menu, kMenuZOrder, kMenuTag);
}

// The first callback runs after the new level is saved, with the spot bought; the second runs
// while the dialog is closing, before it leaves its parent. Either may be empty.
void ButtleSelectLayer::setOpener(std::function<void(int spot)> onSpotBought,
                                  std::function<void()> onClosed) {
    onSpotBought_ = std::move(onSpotBought);
    onClosed_ = std::move(onClosed);
}

void ButtleSelectLayer::showPopUp() {
    // Nothing is sold while the dialog slides away or at the top level, where cost_ may still hold
    // the price of the step before.
    if (closing_ || ButtleSpots::level(spot_) >= ButtleSpots::kMaxLevel) return;
    if (!Wallet::covers(cost_)) {
        // The notice goes into the running scene, not into the dialog, and the offer stays open
        // behind it.
        if (engine::Scene* scene = engine::Director::instance().runningScene())
            if (Ptr<PopupWindow> popup = PopupWindow::create()) {
                popup->setPopUpWindowtype(PopupWindow::kNoMoney, 0, 0, 0);
                scene->addChild(popup, kNoMoneyPopupZOrder);
            }
        return;
    }
    Sound::playerEffect(Sound::kAlert);
    showPopUp2();
}

// Carries out the purchase without asking again, so the level and the money must have been checked
// by showPopUp().
void ButtleSelectLayer::showPopUp2() {
    // The opener's callback may let go of the dialog, so this reference keeps it alive to the end
    // of the method.
    Ptr<ButtleSelectLayer> keep(this);
    const int level = ButtleSpots::level(spot_);
    // Saved first, because the opener's callback, the trophies and the refilled board all go by
    // the new level: an empty lot goes from 0 to 1 here.
    SaveData::saveInt(SaveData::mapIconKey(spot_), level + 1);
    // Exactly one branch pays: the bar takes the money if it is running, otherwise the wallet is
    // charged directly.
    if (InfomationLayer* bar = InfomationLayer::ifRunning(bar_))
        bar->subMoney(cost_);
    else
        Wallet::pay(cost_);
    Haptics::buzz(Haptics::Buzz::Purchase);

    if (expReward_ > 0) {
        showExpUpPopUp(expReward_);
        // Cleared once given, because setMenuString() sets a reward only when the next step has
        // one; a value left over would be paid out again with the next purchase.
        expReward_ = 0;
    }
    if (recipeReward_ > 0) {
        const int recipe = recipeReward_;
        SaveData::saveBool(SaveData::panRecipiKey(recipe), true);
        if (Ptr<PopupWindow> popup = PopupWindow::create()) {
            popup->setGetRecipi(kRecipePopupBackground, recipe, recipeTitle(recipe));
            // The older recipe banner is looked up before the new one is added, since both carry
            // the same tag.
            if (auto* older = childByTag<PopupWindow>(kRecipePopupTag)) older->removeLevelPopup();
            addChild(popup, kPopupZOrder, kRecipePopupTag);
        }
        recipeReward_ = 0;
    }
    if (onSpotBought_) onSpotBought_(spot_);
    // Comes after the recipe banner, whose presence decides the row of the trophy banner.
    judgeTrophies();

    if (board_) board_->removeFromParent(true);
    removeChildByTag(kTextWindowTag, true);
    // With the menu gone, no further purchase can be tapped until setMenuString() builds a new one
    // at the end of the bounce, 0.45 seconds later.
    removeChildByTag(kMenuTag, true);
    Ptr<engine::Sprite> board = makeBoard();
    board_ = board.get();
    addChild(board, kBoardZOrder, kBoardTag);
    Ptr<ButtleSelectLayer> self(this);
    board->runAction(
        Sequence::create({engine::ScaleTo::create(0.2f, 1.4f), engine::ScaleTo::create(0.1f, 0.9f),
                          engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.05f, baseScale()),
                          CallFunc::create([self] { self->setMenuString(); })}));
}

// Checks every row after each purchase and leaves it to awardTrophy() to skip those already won.
// One purchase can therefore bring several trophies, each with a banner of its own.
void ButtleSelectLayer::judgeTrophies() {
    for (const SpotTrophy& t : kSpotTrophies)
        if (ButtleSpots::allAtLeast(t.firstSpot, t.lastSpot, t.level)) awardTrophy(t.trophy);
}

void ButtleSelectLayer::awardTrophy(int trophy) {
    const std::string key = SaveData::trophyKey(trophy);
    if (SaveData::loadBool(key)) return;
    // Saved before the banner is made, so the trophy counts even if no banner can be shown, and
    // the next purchase does not announce it again.
    SaveData::saveBool(key, true);
    showPopUpGetTrophy();
}

void ButtleSelectLayer::showExpUpPopUp(int points) {
    Ptr<PopupWindow> popup = PopupWindow::create();
    if (!popup) return;
    popup->addExpUpAction(points);
    // Without a running bar the banner still appears, but this method adds no points.
    if (InfomationLayer* bar = InfomationLayer::ifRunning(bar_)) bar->addExp(points, 0.01f);
    // The banners of an earlier purchase make way; the board shares the experience tag, so the popups are
    // picked out by their class.
    std::vector<PopupWindow*> earlier;
    for (const auto& child : children())
        if (auto* banner = dynamic_cast<PopupWindow*>(child.get());
            banner && (banner->tag() == kExpPopupTag || banner->tag() == kRecipePopupTag))
            earlier.push_back(banner);
    // Collected first and removed in a second loop, so that the list of children does not change
    // while it is being walked. The new banner is added afterwards and so is not among those
    // removed.
    for (PopupWindow* banner : earlier) banner->removeLevelPopup();
    addChild(popup, kPopupZOrder, kExpPopupTag);
}

void ButtleSelectLayer::showPopUpGetTrophy() {
    Ptr<PopupWindow> popup = PopupWindow::create();
    if (!popup) return;
    const bool besideRecipe = getChildByTag(kRecipePopupTag) != nullptr;
    popup->setBadgeBar(bar_.get());
    // A recipe banner takes the first row, so the trophy then moves to the second.
    popup->setPopUpWindowtype(PopupWindow::kTrophy, 0, 0,
                              besideRecipe ? PopupWindow::kTrophyRow2Fades : PopupWindow::kTrophyRow1Fades);
    addChild(popup, kPopupZOrder, kTrophyPopupTag);
}

void ButtleSelectLayer::showIntroWindow() {
    Sound::playerEffect(Sound::kConfirm);
    if (Ptr<TutorialWindow> window = TutorialWindow::create()) {
        addChild(window, kIntroZOrder);
        window->initSetIntroduct(TutorialWindow::kButtlePage);
    }
}

void ButtleSelectLayer::removeAnimation() {
    // Makes closing a one-time step: a second tap while the board slides out would otherwise start
    // the slide and the callbacks again.
    if (closing_) return;
    closing_ = true;
    if (engine::Node* menu = getChildByTag(kMenuTag)) menu->setVisible(false);
    // Without a board there is nothing to slide, so the dialog closes at once.
    if (!board_) {
        removeLayer();
        return;
    }
    const float h = engine::Director::instance().winSize().height;
    const Vec2 place = boardPlace();
    Ptr<ButtleSelectLayer> self(this);
    // Stops a drop or bounce still under way, along with its closing call to setMenuString(),
    // which would otherwise fill a board that is on its way out.
    board_->stopAllActions();
    board_->runAction(Sequence::create(
        {MoveTo::create(0.1f, {place.x, place.y + h}), CallFunc::create([self] { self->removeLayer(); })}));
}

void ButtleSelectLayer::removeLayer() {
    // Leaving the parent may drop the last reference to the dialog, so one is held until the
    // method returns.
    Ptr<ButtleSelectLayer> keep(this);
    Sound::playerEffect(Sound::kMenuButton);
    if (InfomationLayer* bar = InfomationLayer::ifRunning(bar_)) bar->inviInfoButton();
    // Called while the dialog is still in the scene; the opener must not count on it being gone
    // yet.
    if (onClosed_) onClosed_();
    if (hdScreen_) NativeCodeController::controlAdfuriIcon2(0);
    removeFromParent(true);
}

void ButtleSelectLayer::startAnimationSound() {
    Sound::playerEffect(Sound::kBinderDown);
}
