#include "MyChara.h"

#include <algorithm>
#include <array>

#include "AnimationSprite.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Random.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Ptr;
using engine::Repeat;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

// Frames of "char-animation.plist"; patterns take the frame number from 0.
constexpr const char* kStandingFrame = "char-1-000.png";
constexpr const char* kWalkingFrame = "char-walk-000.png";
constexpr const char* kPhoneFrame = "char-keitai.png";
constexpr const char* kBackFrame = "char-back.png";
constexpr const char* kIdlePattern = "char-1-00%d.png";
constexpr const char* kWalkPattern = "char-walk-00%d.png";
constexpr const char* kNapPattern = "char-sleep-00%d.png";
constexpr const char* kWakePattern = "char-sleep2-00%d.png";
constexpr const char* kMopPattern = "char-mop-00%d.png";
constexpr const char* kExercisePattern = "char-taisou-00%d.png";
constexpr const char* kPhonePattern = "char-keitai-00%d.png";
constexpr const char* kWaitingPhonePattern = "char-keita2-00%d.png";
constexpr const char* kWorkBodyPattern = "char-2-body-00%d.png";
constexpr const char* kWorkPartPattern = "char-2-part-00%d.png";
constexpr const char* kWork2BodyPattern = "char-3-body-00%d.png";
constexpr const char* kWork2PartPattern = "char-3-part-00%d.png";

// Frame counts and frame times, in seconds.
constexpr int kIdleFrames = 3;
constexpr float kIdleDelay = 0.3f;
constexpr int kWalkFrames = 4;
constexpr float kWalkDelay = 0.2f;
constexpr int kNapFrames = 2;
constexpr float kNapDelay = 0.5f;
constexpr int kWakeFrames = 2;
constexpr float kWakeDelay = 0.1f;
constexpr int kMopFrames = 4;
constexpr float kMopDelay = 0.2f;
constexpr int kExerciseFrames = 4;
constexpr float kExerciseDelay = 0.5f;
constexpr int kPhoneFrames = 2;
constexpr float kPhoneDelay = 0.5f;
constexpr int kWorkFrames = 4;
constexpr float kWorkDelay = 0.3f;

// How many times the idle loop and the nap loop play, drawn uniformly from these lists.
constexpr std::array<int, 5> kIdleRepeats = {10, 15, 5, 20, 10};
constexpr std::array<int, 5> kNapRepeats = {4, 5, 6, 7, 10};

// The free-time routine for each value of a draw from 0 to 9.
enum class Routine { Stroll, Nap, Mop, Exercises, Phone };
constexpr std::array<Routine, 10> kRoutineByDraw = {
    Routine::Stroll, Routine::Stroll,    Routine::Nap,   Routine::Nap,   Routine::Mop,
    Routine::Mop,    Routine::Exercises, Routine::Phone, Routine::Phone, Routine::Phone};

// Stroll: points per frame, the margin kept from either edge, the longest pause in whole seconds.
constexpr float kStrollStep = 0.5f;
constexpr float kStrollMargin = 100.0f;
constexpr int kStrollPauseChoices = 10;

// Mop: the way out by direction 0 to 3; each leg plays the mop loop this often over its time.
constexpr std::array<float, 4> kMopDistance = {250.0f, -200.0f, -100.0f, 200.0f};
constexpr int kMopRepeats = 10;
constexpr float kMopLegTime = 8.0f;

constexpr int kNapWakeRepeats = 5;
constexpr float kNapAfterWake = 2.0f;
constexpr int kExerciseRepeats = 5;

// Phone routines.
constexpr float kPhoneLeadIn = 2.0f;
constexpr int kPhoneRepeats = 13;
constexpr float kPhoneLeadOut = 1.0f;
constexpr int kWaitingPhoneRepeats = 22;
// The phone button stands this far left of and below the character's mid-height.
constexpr Vec2 kAdButtonOffset = {60.0f, 20.0f};
constexpr Vec2 kAdButtonOffsetWithDisplay = {60.0f, 0.0f};

