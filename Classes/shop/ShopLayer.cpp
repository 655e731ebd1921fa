/*
 * Builds and runs the shop window: two scrolling lists, one of recipes and one of furnishings,
 * each a paper container inside its own ScrollViewEx. touchRecipi or touchDougu picks what is on
 * sale from the save flags, and addRows lays it out from a RowStyle and a filler. A tap on a buy
 * button opens a YesnoLayer, whose bought callback clears that list and builds it again. On each
 * frame update moves the scroll bars and hides buttons outside the viewport. Closing plays the
 * slide-out first, then removes the layer.
 */
#include "ShopLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AffordabilityTint.h"
#include "InfomationLayer.h"
#include "ItemTexts.h"
#include "Localize.h"
#include "MyScrollSprite.h"
#include "NativeCodeController.h"
#include "PanCatalogue.h"
#include "PerformanceLayer.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "ScrollViewEx.h"
#include "Sound.h"
#include "YesnoLayer.h"
#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"

using engine::MoveBy;
using engine::Ptr;
using engine::Sequence;
using engine::Vec2;
using NativeExt::NativeCodeController;
using SceneAccess::runningScene;
using SceneAccess::winSize;

namespace {

constexpr const char* kWindowImage = PerformanceLayer::kWindowImage;
constexpr const char* kScrollTrackImageHD = "scrollbar-bg.png";
constexpr const char* kScrollTrackImageShort = "scrollbar-bg-short.png";
constexpr LocalizedName kRecipiBoardFrame{"recipeboard", "ShopLayer-buyPan-bord.png"};
constexpr LocalizedName kKaguBoardFrame{"kaguboard", "ShopLayer-buykagu-bord.png"};

constexpr const char* kRecipiRowFrame = "ShopLayer-buyPan-menu-bg.png";
constexpr LocalizedName kRecipiButtonFrame{"buyrecipebutton", "ShopLayer-buyPan-button.png"};
constexpr LocalizedName kRecipiButtonPressedFrame{"hbuyrecipebutton", "ShopLayer-buyPan-button-hover.png"};
constexpr const char* kCoinFrame = "money-sprite-mini.png";
constexpr const char* kNumberFormat = "No:%i";
constexpr const char* kKaguRowFrame = "ShopLayer-buykagu2-menu-bg.png";
constexpr LocalizedName kKaguButtonFrame{"buykagubutton", "ShopLayer-buykagu-button.png"};
constexpr LocalizedName kKaguButtonPressedFrame{"hbuykagubutton", "ShopLayer-buykagu-button-hover.png"};

constexpr float kBackButtonY = 180;
constexpr float kBoardY = 0.85f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kRowTextSize = 24;
// Row texts stand on the light row card, so they are written in the warm brown of the outlines.
constexpr engine::Color3B kRowTextColor{92, 58, 30};
constexpr float kNumberTextSize = 20;
// Prices stand at the same height on both screen classes, clear of the row's rim (and beside the coin).
constexpr float kRecipiPriceY = 13;
constexpr float kKaguPriceY = 25;
// Space kept between a row's title and its buy button.
constexpr float kTitleGap = 10;
// A furnishing row: the name (on up to two lines) above the two effects, the price below them.
constexpr float kKaguTitleY = 0.66f;
constexpr float kKaguTitleLines = 2;
constexpr float kKaguEffectY = 65;
constexpr const char* kKaguPopularityIcon = "ShopLayer-effect-heart.png";
constexpr const char* kKaguTimeIcon = "ShopLayer-effect-clock.png";
constexpr const char* kNoEffectMark = "-";
constexpr float kKaguIconInset = 12;
constexpr float kKaguEffectGroupWidth = 106;
constexpr float kKaguArrowStart = 18;
constexpr float kKaguArrowSpacing = 16;
constexpr float kKaguArrowScale = 0.75f;
// Paper left below the last row of a list.
constexpr float kListEndMargin = 10;

constexpr int kDimZ = 0;
constexpr int kBackMenuZ = 2;
constexpr int kKaguViewZ = 2;
constexpr int kRecipiViewZ = 3;
constexpr int kBoardZ = 5;
constexpr int kViewportZ = 5;
constexpr int kScrollBarZ = 10;
constexpr int kRowTextZ = 10;
constexpr int kBuyMenuZ = 2;

// The scale the lists open from and shrink back to; init has to set it on the views for
// showAnimation to grow from there.
constexpr float kClosedScale = 0.1f;

// A row text; one wider than maxWidth (when given) is scaled down to fit beside the buy button.
engine::Ptr<engine::Label> rowText(const std::string& text, float size, Vec2 anchor, float maxWidth = 0) {
    Ptr<engine::Label> label = RecipeCardParts::makeText(text, size, anchor);
    label->setColor(kRowTextColor);
    const float width = label->contentSize().width;
    // A text 300 wide with room for 240 gets the scale 0.8. A limit of zero or below counts as no
    // limit and leaves the text at full size.
    if (maxWidth > 0 && width > maxWidth) label->setScale(maxWidth / width);
    return label;
}

void addAt(engine::Node* parent, const Ptr<engine::Node>& child, Vec2 place, int z = 0) {
    child->setPosition(place);
    parent->addChild(child, z);
}

// A furnishing's name: on one line where it fits, else on two, and only a name too long for two lines
// is scaled down.
Ptr<engine::Label> wrappedRowTitle(const std::string& text, float maxWidth) {
    Ptr<engine::Label> label = rowText(text, kRowTextSize, {0, 0.5f});
    if (label->contentSize().width <= maxWidth) return label;
    // Measured while the label is still on one line; once its width is fixed, the content height
    // would cover the wrapped lines and the two-line limit would come out too tall.
    const float lineHeight = label->contentSize().height;
    label->setDimensions({maxWidth, 0});
    label->setHorizontalAlignment(engine::TextAlignment::Left);
    label->shrinkToFit({maxWidth, kKaguTitleLines * lineHeight}, RecipeCardParts::kSmallestTextSize);
    return label;
}

// What buying the furnishing would change, beside its price: the heart with the arrows of its selling
// effect and the clock with those of its baking effect, measured against the one installed, as on the
// purchase card; a dash where it would change nothing.
void addKaguEffects(engine::Node* row, const ItemCatalogue::Furnishing& entry, float left) {
    // Index 0 is selling and index 1 baking in both arrays, so the icons must stay in step with
    // the effects.
    const int effects[] = {YesnoLayer::returnShopPoputoer(entry.popularity, entry.kind),
                           YesnoLayer::returnShopTime(entry.time, entry.kind)};
    const char* icons[] = {kKaguPopularityIcon, kKaguTimeIcon};
    for (int e = 0; e < 2; ++e) {
        // With left at 200 the icons stand at x 212 and 318, and the first group's arrows at 230,
        // 246 and so on.
        const float x = left + kKaguIconInset + kKaguEffectGroupWidth * static_cast<float>(e);
        addAt(row, engine::Sprite::createWithSpriteFrameName(icons[e]), {x, kKaguEffectY}, kRowTextZ);
        const int d = effects[e];
        if (d == 0) {
            addAt(row, rowText(kNoEffectMark, kRowTextSize, {0, 0.5f}), {x + kKaguArrowStart, kKaguEffectY},
                  kRowTextZ);
            continue;
        }
        // The sign of d picks the kind of arrow and its size the number, up to kMostShownArrows:
        // -2 gives two arrows from makeArrow(false).
        for (int i = 0; i < std::min(std::abs(d), YesnoLayer::kMostShownArrows); ++i) {
            Ptr<AnimationSprite> arrow = YesnoLayer::makeArrow(d > 0);
            arrow->setScale(kKaguArrowScale);
            addAt(row, arrow, {x + kKaguArrowStart + kKaguArrowSpacing * static_cast<float>(i), kKaguEffectY},
                  kRowTextZ);
        }
    }
}

}  // namespace

