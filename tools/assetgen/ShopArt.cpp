/*
 * Draws the shop's backgrounds, boards, list rows, buttons, scroll bars and furniture thumbnails,
 * and enters them in the catalogue. Most pictures have fixed names, but the thumbnails take theirs
 * from kagu.plist, which is read while the pictures are being registered. kaguImages turns that
 * file into a map from item number to picture name and fills the gaps with default names, and
 * kaguThumbnail then draws each item by its number alone. Several painters take their height from
 * the canvas, which lets one function serve pictures of different lengths.
 */
#include <cstdio>  // Required for: std::snprintf
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "FloorArt.h"
#include "Kit.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

// Used both for the size registered in addShopPictures and for the layout inside kaguThumbnail, so
// the two always agree.
constexpr int kThumbWidth = 150, kThumbHeight = 130;
// Items are numbered 0 to 28; the ranges in kaguThumbnail divide up the same numbers.
constexpr int kKaguCount = 29;

// The picture frame each furniture entry names, read from kagu.plist ("kagu%i" -> "image").
std::map<int, std::string> kaguImages(const std::filesystem::path& file) {
    // A missing file or entry is reported but does not stop the run: the result holds a name for
    // every item from 0 to 28 in any case.
    std::map<int, std::string> images;
    std::ifstream in(file);
    if (!in) {
        std::cerr << "assetgen: " << file.string()
                  << " is missing; furniture pictures use the names kagu00.png .. kagu28.png\n";
    } else {
        std::stringstream all;
        all << in.rdbuf();
        std::string text = all.str();
        // [\s\S] is used because a plain dot does not match line breaks. The lazy match ends at
        // the first closing dict tag, so an entry's image key has to come before any nested dict.
        std::regex entry("<key>kagu([0-9]+)</key>\\s*<dict>([\\s\\S]*?)</dict>");
        std::regex image("<key>image</key>\\s*<string>([^<]*)</string>");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator();
             ++it) {
            std::smatch m;
            // A named copy, because the match results point into the string that was searched and
            // std::regex_search refuses a temporary here.
            std::string body = (*it)[2];
            int number = std::stoi((*it)[1]);
            // The name is copied into the map while body is still alive. If a number occurs twice,
            // the later entry wins.
            if (std::regex_search(body, m, image))
                images[number] = m[1];
            else
                std::cerr << "assetgen: " << file.string() << ": kagu" << number << " has no key 'image'\n";
        }
    }
    // Runs after the reading, so it fills only what the file left open; with no file at all it
    // supplies every name.
    for (int i = 0; i < kKaguCount; ++i) {
        if (images.count(i)) continue;
        char buf[32];
        // Padded to two digits: item 7 becomes kagu07.png.
        std::snprintf(buf, sizeof buf, "kagu%02d.png", i);
        images[i] = buf;
    }
    return images;
}

