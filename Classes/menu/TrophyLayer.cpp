/*
 * Puts together the trophy book: three grade pages in a PageScrollLayer, a header with a
 * description and a completion figure, and a title board that slides in. A page reports a trophy
 * by its number, and changeString() shows that trophy's text fitted to the strip. Leaving runs
 * from the back button through removeAnimation(), which slides the board out, to leave(), which
 * swaps the scene for the one backTo_ makes. That function is handed over by scene(), so a book
 * made with create() alone has no way back.
 */
#include "TrophyLayer.h"

#include <string>
#include <vector>

#include "Localize.h"
#include "NativeCodeController.h"
#include "PageScrollLayer.h"
#include "SaveData.h"
#include "Screen.h"
#include "Sound.h"
#include "TrophyScrollLayer.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using NativeExt::NativeCodeController;

namespace {

constexpr LocalizedName kBoardFrame{"trophyboard", "TrophyLayer-bord.png"};
constexpr const char* kBackdropImage = "Another-bg1.png";
constexpr const char* kDescriptionStrip = "Trophy-bg2.png";
constexpr const char* kCompletionBadge = "Trophy-bg3.png";
constexpr LocalizedName kIntroText{"trophy", "Explanation.hoge"};

// The pages in their row: gold, bronze, silver; the book opens on the bronze one.
constexpr int kPageGrades[] = {TrophyScrollLayer::kGoldPage, TrophyScrollLayer::kBronzePage,
                               TrophyScrollLayer::kSilverPage};
// An index into kPageGrades, not a grade. It is also given to the pager as its first dot, so the
// dots read bronze, silver, gold from the left.
constexpr int kFirstPage = 1;

constexpr float kDotsYHD = 260;
constexpr float kDotsYShort = 200;
constexpr float kBackButtonYHD = 180;
constexpr float kBackButtonYShort = 135;
constexpr float kHeaderY = 0.9f;
constexpr float kStripYHD = 0.77f;
constexpr float kStripYShort = 0.79f;
constexpr float kStripScaleYShort = 0.8f;
constexpr float kCompletionBadgeX = 0.75f;
// The description stands in the middle of its strip, so a tall one keeps clear of its frame lines.
constexpr float kDescriptionYHD = kStripYHD;
constexpr float kDescriptionYShort = kStripYShort;
constexpr float kDescriptionSize = 36;
constexpr float kCompletionX = 0.91f;
constexpr float kCompletionYHD = 0.901f;
constexpr float kCompletionYShort = 0.895f;
constexpr float kCompletionSize = 24;
constexpr float kBoardInDuration = 0.35f;
constexpr float kBoardOutDuration = 0.2f;

constexpr int kBackdropZ = 0;
// The header strip and its texts stand above the pages: on the shorter screen the page card reaches up
// under the strip.
constexpr int kStripZ = 6;
constexpr int kLabelZ = 7;
constexpr int kMenuZ = 3;
constexpr int kBoardZ = 5;

// The header texts stand on light paper, so they are set in the warm brown of the outlines.
constexpr engine::Color3B kTextColor{92, 58, 30};
constexpr engine::Color4B kPaperColor{243, 217, 174, 255};
// A description longer or taller than the strip is shrunk to fit inside it.
constexpr float kDescriptionMargin = 40;
constexpr float kDescriptionHeightMargin = 12;

}  // namespace

Ptr<engine::Scene> TrophyLayer::scene(BackTo backTo) {
    Ptr<engine::Scene> scene = engine::Scene::create();
    if (!scene) return nullptr;
    Ptr<TrophyLayer> book = create();
    if (!book) return nullptr;
    // Set after create(), which takes no arguments, so init() cannot rely on it.
    book->backTo_ = std::move(backTo);
    scene->addChild(book, kZOrder, kTag);
    return scene;
}

Ptr<TrophyLayer> TrophyLayer::create() {
    return engine::makeInit<TrophyLayer>();
}

int TrophyLayer::returnConpreNumber() {
    int earned = 0;
    for (int n = 0; n < TrophyScrollLayer::kTrophyCount; ++n)
        if (SaveData::loadBool(SaveData::trophyKey(n))) ++earned;
    // A whole percentage, rounded down, so 100 appears only when every trophy is earned.
    // Multiplying first matters: 7 of 30 would give 700 / 30 = 23, whereas 7 / 30 in whole numbers
    // is already 0.
    return earned * 100 / TrophyScrollLayer::kTrophyCount;
}

