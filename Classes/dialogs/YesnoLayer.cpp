/*
 * Runs the game's yes/no dialog for baking a recipe, buying a recipe or furnishing, asking for a
 * review and importing a saved bakery. init() builds the button menu first, because the set-ups
 * find it by tag to hide, move or replace it. A set-up then stores the dialog kind and, for baking
 * and buying, the chosen item's data, and its animation ends by revealing or adding the buttons.
 * The yes button branches on that kind and passes the stored data to GameRules, whose answer
 * decides about payment, popups and callbacks. Result popups hang on the bar or the running scene,
 * so they outlast the dialog.
 */
#include "YesnoLayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "GameRules.h"
#include "Haptics.h"
#include "InfomationLayer.h"
#include "ItemTexts.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "PanCatalogue.h"
#include "PopupWindow.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "SceneAccess.h"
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
using engine::Ptr;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;
using NativeExt::NativeCodeController;
using RecipeCardParts::makeText;
using SceneAccess::runningScene;
using SceneAccess::winSize;

namespace {

std::string localized(const LocalizedName& name) {
    return Localize::LocalizedString(name);
}

constexpr LocalizedName kYesImage = Localize::kYesButton;
constexpr LocalizedName kYesPressedImage = Localize::kYesButtonPressed;
constexpr const char* kIntroImage = "Intro-button.png";
constexpr const char* kIntroPressedImage = "Intro-button-hover.png";
constexpr LocalizedName kReviewImage{"reviewbutton", "review-button-en.png"};
constexpr LocalizedName kReviewPressedImage{"reviewbutton2", "review-button-hover-en.png"};
constexpr LocalizedName kBackImage = Localize::kBackButton;
constexpr LocalizedName kBackPressedImage = Localize::kBackButtonPressed;
constexpr LocalizedName kReviewText{"revirestring", "review-string-en.png"};

// Questions: localised key and English default (the leading blanks are the game's own).
constexpr LocalizedName kBakeQuestion{"yesnostring4", " Is this cooked?"};
constexpr LocalizedName kRecipiQuestion{"yesnostring", "Is this recipe purchased?"};
constexpr LocalizedName kKaguQuestion{"yesnostring3", " Is this purchased?"};

constexpr const char* kTitleWindowImage = "string-window1.png";
constexpr const char* kKaguCardImage = "string-window4.png";
constexpr const char* kQuestionBoxImage = "YesNoLayer-bg2.png";
constexpr const char* kMoneyFrame = "money-sprite.png";
constexpr const char* kReviewWindowImage = "review-window.png";

constexpr const char* kNumberFormat = "No:%i";

// The shop's arrows comparing a furnishing with the installed one.
constexpr const char* kUpArrowFrame = "anime-up003.png";
constexpr const char* kUpArrowPattern = "anime-up00%d.png";
constexpr const char* kDownArrowFrame = "anime-down003.png";
constexpr const char* kDownArrowPattern = "anime-down00%d.png";
constexpr int kArrowFrames = 4;
constexpr float kArrowFrameDelay = 0.1f;
constexpr float kArrowPause = 1;
// Caps the time difference at the upper end only; the drawing loop limits the arrows in both
// directions with kMostShownArrows.
constexpr int kMostTimeArrows = 5;

// Layout, as fractions of the window (W, H) or the card (w, h) unless in points.
constexpr float kButtonY = 0.3f;
constexpr float kButtonYShort = 0.2f;
constexpr Vec2 kIntroButton{0.92f, 0.83f};
constexpr float kIntroScaleHD = 0.9f;
constexpr float kBakeIntroButtonX = 0.9f;
// The menu numbers its items: yes 0, no 1, help 2.
constexpr int kIntroItemTag = 2;
constexpr float kIntroScaleShort = 0.75f;
constexpr float kLargeTextSize = 32;
constexpr float kKaguInfoWidth = 330;
// Left inset of the number, and also the margin kept free to the right of a left-aligned title.
constexpr float kTitleNumberX = 20;
constexpr float kTitleGap = 12;
// The title board's number and name stand in its middle on both screens.
constexpr float kTitleHeightFactor = 0.5f;
// The recipe purchase box may reach this far over the card's lower rim, no further, at this size.
constexpr float kQuestionBoxOverlap = 8;
constexpr float kLoweredQuestionBoxScale = 0.85f;
// Room kept between the bake card's bottom edge and its question.
constexpr float kQuestionGap = 10;
constexpr int kTitleWindowZ = 10;
constexpr int kQuestionZ = 10;
// Above the purchase cards, whose lower edge it meets.
constexpr int kQuestionBoxZ = 3;

// Help pages by dialog kind.
constexpr int kKaguIntroPage = 3;
// These two numbers go straight to TutorialWindow::initSetIntroduct(), so they must stay equal to
// its kGeneralPage (1) and kKaguPage (3).
constexpr int kGeneralIntroPage = 1;

// The bar is the dialog's opener's: a trophy or a recipe badges its buttons.
void addResultPopup(int type, InfomationLayer* bar, engine::Node* parent, int zOrder, int tag = -1,
                    int fades = 0) {
    Ptr<PopupWindow> popup = PopupWindow::create();
    popup->setBadgeBar(bar);
    popup->setPopUpWindowtype(type, 0, 0, fades);
    // Without a parent the popup is attached to nothing and does not appear; showBakeMilestones()
    // relies on this when its bar is not running.
    if (parent) parent->addChild(popup, zOrder, tag);
}

// Turns fractions of a node's size into a position inside it: (0.5, 0.25) on a 400 by 200 card is
// (200, 50). The content size leaves out the node's scale, so the result holds while the card is
// being animated.
Vec2 at(const engine::Node* node, float fx, float fy) {
    const engine::Size s = node->contentSize();
    return {s.width * fx, s.height * fy};
}

void addAt(engine::Node* parent, engine::Ptr<engine::Node> child, Vec2 position,
           int z = RecipeCardParts::kCardChildZ) {
    if (!child) return;
    child->setPosition(position);
    parent->addChild(child, z);
}

// The board above the card with the number and the title; centredTitle puts the title in its middle.
void addTitleWindow(engine::Node* dialog, float y, float heightFactor, const std::string& number,
                    const std::string& title, bool centredTitle) {
    Ptr<engine::Sprite> window = engine::Sprite::create(kTitleWindowImage);
    window->setPosition(winSize().width / 2, y);
    dialog->addChild(window, kTitleWindowZ);
    const engine::Size s = window->contentSize();
    Ptr<engine::Label> numberLabel = makeText(number, kLargeTextSize, {0, 0.5f});
    // Where the number ends, plus a gap. A number 80 wide gives 20 + 80 + 12 = 112.
    const float numberEnd = kTitleNumberX + numberLabel->contentSize().width + kTitleGap;
    addAt(window.get(), numberLabel, {kTitleNumberX, heightFactor * s.height});
    // Long names shrink to stay on the board and clear of the number.
    Ptr<engine::Label> titleLabel =
        centredTitle ? makeText(title, kLargeTextSize) : makeText(title, kLargeTextSize, {0, 0.5f});
    // A left-aligned title starts at a third of the board, or further right when the number is
    // longer than that.
    const float titleX = centredTitle ? s.width / 2 : std::max(s.width / 3, numberEnd);
    // A centred title loses the number's width on both sides, so that it stays centred and still
    // misses the number. On a 600 wide board with the number ending at 112 that leaves 600 - 224 =
    // 376; a left-aligned title starting at 200 gets 600 - 200 - 20 = 380.
    const float room = centredTitle ? s.width - 2 * numberEnd : s.width - titleX - kTitleNumberX;
    titleLabel->shrinkToFit({room, 0}, RecipeCardParts::kSmallestTextSize);
    addAt(window.get(), titleLabel, {titleX, heightFactor * s.height});
}

// The box with the purchase question and the price; a highest top, when given, lowers and narrows it to
// keep above the buttons.
void addQuestionBox(engine::Node* dialog, float y, const LocalizedName& question, int price,
                    float highestTop = 0) {
    Ptr<engine::Sprite> box = engine::Sprite::create(kQuestionBoxImage);
    if (highestTop > 0) {
        box->setScale(kLoweredQuestionBoxScale);
        // The box is placed by its middle, so half its scaled height is taken off the allowed top.
        // With a top of 300 and a 120 high box the middle may be at most 300 - 0.85 * 60 = 249,
        // and a wanted 393 is lowered to that.
        y = std::min(y, highestTop - kLoweredQuestionBoxScale * box->contentSize().height / 2);
    }
    box->setPosition(winSize().width / 2, y);
    // actionCallBack2() finds the box by its tag and shows it together with the buttons once the
    // card has settled.
    box->setVisible(false);
    dialog->addChild(box, kQuestionBoxZ, YesnoLayer::kQuestionBoxTag);
    const engine::Size s = box->contentSize();
    Ptr<engine::Label> text = makeText(localized(question), kLargeTextSize);
    text->setPosition(s.width / 2, 0.7f * s.height);
    box->addChild(text, kQuestionZ, YesnoLayer::kQuestionTag);
    addAt(box.get(), engine::Sprite::createWithSpriteFrameName(kMoneyFrame),
          {s.width / 2 - 50, 0.38f * s.height}, 0);
    addAt(box.get(), makeText(std::to_string(price), kLargeTextSize, {0, 0.5f}),
          {s.width / 2, 0.38f * s.height}, 0);
}

}  // namespace

