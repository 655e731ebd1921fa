#pragma once
// The scene-graph node: transform, tree, tags, drawing order, and the actions and schedules it runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;

// What a node shows, for the headless tree dump: a frame or image name, a label's text, a percentage.
struct ShownContent {
    std::string key;
    std::string value;
    bool numeric = false;
};

// Counts the changes to anything a scene shows (a node's transform, look, content or place in the tree), so
// a window can present a frame only when it would differ from the last one.
uint64_t sceneRevision();
void markSceneChanged();

// Sets a field that shows on screen, counting the change only when the value differs.
template <class T>
void changeShown(T& field, const T& value) {
    if (field == value) return;
    field = value;
    markSceneChanged();
}

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Ptr<Node> create();
    virtual bool init() { return true; }
    ~Node() override;

    // Tree. A parent owns its children; ties in z-order keep insertion order.
    void addChild(Ptr<Node> child);
    void addChild(Ptr<Node> child, int zOrder);
    void addChild(Ptr<Node> child, int zOrder, int tag);
    // Removes the child; with cleanup its actions, schedules and touches (and its subtree's) stop too.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // The child with the tag when it is a T, else null: the lookup and the cast in one place.
    template <class T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    const std::vector<Ptr<Node>>& children() const { return children_; }
    int childrenCount() const { return static_cast<int>(children_.size()); }
    Node* parent() const { return parent_; }
    void reorderChild(Node* child, int zOrder);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }

    // Transform.
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { changeShown(position_, p); }
    void setPosition(float x, float y) { changeShown(position_, {x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { changeShown(anchor_, a); }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { changeShown(contentSize_, s); }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) {
        changeShown(scaleX_, s);
        changeShown(scaleY_, s);
    }
    void setScaleX(float s) { changeShown(scaleX_, s); }
    void setScaleY(float s) { changeShown(scaleY_, s); }
    // Degrees, clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { changeShown(rotation_, degrees); }
    // Layers and scenes place their lower-left corner at their position, whatever the anchor.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool ignore) { changeShown(ignoreAnchor_, ignore); }

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { changeShown(visible_, v); }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    // A node that ignores touches keeps every touch handler in its subtree from claiming one, while it
    // stays drawn: a screen on its way out is still seen but no longer answers.
    void setIgnoresTouches(bool ignores) { ignoresTouches_ = ignores; }
    bool ignoresTouches() const { return ignoresTouches_; }
    // True when this node or an ancestor ignores touches.
    bool ignoresTouchesInTree() const;
    // 0..255; multiplies into every child.
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { changeShown(opacity_, o); }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { changeShown(color_, c); }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;

    // Actions. A running action keeps this node alive until it ends or is stopped.
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // Schedules run only while the node is in the running scene.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    // Calls callback every interval seconds (0: every frame) under key, replacing an earlier one.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls callback once after delay seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();

    // Running-scene membership.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, schedules and touch handling of this node and its subtree.
    virtual void cleanup();

    // Drawing: visit walks children by z-order (negative z before this node's own draw).
    virtual void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity);
    virtual void draw(Renderer&, const Affine&, float) {}
    // Fills the rectangle (0,0)-(size) under world with a colour, for nodes that draw shapes of their own.
    static void fillRect(Renderer& renderer, Size size, const Affine& world, Color4B color, float opacity);

    // For the headless tree dump.
    virtual const char* className() const { return "Node"; }
    virtual std::vector<ShownContent> shownContent() const { return {}; }

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    Node() = default;

  private:
    friend class Scheduler;
    void detachChild(size_t index, bool cleanup);
    // Children stay in drawing order (z-order, then arrival) at every moment, so tag lookups and
    // touch order are the same whether or not a frame has been drawn.
    void insertInDrawingOrder(Node* child);

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool ignoresTouches_ = false;
    uint8_t opacity_ = 255;
    Color3B color_ = kWhite;
    bool running_ = false;
};

}  // namespace engine
