/*
 * Fills one page of the trophy book and answers what each trophy looks like, where it stands and
 * what it says. Everything is derived from the trophy number: divided by eight it gives the grade,
 * and the remainder gives the place on the page. init() loads the atlas and lays the card;
 * setTrophy() then walks the page's numbers, asks the save data about each and sends it to
 * initImage() or initSilhouette(). The static lookups need no page object, and out of range they
 * return an empty or zero value.
 */
#include "TrophyScrollLayer.h"

#include <array>
#include <cstdio>

#include "AnimationSprite.h"
#include "Localize.h"
#include "SaveData.h"
#include "Screen.h"
#include "TrophySprite.h"
#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kCardImage = "Trophy-bg.png";
// The page hangs this far below the screen's middle, so on the short screen as on the tall one it clears
// the description strip above it and the page dots below.
constexpr float kCardDrop = 30;
constexpr int kCardZOrder = 2;

// Picture numbers of places 0 to 7: the last two places show the eighth picture before the seventh.
constexpr std::array<int, TrophyScrollLayer::kPlacesPerPage> kPictureNumbers{1, 2, 3, 4, 5, 6, 8, 7};
// Indexed by trophy number / 8, so the order must match the page constants: 0-7 bronze, 8-15
// silver, 16-23 gold.
constexpr std::array<const char*, 3> kMedalGrades{"Bronze", "Silver", "Gold"};

// The glint of each picture number 1 to 8.
constexpr std::array<const char*, 8> kGlintPatterns{
    "animation1-00%d.png", "animation2-00%d.png", "animation3-00%d.png", "animation4-00%d.png",
    "animation5-00%d.png", "animation6-00%d.png", "animation7-00%d.png", "animation8-00%d.png"};
// Filled with the picture number, while the %d in the patterns above is left open for
// getAnimation().
constexpr const char* kGlintRestPattern = "animation%i-005.png";
constexpr int kGlintFrames = 5;
constexpr float kGlintFrameDelay = 0.1f;
constexpr float kGlintPause = 3;

// The descriptions' built-in text, by trophy number.
constexpr std::array<const char*, TrophyScrollLayer::kTrophyCount> kDescriptions{
    "パンを初めて作成",       "レベルが10になった",  "パンを10個作成",         "パンを50個作成",
    "レシピを10個収集",       "お店を最大に拡張",    "町内に全てに出店",       "レベルが30になった",
    "レベルが50になった",     "パンを100個作成",     "パンを500個作成",        "日本の全てに出店",
    "レシピを50個収集",       "世界に全て出店",      "町内の全てのお店を拡張", "レベルが100になった",
    "日本の全てのお店を拡張", "レシピを100個収集",   "パンを1000個作成",       "世界のお店を全て拡張",
    "パンを5000個作成",       "レベルが200になった", "レベルが500になった",    "レベルが999になった",
};
constexpr const char* kDescriptionKeyPrefix = "trophy";

// Horizontal offsets of places 0 to 3 from the page centre, as fractions of the page width; the lower
// row repeats them for places 4 to 7.
constexpr std::array<float, 4> kPlaceOffsets{-1.0f / 7, -2.0f / 5, 2.0f / 5, 1.0f / 7};
// Row heights are fractions of the window height, with a separate pair for the HD screen and the
// short one.
constexpr float kUpperRowHD = 0.505f;
constexpr float kUpperRowShort = 0.51f;
constexpr float kLowerRowHD = 0.31f;
constexpr float kLowerRowShort = 0.275f;

// Guards the table lookups below, which index their arrays without a bounds check of their own.
bool isTrophy(int number) {
    return number >= 0 && number < TrophyScrollLayer::kTrophyCount;
}

// The pattern must hold exactly one int conversion; a result longer than 63 characters is cut off.
std::string withNumber(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

}  // namespace

Ptr<TrophyScrollLayer> TrophyScrollLayer::create() {
    return engine::makeInit<TrophyScrollLayer>();
}

bool TrophyScrollLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kAtlas);
    const engine::Size win = engine::Director::instance().winSize();
    auto card = engine::Sprite::create(kCardImage);
    card->setPosition(win.width / 2, win.height / 2 - kCardDrop);
    addChild(card, kCardZOrder);
    return true;
}