Ptr<YesnoLayer> YesnoLayer::create() {
    return engine::makeInit<YesnoLayer>();
}

bool YesnoLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The set-ups make sprites by frame name, so the atlas is registered before any of them can
    // run.
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(RecipeCardParts::kAnimeAtlas);
    hdScreen_ = Screen::isHD();
    addButtonMenu();
    dialogKind_ = kBakeKind;
    selectData_ = {};
    // Read once when the dialog opens. startBake() and noAction() both use this value, so a flag
    // saved while the dialog is up does not change how it ends.
    tutorialDone_ = SaveData::loadBool(SaveData::kTutorial1);
    return true;
}

void YesnoLayer::addButtonMenu() {
    const engine::Size win = winSize();
    // The items live inside this dialog, so their callbacks hold it by plain pointer.
    auto yes = engine::MenuItemImage::create(localized(kYesImage), localized(kYesPressedImage),
                                             [this](engine::Node*) { yesAction(); });
    auto no =
        engine::MenuItemImage::create(localized(Localize::kNoButton), localized(Localize::kNoButtonPressed),
                                      [this](engine::Node*) { noAction(); });
    auto intro = engine::MenuItemImage::create(kIntroImage, kIntroPressedImage,
                                               [this](engine::Node*) { showIntroWindow(); });
    const float w = yes->contentSize().width;
    const float y = win.height * (hdScreen_ ? kButtonY : kButtonYShort);
    // The middles lie two thirds of a button width either side of the centre, which leaves a gap
    // of a third: buttons 150 wide stand 100 off centre with 50 between them. Yes is on the right.
    yes->setPosition(win.width / 2 + 2 * w / 3, y);
    no->setPosition(win.width / 2 - 2 * w / 3, y);
    intro->setPosition(win.width * kIntroButton.x, win.height * kIntroButton.y);
    intro->setScale(hdScreen_ ? kIntroScaleHD : kIntroScaleShort);

    // The order of the items matters, since the help button is later looked up by its number, 2,
    // to move or hide it.
    auto menu = engine::Menu::create({yes, no, intro});
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder, kMenuTag);
}

