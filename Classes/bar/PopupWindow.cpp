/*
 * Slides message banners in from the left below the information bar, together with their sounds,
 * badges and a trophy's saved flag. A banner is built off screen and then given its whole course
 * as one sequence of steps. Rows are shared by the popups of the running scene: a banner whose row
 * is held, or was claimed earlier by another popup, waits in its own popup's queue until the row
 * is free. After that it fades singly, leaves on a timer along with its popup, or stays until a
 * caller dismisses the popup.
 */
#include "PopupWindow.h"
#include "Screen.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "AnimationSprite.h"
#include "BarFace.h"
#include "Haptics.h"
#include "LevelTable.h"
#include "Localize.h"
#include "RecipeCardParts.h"
#include "SaveData.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefaults.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kAtlas = "PopUpWindow.plist";
constexpr const char* kBackground = "PopUpWindow-bg.png";
constexpr const char* kUnlockBackground = "PopupWindow-bg2.png";
constexpr const char* kBreadIcon = "PopUp-pan.png";
constexpr const char* kCoinIcon = "PopUp-coin.png";
constexpr const char* kNoMoneyIcon = "Popup-nomoney.png";
constexpr const char* kDouguIcon = "Popup-dougu.png";
constexpr const char* kSmileIcon = "Popup-smile.png";
constexpr const char* kBookIcon = "PopUp-book.png";
constexpr const char* kTrophyIcon = "PopUp-trophy.png";
constexpr const char* kLevelUpIcon = "PopUp-up000.png";
constexpr const char* kLevelUpFramePattern = "PopUp-up00%d.png";
constexpr int kLevelUpFrameCount = 4;
constexpr float kLevelUpFrameDelay = 0.2f;
constexpr const char* kFontName = Screen::kFontName;
constexpr int kFontSize = 24;
// Dark ink on the light banners.
constexpr engine::Color3B kTextColor{74, 42, 18};

// The top bar's height: the first row starts right below it.
constexpr float kTopBarHeight = 110;
constexpr float kIconX = 50;
constexpr float kTextX = 90;
constexpr int kBannerZOrder = 1;
constexpr int kIconZOrder = 1;
constexpr int kTextZOrder = 10;
constexpr float kSlideSeconds = 0.25f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kOvershoot = 10;
constexpr float kFadeSeconds = 1.5f;
constexpr float kTimerSeconds = 5;
constexpr float kTrophyDelay = 0.5f;
constexpr float kUnlockDelay = 1;
constexpr float kLockedNoticeSeconds = 2;
// Room kept between a banner's text and its right edge.
constexpr float kTextRightMargin = 14;
constexpr const char* kQueueKey = "bannerQueue";
// Banners are given turns in the order they are built, so waiting ones take their rows in that order.
std::uint64_t bannerTurns = 0;

// The text of a banner type: localised key and its Japanese default.
struct BannerText {
    const char* key;
    const char* fallback;
};
constexpr BannerText kSoldText{"popString1", "パンが売れました！"};
constexpr BannerText kLevelUpText{"popString2", "レベルが上がりました!"};
constexpr BannerText kUnlockedText{"popString3", "ナビゲーションのLockが解除されました！"};
constexpr BannerText kNewRecipeText{"popString4", "新しいレシピを手にいれました！"};
constexpr BannerText kForSaleText{"popString5", "新しいレシピが買えるようになりました！"};
constexpr BannerText kDouguText{"popString6", "お店の内装を変えました！"};
constexpr BannerText kNoMoneyText{"popString7", "お金が足りません"};
constexpr BannerText kTrophyText{"popString8", "新しいトロフィーを獲得しました。"};
constexpr BannerText kDiskFullText{"popDiskFull", "保存できません：ディスクがいっぱいです"};
constexpr BannerText kNotKeptText{"popSaveNotKept", "読み取り専用：進行は保存されません"};
// The save's banners stay a while in the lowest row, clear of the sale and level banners.
constexpr int kSaveBannerRow = 4;
constexpr float kSaveBannerSeconds = 5;
// What the expansion map brought: the recipe's number and title, the experience points.
constexpr BannerText kRecipeWonText{"recipewon", "レシピ%i(%s)を手に入れました。"};
constexpr BannerText kExpWonText{"expwon", "EXP:%i 手に入れた！"};
// Where the desktop saved a shared picture; %s is the file.
constexpr BannerText kPictureSavedText{"picturesaved", "写真を保存しました：%s"};
// Above the bar's own pictures, as the bar's other popups stand.
constexpr int kSavedPictureZOrder = 10;
constexpr BannerText kLockedText{"lockednotice", "出店マップはレベル%iで開きます。"};
constexpr const char* kLockIcon = "PopUp-lock.png";
// A level-up banner with a note: its text a little up, the note small beneath it.
constexpr float kLevelUpTextY = 0.64f;
constexpr float kLevelUpNoteY = 0.27f;
constexpr int kNoteFontSize = 16;

