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

Ptr<Texture> Texture::createPending(int width, int height, std::string name,
                                    std::function<void(Texture&)> settle) {
    Ptr<Texture> t = create({}, width, height, std::move(name));
    t->settle_ = std::move(settle);
    return t;
}

void Texture::adopt(Texture& made) {
    texture_ = std::move(made.texture_);
    opaque_ = made.opaque_;
}

}  // namespace engine
