/*
 * Lists the recipes the player owns as tiles in a scrolling window that can be re-sorted, and
 * opens a card for the tapped tile. init() builds the fixed parts without any tiles; these come
 * with setPerBg(), which reads the saves, orders the recipes and starts the per-frame update().
 * sortMode_ links the steps: after a build it holds the mode the next press of the sort button
 * will use. Each tile's tag is its recipe number, which taps and tileFor() rely on. A re-sort
 * first clears the old tiles, then calls setPerBg() again, while the header board slides out and
 * back with a new title.
 */
#include "PerformanceLayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "InfomationLayer.h"
#include "ItemTexts.h"
#include "Localize.h"
#include "MenuEx.h"
#include "MyScrollSprite.h"
#include "NativeCodeController.h"
#include "PanCatalogue.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "ScrollViewEx.h"
#include "Sound.h"
#include "ThisAppLayer.h"
#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Ptr;
using engine::Sequence;
using engine::Vec2;
using NativeExt::NativeCodeController;
using SceneAccess::winSize;

namespace {

constexpr const char* kBoardFrame = "AnotherLayer-invi-bord.png";
constexpr const char* kScrollTrackImageHD = "scrollbar-bg.png";
constexpr const char* kScrollTrackImageShort = "scrollbar-bg-short.png";
constexpr const char* kCompletionBackImage = "PerLayer-bg3.png";
constexpr const char* kStarFrame = "AnotherLayer-invi-bord-star.png";
constexpr const char* kClockFrame = "AnotherLayer-invi-bord-time.png";
constexpr const char* kShineRestFrame = "anime-shine-book005.png";
constexpr const char* kShinePattern = "anime-shine-book00%d.png";
constexpr int kShineFrames = 6;
constexpr float kShineFrameDelay = 0.1f;
constexpr float kShinePause = 1;
// Ranks 4 and 5 shine, the ones whose tiles use the last two frames of kTileFrames.
constexpr int kShineMinRank = 4;

constexpr const char* kTutorialBoardImage = "tutorial-bord.png";
constexpr const char* kTutorialTextKey = "tutorial3";
constexpr const char* kTutorialTextDefault = "tutorial1-3-en.png";
constexpr const char* kTutorialHandImage = "tutorial-hand.png";

// The sort buttons in menu order (tags 1 to 5) with their pressed images; their words are localised.
struct SortButton {
    LocalizedName normal;
    LocalizedName pressed;
};
// A button stands for the order a press will bring, not the one on screen. The first entry (tag 1)
// shows while the list is in number order and leads to kMadeCountSort; the fifth shows during
// kTimeSort and leads back to kNumberSort.
constexpr std::array<SortButton, 5> kSortButtons{{
    {{"sortbutton1", "p-button-num.png"}, {"hsortbutton1", "p-button-num-hover.png"}},
    {{"sortbutton2", "p-button-money.png"}, {"hsortbutton2", "p-button-money-hover.png"}},
    {{"sortbutton3", "p-button-per.png"}, {"hsortbutton3", "p-button-per-hover.png"}},
    {{"sortbutton4", "p-button-time.png"}, {"hsortbutton4", "p-button-time-hover.png"}},
    {{"sortbutton5", "p-button-no.png"}, {"hsortbutton5", "p-button-no-hover.png"}},
}};

// The header titles, localised pictures.
constexpr LocalizedName kNumberTitle{"sorttitle1", "AnotherLayer-invi-bord-string-number.png"};
constexpr LocalizedName kMadeCountTitle{"sorttitle2", "AnotherLayer-invi-bord-string-makeNum.png"};
constexpr LocalizedName kPriceTitle{"sorttitle3", "AnotherLayer-invi-bord-string-money.png"};
constexpr LocalizedName kPopularTitle{"sorttitle4", "AnotherLayer-invi-bord-string-popular.png"};
constexpr LocalizedName kTimeTitle{"sorttitle5", "AnotherLayer-invi-bord-string-rank.png"};
// The header title after a list build, by the advanced sort mode (1 number ... 5 baking time, 6 number).
constexpr std::array<const LocalizedName*, 7> kBoardTitles{
    nullptr, &kNumberTitle, &kMadeCountTitle, &kPriceTitle, &kPopularTitle, &kTimeTitle, &kNumberTitle,
};

// Room kept between a tile's title and the tile's sides.
constexpr float kTileTitleMargin = 5;

// Tile backgrounds by rank 1 to 5.
constexpr std::array<const char*, 5> kTileFrames{
    "AnotherLayer-invi-bg-green.png", "AnotherLayer-invi-bg-blue.png", "AnotherLayer-invi-bg-red.png",
    "AnotherLayer-invi-bg-gold.png", "AnotherLayer-invi-bg-silver.png"};

constexpr const char* kNumberMarkFormat = "No:%i";
// The corner mark sits on the tile's light card, so it is written in the warm brown of the outlines.
constexpr engine::Color3B kTileMarkColor{92, 58, 30};
constexpr const char* kMadeCountMarkFormat = "%i個";
// Keys of popularity and baking time are their distance from these, so the most popular and the fastest
// breads come first.
constexpr int kReputationPivot = 1000;
constexpr int kTimePivot = 6;

// Layout in points, or fractions of the window where noted.
constexpr float kViewWidth = 620;
constexpr float kViewHeightHD = 630;
constexpr float kViewHeightShort = 500;
constexpr float kViewYHD = 0.22f;
constexpr float kViewYShort = 0.23f;
// Zero-based index of the last row that fits before the window has to grow: four rows of 150 take
// 600 of the 630 points here, and three rows take 450 of the 500 on a short screen.
constexpr int kLastUngrownRowHD = 3;
constexpr int kLastUngrownRowShort = 2;
constexpr float kRowHeight = 150;
constexpr float kColumnWidth = 120;
// With the 120-point step the five columns centre on 70, 190, 310, 430 and 550, which leaves the
// same 70 points on both sides of the 620-point view.
constexpr float kFirstColumnX = 70;
constexpr float kButtonY = 180;
constexpr float kSortButtonYShort = 171;
constexpr float kSortButtonScaleShort = 0.9f;
constexpr float kBoardYHD = 0.85f;
constexpr float kBoardYShort = 0.825f;
constexpr float kCompletionLabelYHD = 0.851f;
constexpr float kCompletionLabelYShort = 0.82f;
constexpr float kTileTextSize = 14;
constexpr float kCompletionTextSize = 24;
constexpr float kMarkStep = 17;

constexpr int kBackdropZ = 0;
constexpr int kCompletionBackZ = 1;
constexpr int kCompletionLabelZ = 2;
constexpr int kMenuZ = 3;
constexpr int kScrollViewZ = 3;
constexpr int kBoardZ = 5;
constexpr int kViewRectZ = 5;
constexpr int kTileMenuZ = 2;
constexpr int kTileShineZ = 8;
constexpr int kTileMarkZ = 10;
constexpr int kScrollBarZ = 10;
constexpr int kTutorialZ = 20;

bool isOwned(int recipe) {
    return SaveData::loadBool(SaveData::panRecipiKey(recipe));
}

// The sort key of an owned recipe under mode 1 to 4.
int sortKey(int recipe, int mode, const ItemCatalogue::Catalogue& list) {
    // The made count comes from the save data, the other keys from the catalogue, so this mode is
    // answered before the catalogue lookup.
    if (mode == PerformanceLayer::kMadeCountSort) return SaveData::loadInt(SaveData::makePanNumsKey(recipe));
    const ItemCatalogue::Recipe& entry = list.recipeOrBlank(recipe);
    switch (mode) {
        case PerformanceLayer::kPriceSort:
            return entry.money;
        // Keys are sorted in descending order, so the distance turns small values into early
        // places: reputation 100 gives 900 and goes ahead of reputation 300 with 700.
        case PerformanceLayer::kPopularitySort:
            return std::abs(entry.reputation - kReputationPivot);
        // Same idea as for popularity: time class 1 gives 5 and comes first, time class 5 gives 1
        // and comes late.
        case PerformanceLayer::kTimeSort:
            return std::abs(entry.timeClass - kTimePivot);
        default:
            return 0;
    }
}

}  // namespace

