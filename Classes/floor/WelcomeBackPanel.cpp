/*
 * Decides whether an absence deserves a greeting, then builds the panel from labels and icons on
 * one picture, with one button that leads to close(). The figures come from two places: the Report
 * given to create() is copied into the panel, while the waiting money and experience are read from
 * Wallet once, during init(), so the labels don't follow later changes. worthShowing() is a
 * separate question that create() doesn't ask by itself. The callback kept by init() is moved out
 * in close() and runs after the panel has left its parent.
 */
#include "WelcomeBackPanel.h"

#include <algorithm>

#include "Localize.h"
#include "RecipeCardParts.h"
#include "Screen.h"
#include "Sound.h"
#include "Wallet.h"
#include "engine/action/Actions.h"
#include "engine/core/Arithmetic.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kPictureAtlas = "buttons.plist";
constexpr const char* kPicture = "welcome-back-panel.png";
// The banners' icons stand beside the figures they name.
constexpr const char* kIconAtlas = "PopUpWindow.plist";
constexpr const char* kBreadIcon = "PopUp-pan.png";
constexpr const char* kSoldIcon = "Popup-smile.png";
constexpr const char* kCoinIcon = "PopUp-coin.png";
constexpr const char* kExpIcon = "PopUp-up000.png";

// Translations must keep the placeholders. The two-number texts are filled from left to right, so
// the larger unit has to come first in them.
constexpr LocalizedName kTitleText{"welcomeback", "おかえりなさい！"};
constexpr LocalizedName kAwayText{"welcomeaway", "留守にしていた時間：%s"};
constexpr LocalizedName kFinishedText{"welcomebaked", "焼き上がったパン：%i個"};
constexpr LocalizedName kSoldText{"welcomesold", "売れたパン：%i個"};
constexpr LocalizedName kMinutesText{"awayminutes", "%i分"};
constexpr LocalizedName kHoursText{"awayhours", "%i時間%i分"};
constexpr LocalizedName kDaysText{"awaydays", "%i日%i時間"};

constexpr const char* kFontName = Screen::kFontName;
constexpr float kTitleSize = 34;
constexpr float kLineSize = 24;
constexpr engine::Color3B kInk{74, 42, 18};
// Where the parts stand on the picture (its size 520 x 430, origin at the lower left).
constexpr float kTitleY = 383;
constexpr float kAwayY = 318;
// From the top: breads finished, breads sold, then money and experience side by side on the third
// row.
constexpr float kRowYs[] = {256, 198, 140};
constexpr float kIconX = 78;
constexpr float kTextX = 118;
constexpr float kExpIconX = 300;
constexpr float kExpTextX = 338;
constexpr float kSideMargin = 24;
constexpr float kButtonY = 58;
// The panel's centre, as a fraction of the room below the information bar.
constexpr float kCentreFraction = 0.5f;

constexpr float kPopSeconds = 0.15f;

std::string withInt(const LocalizedName& text, int value) {
    return RecipeCardParts::formatInt(Localize::LocalizedString(text), value);
}

// An anchor of {0.5, 0.5} centres the text on the point, {0, 0.5} starts it there. When no label
// can be made, nothing is added and null comes back.
Ptr<engine::Label> addLabel(engine::Node& picture, const std::string& text, float size, Vec2 at, Vec2 anchor,
                            float widest, int tag) {
    Ptr<engine::Label> label = engine::Label::create(text, kFontName, size);
    if (!label) return nullptr;
    label->setColor(kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    // A long figure or translation is made smaller, never cut at the panel's edge.
    label->shrinkToFit({widest, 0}, RecipeCardParts::kSmallestTextSize);
    picture.addChild(label, 1, tag);
    return label;
}

void addIcon(engine::Node& picture, const char* frame, Vec2 at) {
    if (Ptr<engine::Sprite> icon = engine::Sprite::createWithSpriteFrameName(frame)) {
        icon->setPosition(at);
        picture.addChild(icon, 1);
    }
}

}  // namespace

WelcomeBackPanel::Report& WelcomeBackPanel::Report::operator+=(const Report& other) {
    // Saturating sums keep a long series of merged reports at the type's limit instead of
    // overflowing.
    secondsAway = engine::saturatingAdd64(secondsAway, other.secondsAway);
    breadsFinished = engine::saturatingAdd(breadsFinished, other.breadsFinished);
    breadsSold = engine::saturatingAdd(breadsSold, other.breadsSold);
    return *this;
}

bool WelcomeBackPanel::worthShowing(const Report& report, int pendingMoney, int pendingExp) {
    // Time is tested first: 59 seconds with money waiting gives false, and so does an hour in
    // which nothing happened and nothing waits. 60 seconds with one bread sold gives true.
    if (report.secondsAway < kLeastSecondsAway) return false;
    return report.breadsFinished > 0 || report.breadsSold > 0 || pendingMoney > 0 || pendingExp > 0;
}

Ptr<WelcomeBackPanel> WelcomeBackPanel::create(const Report& report, std::function<void()> onClose) {
    return engine::makeInit<WelcomeBackPanel>(report, std::move(onClose));
}

