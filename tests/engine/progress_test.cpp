/*
 * Checks which part of a progress bar is shown and that just this part is drawn. The table tests
 * call progressBarFraction, which works in fractions of the bar from 0 to 1, and compare
 * rectangles with a small tolerance. The drawing tests set up a sprite whose frame is one half of
 * a texture, wrap it in a ProgressTimer and read pixels back from a software canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "SoftwareCanvas.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/ProgressTimer.h"

using namespace engine;

namespace {

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.minX() << ", " << r.minY() << ", " << r.size.width << " x " << r.size.height << ")";
    return out.str();
}

void expectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float kTolerance = 1e-5f;
    bool close = std::fabs(actual.minX() - expected.minX()) < kTolerance &&
                 std::fabs(actual.minY() - expected.minY()) < kTolerance &&
                 std::fabs(actual.size.width - expected.size.width) < kTolerance &&
                 std::fabs(actual.size.height - expected.size.height) < kTolerance;
    EXPECT_TRUE(close) << what << ": expected " << describe(expected) << ", got " << describe(actual);
}

// The rate says how far each axis follows the percentage: at 0 the axis stays full, at 1 it
// shrinks with it. The expected rectangle is in fractions of the bar.
struct BarCase {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Rect expected;
};

class ProgressBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBar, VisiblePart_FollowsMidpointRateAndPercentage) {
    const BarCase& c = GetParam();
    expectNear(progressBarFraction(c.midpoint, c.rate, c.percentage), c.expected, c.name);
}

// The expected parts are centred on the midpoint and then pushed back inside the bar. From the
// middle, 30 percent starts at 0.5 - 0.15 = 0.35. Around 0.9, half the bar would run from 0.65 to
// 1.15, so it is moved to start at 0.5. An empty bar keeps its full height and has no width.
INSTANTIATE_TEST_SUITE_P(
    Progress, ProgressBar,
    ::testing::Values(BarCase{"FromLeft", {0, 0}, {1, 0}, 30, {0, 0, 0.3f, 1}},
                      BarCase{"FromRight", {1, 0}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},
                      BarCase{"FromMiddleOutwards", {0.5f, 0}, {1, 0}, 30, {0.35f, 0, 0.3f, 1}},
                      BarCase{"FromBottom", {0, 0}, {0, 1}, 25, {0, 0, 1, 0.25f}},
                      BarCase{"FromTop", {0, 1}, {0, 1}, 25, {0, 0.75f, 1, 0.25f}},
                      BarCase{"BothAxesFromCentre", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
                      BarCase{"NearEdgePushedInside", {0.9f, 0}, {1, 0}, 50, {0.5f, 0, 0.5f, 1}},
                      BarCase{"Empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}},
                      BarCase{"Full", {1, 0}, {1, 0}, 100, {0, 0, 1, 1}},
                      BarCase{"AboveHundredIsFull", {0, 0}, {1, 0}, 250, {0, 0, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// A 200 x 20 texture, red on its left half and white on its right; the sprite shows the right half.
class ProgressDrawing : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas_ = std::make_unique<SoftwareCanvas>();
        ASSERT_TRUE(canvas_->ok());

        Image atlas = Image::filled(200, 20, 0xffffffffu);
        // Red fills the half that the frame leaves out. If the frame's offset were ignored the bar
        // would show red, which the green tint in the drawing test turns black.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x) atlas.at(x, y) = 0xffff0000u;
        Ptr<Texture> texture = canvas_->renderer().createTexture(atlas, "bar atlas");
        sprite_ =
            Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(100, 0, 100, 20), "bar.png"));
    }
    void TearDown() override {
        // The sprite uses a texture made by the canvas's renderer, so it is let go first and the
        // canvas last.
        sprite_ = nullptr;
        EngineFixture::TearDown();
        canvas_.reset();
    }
    Color4B pixel(int x, int y) const { return canvas_->pixel(x, y); }
    void drawFrame() { canvas_->draw(); }

    std::unique_ptr<SoftwareCanvas> canvas_;
    Ptr<Sprite> sprite_;
};

TEST_F(ProgressDrawing, Node_TakesSpriteSizeAndClampsPercentage) {
    auto bar = ProgressTimer::create(sprite_);
    EXPECT_EQ(bar->contentSize(), Size(100, 20));
    EXPECT_EQ(bar->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(bar->sprite(), sprite_.get());
    bar->setPercentage(150);
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->percentage(), 0);
    bar->setPercentage(42.5f);
    auto shown = bar->shownContent();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].key, "percentage");
    EXPECT_EQ(shown[0].value, "42.5");
    EXPECT_TRUE(shown[0].numeric);

    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    // With the midpoint at the right edge, the last 25 of 100 points are left, so x starts at 75.
    // This rectangle is in points, not fractions.
    expectNear(bar->visibleRect(), Rect(75, 0, 25, 20), "visible rectangle in points");
}

TEST_F(ProgressDrawing, Draw_ShowsOnlyTheUncoveredPartOfTheFrameTinted) {
    auto bar = ProgressTimer::create(sprite_);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    bar->setColor({0, 255, 0});
    scene()->addChild(bar);
    drawFrame();

    // The bar starts at x 100 and shows 30 points, up to 130. The probes lie well inside, just
    // before that edge and past it.
    Color4B inside = pixel(110, 110), edge = pixel(128, 110), beyond = pixel(140, 110);
    EXPECT_TRUE(inside.r == 0 && inside.g == 255 && inside.b == 0)
        << "expected the frame's white tinted green at 10 points in, got " << int(inside.r) << ","
        << int(inside.g) << "," << int(inside.b);
    EXPECT_EQ(edge.g, 255) << "the first 30 of 100 points are shown";
    EXPECT_EQ(beyond.g, 0) << "past 30 percent nothing is drawn";

    bar->setOpacity(0);
    // The second frame has to clear what the first one drew, not merely add nothing to it.
    drawFrame();
    EXPECT_EQ(pixel(110, 110).g, 0) << "a transparent bar draws nothing";
}

// The check is that a bar without a sprite can be added, set to full and drawn without a crash; no
// pixel is looked at.
TEST_F(ProgressDrawing, NullSprite_DrawsNothing) {
    auto bar = ProgressTimer::create(nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->contentSize(), Size());
    scene()->addChild(bar);
    bar->setPercentage(100);
    drawFrame();
}

}  // namespace
