#pragma once
// Menu items: a node that can be selected and activated; image items keep normal, selected and disabled
// images.
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    bool init(Callback callback);
    // Runs the callback (only when enabled).
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The item's rectangle in world points.
    Rect rect() const { return worldBoundingBox(); }
    const char* className() const override { return "MenuItem"; }

  protected:
    friend struct Creation;
    MenuItem() = default;

  private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class MenuItemSprite : public MenuItem {
  public:
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, Callback callback = {});
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                      Callback callback);
    bool init(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, Callback callback);

    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selected_.get(); }
    Node* disabledImage() const { return disabled_.get(); }
    // Each image becomes a child at the item's origin; the item takes the normal image's size.
    void setNormalImage(Ptr<Node> image);
    void setSelectedImage(Ptr<Node> image);
    void setDisabledImage(Ptr<Node> image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* className() const override { return "MenuItemSprite"; }
    std::vector<ShownContent> shownContent() const override;

  protected:
    friend struct Creation;
    MenuItemSprite() = default;

  private:
    void replaceImage(Ptr<Node>& slot, Ptr<Node> image);
    void updateImagesVisibility();
    Ptr<Node> normal_, selected_, disabled_;
};

// An item made of two or three atlas frames (or image files when no such frame is loaded).
class MenuItemImage : public MenuItemSprite {
  public:
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     MenuItem::Callback callback = {});
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuItem::Callback callback);
    // Sprite from an atlas frame when one of that name is loaded, else from the image file.
    static Ptr<Sprite> spriteFor(const std::string& name);
    const char* className() const override { return "MenuItemImage"; }

  protected:
    friend struct Creation;
    MenuItemImage() = default;
};

}  // namespace engine