// One picture still on its way is enough to answer true.
bool PerformanceLayer::picturesArriving() {
    for (const char* picture : {kUiAtlas, kWindowImage, kBackdropImage, RecipeCardParts::kAnimeAtlas})
        if (engine::FileUtils::isArriving(picture)) return true;
    return false;
}

Ptr<PerformanceLayer> PerformanceLayer::create() {
    return engine::makeInit<PerformanceLayer>();
}

// Leaves the tile list empty and sortMode_ at 0. setPerBg() has to run before the sort button is
// used, because sortButtonAction() hides the button tagged sortMode_, and tag 0 is the back
// button.
bool PerformanceLayer::init() {
    if (!engine::Layer::init()) return false;
    auto& frames = engine::Director::instance().spriteFrameCache();
    // Both atlases are loaded before anything else, since the board, title, tiles and shine are
    // all created by sprite frame name.
    frames.addSpriteFramesWithFile(kUiAtlas);
    frames.addSpriteFramesWithFile(RecipeCardParts::kAnimeAtlas);
    hdScreen_ = Screen::isHD();
    sortMode_ = kNumberSort;
    openingMode_ = kRecordsMode;
    scrollBarFlag_ = true;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);

    const engine::Size win = winSize();
    std::vector<Ptr<engine::MenuItem>> buttons;
    auto back = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kBackButton),
                                              Localize::LocalizedString(Localize::kBackButtonPressed),
                                              [this](engine::Node*) { removeAnimation(); });
    back->setPosition(win.width / 2, kButtonY);
    // The back button goes in first because the menu numbers its items in array order: it becomes
    // tag 0 and the sort buttons become tags 1 to 5, as kMadeCountButton and kNumberButton expect.
    buttons.push_back(back);
    // The width of the first button's picture serves as x for all five, which share one spot
    // because a single one is visible at a time.
    const float sortX = engine::MenuItemImage::spriteFor(Localize::LocalizedString(kSortButtons[0].normal))
                            ->contentSize()
                            .width;
    for (size_t i = 0; i < kSortButtons.size(); ++i) {
        auto button = engine::MenuItemImage::create(Localize::LocalizedString(kSortButtons[i].normal),
                                                    Localize::LocalizedString(kSortButtons[i].pressed),
                                                    [this](engine::Node*) { sortButtonAction(); });
        button->setPosition(sortX, hdScreen_ ? kButtonY : kSortButtonYShort);
        if (!hdScreen_) button->setScale(kSortButtonScaleShort);
        // Index 0 is tag 1, so the button leading to the made count order is the one shown at
        // first. That fits a list first built in kNumberSort.
        button->setVisible(i + 1 == kMadeCountButton);
        buttons.push_back(button);
    }
    auto menu = engine::Menu::createWithArray(buttons);
    // The layer itself claims every touch that reaches it, so the menu needs a priority (-130)
    // ahead of the layer's -129 to get its taps.
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ, kButtonMenuTag);

    auto backdrop = engine::Sprite::create(kBackdropImage);
    backdrop->setAnchorPoint({0.5f, 1});
    backdrop->setPosition(win.width / 2, win.height - RecipeCardParts::kDimTopGap);
    addChild(backdrop, kBackdropZ, kBackdropTag);

    const float boardY = win.height * (hdScreen_ ? kBoardYHD : kBoardYShort);
    auto board = engine::Sprite::createWithSpriteFrameName(kBoardFrame);
    board->setAnchorPoint({0, 0.5f});
    // Starts one screen width to the left of its resting place; startAnimation() at the end of
    // init() moves it in by exactly that width.
    board->setPosition(-win.width, boardY);
    addChild(board, kBoardZ, kBoardTag);
    auto title = engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(kNumberTitle));
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(board->contentSize().width / 3, board->contentSize().height / 3);
    board->addChild(title, kBoardZ, kBoardTitleTag);

    const float viewHeight = hdScreen_ ? kViewHeightHD : kViewHeightShort;
    const Vec2 viewPlace{win.width / 2 - kViewWidth / 2, win.height * (hdScreen_ ? kViewYHD : kViewYShort)};
    // Fully transparent. It marks the visible area of the list, and update() takes its bounding
    // box to decide which tiles to show, so its place and size must match those of the scroll view
    // below.
    auto viewRect = engine::LayerColor::create({0, 0, 0, 0}, kViewWidth, viewHeight);
    viewRect->setPosition(viewPlace);
    addChild(viewRect, kViewRectZ);
    viewRect_ = viewRect.get();

    Ptr<engine::Sprite> window = engine::Sprite::create(kWindowImage);
    // The texture is kept because setWindowHeight() cuts a new frame from it each time the list
    // grows.
    if (window->displayFrame()) windowTexture_ = Ptr<engine::Texture>(window->displayFrame()->texture());
    listWindow_ = window.get();
    // Must follow the assignment of listWindow_, without which setWindowHeight() returns at once.
    setWindowHeight(viewHeight);

    Ptr<ScrollViewEx> view = ScrollViewEx::create({kViewWidth, viewHeight}, window);
    view->setPosition(viewPlace);
    view->setTouchPriority(kMenuTouchPriority);
    view->setContentOffset({0, 0});
    view->setDirection(engine::ScrollDirection::Vertical);
    addChild(view, kScrollViewZ);
    scrollView_ = view.get();

    auto completionBack = engine::Sprite::create(kCompletionBackImage);
    completionBack->setPosition(0.83f * win.width, boardY);
    addChild(completionBack, kCompletionBackZ);
    // The percentage is worked out once here; a later re-sort does not refresh it.
    auto completion =
        RecipeCardParts::makeText(std::to_string(returnConpreNumber()), kCompletionTextSize, {1, 0.5f});
    completion->setColor(kTileMarkColor);
    completion->setPosition(0.91f * win.width,
                            win.height * (hdScreen_ ? kCompletionLabelYHD : kCompletionLabelYShort));
    addChild(completion, kCompletionLabelZ);

    startAnimation();
    // The hint appears on every opening until the kTutorial1 flag is saved.
    if (!SaveData::loadBool(SaveData::kTutorial1)) setTutorial();
    return true;
}

