/*
 * Puts together two mock screens from pictures found by name and writes each as a PNG. A scene
 * clears its canvas and then draws back to front, so the order of the calls is the stacking order.
 * Positions are in points with y up, which place turns into canvas coordinates with y down. A
 * picture the lookup lacks is logged and left out, and the scene is still written.
 */
#include "Preview.h"

#include <array>
#include <cstdio>  // Required for: std::snprintf
#include <iostream>

#include "PngWriter.h"
#include "Raster.h"

namespace art {

namespace {

constexpr float kW = 640, kH = 1136;

// Places a picture the way the engine does: position in points with y up, and an anchor.
void place(Canvas& screen, const PictureLookup& picture, const std::string& name, float x, float y,
           float ax = 0.5f, float ay = 0.5f) {
    const Canvas* img = picture(name);
    if (!img) {
        std::cerr << "assetgen: preview needs " << name << ", which was not generated\n";
        return;
    }
    // The anchor is the spot of the picture that lands on (x, y), in fractions of its size from
    // the left and the bottom. A picture 100 high placed at y 0 with ay 0 gets top = 1136 - 100 =
    // 1036, so its foot stands on the screen's lower edge.
    float left = x - img->width() * ax;
    float top = (kH - y) - img->height() * (1 - ay);
    screen.drawScaled(*img, left, top, 1.0f);
}

void floorScene(Canvas& s, const PictureLookup& p) {
    s.clear(Color::hex(0x000000));
    place(s, p, "yuka-000.png", 0.5f * kW, 0.53f * kH);
    place(s, p, "kabe-000.png", 0.5f * kW, 0.8f * kH);
    place(s, p, "kama-000.png", 0.8f * kW, 0.78f * kH);
    place(s, p, "teko-000.png", 0.5f * kW, 0.72f * kH, 0.5f, 0);
    place(s, p, "char-1-000.png", 0.4f * kW, 0.66f * kH, 0.5f, 0);
    place(s, p, "desk-000.png", 0.5f * kW, 0.64f * kH);
    place(s, p, "bou-001.png", 0.26f * kW, 0.68f * kH);
    place(s, p, "manaita-001.png", 0.4f * kW, 0.68f * kH);
    const Canvas* shelf = p("NewMainLayer-tana.png");
    // Puts the shelf's lower edge at y 90 whatever its height; without the picture, 350 is the
    // centre a shelf 520 high would have.
    float shelfY = shelf ? shelf->height() / 2.0f + 90 : 350;
    place(s, p, "NewMainLayer-tana.png", 0.5f * kW, shelfY);
    place(s, p, "NewMainLayer-tory0.png", 0.5f * kW, shelfY);
    const std::array<float, 4> xs = {0.12f, 0.38f, 0.62f, 0.88f};
    for (int t = 0; t < 8; ++t) {
        float x = xs[t % 4] * kW, y = (t < 4 ? 0.46f : 0.29f) * kH;
        if (t == 5) {
            place(s, p, "pro-bg.png", x, 0.29f * kH);
            place(s, p, "pro-bar.png", x, 0.29f * kH);
            continue;
        }
        char name[16];
        // Slot 1 asks for pan013.png and slot 7 for pan091.png; ten characters and the terminator
        // fit the 16 bytes.
        std::snprintf(name, sizeof name, "pan%03d.png", t * 13 % 120);
        place(s, p, name, x, y);
        place(s, p, "pan-bord-1.png", x - 15, y - 60);
    }
    place(s, p, "MainLayer-bord.png", 180, 0.85f * kH);
    place(s, p, "MainLayer-twitter-button-bg.png", 0.92f * kW, 0.86f * kH);
    place(s, p, "MainLayer-twitter-button-logo.png", 0.92f * kW + 10, 0.86f * kH);
    // Canvas coordinates here, with y down: the band covers the top 90 rows, beneath the info
    // pieces placed next.
    fill(s, Path::rect(0, 0, kW, 90), Color::hex(0xff0000));
    place(s, p, "infoLayer-bg.png", kW / 2, kH - 55);
    place(s, p, "info-seekbar-bg.png", 260, kH - 55);
    place(s, p, "info-seekbar.png", 260, kH - 55);
    place(s, p, "money-sprite.png", kW / 10 * 7, kH - 44);
    const char* buttons[] = {"button1-hover-en.png", "button2-en.png", "button3-en.png", "button4-en.png"};
    for (int i = 0; i < 4; ++i) place(s, p, buttons[i], kW / 2 + (i - 1.5f) * 160, 50 + 90);
    // The four buttons stand at x 80, 240, 400 and 560; this lands on the second, so it has to
    // follow the loop.
    place(s, p, "button2-lock.png", kW / 2 - 0.5f * 160, 50 + 90);
    place(s, p, "non-ad-underbord-en.png", kW / 2, 0, 0.5f, 0);
    place(s, p, "PopUpWindow-bg.png", kW / 2, kH - 110 - 35);
    place(s, p, "PopUp-pan.png", kW / 2 - 300 + 50, kH - 110 - 35);
}

void townScene(Canvas& s, const PictureLookup& p) {
    s.clear(Color::hex(0x000000));
    place(s, p, "buttleLayer-waku3.png", kW / 2, 116 + 190, 0.5f, 1);
    const Canvas* map = p("tizu.png");
    // The map's lower edge lies at y 306, where the frame above is anchored by its top, so the two
    // meet at any map height.
    float mapY = 306 + (map ? map->height() / 2.0f : 360);
    place(s, p, "tizu.png", kW / 2, mapY);
    const std::array<std::array<float, 2>, 10> spots = {{{325, 390},
                                                         {415, 480},
                                                         {230, 590},
                                                         {85, 650},
                                                         {295, 808},
                                                         {580, 420},
                                                         {580, 750},
                                                         {150, 820},
                                                         {500, 545},
                                                         {140, 510}}};
    for (int i = 0; i < 10; ++i) {
        // Spots 2, 5 and 9 show a house; the others show the empty picture and get a board as
        // well.
        bool house = i == 9 || i == 2 || i == 5;
        place(s, p, "tizu-" + std::to_string(i) + (house ? "-house000.png" : "-empty000.png"), spots[i][0],
              spots[i][1]);
        if (!house)
            place(s, p, i >= 6 && i <= 8 ? "empty-bord2.png" : "empty-bord.png", spots[i][0], spots[i][1],
                  0.5f, 0.25f);
    }
    place(s, p, "tizu-part1.png", kW / 2, mapY);
    place(s, p, "ButtleLayer-bord-town.png", 200, 0.85f * kH);
    place(s, p, "buttle-button-town-hover.png", 0.1f * kW, 248);
    place(s, p, "buttle-button-japan.png", 0.3f * kW, 248);
    place(s, p, "buttle-button-world.png", 0.5f * kW, 248);
    place(s, p, "infoLayer-bg.png", kW / 2, kH - 55);
}

}  // namespace

bool writeScenePreviews(const PictureLookup& picture, const std::filesystem::path& sheetDir) {
    Canvas floor(static_cast<int>(kW), static_cast<int>(kH));
    floorScene(floor, picture);
    Canvas town(static_cast<int>(kW), static_cast<int>(kH));
    townScene(town, picture);
    bool ok = writePng(sheetDir / "floor-scene.png", floor);
    // writePng stands left of && so that the town sheet is written even after the floor sheet
    // failed.
    return writePng(sheetDir / "town-scene.png", town) && ok;
}

}  // namespace art
