#pragma once
// Where frames are shown and where the player's input comes from: a desktop window, or an off-screen
// surface for headless runs and the phone shell.
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/platform/Renderer.h"

namespace engine {

// What the platform tells the game, already in design points. Exposed: the window's picture was lost
// (uncovered, resized) and the frame must be shown again. Wheel: the mouse wheel turned by steps notches
// (positive: rolled away from the player) with the pointer at point. ContextRestored: the renderer's drawing
// context was taken away and is back (the page's WebGL), its own objects made again; the pictures must be
// uploaded again.
struct DisplayEvent {
    enum class Kind {
        Quit,
        Background,
        Foreground,
        PointerDown,
        PointerMove,
        PointerUp,
        Exposed,
        Wheel,
        ContextRestored
    };
    Kind kind = Kind::Quit;
    Vec2 point;
    float steps = 0;
};

class Display {
  public:
    // A resizable window showing a frame of the given size scaled to fit the screen; null, logged, when
    // there is no window system. It draws with the GPU when there is one, else with SDL's own software
    // renderer, which beats a GL that the CPU emulates.
    static std::unique_ptr<Display> openWindow(const std::string& title, Size frame);
    // A frame of the given size drawn in memory only; null, logged, when it cannot be made.
    static std::unique_ptr<Display> openOffscreen(Size frame);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Renderer& renderer() { return *renderer_; }
    Size frameSize() const { return frame_; }
    // Takes the next pending event; false when there is none.
    bool pollEvent(DisplayEvent& event);
    // Tells the player something the game cannot go on without, in a message box over the window, and
    // waits until it is closed; false when there is no window to show it over.
    bool showError(const std::string& title, const std::string& text);

  private:
    struct Native;
    Display(std::unique_ptr<Native> native, std::unique_ptr<Renderer> renderer, Size frame);

    std::unique_ptr<Native> native_;
    std::unique_ptr<Renderer> renderer_;
    Size frame_;
};

}  // namespace engine