// Makes the list window as tall as its rows need. The tiles hang from the window's top edge, so
// makeTile() depends on the content size set here, and the height has to be final before tiles are
// built.
void PerformanceLayer::setWindowHeight(float height) {
    if (!listWindow_) return;
    if (windowTexture_) {
        const engine::Size texture = windowTexture_->size();
        // The frame cannot be cut taller than the picture: for a height of 780 and a texture 700
        // high, the frame covers 700 while the content size still becomes 780. The content size is
        // set after the frame so that the full height is what remains.
        listWindow_->setDisplayFrame(engine::SpriteFrame::create(
            windowTexture_, {0, 0, texture.width, std::min(height, texture.height)}, kWindowImage));
        listWindow_->setContentSize({texture.width, height});
    } else {
        listWindow_->setContentSize({kViewWidth, height});
    }
}

// Taps read openingMode_ when they happen, so this also works on tiles that are already built. The
// tray and the callback are stored for bakeOpener(), which passes them to each bake dialog. The
// backdrop gives way to a dimmer, and each call adds another dimmer.
void PerformanceLayer::setMakePanWindow(int tray,
                                        std::function<void(int tray, bool tutorialDone)> startOnFloor) {
    openingMode_ = kBakeSelectionMode;
    bakeTray_ = tray;
    startOnFloor_ = std::move(startOnFloor);
    removeChildByTag(kBackdropTag, true);
    addChild(RecipeCardParts::makeDimmer(), kBackdropZ);
}

