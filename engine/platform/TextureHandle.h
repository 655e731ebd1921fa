#pragma once
// A picture uploaded to the renderer. What it holds belongs to the back end; the engine only passes it on.
#include <memory>

namespace engine {

// Defined by the back end.
struct NativeTexture;

struct NativeTextureDeleter {
    // Frees the back end's texture.
    void operator()(NativeTexture* texture) const;
};

using TextureHandle = std::unique_ptr<NativeTexture, NativeTextureDeleter>;

}  // namespace engine
