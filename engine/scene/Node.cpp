/*
 * Keeps the tree that makes up a scene: a node owns its children, sorted by z-order, and each
 * child links back to its parent. Adding a child to a running node enters it at once, and
 * detaching it from one exits it. Transforms are built from a node up through its parents for
 * point and box queries, while visit passes the world transform and opacity down as it draws.
 * Actions and timers live in the director's managers, filed under the node, and cleanup is what
 * drops them for a whole subtree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/ActionManager.h"
#include "engine/action/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
// One counter for all trees: a caller that kept an earlier value can compare it to learn whether
// anything was marked as changed since.
uint64_t revision = 0;
}  // namespace

uint64_t sceneRevision() {
    return revision;
}

void markSceneChanged() {
    ++revision;
}

Ptr<Node> Node::create() {
    return makeInit<Node>();
}

Node::~Node() {
    // A child can outlive this node when someone else also holds it; clearing the link avoids a
    // dangling parent and lets the child be added elsewhere.
    for (auto& child : children_) child->parent_ = nullptr;
}

// The child keeps the z-order and tag it already carries; the null checks let a null child reach
// the warning in the full overload.
void Node::addChild(Ptr<Node> child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Ptr<Node> child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Ptr<Node> child, int zOrder, int tag) {
    if (!child) {
        logWarningOnce("a null node was added as a child; ignored");
        return;
    }
    // A node sits in one list at a time, so moving it means removing it from its old parent first.
    if (child->parent_) {
        logWarning("a node that already has a parent was added again; ignored");
        return;
    }
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    insertInDrawingOrder(child.get());
    // The child is linked in before it enters, so its onEnter can already reach its parent and
    // siblings.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // The list may hold the last reference, and erasing it would destroy the child before it is
    // inserted again. The child neither exits nor enters here, so its actions and timers carry on.
    Ptr<Node> keep(child);
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->zOrder_ = zOrder;
    insertInDrawingOrder(child);
}

// Expects zOrder_ to be set already. With siblings at z 0, 0 and 5, a new child of z 0 lands at
// index 2, just before the 5.
void Node::insertInDrawingOrder(Node* child) {
    // The newest arrival goes after every sibling of its z-order.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const Ptr<Node>& sibling) { return z < sibling->zOrder_; });
    children_.emplace(at, Ptr<Node>(child));
    markSceneChanged();
}

void Node::detachChild(size_t index, bool cleanup) {
    // Holds the child until the end, since erasing it from the list may drop the last other
    // reference.
    Ptr<Node> child = children_[index];
    if (running_) child->onExit();
    // Without cleanup the child's actions and timers stay registered, for a node that will be
    // added again.
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    markSceneChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

// The parent may hold the last reference, so this node can be gone when the call returns; don't
// touch its members afterwards.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only; when several share a tag, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

bool Node::ignoresTouchesInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->ignoresTouches_) return true;
    return false;
}

Affine Node::nodeToParentTransform() const {
    // A node that ignores its anchor for position is placed by its lower-left corner, yet still scales
    // and turns about its anchor, so a layer that pops in grows from its centre.
    const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    const Vec2 placed =
        ignoreAnchor_ ? Vec2{position_.x + anchorPoints.x, position_.y + anchorPoints.y} : position_;
    // Degrees to radians, negated so that positive angles turn clockwise with y pointing up: at 90
    // the x axis maps to (0, -1).
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Shifts the origin so that the anchor lands on the placed point. A 100 by 40 node anchored at
    // its centre, unrotated, at (200, 100) with scale 2 gets tx = 200 - 2 * 50 = 100 and ty = 100
    // - 2 * 20 = 60.
    t.tx = placed.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = placed.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point goes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(Ptr<Action> action) {
    Director::instance().actionManager().addAction(action, this);
    return action.get();
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

int Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(const_cast<Node*>(this));
}

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::instance().scheduler().schedule(this, std::move(callback), interval, false, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // The same call as in schedule: true asks for a single run, and the delay takes the interval's
    // place.
    Director::instance().scheduler().schedule(this, std::move(callback), delay, true, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    Director::instance().scheduler().unscheduleAll(this);
}

void Node::onEnter() {
    // Set before the children enter, so a child added during their onEnter is entered by addChild;
    // it is not in the snapshot and is not entered twice.
    running_ = true;
    std::vector<Ptr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    // The copy keeps the loop valid and the children alive if a handler changes the list; the
    // parent check skips those removed meanwhile.
    std::vector<Ptr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<Ptr<Node>> snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

// A hidden node skips its whole subtree. Opacity multiplies downwards: 51 of 255 under a parent at
// 0.5 draws at 0.1.
void Node::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
    if (!visible_) return;
    Affine world = parentTransform * nodeToParentTransform();
    float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.0f);
    size_t i = 0;
    // Relies on children_ being sorted by z: negative ones are drawn behind this node, and the
    // second loop carries on from the same index to draw the rest in front.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, opacity);
}

void Node::fillRect(Renderer& renderer, Size size, const Affine& world, Color4B color, float opacity) {
    renderer.fillQuad(size, world, color, opacity);
}

}  // namespace engine
