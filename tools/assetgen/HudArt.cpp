/*
 * Paints the heads-up display, meaning the top bar, navigation buttons, seek bar, bottom strip and
 * popup banners with their icons, and registers each picture in the catalogue. addHudPictures is
 * the entry point; it ties names, sizes and atlases to painters that draw in fixed pixel
 * coordinates for those sizes. Pictures with lettering go through worded, and the text comes back
 * to the painter in its Label. The navigation buttons are driven by the kNav table, which yields a
 * normal and a hover picture per row. Some pictures are made to lie over one another, so their
 * shared rectangles must stay equal.
 */
#include <string>

#include "Kit.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

void topBar(Canvas& c) {
    fill(c, Path::rect(0, 0, 640, 104),
         grain(linear({0, 0}, {0, 104}, Color::hex(0xf6c978), Color::hex(0xe0a352)), 20, 0.05f, 300));
    // Twenty circles of radius 16 sit 32 apart, so they just touch and form a scalloped edge along
    // the full 640 pixels. Their centres lie on the bar's lower edge at y 104.
    for (int x = 0; x < 640; x += 32) fill(c, Path::circle(x + 16, 104, 16), Color::hex(0xfff4dc));
    // The rectangle starts at -4 and is 648 wide, which puts its top and sides outside the
    // picture. What remains visible is its bottom edge, a line at y 104 across the scallops.
    outline(c, Path::rect(-4, -4, 648, 108), kInk, 3);
    fill(c, Path::roundRect(12, 22, 120, 56, 24), Color::hex(0x8a4f25, 0.35f));
    fill(c, Path::roundRect(420, 28, 206, 48, 24), Color::hex(0x8a4f25, 0.35f));
}

// One row of the navigation bar: the two picture names, the word on the button, its base colour
// and the number that navIcon turns into a drawing.
struct NavButton {
    const char* name;
    const char* hoverName;
    const char* english;
    Color face;
    int icon;
};

const NavButton kNav[] = {{"button1-en.png", "button1-hover-en.png", "Bakery", Color::hex(0xf2b544), 0},
                          {"button2-en.png", "button2-hover-en.png", "Expand", Color::hex(0x8fcf9a), 1},
                          {"button3-en.png", "button3-hover-en.png", "Shop", Color::hex(0xf4a6a0), 2},
                          {"button4-en.png", "button4-hover-en.png", "Others", Color::hex(0x9cc6ea), 3}};

void navIcon(Canvas& c, int icon, float cx, float cy) {
    switch (icon) {
        case 0:
            miniBread(c, cx, cy, 46);
            break;
        case 1:
            // shopHouse is positioned by its bottom centre, unlike the other icons here, so it is
            // lowered by 18 to sit around the same middle.
            shopHouse(c, cx, cy + 18, 46, kRose, kMint);
            break;
        case 2:
            coin(c, cx, cy, 17);
            break;
        // Icon 3 lands here, as would any number without a case of its own.
        default:
            book(c, cx, cy, 40, kSky);
            break;
    }
}

// The darker base stays put while the face, icon and word move down by drop. Unpressed, the face
// ends at y 92 and shows 6 pixels of the base, which ends at 98; pressed, it ends at 96 and shows
// 2, so the button looks pushed in. The pressed face is also lighter and gets a white inner ring.
void navButton(Canvas& c, const Label& label, const NavButton& b, bool pressed) {
    float drop = pressed ? 4 : 0;
    fill(c, Path::roundRect(4, 6, 152, 92, 18), b.face.darker(0.35f));
    Path face = Path::roundRect(4, 2 + drop, 152, 90, 18);
    Color f = pressed ? b.face.lighter(0.2f) : b.face;
    fill(c, face, linear({0, 0}, {0, 96}, f.lighter(0.35f), f));
    fill(c, Path::roundRect(14, 6 + drop, 132, 24, 12), kWhite.withAlpha(0.3f));
    if (pressed) outline(c, Path::roundRect(9, 7 + drop, 142, 80, 14), kWhite, 4);
    // The dark outline follows the white ring, so the face keeps a clean edge in both states.
    outline(c, face, kInk, 3);
    navIcon(c, b.icon, 80, 36 + drop);
    caption(c, label.text, 80, 74 + drop, 22, 140, kWhite, kInk, 3.5f);
}