// Asks the save data afresh on each call. Counting upwards gives the ascending order that
// returnPanRecipi2() relies on for equal keys.
std::vector<int> PerformanceLayer::returnPanRecipi() {
    std::vector<int> owned;
    for (int recipe = 0; recipe < kRecipeCount; ++recipe)
        if (isOwned(recipe)) owned.push_back(recipe);
    return owned;
}

int PerformanceLayer::comp(int a, int b) {
    if (a < b) return 1;
    if (a > b) return -1;
    return 0;
}

// Works out each recipe's key once and sorts the pairs, so the saves and the catalogue are not
// read again for every comparison.
std::vector<int> PerformanceLayer::returnPanRecipi2(int mode) {
    const ItemCatalogue::Catalogue& list = ItemCatalogue::shared();
    struct Keyed {
        int recipe;
        int key;
    };
    std::vector<Keyed> keyed;
    for (int recipe : returnPanRecipi()) keyed.push_back({recipe, sortKey(recipe, mode, list)});
    // Stable, so equal keys stay in ascending recipe order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return comp(a.key, b.key) < 0; });
    std::vector<int> order;
    for (const Keyed& k : keyed) order.push_back(k.recipe);
    return order;
}

// Multiplies before dividing, because in whole numbers the division alone would give 0 for any
// incomplete collection.
int PerformanceLayer::returnConpreNumber() {
    return static_cast<int>(returnPanRecipi().size()) * 100 / kRecipeCount;
}

int PerformanceLayer::returnMenuStar(int reputation) {
    return RecipeCardParts::starsForReputation(reputation);
}