std::string localized(const BannerText& text) {
    return Localize::LocalizedString(text.key, text.fallback);
}

// The banner's text with the number for its %i and the title for its %s: filled in, never handed to printf,
// so a string table entry cannot make the text read past its arguments.
std::string formatted(const BannerText& text, int value, const std::string& title = {}) {
    // The number goes in first, so a %i inside a recipe's title is not taken for the slot. Number
    // 7 and title A turn the default of kRecipeWonText into レシピ7(A)を手に入れました。
    std::string out = RecipeCardParts::formatInt(localized(text), value);
    if (const size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, title);
    return out;
}

// Anchored at the middle of its left edge, so position is where the text starts and a longer text
// grows to the right.
Ptr<engine::Label> bannerLabel(const std::string& text, Vec2 position) {
    auto label = engine::Label::create(text, kFontName, kFontSize);
    label->setColor(kTextColor);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(position);
    return label;
}

}  // namespace

Ptr<PopupWindow> PopupWindow::create() {
    return engine::makeInit<PopupWindow>();
}

PopupWindow::~PopupWindow() = default;

bool PopupWindow::init() {
    if (!engine::Layer::init()) return false;
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kAtlas);
    return true;
}

InfomationLayer* PopupWindow::getInfomationLayer() {
    BarFace* bar = BarFace::runningFace();
    return bar ? &bar->infomationLayer() : nullptr;
}

// Keeps the bar through its node, which showBadge casts back to a BarFace. Call this before
// setPopUpWindowtype, which uses the bar for its badges and lets go of it at the end.
void PopupWindow::setBadgeBar(BarFace* bar) {
    badgeBar_ = bar ? Ptr<engine::Node>(&bar->barNode()) : nullptr;
}

// With no bar set, or one that BarFace::ifShowing does not give back, the badge is skipped and the
// banner shows all the same.
void PopupWindow::showBadge(int kind) {
    if (BarFace* bar = BarFace::ifShowing(dynamic_cast<BarFace*>(badgeBar_.get()))) bar->showPochi(kind);
}

// Prefers the bar as parent and falls back to the running scene. The result is null when there is
// neither, so callers have to check it.
engine::Node* PopupWindow::barOrScene() {
    if (BarFace* bar = BarFace::runningFace()) return &bar->barNode();
    return engine::Director::instance().runningScene();
}

// Uses no state of a popup and loads the atlas itself, so it does not depend on init having run.
// In a window 960 high with banners 80 high, row 2 ends at 960 - 110 - 160 = 690.
float PopupWindow::rowBottom(int row) {
    engine::Director& director = engine::Director::instance();
    director.spriteFrameCache().addSpriteFramesWithFile(kAtlas);
    const float h = engine::Sprite::createWithSpriteFrameName(kBackground)->contentSize().height;
    return director.winSize().height - kTopBarHeight - static_cast<float>(row) * h;
}

