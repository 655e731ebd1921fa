/*
 * Builds the map screen and moves between its three maps: map pictures with buildings on them, a
 * menu of spot buttons per map, a sliding name board and three switch buttons. Maps, menus and the
 * board are found again by tag, and a building's tag is its spot number. A switch updates
 * currentMap_ at once, and the board and button pictures are then refreshed from it while the
 * animations still run. Tapping a spot opens a dialog that takes over the layer's own tag; the
 * dialog's callbacks redraw the spot and give the tag back.
 */
#include "ButtleLayer.h"

#include <array>
#include <string>

#include "ButtleMapLocks.h"
#include "ButtleSelectLayer.h"
#include "ButtleSpots.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "Screen.h"
#include "Sound.h"
#include "TutorialWindow.h"
#include "engine/action/Actions.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Ptr;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;
using NativeExt::NativeCodeController;

namespace {

constexpr int kTownForegroundZOrder = 5;
// Indexed by map number, as currentMap_ is, so the order must stay that of the maps.
constexpr LocalizedName kBoardFrames[3] = {{"mapboard1", "ButtleLayer-bord-town.png"},
                                           {"mapboard2", "ButtleLayer-bord-japan.png"},
                                           {"mapboard3", "ButtleLayer-bord-world.png"}};
constexpr const char* kPanelFrame = "buttleLayer-waku3.png";
// A fraction of the window height, used on tall screens. The short screen puts the board on the
// frame panel instead.
constexpr float kBoardY = 0.85f;
constexpr float kShortBoardScale = 0.62f;
constexpr float kShortBoardMargin = 6;
constexpr float kPanelBottom = 190;
// The wood of the panel carried on under it, behind the bar's buttons: a dialog that hides them dims this
// rather than leaving a black band.
constexpr engine::Color4B kUnderPanelColour{154, 91, 46, 255};
constexpr const char* kSpotButtonFrame = "kouzi-button.png";
constexpr uint8_t kSpotButtonPressedOpacity = 128;
constexpr int kNewMarkZOrder = 5;

// The hover picture serves twice: as the pressed image, and as the normal image while the button's
// own map is shown.
struct SwitchButton {
    LocalizedName plain;
    LocalizedName hover;
    float xFactor;
    // The map the button shows.
    int map;
};
// The position in this array is the item number that kCountryButton, kWorldButton and kTownButton
// stand for, so entries can't be reordered freely. The order on screen comes from xFactor: the
// town button is last here but leftmost at 0.1.
constexpr SwitchButton kSwitchButtons[3] = {
    {{"mapbutton2", "buttle-button-japan.png"},
     {"hmapbutton2", "buttle-button-japan-hover.png"},
     0.3f,
     ButtleSpots::kCountry},
    {{"mapbutton3", "buttle-button-world.png"},
     {"hmapbutton3", "buttle-button-world-hover.png"},
     0.5f,
     ButtleSpots::kWorld},
    {{"mapbutton1", "buttle-button-town.png"},
     {"hmapbutton1", "buttle-button-town-hover.png"},
     0.1f,
     ButtleSpots::kTown},
};

// Where each spot stands: its building in layer coordinates, and its button on tall and other screens.
struct SpotPlace {
    Vec2 building;
    Vec2 buttonHD;
    Vec2 buttonOther;
};
// Indexed by spot number straight through the three maps, which is why later entries cover the
// same area again. Buttons use layer coordinates as they are, while buildings are lowered by
// kMapBaseline. For world spots the building point goes unused, since their picture covers the
// map.
constexpr std::array<SpotPlace, ButtleSpots::kSpotCount> kSpotPlaces = {{
    {{325, 390}, {325, 390}, {325, 390}}, {{415, 480}, {415, 480}, {415, 480}},
    {{230, 590}, {230, 590}, {230, 590}}, {{85, 650}, {85, 650}, {85, 650}},
    {{295, 808}, {295, 808}, {295, 750}}, {{580, 420}, {580, 420}, {580, 420}},
    {{580, 750}, {580, 750}, {580, 650}}, {{150, 820}, {150, 820}, {150, 760}},
    {{500, 545}, {500, 545}, {500, 545}}, {{140, 510}, {140, 510}, {140, 510}},
    {{100, 800}, {100, 800}, {100, 700}}, {{550, 850}, {550, 850}, {550, 780}},
    {{370, 580}, {380, 530}, {370, 530}}, {{70, 440}, {70, 440}, {70, 420}},
    {{270, 550}, {270, 550}, {270, 500}}, {{160, 520}, {160, 520}, {160, 520}},
    {{220, 440}, {220, 420}, {220, 400}}, {{450, 700}, {450, 700}, {450, 680}},
    {{570, 400}, {570, 400}, {570, 400}}, {{500, 640}, {500, 540}, {500, 540}},
    {{290, 680}, {290, 680}, {290, 650}}, {{600, 690}, {600, 690}, {600, 650}},
    {{80, 800}, {80, 800}, {80, 720}},    {{570, 810}, {570, 810}, {550, 750}},
    {{250, 830}, {250, 830}, {250, 780}}, {{180, 730}, {180, 730}, {180, 700}},
    {{480, 860}, {480, 860}, {470, 800}}, {{130, 550}, {130, 550}, {130, 520}},
    {{140, 350}, {140, 350}, {140, 350}}, {{360, 380}, {360, 380}, {360, 380}},
    {{350, 530}, {350, 530}, {350, 500}}, {{220, 450}, {220, 450}, {220, 430}},
}};
// Buildings stand on the map this far below their layer position.
constexpr float kMapBaseline = 306;

// The town foreground has order 5, so an empty low lot at 3 and its sign at 4 fall behind it.
constexpr int kBuildingZOrder = 5;
constexpr int kLowBuildingZOrder = 3;
constexpr int kSignZOrder = 6;
constexpr int kLowSignZOrder = 4;
// The town lots that stand behind the foreground bushes.
bool isLowLot(int spot) {
    return spot == 3 || spot == 8;
}
// The town lots with the wide sign.
bool hasWideSign(int spot) {
    return spot >= 6 && spot <= 8;
}

// Actions on a map while it zooms in or folds away, so that a quick switch back can stop them.
constexpr int kMapMotionActionTag = 7;
constexpr float kShortScreenScaleY = 0.9f;

std::string houseFrame(int spot) {
    return RecipeCardParts::formatInt("tizu-%i-house000.png", spot);
}

std::string emptyLotFrame(int spot) {
    return RecipeCardParts::formatInt("tizu-%i-empty000.png", spot);
}

// The picture of a country or world spot at level 0, where a town lot uses emptyLotFrame(). From
// level 1 on, a spot on any of the maps is drawn with houseFrame().
std::string countryWorldFrame(int spot) {
    return RecipeCardParts::formatInt("buttleLayerImage-%i.png", spot);
}

// The icons are switched on tall screens only; elsewhere this and showAds() do nothing.
void hideAds(bool hd) {
    if (hd) NativeCodeController::controlAdfuriIcon2(1);
}

void showAds(bool hd) {
    if (hd) NativeCodeController::controlAdfuriIcon2(0);
}

}  // namespace