// Builds one tile for a place in the list. The index decides the position, the recipe decides
// picture, title and background, and the mode decides which value is marked in the lower part. The
// tile is placed one screen width too far right and is brought in by startAnimationMenu().
Ptr<engine::MenuItem> PerformanceLayer::makeTile(int recipe, int index, int mode,
                                                 const ItemCatalogue::Catalogue& list) {
    const ItemCatalogue::Recipe& entry = list.recipeOrBlank(recipe);
    const int rank = entry.rank;
    // A rank without a grade (logged) gets the plainest tile.
    const bool graded = RecipeCardParts::gradeOfRank(rank) != nullptr;
    // Ranks count from 1 and the array from 0, so rank 3 takes entry 2, the red tile.
    const char* frame = kTileFrames[graded ? static_cast<size_t>(rank - 1) : 0];
    auto tile = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(frame),
                                               engine::Sprite::createWithSpriteFrameName(frame),
                                               [this](engine::Node* item) {
                                                   // The mode is checked at the tap, not when the tile
                                                   // is built, so a later setMakePanWindow() changes
                                                   // what existing tiles do.
                                                   if (openingMode_ == kBakeSelectionMode) {
                                                       showYesNo(item);
                                                   } else {
                                                       showYesNo2(item);
                                                   }
                                               });
    tile->setTag(recipe);
    const engine::Size ts = tile->contentSize();
    const int column = index % kTilesPerRow;
    const int row = index / kTilesPerRow;
    // Index 7 falls in column 2 of row 1: x is 70 + 240 = 310 plus the screen width, and y is 150
    // points below the first row.
    tile->setPosition(
        kFirstColumnX + kColumnWidth * static_cast<float>(column) + winSize().width,
        listWindow_->contentSize().height - ts.height / 2 - kRowHeight * static_cast<float>(row));

    auto bread = engine::Sprite::createWithSpriteFrameName(entry.image);
    bread->setScale(0.75f);
    bread->setPosition(ts.width / 2, ts.height / 2 + 5);
    tile->addChild(bread);
    auto title = RecipeCardParts::makeText(ItemTexts::title(entry), kTileTextSize);
    // Long titles shrink, down to the smallest text size, to keep 5 points free on each side: a
    // tile 110 wide leaves 100 for the text.
    title->shrinkToFit({ts.width - 2 * kTileTitleMargin, 0}, RecipeCardParts::kSmallestTextSize);
    title->setPosition(ts.width / 2, ts.height - 15);
    tile->addChild(title);

    std::string mark;
    if (mode == kNumberSort) mark = RecipeCardParts::formatInt(kNumberMarkFormat, entry.flag);
    if (mode == kMadeCountSort)
        mark = RecipeCardParts::formatInt(kMadeCountMarkFormat,
                                          SaveData::loadInt(SaveData::makePanNumsKey(recipe)));
    if (mode == kPriceSort) mark = std::to_string(entry.money);
    // Popularity and baking time leave the text empty, as they are shown with rows of small
    // pictures instead.
    if (!mark.empty()) {
        auto text = RecipeCardParts::makeText(mark, kTileTextSize, {1, 0});
        text->setColor(kTileMarkColor);
        text->setPosition(0.9f * ts.width, hdScreen_ ? 10 : 2);
        tile->addChild(text);
    }
    int marks = 0;
    const char* markFrame = nullptr;
    if (mode == kPopularitySort) {
        marks = returnMenuStar(entry.reputation);
        markFrame = kStarFrame;
    }
    if (mode == kTimeSort) {
        marks = entry.timeClass;
        markFrame = kClockFrame;
    }
    // Marks run from right to left, 17 points apart: a time class of 3 puts clocks at 0, 17 and 34
    // points left of the first. In the other modes marks stays 0, so the null markFrame is not
    // used.
    for (int i = 0; i < marks; ++i) {
        auto sprite = engine::Sprite::createWithSpriteFrameName(markFrame);
        sprite->setAnchorPoint({1, 0.5f});
        sprite->setPosition(0.97f * ts.width - kMarkStep * static_cast<float>(i), 18);
        tile->addChild(sprite, kTileMarkZ);
    }

    if (rank >= kShineMinRank) {
        auto shine = RecipeCardParts::makeLoopingSprite(kShineRestFrame, kShinePattern, kShineFrames,
                                                        kShineFrameDelay, kShinePause);
        shine->setPosition(ts.width / 2, ts.height / 2);
        tile->addChild(shine, kTileShineZ);
    }
    return tile;
}