bool TrophyLayer::init() {
    if (!engine::Layer::init()) return false;
    hdScreen_ = Screen::isHD();
    // Comes before the pages and the header sprites, which are made from frames by name.
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(TrophyScrollLayer::kAtlas);
    const engine::Size win = engine::Director::instance().winSize();

    std::vector<Ptr<engine::Layer>> pageList;
    for (int grade : kPageGrades) {
        Ptr<TrophyScrollLayer> page = TrophyScrollLayer::create();
        if (!page) return false;
        // The handler may be called before the description label exists; changeString() then finds
        // no label and does nothing.
        page->setTrophy(
            grade, [this](int trophy) { changeString(TrophyScrollLayer::returnTroDescription(trophy)); });
        pageList.push_back(page);
    }
    Ptr<PageScrollLayer> pages = PageScrollLayer::create(pageList, 0);
    if (!pages) return false;
    pages->setPagesIndicatorPosition({win.width / 2, hdScreen_ ? kDotsYHD : kDotsYShort});
    // Page 1 of three has a neighbour on either side from the start, so no page has to be carried
    // over before the first swipe.
    pages->selectPage(kFirstPage);
    pages->setFirstDotPage(kFirstPage);
    addChild(pages, kPagesZOrder);
    pages_ = pages.get();

    auto back = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kBackButton),
                                              Localize::LocalizedString(Localize::kBackButtonPressed),
                                              [this](engine::Node*) { removeAnimation(); });
    back->setPosition(win.width / 2, hdScreen_ ? kBackButtonYHD : kBackButtonYShort);
    auto menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);

    auto board = engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(kBoardFrame));
    board->setAnchorPoint({0, 0.5f});
    // Anchored at its left edge and placed one screen width to the left; the MoveBy at the end of
    // init() brings that edge to x = 0.
    board->setPosition(-win.width, win.height * kHeaderY);
    addChild(board, kBoardZ, kBoardTag);

    // Opening the book stores this flag as false, whatever it held before.
    SaveData::saveBool(SaveData::kPochi3, false);

    // The book has no information bar above it, so the backdrop hangs from the top of the screen, and the
    // paper colour of its lower edge fills whatever the picture leaves below.
    addChild(engine::LayerColor::create(kPaperColor), kBackdropZ);
    auto backdrop = engine::Sprite::create(kBackdropImage);
    backdrop->setAnchorPoint({0.5f, 1});
    backdrop->setPosition(win.width / 2, win.height);
    addChild(backdrop, kBackdropZ, kBackdropTag);

    auto strip = engine::Sprite::createWithSpriteFrameName(kDescriptionStrip);
    strip->setPosition(win.width / 2, win.height * (hdScreen_ ? kStripYHD : kStripYShort));
    // On the shorter screen the strip is flattened to 0.8 of its height, which the description box
    // below has to allow for.
    if (!hdScreen_) strip->setScaleY(kStripScaleYShort);
    addChild(strip, kStripZ);
    auto badge = engine::Sprite::createWithSpriteFrameName(kCompletionBadge);
    badge->setPosition(win.width * kCompletionBadgeX, win.height * kHeaderY);
    addChild(badge, kStripZ);

    auto description =
        engine::Label::create(Localize::LocalizedString(kIntroText), Screen::kFontName, kDescriptionSize);
    description->setColor(kTextColor);
    description->setPosition(win.width / 2, win.height * (hdScreen_ ? kDescriptionYHD : kDescriptionYShort));
    addChild(description, kLabelZ, kDescriptionTag);
    // The content size does not include the scale, hence the factor: a strip 100 tall at 0.8
    // leaves 80 - 12 = 68 for the text. The box has to be set before changeString() is called, as
    // sizes of zero put no limit on the text.
    descriptionBox_ = {strip->contentSize().width - kDescriptionMargin,
                       strip->contentSize().height * strip->scaleY() - kDescriptionHeightMargin};
    // Sends the opening text through the same fitting as the later ones; only its scale can change
    // here.
    changeString(description->string());

    auto completion =
        engine::Label::create(std::to_string(returnConpreNumber()), Screen::kFontName, kCompletionSize);
    completion->setColor(kTextColor);
    // Anchored at its right edge, so the number grows to the left as it goes from one digit to
    // three.
    completion->setAnchorPoint({1, 0.5f});
    completion->setPosition(win.width * kCompletionX,
                            win.height * (hdScreen_ ? kCompletionYHD : kCompletionYShort));
    addChild(completion, kLabelZ);

    board->runAction(engine::MoveBy::create(kBoardInDuration, {win.width, 0}));
    // Paired with the kHideAds call in leave(); another way out of the book would need that call
    // as well.
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kShowAds);
    return true;
}

void TrophyLayer::changeString(const std::string& text) {
    auto* label = childByTag<engine::Label>(kDescriptionTag);
    if (!label) return;
    label->setString(text);
    const engine::Size size = label->contentSize();
    // Starts from full size each time, so a short text after a long one is not left small.
    float scale = 1;
    if (descriptionBox_.width > 0 && size.width > descriptionBox_.width)
        scale = descriptionBox_.width / size.width;
    // Checks the height the text has after the width fit. In a box of 600 x 68 a text of 800 x 100
    // first gets 0.75, is still 75 tall and so ends at 0.68. The second scale is always the
    // smaller one, so the width still fits.
    if (descriptionBox_.height > 0 && size.height * scale > descriptionBox_.height)
        scale = descriptionBox_.height / size.height;
    label->setScale(scale);
}

void TrophyLayer::removeAnimation() {
    // A second tap while the board is sliding out would otherwise queue another leave() and
    // replace the scene twice.
    if (leaving_) return;
    leaving_ = true;
    const float w = engine::Director::instance().winSize().width;
    // The pending action holds this reference, so the layer is still there when leave() is called
    // at the end of the slide.
    Ptr<TrophyLayer> self(this);
    auto leaveStep = engine::CallFunc::create([self] { self->leave(); });
    if (engine::Node* board = getChildByTag(kBoardTag)) {
        board->runAction(
            engine::Sequence::create({engine::MoveBy::create(kBoardOutDuration, {-w, 0}), leaveStep}));
    } else {
        // Without a board the layer waits for the same 0.2 seconds, so leaving takes equally long
        // either way.
        runAction(engine::Sequence::create({engine::DelayTime::create(kBoardOutDuration), leaveStep}));
    }
}

void TrophyLayer::leave() {
    Sound::playerEffect(Sound::kConfirm);
    NativeCodeController::controlAdfuriIcon(NativeCodeController::kHideAds);
    // With no function to call, the book stays on screen and a warning is logged.
    if (!backTo_) {
        engine::logWarningOnce("TrophyLayer: the book was opened with no screen to go back to");
        return;
    }
    // The next scene is made only now, at the moment of leaving. If none comes back, the present
    // scene stays.
    if (Ptr<engine::Scene> menu = backTo_()) engine::Director::instance().replaceScene(menu);
}