// The baking question. It differs from the purchase cards in showing how often the recipe was
// baked, in having a plain question without price box, and in adding its dimmer only when the card
// appears.
void YesnoLayer::setTextAndImage(int recipe) {
    dialogKind_ = kBakeKind;
    const engine::Size win = winSize();
    const ItemCatalogue::Recipe& entry = ItemCatalogue::shared().recipeOrBlank(recipe);

    Ptr<engine::Sprite> card = RecipeCardParts::makeRecipeCard(
        entry, {{0.28f, 0.72f}, {0.232f, 0.207f}, SaveData::loadInt(SaveData::makePanNumsKey(recipe))});
    card->setPosition(win.width / 2, 0.55f * win.height);
    addChild(card, 0, kCardTag);

    Ptr<engine::Label> question = makeText(localized(kBakeQuestion), kLargeTextSize);
    question->shrinkToFit({win.width - 2 * kQuestionGap, 0}, RecipeCardParts::kSmallestTextSize);
    // The question sits under the card, never across its bottom edge.
    const float cardBottom = 0.55f * win.height - card->contentSize().height / 2;
    // The question takes its usual height unless the card reaches too low. In a 960 high HD window
    // with a card 300 high, the card ends at 528 - 150 = 378; a question 40 high then goes to 378
    // - 10 - 20 = 348 instead of 364.8.
    question->setPosition(win.width / 2,
                          std::min(win.height * (hdScreen_ ? 0.38f : 0.32f),
                                   cardBottom - kQuestionGap - question->contentSize().height / 2));
    question->setVisible(false);
    addChild(question, kQuestionZ, kQuestionTag);

    addTitleWindow(this, 0.75f * win.height, kTitleHeightFactor,
                   RecipeCardParts::formatInt(kNumberFormat, recipe), ItemTexts::title(entry), false);

    // What startBake() will need: the recipe's key, its number and the bakes so far. The money
    // here is the record's money, while the recipe purchase stores the record's price in the same
    // field.
    selectData_ = {ItemCatalogue::recipeKey(recipe),
                   recipe,
                   entry.flag,
                   entry.money,
                   SaveData::loadInt(SaveData::makePanNumsKey(recipe)),
                   {}};

    if (engine::Node* menu = getChildByTag(kMenuTag)) {
        // Hidden until actionCallBack2(), so neither answer can be pressed while the card unfolds.
        menu->setVisible(false);
        // Over the records list the help button would hide the completion board; it sits on the card's
        // lower corner instead.
        if (engine::Node* intro = menu->getChildByTag(kIntroItemTag))
            intro->setPosition(win.width * kBakeIntroButtonX, cardBottom);
    }
    card->setScaleX(0.2f);
    card->setVisible(false);
    Ptr<YesnoLayer> self(this);
    // After an eighth of a second the card appears with its dimmer and sound, then unfolds
    // sideways from a fifth of its width, overshooting twice; the height keeps its scale of 1. The
    // buttons and the question follow after 0.3 seconds in all. The callbacks hold the dialog, so
    // it exists when they run.
    card->runAction(Sequence::create(
        {engine::DelayTime::create(0.125f), CallFunc::create([self] { self->actionCallBack(); }),
         CallFunc::create([self] { self->startAnimationSound(); }), ScaleTo::create(0.1f, 1.2f, 1),
         ScaleTo::create(0.05f, 0.9f, 1), ScaleTo::create(0.025f, 1, 1),
         CallFunc::create([self] { self->actionCallBack2(); })}));
}

