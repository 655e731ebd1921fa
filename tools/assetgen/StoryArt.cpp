/*
 * Paints the opening scene at the shop front, the letter and the tutorial panels, and registers
 * them in the catalogue. The three scene layers and the door share one 640 x 1136 coordinate
 * system: facade cuts a hole at the kDoor rectangle, and the door frames are drawn to exactly that
 * size. Each animation frame is the same function called with another value, such as how far the
 * door is open. The letter and tutorial texts are separate pictures from the paper and panels they
 * belong to, and drawText wraps and shrinks them to fit.
 */
#include <string>

#include "Kit.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

// The full-screen size. The layers registered in addStoryPictures repeat it as 640 and 1136, so
// both places must agree.
constexpr float kW = 640, kH = 1136;
// The doorway in the middle of the shop front, where the door sprite stands.
constexpr float kDoorX = 210, kDoorY = 403, kDoorW = 220, kDoorH = 330;

// Paints from back to front: sky, wall, windows, door frame, ground, and last the hole for the
// doorway.
void facade(Canvas& c) {
    fill(c, Path::rect(0, 0, kW, kH), linear({0, 0}, {0, kH}, Color::hex(0xbfe3f5), Color::hex(0xfdf1dc)));
    fill(c, Path::rect(30, 180, 580, 800), grain(solid(Color::hex(0xf7dcb0)), 30, 0.06f, 400));
    for (int row = 0; row < 26; ++row)
        line(c, {{30, 200.0f + row * 30}, {610, 200.0f + row * 30}}, Color::hex(0xe2bd88, 0.6f), 1.5f);
    outline(c, Path::rect(30, 180, 580, 800), kInk, 4);
    // The two windows mirror each other about the middle: the left one spans 60 to 190, the right
    // one 450 to 580, each 60 from its screen edge.
    for (float x : {60.0f, 450.0f}) {
        shape(c, Path::roundRect(x, 430, 130, 170, 12),
              linear({0, 430}, {0, 600}, Color::hex(0xfff3c4), Color::hex(0xf2c46a)), 4);
        line(c, {{x + 65, 430}, {x + 65, 600}}, kInk, 3);
        line(c, {{x, 515}, {x + 130, 515}}, kInk, 3);
        miniBread(c, x + 35, 580, 40);
        miniBread(c, x + 98, 580, 36);
        shape(c, Path::roundRect(x - 8, 600, 146, 40, 8), solid(kBrown), 3);
        for (int i = 0; i < 4; ++i)
            shaded(c, Path::circle(x + 12 + i * 36.0f, 598, 13), i % 2 ? kRose : kPink, 2);
    }
    // Reaches 18 beyond the doorway on each side. The erase at the end removes the middle, and
    // what remains is the door frame.
    shape(c, Path::roundRect(kDoorX - 18, kDoorY - 18, kDoorW + 36, kDoorH + 36, 20), solid(kBrown), 4);
    fill(c, Path::rect(0, 980, kW, 156), grain(solid(Color::hex(0xd9c2a0)), 20, 0.08f, 401));
    // Runs past the left, right and bottom of the picture, so only the line along the top of the
    // ground is visible.
    outline(c, Path::rect(-5, 980, kW + 10, 170), kInk, 4);
    // The doorway is left open so the shop inside shows through as the door swings.
    fill(c, Path::rect(kDoorX, kDoorY, kDoorW, kDoorH), kWhite, Blend::Erase);
}

void awning(Canvas& c) {
    int bands = 8;
    for (int i = 0; i < bands; ++i) {
        // Eight bands of 77.5 cover x from 10 to 630, which lets the awning overhang the wall (30
        // to 610) by 20 on both sides.
        float x = 10 + i * 620.0f / bands, w = 620.0f / bands;
        Path band = Path::polygon({{x, 250}, {x + w, 250}, {x + w, 330}, {x + w / 2, 350}, {x, 330}});
        fill(c, band, i % 2 ? kPaper : kRose);
        outline(c, band, kInk, 3);
    }
    woodSign(c, 120, 130, 400, 110, Color::hex(0xb97a44));
    caption(c, "Ostrena", 320, 182, 56, 340, kCream, kInk, 5);
    miniBread(c, 165, 184, 50);
    miniBread(c, 475, 184, 50);
}

void foreground(Canvas& c) {
    for (float x : {40.0f, 600.0f}) {
        shape(c, Path::roundRect(x - 40, 900, 80, 90, 12), solid(Color::hex(0xe9a074)), 4);
        // Drawn after its pot, so the trunk covers the pot's rim where the two overlap.
        tree(c, x, 905, 140, kLeaf);
    }
    for (int i = 0; i < 6; ++i) shaded(c, Path::circle(150 + i * 68.0f, 1000, 10), i % 2 ? kGold : kPink, 2);
}

