#pragma once
// Shows a frame on a window's surface, scaled to fit and letterboxed, with bilinear filtering. Every window
// pixel comes from a mapping fixed for the whole frame, so scaling only the parts that changed gives the
// very pixels that scaling all of it would.
#include <SDL.h>

#include <vector>

#include "engine/platform/DirtyRegion.h"

namespace engine {

class WindowScaler {
  public:
    // Whether frames can be scaled into surfaces of this format (32-bit RGB, with or without alpha).
    static bool canWriteTo(const SDL_Surface* window);
    // Paints the bars black and scales the whole frame; the window area to update.
    SDL_Rect showAll(const SDL_Surface* frame, SDL_Surface* window);
    // Scales the window pixels that the frame's rectangles reach; the window areas to update.
    std::vector<SDL_Rect> show(const SDL_Surface* frame, SDL_Surface* window,
                               const std::vector<PixelRect>& frameRects);

  private:
    struct Tap {
        int near = 0, far = 0;
        uint32_t weight = 0;  // of far, out of 256
    };
    void prepare(int frameWidth, int frameHeight, int windowWidth, int windowHeight);
    void scale(const SDL_Surface* frame, SDL_Surface* window, const SDL_Rect& area) const;
    // The window columns (or rows) whose pixels read any of the frame's [from, to).
    static std::pair<int, int> reach(int from, int to, int frameLength, int boxLength);

    int frameWidth_ = 0, frameHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
    SDL_Rect box_{0, 0, 0, 0};
    std::vector<Tap> columns_, rows_;
};

}  // namespace engine