// The recipe purchase. The card is made without a bake count, and the question box is tied to the
// card's lower edge.
void YesnoLayer::setTextAndImage2(int recipe) {
    dialogKind_ = kBuyRecipiKind;
    const engine::Size win = winSize();
    const ItemCatalogue::Recipe& entry = ItemCatalogue::shared().recipeOrBlank(recipe);

    Ptr<engine::Sprite> card = RecipeCardParts::makeRecipeCard(
        entry, {{0.28f, 0.7f}, {0.232f, hdScreen_ ? 0.207f : 0.19f}, std::nullopt});
    card->setPosition(win.width / 2, win.height * (hdScreen_ ? 0.6f : 0.57f));
    addChild(card, 2, kCardTag);

    addTitleWindow(this, 0.775f * win.height, kTitleHeightFactor,
                   RecipeCardParts::formatInt(kNumberFormat, recipe), ItemTexts::title(entry), false);
    // The box stands below the card, over its rim at most, leaving the card's lowest row in sight.
    const float cardBottom = card->position().y - card->contentSize().height / 2;
    // Giving a highest top also draws the box at 0.85 of its size, which the furnishing's box,
    // placed without one, is not.
    addQuestionBox(this, win.height * (hdScreen_ ? 0.41f : 0.32f), kRecipiQuestion, entry.price,
                   cardBottom + kQuestionBoxOverlap);

    // The price goes into the money field, from which both the purchase check and the payment read
    // it, so they work with the same amount.
    selectData_ = {ItemCatalogue::recipeKey(recipe), recipe, entry.flag, entry.price, 0, {}};

    addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);
    if (engine::Node* menu = getChildByTag(kMenuTag)) menu->setVisible(false);
    card->setScaleX(0.2f);
    card->setVisible(false);
    Ptr<YesnoLayer> self(this);
    // No delay here, unlike the baking card: the card shows at once and the buttons follow after
    // 0.2 seconds.
    card->runAction(Sequence::create({CallFunc::create([self] { self->actionCallBack3(); }),
                                      CallFunc::create([self] { self->startAnimationSound(); }),
                                      ScaleTo::create(0.1f, 1.1f, 1), ScaleTo::create(0.05f, 0.95f, 1),
                                      ScaleTo::create(0.05f, 1, 1),
                                      CallFunc::create([self] { self->actionCallBack2(); })}));
}

