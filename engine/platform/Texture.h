#pragma once
// A picture loaded once and drawn by many sprites. Without a renderer it still knows its size.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/platform/TextureHandle.h"

namespace engine {

class Texture : public Ref {
  public:
    // Takes the renderer's texture (empty when nothing can be drawn).
    static Ptr<Texture> create(TextureHandle texture, int width, int height, std::string name);

    const NativeTexture* native() const { return texture_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::string& name() const { return name_; }
    // Every pixel fully opaque: drawn at full opacity it needs no blending, which the software renderer
    // copies several times faster.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

  private:
    Texture() = default;
    TextureHandle texture_;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool opaque_ = false;
};

}  // namespace engine
