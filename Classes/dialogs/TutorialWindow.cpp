/*
 * Shows a header board that slides in from the left and, below it, a panel with either a tutorial
 * page or a help page. init() parks the board off screen, hides the OK button and starts the
 * slide; one set-up call then adds the panel, and the end of the panel's animation reveals OK.
 * Pressing OK slides the board out again, after which removeLayer() does the closing work that the
 * stored mode calls for. The mode and the flags noted during set-up decide what is saved, restored
 * and called back, so the set-up must run before the window can close properly.
 */
#include "TutorialWindow.h"

#include <algorithm>
#include <string>

#include "InfomationLayer.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "Screen.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Ptr;
using engine::ScaleTo;
using engine::Sequence;

namespace {

constexpr LocalizedName kBoardImage{"guideboard", "YesNoIntoro-bord.png"};

// Tutorial pages: the page image (localised) and its caption.
struct TutorialPage {
    // Matched against the mode given to initSetTutorial(); a mode without a row here gets a bare
    // panel and a logged warning.
    int mode;
    const char* pageKey;
    const char* pageDefault;
    LocalizedName caption;
    // True puts a dimmer behind the panel, as the map page has and the shop top page has not.
    bool dimmed;
};
constexpr TutorialPage kTutorialPages[] = {
    {TutorialWindow::kShopTopMode,
     "tutorial5",
     "tutorial2-1-en.png",
     {"tutorialcaption1", "tutorial-string2.png"},
     false},
    {TutorialWindow::kButtleMapMode,
     "tutorial6",
     "tutorial3-1-en.png",
     {"tutorialcaption2", "tutorial-string3.png"},
     true},
};
constexpr const char* kTutorialPanelImage = "tutorial-bg.png";
constexpr const char* kCaptionBoardImage = "tutorial-bg2.png";

constexpr const char* kIntroPanelImage = "YesNoIntoro-bg.png";
constexpr LocalizedName kGeneralPageImage{"helppage1", "YesNoIntoro1.png"};
constexpr LocalizedName kButtlePageImage{"helppage3", "YesNoIntoro3.png"};
constexpr LocalizedName kKaguPageImage{"helppage2", "YesNoIntoro2.png"};
// The help page hides everything below the information bar.
constexpr engine::Color4B kIntroBackdrop{0, 0, 0, 255};

// Heights as fractions of the window.
constexpr float kButtonFactorHD = 0.25f;
constexpr float kButtonFactorShort = 0.2f;
constexpr float kBoardFactorHD = 0.85f;
constexpr float kBoardFactorShort = 0.825f;
constexpr float kIntroButtonFactor = 0.15f;

constexpr float kSlideSeconds = 0.2f;

// Between the header board and the caption plate below it.
constexpr float kCaptionGap = 8;
// Also enters the panel's resting height, because shrinking the panel shrinks the distance from
// its middle to the top of its caption plate.
constexpr float kTutorialScaleShort = 0.85f;
// The dark wood behind the information bar's buttons, for the strip they leave while hidden.
constexpr engine::Color4B kBarStripColour{104, 67, 37, 255};
// Lower than the z-orders of the panel, the menu and the board (2, 2 and 5), so the strip stays
// behind them.
constexpr int kBarStripZOrder = -2;

}  // namespace

Ptr<TutorialWindow> TutorialWindow::create() {
    return engine::makeInit<TutorialWindow>();
}

bool TutorialWindow::init() {
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    hdScreen_ = Screen::isHD();
    const float buttonFactor = hdScreen_ ? kButtonFactorHD : kButtonFactorShort;
    const float boardFactor = hdScreen_ ? kBoardFactorHD : kBoardFactorShort;
    const engine::Size win = engine::Director::instance().winSize();

    Ptr<engine::Sprite> board = engine::Sprite::create(Localize::LocalizedString(kBoardImage));
    // The board's left edge starts one window width left of the screen. With a 640 wide window and
    // a 600 wide board the middle starts at 300 - 640 = -340, and the slide of 640 brings it to
    // 300, flush with the left edge.
    board->setPosition(board->contentSize().width / 2 - win.width, boardFactor * win.height);
    addChild(board, kBoardZOrder, kBoardTag);

    auto ok = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kYesButton),
                                            Localize::LocalizedString(Localize::kYesButtonPressed),
                                            [this](engine::Node*) { removeAnimation(); });
    ok->setPosition(win.width / 2, buttonFactor * win.height);
    auto menu = engine::Menu::create({ok});
    // The layer itself claims every touch, so the OK menu has its own priority, one step apart, to
    // be asked first.
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    // Stays hidden until showMenu(), so that OK cannot be pressed while the panel is still moving.
    menu->setVisible(false);
    addChild(menu, kMenuZOrder, kMenuTag);

    // Help mode is the starting state; initSetTutorial() replaces it, and in help mode closing
    // saves no flag and calls no onClosed_.
    tutorialMode_ = kIntroductionMode;
    restoreIcon_ = false;
    startAnimation();
    return true;
}

