/*
 * Paints the bakery's interior: walls, floors, ovens, counters, trays, the shelf and small tools.
 * Style numbers choose colours and patterns, and the table lookups wrap them to the table's
 * length. Shapes are laid from back to front, so the order of calls decides what covers what.
 * addFloorPictures pairs each style number with a file name and hands the painter to the
 * catalogue. The shelf and the tray sets share one canvas size and one set of coordinates, so a
 * tray picture lines up when laid over the shelf. The functions keep no state between calls.
 */
#include "FloorArt.h"

#include <array>
#include <cmath>  // Required for: std::sin
#include <string>

#include "Kit.h"
#include "Pictures.h"

namespace art {

using namespace palette;

namespace {

// paper is the ground, pattern the stripes, dots, check or bricks on it, and wainscot the lower
// panelling. The rail and the brick outlines take their colour from wainscot too.
struct WallStyle {
    Color paper, pattern, wainscot;
};

// Cream stripes, pink dots, mint check and honey brick, the four walls of the furniture list.
const std::array<WallStyle, 4> kWalls = {
    {{Color::hex(0xfbecd0), Color::hex(0xf3d9ae), Color::hex(0xb77a45)},
     {Color::hex(0xfde3e1), Color::hex(0xf6bcb8), Color::hex(0xc98a6a)},
     {Color::hex(0xe3f3e6), Color::hex(0xbfe3c8), Color::hex(0x8f6a4a)},
     {Color::hex(0xf6d7a8), Color::hex(0xe1b074), Color::hex(0x7c4a26)}}};

// x and y give the plank's top left corner. The jars stand on that edge and reach 46 above it, so
// a plank at y 270 has its lids starting at y 224.
void hangingShelf(Canvas& c, float x, float y) {
    shape(c, Path::roundRect(x, y, 150, 12, 4), solid(kBrown.lighter(0.1f)), 2.5f);
    for (int i = 0; i < 3; ++i) {
        // Jar centres lie 22, 70 and 118 from the plank's left end. With lids 34 wide the row
        // covers 5 to 135 of the plank's 150.
        float jx = x + 22 + i * 48;
        Color lid = i == 0 ? kRose : i == 1 ? kMint : kSky;
        shaded(c, Path::roundRect(jx - 15, y - 38, 30, 38, 7), Color::hex(0xfff7e8), 2.2f, 0.5f);
        fill(c, Path::roundRect(jx - 12, y - 22, 24, 18, 4),
             i == 0   ? Color::hex(0xf2b544)
             : i == 1 ? Color::hex(0xd9a066)
                      : Color::hex(0xe9807a));
        // The lid reaches 2 pixels below the jar's top edge and is drawn last, so it hides the
        // join.
        shape(c, Path::roundRect(jx - 17, y - 46, 34, 10, 4), solid(lid), 2);
    }
}

}  // namespace

// The number is wrapped for the colour lookup, while the pattern branches test it as given;
// addFloorPictures passes 0 to 3. The layers are paper, pattern, shading, shelf, wainscot and
// rail, in that order.
void drawWall(Canvas& c, int style) {
    const WallStyle& s = kWalls[style % kWalls.size()];
    c.clear(s.paper);
    Path all = Path::rect(0, 0, kWallWidth, kWallHeight);
    // Style 0 is plain stripes. The dots of style 1 come in rows 36 apart, every second row
    // shifted by half of that: y 10 starts at x 8, and y 46 gives 46 / 36 = 1 and starts at x 26.
    // Rows below y 330 are covered later by the wainscot.
    if (style == 0) fill(c, all, stripes(s.paper, s.pattern, 40));
    if (style == 1)
        for (int y = 10; y < 400; y += 36)
            for (int x = (y / 36 % 2) * 18 + 8; x < kWallWidth; x += 36)
                fill(c, Path::circle(x, y, 6), s.pattern);
    if (style == 2) {
        fill(c, all, stripes(s.paper, s.pattern.withAlpha(0.6f), 48));
        // This second set of stripes is turned by 90 and has a clear ground. An opaque ground
        // would cover the first set, and the check needs both to show.
        fill(c, all, stripes(Color{0, 0, 0, 0}, s.pattern.withAlpha(0.5f), 48, 90));
    }
    if (style == 3)
        for (int row = 0; row * 30 < 400; ++row)
            for (int col = -1; col * 64 < kWallWidth; ++col) {
                // Odd rows shift by 32, half a brick. Columns start at -1 so that such a row
                // begins at x -32 and leaves no gap at the left edge. A 60 by 26 brick in a 64 by
                // 30 cell leaves a joint of 4 pixels.
                float x = col * 64 + (row % 2) * 32, y = row * 30;
                shape(c, Path::roundRect(x + 2, y + 2, 60, 26, 4),
                      grain(solid(s.pattern), 8, 0.08f, row * 31 + col), 1.5f, s.wainscot.withAlpha(0.5f));
            }
    // The shading has to come before the shelf and the wainscot, or it would tint them as well.
    fill(c, all, linear({0, 0}, {0, kWallHeight}, kWhite.withAlpha(0.12f), kInk.withAlpha(0.12f)));
    hangingShelf(c, 40, 270);
    // Wainscot and its rail along the bottom, where the counter stands.
    fill(c, Path::rect(0, 330, kWallWidth, 150), grain(solid(s.wainscot), 18, 0.1f, 3 + style));
    // Panels 60 wide in cells of 80 stand 20 apart.
    for (int x = 0; x < kWallWidth; x += 80)
        outline(c, Path::roundRect(x + 10, 345, 60, 120, 6), s.wainscot.darker(0.25f), 2);
    // The rail covers y 318 to 332 and so hides the wainscot's upper edge at 330, which is why it
    // comes last. It sticks out 4 pixels on both sides to keep its end outlines outside the
    // picture.
    shape(c, Path::rect(-4, 318, kWallWidth + 8, 14), solid(s.wainscot.lighter(0.25f)), 2.5f);
}

// Style 0 is planks; the styles from 1 up are two-coloured tiles that use row style - 1 of the
// table. The closing gradient darkens the top of the floor more than the bottom.
void drawFloor(Canvas& c, int style) {
    Path all = Path::rect(0, 0, kFloorWidth, kFloorHeight);
    if (style == 0) {
        for (int i = 0; i * 40 < kFloorHeight; ++i) {
            Color plank = (i % 2) ? Color::hex(0xd7a46a) : Color::hex(0xc8945c);
            fill(c, Path::rect(0, i * 40, kFloorWidth, 40), grain(solid(plank), 20, 0.1f, 40 + i));
            line(c, {{0, i * 40.0f}, {640, i * 40.0f}}, kBrown.darker(0.2f).withAlpha(0.6f), 2);
            for (int k = 0; k < 3; ++k) {
                // Three joints per plank, 240 apart, move on by 173 from one plank to the next and
                // wrap at 640, so neighbouring rows do not line up. Plank 0 has them at 0, 240 and
                // 480; plank 1 at 173, 413 and 13, since 653 wraps to 13.
                float x = std::fmod(i * 173.0f + k * 240, 640.0f);
                line(c, {{x, i * 40.0f}, {x, i * 40.0f + 40}}, kBrown.darker(0.2f).withAlpha(0.5f), 2);
            }
        }
    } else {
        std::array<std::pair<std::uint32_t, std::uint32_t>, 4> tiles = {
            {{0xfff2dc, 0xc99a6b}, {0xe9a074, 0xd4845a}, {0xeaf6ee, 0xa8dcb6}, {0xf7e0ea, 0xe6c3a0}}};
        auto [a, b] = tiles[(style - 1) % tiles.size()];
        int size = style == 2 ? 56 : 64;
        for (int y = 0; y * size < kFloorHeight; ++y)
            for (int x = 0; x * size < kFloorWidth; ++x) {
                // The sum x + y changes between odd and even with each step along either axis,
                // which gives the chessboard of a and b.
                Color tile = Color::hex(((x + y) % 2) ? a : b);
                if (style == 4 && (x + y) % 2) tile = Color::hex(0xf3e6c8);
                // An inset of 1.5 on each side leaves a joint of 3 pixels between neighbouring
                // tiles. The last number given to grain changes with x and y, so adjoining tiles
                // are not grained from the same value.
                fill(c, Path::roundRect(x * size + 1.5f, y * size + 1.5f, size - 3.0f, size - 3.0f, 5),
                     grain(solid(tile), 14, 0.06f, 90 + x * 7 + y));
            }
    }
    fill(c, all, linear({0, 0}, {0, kFloorHeight}, kInk.withAlpha(0.18f), kInk.withAlpha(0.02f)));
}

// Works from back to front: shadow and chimney straight on the canvas, the body on a layer of its
// own, then mouth, fire, loaf, sill and ornament over it.
void drawOven(Canvas& c, int style) {
    struct OvenLook {
        Color body, trim;
        bool brick;
    };
    const std::array<OvenLook, 4> looks = {{{Color::hex(0xc8754a), Color::hex(0x8a4a2c), true},
                                            {Color::hex(0xcfc6b8), Color::hex(0x8f8678), true},
                                            {Color::hex(0x5b5660), Color::hex(0xc9a64a), false},
                                            {Color::hex(0xf4c7c3), Color::hex(0xf5c542), false}}};
    const OvenLook& o = looks[style % looks.size()];
    dropShadow(c, 105, 258, 96, 10, 0.3f);
    // The chimney reaches down to y 68 while the top of the dome lies near y 57.5, so the body
    // drawn later hides its lower end.
    shaded(c, Path::roundRect(70, 8, 40, 60, 6), o.trim, 3);
    Path body;
    body.moveTo(14, 262);
    body.lineTo(14, 110);
    body.cubicTo(14, 40, 196, 40, 196, 110);
    body.lineTo(196, 262);
    // Atop blending paints only on pixels that exist already. On this separate layer those belong
    // to the body alone, so bricks, studs and highlight are clipped to its shape; painted straight
    // on c they would also mark the chimney and the shadow.
    Canvas layer(kOvenWidth, kOvenHeight);
    fill(layer, body, linear({0, 40}, {0, 262}, o.body.lighter(0.2f), o.body.darker(0.1f)));
    if (o.brick) {
        // Twelve rows of 17 from y 58 end at 262, the base of the body. Odd rows shift by half the
        // 40 pitch, and column -1 fills the gap this would leave on the left.
        for (int row = 0; row < 12; ++row)
            for (int col = -1; col < 6; ++col) {
                float x = 14 + col * 40 + (row % 2) * 20, y = 58 + row * 17;
                fill(layer, Path::roundRect(x + 1.5f, y + 1.5f, 37, 14, 3),
                     grain(solid(o.body.lighter(0.1f)), 6, 0.1f, row * 9 + col), Blend::Atop);
            }
    } else {
        for (float rx : {30.0f, 180.0f}) fill(layer, Path::circle(rx, 240, 5), o.trim, Blend::Atop);
    }
    fill(layer, Path::ellipse(70, 80, 50, 30),
         radial({70, 80}, 50, 30, kWhite.withAlpha(0.3f), kWhite.withAlpha(0)), Blend::Atop);
    // The outline has to follow the Atop fills, which would otherwise paint over its inner half.
    outline(layer, body, kInk, 3.5f);
    c.draw(layer);
    // The fire-mouth with its warm glow and a loaf peeking out.
    Path mouth;
    mouth.moveTo(48, 205);
    mouth.lineTo(48, 150);
    mouth.cubicTo(48, 108, 162, 108, 162, 150);
    mouth.lineTo(162, 205);
    // The stroke reaches 7 pixels to either side of the mouth's edge. The glow filled next covers
    // the inner half, so a frame 7 pixels wide remains.
    shape(c, Path::strokeOf(mouth, 14), solid(o.trim), 0);
    fill(c, mouth, radial({105, 190}, 70, 70, Color::hex(0xffe28a), Color::hex(0xd9531e)));
    for (int i = 0; i < 3; ++i) {
        float fx = 80 + i * 25;
        Path flame;
        flame.moveTo(fx - 10, 205);
        // The tips lie at y 168, 176 and 168, which makes the middle flame the shortest.
        flame.quadTo(fx - 12, 180, fx, 168 + (i % 2) * 8);
        flame.quadTo(fx + 12, 180, fx + 10, 205);
        fill(c, flame, linear({fx, 168}, {fx, 205}, Color::hex(0xfff3b0), Color::hex(0xff8a2a)));
    }
    miniBread(c, 105, 198, 46);
    outline(c, mouth, kInk, 3);
    // The mouth path is left open along y 205. The sill covers y 204 to 220 and hides the feet of
    // the frame and the flames, so it must be drawn after them.
    shape(c, Path::roundRect(36, 204, 138, 16, 5), solid(o.trim.lighter(0.1f)), 3);
    if (style == 3) {
        heart(c, 105, 84, 12);
    } else {
        fill(c, Path::circle(105, 84, 10), o.trim);
        outline(c, Path::circle(105, 84, 10), kInk, 2);
    }
}

// The front starts at y 40 and the slab, drawn later, covers y 22 to 46, which hides the front's
// upper edge. Style 3 has a glass case instead of the four panels, style 2 adds hearts to the
// panels, and style 1 gets a strip at each end.
void drawCounter(Canvas& c, int style) {
    struct CounterLook {
        Color top, front, trim;
    };
    // desk-000 pine, desk-001 walnut with brass, desk-002 pastel mint, desk-003 glass showcase.
    const std::array<CounterLook, 4> looks = {
        {{Color::hex(0xe8c08a), Color::hex(0xc98f55), Color::hex(0x9a5b2e)},
         {Color::hex(0xa86a3e), Color::hex(0x7c4a2a), Color::hex(0xe1b94f)},
         {Color::hex(0xfff2dc), Color::hex(0xa8dcb6), Color::hex(0xf4b6b0)},
         {Color::hex(0xf7e6c8), Color::hex(0xc98f55), Color::hex(0x9a5b2e)}}};
    const CounterLook& k = looks[style % looks.size()];
    dropShadow(c, 280, 160, 270, 10, 0.3f);
    shape(
        c, Path::rect(16, 40, 528, 124),
        grain(linear({0, 40}, {0, 164}, k.front.lighter(0.1f), k.front.darker(0.12f)), 16, 0.08f, 60 + style),
        3);
    if (style == 3) {
        Path glass = Path::roundRect(40, 56, 480, 86, 8);
        fill(c, glass, linear({0, 56}, {0, 142}, Color::hex(0xe8f6ff), Color::hex(0xbfe0f2)));
        // The loaves go on after the glass fill but before the glare and the frame, so they seem
        // to lie behind the pane. They run from x 84 to 474, within the case's 40 to 520.
        for (int i = 0; i < 6; ++i) miniBread(c, 84 + i * 78, 112, 52);
        fill(c, Path::polygon({{70, 60}, {110, 60}, {70, 120}}), kWhite.withAlpha(0.45f));
        outline(c, glass, kInk, 2.5f);
    } else {
        for (int i = 0; i < 4; ++i) {
            // Panels 108 wide at a pitch of 124 leave 16 between them. The heart's x of 90 is the
            // middle of the first panel, 36 plus half of 108.
            Path panel = Path::roundRect(36 + i * 124, 58, 108, 90, 8);
            fill(c, panel, k.front.lighter(0.12f));
            outline(c, panel, k.trim.darker(0.2f), 2.5f);
            if (style == 2) heart(c, 90 + i * 124, 103, 9, k.trim);
        }
    }
    shape(c, Path::roundRect(4, 22, 552, 24, 8),
          grain(linear({0, 22}, {0, 46}, k.top.lighter(0.25f), k.top), 12, 0.06f, 70 + style), 3);
    fill(c, Path::roundRect(14, 25, 530, 6, 3), kWhite.withAlpha(0.35f));
    // The strips start at y 46, the slab's lower edge, and run 118 down to y 164, the foot of the
    // front.
    if (style == 1)
        for (float x : {10.0f, 544.0f}) shape(c, Path::rect(x, 46, 6, 118), solid(k.trim), 1.5f);
}

// cx is the middle of the tray and y its top edge. The width is free, but the height stays 22, and
// drawTrays relies on that to seat the trays on the boards.
void drawTray(Canvas& c, float cx, float y, float width, int style) {
    struct TrayLook {
        Color metal, rim;
        bool woven;
    };
    // Steel, copper, pink enamel, woven basket and gilded trays, in the order of the furniture list.
    const std::array<TrayLook, 5> looks = {{{Color::hex(0xd7dde3), Color::hex(0x9aa3ad), false},
                                            {Color::hex(0xe7a26a), Color::hex(0xb5663a), false},
                                            {Color::hex(0xf7c9cf), Color::hex(0xd98b96), false},
                                            {Color::hex(0xe2bb7a), Color::hex(0xa8743a), true},
                                            {Color::hex(0xfbe08a), Color::hex(0xd9a92e), false}}};
    const TrayLook& t = looks[style % looks.size()];
    float x = cx - width / 2;
    dropShadow(c, cx, y + 20, width * 0.5f, 6, 0.3f);
    Path rimShape = Path::roundRect(x, y, width, 22, 9);
    fill(c, rimShape, linear({x, y}, {x, y + 22}, t.rim.lighter(0.2f), t.rim.darker(0.15f)));
    Path bed = Path::roundRect(x + 6, y + 2, width - 12, 11, 5);
    fill(c, bed, linear({x, y}, {x, y + 14}, t.metal.lighter(0.35f), t.metal));
    // The weave goes on the lip below the bed, which ends at y + 13. A tray 140 wide gets 16
    // slashes, from 8 to 128 in from its left edge, each leaning 4 to the right.
    if (t.woven)
        for (float wx = x + 8; wx < x + width - 8; wx += 8)
            line(c, {{wx, y + 14}, {wx + 4, y + 20}}, t.rim.darker(0.3f), 1.5f);
    fill(c, Path::roundRect(x + 12, y + 3, width * 0.4f, 3, 1.5f), kWhite.withAlpha(0.6f));
    outline(c, rimShape, kInk, 2.5f);
}

// Draws the trays without the shelf, two rows of four. The boards in drawShelf start at y 146 and
// 339, and trays from 128 and 321 end 4 pixels below those edges, so they look seated. If the
// boards move, these numbers must follow. The x values mirror around 320, the middle of the shelf.
void drawTrays(Canvas& c, int style) {
    const float xs[] = {77, 243, 397, 563};
    for (float y : {128.0f, 321.0f})
        for (float x : xs) drawTray(c, x, y, 140, style);
}

namespace {

void drawShelf(Canvas& c) {
    Color wood = Color::hex(0xb97a44);
    shape(c, Path::rect(6, 40, 628, 480),
          grain(linear({0, 40}, {0, 520}, wood.darker(0.25f), wood.darker(0.4f)), 24, 0.08f, 200), 3);
    // Back boards lit softly from the shop.
    for (int i = 0; i < 8; ++i) line(c, {{6 + i * 78.5f, 40}, {6 + i * 78.5f, 520}}, kInk.withAlpha(0.2f), 2);
    // This warm tint fades out at y 300 and comes before the boards and doors, so it lights only
    // the back.
    fill(c, Path::rect(6, 40, 628, 480),
         linear({0, 40}, {0, 300}, Color::hex(0xffe9b8, 0.25f), Color::hex(0xffe9b8, 0)));
    for (float y : {146.0f, 339.0f}) {
        shape(c, Path::rect(0, y, 640, 20),
              grain(linear({0, y}, {0, y + 20}, wood.lighter(0.25f), wood), 14, 0.08f, 201), 3);
        // An 8 pixel band of shade directly below the board makes it stand out from the back.
        fill(c, Path::rect(4, y + 20, 632, 8), kInk.withAlpha(0.25f));
    }
    // The cabinet below the lower shelf with two little doors.
    for (int i = 0; i < 2; ++i) {
        // The doors span x 40 to 310 and 330 to 600. Their knobs, at 290 and 350, sit 20 in from
        // the edges that meet in the middle.
        Path door = Path::roundRect(40 + i * 290, 372, 270, 130, 10);
        shape(c, door, grain(solid(wood.darker(0.05f)), 18, 0.08f, 210 + i), 2.5f);
        shape(c, Path::circle(i == 0 ? 290 : 350, 437, 7), solid(kGold), 2);
    }
    shape(c, Path::rect(0, 26, 640, 18), solid(wood.lighter(0.15f)), 3);
    // The side posts come last so that they cover the ends of the boards and of the top rail.
    shape(c, Path::rect(0, 0, 14, 520), solid(wood.darker(0.1f)), 2.5f);
    shape(c, Path::rect(626, 0, 14, 520), solid(wood.darker(0.1f)), 2.5f);
}

// Both handles reach below y 58, the top of the blue block, and are drawn after it, so they lie in
// front of it.
void drawSpatula(Canvas& c) {
    shaded(c, Path::roundRect(8, 58, 44, 50, 10), kSky, 2.5f);
    fill(c, Path::rect(10, 72, 40, 8), kWhite.withAlpha(0.5f));
    shaded(c, Path::roundRect(26, 6, 9, 60, 4), kBrown, 2);
    shaded(c, Path::roundRect(14, 4, 30, 20, 6), Color::hex(0xd7dde3), 2);
    shaded(c, Path::roundRect(40, 20, 7, 44, 3), Color::hex(0xe8c08a), 2);
}

// The grips go first and the roller covers the inner 2 pixels of each, so no gap shows between the
// parts.
void drawRollingPin(Canvas& c) {
    shaded(c, Path::roundRect(4, 12, 16, 10, 4), kBrown, 2);
    shaded(c, Path::roundRect(100, 12, 16, 10, 4), kBrown, 2);
    shaded(c, Path::roundRect(18, 4, 84, 26, 12), Color::hex(0xe8c08a), 2.5f);
}

// Both versions share the board and its hole; withBread chooses between two loaves and a flat pale
// oval.
void drawCuttingBoard(Canvas& c, bool withBread) {
    shaded(c, Path::roundRect(4, 8, 112, 30, 10), Color::hex(0xd9a066), 2.5f);
    shape(c, Path::circle(108, 22, 4), solid(kBrown.darker(0.2f)), 1.5f);
    if (withBread) {
        miniBread(c, 40, 20, 40);
        miniBread(c, 72, 22, 34);
    } else {
        fill(c, Path::ellipse(50, 22, 26, 9), Color::hex(0xfff2dc));
        outline(c, Path::ellipse(50, 22, 26, 9), kInk, 2);
    }
}

}  // namespace

// In each loop the index is both the place in the name list and the style number, so reordering a
// list changes which picture a file gets. The names are written out because the tray files do not
// follow one numbering pattern.
void addFloorPictures(Catalogue& catalogue) {
    const char* walls[] = {"kabe-000.png", "kabe-001.png", "kabe-002.png", "kabe-003.png"};
    for (int i = 0; i < 4; ++i)
        catalogue.add(imageFile(walls[i], kWallWidth, kWallHeight, "furnishings",
                                [i](Canvas& c, const Label&) { drawWall(c, i); }));
    const char* floors[] = {"yuka-000.png", "yuka-001.png", "yuka-002.png", "yuka-003.png", "yuka-004.png"};
    for (int i = 0; i < 5; ++i)
        catalogue.add(imageFile(floors[i], kFloorWidth, kFloorHeight, "furnishings",
                                [i](Canvas& c, const Label&) { drawFloor(c, i); }));
    catalogue.add(imageFile("NewMainLayer-tana.png", kShelfWidth, kShelfHeight, "furnishings",
                            [](Canvas& c, const Label&) { drawShelf(c); }));
    const char* trays[] = {"NewMainLayer-tory0.png", "NewMainLayer-tory-1.png", "NewMainLayer-tory-2.png",
                           "NewMainLayer-tory-3.png", "NewMainLayer-tory4.png"};
    for (int i = 0; i < 5; ++i)
        catalogue.add(imageFile(trays[i], kShelfWidth, kShelfHeight, "furnishings",
                                [i](Canvas& c, const Label&) { drawTrays(c, i); }));
    // Ovens, counters and tools are frames of this one sheet, unlike the walls, floors, shelf and
    // trays above, which are added as imageFile pictures.
    const std::vector<std::string> dougu = {"dougu.plist"};
    const char* ovens[] = {"kama-000.png", "kama-001.png", "kama-002.png", "kama-003.png"};
    // The index is captured by value, since it changes with each pass and is gone after the loop.
    for (int i = 0; i < 4; ++i)
        catalogue.add(frame(ovens[i], kOvenWidth, kOvenHeight, dougu, "furnishings",
                            [i](Canvas& c, const Label&) { drawOven(c, i); }));
    const char* desks[] = {"desk-000.png", "desk-001.png", "desk-002.png", "desk-003.png"};
    for (int i = 0; i < 4; ++i)
        catalogue.add(frame(desks[i], kCounterWidth, kCounterHeight, dougu, "furnishings",
                            [i](Canvas& c, const Label&) { drawCounter(c, i); }));
    catalogue.add(frame("teko-000.png", 60, 110, dougu, "furnishings",
                        [](Canvas& c, const Label&) { drawSpatula(c); }));
    catalogue.add(frame("bou-001.png", 120, 34, dougu, "furnishings",
                        [](Canvas& c, const Label&) { drawRollingPin(c); }));
    catalogue.add(frame("manaita-000.png", 120, 44, dougu, "furnishings",
                        [](Canvas& c, const Label&) { drawCuttingBoard(c, false); }));
    catalogue.add(frame("manaita-001.png", 120, 44, dougu, "furnishings",
                        [](Canvas& c, const Label&) { drawCuttingBoard(c, true); }));
}

}  // namespace art