Ptr<engine::Scene> ButtleLayer::scene() {
    SaveData::saveInt(SaveData::kLayerNum, kLayerNum);
    return InfomationLayer::sceneWith(create());
}

Ptr<ButtleLayer> ButtleLayer::create(InfomationLayer* bar) {
    return engine::makeInit<ButtleLayer>(bar);
}

bool ButtleLayer::init(InfomationLayer* bar) {
    if (!engine::Layer::init()) return false;
    // Set before buildSwitchMenu(), which passes bar_ on to the locks.
    setInfomationLayer(bar);
    SaveData::saveInt(SaveData::kLayerNum, kLayerNum);
    engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    frames.addSpriteFramesWithFile(kButtonAtlas);
    frames.addSpriteFramesWithFile(kSpriteAtlas);
    // The switch menu picks its pictures by this value, and the builders place things by
    // hdScreen_, so both are settled before building starts.
    currentMap_ = ButtleSpots::kTown;
    hdScreen_ = Screen::isHD();

    // The order matters: buildMaps() measures the panel, which buildSwitchMenu() needs for its
    // height, and creates the map nodes on which buildSpots() sets the buildings.
    buildMaps();
    buildSpots();
    buildSwitchMenu();

    // With the tutorial done, the board slides in at once. Otherwise it waits outside the window
    // until the tutorial window is closed.
    if (SaveData::loadBool(SaveData::kTutorial3)) {
        setMenus();
        startAnimation();
    } else if (Ptr<TutorialWindow> tutorial = TutorialWindow::create()) {
        addChild(tutorial, kTutorialZOrder);
        tutorial->setOnClosed([this] {
            // By the time the window closes, the player may have left the map or opened a dialog;
            // the board, buttons and ads then stay as they are.
            if (!isShownScreen()) return;
            setMenus();
            startAnimation();
        });
        tutorial->initSetTutorial(TutorialWindow::kButtleMapMode, bar_.get());
    }

    // A running bar is asked to deal with the mark; without one the saved flag is simply cleared.
    if (SaveData::loadBool(SaveData::kPochi1)) {
        if (InfomationLayer* shownBar = InfomationLayer::ifRunning(bar_))
            shownBar->removePochi(1);
        else
            SaveData::saveBool(SaveData::kPochi1, false);
    }
    return true;
}