// The furnishing purchase. Besides text and price, the card compares the piece with the installed
// one of the same kind, in a row of arrows for popularity and one for time.
void YesnoLayer::setKageTextAndImage(int item) {
    dialogKind_ = kBuyKaguKind;
    const engine::Size win = winSize();
    Ptr<engine::Sprite> card = engine::Sprite::create(kKaguCardImage);
    card->setPosition(win.width / 2, 0.6f * win.height);
    addChild(card, 0, kCardTag);

    const ItemCatalogue::Furnishing& entry = ItemCatalogue::shared().furnishingOrBlank(item);

    Ptr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName(entry.image);
    picture->setScaleX(0.85f);
    addAt(card.get(), picture, at(card.get(), 0.207f, 0.51f));
    // Dark on the card's light paper, as on the recipe cards.
    Ptr<engine::Label> info = makeText(ItemTexts::info(entry), RecipeCardParts::kCardTextSize, {0, 1},
                                       {kKaguInfoWidth, 0}, engine::TextAlignment::Left);
    info->setColor(engine::kBlack);
    addAt(card.get(), info, at(card.get(), 0.43f, 0.35f));

    addTitleWindow(this, 0.775f * win.height, kTitleHeightFactor,
                   RecipeCardParts::formatInt(kNumberFormat, entry.flag), ItemTexts::title(entry), true);
    addQuestionBox(this, win.height * (hdScreen_ ? 0.41f : 0.35f), kKaguQuestion, entry.money);

    const int type = entry.kind;
    const int popularity = returnShopPoputoer(entry.popularity, type);
    // The sign chooses the arrow's direction and the size their number: a difference of -2 gives
    // two down arrows, and 0 gives none.
    for (int i = 0; i < std::min(std::abs(popularity), kMostShownArrows); ++i) {
        Vec2 p = at(card.get(), 0.6f, 0.76f);
        addAt(card.get(), makeArrow(popularity > 0),
              {p.x + RecipeCardParts::kMarkSpacing * static_cast<float>(i), p.y});
    }
    // A lower time value than the installed one counts as better here, so it gives up arrows, the
    // reverse of popularity.
    const int time = returnShopTime(entry.time, type);
    for (int i = 0; i < std::min(std::abs(time), kMostShownArrows); ++i) {
        Vec2 p = at(card.get(), 0.6f, 0.62f);
        addAt(card.get(), makeArrow(time > 0),
              {p.x + RecipeCardParts::kMarkSpacing * static_cast<float>(i), p.y});
    }

    // The last field carries the furnishing's record, which addNewKagu() hands to
    // GameRules::buyFurnishing(); the other set-ups leave it empty.
    selectData_ = {ItemCatalogue::furnishingKey(item), item, entry.flag, entry.money, 0, entry};

    addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);
    if (engine::Node* menu = getChildByTag(kMenuTag)) menu->setVisible(false);
    card->setScale(0.2f);
    card->setVisible(false);
    Ptr<YesnoLayer> self(this);
    card->runAction(
        Sequence::create({CallFunc::create([self] { self->actionCallBack3(); }), ScaleTo::create(0.1f, 1.05f),
                          ScaleTo::create(0.05f, 0.98f), ScaleTo::create(0.05f, 1.0f),
                          CallFunc::create([self] { self->actionCallBack2(); })}));
}

