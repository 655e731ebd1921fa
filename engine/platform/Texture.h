#pragma once
// A picture loaded once and drawn by many sprites. Without a renderer it still knows its size.
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/platform/TextureHandle.h"

namespace engine {

class Texture : public Ref {
  public:
    // Takes the renderer's texture (empty when nothing can be drawn).
    static Ptr<Texture> create(TextureHandle texture, int width, int height, std::string name);
    // Pixels still being written are waited for before the memory they go to is freed.
    ~Texture() override { settle_ = nullptr; }
    // The pixels are still on their way (written on another thread): the first use of the texture runs
    // settle first, which waits for them.
    void settleBeforeUse(std::function<void(Texture&)> settle) { settle_ = std::move(settle); }
    // Drops the renderer's texture: nothing of it is drawn (its pixels never came).
    void discard() { texture_.reset(); }
    // Takes over the renderer's texture of the same picture made again (after the renderer lost its
    // context), so every sprite that shows this one shows it.
    void takePixelsOf(Texture& remade) {
        settle();  // pixels still being written into the old texture's memory are waited for
        texture_ = std::move(remade.texture_);
        opaque_ = remade.opaque_;
    }

    const NativeTexture* native() const {
        settle();
        return texture_.get();
    }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::string& name() const { return name_; }
    // Every pixel fully opaque: drawn at full opacity it needs no blending, which the software renderer
    // copies several times faster.
    bool isOpaque() const {
        settle();
        return opaque_;
    }
    void setOpaque(bool opaque) { opaque_ = opaque; }

  private:
    Texture() = default;
    void settle() const {
        if (!settle_) return;
        std::function<void(Texture&)> settle = std::move(settle_);
        settle_ = nullptr;
        settle(const_cast<Texture&>(*this));
    }
    mutable std::function<void(Texture&)> settle_;
    TextureHandle texture_;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool opaque_ = false;
};

}  // namespace engine
