#pragma once
// A 640 x 1136 off-screen frame installed as the director's renderer, for tests that look at pixels.
#include <memory>
#include <optional>

#include "engine/platform/Display.h"
#include "engine/scene/Director.h"

class SoftwareCanvas {
  public:
    SoftwareCanvas() : display_(engine::Display::openOffscreen({640, 1136})) {
        if (display_) engine::Director::instance().setRenderer(&display_->renderer());
    }
    ~SoftwareCanvas() { engine::Director::instance().setRenderer(nullptr); }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return display_ != nullptr; }
    engine::Renderer& renderer() { return display_->renderer(); }
    // Draws the running scene into the frame.
    void draw() {
        engine::Director::instance().drawScene();
        frame_ = display_->renderer().readFrame();
    }
    // The pixel at a design point (origin bottom-left, y up) of the last drawn frame.
    engine::Color4B pixel(int x, int y) const {
        uint32_t value = frame_ ? frame_->at(x, 1136 - 1 - y) : 0;
        return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24)};
    }

  private:
    std::unique_ptr<engine::Display> display_;
    std::optional<engine::Image> frame_;
};