void YesnoLayer::showReviewWindow() {
    dialogKind_ = kReviewKind;
    const engine::Size win = winSize();
    addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);
    // The standard buttons go entirely, because reviewCallback() adds another menu under the same
    // tag. Until the window has landed there is nothing to press.
    removeChildByTag(kMenuTag, true);

    Ptr<engine::Sprite> window = engine::Sprite::create(kReviewWindowImage);
    window->setScale(1.1f);
    addAt(window.get(), engine::Sprite::create(localized(kReviewText)), at(window.get(), 0.5f, 0.5f), 0);
    window->setPosition(win.width / 2, 2 * win.height);
    addChild(window);
    Sound::playerEffect(Sound::kMapDown);

    Ptr<YesnoLayer> self(this);
    const float x = win.width / 2;
    // The window falls from above the screen to the middle, then bounces up past its resting
    // height and settles at 0.65, in a quarter of a second.
    window->runAction(Sequence::create({engine::MoveTo::create(0.1f, {x, 0.5f * win.height}),
                                        engine::MoveTo::create(0.05f, {x, 0.62f * win.height}),
                                        engine::MoveTo::create(0.05f, {x, 0.66f * win.height}),
                                        engine::MoveTo::create(0.05f, {x, 0.65f * win.height}),
                                        CallFunc::create([self] { self->reviewCallback(); })}));
}

// Builds the review and back buttons after the drop. They run the same two actions as yes and no,
// which tell this case apart by the dialog kind.
void YesnoLayer::reviewCallback() {
    const engine::Size win = winSize();
    auto review = engine::MenuItemImage::create(localized(kReviewImage), localized(kReviewPressedImage),
                                                [this](engine::Node*) { yesAction(); });
    auto back = engine::MenuItemImage::create(localized(kBackImage), localized(kBackPressedImage),
                                              [this](engine::Node*) { noAction(); });
    const float w = review->contentSize().width;
    const float y = win.height * (hdScreen_ ? kButtonY : kButtonYShort);
    review->setPosition(win.width / 2 + 2 * w / 3, y);
    back->setPosition(win.width / 2 - 2 * w / 3, y);
    auto menu = engine::Menu::create({review, back});
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder, kMenuTag);
}

void YesnoLayer::yesAction() {
    Sound::playerEffect(Sound::kConfirm);
    switch (dialogKind_) {
        case kBakeKind:
            // No closing here: the opener's closeChooser takes the dialog away along with the
            // chooser.
            startBake();
            break;
        case kBuyRecipiKind:
            NativeCodeController::controlAdfuriIcon3(NativeCodeController::kHideAds);
            NativeCodeController::controlAdfuriIcon(NativeCodeController::kShowAds);
            // The purchase comes before the closing because it still reads the dialog's data. The
            // dialog closes whatever the outcome, including when the money falls short.
            addNewRecipi();
            closeDialog();
            break;
        case kBuyKaguKind:
            NativeCodeController::controlAdfuriIcon3(NativeCodeController::kHideAds);
            NativeCodeController::controlAdfuriIcon(NativeCodeController::kShowAds);
            addNewKagu();
            closeDialog();
            break;
        case kReviewKind:
            NativeCodeController::showReviewPage();
            NativeCodeController::controlAdfuriIcon2(NativeCodeController::kShowAds);
            closeDialog();
            break;
        case kImportKind: {
            // Closed first: a yes that moves another bakery in relaunches the game.
            const std::function<void()> onYes = std::move(onImportYes_);
            // The callback was moved to a local variable first, as closing may destroy the dialog
            // together with its members.
            closeDialog();
            if (onYes) onYes();
            break;
        }
        default:
            break;
    }
}

