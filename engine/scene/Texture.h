#pragma once
// A picture loaded once and drawn by many sprites. Without a renderer it still knows its size.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Texture;

namespace engine {

class Texture : public Ref {
  public:
    // Takes ownership of the SDL texture (may be null when nothing can be drawn).
    static Ptr<Texture> create(SDL_Texture* texture, int width, int height, std::string name);
    ~Texture() override;

    SDL_Texture* sdlTexture() const { return texture_; }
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
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool opaque_ = false;
};

}  // namespace engine