// Draws a furnishing at full size and shrinks it into the list thumbnail.
void kaguThumbnail(Canvas& c, int item) {
    // The card goes down first and each branch paints over it. The item number alone picks the
    // branch: 0 to 3 ovens, 4 to 7 counters, 8 to 12 trays, 13 to 19 name boards, 20 to 24 floors,
    // and walls from 25.
    fill(c, Path::roundRect(4, 4, kThumbWidth - 8, kThumbHeight - 8, 20), Color::hex(0xfff7e8));
    outline(c, Path::roundRect(4, 4, kThumbWidth - 8, kThumbHeight - 8, 20), kWheat, 2.5f);
    auto fit = [&](const Canvas& full, float maxW, float maxH) {
        // The smaller ratio wins, so the whole drawing fits without distortion. A 272 by 100
        // drawing in a box of 136 by 100 gets min(0.5, 1) = 0.5, becomes 136 by 50 and is centred
        // at (7, 40).
        float s = std::min(maxW / full.width(), maxH / full.height());
        c.drawScaled(full, (kThumbWidth - full.width() * s) / 2, (kThumbHeight - full.height() * s) / 2, s);
    };
    if (item <= 3) {
        Canvas full(kOvenWidth, kOvenHeight);
        drawOven(full, item);
        fit(full, 110, 118);
    } else if (item <= 7) {
        // Items 4-7 install desk-000, desk-002, desk-003, desk-001 in the floor's own order.
        const int style[] = {0, 2, 3, 1};
        Canvas full(kCounterWidth, kCounterHeight);
        // Item 6, for instance, reads style[2] and draws counter 3.
        drawCounter(full, style[item - 4]);
        fit(full, 136, 100);
    } else if (item <= 12) {
        // The tray takes its width as an argument, so it is drawn straight onto the card without a
        // full-size canvas.
        drawTray(c, 75, 58, 120, item - 8);
        miniBread(c, 75, 52, 50);
    } else if (item <= 19) {
        Canvas full(kNameBoardWidth, kNameBoardHeight);
        // Name boards count from 1 here: item 13 draws board 1 and item 19 board 7.
        drawNameBoard(full, item - 12);
        fit(full, 136, 100);
    } else {
        bool floor = item <= 24;
        Canvas full(floor ? kFloorWidth : kWallWidth, floor ? kFloorHeight : kWallHeight);
        if (floor)
            drawFloor(full, item - 20);
        else
            drawWall(full, item - 25);
        // Floors and walls are shown as a sample, not whole. At a scale of 0.4 the 112 by 96
        // swatch holds the upper left 280 by 240 points of the drawing, and the rest falls outside
        // it.
        Canvas swatch(112, 96);
        swatch.drawScaled(full, 0, 0, 0.4f);
        Canvas clipped(kThumbWidth, kThumbHeight);
        // This white shape serves as a mask: only its alpha is used, and the loop replaces its
        // colour with the swatch's. It is centred on the thumbnail, as (150 - 112) / 2 = 19 and
        // (130 - 96) / 2 = 17.
        fill(clipped, Path::roundRect(19, 17, 112, 96, 16), kWhite);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 112; ++x) {
                Pixel& p = clipped.at(19 + x, 17 + y);
                const Pixel& s = swatch.at(x, y);
                // The right side is worked out before p is overwritten, so all four products use
                // the mask's own alpha. Outside the rounded corners that is 0 and the pixel
                // becomes clear; on the smoothed edge it fades colour and alpha alike.
                p = {s.r * p.a, s.g * p.a, s.b * p.a, s.a * p.a};
            }
        // Comes after the masking, which would otherwise replace the ink with swatch colours.
        outline(clipped, Path::roundRect(19, 17, 112, 96, 16), kInk, 3);
        c.draw(clipped);
    }
}

// The width comes from the canvas because the recipe rows are 600 points wide and the furniture
// rows 500; the tinted panel at the left keeps its 110 points in both.
void rowBackground(Canvas& c, Color accent) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    board(c, 2, 2, w - 4, h - 4, 24, Color::hex(0xfffaf0), accent);
    fill(c, Path::roundRect(14, 14, 110, h - 28, 18), accent.withAlpha(0.18f));
}

void buyButton(Canvas& c, const std::string& text, bool pressed, Color face) {
    labelButton(c, text, face, pressed);
}

// The sizes are written out and must match the 620 by 4700 registered for this picture.
void listPaper(Canvas& c) {
    fill(c, Path::rect(0, 0, 620, 4700), grain(solid(Color::hex(0xfbf0dc)), 40, 0.04f, 500));
    // Adding 0.0f turns the int into a float, which the braces require, since they allow no
    // narrowing.
    for (int y = 0; y < 4700; y += 100)
        line(c, {{0, y + 0.0f}, {620, y + 0.0f}}, Color::hex(0xeedcbc, 0.6f), 2);
    // The top and bottom sides lie at -4 and 4704, beyond the canvas, so only the left and right
    // borders show.
    outline(c, Path::rect(1, -4, 618, 4708), Color::hex(0xd9b77a), 3);
}