Ptr<ShopLayer> ShopLayer::create() {
    return engine::makeInit<ShopLayer>();
}

bool ShopLayer::init() {
    if (!engine::Layer::init()) return false;
    recipiBarShown_ = false;
    kaguBarShown_ = false;
    hdScreen_ = Screen::isHD();
    // The furnishing rows show the purchase card's arrows.
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(RecipeCardParts::kAnimeAtlas);
    // Set before the viewport, the containers and the views are made, as all of them take their
    // height from it.
    listHeight_ = hdScreen_ ? kListHeightHD : kListHeightShort;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);

    const engine::Size win = winSize();
    addChild(RecipeCardParts::makeDimmer(), kDimZ);

    auto back = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kBackButton),
                                              Localize::LocalizedString(Localize::kBackButtonPressed),
                                              [this](engine::Node*) { removeShopMenu(); });
    back->setPosition(win.width / 2, kBackButtonY);
    auto backMenu = engine::Menu::create({back});
    backMenu->setTouchPriority(kBackMenuTouchPriority);
    backMenu->setPosition(0, 0);
    addChild(backMenu, kBackMenuZ, kBackMenuTag);

    // The same place as makeView gives the lists. scrollMenuVisibleUpdate relies on that when it
    // uses the viewport's bottom edge as the views' own.
    const Vec2 listPlace{win.width / 2 - kListWidth / 2, win.height / 4};
    // Fully transparent: it serves as the rectangle against which the visibility of the buttons is
    // tested.
    auto viewport = engine::LayerColor::create({0, 0, 0, 0}, kListWidth, listHeight_);
    viewport->setPosition(listPlace);
    addChild(viewport, kViewportZ);
    viewport_ = viewport.get();

    Ptr<engine::Sprite> recipiContainer = makeContainer();
    Ptr<engine::Sprite> kaguContainer = makeContainer();
    recipiContainer_ = recipiContainer.get();
    kaguContainer_ = kaguContainer.get();
    Ptr<ScrollViewEx> recipiView = makeView(recipiContainer);
    Ptr<ScrollViewEx> kaguView = makeView(kaguContainer);
    if (!recipiView || !kaguView) return false;
    addChild(recipiView, kRecipiViewZ);
    addChild(kaguView, kKaguViewZ);
    recipiView_ = recipiView.get();
    kaguView_ = kaguView.get();
    recipiView->setScale(kClosedScale);
    kaguView->setScale(kClosedScale);
    recipiContainer->setVisible(false);

    scheduleUpdate();
    return true;
}