void ButtleLayer::buildMaps() {
    const engine::Size win = engine::Director::instance().winSize();
    Ptr<engine::Sprite> panel = engine::Sprite::createWithSpriteFrameName(kPanelFrame);
    panel->setAnchorPoint({0.5f, 1});
    panelHeight_ = panel->contentSize().height;
    // The panel hangs from this height by its top edge, so its lower edge lies at kPanelBottom. A
    // panel 120 high would have its top at 310. Maps, board and switch buttons are placed from
    // here.
    panelTop_ = panelHeight_ + kPanelBottom;
    panel->setPosition(win.width / 2, panelTop_);
    const float top = panelTop_;

    float townHeight = 0;
    for (int index = 0; index < ButtleSpots::kMapCount; ++index) {
        Ptr<engine::Sprite> map = engine::Sprite::create(kMapImages[index]);
        if (index == ButtleSpots::kTown) {
            // The other maps are centred by the town's height on tall screens. It is 0 until the
            // town has been visited, so the town must come first in the loop.
            townHeight = map->contentSize().height;
            Ptr<engine::Sprite> foreground = engine::Sprite::create(kTownForeground);
            foreground->setPosition(map->contentSize().width / 2, map->contentSize().height / 2);
            map->addChild(foreground, kTownForegroundZOrder);
        }
        if (hdScreen_) {
            // The maps share one centre, half the town's height above the panel. The casts drop
            // the fraction, so the pictures stand on whole coordinates.
            map->setPosition(win.width / 2, static_cast<float>(static_cast<int>(top + townHeight / 2)));
        } else {
            // Anchored at the bottom, the map keeps its lower edge on the panel when its height is
            // scaled, here and in later animations.
            map->setAnchorPoint({0.5f, 0});
            map->setPosition(win.width / 2, static_cast<float>(static_cast<int>(top)));
            if (index == ButtleSpots::kTown) map->setScaleY(kShortScreenScaleY);
        }
        map->setVisible(index == ButtleSpots::kTown);
        addChild(map, kMapZOrder, kMapTags[index]);
    }

    Ptr<engine::Sprite> board = engine::Sprite::createWithSpriteFrameName(
        Localize::LocalizedString(kBoardFrames[ButtleSpots::kTown]));
    float boardY = kBoardY * win.height;
    if (hdScreen_) {
        // Half the board's width as its centre puts its left edge at the window's left edge.
        boardRestX_ = board->contentSize().width / 2;
    } else {
        // On the short screen the board's height under the bar would cover the town's upper lots, so it
        // rests smaller on the frame panel, right of the map buttons.
        board->setScale(kShortBoardScale);
        // The scaled half width and the margin are taken from the right edge: a board 300 wide in
        // a window of 640 rests at 640 - 93 - 6 = 541.
        boardRestX_ = win.width - kShortBoardScale * board->contentSize().width / 2 - kShortBoardMargin;
        boardY = panelTop_ - panelHeight_ / 2;
    }
    // One window width left of its rest, exactly the distance startAnimation() moves it.
    board->setPosition(boardRestX_ - win.width, boardY);
    addChild(board, kBoardZOrder, kBoardTag);
    addChild(panel, kPanelZOrder);
    addChild(engine::LayerColor::create(kUnderPanelColour, win.width, kPanelBottom), kPanelZOrder);
}

