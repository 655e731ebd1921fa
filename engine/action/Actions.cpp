/*
 * Does the per-frame work of the concrete actions. startWithTarget() records a start value, and
 * update(t) computes the present value from that record and t, so no error adds up over the
 * frames. The composite actions pass time down through advance(), which returns the part of dt it
 * did not use; the next step or round consumes that rest in the same frame. A null target() after
 * a child's advance() means that the action was stopped from inside.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

void MoveTo::update(float t) {
    if (target()) target()->setPosition(from_ + (to_ - from_) * t);
}

void MoveBy::startWithTarget(Node* target) {
    // The destination is worked out at each start, so repeating a move by 5 from 10 goes to 15 and
    // then to 20.
    to_ = target->position() + delta_;
    MoveTo::startWithTarget(target);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target()) return;
    target()->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target()->setScaleY(fromY_ + (toY_ - fromY_) * t);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleBy::update(float t) {
    if (!target()) return;
    // The factor grows from 1 to byX_: from scale 2 with a factor of 3, t = 0.5 gives 2 * (1 + 2 *
    // 0.5) = 4 and t = 1 gives 6.
    target()->setScaleX(fromX_ * (1 + (byX_ - 1) * t));
    target()->setScaleY(fromY_ * (1 + (byY_ - 1) * t));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = std::fmod(target->rotation(), 360.0f);
    diff_ = to_ - from_;
    diff_ = std::fmod(diff_, 360.0f);
    // Brings the difference into -180..180 for the shorter way. From 350 to 10 it is -340, which
    // becomes 20, so the turn ends at 370 rather than 10.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target()) target()->setRotation(from_ + diff_ * t);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target()) target()->setRotation(from_ + by_ * t);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = fixedFrom_ >= 0 ? static_cast<float>(fixedFrom_) : target->opacity();
}

void FadeTo::update(float t) {
    if (!target()) return;
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    // Rounded and clamped before the cast, since a value outside 0..255 does not fit uint8_t. From
    // 255 to 0, t = 0.5 gives 127.5, which becomes 128.
    target()->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

void CallFunc::execute() {
    if (fn_) fn_();
}

void CallFuncN::execute() {
    if (fn_) fn_(target());
}

void Show::execute() {
    if (target()) target()->setVisible(true);
}

void Hide::execute() {
    if (target()) target()->setVisible(false);
}

void Place::execute() {
    if (target()) target()->setPosition(p_);
}

void RemoveSelf::execute() {
    if (target()) target()->removeFromParent(true);
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

float Sequence::advance(float dt) {
    if (isDone()) return dt;
    // Hold on to ourselves: a call inside may stop this sequence or remove the node.
    Ptr<Sequence> self(this);
    while (current_ < actions_.size()) {
        Ptr<Action> step = actions_[current_];
        float left = step->advance(dt);
        if (!step->isDone()) return 0;
        if (!target()) return 0;  // stopped from inside the step
        dt = left;
        // The next step starts only now, so it records the state that the previous step left
        // behind.
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target());
    }
    markDone();
    return dt;
}

float Sequence::duration() const {
    float total = 0;
    // A RepeatForever reports -1, which must not shorten the sum.
    for (auto& a : actions_) total += std::max(0.0f, a->duration());
    return total;
}

void Sequence::stop() {
    // Only the current step can be running; once the last one has ended there is none to stop.
    if (current_ < actions_.size()) actions_[current_]->stop();
    Action::stop();
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

float Spawn::advance(float dt) {
    if (isDone()) return dt;
    Ptr<Spawn> self(this);
    // Each unfinished child gets the full dt, and the rest is the smallest one left by those that
    // finish now: 0.2 and 0.4 give 0.2. With no children the whole dt is passed on.
    float leftover = dt;
    bool allDone = true;
    for (auto& a : actions_) {
        if (a->isDone()) continue;
        float left = a->advance(dt);
        if (!target()) return 0;
        if (a->isDone()) {
            leftover = std::min(leftover, left);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    markDone();
    return leftover;
}

float Spawn::duration() const {
    float longest = 0;
    for (auto& a : actions_) longest = std::max(longest, a->duration());
    return longest;
}

void Spawn::stop() {
    for (auto& a : actions_) a->stop();
    Action::stop();
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    if (times_ <= 0) {
        // Done before the first advance(), which then hands back its whole dt; the inner action is
        // not started.
        markDone();
        return;
    }
    inner_->startWithTarget(target);
}

float Repeat::advance(float dt) {
    if (isDone()) return dt;
    Ptr<Repeat> self(this);
    while (true) {
        float left = inner_->advance(dt);
        if (!inner_->isDone() || !target()) return 0;
        if (++count_ >= times_) {
            markDone();
            return left;
        }
        inner_->startWithTarget(target());
        // An action without duration repeats once per frame, never in a tight loop.
        if (inner_->duration() <= 0) return 0;
        // The rest goes into the next round, so several short rounds can finish in one frame.
        dt = left;
        if (dt <= 0) return 0;
    }
}

void Repeat::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

float RepeatForever::advance(float dt) {
    Ptr<RepeatForever> self(this);
    while (true) {
        float left = inner_->advance(dt);
        if (!inner_->isDone() || !target()) return 0;
        inner_->startWithTarget(target());
        if (inner_->duration() <= 0 || left <= 0) return 0;
        dt = left;
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

Ptr<Animate> Animate::create(Ptr<Animation> animation) {
    // The constructor reads the animation's duration, so null has to stop here.
    if (!animation) return nullptr;
    return Ptr<Animate>(new Animate(std::move(animation)));
}

// The base is initialised before the members, so the duration is read before the pointer is moved
// from.
Animate::Animate(Ptr<Animation> animation)
    : ActionInterval(animation->totalDuration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shownIndex_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = Ptr<SpriteFrame>(sprite ? sprite->displayFrame() : nullptr);
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    if (t >= 1.0f && animation_->restoreOriginalFrame()) {
        if (originalFrame_) sprite->setDisplayFrame(originalFrame_);
        return;
    }
    int count = static_cast<int>(frames.size());
    // Each frame gets an equal share of t. With 4 frames, t = 0.6 gives index 2, while t = 1 gives
    // 4 and is held at 3, the last one.
    int index = std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
    if (index != shownIndex_) {
        shownIndex_ = index;
        sprite->setDisplayFrame(frames[static_cast<size_t>(index)]);
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target());
    // A finished Animate is left alone: Spawn::stop() also reaches children that ended earlier,
    // and the sprite may show another frame by then.
    if (sprite && animation_->restoreOriginalFrame() && originalFrame_ && !isDone())
        sprite->setDisplayFrame(originalFrame_);
    ActionInterval::stop();
}

}  // namespace engine