// Adds tiles and scroll bar without removing earlier ones, so a rebuild must first clear them as
// sortButtonAction() does; otherwise two menus would share kTileMenuTag. The window grows first,
// since tile positions are measured from its height.
void PerformanceLayer::setPerBg(int mode) {
    const std::vector<int> order = mode == kNumberSort ? returnPanRecipi() : returnPanRecipi2(mode);
    const int n = static_cast<int>(order.size());
    // With 21 recipes the last row is 20 / 5 = 4. On an HD screen that is one row past 3, so extra
    // is 150 and the window becomes 780 high. On a short screen it is two rows past 2: extra is
    // 300 and the height 800.
    const int lastRow = n > 0 ? (n - 1) / kTilesPerRow : 0;
    const int lastUngrownRow = hdScreen_ ? kLastUngrownRowHD : kLastUngrownRowShort;
    const float baseHeight = hdScreen_ ? kViewHeightHD : kViewHeightShort;
    float extra = 0;
    if (lastRow > lastUngrownRow) {
        extra = static_cast<float>(lastRow - lastUngrownRow) * kRowHeight;
        setWindowHeight(baseHeight + extra);
        // Moves the taller window down by the added height, so that the list opens at its top row:
        // 780 - 150 puts the top edge at 630, the height of the view.
        scrollView_->setContentOffset({0, -extra});
    }

    const ItemCatalogue::Catalogue& list = ItemCatalogue::shared();
    std::vector<Ptr<engine::MenuItem>> tiles;
    for (int k = 0; k < n; ++k) tiles.push_back(makeTile(order[static_cast<size_t>(k)], k, mode, list));

    // Stores the mode for the next press, one ahead of the order on screen. changeBordName()
    // counts on this shift when it picks the title.
    sortMode_ = mode + 1;
    Ptr<MenuEx> menu = MenuEx::createWithArray(tiles);
    menu->setPosition(0, 0);
    scrollView_->setMenu(menu);
    listWindow_->addChild(menu, kTileMenuZ, kTileMenuTag);
    // The menu numbered its items; a tile's tag is its recipe number.
    for (size_t k = 0; k < tiles.size(); ++k) tiles[k]->setTag(order[k]);

    // A list that fits gets no scroll bar, and the scroll view is told so with null. Otherwise the
    // added height is the distance the bar has to represent.
    if (extra > 0) {
        auto bar = MyScrollSprite::create(hdScreen_ ? kScrollTrackImageHD : kScrollTrackImageShort);
        const engine::Size win = winSize();
        bar->setPosition(win.width - bar->contentSize().width / 2, win.height / 2);
        addChild(bar, kScrollBarZ, kScrollBarTag);
        bar->setScrollBar(static_cast<int>(extra));
        scrollView_->setScrollBar(bar);
    } else {
        scrollView_->setScrollBar(nullptr);
    }
    startAnimationMenu();
    scheduleUpdate();
}

// Null until the first setPerBg() and again after a re-sort has removed the old tiles, so callers
// check the result.
engine::Node* PerformanceLayer::tileMenu() const {
    return listWindow_ ? listWindow_->getChildByTag(kTileMenuTag) : nullptr;
}

// Works because setPerBg() restores the recipe numbers as tags after the menu has numbered its
// items.
engine::MenuItem* PerformanceLayer::tileFor(int recipe) const {
    engine::Node* menu = tileMenu();
    return menu ? menu->childByTag<engine::MenuItem>(recipe) : nullptr;
}

// Slides the tiles left by the screen width that makeTile() added to their x, so it must run once
// per build. Each tile starts 0.04 seconds after the one before: the eleventh waits 0.4 seconds.
void PerformanceLayer::startAnimationMenu() {
    engine::Node* menu = tileMenu();
    if (!menu) return;
    const float w = winSize().width;
    int i = 0;
    for (const auto& tile : menu->children())
        tile->runAction(Sequence::create(
            {DelayTime::create(0.04f * static_cast<float>(i++)), MoveBy::create(0.2f, {-w, 0})}));
}

// Runs every frame from setPerBg() until a re-sort unschedules it. It hides the tiles outside the
// view and lets the scroll bar, if there is one, follow the window's position.
void PerformanceLayer::update(float) {
    if (engine::Node* menu = tileMenu()) {
        const engine::Rect view = viewRect_->boundingBox();
        const engine::Rect window = listWindow_->boundingBox();
        for (const auto& child : menu->children())
            if (auto* item = dynamic_cast<engine::MenuItem*>(child.get()))
                scrollMenuVisibleUpdate(item, view, window);
    }
    if (scrollBarFlag_)
        if (auto* bar = childByTag<MyScrollSprite>(kScrollBarTag))
            bar->updateMoving(listWindow_->position().y);
}

void PerformanceLayer::scrollMenuVisibleUpdate(engine::MenuItem* item, const engine::Rect& viewRect,
                                               const engine::Rect& windowRect) {
    const engine::Size s = item->contentSize();
    const Vec2 p = item->position();
    // The tile's y is relative to the window and the window's to the view, so both offsets are
    // added to compare it with viewRect. With a tile at 705, a window at -150 and a view starting
    // at 211, the tile's centre lies at 766, inside a view that reaches 841.
    const engine::Rect tile(p.x - s.width / 2, p.y + windowRect.minY() + viewRect.minY() - s.height / 2,
                            s.width, s.height);
    item->setVisible(tile.intersects(viewRect));
}

