/*
 * Pairs an SDL texture with its size and name in one counted object, which destroys the SDL
 * texture when it dies.
 */
#include "engine/scene/Texture.h"

#include <SDL.h>

namespace engine {

Ptr<Texture> Texture::create(SDL_Texture* texture, int width, int height, std::string name) {
    Ptr<Texture> t(new Texture());
    t->texture_ = texture;
    t->width_ = width;
    t->height_ = height;
    t->name_ = std::move(name);
    return t;
}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

}  // namespace engine
