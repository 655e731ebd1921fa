#pragma once
// Image files loaded once per name and shared by every sprite that shows them.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"

namespace engine {

class Renderer;

class TextureCache {
  public:
    // Images become textures of this renderer; without one they only know their size.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // The texture of an image file found through the search paths, or null (logged once) when missing. On
    // the page, a file still on its way is a texture of its size at once, drawing nothing until it is there.
    Ptr<Texture> addImage(const std::string& file);
    // Loads a file by its full path, without the search paths. A PNG is decoded on another thread while the
    // caller goes on building its screen; the first drawing of it waits for the pixels.
    Ptr<Texture> addImageFullPath(const std::string& fullPath, const std::string& key);
    // Starts decoding an image a coming screen will show and keeps it, so that screen's first frame finds
    // the pixels ready instead of waiting for them.
    void prefetch(const std::string& file);
    // Whether an image file is loaded or on its way, by the name it was asked for.
    bool isLoaded(const std::string& file) const { return textures_.count(file) > 0; }
    // Hands the renderer every picture whose pixels have arrived from their decoding thread, so no frame that
    // draws it waits; cheap when none is pending. Called once a frame, before drawing.
    void settleArrived();
    // After the renderer lost its drawing context and got it back: every cached picture is read from its
    // file and uploaded again into the same texture, so no copy of the pixels is kept meanwhile.
    void reloadFiles();
    // Whether pictures are still decoding aside (not yet handed over), for tests and benchmarks.
    bool decodingAside() const { return !arriving_.empty(); }
    // How many pictures whose files are there are still being decoded by a decoder that draws nothing of
    // them meanwhile (the page's browser): the page shows no first frame before they are in.
    int picturesDecoding() const;
    // Whether the picture of that file is loaded but its pixels are still on their way from such a decoder,
    // so a screen that shows it waits as for a file still arriving.
    bool isDecoding(const std::string& fullPath) const;
    void removeAll() {
        textures_.clear();
        paths_.clear();
        arriving_.clear();
    }
    void removeUnused();
    // Drops a picture no sprite shows any more, so its memory serves the next screen's pictures (one still
    // decoding goes once its pixels are written); one still shown or never loaded stays as it is. A later
    // use loads it again.
    void release(const std::string& file);
    // The references the cache itself holds on a loaded picture: its entry, and its arrival while decoding.
    int ownReferences(const Texture& texture) const;

  private:
    // A picture whose file is still on its way, where the back end can make it at its size now and fill it
    // once the file is there and decoded; null otherwise (the desktop, where nothing is on its way).
    Ptr<Texture> addArriving(const std::string& file);
    Ptr<Texture> decodeAside(std::unique_ptr<PngFile> png, const std::string& fullPath,
                             const std::string& key);

    struct Arriving {
        Ptr<Texture> texture;
        std::function<bool()> arrived;
        std::string fullPath;
        bool drawsMeanwhile;  // decoded where a first drawing waits for it (the desktop), not by the browser
    };

    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, Ptr<Texture>> textures_;
    std::unordered_map<std::string, std::string> paths_;  // each cached picture's file, by its name
    std::vector<Arriving> arriving_;  // pictures decoding aside, until their pixels are handed over
};

}  // namespace engine
