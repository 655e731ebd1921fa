#include "PanImageSprite.h"

#include "GameRules.h"
#include "SaveData.h"
#include "TrayTimeLabel.h"
#include "engine/core/Arithmetic.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"

namespace {

constexpr const char* kTickKey = "panSellingTick";
// The time plate floats just over the bread.
constexpr float kPlateGap = 4;

// A bread's tag is its tray's number 1 to 8, one more than the tray's index (the floor's panTag).
constexpr int kTrayCount = GameRules::kTrayCount;
constexpr int trayOf(int tag) {
    return tag - 1;
}

std::int64_t now() {
    return engine::Clock::now();
}

}  // namespace

engine::Ptr<PanImageSprite> PanImageSprite::create(const std::string& frameName) {
    return engine::makeInit<PanImageSprite>(frameName);
}

bool PanImageSprite::init(const std::string& frameName) {
    if (!Sprite::init()) return false;
    // A missing picture leaves the bread invisible but still selling; the cache logs the name.
    if (engine::Ptr<engine::SpriteFrame> frame =
            engine::Director::instance().spriteFrameCache().spriteFrameByName(frameName))
        setDisplayFrame(frame);
    return true;
}

std::vector<engine::ShownContent> PanImageSprite::shownContent() const {
    std::vector<engine::ShownContent> shown = Sprite::shownContent();
    shown.push_back({"elapsed", std::to_string(elapsed_), true});
    shown.push_back({"sellingTime", std::to_string(sellingTime_), true});
    return shown;
}

std::int64_t PanImageSprite::typeNum() const {
    const int tray = tag();
    if (tray < 1 || tray > kTrayCount) return 0;
    return SaveData::loadTime(SaveData::makePanFinishTimeKey(trayOf(tray)));
}

void PanImageSprite::setTimer(int sellingTime) {
    sellingTime_ = sellingTime;
    elapsed_ = GameRules::secondsAway(typeNum(), now());
    keepFinishBehindClock();
    schedule([this](float) { timerUpdate(); }, kTickInterval, kTickKey);
    if (engine::Ptr<TrayTimeLabel> plate = TrayTimeLabel::create(TrayTimeLabel::Kind::Selling)) {
        plate->setPosition(contentSize().width / 2, contentSize().height + kPlateGap);
        addChild(plate, 1, TrayTimeLabel::kBreadPlateTag);
    }
    showTimeUntilSold();
}

void PanImageSprite::showTimeUntilSold() {
    if (auto* plate = childByTag<TrayTimeLabel>(TrayTimeLabel::kBreadPlateTag))
        plate->showSeconds(GameRules::secondsUntilSold(elapsed_, sellingTime_));
}

void PanImageSprite::setBuyMoneyAndGetExp(int money, int exp) {
    money_ = money;
    exp_ = exp;
}

void PanImageSprite::setSale(Sale sold, Sale soldAway) {
    sold_ = std::move(sold);
    soldAway_ = std::move(soldAway);
}

void PanImageSprite::timerUpdate() {
    elapsed_ = engine::saturatingAdd64(elapsed_, 1);
    showTimeUntilSold();
    if (elapsed_ <= sellingTime_) return;
    unschedule(kTickKey);
    if (sold_) sold_(tag(), money_, exp_);
    removeFlag(tag());
}

void PanImageSprite::removeFlag(int i) {
    SaveData::saveBool(SaveData::panKey(trayOf(i)), false);
    removeFromParent(true);
}

void PanImageSprite::sellPending() {
    unschedule(kTickKey);
    if (soldAway_) soldAway_(tag(), money_, exp_);
    removeFlag(tag());
}

void PanImageSprite::panImageReturnBackground() {
    elapsed_ = engine::saturatingAdd64(
        elapsed_, GameRules::secondsAway(SaveData::loadTime(SaveData::kPreviousGameTime), now()));
    keepFinishBehindClock();
    showTimeUntilSold();
    if (elapsed_ > sellingTime_) sellPending();
}

// A clock set back behind the saved finishing second would wipe the bread's wait at every rebuild until it
// caught up again; the saved second follows the clock back, so the wait counted so far is kept.
void PanImageSprite::keepFinishBehindClock() const {
    if (tag() < 1 || tag() > kTrayCount) return;
    const std::int64_t finished = engine::saturatingSub64(now(), elapsed_);
    if (typeNum() > finished) SaveData::saveTime(SaveData::makePanFinishTimeKey(trayOf(tag())), finished);
}

void PanImageSprite::panImageReturnGame() {
    if (elapsed_ > sellingTime_) sellPending();
}
