/*
 * Builds a texture around the renderer handle it takes over, keeping the size and name as given.
 */
#include "engine/platform/Texture.h"

namespace engine {

Ptr<Texture> Texture::create(TextureHandle texture, int width, int height, std::string name) {
    Ptr<Texture> t(new Texture());
    t->texture_ = std::move(texture);
    t->width_ = width;
    t->height_ = height;
    t->name_ = std::move(name);
    return t;
}

}  // namespace engine
