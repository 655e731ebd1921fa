/*
 * Paints the bakery floor's interface pictures and registers them in the catalogue.
 * addFloorUiPictures pairs a file name and pixel size, plus atlases where the picture is a frame,
 * with a callback that runs one of the painters above it. The painters share no changing state;
 * what differs between variants reaches them as arguments. Apart from the name boards and the
 * scaled desktop icon, they use fixed pixel coordinates, so a registered size and its painter must
 * change together. Calls inside a painter are also its stacking order, with later shapes covering
 * earlier ones. drawNameBoard is declared in FloorArt.h and can be called from elsewhere.
 */
#include <cmath>  // Required for: std::cos, std::sin
#include <string>

#include "FloorArt.h"
#include "Kit.h"
#include "Pictures.h"

namespace art {

using namespace palette;

// Styles 1 to 6 have their own case and any other number falls through to the mint tile, so an
// unexpected style still paints a board. Measurements derive from the 124 by 44 board size, except
// for small fixed insets and ornaments.
void drawNameBoard(Canvas& c, int style) {
    float w = kNameBoardWidth, h = kNameBoardHeight;
    switch (style) {
        case 1:  // pine plank, title right of a little wheat mark
            woodSign(c, 2, 6, w - 4, h - 8, Color::hex(0xe2b07a));
            fill(c, Path::ellipse(22, h / 2, 9, 9), kCream);
            miniBread(c, 22, h / 2, 16);
            break;
        case 2:  // cream chalk frame
            board(c, 2, 4, w - 4, h - 4, 10, kCream, Color::hex(0xc98f55));
            heart(c, 16, h / 2, 6);
            break;
        case 3: {  // hanging tag: the title sits in the upper part under the string
            line(c, {{30, 2}, {w / 2, 12}, {w - 30, 2}}, kBrown, 2);
            // The tag's top edge at y 14 sits just under the string's lowest point at y 12. Its
            // side points are at h / 2 + 4 = 26, a little below the middle of the board.
            Path tag = Path::polygon(
                {{10, 14}, {w - 10, 14}, {w - 2, h / 2 + 4}, {w - 10, h - 4}, {10, h - 4}, {2, h / 2 + 4}});
            shaded(c, tag, Color::hex(0xfff2dc), 2.5f, 0.3f);
            for (float x : {24.0f, w - 24}) fill(c, Path::circle(x, h - 12, 3), kRose);
            break;
        }
        case 4: {  // scalloped pastry card: the title sits low
            Path top;
            // Six circles of radius 10 stand 19 apart, from x 14 to x 109, so neighbours overlap
            // by 1 and the scallops have no gaps. They span y 4 to 24, but the card painted
            // afterwards starts at y 12 and leaves just their upper arcs in view.
            for (int i = 0; i < 6; ++i) top.add(Path::circle(14 + i * 19, 14, 10));
            fill(c, top, kPink);
            outline(c, top, kInk, 2);
            shaded(c, Path::roundRect(4, 12, w - 8, h - 14, 8), Color::hex(0xfff7ef), 2.5f, 0.2f);
            break;
        }
        case 5:  // chalkboard with a white title
            board(c, 2, 4, w - 4, h - 4, 6, Color::hex(0x3f5a48), Color::hex(0xb97a44));
            fill(c, Path::circle(18, h / 2, 5), kCream.withAlpha(0.8f));
            break;
        case 6:  // honey ribbon banner
        {
            // Each tail has a notch cut into its outer end: the corners are at y 10 and 36, and
            // the notch point lies midway at h / 2 + 1 = 23.
            Path ribbon = Path::polygon({{0, 10}, {18, 10}, {18, h - 8}, {0, h - 8}, {8, h / 2 + 1}});
            ribbon.add(
                Path::polygon({{w, 10}, {w - 18, 10}, {w - 18, h - 8}, {w, h - 8}, {w - 8, h / 2 + 1}}));
            fill(c, ribbon, kHoney.darker(0.15f));
            outline(c, ribbon, kInk, 2);
            // Painted last so that it hides the inner ends of the tails. It spans x 12 to 112,
            // while the tails reach in to 18 and 106, an overlap of 6 on both sides.
            shaded(c, Path::roundRect(12, 6, w - 24, h - 12, 6), kHoney, 2.5f);
            break;
        }
        default: {  // 7: mint tile with a small crown of stars: the title sits low
            board(c, 2, 2, w - 4, h - 2, 12, Color::hex(0xe3f6ea), Color::hex(0x7fbf9a));
            // The stars are centred at x 46, 62 and 78, symmetric about the board's middle at 62.
            for (int i = 0; i < 3; ++i) starIcon(c, w / 2 - 16 + i * 16, 12, 5);
            break;
        }
    }
}

namespace {

// Strength scales just the opacity of the glow: 0.7 gives 0.385 at the centre and 0.175 at the
// rim, 1.4 gives 0.77 and 0.35. The outline keeps its opacity of 0.9 whatever the strength. A
// flash swaps the gold outline and arrow for a thicker white outline and four corner sparkles, at
// x 20 or 120 and y 20 or 100.
void trayHighlight(Canvas& c, float strength, bool flash) {
    Path glow = Path::roundRect(6, 6, 128, 108, 22);
    fill(c, glow,
         radial({70, 60}, 70, 60, Color::hex(0xfff4c2, 0.55f * strength),
                Color::hex(0xffd36b, 0.25f * strength)));
    outline(c, glow, Color::hex(flash ? 0xffffff : 0xffc23d, 0.9f), flash ? 6 : 4);
    if (flash)
        for (int i = 0; i < 4; ++i) sparkle(c, 20 + (i % 2) * 100, 20 + (i / 2) * 80, 12);
    else
        arrow(c, 70, 60, 36, false, kHoney);
}

void progressFrame(Canvas& c) {
    shape(c, Path::roundRect(2, 2, 116, 22, 11),
          linear({0, 2}, {0, 24}, Color::hex(0x6e3f1f), Color::hex(0x9a5b2e)), 2.5f);
    // This groove has the same rectangle and radius as the bar in progressFill, and both pictures
    // are 120 by 26. Drawn at the same origin, the bar therefore fills the groove exactly; move or
    // resize one and the other must follow.
    fill(c, Path::roundRect(7, 7, 106, 12, 6), Color::hex(0x3a2010));
}

void progressFill(Canvas& c) {
    Path bar = Path::roundRect(7, 7, 106, 12, 6);
    fill(c, bar, linear({0, 7}, {0, 19}, Color::hex(0xffe48a), Color::hex(0xf29a2e)));
    fill(c, Path::roundRect(10, 8, 100, 4, 2), kWhite.withAlpha(0.5f));
}

void shareBackground(Canvas& c) {
    shaded(c, Path::circle(45, 45, 40), kSky, 3.5f, 0.45f);
    outline(c, Path::circle(45, 45, 32), kWhite.withAlpha(0.7f), 2);
}

void shareLogo(Canvas& c) {
    // The share sign players know from their phones: an open tray with a bold arrow rising out of it,
    // a small loaf in the tray for the bakery being shared.
    Path tray = Path::stroke({{16, 30}, {10, 30}, {10, 56}, {60, 56}, {60, 30}, {54, 30}}, 6);
    // The backing goes down first and reaches 1 pixel under the tray's stroke. The stroke is 6
    // wide around x 10 and 60, so its inner edges are at 13 and 57, while the backing runs from 12
    // to 58 and leaves no gap.
    fill(c, Path::roundRect(12, 32, 46, 22, 4), kWhite.withAlpha(0.9f));
    shape(c, tray, solid(kWhite), 2.5f);
    miniBread(c, 35, 46, 18);
    arrow(c, 35, 19, 34, true, kRose);
}

void phoneButton(Canvas& c, Color body, const char* mark) {
    // A phone whose screen shows a present: tap it for something new. The badge says which mood.
    shaded(c, Path::roundRect(12, 20, 46, 68, 9), body, 3);
    fill(c, Path::roundRect(17, 28, 36, 46, 4),
         radial({35, 50}, 24, 28, Color::hex(0xeaffff), Color::hex(0x9fd8f2)));
    shape(c, Path::roundRect(24, 47, 22, 18, 2), solid(kGold), 2);
    shape(c, Path::roundRect(22, 42, 26, 7, 2), solid(kHoney), 2);
    // The ribbon runs from the top of the lid at y 42 to the bottom of the box at y 65, so it has
    // to be painted after both of them.
    fill(c, Path::rect(33, 42, 4, 23), kRose);
    shape(c, Path::circle(30, 39, 4), solid(kRose), 1.5f);
    shape(c, Path::circle(40, 39, 4), solid(kRose), 1.5f);
    sparkle(c, 22, 34, 4);
    fill(c, Path::circle(35, 81, 3.5f), kWhite.withAlpha(0.8f));
    // The badge overlaps the phone's upper right corner and comes last to stay on top of it. Its
    // centre is also the caption's position, so the two move together.
    shaded(c, Path::circle(54, 18, 15), kRose, 2.5f, 0.5f);
    caption(c, mark, 54, 18, 18, 0, kWhite, kInk, 2);
}

void pointingHand(Canvas& c) {
    // Fingertip at the top centre, the way the tutorial anchors it.
    Path hand = Path::roundRect(22, 50, 54, 50, 18);
    hand.add(Path::roundRect(37, 4, 18, 66, 9));
    hand.add(Path::roundRect(54, 44, 16, 30, 8));
    hand.add(Path::roundRect(66, 50, 15, 28, 7));
    hand.add(Path::roundRect(12, 56, 18, 28, 9));
    // The hand is built on its own layer because rim outlines whatever the layer holds. Palm and
    // fingers overlap, and this way they get one edge round the joint silhouette instead of lines
    // where they meet.
    Canvas layer(c.width(), c.height());
    fill(layer, hand, linear({0, 0}, {0, 100}, Color::hex(0xffe3cc), Color::hex(0xf5b999)));
    // Atop blending limits the highlight to pixels the hand already covers. It must come before
    // rim and after the fill.
    fill(layer, Path::roundRect(40, 8, 8, 20, 4), kWhite.withAlpha(0.5f), Blend::Atop);
    rim(layer, 3);
    c.draw(layer);
    // The cuff is added after the layer is merged, so it keeps its own outline and covers the
    // lower end of the palm, which reaches y 100.
    shape(c, Path::roundRect(24, 94, 50, 14, 5), solid(kSky), 2.5f);
}

void phoneScreen(Canvas& c, int n) {
    const Color tints[] = {Color::hex(0xbfe8ff), Color::hex(0xffd6e0), Color::hex(0xfff0b3),
                           Color::hex(0xc9f2d0), Color::hex(0xe2d4ff), Color::hex(0xffe0c2),
                           Color::hex(0xd4f4ff)};
    // The tint repeats every 7 numbers and the motif every 3. For example, n = 4 takes the fifth
    // tint and, as 4 % 3 is 1, the star. The numbers 0 to 6 registered below therefore each get a
    // different tint.
    Color t = tints[n % 7];
    fill(c, Path::roundRect(2, 2, 30, 40, 6), radial({17, 22}, 22, 26, t.withAlpha(0.9f), t.withAlpha(0.2f)));
    fill(c, Path::roundRect(7, 8, 20, 28, 3), kWhite.withAlpha(0.85f));
    if (n % 3 == 0) heart(c, 17, 22, 6);
    if (n % 3 == 1) starIcon(c, 17, 22, 7);
    if (n % 3 == 2) miniBread(c, 17, 22, 14);
}

void shopSign(Canvas& c, const Label& label) {
    woodSign(c, 4, 8, 350, 88, Color::hex(0xb97a44));
    fill(c, Path::rect(0, 0, 6, 100), kBrown);
    // The caption stands at x 190, right of the picture's middle at 180, to make room for the loaf
    // at x 36.
    caption(c, label.text, 190, 50, 34, 270, kCream, kInk, 4);
    miniBread(c, 36, 50, 40);
}

void desktopIcon(Canvas& c) {
    // The program's icon in the desktop's menu: a loaf on the floor's warm honey, with a sparkle. Drawn
    // for 256 px and scaled to each size the desktop asks for.
    const float k = static_cast<float>(c.width()) / 256;
    // Positions, radii and line widths are all multiplied by k, so the proportions hold at any
    // square size. At 48 pixels k is 0.1875, which turns the 8 pixel margin into 1.5 and the 56
    // pixel corner into 10.5.
    shaded(c, Path::roundRect(8 * k, 8 * k, 240 * k, 240 * k, 56 * k), kHoney, 6 * k, 0.4f);
    outline(c, Path::roundRect(24 * k, 24 * k, 208 * k, 208 * k, 44 * k), kWhite.withAlpha(0.6f), 4 * k);
    miniBread(c, 128 * k, 136 * k, 168 * k);
    sparkle(c, 196 * k, 62 * k, 18 * k);
}

}  // namespace

void addFloorUiPictures(Catalogue& catalogue) {
    catalogue.add(
        imageFile("ostrena-icon.png", 256, 256, "floor-ui", [](Canvas& c, const Label&) { desktopIcon(c); }));
    // The sizes a desktop's menus and software centres look for, beside the 256 px one.
    for (int size : {48, 64, 128, 512})
        catalogue.add(imageFile("ostrena-icon-" + std::to_string(size) + ".png", size, size, "floor-ui",
                                [](Canvas& c, const Label&) { desktopIcon(c); }));
    const std::vector<std::string> buttons = {"buttons.plist"};
    catalogue.add(frame("MainLayer-makePan-bg.png", 140, 120, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { trayHighlight(c, 0.7f, false); }));
    catalogue.add(frame("MainLayer-makePan-bg-hover.png", 140, 120, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { trayHighlight(c, 1.2f, false); }));
    catalogue.add(frame("MainLayer-makePan2-bg005.png", 140, 120, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { trayHighlight(c, 1.4f, true); }));
    catalogue.add(
        frame("pro-bg.png", 120, 26, buttons, "floor-ui", [](Canvas& c, const Label&) { progressFrame(c); }));
    catalogue.add(
        frame("pro-bar.png", 120, 26, buttons, "floor-ui", [](Canvas& c, const Label&) { progressFill(c); }));
    catalogue.add(frame("MainLayer-twitter-button-bg.png", 90, 90, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { shareBackground(c); }));
    catalogue.add(frame("MainLayer-twitter-button-logo.png", 70, 62, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { shareLogo(c); }));
    catalogue.add(frame("touch-keitai.png", 72, 92, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { phoneButton(c, kRose, "!"); }));
    catalogue.add(frame("touch-keitai1.png", 72, 92, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { phoneButton(c, kMint, "?"); }));
    catalogue.add(frame("touch-keitai2.png", 72, 92, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { phoneButton(c, kLilac, "♪"); }));
    catalogue.add(frame("touch-keitai3.png", 72, 92, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { phoneButton(c, kHoney, "…"); }));
    catalogue.add(frame("tutorial-hand.png", 92, 112, buttons, "floor-ui",
                        [](Canvas& c, const Label&) { pointingHand(c); }));
    // The phone screen is drawn by the floor beside the shopkeeper, so both of their atlases carry it.
    for (int n = 0; n <= 6; ++n) {
        std::string name = "char-keitai-gamen00" + std::to_string(n) + ".png";
        // The number is captured by value so that each painter keeps its own; a reference would
        // point to a loop variable that is gone once the loop ends.
        catalogue.add(frame(name, 34, 44, {"buttons.plist", "char-animation.plist"}, "character",
                            [n](Canvas& c, const Label&) { phoneScreen(c, n); }));
    }
    for (int i = 1; i <= 7; ++i) {
        std::string name = "pan-bord-" + std::to_string(i) + ".png";
        catalogue.add(frame(name, kNameBoardWidth, kNameBoardHeight, {"PanBord.plist"}, "floor-ui",
                            [i](Canvas& c, const Label&) { drawNameBoard(c, i); }));
    }
    // shopSign takes the label itself, so it is passed without a lambda, and worded supplies the
    // text it letters.
    catalogue.add(worded(imageFile("MainLayer-bord.png", 360, 100, "floor-ui", shopSign), "Ostrena Bakery"));
}

}  // namespace art