// Makes one menu per map. The buttons belong to the layer and the buildings to the map node, so
// hiding a map doesn't hide its buttons; showSpotMenu() has to do that.
void ButtleLayer::buildSpots() {
    for (int index = 0; index < ButtleSpots::kMapCount; ++index) {
        engine::Node* mapNode = map(index);
        std::vector<Ptr<engine::MenuItem>> buttons;
        for (int spot = ButtleSpots::firstSpot(index); spot <= ButtleSpots::lastSpot(index); ++spot) {
            Ptr<engine::Sprite> normal = engine::Sprite::createWithSpriteFrameName(kSpotButtonFrame);
            // Fully transparent until pressed, then half visible: the player sees the building and
            // taps the button over it.
            normal->setOpacity(0);
            Ptr<engine::Sprite> pressed = engine::Sprite::createWithSpriteFrameName(kSpotButtonFrame);
            pressed->setOpacity(kSpotButtonPressedOpacity);
            Ptr<engine::MenuItemSprite> button = engine::MenuItemSprite::create(
                normal, pressed, [this](engine::Node* item) { showYesParameter(item); });
            const SpotPlace& place = kSpotPlaces[spot];
            button->setPosition(hdScreen_ ? place.buttonHD : place.buttonOther);
            buttons.push_back(button);
            if (mapNode) addBuilding(mapNode, spot, ButtleSpots::level(spot));
        }
        Ptr<engine::Menu> menu = engine::Menu::createWithArray(buttons);
        // Town buttons keep their index in the menu, which is their spot number; the others carry the spot.
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setTag(ButtleSpots::firstSpot(index) + static_cast<int>(i));
        // At the origin, so the buttons' positions are layer coordinates.
        menu->setPosition(0, 0);
        menu->setVisible(index == ButtleSpots::kTown);
        addChild(menu, kSpotMenuZOrder, kSpotMenuTags[index]);
    }
}

// Level 0 means nothing is built there yet. The building is tagged with its spot number, by which
// changeSprite() finds it later.
void ButtleLayer::addBuilding(engine::Node* mapNode, int spot, int level) {
    const int index = ButtleSpots::mapOf(spot);
    // From layer to map coordinates: spot 0 at {325, 390} stands at {325, 84} on its map.
    const Vec2 at = {kSpotPlaces[spot].building.x, kSpotPlaces[spot].building.y - kMapBaseline};
    if (index == ButtleSpots::kTown) {
        Ptr<engine::Sprite> building =
            engine::Sprite::createWithSpriteFrameName(level == 0 ? emptyLotFrame(spot) : houseFrame(spot));
        building->setPosition(at);
        // Both conditions are needed: a lot with a house on it stands in the normal order even at
        // spots 3 and 8.
        const bool low = level == 0 && isLowLot(spot);
        mapNode->addChild(building, low ? kLowBuildingZOrder : kBuildingZOrder, spot);
        if (level == 0)
            addEmptyLotSign(mapNode, spot);
        else
            houseActionSprite(building.get());
        return;
    }
    Ptr<engine::Sprite> building =
        engine::Sprite::createWithSpriteFrameName(level == 0 ? countryWorldFrame(spot) : houseFrame(spot));
    if (index == ButtleSpots::kWorld) {
        // A world store is drawn as an overlay of the whole map.
        const engine::Size size = mapNode->contentSize();
        building->setPosition(size.width / 2, size.height / 2);
    } else {
        // Country spots bounce whether built or not. World pictures don't, as the overlay would
        // move as a whole.
        building->setPosition(at);
        houseActionSprite(building.get());
    }
    mapNode->addChild(building, kBuildingZOrder, spot);
}