Ptr<engine::Sprite> ShopLayer::makeContainer() {
    Ptr<engine::Sprite> container = engine::Sprite::create(kWindowImage);
    // The first container's texture is kept for both, and setContainerHeight cuts its frames from
    // it. Without a texture the containers fall back to a plain size of kListWidth.
    if (!windowTexture_ && container->displayFrame())
        windowTexture_ = Ptr<engine::Texture>(container->displayFrame()->texture());
    setContainerHeight(container.get(), listHeight_);
    return container;
}

// The frame cannot be taller than the texture: with a texture 900 high and a height of 1200, the
// frame covers 900 while the content size, on which rows and scrolling are based, is 1200. The
// width becomes the texture's and not kListWidth, so layout code has to read it back from the
// container.
void ShopLayer::setContainerHeight(engine::Sprite* container, float height) {
    if (!windowTexture_) {
        container->setContentSize({kListWidth, height});
        return;
    }
    const engine::Size texture = windowTexture_->size();
    container->setDisplayFrame(engine::SpriteFrame::create(
        windowTexture_, {0, 0, texture.width, std::min(height, texture.height)}, kWindowImage));
    container->setContentSize({texture.width, height});
}

Ptr<ScrollViewEx> ShopLayer::makeView(const Ptr<engine::Sprite>& container) {
    const engine::Size win = winSize();
    Ptr<ScrollViewEx> view = ScrollViewEx::create({kListWidth, listHeight_}, container);
    if (!view) return nullptr;
    view->setPosition(win.width / 2 - kListWidth / 2, win.height / 4);
    view->setTouchPriority(kMenuTouchPriority);
    view->setContentOffset({0, 0});
    view->setContentSize(container->contentSize());
    view->setDirection(engine::ScrollDirection::Vertical);
    return view;
}