// Working routine.
constexpr int kWorkStage1Repeats = 5;
constexpr float kWorkStage1Pause = 2.0f;
constexpr int kWorkStage2Repeats = 10;
constexpr int kWorkWalkRepeats = 5;
constexpr float kWorkWalkTime = 4.0f;
constexpr float kWorkWalkToX = 0.8f;
constexpr float kWorkBackTime = 3.0f;

// Hand-overs from the floor.
constexpr float kFadeTime = 0.2f;
constexpr float kReturnTime = 0.5f;

float screenWidth() {
    return engine::Director::instance().winSize().width;
}

}  // namespace

Ptr<MyChara> MyChara::create() {
    return engine::makeInit<MyChara>();
}

bool MyChara::init() {
    if (!engine::Sprite::init()) return false;
    frameCache_ = &engine::Director::instance().spriteFrameCache();
    frameCache_->addSpriteFramesWithFile(kAtlasFile);
    showFrame(kStandingFrame);
    return true;
}

void MyChara::showFrame(const std::string& name) {
    if (!frameCache_->hasFrame(name)) {
        engine::logWarningOnce(std::string("MyChara: frame \"") + name + "\" is missing from " + kAtlasFile);
        return;
    }
    setDisplayFrame(frameCache_->spriteFrameByName(name));
}

void MyChara::setSprite(int kind) {
    switch (kind) {
        case kStanding:
            showFrame(kStandingFrame);
            break;
        case kWalking:
        case kWalkingToo:
            showFrame(kWalkingFrame);
            break;
        case kPhone:
            showFrame(kPhoneFrame);
            break;
        default:
            engine::logWarningOnce("MyChara: no still frame of kind " + std::to_string(kind));
            break;
    }
}

Ptr<engine::Animation> MyChara::getAnimation(const char* pattern, int count, float delay) const {
    return AnimationSprite::getAnimation(pattern, count, delay, *frameCache_);
}

Ptr<engine::Action> MyChara::loop(const char* pattern, int count, float delay, int times) const {
    return Repeat::create(engine::Animate::create(getAnimation(pattern, count, delay)), times);
}

// ---- Free time ----

void MyChara::nomalAction1() {
    stopStroll();
    setSprite(kStanding);
    const int repeats = kIdleRepeats[engine::Random::numberBelow(kIdleRepeats.size())];
    Ptr<MyChara> self(this);
    runAction(Sequence::create({loop(kIdlePattern, kIdleFrames, kIdleDelay, repeats),
                                CallFunc::create([self] { self->chooseRoutine(); })}));
}

void MyChara::chooseRoutine() {
    switch (kRoutineByDraw[engine::Random::numberBelow(kRoutineByDraw.size())]) {
        case Routine::Stroll:
            strollAction();
            break;
        case Routine::Nap:
            nomalAction2();
            break;
        case Routine::Mop:
            nomalAction3();
            break;
        case Routine::Exercises:
            nomalAction4();
            break;
        case Routine::Phone:
            nomalAction5();
            break;
    }
}

void MyChara::strollAction() {
    setSprite(kWalking);
    walkingLeft_ = engine::Random::numberBelow(2) == 0;
    const auto pause = static_cast<float>(engine::Random::numberBelow(kStrollPauseChoices));
    Ptr<MyChara> self(this);
    schedule([self](float) { self->strollStep(); }, 0, kStrollKey);
    auto end = Sequence::create({DelayTime::create(pause), CallFunc::create([self] {
                                     self->endStroll();
                                     self->setSprite(kStanding);
                                     self->nomalAction1();
                                 })});
    end->setTag(kStrollEndTag);
    runAction(end);
}

void MyChara::strollStep() {
    Vec2 p = position();
    p.x += walkingLeft_ ? -kStrollStep : kStrollStep;
    setPosition(p);
    if (!getActionByTag(kWalkLoopTag)) {
        setFlipX(walkingLeft_);
        auto walk = engine::RepeatForever::create(
            engine::Animate::create(getAnimation(kWalkPattern, kWalkFrames, kWalkDelay)));
        walk->setTag(kWalkLoopTag);
        runAction(walk);
    }
    // Turning only when the way changes, so the loop restarts once at an edge rather than every frame.
    if (p.x > screenWidth() - kStrollMargin && !walkingLeft_) {
        stopActionByTag(kWalkLoopTag);
        walkingLeft_ = true;
    } else if (p.x < kStrollMargin && walkingLeft_) {
        stopActionByTag(kWalkLoopTag);
        walkingLeft_ = false;
    }
}