engine::Node* PopupWindow::addBanner(const std::string& background, int row, int tag, const std::string& icon,
                                     const std::string& text) {
    const engine::Size win = engine::Director::instance().winSize();
    auto banner = engine::Sprite::createWithSpriteFrameName(background);
    const float h = banner->contentSize().height;
    // Starts one window width left of the centre. The middle of row n lies (2n - 1) half heights
    // below the bar: in a window 960 high with h = 80, row 2 is centred at 960 - 110 - 120 = 730,
    // which is 40 above the edge rowBottom gives.
    banner->setPosition(win.width / 2 - win.width,
                        win.height - kTopBarHeight - static_cast<float>(2 * row - 1) * h / 2);
    addChild(banner, kBannerZOrder, tag);
    if (!icon.empty()) {
        auto iconSprite = engine::Sprite::createWithSpriteFrameName(icon);
        iconSprite->setPosition(kIconX, h / 2);
        banner->addChild(iconSprite, kIconZOrder);
    }
    Ptr<engine::Label> label = bannerLabel(text, {kTextX, h / 2});
    // A long text (a recipe's title inside it) is made smaller, never cut at the banner's edge.
    label->shrinkToFit({banner->contentSize().width - kTextX - kTextRightMargin, 0},
                       RecipeCardParts::kSmallestTextSize);
    banner->addChild(label, kTextZOrder);
    return banner.get();
}

// Puts the banner's course together and either runs it now or queues it. restSeconds counts for
// the two fading ways of leaving and is ignored by the others. A wait for the row comes on top of
// delay, because the delay is the first step of the sequence that is held back.
void PopupWindow::startBanner(engine::Node* banner, int row, float delay, Leave leave, float restSeconds) {
    const float w = engine::Director::instance().winSize().width;
    std::vector<Ptr<engine::Action>> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    // The overshoot is taken back by the next step, so the banner ends exactly w further right. In
    // a window 640 wide its centre goes from -320 to 330 and settles at 320, 0.35 s after it set
    // off.
    steps.push_back(engine::MoveBy::create(kSlideSeconds, {w + kOvershoot, 0}));
    steps.push_back(engine::MoveBy::create(kSettleSeconds, {-kOvershoot, 0}));
    switch (leave) {
        case Leave::Stays:
            break;
        case Leave::FadesAfterAlert:
            // The alert sounds once the banner has arrived; its rest and fade are then the same as
            // for Leave::Fades.
            steps.push_back(engine::CallFunc::create([this] { soundAleat(); }));
            [[fallthrough]];
        case Leave::Fades:
            steps.push_back(engine::DelayTime::create(restSeconds));
            steps.push_back(
                engine::CallFuncN::create([this](engine::Node* node) { removeLevelPopup2(node); }));
            break;
        case Leave::Timer:
            // The timer starts on arrival, so time spent waiting for a row does not shorten the
            // five seconds.
            steps.push_back(engine::CallFunc::create([this] { startUpdateCallBack(); }));
            break;
    }
    Ptr<engine::Action> sequence = engine::Sequence::create(std::move(steps));
    const std::uint64_t turn = ++bannerTurns;
    // While something is queued in this popup a new banner lines up behind it, even if its own row
    // is free.
    if (waiting_.empty() && rowIsFree(row, turn, this)) {
        held_.push_back({Ptr<engine::Node>(banner), row});
        banner->runAction(sequence);
        return;
    }
    waiting_.push_back({Ptr<engine::Node>(banner), row, turn, sequence});
    // Keeps looking for a free row until the queue is empty; startWaitingBanners then cancels the
    // schedule by this key.
    schedule([this](float) { startWaitingBanners(); }, 0, kQueueKey);
}

// A popup that is not running or is on its way out holds nothing, so its row can be taken while it
// still slides away. Entries stay in held_ after their banner was removed, which is why the parent
// is checked as well as the row.
bool PopupWindow::holdsRow(int row) const {
    if (leaving_ || !isRunning()) return false;
    for (const Held& held : held_)
        if (held.row == row && held.banner->parent() == this) return true;
    return false;
}

// Tells whether an older claim on the row is queued here. Banners with a later turn do not hold up
// an earlier one.
bool PopupWindow::waitsForRow(int row, std::uint64_t before) const {
    if (!isRunning()) return false;
    for (const Waiting& waiting : waiting_)
        if (waiting.row == row && waiting.turn < before) return true;
    return false;
}