engine::Menu* ShopLayer::recipiMenu() const {
    return recipiContainer_ ? recipiContainer_->childByTag<engine::Menu>(kBuyMenuTag) : nullptr;
}

engine::Menu* ShopLayer::kaguMenu() const {
    return kaguContainer_ ? kaguContainer_->childByTag<engine::Menu>(kBuyMenuTag) : nullptr;
}

// ---- Sections ----

void ShopLayer::addBoard(const std::string& frame) {
    const engine::Size win = winSize();
    // Removing the last board first keeps a single board under the tag, the one removeShopMenu
    // later looks up to slide away.
    removeChildByTag(kBoardTag, true);
    Ptr<engine::Sprite> board = engine::Sprite::createWithSpriteFrameName(frame);
    // Starts one screen width to the left of its resting place: a board 400 wide on a 640 screen
    // starts with its centre at -440 and slides to 200, its left edge on the screen's.
    board->setPosition(board->contentSize().width / 2 - win.width, kBoardY * win.height);
    addChild(board, kBoardZ, kBoardTag);
    board->runAction(MoveBy::create(kSlideSeconds, {win.width, 0}));
}

void ShopLayer::touchRecipi() {
    // Adds to the container without clearing it, so it expects an empty one; buyItemBackAction
    // calls clearList before building again.
    initRecipiList();
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kShowAds);
    addBoard(Localize::LocalizedString(kRecipiBoardFrame));
    recipiContainer_->setVisible(true);
    recipiView_->runAction(showAnimation());
    if (engine::Node* bar = getChildByTag(kRecipiScrollBarTag)) bar->setVisible(true);
    if (engine::Node* bar = getChildByTag(kKaguScrollBarTag)) bar->setVisible(false);
    if (SaveData::loadBool(SaveData::kPochi2))
        if (InfomationLayer* bar = InfomationLayer::ifRunning(bar_)) bar->removePochi(2);
}

void ShopLayer::touchDougu() {
    initKaguList();
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kShowAds);
    addBoard(Localize::LocalizedString(kKaguBoardFrame));
    kaguContainer_->setVisible(true);
    kaguView_->runAction(showAnimation());
    if (engine::Node* bar = getChildByTag(kRecipiScrollBarTag)) bar->setVisible(false);
    if (engine::Node* bar = getChildByTag(kKaguScrollBarTag)) bar->setVisible(true);
}

// ---- Choosing what is on sale ----

std::vector<std::string> ShopLayer::getRecipiNumber() {
    std::vector<std::string> numbers;
    // Takes the numbers in rising order and stops at kMostRecipes. A number needs its recipiKey
    // flag set and its panRecipiKey flag unset. Nothing is cached, so the rebuild after a purchase
    // reads the flags afresh.
    for (int n = 0; n < kRecipeCount && static_cast<int>(numbers.size()) < kMostRecipes; ++n) {
        if (SaveData::loadBool(SaveData::panRecipiKey(n))) continue;
        if (SaveData::loadBool(SaveData::recipiKey(n))) numbers.push_back(std::to_string(n));
    }
    return numbers;
}

std::vector<std::string> ShopLayer::getItemNumber() {
    std::vector<std::string> numbers;
    // There is no upper limit here, unlike the recipes: each furnishing whose kagulistKey flag is
    // unset gets a row.
    for (int n = 0; n < kKaguCount; ++n)
        if (!SaveData::loadBool(SaveData::kagulistKey(n))) numbers.push_back(std::to_string(n));
    return numbers;
}

// ---- Building the lists ----

