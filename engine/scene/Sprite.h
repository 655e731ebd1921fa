#pragma once
// A node that shows a sprite frame: an atlas frame or a whole image file.
#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite; the caller sets its frame later.
    static Ptr<Sprite> create();
    // From an image file through the texture cache. A missing file gives an empty sprite and one log line.
    static Ptr<Sprite> create(const std::string& file);
    // From a frame of a loaded atlas. A missing frame gives an empty sprite and one log line.
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static Ptr<Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame);

    bool init() override;
    SpriteFrame* displayFrame() const { return frame_.get(); }
    // Shows another frame; the content size follows the frame.
    void setDisplayFrame(Ptr<SpriteFrame> frame);
    // Looks the frame up in the sprite-frame cache; a missing name is logged and changes nothing.
    void setDisplayFrameName(const std::string& frameName);
    bool isFlipX() const { return flipX_; }
    void setFlipX(bool flip) { changeShown(flipX_, flip); }
    bool isFlipY() const { return flipY_; }
    void setFlipY(bool flip) { changeShown(flipY_, flip); }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* className() const override { return "Sprite"; }
    std::vector<ShownContent> shownContent() const override;

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    Sprite() = default;

  protected:
  private:
    Ptr<SpriteFrame> frame_;
    std::string missingName_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
