/*
 * Turns the saved item numbers into picture names and builds the bakery floor's scenery from them.
 * Each furnishing has a small table from item number to image, and a number missing from the table
 * falls back to the starting piece. placeOn reads the saved numbers at the moment it runs, so a
 * furnishing installed later shows only once the floor is furnished anew. Positions are mostly
 * fractions of the window size, with separate handling of the shelf and sign board on short
 * screens.
 */
#include "FloorFurnishings.h"

#include "Localize.h"
#include "MyChara.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"

using engine::Vec2;

namespace {

constexpr const char* kShelfImage = "NewMainLayer-tana.png";
constexpr LocalizedName kSignBoardImage{"shopsign", "MainLayer-bord.png"};
constexpr float kSignBoardYHD = 0.85f;
constexpr float kSignBoardScaleShort = 0.62f;
// The information bar covers the top of the screen down to this far below its top edge.
constexpr float kBarBottomGap = 112;
// The same z-order as the desk, which is added later and so covers the shopkeeper's lower part.
constexpr int kShopkeeperZOrder = 1;
// Above everything else placed here, including the shelf at 2 and the sign board at 10.
constexpr int kShopkeeperFrontZOrder = 20;

constexpr const char* kSpatulaFrame = "teko-000.png";
constexpr const char* kRollingPinFrame = "bou-001.png";
constexpr const char* kCuttingBoardFrame = "manaita-000.png";
constexpr const char* kRareCuttingBoardFrame = "manaita-001.png";
struct ItemImage {
    int item;
    const char* image;
};
constexpr ItemImage kDeskImages[] = {{5, "desk-002.png"}, {6, "desk-003.png"}, {7, "desk-001.png"}};
constexpr const char* kStartDeskImage = "desk-000.png";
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

// Gives null for an item the table lacks, and leaves the choice of a fallback to the caller.
template <size_t N>
const char* imageOf(const ItemImage (&table)[N], int item) {
    for (const ItemImage& entry : table)
        if (entry.item == item) return entry.image;
    return nullptr;
}

}  // namespace

std::string FloorFurnishings::returnDeskName() {
    const char* image = imageOf(kDeskImages, SaveData::loadInt(SaveData::kDeskFlagNum));
    return image ? image : kStartDeskImage;
}

std::string FloorFurnishings::returnKamaName() {
    const int item = SaveData::loadInt(SaveData::kKamaFlagNum);
    // The starting oven is itself in the table, as item 0, so a miss here means an unexpected
    // number and is logged. The other furnishings fall back silently, since a miss there is how
    // their starting piece is chosen.
    if (const char* image = imageOf(kKamaImages, item)) return image;
    // The furniture list never installs another oven; show the first one rather than an empty spot.
    engine::logWarningOnce("NewMainLayer: saved \"" + std::string(SaveData::kKamaFlagNum) + "\" " +
                           std::to_string(item) + " is no oven");
    return kKamaImages[0].image;
}

std::string FloorFurnishings::returnTrayName() {
    const char* image = imageOf(kTrayImages, SaveData::loadInt(SaveData::kTroyFlagNum));
    return image ? image : kStartTrayImage;
}

std::string FloorFurnishings::returnYukaName() {
    const char* image = imageOf(kYukaImages, SaveData::loadInt(SaveData::kYukaFlagNum));
    return image ? image : kStartYukaImage;
}

std::string FloorFurnishings::returnKabeName() {
    const char* image = imageOf(kKabeImages, SaveData::loadInt(SaveData::kKabeFlagNum));
    return image ? image : kStartKabeImage;
}