void ShopLayer::fitContainer(engine::Sprite* container, ScrollViewEx* view, int n, float growth) {
    // Each row past kVisibleRows lengthens the paper by growth: three more with a growth of 150
    // give 450 extra.
    const float extra = n > kVisibleRows ? static_cast<float>(n - kVisibleRows) * growth : 0;
    // A list rebuilt shorter goes back to the plain height, so it cannot scroll into blank paper.
    if (extra == 0 && container->contentSize().height == listHeight_) return;
    setContainerHeight(container, listHeight_ + extra);
    view->setContentSize(container->contentSize());
    // Rows are laid from the top of the paper, so it is moved down by the extra height to bring
    // its top level with the view's: 450 extra gives an offset of -450.
    view->setContentOffset({0, -extra});
}

void ShopLayer::addScrollBar(ScrollViewEx* view, int range, int tag) {
    Ptr<MyScrollSprite> bar =
        MyScrollSprite::create(hdScreen_ ? kScrollTrackImageHD : kScrollTrackImageShort);
    if (!bar) return;
    const engine::Size win = winSize();
    bar->setPosition(win.width - bar->contentSize().width / 2, win.height / 2);
    bar->setScrollBar(range);
    addChild(bar, kScrollBarZ, tag);
    view->setScrollBar(bar);
    if (tag == kRecipiScrollBarTag) {
        recipiBarShown_ = true;
    } else {
        kaguBarShown_ = true;
    }
}

void ShopLayer::addRows(engine::Sprite* container, ScrollViewEx* view,
                        const std::vector<std::string>& numbers, const RowStyle& style,
                        const RowFiller& fill) {
    const int n = static_cast<int>(numbers.size());
    fitContainer(container, view, n, style.growth);
    // Read after fitContainer, which may have changed the height; row and button positions are
    // counted down from it.
    const float width = container->contentSize().width;
    const float height = container->contentSize().height;
    std::vector<Ptr<engine::MenuItem>> buttons;
    std::vector<engine::Node*> placed;
    // Belongs to the container, so clearList drops it together with the buttons and prices it
    // tracks.
    Ptr<AffordabilityTint> tint = AffordabilityTint::create();
    container->addChild(tint);
    float lowest = height;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const float step = kRowSpacing * static_cast<float>(i);
        Ptr<engine::Sprite> row = engine::Sprite::createWithSpriteFrameName(style.rowFrame);
        const engine::Size r = row->contentSize();
        row->setPosition(style.rowAt(width, height, r, step));
        container->addChild(row);

        auto button =
            engine::MenuItemImage::create(Localize::LocalizedString(style.button),
                                          Localize::LocalizedString(style.buttonPressed), style.onBuy);
        button->setPosition(style.buttonAt(width, height, r, button->contentSize(), step));
        buttons.push_back(button);
        // The button's left edge in the row's own coordinates, which the filler uses to limit the
        // title. A button centred at 500 and 120 wide, beside a row starting at 20, gives 420.
        const float buttonLeft =
            button->position().x - button->contentSize().width / 2 - row->boundingBox().minX();
        const int number = std::stoi(numbers[i]);
        engine::Node* price = fill(row.get(), number, buttonLeft);
        if (style.priceOf) {
            tint->track(button.get(), style.priceOf(number));
            tint->track(price, style.priceOf(number));
        }
        lowest = std::min({lowest, row->boundingBox().minY(), button->boundingBox().minY()});
        placed.push_back(row.get());
        placed.push_back(button.get());
    }
    // The rows are laid from the top at their fixed spacing; where the list's growth leaves the last of
    // them hanging below the paper (the short screen's lower list), the paper grows to hold it whole.
    const float shortfall = kListEndMargin - lowest;
    // With the lowest edge at -35 the shortfall is 45, so the paper grows by 45 and everything
    // placed moves up by 45, which leaves that edge at kListEndMargin. With it at 25 the shortfall
    // is -15 and nothing moves.
    if (n > 0 && shortfall > 0) {
        setContainerHeight(container, height + shortfall);
        view->setContentSize(container->contentSize());
        // Keeps the top of the paper level with the view's top after the growth, as fitContainer
        // did for the earlier height.
        view->setContentOffset({0, listHeight_ - container->contentSize().height});
        for (engine::Node* node : placed) node->setPosition(node->position() + Vec2{0, shortfall});
    }

    Ptr<engine::Menu> menu = engine::Menu::createWithArray(buttons);
    // The menu numbered its buttons; a button's tag is its recipe or item number.
    for (size_t i = 0; i < numbers.size(); ++i) buttons[i]->setTag(std::stoi(numbers[i]));
    // With the menu at the origin, button positions equal container coordinates, which the boxes
    // measured above and scrollMenuVisibleUpdate count on.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kMenuTouchPriority);
    container->addChild(menu, kBuyMenuZ, kBuyMenuTag);

    // The bar's range is the list's own step past the rows in view, or all the paper below the view
    // where the paper had to grow further.
    const int stepRange = n > kVisibleRows ? (n - kVisibleRows) * static_cast<int>(style.scrollStep) : 0;
    // Rounding up keeps a last fraction of paper in range: 45.2 below the view gives 46.
    const int range = shortfall > 0
                          ? static_cast<int>(std::ceil(container->contentSize().height - listHeight_))
                          : stepRange;
    // A list that fits gets no bar, and looking up its tag then finds nothing.
    if (range > 0) addScrollBar(view, range, style.scrollBarTag);
}

