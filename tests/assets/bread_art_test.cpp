// The generated bread pictures read as different breads: own silhouettes, holes where the bread has them,
// long breads long, and nothing cut off at the frame's edge.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Plist.h"

namespace {

// Where each bread's alpha is above one half, row by row.
struct Mask {
    int w = 0, h = 0;
    std::vector<bool> solid;
    // Rows follow one another, so in a mask 10 wide the pixel (3, 2) is entry 23. Nothing checks
    // the range; callers keep x below w and y below h.
    bool at(int x, int y) const { return solid[static_cast<size_t>(y) * w + x]; }
};

// The sheet is decoded once for the whole suite into static maps, which the tests only read. One
// map leads from an English name to an image name, the other from an image name to its mask.
class BreadPictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::filesystem::path dir = OSTRENA_ASSETS_DIR;
        auto plist = engine::loadPlistFile((dir / "pan-sprite.plist").string());
        ASSERT_TRUE(plist.has_value());
        SDL_Surface* loaded = IMG_Load((dir / "pan-sprite.png").string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 fixes the order of the bytes in memory on every machine, which is why alpha can
        // be read at offset 3 of each pixel below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        const engine::PlistValue* frames = plist->find("frames");
        ASSERT_NE(frames, nullptr);
        for (const auto& [name, value] : frames->dict) {
            const engine::PlistValue* rect = value.find("frame");
            ASSERT_NE(rect, nullptr) << name;
            int x = 0, y = 0, w = 0, h = 0;
            // The rectangle is text such as "{{2,4},{60,50}}": x and y in the sheet, then width
            // and height. All four numbers must be read, or the mask would get a wrong size.
            ASSERT_EQ(std::sscanf(rect->text.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << name;
            Mask m{w, h, std::vector<bool>(static_cast<size_t>(w) * h)};
            const auto* px = static_cast<const Uint8*>(rgba->pixels);
            // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
            // Alpha 128 counts as solid and 127 does not, so faint edge pixels stay out of the
            // outline.
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    m.solid[static_cast<size_t>(j) * w + i] =
                        px[(y + j) * rgba->pitch + (x + i) * 4 + 3] > 127;
            masks()[name] = std::move(m);
        }
        SDL_FreeSurface(rgba);
        std::ifstream table(std::filesystem::path(OSTRENA_SOURCE_DIR) / "assets" / "bread_looks.txt");
        std::string line;
        // The first three tab-separated cells are used and later ones ignored. A line with fewer
        // than three is skipped, and a repeated English name keeps the last image.
        while (std::getline(table, line)) {
            std::istringstream cells(line);
            std::string index, image, english;
            if (std::getline(cells, index, '\t') && std::getline(cells, image, '\t') &&
                std::getline(cells, english, '\t'))
                images()[english] = image;
        }
    }

    static std::map<std::string, Mask>& masks() {
        static std::map<std::string, Mask> m;
        return m;
    }
    static std::map<std::string, std::string>& images() {
        static std::map<std::string, std::string> m;
        return m;
    }
    // An unknown name is first reported by EXPECT with the name in the message; then at() throws,
    // which ends that test instead of comparing an empty mask.
    static const Mask& bread(const std::string& english) {
        EXPECT_TRUE(images().count(english)) << english;
        return masks().at(images().at(english));
    }
};

// Transparent pixels the frame's border cannot reach: the holes of rings and knots.
int enclosedHoles(const Mask& m) {
    std::vector<bool> seen(m.solid.size());
    std::vector<std::pair<int, int>> todo;
    // The flood starts from every border pixel. Corners are pushed twice, which does no harm
    // because a seen pixel is skipped.
    for (int x = 0; x < m.w; ++x) todo.push_back({x, 0}), todo.push_back({x, m.h - 1});
    for (int y = 0; y < m.h; ++y) todo.push_back({0, y}), todo.push_back({m.w - 1, y});
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        // Neighbours are pushed without a check, so positions outside the frame are dropped here,
        // before the index is computed.
        if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
        size_t i = static_cast<size_t>(y) * m.w + x;
        if (seen[i] || m.solid[i]) continue;
        seen[i] = true;
        // Only the four straight neighbours are followed, so the flood cannot slip through a
        // diagonal gap in a thin outline.
        todo.push_back({x + 1, y}), todo.push_back({x - 1, y}), todo.push_back({x, y + 1}),
            todo.push_back({x, y - 1});
    }
    // This counts pixels, not openings: a single hole of 6 by 6 gives 36.
    int holes = 0;
    for (size_t i = 0; i < m.solid.size(); ++i) holes += !m.solid[i] && !seen[i];
    return holes;
}

void solidBox(const Mask& m, int& w, int& h) {
    // The box starts inside out, so the first solid pixel sets all four sides. Both ends are
    // inclusive: columns 4 to 9 give a width of 6. A mask with no solid pixel gives negative
    // sizes.
    int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    w = x1 - x0 + 1, h = y1 - y0 + 1;
}

TEST_F(BreadPictures, EveryBreadHasItsOwnSilhouette) {
    ASSERT_EQ(masks().size(), 120u);
    for (auto a = masks().begin(); a != masks().end(); ++a)
        for (auto b = std::next(a); b != masks().end(); ++b) {
            int differing = 0;
            for (size_t i = 0; i < a->second.solid.size(); ++i)
                differing += a->second.solid[i] != b->second.solid[i];
            // Only the masks are compared, so two breads that differ in colour alone fail.
            EXPECT_GE(differing, 40) << a->first << " and " << b->first << " share one outline";
        }
}

TEST_F(BreadPictures, NothingIsCutOffAtTheFrameEdge) {
    for (const auto& [name, m] : masks()) {
        bool touches = false;
        // A solid pixel in the outermost row or column is taken as a sign that the drawing runs on
        // past the frame, so a clear margin of one pixel is required on every side.
        for (int x = 0; x < m.w; ++x) touches |= m.at(x, 0) || m.at(x, m.h - 1);
        for (int y = 0; y < m.h; ++y) touches |= m.at(0, y) || m.at(m.w - 1, y);
        EXPECT_FALSE(touches) << name;
    }
}

TEST_F(BreadPictures, RingsAndKnotsShowTheBackgroundThroughTheirHoles) {
    // The hole must be more than 30 pixels, so a few stray clear pixels do not pass as one. The
    // whole breads below allow none at all.
    for (const char* holed : {"Bagel", "Pretzel", "Fougasse"})
        EXPECT_GT(enclosedHoles(bread(holed)), 30) << holed;
    for (const char* whole : {"Anpan", "Brioche", "Melon bread", "Focaccia"})
        EXPECT_EQ(enclosedHoles(bread(whole)), 0) << whole;
}

TEST_F(BreadPictures, LongBreadsAreLongAndRoundBreadsAreNot) {
    int w = 0, h = 0;
    solidBox(bread("Baguette"), w, h);
    EXPECT_GT(w, 2 * h) << "Baguette " << w << "x" << h;
    solidBox(bread("Koppe roll"), w, h);
    // Ratios are compared in whole numbers: this asks for more than 1.8 to 1, and the round breads
    // below for less than 1.4 to 1. A round bread of 70 by 50 would fail, as 700 is not below 700.
    EXPECT_GT(w * 10, h * 18) << "Koppe roll " << w << "x" << h;
    for (const char* round : {"Anpan", "Boule", "Panettone"}) {
        solidBox(bread(round), w, h);
        EXPECT_LT(w * 10, h * 14) << round << " " << w << "x" << h;
    }
}

}  // namespace