// Clears the old list, swaps the visible sort button and builds the next order at once, while the
// board needs 0.2 seconds to leave before its title changes.
void PerformanceLayer::sortButtonAction() {
    const float w = winSize().width;
    // The callback holds its own reference, so the layer still exists when the slide ends.
    Ptr<PerformanceLayer> self(this);
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(Sequence::create(
            {MoveBy::create(0.2f, {-w, 0}), CallFunc::create([self] { self->changeBordName(); })}));

    removeChildByTag(kScrollBarTag, true);
    unscheduleUpdate();
    if (engine::Node* menu = tileMenu()) listWindow_->removeChild(menu, true);
    // The scroll view is made to drop the removed menu and bar before setPerBg() hands it new
    // ones.
    scrollView_->setMenu(nullptr);
    scrollView_->setScrollBar(nullptr);

    engine::Node* buttons = getChildByTag(kButtonMenuTag);
    auto showButton = [buttons](int tag, bool visible) {
        if (engine::Node* button = buttons ? buttons->getChildByTag(tag) : nullptr)
            button->setVisible(visible);
    };
    // After the baking time order sortMode_ is 5, so the cycle restarts at 0 and button 1 replaces
    // button 5. In between, a value of 2 shows button 3, hides button 2 and builds the price
    // order.
    if (sortMode_ >= kWrappedSort) {
        sortMode_ = kNumberSort;
        showButton(kMadeCountButton, true);
        showButton(kNumberButton, false);
    } else {
        showButton(sortMode_ + 1, true);
        showButton(sortMode_, false);
    }
    setPerBg(sortMode_);
}

// Runs once the board is off screen, when setPerBg() has already advanced sortMode_. A press that
// builds the price order (2) leaves 3 there, and entry 3 of kBoardTitles is the price title.
void PerformanceLayer::changeBordName() {
    Sound::playerEffect(Sound::kRecordsList);
    if (engine::Node* board = getChildByTag(kBoardTag)) {
        if (auto* title = board->childByTag<engine::Sprite>(kBoardTitleTag)) {
            // Starts at 1 because entry 0 of kBoardTitles is null and must not be dereferenced.
            const bool known = sortMode_ >= 1 && sortMode_ < static_cast<int>(kBoardTitles.size());
            title->setDisplayFrameName(
                known ? Localize::LocalizedString(*kBoardTitles[static_cast<size_t>(sortMode_)])
                      : std::string(kBoardFrame));
        }
    }
    startAnimation();
}

// Moves the board by a relative distance, so it has to be one screen width to the left beforehand.
// init() places it there, and sortButtonAction() slides it there before each later call.
void PerformanceLayer::startAnimation() {
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(MoveBy::create(0.35f, {winSize().width, 0}));
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kShowAds);
}

void PerformanceLayer::removeAnimation() {
    // A second press during the slide would otherwise run removeLayer() twice, and with it the
    // opener's callback.
    if (leaving_) return;
    leaving_ = true;
    const float w = winSize().width;
    Ptr<PerformanceLayer> self(this);
    if (engine::Node* board = getChildByTag(kBoardTag)) {
        board->runAction(Sequence::create(
            {MoveBy::create(0.2f, {-w, 0}), CallFunc::create([self] { self->removeLayer(); })}));
    } else {
        // Without a board to carry the callback, the layer waits the same 0.2 seconds itself.
        runAction(
            Sequence::create({DelayTime::create(0.2f), CallFunc::create([self] { self->removeLayer(); })}));
    }
    // The layer is removed after 0.2 seconds, so the third tile (0.05 + 0.15) is the last one with
    // time to finish its slide.
    if (engine::Node* menu = tileMenu()) {
        int i = 0;
        for (const auto& tile : menu->children())
            tile->runAction(Sequence::create(
                {DelayTime::create(0.025f * static_cast<float>(i++)), MoveBy::create(0.15f, {-w, 0})}));
    }
}

void PerformanceLayer::removeLayer() {
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kHideAds);
    Sound::playerEffect(Sound::kConfirm);
    // The opener is told while the list is still in the scene; the removal comes last.
    if (onClosed_) onClosed_();
    // Keeps the layer alive until this method returns, even if the parent held the last other
    // reference.
    Ptr<PerformanceLayer> keep(this);
    removeFromParent(true);
}

