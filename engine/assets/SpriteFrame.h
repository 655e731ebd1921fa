#pragma once
// A rectangle of a texture, named in an atlas or covering a whole image file.
#include <string>

#include "engine/platform/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // rect is in texture pixels with the origin at the image's top-left corner.
    static Ptr<SpriteFrame> create(Texture* texture, Rect rect, std::string name) {
        Ptr<SpriteFrame> f(new SpriteFrame());
        f->texture_ = Ptr<Texture>(texture);
        f->rect_ = rect;
        f->name_ = std::move(name);
        return f;
    }
    Texture* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const std::string& name() const { return name_; }

  private:
    SpriteFrame() = default;
    Ptr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