// Fakes the swing in flat drawing: the hinge edge at x = 0 keeps its height while the free edge
// moves in and gets shorter. The width goes 220, 173.25, 126.5, 79.75, 33 as open goes 0, 0.25,
// 0.5, 0.75, 1.
void door(Canvas& c, float open) {
    // open 0 is shut; 1 is swung fully inward, leaving only a sliver at the hinge.
    float w = kDoorW * (1 - open * 0.85f);
    // The free edge loses 20 at the top and 20 at the bottom when fully open, running from 20 to
    // 310 instead of 0 to 330.
    Path panel = Path::polygon({{0, 0}, {w, open * 20}, {w, kDoorH - open * 20}, {0, kDoorH}});
    shape(c, panel, grain(linear({0, 0}, {w, 0}, Color::hex(0xc98f55), Color::hex(0x9a5b2e)), 16, 0.08f, 402),
          4);
    // Only the fully open door, 33 wide, falls below this limit and is left without window, panel
    // and knob. The positions inside are fractions of w, so they narrow along with the door.
    if (w > 60) {
        shape(c, Path::roundRect(w * 0.18f, 30, w * 0.64f, 110, 40 * w / kDoorW),
              linear({0, 30}, {0, 140}, Color::hex(0xfff3c4), Color::hex(0xf2c46a)), 3);
        outline(c, Path::roundRect(w * 0.15f, 175, w * 0.7f, 120, 10), kInk.withAlpha(0.6f), 3);
        shaded(c, Path::circle(w * 0.85f, 190, 9), kGold, 2.5f);
    }
}

// Three steps of a sign turning over: 0 shows CLOSED, 1 is seen nearly edge-on, 2 shows OPEN.
void doorSign(Canvas& c, int step) {
    line(c, {{40, 4}, {80, -8}, {120, 4}}, kInk, 3);
    float squash = step == 1 ? 0.15f : 1.0f;
    // Keeps the sign centred on x = 80 at any width: step 1 is 150 * 0.15 = 22.5 wide and starts
    // at 68.75. That is too narrow for lettering, so the caption is skipped.
    float w = 150 * squash, x = 80 - w / 2;
    board(c, x, 6, w, 62, 14, step == 2 ? Color::hex(0xc8f0c8) : kPink, step == 2 ? kLeaf : kRose);
    if (step != 1)
        caption(c, step == 2 ? "OPEN" : "CLOSED", 80, 36, 28, 130,
                step == 2 ? Color::hex(0x2f6b2f) : Color::hex(0x9c3030), kWhite, 3);
}

// Without the seal, the flap is left out altogether; letter2-part2.png supplies the raised one,
// with the same colour and the same base from x = 8 to 412. Change the two together.
void envelope(Canvas& c, bool sealed) {
    float w = 420, h = 280;
    shaded(c, Path::roundRect(4, 10, w - 8, h - 14, 14), Color::hex(0xfbe8c8), 4, 0.3f);
    line(c, {{8, h - 8}, {w / 2, h * 0.45f}, {w - 8, h - 8}}, kInk.withAlpha(0.7f), 3);
    if (sealed) {
        Path flap = Path::polygon({{8, 14}, {w - 8, 14}, {w / 2, h * 0.6f}});
        shape(c, flap, solid(Color::hex(0xf6d9ac)), 3.5f);
        // Sits at the flap's tip, (210, 168), and hides the point.
        heart(c, w / 2, h * 0.58f, 22);
    }
}

void letterPaper(Canvas& c) {
    shaded(c, Path::roundRect(6, 6, 508, 648, 18), kPaper, 4, 0.2f);
    for (int i = 0; i < 16; ++i)
        line(c, {{40, 100.0f + i * 34}, {480, 100.0f + i * 34}}, kSky.withAlpha(0.5f), 1.5f);
    miniBread(c, 70, 60, 60);
    heart(c, 450, 60, 16);
    for (int i = 0; i < 6; ++i) sparkle(c, 40 + i * 88.0f, 630, 6);
}

void letterText(Canvas& c, const Label& label) {
    TextStyle style;
    style.size = 32;
    style.fill = kInk;
    // Leaves 10 free on either side of the 440 wide picture, and the height limit leaves 20 above
    // and below. At size 32 a line takes 32 * 1.45 = 46.4, so ten lines fit before drawText starts
    // to shrink the letters.
    style.wrapWidth = 420;
    style.maxHeight = 500;
    style.lineSpacing = 1.45f;
    drawText(c, label.text, 220, 270, style);
}

