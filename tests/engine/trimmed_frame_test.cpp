// Atlas frames packed without their clear border: the property list's sourceSize and sourceColorRect (or
// offset) give the whole picture back, and a sprite or progress bar showing the trimmed frame draws exactly
// the pixels the untrimmed one drew, flipped, scaled and turned alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "ServiceTestSupport.h"
#include "SoftwareCanvas.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/ProgressTimer.h"

using namespace engine;

namespace {

// A 40 x 30 picture, clear but for a block at x 20..27, y 10..15 (top-left origin) with a different colour
// in each corner, so a misplaced or wrongly mirrored part shows.
constexpr int kPictureW = 40, kPictureH = 30;
constexpr int kBlockX = 20, kBlockY = 10, kBlockW = 8, kBlockH = 6;

Image picture() {
    Image image = Image::filled(kPictureW, kPictureH, 0x00000000u);
    for (int y = kBlockY; y < kBlockY + kBlockH; ++y)
        for (int x = kBlockX; x < kBlockX + kBlockW; ++x) image.at(x, y) = 0xff3080c0u;
    image.at(kBlockX, kBlockY) = 0xffff0000u;
    image.at(kBlockX + kBlockW - 1, kBlockY) = 0xff00ff00u;
    image.at(kBlockX, kBlockY + kBlockH - 1) = 0xffffff00u;
    image.at(kBlockX + kBlockW - 1, kBlockY + kBlockH - 1) = 0xffffffffu;
    return image;
}

// The block with a clear pixel around it, as the asset generator packs it, at (3, 2) of a small atlas.
constexpr int kTrimX = kBlockX - 1, kTrimY = kBlockY - 1, kTrimW = kBlockW + 2, kTrimH = kBlockH + 2;
constexpr int kAtlasX = 3, kAtlasY = 2;

Image trimmedAtlas() {
    Image whole = picture();
    Image atlas = Image::filled(16, 12, 0x00000000u);
    for (int y = 0; y < kTrimH; ++y)
        for (int x = 0; x < kTrimW; ++x)
            atlas.at(kAtlasX + x, kAtlasY + y) = whole.at(kTrimX + x, kTrimY + y);
    return atlas;
}

struct Pose {
    const char* name;
    bool flipX, flipY;
    float scale, rotation;
    float percentage;  // a progress bar's, filling from the left; below 0 a plain sprite
    bool showsSomething = true;
};

class TrimmedFrame : public EngineFixture, public ::testing::WithParamInterface<Pose> {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas_ = std::make_unique<SoftwareCanvas>();
        ASSERT_TRUE(canvas_->ok());
        Ptr<Texture> whole = canvas_->renderer().createTexture(picture(), "whole");
        Ptr<Texture> atlas = canvas_->renderer().createTexture(trimmedAtlas(), "atlas");
        untrimmed_ = SpriteFrame::create(whole, Rect(0, 0, kPictureW, kPictureH), "whole.png");
        trimmed_ = SpriteFrame::createTrimmed(atlas, Rect(kAtlasX, kAtlasY, kTrimW, kTrimH),
                                              Vec2(kTrimX, kTrimY), Size(kPictureW, kPictureH), "part.png");
    }
    void TearDown() override {
        untrimmed_ = nullptr;
        trimmed_ = nullptr;
        EngineFixture::TearDown();
        canvas_.reset();
    }

    // The frame drawn alone in the given pose; the whole frame buffer.
    std::vector<uint32_t> drawn(const Ptr<SpriteFrame>& frame, const Pose& pose) {
        scene()->removeAllChildren();
        Ptr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setFlipX(pose.flipX);
        sprite->setFlipY(pose.flipY);
        Ptr<Node> shown = sprite;
        if (pose.percentage >= 0) {
            Ptr<ProgressTimer> bar = ProgressTimer::create(sprite);
            bar->setMidpoint({0, 0});
            bar->setBarChangeRate({1, 0});
            bar->setPercentage(pose.percentage);
            shown = bar;
        }
        shown->setPosition(300, 500);
        shown->setScale(pose.scale);
        shown->setRotation(pose.rotation);
        scene()->addChild(shown);
        canvas_->draw();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) {
                Color4B p = canvas_->pixel(x, y);
                pixels.push_back(uint32_t(p.a) << 24 | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
            }
        return pixels;
    }

    std::unique_ptr<SoftwareCanvas> canvas_;
    Ptr<SpriteFrame> untrimmed_, trimmed_;
};