bool WelcomeBackPanel::init(const Report& report, std::function<void()> onClose) {
    if (!engine::Layer::init()) return false;
    // Stored before addTexts() is called below, which reads the times and counts from report_.
    report_ = report;
    onClose_ = std::move(onClose);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The frames are looked up by name from here on, so both atlases must be loaded before the
    // first sprite is made.
    for (const char* atlas : {kPictureAtlas, kIconAtlas})
        engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(atlas);
    const engine::Size win = engine::Director::instance().winSize();
    addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);

    Ptr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName(kPicture);
    if (!picture) return false;
    const Vec2 centre{win.width / 2, (win.height - RecipeCardParts::kDimTopGap) * kCentreFraction};
    picture->setPosition(centre);
    addChild(picture, 1, kPictureTag);
    addTexts(*picture, Wallet::pendingMoney(), Wallet::pendingExp());

    const engine::Size size = picture->contentSize();
    auto button = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kYesButton),
                                                Localize::LocalizedString(Localize::kYesButtonPressed),
                                                [this](engine::Node*) { close(); });
    // The menu is a child of the layer, not of the picture, so the height is converted: half the
    // picture down from its centre, then kButtonY up. For a height of 430 that is centre.y - 157.
    // It also keeps the button out of the picture's pop.
    button->setPosition(centre.x, centre.y - size.height / 2 + kButtonY);
    auto menu = engine::Menu::create({button});
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    addChild(menu, 2, kMenuTag);

    // A small pop as it comes up, the door's bell of a shop that kept working.
    picture->setScale(0.8f);
    picture->runAction(engine::ScaleTo::create(kPopSeconds, 1));
    Sound::playerEffect(Sound::kIntroWindow);
    return true;
}

void WelcomeBackPanel::addTexts(engine::Node& picture, int money, int exp) {
    const float width = picture.contentSize().width;
    const float inner = width - 2 * kSideMargin;
    addLabel(picture, Localize::LocalizedString(kTitleText), kTitleSize, {width / 2, kTitleY}, {0.5f, 0.5f},
             inner, kTitleTag);
    std::string away = Localize::LocalizedString(kAwayText);
    // Just the first "%s" is replaced. A translation without one is shown as it stands, with no
    // duration.
    if (const size_t at = away.find("%s"); at != std::string::npos)
        away.replace(at, 2, awayText(report_.secondsAway));
    addLabel(picture, away, kLineSize, {width / 2, kAwayY}, {0.5f, 0.5f}, inner, kAwayTag);

    // On a picture 520 wide this leaves 520 - 118 - 24 = 378 for a row's text.
    const float rowWidth = width - kTextX - kSideMargin;
    addIcon(picture, kBreadIcon, {kIconX, kRowYs[0]});
    addLabel(picture, withInt(kFinishedText, report_.breadsFinished), kLineSize, {kTextX, kRowYs[0]},
             {0, 0.5f}, rowWidth, kFinishedTag);
    addIcon(picture, kSoldIcon, {kIconX, kRowYs[1]});
    addLabel(picture, withInt(kSoldText, report_.breadsSold), kLineSize, {kTextX, kRowYs[1]}, {0, 0.5f},
             rowWidth, kSoldTag);
    addIcon(picture, kCoinIcon, {kIconX, kRowYs[2]});
    // A negative amount is shown as +0. The width stops short of the experience icon: 300 - 118 -
    // 24 = 158.
    addLabel(picture, "+" + std::to_string(std::max(money, 0)), kLineSize, {kTextX, kRowYs[2]}, {0, 0.5f},
             kExpIconX - kTextX - kSideMargin, kMoneyTag);
    addIcon(picture, kExpIcon, {kExpIconX, kRowYs[2]});
    addLabel(picture, "EXP +" + std::to_string(std::max(exp, 0)), kLineSize, {kExpTextX, kRowYs[2]},
             {0, 0.5f}, width - kExpTextX - kSideMargin, kExpTag);
}

void WelcomeBackPanel::close() {
    // A second call finds the flag set and does nothing, so the callback can't run twice.
    if (closed_) return;
    closed_ = true;
    // Removal may drop the last reference to the panel, so this one keeps it alive until the
    // function ends.
    const engine::Ptr<engine::Node> keep(this);
    Sound::playerEffect(Sound::kConfirm);
    // Taken into a local and called last, so that the callback finds the panel already gone from
    // its parent.
    std::function<void()> onClose = std::move(onClose_);
    removeFromParent(true);
    if (onClose) onClose();
}

std::string WelcomeBackPanel::awayText(std::int64_t seconds) {
    constexpr std::int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
    // A clock set back can give a negative span, which counts as zero minutes. Remainders are
    // dropped: 3599 seconds give 59 minutes, 5400 give 1 hour 30 minutes, 90000 give 1 day 1 hour.
    seconds = std::max<std::int64_t>(seconds, 0);
    // Formats twice, the first result serving as the pattern for the second number. The first
    // number is clamped because a count of days in 64 bits may not fit an int; the second is a
    // remainder below 60 or 24.
    auto two = [](const LocalizedName& text, std::int64_t first, std::int64_t second) {
        const std::string once =
            RecipeCardParts::formatInt(Localize::LocalizedString(text), engine::clampToInt(first));
        return RecipeCardParts::formatInt(once, static_cast<int>(second));
    };
    if (seconds < kHour) return withInt(kMinutesText, static_cast<int>(seconds / kMinute));
    if (seconds < kDay) return two(kHoursText, seconds / kHour, seconds % kHour / kMinute);
    return two(kDaysText, seconds / kDay, seconds % kDay / kHour);
}