// A lighter shade over the whole button and the padlock over its picture, so its word still reads.
void lockCover(Canvas& c) {
    // This is the same rectangle and radius as the unpressed face in navButton, and both pictures
    // are 160 by 100, so the shade covers the face exactly when laid over it. A change to one
    // shape needs the same change in the other.
    fill(c, Path::roundRect(4, 2, 152, 90, 18), Color::hex(0x3a2a20, 0.35f));
    padlock(c, 80, 26, 40);
}

void newMark(Canvas& c, const Label& label) {
    Path badge = Path::star(28, 17, 28, 22, 12);
    fill(c, badge, Color::hex(0xe94f4f));
    outline(c, badge, kInk, 2.5f);
    caption(c, label.text, 28, 17, 15, 46, kWhite, kInk, 2);
}

void seekbarGroove(Canvas& c) {
    shape(c, Path::roundRect(2, 2, 236, 24, 12), solid(Color::hex(0x6e3f1f)), 2.5f);
    // seekbarFill paints the same rectangle on a picture of the same size, so the bar lies exactly
    // in this groove when both share an origin.
    fill(c, Path::roundRect(6, 6, 228, 16, 8), Color::hex(0x3a2010));
}

void seekbarFill(Canvas& c) {
    fill(c, Path::roundRect(6, 6, 228, 16, 8),
         linear({0, 6}, {0, 22}, Color::hex(0xb8f08a), Color::hex(0x5fb84a)));
    fill(c, Path::roundRect(10, 7, 220, 5, 2.5f), kWhite.withAlpha(0.5f));
}

void bottomStrip(Canvas& c, const Label& label) {
    fill(c, Path::rect(0, 0, 640, 90),
         grain(linear({0, 0}, {0, 90}, Color::hex(0xb97a44), Color::hex(0x8a5230)), 24, 0.08f, 310));
    line(c, {{0, 2}, {640, 2}}, kInk, 4);
    for (int i = 0; i < 5; ++i) miniBread(c, 40 + i * 140.0f, 58, 34);
    // The board spans x 150 to 490 and is painted after the loaves, so it covers those centred at
    // 180, 320 and 460. The ones at 40 and 600 stay in view on either side.
    board(c, 150, 14, 340, 64, 22, kCream, kHoney);
    caption(c, label.text, 320, 45, 28, 300, kBrown, kCream, 2);
}

void banner(Canvas& c, Color face) {
    // The shadow lies under the body and extends past it by 2 pixels on the right and 4 below.
    fill(c, Path::roundRect(4, 8, 594, 60, 30), kShadow);
    Path b = Path::roundRect(2, 2, 594, 62, 30);
    fill(c, b, linear({0, 2}, {0, 64}, face.lighter(0.45f), face));
    fill(c, Path::roundRect(20, 6, 560, 18, 9), kWhite.withAlpha(0.35f));
    outline(c, b, kInk, 3);
    fill(c, Path::circle(50, 33, 27), kWhite.withAlpha(0.7f));
}

void levelUp(Canvas& c, int step) {
    // Each step raises the arrow by 3 pixels: steps 0 to 3 put it at y 32, 29, 26 and 23. The
    // sparkle appears on odd steps, so it blinks when the pictures are shown in sequence.
    float lift = step * 3.0f;
    shaded(c, Path::circle(30, 30, 26), kHoney, 2.5f);
    arrow(c, 30, 32 - lift, 34, true, kLeaf);
    if (step % 2) sparkle(c, 48, 12, 8);
}

}  // namespace