void tutorialText(Canvas& c, const Label& label) {
    TextStyle style;
    style.size = 30;
    style.fill = kInk;
    // Limits follow the canvas, so one function serves both tutorial heights. At size 30 a line
    // takes 40.5: five lines fit the 230 high picture (limit 220), eight the 360 high one (limit
    // 350).
    style.wrapWidth = c.width() - 20.0f;
    style.maxHeight = c.height() - 10.0f;
    style.lineSpacing = 1.35f;
    drawText(c, label.text, c.width() / 2.0f, c.height() / 2.0f, style);
}

}  // namespace

void addStoryPictures(Catalogue& catalogue) {
    catalogue.add(
        imageFile("SC-anime-part1.png", 640, 1136, "story", [](Canvas& c, const Label&) { facade(c); }));
    catalogue.add(
        imageFile("SC-anime-part2.png", 640, 1136, "story", [](Canvas& c, const Label&) { awning(c); }));
    catalogue.add(
        imageFile("SC-anime-part3.png", 640, 1136, "story", [](Canvas& c, const Label&) { foreground(c); }));
    catalogue.add(imageFile("anime-black.png", 640, 1136, "story",
                            [](Canvas& c, const Label&) { c.clear(Color::hex(0x000000)); }));
    const std::vector<std::string> doors = {"door-animation.plist"};
    catalogue.add(
        frame("SC-anime-door.png", 220, 330, doors, "story", [](Canvas& c, const Label&) { door(c, 0); }));
    for (int i = 0; i < 4; ++i) {
        // Frames 0 to 3 give 0.25, 0.5, 0.75 and 1; the shut door is the separate
        // SC-anime-door.png.
        float open = (i + 1) / 4.0f;
        catalogue.add(frame("SC-anime-door00" + std::to_string(i) + ".png", 220, 330, doors, "story",
                            [open](Canvas& c, const Label&) { door(c, open); }));
    }
    for (int i = 0; i < 3; ++i)
        catalogue.add(frame("SC-anime-bord00" + std::to_string(i) + ".png", 160, 72, doors, "story",
                            [i](Canvas& c, const Label&) { doorSign(c, i); }));

    catalogue.add(
        imageFile("letter1.png", 420, 280, "story", [](Canvas& c, const Label&) { envelope(c, true); }));
    catalogue.add(imageFile("letter2-part1.png", 420, 280, "story",
                            [](Canvas& c, const Label&) { envelope(c, false); }));
    catalogue.add(imageFile("letter2-part2.png", 420, 170, "story", [](Canvas& c, const Label&) {
        Path flap = Path::polygon({{8, 166}, {412, 166}, {210, 6}});
        shape(c, flap, solid(Color::hex(0xf6d9ac)), 3.5f);
    }));
    catalogue.add(imageFile("letter2-part3.png", 380, 240, "story", [](Canvas& c, const Label&) {
        shaded(c, Path::roundRect(6, 6, 368, 228, 10), kPaper, 3, 0.2f);
        for (int i = 0; i < 5; ++i)
            line(c, {{30, 50.0f + i * 34}, {350, 50.0f + i * 34}}, kSky.withAlpha(0.5f), 1.5f);
    }));
    catalogue.add(
        imageFile("letter2-body.png", 520, 660, "story", [](Canvas& c, const Label&) { letterPaper(c); }));
    catalogue.add(worded(imageFile("letter2-body-string-eng.png", 440, 540, "story", letterText),
                         "Dear baker, this little bakery is yours now."));
    catalogue.add(imageFile("tutorial1-1.png", 560, 440, "story",
                            [](Canvas& c, const Label&) { creamPanel(c, kHoney); }));
    catalogue.add(imageFile("tutorial-bord.png", 560, 280, "story",
                            [](Canvas& c, const Label&) { creamPanel(c, kRose); }));
    catalogue.add(worded(imageFile("tutorial1-1-string-en.png", 500, 360, "story", tutorialText),
                         "Welcome to your bakery!"));
    catalogue.add(worded(imageFile("tutorial1-2-en.png", 500, 230, "story", tutorialText),
                         "Tap the tray the hand points at."));
    catalogue.add(worded(imageFile("tutorial1-3-en.png", 500, 230, "story", tutorialText),
                         "Choose the bread you want to bake."));
    catalogue.add(worded(imageFile("tutorial1-4-en.png", 500, 230, "story", tutorialText), "Well done!"));
}

}  // namespace art