std::string FloorFurnishings::returnDouguName(int n) {
    switch (n) {
        case 1:
            return kRollingPinFrame;
        // The two low bits run from 0 to 3 and only 2 picks the rare board. The draw is made on
        // each call and not saved, so the board can change whenever the floor is furnished again.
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

void FloorFurnishings::placeOn(engine::Node& floor, const Tags& tags, const MyChara::PhoneScene& phone) {
    const engine::Size win = SceneAccess::winSize();
    const bool hd = Screen::isHD();
    // The floor takes ownership of the sprite; the plain pointer returned is good only while the
    // floor keeps that child.
    auto place = [&floor](engine::Ptr<engine::Sprite> sprite, Vec2 at, int zOrder,
                          Vec2 anchor = {0.5f, 0.5f}) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        floor.addChild(sprite, zOrder);
        return sprite.get();
    };

    engine::Ptr<engine::Sprite> shelf = engine::Sprite::create(kShelfImage);
    const float shelfHeight = shelf->contentSize().height;
    // Puts the shelf's bottom edge 90 points up, or 45 on the short screen: a shelf 200 high gets
    // its centre at 190 or 145.
    engine::Sprite* shelfNode = place(shelf, {0.5f * win.width, shelfHeight / 2 + (hd ? 90.0f : 45.0f)}, 2);
    engine::Ptr<engine::Sprite> tray = engine::Sprite::create(returnTrayName());
    tray->setPosition(0.5f * win.width, tray->contentSize().height / 2);
    // As a child of the shelf, the tray is placed from the shelf's lower left corner and moves
    // along with it; its bottom edge meets the shelf's.
    shelfNode->addChild(tray);

    engine::Ptr<engine::Sprite> sign = engine::Sprite::create(Localize::LocalizedString(kSignBoardImage));
    float signY = kSignBoardYHD * win.height;
    if (!hd) {
        // The short screen's wall is too low for the full sign: a smaller one hangs right under the bar,
        // above the jar shelf and the shopkeeper's head.
        sign->setScale(kSignBoardScaleShort);
        // With a window 960 high and a sign 200 high, the centre lands at 960 - 112 - 62 = 786, so
        // the scaled top edge is at 848, exactly where the bar ends.
        signY = win.height - kBarBottomGap - kSignBoardScaleShort * sign->contentSize().height / 2;
    }
    // Starts the sign out of sight, one full window width left of standing flush with the left
    // edge: 400 wide on a 640 window, it spans -640 to -240. boundingBox includes the scale, so
    // the scaling above must come first.
    sign->setPosition(sign->boundingBox().size.width / 2 - win.width, signY);
    floor.addChild(sign, 10, tags.signBoard);

    // Sprites of equal z-order are drawn in the order they are added, so floor and wall must come
    // before the oven and the spatula, which share their z-order of 0.
    place(engine::Sprite::create(returnYukaName()), {0.5f * win.width, 0.53f * win.height}, 0);
    place(engine::Sprite::create(returnKabeName()), {0.5f * win.width, 0.8f * win.height}, 0);
    // Oven, tools and desk are looked up by frame name, so their atlas must be loaded before
    // placeOn is called.
    place(engine::Sprite::createWithSpriteFrameName(returnKamaName()), {0.8f * win.width, 0.78f * win.height},
          0);
    place(engine::Sprite::createWithSpriteFrameName(returnDouguName(3)),
          {0.5f * win.width, 0.72f * win.height}, 0, {0.5f, 0});
    const Vec2 shopkeeperAt{0.4f * win.width, 0.66f * win.height};
    // Two figures stand on the same spot, one behind the desk and one in front of everything. Only
    // the rear one starts visible; the tags let the floor find each and switch between them.
    for (bool front : {false, true}) {
        engine::Ptr<MyChara> figure = MyChara::create();
        // A figure that can't be made is skipped, so a later search for its tag can come back
        // empty.
        if (!figure) continue;
        figure->setAnchorPoint({0.5f, 0});
        figure->setPosition(shopkeeperAt);
        figure->setInitPoint(shopkeeperAt);
        figure->setPhoneScene(phone);
        figure->setVisible(!front);
        floor.addChild(figure, front ? kShopkeeperFrontZOrder : kShopkeeperZOrder,
                       front ? tags.shopkeeperFront : tags.shopkeeper);
    }
    // Has to follow the shopkeeper and precede the rolling pin and cutting board, all at z-order
    // 1, so that the desk hides the figure and the tools lie on top.
    place(engine::Sprite::createWithSpriteFrameName(returnDeskName()), {0.5f * win.width, 0.64f * win.height},
          1);
    place(engine::Sprite::createWithSpriteFrameName(returnDouguName(1)),
          {0.26f * win.width, 0.68f * win.height}, 1);
    place(engine::Sprite::createWithSpriteFrameName(returnDouguName(2)),
          {0.4f * win.width, 0.68f * win.height}, 1);
}