void shopBackground(Canvas& c, Color top, Color bottom, bool awning) {
    float h = static_cast<float>(c.height());
    fill(c, Path::rect(0, 0, 640, h), grain(linear({0, 0}, {0, h}, top, bottom), 40, 0.04f, 501));
    // Every second row shifts by half the spacing: y 40 starts at x 20 and y 120 at x 60. The
    // comma keeps both calls in the loop body, and the translucent disc over each bread fades it
    // into the paper.
    for (int y = 40; y < h; y += 80)
        for (int x = (y / 80 % 2) * 40 + 20; x < 640; x += 80)
            miniBread(c, x, y, 26), fill(c, Path::circle(x, y, 16), top.withAlpha(0.55f));
    // Eight bands of 80 points cover the full width of 640. They are painted last, over the
    // pattern, and each hangs to a point at y 146.
    if (awning)
        for (int i = 0; i < 8; ++i) {
            float x = i * 80.0f;
            Path band = Path::polygon({{x, 0}, {x + 80, 0}, {x + 80, 120}, {x + 40, 146}, {x, 120}});
            fill(c, band, i % 2 ? kPaper : kRose);
            outline(c, band, kInk, 3);
        }
}

void topMenu(Canvas& c, bool recipes, const std::string& text) {
    board(c, 4, 4, 512, 162, 36, recipes ? Color::hex(0xfff0d0) : Color::hex(0xe6f4ea),
          recipes ? kHoney : kLeaf);
    if (recipes) {
        book(c, 100, 86, 100);
        miniBread(c, 420, 100, 70);
    } else {
        // The oven is drawn at its own size first and then shrunk, as in the thumbnails, since
        // drawOven is given no scale.
        Canvas oven(kOvenWidth, kOvenHeight);
        drawOven(oven, 0);
        c.drawScaled(oven, 50, 22, 0.46f);
        drawTray(c, 460, 96, 84, 1);
    }
    // The caption is last so that its letters lie above the pictures at either side.
    caption(c, text, 270, 84, 46, 260, kWhite, kInk, 5);
}

// One painter for both tracks, 630 and 500 points long; only the height differs, and it is read
// from the canvas.
void scrollTrack(Canvas& c) {
    float h = static_cast<float>(c.height());
    shape(c, Path::roundRect(2, 2, 12, h - 4, 6), solid(Color::hex(0x8a5230, 0.5f)), 2, kInk.withAlpha(0.6f));
}

void scrollThumb(Canvas& c) {
    float h = static_cast<float>(c.height());
    shaded(c, Path::roundRect(1, 1, 10, h - 2, 5), kHoney, 1.5f, 0.5f);
}

}  // namespace

