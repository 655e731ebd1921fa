/*
 * Turns a percentage into the part of a sprite that shows. The setters keep the inputs, and each
 * draw works the span out afresh through progressBarFraction, one axis at a time, then maps it to
 * pixels of the sprite's current frame. visibleRect uses the same fractions, so it agrees with the
 * drawing except that it ignores trimmed borders. The sprite is a source of the frame and its
 * flips; colour, opacity and size come from the timer.
 */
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
    // At rate 0.5 and progress 0.2 the length is 0.5 * 0.2 + 0.5 = 0.6: the share the rate leaves
    // out stays uncovered throughout.
    float length = std::clamp(rate, 0.0f, 1.0f) * progress + (1 - std::clamp(rate, 0.0f, 1.0f));
    float centre = std::clamp(midpoint, 0.0f, 1.0f);
    float low = centre - length / 2, high = centre + length / 2;
    // The length is at most 1, so a span pushed in from one edge still fits before the other. With
    // midpoint 0 and length 0.25, -0.125..0.125 becomes 0..0.25.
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
    // Copied once: a later frame change in the sprite leaves this size alone, and draw() stretches
    // the new picture to it.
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
    // The shown part in the picture's pixels, clipped to the drawn part of a trimmed frame; a flipped
    // sprite shows the mirrored part of its frame.
    const Size source = frame->sourceSize();
    const Rect placed = frame->placedRect(sprite_->isFlipX(), sprite_->isFlipY());
    const float x0 = std::max(part.minX() * source.width, placed.minX());
    const float x1 = std::min(part.maxX() * source.width, placed.maxX());
    const float y0 = std::max(part.minY() * source.height, placed.minY());
    const float y1 = std::min(part.maxY() * source.height, placed.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    const Rect& rect = frame->rect();
    // Texture rows run downwards while node coordinates run up, so an unflipped y counts from the
    // top edge. A mirrored x counts from the right: with the frame placed at 10..50 and 10..20
    // showing, it starts at 50 - 20 = 30.
    const float srcX = sprite_->isFlipX() ? placed.maxX() - x1 : x0 - placed.minX();
    const float srcY = sprite_->isFlipY() ? y0 - placed.minY() : placed.maxY() - y1;
    Rect src(rect.minX() + srcX, rect.minY() + srcY, x1 - x0, y1 - y0);
    Size s = contentSize();
    const float sx = source.width > 0 ? s.width / source.width : 0;
    const float sy = source.height > 0 ? s.height / source.height : 0;
    Affine toPart{1, 0, 0, 1, x0 * sx, y0 * sy};
    renderer.drawTexture(*frame->texture(), src, {(x1 - x0) * sx, (y1 - y0) * sy}, world * toPart, color(),
                         opacity, sprite_->isFlipX(), sprite_->isFlipY());
}

std::vector<ShownContent> ProgressTimer::shownContent() const {
    char text[32];
    std::snprintf(text, sizeof text, "%g", percentage_);
    return {{"percentage", text, true}};
}

}  // namespace engine