void ButtleLayer::addEmptyLotSign(engine::Node* mapNode, int spot) {
    Ptr<engine::Sprite> sign =
        engine::Sprite::createWithSpriteFrameName(hasWideSign(spot) ? "empty-bord2.png" : "empty-bord.png");
    // Anchored near its foot, so the sign swells upwards from where it stands.
    sign->setAnchorPoint({0.5f, 0.25f});
    Vec2 at = {kSpotPlaces[spot].building.x, kSpotPlaces[spot].building.y - kMapBaseline};
    // Shifts for signs that don't stand at the lot's own point. Spot 6 goes from {580, 444} to
    // {600, 389}, spot 7 from {150, 514} to {160, 494}.
    if (spot == 6) at = {at.x + 20, at.y - 55};
    if (spot == 7 || spot == 8) at = {at.x + 10, at.y - 20};
    sign->setPosition(at);
    // One round lasts 1.1 seconds and ends at scale 1, so the next begins without a jump.
    sign->runAction(engine::RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.05f), ScaleTo::create(0.2f, 0.98f),
         ScaleTo::create(0.2f, 1.02f), ScaleTo::create(0.1f, 0.99f), ScaleTo::create(0.1f, 1.01f),
         ScaleTo::create(0.1f, 1.0f)})));
    // The offset keeps the sign's tag apart from the building's, so that changeSprite() can remove
    // the sign alone.
    mapNode->addChild(sign, isLowLot(spot) ? kLowSignZOrder : kSignZOrder, spot + kSignTagOffset);
}

void ButtleLayer::houseActionSprite(engine::Node* house) {
    if (!house) return;
    // Bounces for 0.8 seconds, rests for 0.5 and repeats. The tag lets this action be told apart
    // from others on the same node.
    auto bounce = engine::RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.2f, 0.975f), ScaleTo::create(0.2f, 1.02f), ScaleTo::create(0.1f, 0.98f),
         ScaleTo::create(0.1f, 1.01f), ScaleTo::create(0.1f, 0.99f), ScaleTo::create(0.05f, 1.005f),
         ScaleTo::create(0.05f, 1.0f), DelayTime::create(0.5f)}));
    bounce->setTag(kHouseBounceActionTag);
    house->runAction(bounce);
}

void ButtleLayer::buildSwitchMenu() {
    const engine::Size win = engine::Director::instance().winSize();
    // Halfway up the frame panel.
    const float y = panelTop_ - panelHeight_ / 2;
    std::vector<Ptr<engine::MenuItem>> items;
    for (int item = 0; item < 3; ++item) {
        const SwitchButton& b = kSwitchButtons[item];
        // The same choice of picture is made again after a switch, in updateSwitchImages().
        const std::string normal = Localize::LocalizedString(b.map == currentMap_ ? b.hover : b.plain);
        auto handler = [this, item](engine::Node*) {
            if (item == kCountryButton) showNextMap();
            if (item == kWorldButton) showNextMap2();
            if (item == kTownButton) showBackMap();
        };
        Ptr<engine::MenuItemImage> button =
            engine::MenuItemImage::create(normal, Localize::LocalizedString(b.hover), handler);
        button->setPosition(b.xFactor * win.width, y);
        items.push_back(button);
    }
    Ptr<engine::Menu> menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kSwitchMenuZOrder, kSwitchMenuTag);
    if (Ptr<ButtleMapLocks> locks =
            ButtleMapLocks::create(menu.get(), {kCountryButton, kWorldButton},
                                   Localize::LocalizedString(kSwitchButtons[kCountryButton].plain),
                                   Localize::LocalizedString(kSwitchButtons[kWorldButton].plain))) {
        addChild(locks, kSwitchMenuZOrder, ButtleMapLocks::kTag);
        locks_ = locks.get();
        // When init() stored the bar, the locks didn't exist yet, so they receive it here. Later
        // changes reach them through setInfomationLayer().
        locks_->setInfomationLayer(bar_.get());
    }
}

void ButtleLayer::setInfomationLayer(InfomationLayer* bar) {
    bar_ = Ptr<InfomationLayer>(bar);
    if (locks_) locks_->setInfomationLayer(bar);
}

// The index isn't checked: it must be a valid map number. The result is null if no such child
// exists.
engine::Node* ButtleLayer::map(int index) const {
    return getChildByTag(kMapTags[index]);
}

engine::Node* ButtleLayer::spotMenu(int index) const {
    return getChildByTag(kSpotMenuTags[index]);
}

engine::MenuItemSprite* ButtleLayer::switchButton(int item) const {
    engine::Node* menu = getChildByTag(kSwitchMenuTag);
    return menu ? menu->childByTag<engine::MenuItemSprite>(item) : nullptr;
}