// Tells whether the banner with this turn may enter the row now. A banner standing in the row
// blocks it in the asking popup too, but that popup's own queue is left out, as
// startWaitingBanners already goes through it in order. With turns 5 and 6 waiting in two popups
// for one row, 6 first finds 5 waiting and then holding, so it enters after 5 has let go.
bool PopupWindow::rowIsFree(int row, std::uint64_t turn, const PopupWindow* asking) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // Without a running scene no banner is showing that could be in the way.
    if (!scene) return true;
    bool free = true;
    // Banners stand in the same rows whichever layer holds their popup, so every popup showing counts.
    std::function<void(const engine::Node*)> visit = [&](const engine::Node* node) {
        if (!free) return;
        if (auto* popup = dynamic_cast<const PopupWindow*>(node))
            if (popup->holdsRow(row) || (popup != asking && popup->waitsForRow(row, turn))) free = false;
        for (const auto& child : node->children()) visit(child.get());
    };
    visit(scene);
    return free;
}

void PopupWindow::startWaitingBanners() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // A banner taken out of the popup while it waited is dropped and its steps are not run.
        if (it->banner->parent() != this) {
            it = waiting_.erase(it);
        } else if (rowIsFree(it->row, it->turn, this)) {
            // Recorded before the next entry is looked at, so a second banner of this running
            // popup for the same row finds it taken and waits on.
            held_.push_back({it->banner, it->row});
            it->banner->runAction(it->steps);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    if (waiting_.empty()) unschedule(kQueueKey);
}

