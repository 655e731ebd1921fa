/*
 * Builds the card of one recipe in two steps: init prepares the back button, the first dimming and
 * the touch settings, and setTextAndImage then adds the card, the title bar and the made-count
 * bar. The second step needs a finished init, because it places the bars by the hdScreen_ value
 * stored there. The card starts hidden and squeezed, and a delayed action sequence reveals it,
 * adds a second dimming and plays the sound. Closing detaches the whole layer from its parent.
 */
#include "ThisAppLayer.h"

#include <algorithm>
#include <string>

#include "ItemTexts.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "PanCatalogue.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "Screen.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::CallFunc;
using engine::Ptr;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;
using RecipeCardParts::makeText;

namespace {

constexpr const char* kTitleBarImage = "string-window1.png";
constexpr const char* kNumberFormat = "No:%i";
constexpr LocalizedName kMadeCountFormat{"madecount", "これまでに%i個作成"};
// Room kept between the card's bottom edge and the bar under it.
constexpr float kCountBarGap = 6;

constexpr float kTitleTextSize = 32;
constexpr float kMadeCountTextSize = 28;
constexpr float kTitleNumberX = 20;
constexpr float kTitleGap = 12;
constexpr int kBarZOrder = 10;

// The position is in the parent's own space, so this serves both labels inside a bar and bars on
// the layer. A null child is skipped before it is touched.
void addAt(engine::Node* parent, engine::Ptr<engine::Node> child, Vec2 position, int z) {
    if (!child) return;
    child->setPosition(position);
    parent->addChild(child, z);
}

}  // namespace

Ptr<ThisAppLayer> ThisAppLayer::create() {
    return engine::makeInit<ThisAppLayer>();
}

bool ThisAppLayer::init() {
    if (!engine::Layer::init()) return false;
    hdScreen_ = Screen::isHD();
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(RecipeCardParts::kAnimeAtlas);

    const engine::Size win = engine::Director::instance().winSize();
    auto back = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kBackButton),
                                              Localize::LocalizedString(Localize::kBackButtonPressed),
                                              [this](engine::Node*) { removeLayer(); });
    back->setPosition(win.width / 2, win.height * (hdScreen_ ? 0.3f : 0.2f));
    auto menu = engine::Menu::create({back});
    // The layer itself claims every touch at -133, so the button needs a priority of its own,
    // -134, to be offered a touch ahead of it.
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder);
    addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);
    return true;
}

void ThisAppLayer::setTextAndImage(int recipe) {
    const engine::Size win = engine::Director::instance().winSize();
    const ItemCatalogue::Recipe& entry = ItemCatalogue::shared().recipeOrBlank(recipe);
    Ptr<engine::Sprite> card =
        RecipeCardParts::makeRecipeCard(entry, {{0.28f, 0.72f}, {0.232f, 0.208f}, std::nullopt});
    card->setPosition(win.width / 2, 0.55f * win.height);
    addChild(card, 0, kCardTag);

    Ptr<engine::Sprite> titleBar = engine::Sprite::create(kTitleBarImage);
    titleBar->setPosition(win.width / 2, win.height * (hdScreen_ ? 0.75f : 0.8f));
    addChild(titleBar, kBarZOrder);
    const engine::Size bar = titleBar->contentSize();
    Ptr<engine::Label> number =
        makeText(RecipeCardParts::formatInt(kNumberFormat, recipe), kTitleTextSize, {0, 0.5f});
    // The name starts a third of the way along the bar, or further right when the number is wide.
    // On a bar 300 wide that is 100, but a number 90 wide pushes it to 20 + 90 + 12 = 122.
    const float titleX = std::max(bar.width / 3, kTitleNumberX + number->contentSize().width + kTitleGap);
    addAt(titleBar.get(), number, {kTitleNumberX, bar.height / 2}, kBarZOrder);
    // A long name shrinks to stay on the bar.
    Ptr<engine::Label> title = makeText(ItemTexts::title(entry), kTitleTextSize, {0, 0.5f});
    // The right margin equals the left one, so in the same example the name may be 300 - 122 - 20
    // = 158 wide.
    title->shrinkToFit({bar.width - titleX - kTitleNumberX, 0}, RecipeCardParts::kSmallestTextSize);
    addAt(titleBar.get(), title, {titleX, bar.height / 2}, kBarZOrder);

    // The bar hangs under the card, never across its bottom edge.
    Ptr<engine::Sprite> countBar = engine::Sprite::create(kTitleBarImage);
    const float cardBottom = 0.55f * win.height - card->contentSize().height / 2;
    // The lower of two heights wins: the usual fraction of the screen, or the point that leaves
    // kCountBarGap under the card. Half the bar's height is taken off because the point is the
    // bar's centre.
    const Vec2 countPoint{win.width / 2,
                          std::min(win.height * (hdScreen_ ? 0.38f : 0.32f),
                                   cardBottom - kCountBarGap - countBar->contentSize().height / 2)};
    addAt(this, countBar, countPoint, kBarZOrder);
    const int made = SaveData::loadInt(SaveData::makePanNumsKey(entry.flag));
    addAt(this,
          makeText(RecipeCardParts::formatInt(Localize::LocalizedString(kMadeCountFormat), made),
                   kMadeCountTextSize),
          countPoint, kBarZOrder);

    // Only the width is animated: from 0.2 it overshoots to 1.2, falls back to 0.9 and settles at
    // 1, all within 0.175 s after the delay.
    card->setScaleX(0.2f);
    card->setVisible(false);
    // The callback keeps counted references to the layer and the card, so neither can be destroyed
    // while the sequence still holds it.
    Ptr<ThisAppLayer> self(this);
    Ptr<engine::Sprite> shown = card;
    card->runAction(Sequence::create(
        {engine::DelayTime::create(0.125f), CallFunc::create([self, shown] {
             shown->setVisible(true);
             self->addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);
             Sound::playerEffect(Sound::kMapButton);
         }),
         ScaleTo::create(0.1f, 1.2f, 1), ScaleTo::create(0.05f, 0.9f, 1), ScaleTo::create(0.025f, 1, 1)}));
}

int ThisAppLayer::returnMenuStar(int reputation) {
    return RecipeCardParts::starsForReputation(reputation);
}

void ThisAppLayer::removeLayer() {
    Sound::playerEffect(Sound::kConfirm);
    NativeExt::NativeCodeController::controlAdfuriIcon3(NativeExt::NativeCodeController::kHideAds);
    // Detaching may drop the last other reference to this layer, so keep holds it alive until the
    // function returns.
    Ptr<ThisAppLayer> keep(this);
    removeFromParent(true);
}