void addHudPictures(Catalogue& catalogue) {
    const std::vector<std::string> info = {"info-button.plist"};
    catalogue.add(
        frame("infoLayer-bg.png", 640, 110, info, "ui", [](Canvas& c, const Label&) { topBar(c); }));
    for (const auto& b : kNav) {
        // Both pictures of a row get the same word and differ in the pressed flag. The lambda
        // copies the row, so the painter does not depend on the loop's reference.
        catalogue.add(worded(frame(b.name, 160, 100, info, "ui",
                                   [b](Canvas& c, const Label& l) { navButton(c, l, b, false); }),
                             b.english));
        catalogue.add(worded(frame(b.hoverName, 160, 100, info, "ui",
                                   [b](Canvas& c, const Label& l) { navButton(c, l, b, true); }),
                             b.english));
    }
    catalogue.add(
        frame("button2-lock.png", 160, 100, info, "ui", [](Canvas& c, const Label&) { lockCover(c); }));
    // The badge and the coin below take their atlas lists from functions instead of the local
    // list, so where they are packed is decided outside this function.
    catalogue.add(worded(frame("new-mark.png", 56, 34, newMarkAtlases(), "ui",
                               [](Canvas& c, const Label& l) { newMark(c, l); }),
                         "NEW"));
    catalogue.add(
        frame("info-seekbar-bg.png", 240, 28, info, "ui", [](Canvas& c, const Label&) { seekbarGroove(c); }));
    catalogue.add(
        frame("info-seekbar.png", 240, 28, info, "ui", [](Canvas& c, const Label&) { seekbarFill(c); }));
    catalogue.add(frame("money-sprite.png", 44, 44, coinAtlases(), "ui",
                        [](Canvas& c, const Label&) { coin(c, 21, 21, 19); }));
    catalogue.add(worded(imageFile("non-ad-underbord-en.png", 640, 90, "ui", bottomStrip), "Ostrena Bakery"));

    const std::vector<std::string> popup = {"PopUpWindow.plist"};
    catalogue.add(frame("PopUpWindow-bg.png", 600, 70, popup, "ui",
                        [](Canvas& c, const Label&) { banner(c, Color::hex(0xf6c978)); }));
    catalogue.add(frame("PopupWindow-bg2.png", 600, 70, popup, "ui",
                        [](Canvas& c, const Label&) { banner(c, Color::hex(0x9fd6a8)); }));
    catalogue.add(frame("PopUp-pan.png", 60, 60, popup, "ui",
                        [](Canvas& c, const Label&) { miniBread(c, 30, 32, 54); }));
    catalogue.add(
        frame("PopUp-coin.png", 40, 40, popup, "ui", [](Canvas& c, const Label&) { coin(c, 19, 19, 17); }));
    // The number serves both as the last digit of the file name and as the step that levelUp
    // draws.
    for (int i = 0; i < 4; ++i)
        catalogue.add(frame("PopUp-up00" + std::to_string(i) + ".png", 60, 60, popup, "ui",
                            [i](Canvas& c, const Label&) { levelUp(c, i); }));
    catalogue.add(
        frame("PopUp-book.png", 60, 60, popup, "ui", [](Canvas& c, const Label&) { book(c, 30, 30, 54); }));
    catalogue.add(
        frame("PopUp-trophy.png", 60, 60, popup, "ui", [](Canvas& c, const Label&) { cup(c, 30, 30, 56); }));
    catalogue.add(frame("Popup-nomoney.png", 60, 60, popup, "ui", [](Canvas& c, const Label&) {
        coin(c, 30, 30, 22);
        // The red bar runs from lower left to upper right and is drawn after the coin so that it
        // strikes it out.
        line(c, {{10, 50}, {50, 10}}, Color::hex(0xe94f4f), 6);
    }));
    catalogue.add(frame("Popup-dougu.png", 60, 60, popup, "ui", [](Canvas& c, const Label&) {
        shaded(c, Path::roundRect(10, 14, 40, 40, 8), Color::hex(0xc8754a), 2.5f);
        // The window is filled here and outlined separately with the same rectangle, so the two
        // calls must keep matching numbers.
        fill(c, Path::roundRect(17, 30, 26, 16, 6), Color::hex(0xffb347));
        outline(c, Path::roundRect(17, 30, 26, 16, 6), kInk, 2);
        sparkle(c, 46, 12, 9);
    }));
    catalogue.add(frame("Popup-smile.png", 60, 60, popup, "ui",
                        [](Canvas& c, const Label&) { smiley(c, 30, 30, 25); }));
    catalogue.add(frame("PopUp-lock.png", 60, 60, popup, "ui",
                        [](Canvas& c, const Label&) { padlock(c, 30, 24, 44); }));
}

}  // namespace art