void ShopLayer::initRecipiList() {
    RowStyle style;
    style.rowFrame = kRecipiRowFrame;
    style.button = kRecipiButtonFrame;
    style.buttonPressed = kRecipiButtonPressedFrame;
    style.onBuy = [this](engine::Node* item) { showYesNo(item); };
    style.rowAt = [](float width, float height, engine::Size r, float step) {
        // The first row's top edge meets the top of the paper: a row 160 high on paper 800 high is
        // centred at 720, and each further one stands kRowSpacing lower.
        return Vec2{width / 2, height - r.height / 2 - step};
    };
    style.buttonAt = [](float width, float height, engine::Size r, engine::Size button, float step) {
        return Vec2{width - 0.75f * button.width, height - r.height / 2 - 10 - step};
    };
    style.growth = kRecipiGrowth;
    style.scrollStep = kRowSpacing;
    style.scrollBarTag = kRecipiScrollBarTag;
    const ItemCatalogue::Catalogue& list = ItemCatalogue::shared();
    style.priceOf = [&list](int recipe) { return list.recipeOrBlank(recipe).price; };
    addRows(
        recipiContainer_, recipiView_, getRecipiNumber(), style,
        [&](engine::Node* row, int recipe, float left) {
            const ItemCatalogue::Recipe& entry = list.recipeOrBlank(recipe);
            const engine::Size r = row->contentSize();
            addAt(row, engine::Sprite::createWithSpriteFrameName(entry.image), {60, r.height / 2 - 10});
            const float titleX = 0.25f * r.width;
            // left is in row coordinates, so the limit is the room between the title's start and
            // the button: 420 less a titleX of 125 and the gap of 10 leaves 285.
            addAt(row, rowText(ItemTexts::title(entry), kRowTextSize, {0, 0.5f}, left - titleX - kTitleGap),
                  hdScreen_ ? Vec2{titleX, r.height - 52} : Vec2{titleX, 0.52f * r.height}, kRowTextZ);
            Ptr<engine::Label> price = rowText(std::to_string(entry.price), kRowTextSize, {1, 0});
            // Anchored at its right edge, so a longer price grows leftwards, towards the coin.
            addAt(row, price, {0.7f * r.width, kRecipiPriceY}, kRowTextZ);
            // The number shown comes from entry.flag, not from the index that the save keys and
            // button tags use.
            addAt(row,
                  rowText(RecipeCardParts::formatInt(kNumberFormat, entry.flag), kNumberTextSize, {0, 0.5f}),
                  {10, r.height - 20}, kRowTextZ);
            addAt(row, engine::Sprite::createWithSpriteFrameName(kCoinFrame), {0.5f * r.width, 25});
            return price.get();
        });
}