// Builds and starts the banner of a type. Of the numbers, a and b are read for kBreadSold, as the
// amount beside the coin and the experience, and c for kTrophy, as the row selector. An unknown
// type builds nothing. The type's main sound plays as the banner is built, even when the banner
// then has to wait for its row.
void PopupWindow::setPopUpWindowtype(int type, int a, int b, int c) {
    switch (type) {
        case kBreadSold: {
            engine::Node* banner =
                addBanner(kBackground, 1, kTimedBannerTag, kBreadIcon, localized(kSoldText));
            const engine::Size size = banner->contentSize();
            auto coin = engine::Sprite::createWithSpriteFrameName(kCoinIcon);
            coin->setPosition(0.55f * size.width, size.height / 2);
            banner->addChild(coin, kIconZOrder);
            banner->addChild(bannerLabel(std::to_string(a), {0.6f * size.width, size.height / 2}),
                             kTextZOrder);
            banner->addChild(bannerLabel("EXP:" + std::to_string(b), {0.75f * size.width, size.height / 2}),
                             kTextZOrder);
            startBanner(banner, 1, 0, Leave::Timer, 0);
            Sound::playerEffect(Sound::kCoin);
            Haptics::buzz(Haptics::Buzz::Sale);
            break;
        }
        case kLevelUp: {
            engine::Node* banner =
                addBanner(kBackground, 2, engine::Node::kInvalidTag, "", localized(kLevelUpText));
            auto icon = AnimationSprite::create();
            icon->setDisplayFrameName(kLevelUpIcon);
            icon->setPosition(kIconX, banner->contentSize().height / 2);
            banner->addChild(icon, kIconZOrder);
            auto& frames = engine::Director::instance().spriteFrameCache();
            icon->runAction(
                engine::RepeatForever::create(engine::Animate::create(AnimationSprite::getAnimation(
                    kLevelUpFramePattern, kLevelUpFrameCount, kLevelUpFrameDelay, frames))));
            // Has to be set before the next call, which lays out a note only when it knows the
            // banner. This is how a note given before the type reaches the screen.
            levelUpBanner_ = banner;
            setLevelUpNote(levelUpNote_);
            startBanner(banner, 2, 0, Leave::Stays, 0);
            Sound::playerEffect(Sound::kLevelUp);
            Haptics::buzz(Haptics::Buzz::LevelUp);
            break;
        }
        case kNewRecipe: {
            engine::Node* banner =
                addBanner(kBackground, 1, engine::Node::kInvalidTag, kBookIcon, localized(kNewRecipeText));
            startBanner(banner, 1, 0, Leave::FadesAfterAlert, 3);
            Sound::playerEffect(Sound::kCursor);
            // Can add a second banner to this popup, in row 2 below this one. It relies on the
            // badge bar still being set, so it has to run before the end of this method.
            judgeOwnedRecipeTrophy();
            break;
        }
        case kTrophy:
            addTrophyBanner(c);
            break;
        case kNoMoney: {
            engine::Node* banner =
                addBanner(kBackground, 1, engine::Node::kInvalidTag, kNoMoneyIcon, localized(kNoMoneyText));
            startBanner(banner, 1, 0, Leave::Fades, 3);
            Sound::playerEffect(Sound::kNoMoney);
            break;
        }
        case kDouguBought: {
            engine::Node* banner =
                addBanner(kBackground, 1, engine::Node::kInvalidTag, kDouguIcon, localized(kDouguText));
            startBanner(banner, 1, 0, Leave::FadesAfterAlert, 3);
            Sound::playerEffect(Sound::kCursor);
            break;
        }
        case kRecipeForSale: {
            engine::Node* banner =
                addBanner(kBackground, 3, engine::Node::kInvalidTag, kBookIcon, localized(kForSaleText));
            startBanner(banner, 3, 0, Leave::Stays, 0);
            Sound::playerEffect(Sound::kCursor);
            showBadge(2);
            break;
        }
        case kNavigationUnlocked: {
            engine::Node* banner = addBanner(kUnlockBackground, 2, engine::Node::kInvalidTag, kSmileIcon,
                                             localized(kUnlockedText));
            // removeLevelPopup3 waits the same one second before it slides the old level-up banner
            // out of row 2, so one leaves to the right as the other comes in from the left.
            startBanner(banner, 2, kUnlockDelay, Leave::Stays, 0);
            Sound::playerEffect(Sound::kUnlockButton);
            showBadge(1);
            break;
        }
        case kDiskFull:
        case kSaveNotKept: {
            engine::Node* banner =
                addBanner(kBackground, kSaveBannerRow, engine::Node::kInvalidTag, kNoMoneyIcon,
                          localized(type == kDiskFull ? kDiskFullText : kNotKeptText));
            startBanner(banner, kSaveBannerRow, 0, Leave::Fades, kSaveBannerSeconds);
            Sound::playerEffect(Sound::kNoMoney);
            break;
        }
        default:
            break;
    }
    // The bar serves one call. Letting go here keeps a resting popup from holding on to it, and a
    // later call needs setBadgeBar again.
    badgeBar_ = nullptr;
}

// Selectors without a case below get row 3 and stay. The banner starts half a second late, while
// its sound and its badge on the other menu come at once.
void PopupWindow::addTrophyBanner(int rowSelector) {
    int row = 3;
    Leave leave = Leave::Stays;
    float rest = 0;
    switch (rowSelector) {
        case kTrophyRow4Stays:
            row = 4;
            break;
        case kTrophyRow1Fades:
            row = 1, leave = Leave::Fades, rest = 3;
            break;
        case kTrophyRow2Fades:
            // Matches the recipe banner that kNewRecipe puts above it: 0.5 s delay, 0.35 s slide
            // and 2.5 s rest make 3.35 s, the same as 0.35 s and 3 s there. Both start to fade
            // together if neither had to wait for its row.
            row = 2, leave = Leave::Fades, rest = 2.5f;
            break;
        default:
            break;
    }
    engine::Node* banner = addBanner(kBackground, row, kTrophyBannerTag, kTrophyIcon, localized(kTrophyText));
    startBanner(banner, row, kTrophyDelay, leave, rest);
    Sound::playerEffect(Sound::kCursor);
    showBadge(3);
}

