/*
 * Moves a container node behind a clipped window, with the container's position serving as the
 * scroll offset. A claimed touch drags it through draggedOffset and records the speed in
 * scrollStep_; on release glide() spends that speed frame by frame, and relocateContainer brings
 * the content back inside the bounds. Dragging, gliding and animated moves all write the same
 * position, so a new touch or a newly set offset first stops a running glide and animation.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Tag of the container's offset move, well away from the small tags game code gives its actions.
constexpr int kOffsetAnimationTag = 0x5C011;
constexpr const char* kOffsetAnimationKey = "scrollView.offsetAnimation";
constexpr const char* kGlideKey = "scrollView.glide";
// Share of the last drag step kept from one frame of gliding to the next.
constexpr float kGlideDecay = 0.95f;
// Points per frame below which gliding stops.
constexpr float kGlideStopSpeed = 0.5f;
// Share of a drag step past the bounds that moves the content.
constexpr float kOverscrollResistance = 0.5f;
// A finger that rested longer than this before lifting lets the content stop where it is.
constexpr uint64_t kMaxFlingAgeFrames = 3;

// Raises to low, then caps at high: content smaller than the view rests at high.
float clampAxis(float value, float low, float high) {
    // std::clamp requires low <= high, which fails for small content: a view of 100 and content of
    // 60 give low 40 and high 0, and this returns 0.
    return std::min(std::max(value, low), high);
}

float dragAxis(float from, float delta, float low, float high) {
    float to = from + delta;
    float outsideBefore = from - clampAxis(from, low, high);
    float outsideAfter = to - clampAxis(to, low, high);
    // A step that leaps from beyond one bound to beyond the other counts as starting inside, so
    // just the overshoot on the far side is damped. With bounds -200..0, a step from 10 by -220
    // aims at -210 and lands on -205.
    if (outsideBefore * outsideAfter < 0) outsideBefore = 0;
    float further = outsideAfter - outsideBefore;
    // Only the part of the step that goes further out is damped; moving back in follows the finger.
    if (std::fabs(outsideAfter) <= std::fabs(outsideBefore)) return to;
    return to - further * (1 - kOverscrollResistance);
}

}  // namespace

Ptr<ScrollView> ScrollView::create(Size viewSize, Ptr<Node> container) {
    return makeInit<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, Ptr<Node> container) {
    if (!Layer::init()) return false;
    Ptr<Node> content = container;
    if (!content) {
        content = Node::create();
        content->setContentSize(viewSize);
    }
    setContainer(content);
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Called on Node directly, since this class's own setContentSize would resize the container
    // instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Ptr<Node> container) {
    if (!container) {
        logWarningOnce("a scroll view was given no container; it keeps the one it has");
        return;
    }
    if (container == container_) return;
    if (container->parent()) {
        logWarningOnce(
            "a scroll view was given a container that already has a parent; it keeps the one it has");
        return;
    }
    if (container_) {
        // The running move belongs to the old container, so it is stopped while container_ still
        // points there.
        stopOffsetAnimation();
        removeChild(container_.get(), true);
    }
    container->setIgnoreAnchorForPosition(false);
    // With the anchor at the lower-left corner, position equals offset and scaling grows the
    // content up and to the right, as minContainerOffset assumes.
    container->setAnchorPoint({0, 0});
    container_ = std::move(container);
    addChild(container_);
}

void ScrollView::setContentSize(Size size) {
    // Layer::init sizes the layer before there is a container.
    if (!container_) {
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopOffsetAnimation();
    stopGliding();
    moveContainer(bounceable_ ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    stopOffsetAnimation();
    stopGliding();
    if (duration <= 0) {
        moveContainer(offset);
        return;
    }
    // The action holds a counted pointer, so the view outlives the move even if nobody else keeps
    // it. After the MoveTo, the callback ends the repeated reports and sends a last one for the
    // final position.
    Ptr<ScrollView> self(this);
    Ptr<Action> move = Sequence::create({MoveTo::create(duration, offset), CallFunc::create([self] {
                                             self->unschedule(kOffsetAnimationKey);
                                             if (self->delegate_)
                                                 self->delegate_->scrollViewDidScroll(self.get());
                                         })});
    move->setTag(kOffsetAnimationTag);
    container_->runAction(move);
    schedule(
        [this](float) {
            if (delegate_) delegate_->scrollViewDidScroll(this);
        },
        0, kOffsetAnimationKey);
}

bool ScrollView::onWheel(Vec2 point, float steps) {
    if (!isRunning() || !isVisibleInTree() || !viewRectInWorld().containsPoint(point)) return false;
    if (dragging_) return true;
    // Rolling away from the player shows what lies above (or to the left), as a finger dragging down does.
    Vec2 delta = direction_ == ScrollDirection::Horizontal ? Vec2{steps * kWheelStep, 0}
                                                           : Vec2{0, -steps * kWheelStep};
    // Clamped even when the view is bounceable. With vertical bounds -200..0 and offset -100, one
    // notch away from the player gives -180 and the next stops at -200; once there, the wheel is
    // still claimed but the delegate hears nothing.
    Vec2 target = clampedOffset(contentOffset() + delta);
    if (target != contentOffset()) setContentOffset(target);
    return true;
}

Vec2 ScrollView::contentOffset() const {
    return container_->position();
}

Vec2 ScrollView::minContainerOffset() const {
    Size content = container_->contentSize();
    return {viewSize_.width - content.width * container_->scaleX(),
            viewSize_.height - content.height * container_->scaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node) return false;
    return node->worldBoundingBox().intersects(viewRectInWorld());
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyToRect({0, 0, viewSize_.width, viewSize_.height});
}

Vec2 ScrollView::clampedOffset(Vec2 offset) const {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // An axis the view does not scroll keeps its value, even outside the bounds, so it never
    // triggers a spring back.
    if (direction_ != ScrollDirection::Vertical) offset.x = clampAxis(offset.x, low.x, high.x);
    if (direction_ != ScrollDirection::Horizontal) offset.y = clampAxis(offset.y, low.y, high.y);
    return offset;
}

Vec2 ScrollView::draggedOffset(Vec2 from, Vec2 delta) const {
    if (!bounceable_) return clampedOffset(from + delta);
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    return {dragAxis(from.x, delta.x, low.x, high.x), dragAxis(from.y, delta.y, low.y, high.y)};
}

Vec2 ScrollView::alongDirection(Vec2 delta) const {
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    return delta;
}

void ScrollView::moveContainer(Vec2 offset) {
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (touchId_ != -1 || !isRunning() || !isVisibleInTree()) return false;
    Vec2 local = convertToNodeSpace(touch->location());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
    // Landing on moving content catches it; if that leaves it out of bounds, the end of the touch
    // springs it back.
    stopGliding();
    stopOffsetAnimation();
    touchId_ = touch->id();
    dragging_ = true;
    touchMoved_ = false;
    lastTouchPoint_ = local;
    scrollStep_ = {};
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->id() != touchId_) return;
    Vec2 local = convertToNodeSpace(touch->location());
    Vec2 delta = alongDirection(local - lastTouchPoint_);
    lastTouchPoint_ = local;
    if (delta == Vec2{}) return;
    touchMoved_ = true;
    Vec2 before = contentOffset();
    moveContainer(draggedOffset(before, delta));
    // Measured from the container, not the finger, so damping and bounds already count in the
    // speed of the glide.
    Vec2 step = contentOffset() - before;
    // Several moves within one frame add up to that frame's speed.
    uint64_t frame = Director::instance().frameCount();
    scrollStep_ = frame == lastMoveFrame_ ? scrollStep_ + step : step;
    lastMoveFrame_ = frame;
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->id() != touchId_) return;
    // Worked out before endTouch() clears touchMoved_. With the last move in frame 100, lifting in
    // frame 103 still flings and in 104 does not.
    bool fling = touchMoved_ && Director::instance().frameCount() - lastMoveFrame_ <= kMaxFlingAgeFrames &&
                 scrollStep_ != Vec2{};
    endTouch();
    if (fling) {
        schedule([this](float) { glide(); }, 0, kGlideKey);
    } else {
        relocateContainer(true);
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->id() != touchId_) return;
    endTouch();
    relocateContainer(true);
}

void ScrollView::endTouch() {
    touchId_ = -1;
    dragging_ = false;
    touchMoved_ = false;
}

void ScrollView::glide() {
    if (dragging_) {
        stopGliding();
        return;
    }
    Vec2 before = contentOffset();
    moveContainer(bounceable_ ? before + scrollStep_ : clampedOffset(before + scrollStep_));
    // A step of 10 points drops below 0.5 after 59 frames, having carried the content about 190
    // points.
    scrollStep_ = scrollStep_ * kGlideDecay;
    bool outside = clampedOffset(contentOffset()) != contentOffset();
    bool slow = std::fabs(scrollStep_.x) < kGlideStopSpeed && std::fabs(scrollStep_.y) < kGlideStopSpeed;
    // A bounceable view takes one step past the bound before it springs back; a clamped one stops
    // when a frame leaves it where it was.
    if (outside || slow || contentOffset() == before) {
        stopGliding();
        relocateContainer(true);
    }
}

void ScrollView::stopGliding() {
    unschedule(kGlideKey);
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 inside = clampedOffset(contentOffset());
    if (inside != contentOffset()) setContentOffset(inside, animated);
}

void ScrollView::stopOffsetAnimation() {
    if (container_) container_->stopActionByTag(kOffsetAnimationTag);
    // The stopped sequence never reaches its callback, so the repeated reports have to be ended
    // here.
    unschedule(kOffsetAnimationKey);
}

void ScrollView::onExit() {
    // A view removed in mid-drag may not hear the touch end, and a stale touchId_ would make it
    // refuse later touches.
    endTouch();
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    Affine world = parentTransform * nodeToParentTransform();
    // The clip is in world space, while Layer::visit gets the parent's transform, to which this
    // node's own is still to be added. The pop has to follow the children, or they would draw
    // outside the window.
    renderer.pushClip(world.applyToRect({0, 0, viewSize_.width, viewSize_.height}));
    Layer::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

}  // namespace engine
