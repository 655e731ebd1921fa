#pragma once
// The SDL objects behind the engine's platform faces; seen only inside the SDL back end.
#include <SDL.h>

#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/TextureHandle.h"
#include "engine/platform/sdl/RetainedFrame.h"
#include "engine/platform/sdl/WindowScaler.h"

namespace engine {

struct NativeTexture {
    SDL_Texture* texture = nullptr;
};

struct Renderer::Native {
    SDL_Renderer* renderer = nullptr;
    // With a frame texture the frame is composed off-screen first and a window letterboxes it afterwards;
    // without it the renderer's own output is the frame (the off-screen surface).
    bool offscreenFrame = false;
    SDL_Texture* frame = nullptr;
    // Without a GPU the renderer draws into a surface of its own, and the frame's changed parts are scaled
    // into this window's surface by the engine; null when SDL presents the frame itself.
    SDL_Window* window = nullptr;
    SDL_Surface* frameSurface = nullptr;
    WindowScaler scaler;
    // The window surface last shown on and its size: a new one is shown whole.
    const SDL_Surface* shownOn = nullptr;
    int shownWidth = 0, shownHeight = 0;
    RetainedFrame retained;
};

// The size of what the frame is shown on, in pixels: the window's surface, else the renderer's output.
void outputSize(const Renderer::Native& native, int& width, int& height);

// A 32-bit ARGB surface over the image's own pixels (no copy); the caller frees it, the image outlives it.
SDL_Surface* wrapImage(const Image& image);
// The surface's pixels as an image, converted when it is in another format.
Image imageOfSurface(SDL_Surface* surface);

}  // namespace engine
