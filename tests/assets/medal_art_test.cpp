// Every trophy medal reads as its own: the three medals that share a place on the book's three pages (the
// bronze, silver and gold of one picture number) carry different numbers or figures, and so does every
// other pair of medals.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Plist.h"

namespace {

// The medal's face: the dark ink of its number and figure inside the disc, which the metal's colour leaves
// alone.
using Ink = std::vector<bool>;
constexpr int kCentreX = 50, kCentreY = 100, kFaceRadius = 32;

std::map<std::string, Ink> medalFaces() {
    std::map<std::string, Ink> faces;
    const std::filesystem::path dir = OSTRENA_ASSETS_DIR;
    auto plist = engine::loadPlistFile((dir / "Trophy.plist").string());
    EXPECT_TRUE(plist.has_value());
    if (!plist) return faces;
    SDL_Surface* loaded = IMG_Load((dir / "Trophy.png").string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return faces;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    const engine::PlistValue* frames = plist->find("frames");
    for (const char* grade : {"Bronze", "Silver", "Gold"})
        for (int n = 1; n <= 8; ++n) {
            const std::string name = grade + std::to_string(n) + ".png";
            const engine::PlistValue* entry = frames ? frames->find(name) : nullptr;
            const engine::PlistValue* rect = entry ? entry->find("frame") : nullptr;
            int x = 0, y = 0, w = 0, h = 0;
            if (!rect || std::sscanf(rect->text.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) != 4) {
                ADD_FAILURE() << name << " is not in the atlas";
                continue;
            }
            Ink ink;
            for (int j = kCentreY - kFaceRadius; j < kCentreY + kFaceRadius; ++j)
                for (int i = kCentreX - kFaceRadius; i < kCentreX + kFaceRadius; ++i) {
                    const Uint8* p = px + (y + j) * rgba->pitch + (x + i) * 4;
                    ink.push_back(p[3] > 127 && p[0] + p[1] + p[2] < 240);
                }
            faces[name] = std::move(ink);
        }
    SDL_FreeSurface(rgba);
    return faces;
}

TEST(MedalArt, NoTwoMedalsShareTheirFace) {
    const std::map<std::string, Ink> faces = medalFaces();
    ASSERT_EQ(faces.size(), 24u);
    // Beyond the anti-aliasing of the same drawing, a different number changes far more than this.
    constexpr int kLeastDifference = 40;
    for (auto a = faces.begin(); a != faces.end(); ++a)
        for (auto b = std::next(a); b != faces.end(); ++b) {
            int differing = 0;
            for (size_t i = 0; i < a->second.size(); ++i) differing += a->second[i] != b->second[i];
            EXPECT_GE(differing, kLeastDifference)
                << a->first << " and " << b->first << " show the same face";
        }
}

}  // namespace