bool MyChara::isStrolling() const {
    return isScheduled(kStrollKey);
}

void MyChara::endStroll() {
    unschedule(kStrollKey);
    stopActionByTag(kWalkLoopTag);
}

void MyChara::stopStroll() {
    if (!isScheduled(kStrollKey)) return;
    endStroll();
    stopActionByTag(kStrollEndTag);
}

void MyChara::nomalAction2() {
    setSprite(kStanding);
    const int repeats = kNapRepeats[engine::Random::numberBelow(kNapRepeats.size())];
    Ptr<MyChara> self(this);
    runAction(Sequence::create({loop(kNapPattern, kNapFrames, kNapDelay, repeats),
                                loop(kWakePattern, kWakeFrames, kWakeDelay, kNapWakeRepeats),
                                DelayTime::create(kNapAfterWake),
                                CallFunc::create([self] { self->nomalAction1(); })}));
}

void MyChara::nomalAction3() {
    mopDirection_ = static_cast<int>(engine::Random::numberBelow(kMopDistance.size()));
    mopAction1();
}

void MyChara::mopAction1() {
    // The way out stops at the floor's edges, where a stroll turns back, so the mop never leaves the
    // screen; a figure already beyond an edge goes no further out.
    const float x = position().x;
    const float lo = std::min(kStrollMargin, x), hi = std::max(screenWidth() - kStrollMargin, x);
    const float dx = std::clamp(x + kMopDistance[static_cast<size_t>(mopDirection_)], lo, hi) - x;
    Ptr<MyChara> self(this);
    auto leg = [&](float by) -> Ptr<engine::Action> {
        return Sequence::create({CallFunc::create([self, by] { self->setFlipX(by < 0); }),
                                 Spawn::create({loop(kMopPattern, kMopFrames, kMopDelay, kMopRepeats),
                                                engine::MoveBy::create(kMopLegTime, {by, 0})})});
    };
    runAction(Sequence::create({leg(dx), leg(-dx), CallFunc::create([self] {
                                    self->setFlipX(false);
                                    self->nomalAction1();
                                })}));
}

void MyChara::nomalAction4() {
    Ptr<MyChara> self(this);
    runAction(Sequence::create({loop(kExercisePattern, kExerciseFrames, kExerciseDelay, kExerciseRepeats),
                                CallFunc::create([self] { self->nomalAction1(); })}));
}

void MyChara::nomalAction5() {
    // The ordinary phone never carries over the waiting variant of a phone scene that was cut short.
    waitingPhone_ = false;
    setSprite(kPhone);
    setFlipX(false);
    Ptr<MyChara> self(this);
    runAction(Sequence::create(
        {DelayTime::create(kPhoneLeadIn), CallFunc::create([self] { self->keitaiAction(); }),
         loop(kPhonePattern, kPhoneFrames, kPhoneDelay, kPhoneRepeats),
         CallFunc::create([self] { self->keitaiAction2(); }), DelayTime::create(kPhoneLeadOut),
         CallFunc::create([self] { self->nomalAction1(); })}));
}

void MyChara::nomalAction6() {
    stopStroll();
    waitingPhone_ = true;
    Ptr<MyChara> self(this);
    runAction(
        Sequence::create({DelayTime::create(kPhoneLeadIn), CallFunc::create([self] { self->keitaiAction(); }),
                          loop(kWaitingPhonePattern, kPhoneFrames, kPhoneDelay, kWaitingPhoneRepeats),
                          CallFunc::create([self] { self->keitaiAction2(); }),
                          CallFunc::create([self] { self->nomalAction1(); })}));
}

