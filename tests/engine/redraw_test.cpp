// A frame drawn again only where it changed must come out pixel for pixel as the whole frame drawn afresh:
// nodes moving, fading, turning, pulsing, skewed, scrolled in a clip, swapped, hidden, added and removed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SoftwareCanvas.h"
#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The size of the drawn frame in pixels, which the whole-frame counts below are worked out from.
constexpr int kFrameW = 640, kFrameH = 1136;

// A picture with a gradient, a clear margin and half-clear stripes, so blending and misplacement show.
Image picture(int w, int h, uint32_t tint, bool opaque) {
    Image image = Image::filled(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A picture that is not opaque gets a clear border two pixels wide.
            const bool margin = !opaque && (x < 2 || y < 2 || x >= w - 2 || y >= h - 2);
            // The stripes are four pixels wide: x 4 to 7 is solid, x 8 to 11 half clear. The
            // condition groups as (opaque or odd stripe), so an opaque picture has no half-clear
            // ones.
            const uint32_t alpha = margin ? 0 : (opaque || (x / 4) % 2 ? 0xff : 0x80);
            // Green grows with x and blue with y, so a part drawn one step off shows up as other
            // colours. Both stay below 255 because x < w and y < h, and so neither spills into the
            // next byte.
            const uint32_t shade =
                static_cast<uint32_t>((x * 255) / w) << 8 | static_cast<uint32_t>((y * 255) / h);
            image.at(x, y) = alpha << 24 | (tint & 0xff0000) | shade;
        }
    return image;
}

// Describes the first pixel that differs, going row by row from the top, or returns an empty
// string when the images match. Both must have the same size, as partial is read at the positions
// of whole.
std::string firstDifference(const Image& partial, const Image& whole) {
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x)
            if (partial.at(x, y) != whole.at(x, y)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << " from the top): redrawn part 0x" << std::hex
                    << partial.at(x, y) << ", whole frame 0x" << whole.at(x, y);
                return out.str();
            }
    return "";
}

class Redraw : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(canvas_.ok());
        wall_ = texture(picture(kFrameW, kFrameH, 0x400000, true), "wall");
        card_ = texture(picture(60, 40, 0xc00000, false), "card");
        // An odd width and height put the edges of the picture half way between pixels when its
        // centre is on a whole point.
        badge_ = texture(picture(33, 47, 0x800000, false), "badge");
    }
    void TearDown() override {
        // The textures come from the canvas's renderer. The canvas is a plain member and is
        // destroyed after TearDown, so letting them go here keeps them from outliving it.
        wall_ = card_ = badge_ = nullptr;
        EngineFixture::TearDown();
    }
    Ptr<Texture> texture(const Image& image, const std::string& name) {
        return canvas_.renderer().createTexture(image, name);
    }
    // Shows the whole texture as one sprite, placed by its centre. The parent becomes an owner as
    // well, so a caller that needs no handle can ignore the result.
    Ptr<Sprite> sprite(const Ptr<Texture>& texture, Vec2 at, Node* parent) {
        Ptr<Sprite> s = Sprite::createWithSpriteFrame(SpriteFrame::create(
            texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            texture->name()));
        s->setPosition(at);
        parent->addChild(s);
        return s;
    }
    // The frame as drawn after the last one, and the same frame drawn whole; the pixels the first redrew.
    int64_t expectLikeWholeFrame(const std::string& when) {
        // The order matters: the part is drawn and its pixel count read before invalidate() and
        // the second draw, which would replace both the frame and the count.
        std::optional<Image> partial = drawn();
        const int64_t redrawn = canvas_.renderer().redrawnPixels();
        canvas_.renderer().invalidate();
        std::optional<Image> whole = drawn();
        EXPECT_TRUE(partial && whole);
        if (partial && whole) {
            EXPECT_EQ(firstDifference(*partial, *whole), "") << when;
        }
        return redrawn;
    }
    std::optional<Image> drawn() {
        Director::instance().drawScene();
        return canvas_.renderer().readFrame();
    }

    SoftwareCanvas canvas_;
    Ptr<Texture> wall_, card_, badge_;
};