// dataDir is the folder that holds kagu.plist. Trouble with that file shows up only as messages on
// the error stream, and registration carries on with the default names.
void addShopPictures(Catalogue& catalogue, const std::filesystem::path& dataDir) {
    catalogue.add(imageFile("ShopLayer-bg2.png", 640, 1000, "shop", [](Canvas& c, const Label&) {
        shopBackground(c, Color::hex(0xfde7c4), Color::hex(0xf2c98e), true);
    }));
    catalogue.add(imageFile("ShopLayer-bg3.png", 640, 1136, "shop", [](Canvas& c, const Label&) {
        shopBackground(c, Color::hex(0xfff0d0), Color::hex(0xf6cf8a), false);
    }));
    catalogue.add(imageFile("ShopLayer-bg4.png", 640, 1136, "shop", [](Canvas& c, const Label&) {
        shopBackground(c, Color::hex(0xe6f4ea), Color::hex(0xb9dfc4), false);
    }));
    catalogue.add(worded(imageFile("ShopLayer-top-menu1.png", 520, 170, "shop",
                                   [](Canvas& c, const Label& l) { topMenu(c, true, l.text); }),
                         "Recipes"));
    catalogue.add(worded(imageFile("ShopLayer-top-menu2.png", 520, 170, "shop",
                                   [](Canvas& c, const Label& l) { topMenu(c, false, l.text); }),
                         "Furniture"));
    catalogue.add(
        imageFile("shopLayer-bg-window.png", 620, 4700, "", [](Canvas& c, const Label&) { listPaper(c); }));
    catalogue.add(
        imageFile("scrollbar-bg.png", 16, 630, "shop", [](Canvas& c, const Label&) { scrollTrack(c); }));
    catalogue.add(imageFile("scrollbar-bg-short.png", 16, 500, "shop",
                            [](Canvas& c, const Label&) { scrollTrack(c); }));
    // Thumbs shrink as the list grows: -450 for the shortest lists, plain for the longest.
    const std::pair<const char*, int> thumbs[] = {{"scrollbar-main-450.png", 320},
                                                  {"scrollbar-main-300.png", 220},
                                                  {"scrollbar-main-short.png", 140},
                                                  {"scrollbar-main.png", 90}};
    // name and length are used outside the lambda, which learns the length from its canvas and so
    // captures nothing.
    for (auto [name, length] : thumbs)
        catalogue.add(imageFile(name, 12, length, "shop", [](Canvas& c, const Label&) { scrollThumb(c); }));

    const std::vector<std::string> ui = {"ShopLayerUI.plist"};
    catalogue.add(worded(frame("ShopLayer-top-bord.png", 400, 90, ui, "shop",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kRose); }),
                         "Shop"));
    catalogue.add(worded(frame("ShopLayer-buyPan-bord.png", 400, 90, ui, "shop",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kHoney); }),
                         "Recipes"));
    catalogue.add(worded(frame("ShopLayer-buykagu-bord.png", 400, 90, ui, "shop",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kLeaf); }),
                         "Furniture"));
    catalogue.add(frame("ShopLayer-buyPan-menu-bg.png", 600, 180, ui, "shop",
                        [](Canvas& c, const Label&) { rowBackground(c, kHoney); }));
    catalogue.add(frame("ShopLayer-buykagu2-menu-bg.png", 500, 180, ui, "shop",
                        [](Canvas& c, const Label&) { rowBackground(c, kLeaf); }));
    catalogue.add(worded(frame("ShopLayer-buyPan-button.png", 130, 70, ui, "shop",
                               [](Canvas& c, const Label& l) { buyButton(c, l.text, false, kRose); }),
                         "Buy"));
    catalogue.add(worded(frame("ShopLayer-buyPan-button-hover.png", 130, 70, ui, "shop",
                               [](Canvas& c, const Label& l) { buyButton(c, l.text, true, kRose); }),
                         "Buy"));
    catalogue.add(worded(frame("ShopLayer-buykagu-button.png", 110, 70, ui, "shop",
                               [](Canvas& c, const Label& l) { buyButton(c, l.text, false, kBlue); }),
                         "Buy"));
    catalogue.add(worded(frame("ShopLayer-buykagu-button-hover.png", 110, 70, ui, "shop",
                               [](Canvas& c, const Label& l) { buyButton(c, l.text, true, kBlue); }),
                         "Buy"));
    catalogue.add(frame("money-sprite-mini.png", 28, 28, ui, "shop",
                        [](Canvas& c, const Label&) { coin(c, 13, 13, 12); }));
    // A furnishing row's two effects, beside the arrows that compare them with the installed piece.
    catalogue.add(frame("ShopLayer-effect-heart.png", 24, 24, ui, "shop",
                        [](Canvas& c, const Label&) { heart(c, 12, 12, 10); }));
    catalogue.add(frame("ShopLayer-effect-clock.png", 24, 24, ui, "shop",
                        [](Canvas& c, const Label&) { clockIcon(c, 12, 13, 9); }));

    // The list rows and the purchase card both show the furniture picture.
    for (const auto& [item, name] : kaguImages(dataDir / "kagu.plist")) {
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        int n = item;
        // One drawing is listed for two atlases, under the name from the plist or the default one.
        catalogue.add(frame(name, kThumbWidth, kThumbHeight, {"ShopLayer-image.plist", "anime-sprites.plist"},
                            "furnishings", [n](Canvas& c, const Label&) { kaguThumbnail(c, n); }));
    }
}

}  // namespace art
