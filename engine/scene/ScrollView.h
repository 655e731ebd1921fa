#pragma once
// A scroll view: a window of viewSize points onto a larger container node that the finger drags, that
// glides on after release and springs back inside its bounds.
#include <cstdint>

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    // Called whenever the content offset changes: dragging, gliding, bouncing, animated and direct moves.
    virtual void scrollViewDidScroll(ScrollView*) {}
};

class ScrollView : public Layer {
  public:
    // Seconds a bounce back into the bounds takes.
    static constexpr float kBounceDuration = 0.15f;
    // Points the content moves for one notch of the mouse wheel.
    static constexpr float kWheelStep = 80;

    // Without a container the view makes an empty one as big as the view.
    static Ptr<ScrollView> create(Size viewSize, Ptr<Node> container = nullptr);
    bool init(Size viewSize, Ptr<Node> container);

    // The view is the rectangle (0,0)-(viewSize) in the scroll view's own coordinates.
    void setViewSize(Size size);
    Size viewSize() const { return viewSize_; }
    // Replaces the container; it is placed by its lower-left corner (anchor (0,0)).
    void setContainer(Ptr<Node> container);
    Node* container() const { return container_.get(); }
    // Sets the container's size: what can be scrolled.
    void setContentSize(Size size) override;

    // The offset is the container's position. Animated, it moves there in kBounceDuration.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 contentOffset() const;
    // The offsets that keep the container covering the view: viewSize - containerSize * scale and (0,0).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection direction() const { return direction_; }
    // A bounceable view may be dragged past its bounds and springs back; otherwise it stops at them.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    // True from the start of a claimed touch until its end.
    bool isDragging() const { return dragging_; }
    // True once the claimed touch has moved the content.
    bool isTouchMoved() const { return touchMoved_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* delegate() const { return delegate_; }
    // Whether any part of the node (a descendant of the container) shows inside the view.
    bool isNodeVisible(Node* node) const;

    // Claims a touch that starts inside the view while the view and its ancestors are visible.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // The wheel over the view scrolls it along its direction (vertical first), never past its bounds.
    bool onWheel(Vec2 point, float steps) override;

    void onExit() override;
    void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) override;
    const char* className() const override { return "ScrollView"; }

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    ScrollView() = default;

  protected:
    // The view rectangle in world points.
    Rect viewRectInWorld() const;

  private:
    Vec2 clampedOffset(Vec2 offset) const;
    // Where a drag step takes the container; past the bounds the finger moves it only half as far.
    Vec2 draggedOffset(Vec2 from, Vec2 delta) const;
    // Keeps only the axes the direction allows.
    Vec2 alongDirection(Vec2 delta) const;
    void moveContainer(Vec2 offset);
    void endTouch();
    void stopGliding();
    void glide();
    // Springs back inside the bounds when the container is outside them.
    void relocateContainer(bool animated);
    void stopOffsetAnimation();

    Size viewSize_;
    Ptr<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    int touchId_ = -1;
    Vec2 lastTouchPoint_;
    // The last drag step, in points per frame; it carries the content on after release.
    Vec2 scrollStep_;
    uint64_t lastMoveFrame_ = 0;
    ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace engine
