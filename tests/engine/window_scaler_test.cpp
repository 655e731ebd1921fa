// The window shows a frame's changed parts scaled into its pixels; the pixels it leaves and the pixels it
// writes must be those that scaling the whole frame would give, whatever the window's size.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/sdl/WindowScaler.h"

using namespace engine;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Pairs each surface with SDL's own free function as its deleter, so it goes at the end of the
// scope. When SDL fails, the pointer is null and the deleter does not run.
Surface surface(int w, int h, uint32_t format) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
}

// Steps down by pitch in bytes before the cast, since SDL may pad a row beyond its w * 4 bytes. It
// fits surfaces of four bytes a pixel.
uint32_t& pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// The rectangle is half open: {639, 1135, 640, 1136} is the one pixel in the last corner. Alpha
// stays 0xff and only the lower 24 bits are random.
void paint(SDL_Surface* frame, const PixelRect& r, std::mt19937& random) {
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) pixel(frame, x, y) = 0xff000000u | (random() & 0xffffffu);
}

// Compares all 32 bits of each pixel, including a byte the format leaves unused, and takes its
// limits from a, so b must be at least as large. An empty string means equal.
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (pixel(a, x, y) != pixel(b, x, y))
                return "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

struct WindowCase {
    const char* name;
    int width, height;
    uint32_t format;
};

class WindowScaling : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowScaling, ChangedParts_ShowAsTheWholeFrameScaled) {
    const WindowCase& c = GetParam();
    // A fixed seed paints the same pictures in every run, so a failing step can be repeated.
    std::mt19937 random(7);
    Surface frame = surface(640, 1136, SDL_PIXELFORMAT_ARGB8888);
    paint(frame.get(), {0, 0, 640, 1136}, random);
    Surface shown = surface(c.width, c.height, c.format);
    Surface whole = surface(c.width, c.height, c.format);
    ASSERT_TRUE(frame && shown && whole && WindowScaler::canWriteTo(shown.get()));
    WindowScaler partly, wholly;
    partly.showAll(frame.get(), shown.get());
    // Edges, corners, single pixels and ordinary patches of the frame.
    const std::vector<std::vector<PixelRect>> changes = {
        {{0, 0, 1, 1}},
        {{639, 1135, 640, 1136}, {0, 1135, 3, 1136}},
        {{100, 200, 260, 330}, {500, 40, 533, 87}},
        {{317, 0, 318, 1136}},
        {{0, 567, 640, 569}},
        {{21, 977, 244, 1101}, {400, 400, 401, 401}, {630, 10, 640, 30}},
    };
    // The shown surface is carried from step to step, so it holds only what the first full draw
    // and the partial ones left in it. The other surface is drawn whole each time and serves as
    // the measure.
    for (size_t step = 0; step < changes.size(); ++step) {
        for (const PixelRect& r : changes[step]) paint(frame.get(), r, random);
        const std::vector<SDL_Rect> areas = partly.show(frame.get(), shown.get(), changes[step]);
        EXPECT_FALSE(areas.empty());
        for (const SDL_Rect& area : areas) {
            EXPECT_GE(area.x, 0);
            EXPECT_GE(area.y, 0);
            EXPECT_LE(area.x + area.w, c.width);
            EXPECT_LE(area.y + area.h, c.height);
        }
        wholly.showAll(frame.get(), whole.get());
        ASSERT_EQ(firstDifference(shown.get(), whole.get()), "") << "after change " << step;
    }
}

// In the tiny window a row stands for about 23 frame rows (1136 / 50), yet even a one-pixel change
// must give an area.
INSTANTIATE_TEST_SUITE_P(Windows, WindowScaling,
                         ::testing::Values(WindowCase{"SmallerTall", 519, 921, SDL_PIXELFORMAT_RGB888},
                                           WindowCase{"WideWithBars", 900, 600, SDL_PIXELFORMAT_ARGB8888},
                                           WindowCase{"Larger", 700, 1300, SDL_PIXELFORMAT_RGB888},
                                           WindowCase{"SameSize", 640, 1136, SDL_PIXELFORMAT_RGB888},
                                           WindowCase{"Tiny", 37, 50, SDL_PIXELFORMAT_RGB888}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WindowScaler, WritesOnlyThirtyTwoBitRgb) {
    // ABGR8888 also has 32 bits, so depth alone is not enough: the channel order counts too.
    for (uint32_t format : {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB24}) {
        Surface s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, SDL_BITSPERPIXEL(format), format),
                  &SDL_FreeSurface);
        ASSERT_TRUE(s);
        EXPECT_FALSE(WindowScaler::canWriteTo(s.get())) << SDL_GetPixelFormatName(format);
    }
    EXPECT_FALSE(WindowScaler::canWriteTo(nullptr));
}

}  // namespace