// Page 1 covers trophies 8 to 15; a page outside 0-2 yields only numbers that are skipped, so it
// stays empty. Nothing placed earlier is removed, so a second call would stack another set on the
// first.
void TrophyScrollLayer::setTrophy(int page, const std::function<void(int)>& showDescription) {
    // Stored before the loop because both init functions hand this member to the medals they
    // create.
    showDescription_ = showDescription;
    for (int n = kPlacesPerPage * page; n < kPlacesPerPage * (page + 1); ++n) {
        if (!isTrophy(n)) continue;
        if (SaveData::loadBool(SaveData::trophyKey(n))) {
            initImage(returnTroString(n), returnTroPos(n), n);
        } else {
            initSilhouette(n);
        }
    }
}

void TrophyScrollLayer::initSilhouette(int number) {
    if (!isTrophy(number)) return;
    if (Ptr<TrophySprite> shape = TrophySprite::createWithSpriteFrameName(returnTroString(number))) {
        shape->setPosition(returnTroPos(number));
        // Anchored at the bottom centre, the point returnTroPos() gives and the one the medal's
        // touch box is measured from.
        shape->setAnchorPoint({0.5f, 0});
        shape->setSilhouette();
        shape->setType(number);
        shape->setOnShowString(showDescription_);
        addChild(shape, kMedalZOrder);
    }
}

void TrophyScrollLayer::initImage(const std::string& frameName, Vec2 point, int number) {
    if (!isTrophy(number)) {
        engine::logWarning("TrophyScrollLayer: no trophy " + std::to_string(number) + " to place");
        return;
    }
    if (Ptr<TrophySprite> medal = TrophySprite::createWithSpriteFrameName(frameName)) {
        medal->setPosition(point);
        medal->setAnchorPoint({0.5f, 0});
        addChild(medal, kMedalZOrder);
        medal->setType(number);
        medal->setOnShowString(showDescription_);
    }
    // The glint is a sibling above the medal at the same point and anchor, not its child, so the
    // medal's bounce does not scale it.
    const int picture = pictureNumber(number);
    Ptr<AnimationSprite> glint = AnimationSprite::create();
    if (!glint) return;
    glint->setDisplayFrameName(withNumber(kGlintRestPattern, picture));
    glint->setPosition(point);
    glint->setAnchorPoint({0.5f, 0});
    addChild(glint, kGlintZOrder);
    const auto& frames = engine::Director::instance().spriteFrameCache();
    glint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Animate::create(AnimationSprite::getAnimation(
             kGlintPatterns[static_cast<size_t>(picture - 1)], kGlintFrames, kGlintFrameDelay, frames)),
         engine::DelayTime::create(kGlintPause)})));
}

// Gives 1 to 8 for a real trophy and 0 otherwise, so a caller that subtracts one for an index must
// check the number first, as initImage() does.
int TrophyScrollLayer::pictureNumber(int number) {
    if (!isTrophy(number)) return 0;
    return kPictureNumbers[static_cast<size_t>(number % kPlacesPerPage)];
}

// Trophy 14 is grade 14 / 8 = 1 and place 14 % 8 = 6, whose picture is 8, giving "Silver8.png".
std::string TrophyScrollLayer::returnTroString(int number) {
    if (!isTrophy(number)) return {};
    return std::string(kMedalGrades[static_cast<size_t>(number / kPlacesPerPage)]) +
           std::to_string(pictureNumber(number)) + ".png";
}

// Places 0-3 form the upper row and 4-7 the lower, but they do not run left to right: place 0 is
// inner left, 1 outer left, 2 outer right, 3 inner right. Trophy 13 is place 5, so lower row and
// offset -2/5; in a window 700 wide its x is 350 - 280 = 70.
Vec2 TrophyScrollLayer::returnTroPos(int number) {
    if (!isTrophy(number)) return {0, 0};
    const engine::Size win = engine::Director::instance().winSize();
    const bool hd = Screen::isHD();
    const int place = number % kPlacesPerPage;
    const bool upper = place < 4;
    const float x = win.width / 2 + kPlaceOffsets[static_cast<size_t>(place % 4)] * win.width;
    const float row = upper ? (hd ? kUpperRowHD : kUpperRowShort) : (hd ? kLowerRowHD : kLowerRowShort);
    return {x, row * win.height};
}

// Trophy 13 is looked up under the key "trophy13", with the built-in text passed along.
std::string TrophyScrollLayer::returnTroDescription(int number) {
    if (!isTrophy(number)) return {};
    return Localize::LocalizedString(kDescriptionKeyPrefix + std::to_string(number),
                                     kDescriptions[static_cast<size_t>(number)]);
}
