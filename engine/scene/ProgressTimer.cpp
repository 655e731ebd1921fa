#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"

namespace engine {
namespace {

// The uncovered span [low, high] of one axis: its length grows with the progress, centred on the midpoint
// and pushed back inside 0..1 where it would stick out.
std::pair<float, float> axisSpan(float midpoint, float rate, float progress) {
    float length = std::clamp(rate, 0.0f, 1.0f) * progress + (1 - std::clamp(rate, 0.0f, 1.0f));
    float centre = std::clamp(midpoint, 0.0f, 1.0f);
    float low = centre - length / 2, high = centre + length / 2;
    if (low < 0) high -= low, low = 0;
    if (high > 1) low -= high - 1, high = 1;
    return {std::max(low, 0.0f), high};
}

}  // namespace

Rect progressBarFraction(Vec2 midpoint, Vec2 barChangeRate, float percentage) {
    float progress = std::clamp(percentage, 0.0f, 100.0f) / 100;
    auto [x0, x1] = axisSpan(midpoint.x, barChangeRate.x, progress);
    auto [y0, y1] = axisSpan(midpoint.y, barChangeRate.y, progress);
    return {x0, y0, x1 - x0, y1 - y0};
}

Ptr<ProgressTimer> ProgressTimer::create(Ptr<Sprite> sprite) {
    return makeInit<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Ptr<Sprite> sprite) {
    setAnchorPoint({0.5f, 0.5f});
    if (!sprite) logWarningOnce("a progress bar was made without a sprite; it shows nothing");
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    changeShown(percentage_, std::clamp(percentage, 0.0f, 100.0f));
}

Rect ProgressTimer::visibleRect() const {
    Rect f = progressBarFraction(midpoint_, barChangeRate_, percentage_);
    Size s = contentSize();
    return {f.minX() * s.width, f.minY() * s.height, f.size.width * s.width, f.size.height * s.height};
}

void ProgressTimer::draw(Renderer& renderer, const Affine& world, float opacity) {
    SpriteFrame* frame = sprite_ ? sprite_->displayFrame() : nullptr;
    if (!frame || !frame->texture()) return;
    Rect part = progressBarFraction(midpoint_, barChangeRate_, percentage_);
    if (part.size.width <= 0 || part.size.height <= 0) return;
    // A flipped sprite shows the mirrored part of its frame.
    float u0 = sprite_->isFlipX() ? 1 - part.maxX() : part.minX();
    float v0 = sprite_->isFlipY() ? part.minY() : 1 - part.maxY();
    const Rect& source = frame->rect();
    Rect src(source.minX() + u0 * source.size.width, source.minY() + v0 * source.size.height,
             part.size.width * source.size.width, part.size.height * source.size.height);
    Size s = contentSize();
    Affine toPart{1, 0, 0, 1, part.minX() * s.width, part.minY() * s.height};
    renderer.drawTexture(*frame->texture(), src, {part.size.width * s.width, part.size.height * s.height},
                         world * toPart, color(), opacity, sprite_->isFlipX(), sprite_->isFlipY());
}

std::vector<ShownContent> ProgressTimer::shownContent() const {
    char text[32];
    std::snprintf(text, sizeof text, "%g", percentage_);
    return {{"percentage", text, true}};
}

}  // namespace engine