void ShopLayer::initKaguList() {
    RowStyle style;
    style.rowFrame = kKaguRowFrame;
    style.button = kKaguButtonFrame;
    style.buttonPressed = kKaguButtonPressedFrame;
    style.onBuy = [this](engine::Node* tapped) { showYesNo2(tapped); };
    style.rowAt = [](float width, float height, engine::Size, float step) {
        return Vec2{0.45f * width, height - 100 - step};
    };
    style.buttonAt = [](float width, float height, engine::Size, engine::Size, float step) {
        return Vec2{0.9f * width, height - 115 - step};
    };
    style.growth = style.scrollStep = kKaguGrowth;
    style.scrollBarTag = kKaguScrollBarTag;
    const ItemCatalogue::Catalogue& list = ItemCatalogue::shared();
    style.priceOf = [&list](int item) { return list.furnishingOrBlank(item).money; };
    addRows(kaguContainer_, kaguView_, getItemNumber(), style, [&](engine::Node* row, int item, float left) {
        const ItemCatalogue::Furnishing& entry = list.furnishingOrBlank(item);
        const engine::Size r = row->contentSize();
        const float titleX = 0.5f * r.width;
        addAt(row, wrappedRowTitle(ItemTexts::title(entry), left - titleX - kTitleGap),
              {titleX, kKaguTitleY * r.height}, kRowTextZ);
        Ptr<engine::Label> price = rowText(std::to_string(entry.money), kRowTextSize, {1, 0.5f});
        addAt(row, price, {0.92f * r.width, kKaguPriceY}, kRowTextZ);
        addAt(row, engine::Sprite::createWithSpriteFrameName(entry.image), {110, r.height / 2}, kRowTextZ);
        addKaguEffects(row, entry, titleX);
        return price.get();
    });
    // Left hidden, so a caller that wants the list seen has to show it afterwards, as touchDougu
    // and buyItemBackAction do.
    kaguContainer_->setVisible(false);
}

// ---- Buying ----

void ShopLayer::openPurchaseDialog(const std::function<void(YesnoLayer&)>& setUp) {
    Sound::playerEffect(Sound::kConfirm);
    if (Ptr<YesnoLayer> dialog = YesnoLayer::create()) {
        addChild(dialog, YesnoLayer::kZOrder);
        dialog->setInfomationLayer(bar_.get());
        // In place before setUp fills the dialog. The kind it reports decides which list is
        // rebuilt: anything but kBuyRecipiKind counts as a furnishing.
        dialog->setOnBought([this](int kind) {
            buyItemBackAction(kind == YesnoLayer::kBuyRecipiKind ? kRecipiKind : kKaguKind);
        });
        setUp(*dialog);
    }
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kHideAds);
    NativeCodeController::controlAdfuriIcon3(NativeCodeController::kShowAds);
}

void ShopLayer::showYesNo(engine::Node* item) {
    // The tag holds the recipe number set near the end of addRows. setUp runs before
    // openPurchaseDialog returns, so the captured pointer is not kept past the tap.
    openPurchaseDialog([item](YesnoLayer& dialog) { dialog.setTextAndImage2(item->tag()); });
}

void ShopLayer::showYesNo2(engine::Node* item) {
    openPurchaseDialog([item](YesnoLayer& dialog) { dialog.setKageTextAndImage(item->tag()); });
}

void ShopLayer::clearList(engine::Sprite* container, ScrollViewEx* view, int barTag) {
    // Takes the rows, the buy menu and the tint in one go. An open purchase dialog is a child of
    // this layer and not of the container, so the rebuild started by its callback does not remove
    // it.
    container->removeAllChildren(true);
    removeChildByTag(barTag, true);
    // The view was handed the bar in addScrollBar and has to let go of it, as the layer has just
    // removed it.
    view->setScrollBar(nullptr);
}

void ShopLayer::buyItemBackAction(int kind) {
    if (kind == kRecipiKind) {
        clearList(recipiContainer_, recipiView_, kRecipiScrollBarTag);
        initRecipiList();
        recipiContainer_->setVisible(true);
    } else if (kind == kKaguKind) {
        clearList(kaguContainer_, kaguView_, kKaguScrollBarTag);
        initKaguList();
        kaguContainer_->setVisible(true);
    }
}

