/*
 * Draws one sprite frame stretched to the node's content size. Factories that are given a picture
 * hand it to setDisplayFrame, the one place that sets frame_ and fits the node to it. When a
 * factory's lookup by file or frame name fails, the sprite still exists without a frame and keeps
 * the name in missingName_ for shownContent to report; draw() then does nothing.
 */
#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Ptr<Sprite> Sprite::create() {
    return makeInit<Sprite>();
}

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Sprite> sprite = create();
    if (!sprite) return nullptr;
    if (Ptr<Texture> texture = Director::instance().textureCache().addImage(file)) {
        sprite->setDisplayFrame(
            SpriteFrame::create(texture, Rect(0, 0, texture->size().width, texture->size().height), file));
    } else {
        sprite->missingName_ = file;
    }
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Ptr<Sprite> sprite = create();
    if (!sprite) return nullptr;
    if (Ptr<SpriteFrame> frame = Director::instance().spriteFrameCache().spriteFrameByName(frameName)) {
        sprite->setDisplayFrame(frame);
    } else {
        sprite->missingName_ = frameName;
    }
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame) {
    Ptr<Sprite> sprite = create();
    if (sprite && frame) sprite->setDisplayFrame(frame);
    return sprite;
}

void Sprite::setDisplayFrame(Ptr<SpriteFrame> frame) {
    // Compared before the assignment below, which would make the two equal.
    if (frame_ != frame) markSceneChanged();
    frame_ = frame;
    missingName_.clear();
    // Also replaces a size set by hand, even when the frame is the same as before.
    setContentSize(frame ? frame->sourceSize() : Size());
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
    if (Ptr<SpriteFrame> frame = Director::instance().spriteFrameCache().spriteFrameByName(frameName))
        setDisplayFrame(frame);
}

void Sprite::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (!frame_ || !frame_->texture()) return;
    if (!frame_->isTrimmed()) {
        renderer.drawTexture(*frame_->texture(), frame_->rect(), contentSize(), world, color(), opacity,
                             flipX_, flipY_);
        return;
    }
    // A trimmed frame draws only its drawn part, where it lay in the whole picture.
    const Size source = frame_->sourceSize();
    if (source.width <= 0 || source.height <= 0) return;
    // Content 200 wide for a source 100 wide gives sx = 2, so a part placed at 10 and 30 wide is
    // drawn at 20 and 60 wide.
    const float sx = contentSize().width / source.width, sy = contentSize().height / source.height;
    const Rect placed = frame_->placedRect(flipX_, flipY_);
    const Affine toPart{1, 0, 0, 1, placed.minX() * sx, placed.minY() * sy};
    renderer.drawTexture(*frame_->texture(), frame_->rect(),
                         {placed.size.width * sx, placed.size.height * sy}, world * toPart, color(), opacity,
                         flipX_, flipY_);
}

std::vector<ShownContent> Sprite::shownContent() const {
    if (frame_) return {{"frame", frame_->name()}};
    // An empty sprite made on purpose reports nothing, unlike one whose picture was not found.
    if (!missingName_.empty()) return {{"missing", missingName_}};
    return {};
}

}  // namespace engine