// The scales are absolute and end at 1.0, so a tile returns to normal size after 0.125 seconds.
void PerformanceLayer::bounceTile(engine::Node* item) {
    item->runAction(
        Sequence::create({engine::ScaleTo::create(0.05f, 0.5f), engine::ScaleTo::create(0.05f, 1.2f),
                          engine::ScaleTo::create(0.025f, 1.0f)}));
}

// The dialog gets the opener and the bar before setTextAndImage() fills it for the tapped recipe.
// The tutorial board, if present, is hidden and parked two screen heights up, from where
// showTutorialHint() can drop it in again.
void PerformanceLayer::showYesNo(engine::Node* item) {
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kHideAds);
    NativeCodeController::controlAdfuriIcon3(NativeCodeController::kShowAds);
    Sound::playerEffect(Sound::kRecordsList);
    if (Ptr<YesnoLayer> dialog = YesnoLayer::create()) {
        addChild(dialog, YesnoLayer::kZOrder);
        dialog->setBakeOpener(bakeOpener());
        dialog->setInfomationLayer(bar_.get());
        dialog->setTextAndImage(item->tag());
    }
    bounceTile(item);
    if (engine::Node* board = getChildByTag(kTutorialBoardTag)) {
        board->setVisible(false);
        board->setPosition(board->position().x, 2 * winSize().height);
    }
    if (engine::Node* hand = getChildByTag(kTutorialHandTag)) hand->setVisible(false);
}

// Copies the tray and the start callback as they are now, so setMakePanWindow() must have run;
// before it the tray is -1 and the callback empty. The close function removes the chooser
// directly, without removeLayer(), so onClosed_ is not called on that path.
YesnoLayer::BakeOpener PerformanceLayer::bakeOpener() {
    // The card is this chooser's child, so the chooser outlives every call the card makes.
    return {bakeTray_, startOnFloor_, [this] { removeFromParent(true); }, [this] { showTutorialHint(); }};
}

// Undoes what showYesNo() did to the board and the hand. Without a tutorial neither child exists
// and nothing happens.
void PerformanceLayer::showTutorialHint() {
    const engine::Size win = winSize();
    if (engine::Node* board = getChildByTag(kTutorialBoardTag)) {
        board->setVisible(true);
        board->runAction(engine::MoveTo::create(0.2f, {win.width / 2, 0.4f * win.height}));
    }
    if (engine::Node* hand = getChildByTag(kTutorialHandTag)) hand->setVisible(true);
}

void PerformanceLayer::showYesNo2(engine::Node* item) {
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kHideAds);
    NativeCodeController::controlAdfuriIcon3(NativeCodeController::kShowAds);
    Sound::playerEffect(Sound::kRecordsList);
    if (Ptr<ThisAppLayer> card = ThisAppLayer::create()) {
        addChild(card, ThisAppLayer::kZOrder);
        card->setTextAndImage(item->tag());
    }
    bounceTile(item);
}

void PerformanceLayer::setTutorial() {
    const engine::Size win = winSize();
    auto board = engine::Sprite::create(kTutorialBoardImage);
    board->setPosition(win.width / 2, 2 * win.height);
    auto text = engine::Sprite::create(Localize::LocalizedString(kTutorialTextKey, kTutorialTextDefault));
    text->setPosition(board->contentSize().width / 2, board->contentSize().height / 2);
    board->addChild(text);
    addChild(board, kTutorialZ, kTutorialBoardTag);
    Ptr<PerformanceLayer> self(this);
    // The board starts to fall after 0.2 seconds and lands at 0.6. The inner delay plays the sound
    // of setTutorial2() at 0.4, halfway down.
    board->runAction(Sequence::create(
        {DelayTime::create(0.2f),
         engine::Spawn::create({engine::MoveTo::create(0.4f, {win.width / 2, 0.4f * win.height}),
                                Sequence::create({DelayTime::create(0.2f),
                                                  CallFunc::create([self] { self->setTutorial2(); })})})}));

    Ptr<engine::Sprite> hand = engine::MenuItemImage::spriteFor(kTutorialHandImage);
    const Vec2 start{win.width / 2, 2 * win.height / 3 + 40};
    hand->setAnchorPoint({0.5f, 1});
    hand->setPosition(start);
    addChild(hand, kTutorialZ, kTutorialHandTag);
    // The step down is relative but the way back goes to a fixed point, so the hand cannot drift
    // however often the two-second cycle repeats.
    hand->runAction(engine::RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {0, -20}), engine::MoveTo::create(0.5f, start + Vec2{20, 0}),
                          DelayTime::create(1.0f)})));
}

void PerformanceLayer::setTutorial2() {
    Sound::playerEffect(Sound::kBinderDown);
}