void YesnoLayer::startBake() {
    // Keeps the dialog alive to the end of this method, since selectData_, bar_ and tutorialDone_
    // belong to it.
    Ptr<YesnoLayer> keep(this);
    // Closing the chooser takes this dialog with it, so its opener is held here.
    const BakeOpener opener = bakeOpener_;
    // A refused bake closes the chooser and stops there, so it is neither started on the floor nor
    // counted towards milestones.
    if (!GameRules::startBake(opener.tray, selectData_.recipiName, selectData_.number, selectData_.panNum)) {
        if (opener.closeChooser) opener.closeChooser();
        return;
    }
    if (opener.startOnFloor) opener.startOnFloor(opener.tray, tutorialDone_);
    if (opener.closeChooser) opener.closeChooser();

    // Counted after the bake has been accepted; the returned trophies and recipes are those to
    // announce for it.
    showBakeMilestones(GameRules::countBake());
    NativeCodeController::controlAdfuriIcon3(NativeCodeController::kHideAds);
}

void YesnoLayer::showBakeMilestones(const GameRules::Milestones& earned) {
    // The bar is also the popups' parent, so when it is not running the milestones are not
    // announced on screen.
    InfomationLayer* bar = InfomationLayer::ifRunning(bar_);
    // One popup per trophy, then one per recipe, so several earned by a single bake are added in
    // the same call with the same tag and z-order.
    for (size_t i = 0; i < earned.trophies.size(); ++i)
        addResultPopup(PopupWindow::kTrophy, bar, bar, kBakeRewardPopupZOrder, kBakeRewardPopupTag,
                       PopupWindow::kTrophyRow1Fades);
    for (size_t i = 0; i < earned.recipes.size(); ++i)
        addResultPopup(PopupWindow::kNewRecipe, bar, bar, kBakeRewardPopupZOrder, kBakeRewardPopupTag);
}

void YesnoLayer::noAction() {
    Sound::playerEffect(Sound::kConfirm);
    // The review has its own set of ad icons to switch; the other kinds, the import question
    // included, take the second branch.
    if (dialogKind_ == kReviewKind) {
        NativeCodeController::controlAdfuriIcon(NativeCodeController::kHideAds);
        NativeCodeController::controlAdfuriIcon2(NativeCodeController::kShowAds);
    } else {
        NativeCodeController::controlAdfuriIcon(NativeCodeController::kShowAds);
        NativeCodeController::controlAdfuriIcon3(NativeCodeController::kHideAds);
    }
    // The floor tutorial's hint comes back on the chooser that hid it for the dialog.
    if (!tutorialDone_ && bakeOpener_.showHintAgain) bakeOpener_.showHintAgain();
    closeDialog();
}

void YesnoLayer::showIntroWindow() {
    Sound::playerEffect(Sound::kConfirm);
    Ptr<TutorialWindow> window = TutorialWindow::create();
    if (!window) return;
    // Added before its set-up call, in the order TutorialWindow expects. As a child of this dialog
    // it also goes when the dialog goes.
    addChild(window, kIntroWindowZOrder);
    NativeCodeController::controlAdfuriIcon3(NativeCodeController::kHideAds);
    // Both pages that can be chosen here make the help window show the ad icon again when it
    // closes, which pairs with the hiding just above.
    window->initSetIntroduct(dialogKind_ == kBuyKaguKind ? kKaguIntroPage : kGeneralIntroPage);
}

// The price is taken by one of two routes: through the bar while it is running, otherwise directly
// from the wallet. The buzz follows in both cases.
void YesnoLayer::pay(int price) {
    if (InfomationLayer* bar = InfomationLayer::ifRunning(bar_))
        bar->subMoney(price);
    else
        Wallet::pay(price);
    Haptics::buzz(Haptics::Buzz::Purchase);
}