// The move is relative, so it fits a board waiting outside the window. A second run without
// removeAnimation() in between would carry the board a window width too far.
void ButtleLayer::startAnimation() {
    const float w = engine::Director::instance().winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(engine::MoveBy::create(0.35f, {w, 0}));
    iconAnimation(spotMenu(ButtleSpots::kTown));
    showAds(hdScreen_);
}

void ButtleLayer::removeAnimation() {
    const float w = engine::Director::instance().winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(engine::MoveBy::create(0.2f, {-w, 0}));
    hideAds(hdScreen_);
}

// Sets visibility directly, without a show: the country button needs every town spot at level 1 or
// more, the world button every country spot. The town button is left alone.
void ButtleLayer::setMenus() {
    if (engine::MenuItemSprite* country = switchButton(kCountryButton))
        country->setVisible(ButtleSpots::allAtLeast(0, ButtleSpots::lastSpot(ButtleSpots::kTown), 1));
    if (engine::MenuItemSprite* world = switchButton(kWorldButton))
        world->setVisible(ButtleSpots::allAtLeast(ButtleSpots::firstSpot(ButtleSpots::kCountry),
                                                  ButtleSpots::lastSpot(ButtleSpots::kCountry), 1));
}

// Uses the same conditions as setMenus() but acts only on buttons that are still hidden, so a
// newly earned map is announced once and a visible button isn't animated again.
void ButtleLayer::setMenusActionEvent() {
    engine::MenuItemSprite* country = switchButton(kCountryButton);
    if (country && !country->isVisible() &&
        ButtleSpots::allAtLeast(0, ButtleSpots::lastSpot(ButtleSpots::kTown), 1))
        revealButton(kCountryButton, {0.1f, 0.1f, 0.1f});
    engine::MenuItemSprite* world = switchButton(kWorldButton);
    if (world && !world->isVisible() &&
        ButtleSpots::allAtLeast(ButtleSpots::firstSpot(ButtleSpots::kCountry),
                                ButtleSpots::lastSpot(ButtleSpots::kCountry), 1))
        revealButton(kWorldButton, {0.2f, 0.15f, 0.15f});
}

// The steps time the first three swings and the rest is fixed at 0.25 seconds, so the country
// button takes 0.55 seconds and the world button 0.75.
void ButtleLayer::revealButton(int item, const float (&steps)[3]) {
    engine::MenuItemSprite* button = switchButton(item);
    if (!button) return;
    button->setVisible(true);
    button->runAction(Sequence::create({ScaleTo::create(steps[0], 2.0f), ScaleTo::create(steps[1], 0.8f),
                                        ScaleTo::create(steps[2], 1.5f), ScaleTo::create(0.075f, 0.9f),
                                        ScaleTo::create(0.075f, 1.2f), ScaleTo::create(0.05f, 0.95f),
                                        ScaleTo::create(0.05f, 1.0f)}));
    // The check keeps a second mark from being laid over the first.
    if (!button->getChildByTag(kNewMarkTag)) {
        Ptr<engine::Sprite> mark =
            engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(Localize::kNewMark));
        const engine::Size size = button->contentSize();
        mark->setPosition(0.9f * size.width, 0.8f * size.height);
        button->addChild(mark, kNewMarkZOrder, kNewMarkTag);
    }
    Sound::playerEffect(Sound::kMapEvent);
}

void ButtleLayer::iconAnimation(engine::Node* menu) {
    if (!menu) return;
    int k = 0;
    for (const auto& item : menu->children()) {
        item->setScale(0.1f);
        // Each item starts 0.05 seconds after the one before: the first waits 0.1 seconds, the
        // tenth 0.55.
        item->runAction(Sequence::create({DelayTime::create(0.1f + 0.05f * static_cast<float>(k)),
                                          ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.2f, 1.0f)}));
        ++k;
    }
}

void ButtleLayer::changeAnimation() {
    engine::Node* board = getChildByTag(kBoardTag);
    if (!board) return;
    const float w = engine::Director::instance().winSize().width;
    const float y = board->position().y;
    // Absolute moves: a switch made while the board is still sliding must not leave it off its place.
    board->stopAllActions();
    // The picture is swapped while the board is outside the window. If another switch comes first,
    // the stop above drops this callback, and the new sequence shows the latest map.
    board->runAction(Sequence::create({engine::MoveTo::create(0.2f, {boardRestX_ - w, y}),
                                       CallFunc::create([this] { changeBordSprite(); }),
                                       engine::MoveTo::create(0.35f, {boardRestX_, y})}));
}