// Counts the saved recipe flags over the counted range, both ends included, and asks LevelTable
// which trophy that number earns; a negative answer means none. A new recipe counts only if the
// caller saved its flag before setting the type.
void PopupWindow::judgeOwnedRecipeTrophy() {
    int owned = 0;
    for (int recipe = LevelTable::kFirstCountedRecipe; recipe <= LevelTable::kLastCountedRecipe; ++recipe)
        if (SaveData::loadBool(SaveData::panRecipiKey(recipe))) ++owned;
    const int trophy = LevelTable::trophyForOwnedRecipes(owned);
    if (trophy < 0) return;
    SaveData::saveBool(SaveData::trophyKey(trophy), true);
    addTrophyBanner(kTrophyRow2Fades);
}

// A null background stands for the ordinary one. Unlike kNewRecipe, this banner sounds no alert on
// arrival and looks for no trophy.
void PopupWindow::setGetRecipi(const char* background, int recipe, const std::string& title) {
    engine::Node* banner = addBanner(background ? background : kBackground, 1, kRecipeBannerTag, kBookIcon,
                                     formatted(kRecipeWonText, recipe, title));
    startBanner(banner, 1, 0, Leave::Fades, 3);
    Sound::playerEffect(Sound::kCursor);
}

// Shares the timer and kTimedBannerTag with the sale banner, which is how update finds it and
// takes the popup away.
void PopupWindow::addExpUpAction(int exp) {
    // The experience banner shows the level-up arrow, the game's sign for experience.
    engine::Node* banner =
        addBanner(kBackground, 1, kTimedBannerTag, kLevelUpIcon, formatted(kExpWonText, exp));
    startBanner(banner, 1, 0, Leave::Timer, 0);
    Sound::playerEffect(Sound::kCursor);
}

// May be called before the banner exists; the note is then kept until the type is set. On a banner
// 100 high the main text goes to y = 64 and the note to 27. These heights are set rather than
// added, so repeated calls do not make the text drift. An empty note leaves a standing banner as
// it is.
void PopupWindow::setLevelUpNote(const std::string& note) {
    levelUpNote_ = note;
    if (!levelUpBanner_ || note.empty()) return;
    const engine::Size size = levelUpBanner_->contentSize();
    // The banner's own text moves up a little to make room for the note.
    for (const auto& child : levelUpBanner_->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && child->tag() != kLevelUpNoteTag)
            label->setPosition(label->position().x, size.height * kLevelUpTextY);
    // A note already there is rewritten in place and fitted again, since the newer text may be
    // wider.
    if (auto* shown = levelUpBanner_->childByTag<engine::Label>(kLevelUpNoteTag)) {
        shown->setString(note);
        shown->shrinkToFit({size.width - kTextX - kTextRightMargin, 0}, RecipeCardParts::kSmallestTextSize);
        return;
    }
    Ptr<engine::Label> label = engine::Label::create(note, kFontName, kNoteFontSize);
    label->setColor(kTextColor);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(kTextX, size.height * kLevelUpNoteY);
    label->shrinkToFit({size.width - kTextX - kTextRightMargin, 0}, RecipeCardParts::kSmallestTextSize);
    levelUpBanner_->addChild(label, kTextZOrder, kLevelUpNoteTag);
}

void PopupWindow::showLockedNotice(int level) {
    showLockText(formatted(kLockedText, level));
}

// Plays no sound of its own and rests two seconds, where the other fading banners of row 1 rest
// three.
void PopupWindow::showLockText(const std::string& text) {
    engine::Node* banner = addBanner(kBackground, 1, kLockedBannerTag, kLockIcon, text);
    startBanner(banner, 1, 0, Leave::Fades, kLockedNoticeSeconds);
}

// Needs setBadgeBar first if the expansion map's button is to get its badge, since the type asks
// for it.
void PopupWindow::kaizyoLockButton() {
    setPopUpWindowtype(kNavigationUnlocked, 0, 0, 0);
}

void PopupWindow::setSavedPicture(const std::string& where) {
    std::string text = localized(kPictureSavedText);
    // A plain replacement, so percent signs inside the path stay as they are.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, where);
    setMessage(text);
}