void YesnoLayer::addNewRecipi() {
    const GameRules::Purchase outcome = GameRules::buyRecipe(selectData_.flagName, selectData_.money);
    // Too little money brings a popup; an outcome that is neither this nor Bought ends without a
    // message. Nothing is paid in either case.
    if (outcome == GameRules::Purchase::NotEnoughMoney) showPopupWindow();
    if (outcome != GameRules::Purchase::Bought) return;
    pay(selectData_.money);
    // Placed on the running scene rather than on this dialog, which yesAction() closes as soon as
    // this method returns.
    addResultPopup(PopupWindow::kNewRecipe, bar_.get(), runningScene(), kPurchasePopupZOrder);
    if (onBought_) onBought_(kBuyRecipiKind);
}

void YesnoLayer::addNewKagu() {
    // Follows the same course as addNewRecipi(), but hands over the furnishing's record instead of
    // a flag and a price. The amount paid comes from selectData_, where the set-up stored the
    // record's money.
    const GameRules::Purchase outcome = GameRules::buyFurnishing(selectData_.item);
    if (outcome == GameRules::Purchase::NotEnoughMoney) showPopupWindow();
    if (outcome != GameRules::Purchase::Bought) return;
    addResultPopup(PopupWindow::kDouguBought, bar_.get(), runningScene(), kPurchasePopupZOrder);
    pay(selectData_.money);
    // Told last, when the purchase is made and paid, with the kind so that one callback can serve
    // both sorts of purchase.
    if (onBought_) onBought_(kBuyKaguKind);
}

void YesnoLayer::showPopupWindow() {
    addResultPopup(PopupWindow::kNoMoney, bar_.get(), runningScene(), kPurchasePopupZOrder);
}

int YesnoLayer::returnMenuStar(int reputation) {
    return RecipeCardParts::starsForReputation(reputation);
}

Ptr<AnimationSprite> YesnoLayer::makeArrow(bool up) {
    return RecipeCardParts::makeLoopingSprite(up ? kUpArrowFrame : kDownArrowFrame,
                                              up ? kUpArrowPattern : kDownArrowPattern, kArrowFrames,
                                              kArrowFrameDelay, kArrowPause);
}

// New minus installed: a piece of popularity 12 against an installed 9 gives 3, drawn as up
// arrows.
int YesnoLayer::returnShopPoputoer(int popularity, int type) {
    return popularity - SaveData::loadInt(SaveData::douguEffectBuyNumberKey(type));
}

// Installed minus new, so a smaller new value comes out positive: 10 installed against 7 gives 3.
// The cap works upwards only; 20 against 8 gives 5 rather than 12, while 3 against 10 stays -7.
int YesnoLayer::returnShopTime(int time, int type) {
    return std::min(SaveData::loadInt(SaveData::douguEffectNumberKey(type)) - time, kMostTimeArrows);
}

// Used by the baking card, whose dimmer waits for the delay; the purchase set-ups add theirs
// straight away and use actionCallBack3().
void YesnoLayer::actionCallBack() {
    if (engine::Node* card = getChildByTag(kCardTag)) card->setVisible(true);
    addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);
}

void YesnoLayer::actionCallBack2() {
    // A tag that the current dialog lacks is skipped. The baking card has a question and the
    // purchase cards a box, so one callback serves all three.
    for (int tag : {kMenuTag, kQuestionTag, kQuestionBoxTag})
        if (engine::Node* child = getChildByTag(tag)) child->setVisible(true);
}

void YesnoLayer::actionCallBack3() {
    if (engine::Node* card = getChildByTag(kCardTag)) card->setVisible(true);
}

void YesnoLayer::startAnimationSound() {
    Sound::playerEffect(Sound::kMapButton);
}

void YesnoLayer::closeDialog() {
    // Removal may drop the last other reference while a method or button callback of this dialog
    // is still running, so it is held until the removal is finished.
    Ptr<YesnoLayer> keep(this);
    removeFromParent(true);
}
