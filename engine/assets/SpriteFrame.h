#pragma once
// A rectangle of a texture, named in an atlas or covering a whole image file.
#include <string>

#include "engine/platform/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // rect is in texture pixels with the origin at the image's top-left corner.
    static Ptr<SpriteFrame> create(Ptr<Texture> texture, Rect rect, std::string name) {
        Ptr<SpriteFrame> f(new SpriteFrame());
        f->texture_ = std::move(texture);
        f->rect_ = rect;
        f->sourceSize_ = rect.size;
        f->name_ = std::move(name);
        return f;
    }
    // A frame packed without its transparent border: rect holds only the drawn part, which lies at
    // trimOrigin (top-left origin) inside a picture of sourceSize. Sprites show it as the whole picture.
    static Ptr<SpriteFrame> createTrimmed(Ptr<Texture> texture, Rect rect, Vec2 trimOrigin, Size sourceSize,
                                          std::string name) {
        Ptr<SpriteFrame> f = create(std::move(texture), rect, std::move(name));
        f->trimOrigin_ = trimOrigin;
        f->sourceSize_ = sourceSize;
        return f;
    }
    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    const std::string& name() const { return name_; }
    // The untrimmed picture's size, which a sprite showing the frame takes as its content size.
    const Size& sourceSize() const { return sourceSize_; }
    bool isTrimmed() const {
        return trimOrigin_.x != 0 || trimOrigin_.y != 0 || sourceSize_.width != rect_.size.width ||
               sourceSize_.height != rect_.size.height;
    }
    // Where the drawn part lies in the untrimmed picture, in node points (origin bottom-left), mirrored
    // the way a flipped sprite shows it.
    Rect placedRect(bool flipX, bool flipY) const {
        float x = flipX ? sourceSize_.width - trimOrigin_.x - rect_.size.width : trimOrigin_.x;
        float y = flipY ? trimOrigin_.y : sourceSize_.height - trimOrigin_.y - rect_.size.height;
        return {x, y, rect_.size.width, rect_.size.height};
    }

  private:
    SpriteFrame() = default;
    Ptr<Texture> texture_;
    Rect rect_;
    Vec2 trimOrigin_;
    Size sourceSize_;
    std::string name_;
};

}  // namespace engine
