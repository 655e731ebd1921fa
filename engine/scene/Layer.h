#pragma once
// Scenes, layers (full-screen nodes that may take touches) and colour layers.
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Ptr<Scene> create();
    bool init() override;
    const char* className() const override { return "Scene"; }

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    Scene() = default;

  protected:
};

// A layer covers the screen and, when touch is enabled, registers with the dispatcher while it is in the
// running scene: priority 0 and swallowing unless set otherwise.
class Layer : public Node, public TouchDelegate {
  public:
    static Ptr<Layer> create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int touchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows) { swallows_ = swallows; }

    bool onTouchBegan(Touch*) override { return false; }
    Ref* touchOwner() override { return this; }
    bool takesTouches() const override { return !ignoresTouchesInTree(); }
    // A swallowing layer that takes touches stops a wheel over it from reaching what lies beneath.
    bool blocksWheel(Vec2 point) const override;
    // True when the other handler's node lies inside this layer.
    bool encloses(TouchDelegate* other) override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    const char* className() const override { return "Layer"; }

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    Layer() = default;

  protected:
    // Subclasses with their own registration (menus, scroll views) override this.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

  private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallows_ = true;
};

class LayerColor : public Layer {
  public:
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, float width, float height);
    bool init(Color4B color, float width, float height);

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* className() const override { return "LayerColor"; }
    std::vector<ShownContent> shownContent() const override;

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    LayerColor() = default;

  protected:
};

}  // namespace engine