void PopupWindow::setMessage(const std::string& text) {
    // A long path shrinks to the banner as every banner's text does.
    engine::Node* banner = addBanner(kBackground, 1, engine::Node::kInvalidTag, kSmileIcon, text);
    startBanner(banner, 1, 0, Leave::Fades, 3);
    Sound::playerEffect(Sound::kCursor);
}

void PopupWindow::showSavedPicture(const std::string& where) {
    engine::Node* parent = barOrScene();
    // With neither a bar nor a running scene there is nowhere to show the banner, and the message
    // is dropped.
    if (!parent) return;
    Ptr<PopupWindow> popup = create();
    popup->setSavedPicture(where);
    parent->addChild(popup, kSavedPictureZOrder);
}

void PopupWindow::showMessage(const std::string& text) {
    engine::Node* parent = barOrScene();
    if (!parent) return;
    Ptr<PopupWindow> popup = create();
    popup->setMessage(text);
    parent->addChild(popup, kSavedPictureZOrder);
}

void PopupWindow::startUpdateCallBack() {
    shownTime_ = 0;
    scheduleUpdate();
}

// Adds up the time since a timed banner arrived. Once that passes five seconds it stops itself,
// dismisses the level-up, recipe and trophy popups beside it and slides its own banner away.
void PopupWindow::update(float dt) {
    shownTime_ += dt;
    if (shownTime_ <= kTimerSeconds) return;
    shownTime_ = 0;
    unscheduleUpdate();
    engine::Node* banner = getChildByTag(kTimedBannerTag);
    if (!banner) return;
    // The level-up, recipe and trophy banners resting on the screen the sale banner stands on go with it.
    if (engine::Node* screen = parent()) {
        // Collected first and dismissed afterwards, because removeLevelPopup changes the tags this
        // search goes by.
        std::vector<PopupWindow*> resting;
        for (const Ptr<engine::Node>& child : screen->children()) {
            const int tag = child->tag();
            if (tag == BarFace::kLevelPopupTag || tag == BarFace::kRecipePopupTag ||
                tag == BarFace::kSecondTrophyPopupTag)
                if (auto* popup = dynamic_cast<PopupWindow*>(child.get())) resting.push_back(popup);
        }
        for (PopupWindow* popup : resting) popup->removeLevelPopup();
    }
    // Frees the popup's rows half a second before it is gone, so a waiting banner can slide in
    // while this one moves up.
    leaving_ = true;
    banner->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {0, 100}), engine::CallFunc::create([this] { removePopUp(this); })}));
}

// Moves the whole popup up by 200 within a second and then removes it. Its rows are free from the
// start, because holdsRow answers false once leaving_ is set.
void PopupWindow::removeLevelPopup() {
    // A popup on its way out no longer answers to its tag, so the next lookup finds the one still resting.
    setTag(engine::Node::kInvalidTag);
    leaving_ = true;
    runAction(engine::Sequence::create({engine::MoveBy::create(1, {0, 200}), engine::RemoveSelf::create()}));
}

// Fades out one banner and removes it. leaving_ is not set here, so the row stays held through the
// 1.5 s of the fade. The popup goes with its last child: with a recipe and a trophy banner inside,
// the first to finish leaves the popup standing for the other.
void PopupWindow::removeLevelPopup2(engine::Node* banner) {
    if (!banner) return;
    banner->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kFadeSeconds), engine::CallFuncN::create([this](engine::Node* faded) {
             removePopUp(faded);
             // An empty popup would still answer to its tag.
             if (childrenCount() == 0) removePopUp(this);
         })}));
}

// Slides the popup out to the right after a second's rest. leaving_ is set at once rather than
// after the rest, so the unlock banner built next can claim row 2 without queueing behind this
// one.
void PopupWindow::removeLevelPopup3() {
    leaving_ = true;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::MoveBy::create(1, {640, 0}), engine::RemoveSelf::create()}));
}

// Used for single banners and for the popup itself; null is ignored.
void PopupWindow::removePopUp(engine::Node* node) {
    if (node) node->removeFromParent(true);
}

void PopupWindow::soundAleat() {
    Sound::playerEffect(Sound::kAlert);
}