// ---- Opening and closing ----

Ptr<engine::Action> ShopLayer::showAnimation() {
    // From kClosedScale it overshoots to 1.1, dips to 0.95 and settles at 1, in 0.275 seconds
    // altogether.
    return Sequence::create({engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.05f, 0.95f),
                             engine::ScaleTo::create(0.025f, 1.0f)});
}

Ptr<engine::Action> ShopLayer::removeAnimation() {
    return engine::ScaleTo::create(0.2f, kClosedScale);
}

void ShopLayer::removeShopMenu() {
    // A second press during the slide-out would otherwise run onClosing_ and removeLayer twice.
    if (closing_) return;
    closing_ = true;
    if (onClosing_) onClosing_();
    // The reference in the callback keeps the layer alive for as long as the action holds it, so
    // removeLayer cannot run on a destroyed object.
    Ptr<ShopLayer> self(this);
    auto close = engine::CallFunc::create([self] { self->removeLayer(); });
    if (engine::Node* board = getChildByTag(kBoardTag)) {
        board->runAction(Sequence::create({MoveBy::create(kSlideSeconds, {-winSize().width, 0}), close}));
    } else {
        // Without a board the layer itself waits the same time, so the list can still finish
        // shrinking.
        runAction(Sequence::create({engine::DelayTime::create(kSlideSeconds), close}));
    }
    recipiView_->runAction(removeAnimation());
}

void ShopLayer::setOpener(std::function<void()> onClosing, std::function<void()> onClosed) {
    onClosing_ = std::move(onClosing);
    onClosed_ = std::move(onClosed);
}

void ShopLayer::removeLayer() {
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kHideAds);
    Sound::playerEffect(Sound::kConfirm);
    // Runs while the layer is still attached to its parent.
    if (onClosed_) onClosed_();
    // Removal may drop the last other reference; this one holds the object until the function
    // returns.
    Ptr<ShopLayer> keep(this);
    removeFromParent(true);
}

// ---- Every frame ----

void ShopLayer::update(float) {
    scrollTouchUpdate();
    // clearList leaves these flags set, so after a rebuild to a list that fits, the lookup finds
    // no bar and the step is skipped.
    if (recipiBarShown_)
        if (auto* bar = childByTag<MyScrollSprite>(kRecipiScrollBarTag))
            bar->updateMoving(recipiContainer_->position().y);
    if (kaguBarShown_)
        if (auto* bar = childByTag<MyScrollSprite>(kKaguScrollBarTag))
            bar->updateMoving(kaguContainer_->position().y);
}

void ShopLayer::scrollTouchUpdate() {
    const engine::Rect area = viewport_->boundingBox();
    const std::pair<engine::Menu*, engine::Sprite*> lists[] = {{recipiMenu(), recipiContainer_},
                                                               {kaguMenu(), kaguContainer_}};
    for (const auto& [menu, container] : lists) {
        // update is scheduled from init on, but a list has no menu until it is first built.
        if (!menu) continue;
        const engine::Rect box = container->boundingBox();
        for (const auto& child : menu->children()) {
            if (!child) break;
            if (auto* item = dynamic_cast<engine::MenuItemSprite*>(child.get()))
                scrollMenuVisibleUpdate(item, area, box);
        }
    }
}

void ShopLayer::scrollMenuVisibleUpdate(engine::MenuItem* item, const engine::Rect& area,
                                        const engine::Rect& box) {
    const engine::Size s = item->contentSize();
    const Vec2 p = item->position();
    // The x stays in container coordinates: the list is as wide as the visible area.
    const float screenY = box.minY() + p.y + area.minY();
    // With the area from y 240 to 840 and the container's bottom at -300, a button at 500 has a
    // screenY of 440 and shows, while one at 1300 comes to 1240 and is hidden. A button that only
    // partly overlaps the area stays visible.
    item->setVisible(
        engine::Rect(p.x - s.width / 2, screenY - s.height / 2, s.width, s.height).intersects(area));
}
