// The page's canvas as the game's window: a WebGL context sized to the canvas's device pixels, and the
// page's touch, mouse and visibility events in the game's terms.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/web/WebNative.h"

namespace engine {
namespace {
constexpr const char* kCanvas = "#canvas";
constexpr long kNoFinger = -1;
// A wheel notch as browsers report it: 100 pixels or 3 lines; a page counts as one notch.
constexpr double kPixelsPerNotch = 100;
constexpr double kLinesPerNotch = 3;
}  // namespace

struct Display::Native {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    Renderer* renderer = nullptr;
    std::deque<DisplayEvent> pending;
    // The finger that is the touch; any other finger is ignored, as on the phone.
    long finger = kNoFinger;
    bool mouseDown = false;

    // Keeps the drawing buffer at the canvas's size on the screen times the device pixel ratio.
    void fitCanvas();
    // A point on the canvas in CSS pixels, in design points through the letterbox.
    Vec2 toDesign(double cssX, double cssY) const;
    void push(DisplayEvent::Kind kind, Vec2 point = {}, float steps = 0) {
        pending.push_back({kind, point, steps});
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onContextLost(int type, const void* reserved, void* self);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* self);
};

void Display::Native::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    Renderer::Native& n = renderer->native();
    if (width == n.outputWidth && height == n.outputHeight) return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    n.outputWidth = width;
    n.outputHeight = height;
}

Vec2 Display::Native::toDesign(double cssX, double cssY) const {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const Renderer::Native& n = renderer->native();
    const float px = static_cast<float>(cssX * n.outputWidth / std::max(cssWidth, 1.0));
    const float py = static_cast<float>(cssY * n.outputHeight / std::max(cssHeight, 1.0));
    const Rect box = renderer->letterbox();
    const Size design = renderer->designSize();
    const float dx = (px - box.minX()) * design.width / box.size.width;
    const float dy = (py - box.minY()) * design.height / box.size.height;
    return {dx, design.height - dy};
}

EM_BOOL Display::Native::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    Native& d = *static_cast<Native*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const Vec2 point = d.toDesign(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (d.finger != kNoFinger) continue;
            d.finger = t.identifier;
            d.push(DisplayEvent::Kind::PointerDown, point);
        } else if (t.identifier == d.finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                d.push(DisplayEvent::Kind::PointerMove, point);
            } else {
                d.finger = kNoFinger;
                d.push(DisplayEvent::Kind::PointerUp, point);
            }
        }
    }
    // Taken here, so the browser neither scrolls, zooms nor sends the same touch again as a mouse click.
    return EM_TRUE;
}

EM_BOOL Display::Native::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    Native& d = *static_cast<Native*>(self);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 point = d.toDesign(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        d.mouseDown = true;
        d.push(DisplayEvent::Kind::PointerDown, point);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && d.mouseDown) {
        d.mouseDown = false;
        d.push(DisplayEvent::Kind::PointerUp, point);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && d.mouseDown) {
        d.push(DisplayEvent::Kind::PointerMove, point);
    }
    return EM_TRUE;
}

EM_BOOL Display::Native::onWheel(int, const EmscriptenWheelEvent* event, void* self) {
    Native& d = *static_cast<Native*>(self);
    double notches = event->deltaY;
    if (event->deltaMode == DOM_DELTA_PIXEL)
        notches /= kPixelsPerNotch;
    else if (event->deltaMode == DOM_DELTA_LINE)
        notches /= kLinesPerNotch;
    // The page reports a roll towards the player as positive; the game counts a roll away as positive.
    const Vec2 point =
        d.toDesign(static_cast<double>(event->mouse.targetX), static_cast<double>(event->mouse.targetY));
    if (notches != 0) d.push(DisplayEvent::Kind::Wheel, point, static_cast<float>(-notches));
    // Taken here, so the page itself does not scroll under the game.
    return EM_TRUE;
}

EM_BOOL Display::Native::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    // A hidden page is the browser's way of sending an app to the background.
    static_cast<Native*>(self)->push(event->hidden ? DisplayEvent::Kind::Background
                                                   : DisplayEvent::Kind::Foreground);
    return EM_FALSE;
}

EM_BOOL Display::Native::onContextLost(int, const void*, void*) {
    // Taken here, which is what lets the browser give the context back; the game plays on meanwhile.
    logInfo(
        "WebGL: the browser took the drawing context away; the game plays on and draws again when it "
        "is back");
    return EM_TRUE;
}

EM_BOOL Display::Native::onContextRestored(int, const void*, void* self) {
    Native& d = *static_cast<Native*>(self);
    if (d.renderer->restoreContext()) {
        d.push(DisplayEvent::Kind::ContextRestored);
        return EM_TRUE;
    }
    // The last way back: the page starts again from its save, which holds every move already made.
    logError("WebGL: the page starts again from its save");
    EM_ASM(location.reload());
    return EM_TRUE;
}

Display::Display(std::unique_ptr<Native> native, std::unique_ptr<Renderer> renderer, Size frame)
    : native_(std::move(native)), renderer_(std::move(renderer)), frame_(frame) {}

Display::~Display() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    // Textures and buffers go with the renderer, before its context.
    renderer_.reset();
    if (native_->context) emscripten_webgl_destroy_context(native_->context);
}

std::unique_ptr<Display> Display::openWindow(const std::string&, Size frame) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    auto native = std::make_unique<Native>();
    native->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (native->context <= 0 ||
        emscripten_webgl_make_context_current(native->context) != EMSCRIPTEN_RESULT_SUCCESS) {
        logError("cannot draw on the page: the browser gives no WebGL context for the canvas");
        return nullptr;
    }
    auto rendererNative = std::make_unique<Renderer::Native>();
    if (!setUpRenderer(*rendererNative)) return nullptr;
    auto renderer = std::make_unique<Renderer>(std::move(rendererNative), frame);
    native->renderer = renderer.get();
    native->fitCanvas();
    Native* events = native.get();
    emscripten_set_touchstart_callback(kCanvas, events, EM_TRUE, Native::onTouch);
    emscripten_set_touchmove_callback(kCanvas, events, EM_TRUE, Native::onTouch);
    emscripten_set_touchend_callback(kCanvas, events, EM_TRUE, Native::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, events, EM_TRUE, Native::onTouch);
    emscripten_set_mousedown_callback(kCanvas, events, EM_TRUE, Native::onMouse);
    emscripten_set_mousemove_callback(kCanvas, events, EM_TRUE, Native::onMouse);
    emscripten_set_mouseup_callback(kCanvas, events, EM_TRUE, Native::onMouse);
    emscripten_set_wheel_callback(kCanvas, events, EM_TRUE, Native::onWheel);
    emscripten_set_visibilitychange_callback(events, EM_FALSE, Native::onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, events, EM_TRUE, Native::onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, events, EM_TRUE, Native::onContextRestored);
    return std::unique_ptr<Display>(new Display(std::move(native), std::move(renderer), frame));
}

std::unique_ptr<Display> Display::openOffscreen(Size) {
    logError("the browser build draws only on the page's canvas; there is no off-screen frame");
    return nullptr;
}

bool Display::pollEvent(DisplayEvent& out) {
    if (native_->pending.empty()) {
        // Once a frame, when its events are all taken: the window may have turned or changed size.
        native_->fitCanvas();
        return false;
    }
    out = native_->pending.front();
    native_->pending.pop_front();
    return true;
}

}  // namespace engine