void MyChara::keitaiAction() {
    // The hidden front-part figure also idles; only a figure the player sees may bring up the phone.
    if (!isVisibleInTree()) return;
    const Vec2 offset = waitingPhone_ ? kAdButtonOffset : kAdButtonOffsetWithDisplay;
    const Vec2 p = position();
    if (!phoneScene_.show || !phoneScene_.show({p.x - offset.x, p.y - offset.y + contentSize().height / 2},
                                               waitingPhone_ ? 1 : 0, !waitingPhone_))
        return;
    phoneSceneShown_ = true;
}

void MyChara::keitaiAction2() {
    if (phoneSceneShown_ && phoneScene_.end) phoneScene_.end(!waitingPhone_);
    phoneSceneShown_ = false;
    waitingPhone_ = false;
}

void MyChara::forgetPhoneScene() {
    phoneSceneShown_ = false;
    waitingPhone_ = false;
}

// ---- Working at the oven ----

void MyChara::setAnimation1() {
    setVisible(true);
    showFrame(wholeBody_ ? "char-2-body-000.png" : "char-2-part-000.png");
    const char* pattern = wholeBody_ ? kWorkBodyPattern : kWorkPartPattern;
    Ptr<MyChara> self(this);
    runAction(Sequence::create({Repeat::create(Sequence::create({loop(pattern, kWorkFrames, kWorkDelay, 1),
                                                                 DelayTime::create(kWorkStage1Pause)}),
                                               kWorkStage1Repeats),
                                CallFunc::create([self] { self->setAnimation2(); })}));
}

void MyChara::setAnimation2() {
    showFrame(wholeBody_ ? "char-3-body-000.png" : "char-3-part-000.png");
    const char* pattern = wholeBody_ ? kWork2BodyPattern : kWork2PartPattern;
    Ptr<MyChara> self(this);
    runAction(Sequence::create({loop(pattern, kWorkFrames, kWorkDelay, kWorkStage2Repeats),
                                CallFunc::create([self] { self->setAnimation3(); })}));
}

void MyChara::setAnimation3() {
    if (!wholeBody_) setVisible(false);
    setSprite(kWalking);
    const Vec2 from = position();
    const Vec2 oven = {kWorkWalkToX * screenWidth(), from.y};
    Ptr<MyChara> self(this);
    runAction(Sequence::create({Spawn::create({loop(kWalkPattern, kWalkFrames, kWalkDelay, kWorkWalkRepeats),
                                               engine::MoveTo::create(kWorkWalkTime, oven)}),
                                CallFunc::create([self] { self->showFrame(kBackFrame); }),
                                DelayTime::create(kWorkBackTime),
                                CallFunc::create([self] { self->setFlipX(true); }),
                                Spawn::create({loop(kWalkPattern, kWalkFrames, kWalkDelay, kWorkWalkRepeats),
                                               engine::MoveTo::create(kWorkWalkTime, from)}),
                                CallFunc::create([self] {
                                    self->setFlipX(false);
                                    if (!self->wholeBody_) self->setVisible(true);
                                    self->setAnimation1();
                                })}));
}

// ---- Hand-overs from the floor ----

void MyChara::fadeSetPosition(int allTraysFull) {
    stopAllActions();
    // A stroll cut short would otherwise keep stepping under the new routine.
    stopStroll();
    forgetPhoneScene();
    setSprite(kStanding);
    Ptr<MyChara> self(this);
    runAction(Sequence::create({engine::FadeOut::create(kFadeTime),
                                engine::MoveTo::create(kReturnTime, startPoint_),
                                engine::FadeIn::create(kFadeTime), CallFunc::create([self, allTraysFull] {
                                    if (allTraysFull == 1) {
                                        self->nomalAction6();
                                    } else {
                                        self->nomalAction1();
                                    }
                                })}));
}

void MyChara::fadeSetPosition2(int frontPart) {
    stopAllActions();
    stopStroll();
    forgetPhoneScene();
    wholeBody_ = frontPart != 1;
    Ptr<MyChara> self(this);
    runAction(Sequence::create({engine::FadeOut::create(kFadeTime),
                                engine::MoveTo::create(kReturnTime, startPoint_),
                                Spawn::create({engine::FadeIn::create(kFadeTime),
                                               CallFunc::create([self] { self->setAnimation1(); })})}));
}
