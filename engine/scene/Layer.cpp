/*
 * Sizes scenes and layers to the window and keeps a layer's touch handler registered while the
 * layer is running with touch enabled. Enabling touch before that just sets a flag, which onEnter
 * reads later; onExit and cleanup take the handler out again. The colour layer adds a filled
 * rectangle whose transparency travels through the node's opacity.
 */
#include "engine/scene/Layer.h"

#include <cstdio>

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Ptr<Scene> Scene::create() {
    return makeInit<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
    return true;
}

Ptr<Layer> Layer::create() {
    return makeInit<Layer>();
}

bool Layer::blocksWheel(Vec2 point) const {
    return touchEnabled_ && swallows_ && isRunning() && isVisibleInTree() &&
           worldBoundingBox().containsPoint(point);
}

bool Layer::encloses(TouchDelegate* other) {
    // The walk begins at the parent, so a layer does not enclose itself. A null handler, or one
    // whose owner is not a Node, gives false.
    const auto* node = other ? dynamic_cast<const Node*>(other->touchOwner()) : nullptr;
    for (const Node* n = node ? node->parent() : nullptr; n; n = n->parent())
        if (n == this) return true;
    return false;
}

bool Layer::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    Director::instance().touchDispatcher().setPriority(this, priority);
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addHandler(this, touchPriority_, swallows_);
}

void Layer::unregisterFromTouchDispatcher() {
    Director::instance().touchDispatcher().removeHandler(this);
}

void Layer::onEnter() {
    // A layer registers before its children, so among equal priorities the children are asked first.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterFromTouchDispatcher();
    Node::onExit();
}

void Layer::cleanup() {
    // Unlike onExit, this does not test touchEnabled_. A running child gets onExit before cleanup,
    // so removeHandler can be reached with nothing left registered.
    unregisterFromTouchDispatcher();
    Node::cleanup();
}

Ptr<LayerColor> LayerColor::create(Color4B color) {
    Size win = Director::instance().winSize();
    return create(color, win.width, win.height);
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    Ptr<LayerColor> layer(new LayerColor());
    if (!layer->init(color, width, height)) return nullptr;
    return layer;
}

bool LayerColor::init(Color4B color, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // Alpha becomes node opacity, which visit multiplies into the value draw receives, so draw
    // gives the quad a full 255. Alpha 128 arrives as 128/255, about 0.5; putting it in the quad
    // as well would count it twice.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& world, float opacity) {
    Color3B c = color();
    renderer.fillQuad(contentSize(), world, {c.r, c.g, c.b, 255}, opacity);
}

std::vector<ShownContent> LayerColor::shownContent() const {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color().r, color().g, color().b);
    return {{"color", text}};
}

}  // namespace engine