// The move is relative and undoes the offset set in init(), so it must run once; a second run
// would carry the board a window width too far right.
void TutorialWindow::startAnimation() {
    const float w = engine::Director::instance().winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(engine::MoveBy::create(kSlideSeconds, {w, 0}));
}

void TutorialWindow::initSetTutorial(int mode, InfomationLayer* bar) {
    bar_ = Ptr<InfomationLayer>(bar);
    InfomationLayer* shownBar = InfomationLayer::ifRunning(bar_);
    if (shownBar) {
        shownBar->inviInfoButton();
        // inviInfoButton() is called both to hide the buttons and to bring them back, so this
        // records that the first call was made and removeLayer() owes the second.
        hidBarButtons_ = true;
    }
    tutorialMode_ = mode;
    const engine::Size win = engine::Director::instance().winSize();

    const TutorialPage* page = nullptr;
    for (const TutorialPage& candidate : kTutorialPages)
        if (candidate.mode == mode) page = &candidate;
    if (page && page->dimmed) addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);

    coverHiddenBarButtons(shownBar);
    Ptr<engine::Sprite> panel = engine::Sprite::create(kTutorialPanelImage);
    panel->setPosition(win.width / 2, 2 * win.height);
    addChild(panel, kPanelZOrder, kPanelTag);
    const engine::Size ps = panel->contentSize();
    Ptr<engine::Sprite> captionBoard = engine::Sprite::create(kCaptionBoardImage);
    // The plate is centred on the panel's top edge, so half of it stands out above; the target
    // height below allows for that half.
    captionBoard->setPosition(ps.width / 2, ps.height);
    panel->addChild(captionBoard);
    // The panel comes to rest with its caption plate whole below the header board (which stands right
    // under the information bar), so it rests lower than two thirds of the screen, and on the short
    // screen a little smaller, to stay clear of the OK button.
    const float scale = hdScreen_ ? 1.0f : kTutorialScaleShort;
    panel->setScale(scale);
    // The lower of two heights wins. With a 960 high window, the board's lower edge at 700, a 400
    // high panel and an 80 high plate at scale 1, the limit is 700 - 8 - (40 + 200) = 452, which
    // beats 640. The board may still be sliding, but only sideways, so its lower edge is already
    // final.
    float target = hdScreen_ ? 2 * win.height / 3 : 0.6f * win.height;
    if (engine::Node* board = getChildByTag(kBoardTag))
        target = std::min(target, board->boundingBox().minY() - kCaptionGap -
                                      scale * (captionBoard->contentSize().height / 2 + ps.height / 2));
    if (page) {
        const engine::Size cs = captionBoard->contentSize();
        Ptr<engine::Sprite> caption = engine::Sprite::create(Localize::LocalizedString(page->caption));
        caption->setPosition(cs.width / 2, cs.height / 2);
        captionBoard->addChild(caption);
        Ptr<engine::Sprite> pageImage =
            engine::Sprite::create(Localize::LocalizedString(page->pageKey, page->pageDefault));
        pageImage->setPosition(ps.width / 2, ps.height / 2);
        panel->addChild(pageImage);
    } else {
        // The window still opens and its OK button still closes it; the panel just stays without
        // picture and caption.
        engine::logWarningOnce("TutorialWindow: no tutorial page for mode " + std::to_string(mode));
    }

    Ptr<TutorialWindow> self(this);
    // OK appears after 1.6 seconds: 0.2 waiting, 0.4 dropping and 1.0 to look at the page. The
    // sound comes halfway through the drop. The callbacks hold the window, so it outlives them
    // even if it is removed meanwhile.
    panel->runAction(Sequence::create(
        {DelayTime::create(0.2f),
         engine::Spawn::create(
             {engine::MoveTo::create(0.4f, {win.width / 2, target}),
              Sequence::create({DelayTime::create(0.2f), CallFunc::create([self] { self->playSound(); })})}),
         DelayTime::create(1.0f), CallFunc::create([self] { self->showMenu(); })}));
}

// Does nothing without a bar, a menu or a button. The first button's top edge gives the strip's
// height, which assumes the buttons stand in one row.
void TutorialWindow::coverHiddenBarButtons(const InfomationLayer* bar) {
    engine::Node* menu = bar ? bar->getChildByTag(InfomationLayer::kMenuTag) : nullptr;
    if (!menu || menu->children().empty()) return;
    // The buttons stand on the bottom panel; the strip they leave is filled with the wood behind them.
    const float top = menu->children().front()->worldBoundingBox().maxY();
    const float width = engine::Director::instance().winSize().width;
    addChild(engine::LayerColor::create(kBarStripColour, width, top), kBarStripZOrder);
}