TEST_F(Redraw, ChangedParts_MatchTheWholeFrameAtEveryFrame) {
    sprite(wall_, {320, 568}, scene());
    Ptr<Sprite> mover = sprite(card_, {100.3f, 200.6f}, scene());
    Ptr<Sprite> fader = sprite(card_, {400, 300}, scene());
    Ptr<Sprite> turner = sprite(badge_, {500, 700}, scene());
    Ptr<Sprite> pulser = sprite(card_, {200, 900}, scene());
    // Scaled unevenly under a turning child: drawn as a skewed mesh.
    Ptr<Node> squash = Node::create();
    squash->setPosition(320, 500);
    squash->setScaleX(1.6f);
    squash->setScaleY(0.6f);
    scene()->addChild(squash);
    Ptr<Sprite> skewed = sprite(badge_, {0, 0}, squash.get());
    // It is see-through, so the wall under it has to be drawn again wherever it moves. Blending it
    // over the last frame's pixels would tint them twice.
    Ptr<LayerColor> veil = LayerColor::create({20, 200, 90, 120}, 150, 80);
    veil->setPosition(30, 1000);
    scene()->addChild(veil);
    // A list scrolling under its clip, its rows drawn over the wall behind.
    Ptr<Node> rows = Node::create();
    rows->setContentSize({200, 600});
    for (int i = 0; i < 10; ++i)
        sprite(i % 2 ? card_ : badge_, {100, 30.0f + 60.0f * static_cast<float>(i)}, rows.get());
    // The rows are 600 high and the view 250, so an offset of 250 - 600 = -350 brings the top of
    // the rows to the top of the view. The scrolling below starts from there.
    Ptr<ScrollView> list = ScrollView::create({200, 250}, rows);
    list->setPosition(420, 820);
    list->setDirection(ScrollDirection::Vertical);
    scene()->addChild(list);
    // Still pictures, scaled, turned and skewed, that small movers cross: each is drawn again in part.
    sprite(card_, {150, 420}, scene())->setScale(2.37f);
    sprite(card_, {150, 620}, scene())->setRotation(33);
    Ptr<Node> slant = Node::create();
    slant->setPosition(150, 780);
    slant->setScaleX(1.3f);
    slant->setScaleY(0.8f);
    scene()->addChild(slant);
    sprite(card_, {0, 0}, slant.get())->setRotation(-25);
    std::vector<Ptr<Sprite>> crossers;
    // These are the heights of the three still pictures at x 150. The small sprites start at x 60
    // and move right at 3.1 points a frame, so they pass over them around frame 29.
    for (float y : {420.0f, 620.0f, 780.0f}) {
        crossers.push_back(sprite(badge_, {60, y}, scene()));
        crossers.back()->setScale(0.3f);
    }
    Ptr<Sprite> goner = sprite(badge_, {60, 60}, scene());
    Ptr<Sprite> blinker = sprite(card_, {600, 1100}, scene());
    Ptr<Sprite> swapped = sprite(card_, {320, 100}, scene());

    // One or two changes a frame, as a resting screen makes them, so most frames redraw small parts.
    const std::vector<std::function<void(int)>> changes = {
        [&](int f) {
            // The state is worked out from the frame number and not added to the last one, so a
            // node that rested for some frames jumps by several steps at once. Fractional steps
            // keep its edges between pixels.
            mover->setPosition(100.3f + 3.7f * static_cast<float>(f), 200.6f + 1.9f * static_cast<float>(f));
        },
        [&](int f) { fader->setOpacity(static_cast<uint8_t>(255 - 4 * f)); },
        [&](int f) { turner->setRotation(7.5f * static_cast<float>(f)); },
        [&](int f) { pulser->setScale(1.0f + 0.011f * static_cast<float>(f)); },
        [&](int f) { skewed->setRotation(-4.0f * static_cast<float>(f)); },
        [&](int f) { veil->setPosition(30, 1000 - 1.3f * static_cast<float>(f)); },
        [&](int f) {
            list->setContentOffset({0, -350.0f + 5.3f * static_cast<float>(f)});
        },
        [&](int f) {
            // Only x changes, so each one stays level with the picture it crosses.
            for (const Ptr<Sprite>& crosser : crossers)
                crosser->setPosition(60 + 3.1f * static_cast<float>(f), crosser->position().y);
        },
        [&](int f) { blinker->setVisible(f % 2 == 0); },
    };
    // There is no earlier frame to build on yet, so this one is not counted among the partial
    // frames.
    expectLikeWholeFrame("the first frame");
    int partialFrames = 0;
    for (int frame = 1; frame <= 90; ++frame) {
        // Frames take the nine changes in turn, and each fourth frame adds a second one picked by
        // frame / 4. Frame 8, for example, blinks the blinker (8 % 9 = 8) and turns the turner (8
        // / 4 = 2). When both picks agree, as at frame 36, the same state is just set twice.
        changes[static_cast<size_t>(frame) % changes.size()](frame);
        if (frame % 4 == 0) changes[static_cast<size_t>(frame / 4) % changes.size()](frame);
        // These happen once each, on top of the changes in turn: a node leaves, a new one appears,
        // and one sprite takes a smaller picture from another texture and is later mirrored.
        if (frame == 10) goner->removeFromParent();
        if (frame == 20) sprite(badge_, {250, 640}, scene())->setOpacity(200);
        if (frame == 30)
            swapped->setDisplayFrame(SpriteFrame::create(badge_, Rect(3, 5, 20, 30), "badge part"));
        if (frame == 40) swapped->setFlipX(true);
        // A frame counts as partial when it redraws less than a quarter of its 640 * 1136 = 727040
        // pixels, that is fewer than 181760.
        if (expectLikeWholeFrame("frame " + std::to_string(frame)) < int64_t{kFrameW} * kFrameH / 4)
            ++partialFrames;
        // Ends at the first frame that differs, so that its message is not buried under those of
        // the frames after it.
        if (HasFailure()) return;
    }
    EXPECT_GT(partialFrames, 60) << "most frames redraw a small part";
}

TEST_F(Redraw, OnlyWhatChanged_IsDrawnAgain) {
    sprite(wall_, {320, 568}, scene());
    Ptr<Sprite> mover = sprite(card_, {100, 200}, scene());
    sprite(badge_, {500, 900}, scene());
    drawn();
    EXPECT_EQ(canvas_.renderer().redrawnPixels(), int64_t{kFrameW} * kFrameH)
        << "the first frame is drawn whole";

    drawn();
    // Nothing moved since the last frame, so not even one pixel may be touched.
    EXPECT_EQ(canvas_.renderer().redrawnPixels(), 0) << "a frame like the last draws nothing";

    mover->setPosition(104, 203);
    drawn();
    const int64_t redrawn = canvas_.renderer().redrawnPixels();
    // The card is 60 x 40 and moves by 4 and 3, so its old and new place together span 64 x 43
    // pixels. The upper limit leaves some room for borders around that.
    EXPECT_GE(redrawn, 64 * 43) << "the card's old and new place";
    EXPECT_LE(redrawn, 80 * 60) << "and little more";

    // Without this call the frame would again redraw nothing, since the scene has not changed.
    canvas_.renderer().invalidate();
    drawn();
    EXPECT_EQ(canvas_.renderer().redrawnPixels(), int64_t{kFrameW} * kFrameH)
        << "a lost frame is drawn whole";
}

}  // namespace