void ButtleLayer::changeBordSprite() {
    if (auto* board = childByTag<engine::Sprite>(kBoardTag))
        board->setDisplayFrameName(Localize::LocalizedString(kBoardFrames[currentMap_]));
}

// Shows a spot as built: the same node gets the house picture, keeping its place and tag, and the
// sign goes if there was one. Numbers outside the spots are ignored.
void ButtleLayer::changeSprite(int spot) {
    if (spot < 0 || spot >= ButtleSpots::kSpotCount) return;
    engine::Node* mapNode = map(ButtleSpots::mapOf(spot));
    if (!mapNode) return;
    if (auto* building = mapNode->childByTag<engine::Sprite>(spot))
        building->setDisplayFrameName(houseFrame(spot));
    mapNode->removeChildByTag(spot + kSignTagOffset, true);
}

void ButtleLayer::showYesParameter(engine::Node* item) {
    if (!item) return;
    Sound::playerEffect(Sound::kConfirm);
    hideAds(hdScreen_);
    if (InfomationLayer* bar = InfomationLayer::ifRunning(bar_)) bar->inviInfoButton();
    engine::Scene* scene = engine::Director::instance().runningScene();
    Ptr<ButtleSelectLayer> dialog = ButtleSelectLayer::create();
    if (!scene || !dialog) return;
    // The layer gives up the screen tag before the dialog takes it, so a lookup by that tag in the
    // scene finds the dialog and not the map.
    setTag(kDialogOpenTag);
    dialog->setInfomationLayer(bar_.get());
    scene->addChild(dialog, InfomationLayer::kScreenLayerZOrder, InfomationLayer::kScreenLayerTag);
    // The map stands aside under kDialogOpenTag while its dialog is open; only then does it answer.
    Ptr<ButtleLayer> self(this);
    // Both callbacks hold a reference to the map, so it outlives a removal from the scene as long
    // as the dialog keeps them. The tag check then stops them from acting on a map that has left.
    dialog->setOpener(
        [self](int spot) {
            if (self->isAsideForDialog()) self->changeSprite(spot);
        },
        [self] {
            if (!self->isAsideForDialog()) return;
            self->setTag(InfomationLayer::kScreenLayerTag);
            // The dialog may have raised the last spot that a further map was waiting for.
            self->setMenusActionEvent();
        });
    // The button's tag is its spot number, given in buildSpots(), and tells the dialog which spot
    // was tapped.
    dialog->setInviTag(item->tag());
}

// Being in the running scene isn't enough: while a dialog is open the map is still there, but
// under kDialogOpenTag.
bool ButtleLayer::isShownScreen() const {
    return isRunning() && parent() == engine::Director::instance().runningScene() &&
           tag() == InfomationLayer::kScreenLayerTag;
}

bool ButtleLayer::isAsideForDialog() const {
    return isRunning() && parent() == engine::Director::instance().runningScene() && tag() == kDialogOpenTag;
}

void ButtleLayer::showSpotMenu(int index) {
    for (int i = 0; i < ButtleSpots::kMapCount; ++i)
        if (engine::Node* menu = spotMenu(i)) menu->setVisible(i == index);
}

// Reads currentMap_, so a switch must set that first. The normal image alone is replaced; the
// pressed one is the hover picture for either state.
void ButtleLayer::updateSwitchImages() {
    for (int item = 0; item < 3; ++item) {
        engine::MenuItemSprite* button = switchButton(item);
        if (!button) continue;
        const SwitchButton& b = kSwitchButtons[item];
        Ptr<engine::Sprite> image = engine::MenuItemImage::spriteFor(
            Localize::LocalizedString(b.map == currentMap_ ? b.hover : b.plain));
        button->setNormalImage(image);
    }
}

// The upright scale a map settles at after zooming in: on the short screen maps are flattened to
// 0.9 of their height.
float ButtleLayer::restingScaleY() const {
    return hdScreen_ ? 1.0f : kShortScreenScaleY;
}