void TutorialWindow::initSetIntroduct(int page) {
    const engine::Size win = engine::Director::instance().winSize();
    // The backdrop is shorter than the window by kDimTopGap, which leaves the information bar in
    // view.
    addChild(engine::LayerColor::create(kIntroBackdrop, win.width, win.height - RecipeCardParts::kDimTopGap),
             RecipeCardParts::kDimZOrder);

    const LocalizedName* pageImage = &kGeneralPageImage;
    if (page == kButtlePage) {
        pageImage = &kButtlePageImage;
    } else {
        pageImage = page == kKaguPage ? &kKaguPageImage : &kGeneralPageImage;
        // The general and furniture pages ask for the ad icon to be shown again on closing; the
        // store expansion page does not. An unknown page number counts as general.
        restoreIcon_ = true;
    }

    Ptr<engine::Sprite> panel = engine::Sprite::create(kIntroPanelImage);
    panel->setPosition(win.width / 2, win.height / 2);
    const engine::Size ps = panel->contentSize();
    Ptr<engine::Sprite> content = engine::Sprite::create(Localize::LocalizedString(*pageImage));
    content->setPosition(ps.width / 2, ps.height / 2);
    panel->addChild(content);
    panel->setScale(0.05f);
    panel->setOpacity(0);
    addChild(panel, kPanelZOrder, kPanelTag);

    const float finalScale = hdScreen_ ? 1.0f : 0.9f;
    Ptr<TutorialWindow> self(this);
    // The panel springs from a twentieth of its size past full size and back within 0.3 seconds,
    // and only then is OK shown.
    panel->runAction(Sequence::create(
        {engine::Spawn::create({engine::FadeIn::create(0.1f), ScaleTo::create(0.1f, 1.2f)}),
         ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.05f, 1.05f), ScaleTo::create(0.05f, finalScale),
         CallFunc::create([self] { self->showMenu(); })}));

    // init() placed OK for the tutorial pages; the help panel needs it lower. On a 960 high HD
    // window it moves from 240 to 144.
    if (engine::Node* menu = okMenu())
        if (!menu->children().empty())
            menu->children().front()->setPosition(win.width / 2, kIntroButtonFactor * win.height);
    Sound::playerEffect(Sound::kIntroWindow);
}

void TutorialWindow::showMenu() {
    // The closing_ test keeps a late callback of the panel from bringing OK back after
    // removeAnimation() has hidden it.
    if (engine::Node* menu = okMenu(); menu && !closing_) menu->setVisible(true);
}

void TutorialWindow::playSound() {
    Sound::playerEffect(Sound::kMapDown);
}

void TutorialWindow::removeAnimation() {
    // A second press while the board slides out would close the window twice.
    if (closing_) return;
    closing_ = true;
    if (engine::Node* menu = okMenu()) menu->setVisible(false);
    Sound::playerEffect(Sound::kConfirm);
    const float w = engine::Director::instance().winSize().width;
    Ptr<TutorialWindow> self(this);
    engine::Node* board = getChildByTag(kBoardTag);
    // Without a board there is no slide to wait for, so the window closes at once.
    if (!board) {
        removeLayer();
        return;
    }
    board->runAction(Sequence::create(
        {engine::MoveBy::create(kSlideSeconds, {-w, 0}), CallFunc::create([self] { self->removeLayer(); })}));
}

void TutorialWindow::removeLayer() {
    // The shop top goes on before the bar's buttons come back, the map after its flag is saved.
    if (tutorialMode_ == kShopTopMode && onClosed_) onClosed_();
    // The bar's buttons come back whatever the mode was, or they would stay hidden for good.
    if (hidBarButtons_)
        if (InfomationLayer* bar = InfomationLayer::ifRunning(bar_)) bar->inviInfoButton();
    if (tutorialMode_ == kShopTopMode || tutorialMode_ == kButtleMapMode)
        SaveData::saveBool(tutorialMode_ == kShopTopMode ? SaveData::kTutorial2 : SaveData::kTutorial3, true);
    if (restoreIcon_)
        NativeExt::NativeCodeController::controlAdfuriIcon3(NativeExt::NativeCodeController::kShowAds);
    // The callback or the removal may drop the last other reference, so the window holds itself
    // until this method returns.
    Ptr<TutorialWindow> keep(this);
    if (tutorialMode_ == kButtleMapMode && onClosed_) onClosed_();
    removeFromParent(true);
}
