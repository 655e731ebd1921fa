#pragma once
// Draws textures and filled quads given in design points (origin bottom-left, y up) into a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"

namespace engine {

struct FrameCall;
struct PixelRect;

class Renderer {
  public:
    // Made by the back end for its display.
    struct Native;
    Renderer(std::unique_ptr<Native> native, Size designSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Native& native() const { return *native_; }
    Size designSize() const { return design_; }
    void setDesignSize(Size size);

    // Turns a picture into a texture this renderer can draw; null, logged, when it cannot.
    Ptr<Texture> createTexture(const Image& image, const std::string& name);
    // A texture of that size whose pixels are written in place: pixels points at its rows of 0xAARRGGBB
    // words, pitch bytes apart, which any one thread may fill until finishPixels. Null, logged, when the
    // renderer cannot give one.
    Ptr<Texture> createWritableTexture(int width, int height, const std::string& name, uint32_t*& pixels,
                                       int& pitch);
    // The pixels of a writable texture are all written; it can be drawn from now on.
    void finishPixels(Texture& texture);
    // A texture of a picture file that the back end's own decoder reads aside (the page's: the browser's,
    // off the page's thread): its size comes from the file's header at once, its pixels later, and nothing
    // of it is drawn until they are there. arrived then tells when they are (or the file proved damaged,
    // logged). Null where the back end has no decoder of its own (the desktop decodes aside itself) or the
    // header is not one it reads.
    Ptr<Texture> createTextureDecodedAside(const std::string& fullPath, const std::string& name,
                                           std::function<bool()>& arrived);

    void beginFrame(Color4B clearColor);
    // The frame's draw calls are all made: the frame is complete from here on. Where the frame is kept
    // from one drawing to the next, only the pixels under calls that differ from the last frame's are
    // drawn again, each as a whole redraw would make it.
    void endFrame();
    // The frame's pixels were lost or must all be drawn and shown again (uncovered, resized).
    void invalidate();
    // How many pixels of the frame the last endFrame drew, for benchmarks and tests.
    int64_t redrawnPixels() const;
    // Shows the frame: a window scales it to fit, letterboxed, and presents it.
    void presentFrame();
    // Where the design area sits in the output, in output pixels.
    Rect letterbox() const;
    // Output pixels per design point where text is drawn straight onto the output (the page's canvas at its
    // device pixels), so labels rasterise sharp at that scale; 1 where the frame is drawn at the design size
    // and scaled afterwards.
    float textScale() const;

    // src is in texture pixels, origin top-left; the quad is (0,0)-(size) in node space under world.
    void drawTexture(const Texture& texture, const Rect& src, Size size, const Affine& world, Color3B color,
                     float opacity, bool flipX, bool flipY);
    void fillQuad(Size size, const Affine& world, Color4B color, float opacity);
    // Clips drawing to a rectangle in world points until the matching popClip.
    void pushClip(const Rect& worldRect);
    void popClip();

    // Renders nothing itself: reads the current frame; nothing, logged, when it cannot be read.
    std::optional<Image> readFrame() const;
    // Draw calls since beginFrame, for benchmarks.
    int drawCalls() const { return drawCalls_; }

    // While rehearsing, the page's renderer draws nothing: a frame drawn then only notes whether it would
    // show a picture whose file is there but whose pixels the browser is still decoding, so the page can
    // keep the last frame on screen a moment instead of showing the picture missing. The desktop never
    // rehearses (its first drawing of a picture waits for its pixels).
    void setRehearsing(bool rehearsing) {
        rehearsing_ = rehearsing;
        if (rehearsing) rehearsalMetDecoding_ = false;
    }
    bool rehearsalMetDecoding() const { return rehearsalMetDecoding_; }

    // Only the page's renderer loses its drawing context (a phone may take its WebGL away). Once the context
    // is back, this makes the renderer's own drawing objects again and leaves every texture made before
    // blank until its owner makes it again: the picture cache from its files, a label from its text. False,
    // logged, when the new context cannot be set up.
    bool restoreContext();
    // Counts the contexts restored: what was drawn for an older one (a label's text) is drawn again.
    int contextGeneration() const { return contextGeneration_; }

  private:
    Affine toScreen(const Affine& world) const;
    // Whether any of the quad (0,0)-(size) under the screen transform lies inside the clip or the frame:
    // what lies wholly outside is not sent to the back end at all (a long list's rows out of sight).
    bool showsInside(const Affine& screen, Size size) const;
    // The page's GL scissor follows the clip stack at once.
    void applyClip();
    // A call under the current clip, and that call recorded with the pixels it may touch.
    FrameCall startCall() const;
    void finishCall(FrameCall& call, const PixelRect& bounds);

    std::unique_ptr<Native> native_;
    Size design_;
    std::vector<Rect> clips_;  // in frame pixels, y down
    int drawCalls_ = 0;
    int contextGeneration_ = 0;
    bool rehearsing_ = false;
    bool rehearsalMetDecoding_ = false;
};

}  // namespace engine