void ButtleLayer::zoomIn(engine::Node* mapNode) {
    if (!mapNode) return;
    // A fold still under way would otherwise go on and hide the map that is being shown.
    mapNode->stopActionByTag(kMapMotionActionTag);
    mapNode->setVisible(true);
    // Sets both axes, which also clears the flattened height of an interrupted fold. The map then
    // drops from ten times its size to rest in 0.2 seconds.
    mapNode->setScale(10);
    auto zoom = Sequence::create({ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.05f, 1.1f),
                                  ScaleTo::create(0.05f, 1.0f, restingScaleY())});
    zoom->setTag(kMapMotionActionTag);
    mapNode->runAction(zoom);
}

void ButtleLayer::foldAway(engine::Node* mapNode) {
    if (!mapNode) return;
    mapNode->stopActionByTag(kMapMotionActionTag);
    // Squeezes the height to almost nothing at an unchanged width, then restores the height and
    // hides the map. If stopped midway the map stays flattened, so whoever shows it next sets its
    // scale.
    auto fold =
        Sequence::create({ScaleTo::create(0.2f, mapNode->scaleX(), 0.01f),
                          CallFunc::create([mapNode] { mapNode->setScaleY(1.0f); }), engine::Hide::create()});
    fold->setTag(kMapMotionActionTag);
    mapNode->runAction(fold);
}

// Arriving from the town, the country zooms in. Arriving from the world, it is put in place at
// once and the world folds away.
void ButtleLayer::showNextMap() {
    if (currentMap_ == ButtleSpots::kCountry) return;
    const int from = currentMap_;
    engine::Node* country = map(ButtleSpots::kCountry);
    if (engine::Node* town = map(ButtleSpots::kTown)) town->setVisible(false);
    showSpotMenu(ButtleSpots::kCountry);
    if (from == ButtleSpots::kTown) {
        playbuttonSound();
        zoomIn(country);
    } else {
        playbuttonSound2();
        if (country) {
            // showNextMap2() may have stopped the country in the middle of a zoom or fold, leaving
            // an odd scale, so it is set afresh before the map is shown.
            country->stopActionByTag(kMapMotionActionTag);
            country->setScale(1.0f);
            country->setScaleY(restingScaleY());
            country->setVisible(true);
        }
        foldAway(map(ButtleSpots::kWorld));
    }
    // Set before the board and the switch pictures are refreshed, since both choose by it.
    currentMap_ = ButtleSpots::kCountry;
    changeAnimation();
    iconAnimation(spotMenu(ButtleSpots::kCountry));
    updateSwitchImages();
}

void ButtleLayer::showNextMap2() {
    if (currentMap_ == ButtleSpots::kWorld) return;
    playbuttonSound();
    for (int index : {ButtleSpots::kCountry, ButtleSpots::kTown})
        if (engine::Node* other = map(index)) {
            // Stopped as well as hidden, so that no old motion runs on in a hidden map.
            other->stopActionByTag(kMapMotionActionTag);
            other->setVisible(false);
        }
    showSpotMenu(ButtleSpots::kWorld);
    currentMap_ = ButtleSpots::kWorld;
    changeAnimation();
    iconAnimation(spotMenu(ButtleSpots::kWorld));
    updateSwitchImages();
    zoomIn(map(ButtleSpots::kWorld));
}

void ButtleLayer::showBackMap() {
    if (currentMap_ == ButtleSpots::kTown) return;
    // Remembered because currentMap_ is overwritten before the old map is folded away at the end.
    const int from = currentMap_;
    playbuttonSound2();
    // The town needs no scale reset: it is hidden and shown but not zoomed or folded, so it keeps
    // the scale from buildMaps().
    if (engine::Node* town = map(ButtleSpots::kTown)) town->setVisible(true);
    showSpotMenu(ButtleSpots::kTown);
    currentMap_ = ButtleSpots::kTown;
    changeAnimation();
    iconAnimation(spotMenu(ButtleSpots::kTown));
    updateSwitchImages();
    foldAway(map(from));
}

// Goes with a map zooming in; playbuttonSound2() goes with one folding away.
void ButtleLayer::playbuttonSound() {
    Sound::playerEffect(Sound::kMapDown);
}

void ButtleLayer::playbuttonSound2() {
    Sound::playerEffect(Sound::kMapButton);
}