TEST_P(TrimmedFrame, DrawsWhatTheUntrimmedFrameDrew) {
    const Pose& pose = GetParam();
    const std::vector<uint32_t> expected = drawn(untrimmed_, pose), actual = drawn(trimmed_, pose);
    // Turned, the part's corners come out of a different sum, so a pixel on an edge of the picture may round
    // to the other side; anywhere else, and at any right angle, the pixels are the same.
    const auto onAnEdge = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, 639), ny = std::clamp(y + dy, 0, 1135);
                if (expected[ny * 640 + nx] != expected[y * 640 + x]) return true;
            }
        return false;
    };
    size_t lit = 0, differing = 0, offEdges = 0;
    for (int y = 0; y < 1136; ++y)
        for (int x = 0; x < 640; ++x) {
            const size_t i = y * 640 + x;
            lit += (expected[i] & 0xffffff) != 0;
            if (expected[i] == actual[i]) continue;
            ++differing;
            offEdges += !onAnEdge(x, y);
        }
    EXPECT_EQ(lit > 0, pose.showsSomething) << pose.name;
    if (pose.rotation == 0)
        EXPECT_EQ(differing, 0u) << pose.name << ": pixels differ from the untrimmed frame";
    else
        EXPECT_EQ(offEdges, 0u) << pose.name << ": " << differing << " pixels differ, not all on an edge";
    EXPECT_EQ(Sprite::createWithSpriteFrame(trimmed_)->contentSize(), Size(kPictureW, kPictureH))
        << "a trimmed frame's sprite is as big as the whole picture";
}

INSTANTIATE_TEST_SUITE_P(Frames, TrimmedFrame,
                         ::testing::Values(Pose{"Plain", false, false, 1, 0, -1},
                                           Pose{"FlippedX", true, false, 1, 0, -1},
                                           Pose{"FlippedY", false, true, 1, 0, -1},
                                           Pose{"FlippedBothScaled", true, true, 3, 0, -1},
                                           Pose{"ScaledAndTurned", false, false, 2.5f, 30, -1},
                                           Pose{"BarCuttingThePart", false, false, 4, 0, 60},
                                           Pose{"BarBeforeThePart", false, false, 4, 0, 45, false},
                                           Pose{"FlippedBarCuttingThePart", true, false, 4, 0, 40},
                                           Pose{"FullBarFlippedY", false, true, 4, 0, 100}),
                         [](const auto& shown) { return std::string(shown.param.name); });

class TrimmedAtlas : public EngineFixture {
  protected:
    // An atlas property list with one frame entry (the dictionary's body).
    std::string atlasWith(const std::string& entry) {
        std::string error;
        EXPECT_TRUE(saveImageFile(trimmedAtlas(), dir_.file("atlas.png"), error)) << error;
        return dir_.write("atlas.plist",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                          "<key>frames</key><dict><key>part.png</key><dict>" +
                              entry +
                              "</dict></dict>\n<key>metadata</key><dict><key>textureFileName</key>"
                              "<string>atlas.png</string></dict>\n</dict>\n</plist>\n");
    }
    SpriteFrameCache& frames() { return Director::instance().spriteFrameCache(); }

    engine::testing::ScratchDirectory dir_;
};

TEST_F(TrimmedAtlas, SourceColorRectOrOffsetPlacesThePart) {
    struct Case {
        const char* name;
        std::string entry;
        Size size;
        Rect placed;  // in the sprite, origin bottom-left
    };
    const std::string frame = "<key>frame</key><string>{{3,2},{10,8}}</string>";
    const Case cases[] = {
        {"ColorRect",
         frame + "<key>sourceColorRect</key><string>{{19,9},{10,8}}</string>"
                 "<key>sourceSize</key><string>{40,30}</string>",
         {40, 30},
         {19, 13, 10, 8}},
        // The part's centre (24, 13) lies 4 right of and 2 above the picture's centre (20, 15).
        {"OffsetOnly",
         frame + "<key>offset</key><string>{4,2}</string><key>sourceSize</key><string>{40,30}</string>",
         {40, 30},
         {19, 13, 10, 8}},
        {"Untrimmed",
         frame + "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{10,8}</string>",
         {10, 8},
         {0, 0, 10, 8}},
        {"NoSourceSize", frame, {10, 8}, {0, 0, 10, 8}},
    };
    for (const Case& c : cases) {
        frames().removeAll();
        ASSERT_TRUE(frames().addSpriteFramesWithFile(atlasWith(c.entry))) << c.name;
        Ptr<SpriteFrame> f = frames().spriteFrameByName("part.png");
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->rect(), Rect(3, 2, 10, 8)) << c.name;
        EXPECT_EQ(Sprite::createWithSpriteFrame(f)->contentSize(), c.size) << c.name;
        EXPECT_EQ(f->placedRect(false, false), c.placed) << c.name;
    }
}

TEST_F(TrimmedAtlas, APartOutsideItsPictureIsLoggedAndShownUntrimmed) {
    frames().removeAll();
    engine::testing::LogCapture log;
    ASSERT_TRUE(frames().addSpriteFramesWithFile(
        atlasWith("<key>frame</key><string>{{3,2},{10,8}}</string>"
                  "<key>sourceColorRect</key><string>{{35,9},{10,8}}</string>"
                  "<key>sourceSize</key><string>{40,30}</string>")));
    Ptr<SpriteFrame> f = frames().spriteFrameByName("part.png");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->isTrimmed());
    EXPECT_EQ(f->sourceSize(), Size(10, 8));
    EXPECT_EQ(log.countContaining("atlas.plist: frame part.png lies outside its sourceSize"), 1) << log.all();
}

}  // namespace
