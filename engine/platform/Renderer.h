#pragma once
// Draws textures and filled quads given in design points (origin bottom-left, y up) on an SDL renderer.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer {
  public:
    // Draws into the given SDL renderer; the design area is designSize points. With frameTexture the frame
    // is composed off-screen first (a window letterboxes it afterwards); without it the renderer's own
    // output is the frame (the headless surface).
    Renderer(SDL_Renderer* renderer, Size designSize, bool offscreenFrame);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    Size designSize() const { return design_; }
    void setDesignSize(Size size);

    // Turns a loaded image into a texture this renderer can draw.
    Ptr<Texture> createTexture(SDL_Surface* surface, const std::string& name);

    void beginFrame(Color4B clearColor);
    // Copies an off-screen frame to the output, scaled to fit and letterboxed, and presents it.
    void presentFrame();
    // Where the design area sits in the output, in output pixels.
    Rect letterbox() const;

    // src is in texture pixels, origin top-left; the quad is (0,0)-(size) in node space under world.
    void drawTexture(const Texture& texture, const Rect& src, Size size, const Affine& world, Color3B color,
                     float opacity, bool flipX, bool flipY);
    void fillQuad(Size size, const Affine& world, Color4B color, float opacity);
    // Clips drawing to a rectangle in world points until the matching popClip.
    void pushClip(const Rect& worldRect);
    void popClip();

    // Renders nothing itself: reads the current frame as an RGBA surface (caller frees it).
    SDL_Surface* readFrame() const;
    // Draw calls since beginFrame, for benchmarks.
    int drawCalls() const { return drawCalls_; }

  private:
    Affine toScreen(const Affine& world) const;
    void applyClip();

    SDL_Renderer* renderer_;
    Size design_;
    bool offscreen_;
    SDL_Texture* frame_ = nullptr;
    std::vector<Rect> clips_;  // in frame pixels, y down
    int drawCalls_ = 0;
};

}  // namespace engine
