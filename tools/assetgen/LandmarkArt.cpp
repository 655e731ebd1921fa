/*
 * Builds each landmark from flat outlined shapes, curves and lines, and picks the painter for a
 * place number through one of two tables of function pointers. Canvas y grows downwards, so
 * heights are written as g minus something, where g is the ground line; x values are fixed, and
 * many of the buildings are centred on x = 70. The painters keep no state between calls. Inside a
 * painter the order of the calls matters, because later shapes cover earlier ones: backgrounds and
 * bodies come first, then roofs, decks and details.
 */
#include "LandmarkArt.h"

#include <cmath>  // Required for: std::cos, std::sin
#include <vector>

#include "Kit.h"

namespace art {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;
const Color kRed = Color::hex(0xe0483e);
const Color kStone = Color::hex(0xe9e2d0);
const Color kGrey = Color::hex(0xa7a9b4);
const Color kSea = Color::hex(0x7cc3ea);
const Color kCopper = Color::hex(0x7fc8b0);
const Color kRoofGreen = Color::hex(0x5f9f7a);
const Color kGoldRoof = Color::hex(0xf0c030);
const Color kSand = Color::hex(0xe0b878);

// The points are taken in drawing order and the last joins back to the first. Small parts pass a
// smaller w so that the dark outline does not swallow their colour.
void poly(Canvas& c, const std::vector<Vec2>& pts, Color color, float w = 2.5f) {
    shape(c, Path::polygon(pts), solid(color), w);
}
// (x, y) is the top-left corner, so a box standing on the ground has the same number twice: g - 38
// as its top and 38 as its height.
void box(Canvas& c, float x, float y, float w, float h, Color color, float ow = 2.5f) {
    shape(c, Path::rect(x, y, w, h), solid(color), ow);
}
void disc(Canvas& c, float cx, float cy, float r, Color color, float ow = 2.5f) {
    shape(c, Path::circle(cx, cy, r), solid(color), ow);
}
// Filled without an outline, because a dark line round a pane only 8 or 10 wide would leave little
// blue to see.
void window(Canvas& c, float x, float y, float w, float h) {
    fill(c, Path::rect(x, y, w, h), Color::hex(0x6fa6d8));
}
// A lattice tower of two legs narrowing to a mast: Tokyo and Paris.
void latticeTower(Canvas& c, float cx, float g, float h, float base, Color color, bool bands) {
    // base is half the width at the ground, not the whole width. The polygon runs up the left leg
    // to a flat top 8 wide, down the right leg, then back through a notch at 35% of the height,
    // which opens the gap between the legs.
    const float top = g - h;
    poly(c,
         {{cx - base, g},
          {cx - 4, top + 14},
          {cx + 4, top + 14},
          {cx + base, g},
          {cx + base * 0.45f, g},
          {cx, g - h * 0.35f},
          {cx - base * 0.45f, g}},
         color);
    // Crossbars sit at 16, 32, 48 and 64% of the height and shrink with the legs: for base 40
    // their half widths are 34, 26, 18 and 10, the extra 2 carrying them slightly past the taper.
    // With bands the odd ones are white; otherwise all are ink.
    for (int i = 1; i <= 4; ++i) {
        const float y = g - h * 0.16f * i;
        const float half = base * (1 - 0.2f * i) + 2;
        line(c, {{cx - half, y}, {cx + half, y}}, bands && i % 2 ? kWhite : kInk, 3);
    }
    line(c, {{cx, top + 16}, {cx, top}}, kInk, 3);
    // The deck comes last so that it lies across both legs and the crossbars.
    box(c, cx - base * 0.55f, g - h * 0.42f, base * 1.1f, 6, bands ? kWhite : color, 2);
}
// A Japanese roof, wide and curved up at the ends.
void curvedRoof(Canvas& c, float cx, float y, float half, float h, Color color) {
    // y is the eave line and h the rise above it; the eaves reach 8 beyond half on both sides, so
    // half 38 makes a roof 92 wide. The control points lie only 2 above the eaves, which keeps the
    // slope nearly flat at the ends and steep near the peak.
    Path roof;
    roof.moveTo(cx - half - 8, y);
    roof.quadTo(cx - half * 0.5f, y - 2, cx, y - h);
    roof.quadTo(cx + half * 0.5f, y - 2, cx + half + 8, y);
    roof.close();
    shape(c, roof, solid(color), 2.5f);
}

// Sapporo: the white clock tower with its red roof.
void sapporo(Canvas& c, float g) {
    box(c, 24, g - 38, 90, 38, kPaper);
    poly(c, {{18, g - 38}, {69, g - 58}, {120, g - 38}}, kRed);
    // Painted after the gable, whose peak at g - 58 disappears behind the tower's foot at g - 54.
    // Hall, gable and tower share the axis x = 69.
    box(c, 56, g - 84, 26, 30, kPaper);
    disc(c, 69, g - 72, 9, kWhite, 2);
    // The hands point up and right, to three o'clock, and the hour hand is the shorter: 4 against
    // 6.
    line(c, {{69, g - 72}, {69, g - 78}}, kInk, 2);
    line(c, {{69, g - 72}, {73, g - 72}}, kInk, 2);
    poly(c, {{52, g - 84}, {69, g - 100}, {86, g - 84}}, kRed);
    for (int i = 0; i < 4; ++i) window(c, 32 + i * 20.0f, g - 30, 10, 14);
}
// Sendai: the lord's statue on horseback with the crescent helmet, on a stone plinth.
void sendai(Canvas& c, float g) {
    box(c, 30, g - 30, 80, 30, kStone);
    const Color bronze = Color::hex(0x5c7f6a);
    // The horse's body goes first; the legs, neck and rider overlap its edge so that no gap shows
    // at the joints. The hooves end at g - 30, the top of the plinth.
    shape(c, Path::ellipse(70, g - 46, 30, 12), solid(bronze), 2.5f);
    poly(c, {{44, g - 46}, {40, g - 30}, {46, g - 30}, {52, g - 44}}, bronze, 2);
    poly(c, {{88, g - 46}, {94, g - 30}, {100, g - 30}, {94, g - 46}}, bronze, 2);
    poly(c, {{96, g - 52}, {112, g - 66}, {116, g - 58}, {100, g - 44}}, bronze, 2);
    box(c, 62, g - 74, 14, 26, bronze, 2);
    disc(c, 69, g - 80, 7, bronze, 2);
    // Two curves between the same end points make the crescent. The lower one sinks to g - 88 in
    // the middle and the upper one to g - 91, so it is 3 thick there and runs to a point at both
    // ends.
    Path moon;
    moon.moveTo(52, g - 96);
    moon.quadTo(69, g - 80, 86, g - 96);
    moon.quadTo(69, g - 86, 52, g - 96);
    moon.close();
    shape(c, moon, solid(kGold), 2);
}
// Tokyo: the red and white tower.
void tokyo(Canvas& c, float g) {
    // A base of 40 makes the tower 80 wide at the ground, from x = 30 to 110.
    latticeTower(c, 70, g, 96, 40, Color::hex(0xee5a36), true);
}
// Yokohama: the big wheel by the harbour with its clock at the hub.
void yokohama(Canvas& c, float g) {
    fill(c, Path::rect(4, g - 6, 150, 10), kSea);
    poly(c, {{58, g}, {72, g - 46}, {86, g}}, kGrey, 2);
    // The same circle is stroked twice: the pale 3.5 line over the dark 7 one leaves a dark edge
    // of 1.75 on either side of the rim.
    outline(c, Path::circle(72, g - 50, 44), kInk, 7);
    outline(c, Path::circle(72, g - 50, 44), Color::hex(0xf0f0f5), 3.5f);
    // Twelve spokes stand 30 degrees apart. The cabins are centred on radius 44, the rim itself,
    // and because 12 is even their two colours still alternate where the circle closes.
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * i / 12;
        line(c, {{72, g - 50}, {72 + 42 * std::cos(a), g - 50 + 42 * std::sin(a)}}, kGrey, 1.5f);
        disc(c, 72 + 44 * std::cos(a), g - 50 + 44 * std::sin(a), 4, i % 2 ? kRose : kHoney, 1.5f);
    }
    // The clock face follows the spokes and the stand so that it hides the point where they all
    // meet.
    disc(c, 72, g - 50, 12, kWhite, 2);
    line(c, {{72, g - 50}, {72, g - 58}}, kInk, 2);
    line(c, {{72, g - 50}, {78, g - 50}}, kInk, 2);
}
// Nagoya: the castle with its golden fish on the ridge.
void nagoya(Canvas& c, float g) {
    // The keep is built from the bottom up, stone base first. Each storey is narrower than the one
    // below (68, 48, 32) and starts 2 below that storey's eave line, so it covers the middle and
    // peak of the lower roof and seems to rise out of it.
    poly(c, {{22, g}, {30, g - 22}, {110, g - 22}, {118, g}}, kGrey);
    box(c, 36, g - 44, 68, 22, kPaper);
    curvedRoof(c, 70, g - 44, 38, 12, kRoofGreen);
    box(c, 46, g - 64, 48, 18, kPaper);
    curvedRoof(c, 70, g - 64, 28, 12, kRoofGreen);
    box(c, 54, g - 82, 32, 16, kPaper);
    curvedRoof(c, 70, g - 82, 20, 12, kRoofGreen);
    for (float x : {50.0f, 90.0f}) {
        // s mirrors the fish about x = 70: the left tail tip lands at x = 44 and the right one at
        // x = 96, both pointing outwards.
        const float s = x < 70 ? -1.0f : 1.0f;
        poly(c, {{x, g - 94}, {x + 6 * s, g - 104}, {x + 3 * s, g - 92}}, kGold, 1.5f);
    }
    line(c, {{50, g - 92}, {90, g - 92}}, kGold, 3);
}
// Kyoto: the five-storeyed pagoda.
void kyoto(Canvas& c, float g) {
    const Color wood = Color::hex(0x8a4a2a);
    box(c, 58, g - 86, 24, 86, wood);
    // The roofs are 17 apart and lose 4 of half width each time, from 34 at g - 10 to 18 at g -
    // 78. The topmost peak then falls at g - 86, exactly the top of the wooden body drawn behind
    // them.
    for (int i = 0; i < 5; ++i) {
        const float y = g - 10 - i * 17.0f;
        curvedRoof(c, 70, y, 34 - i * 4.0f, 8, Color::hex(0x5b5b66));
    }
    line(c, {{70, g - 94}, {70, g - 110}}, kGold, 3);
    for (int i = 0; i < 4; ++i) disc(c, 70, g - 98 - i * 3.0f, 2, kGold, 0.5f);
}
// Osaka: the tower on its four legs with the wide deck and the round top.
void osaka(Canvas& c, float g) {
    const Color steel = Color::hex(0xd9dde6);
    // One polygon holds both splayed legs; the inner point at (70, g - 24) forms the opening
    // between them.
    poly(c, {{34, g}, {58, g - 40}, {82, g - 40}, {106, g}, {92, g}, {70, g - 24}, {48, g}}, steel);
    box(c, 52, g - 52, 36, 12, kHoney);
    box(c, 60, g - 86, 20, 34, steel);
    box(c, 50, g - 96, 40, 12, steel);
    poly(c, {{56, g - 96}, {70, g - 108}, {84, g - 96}}, steel, 2);
    line(c, {{70, g - 108}, {70, g - 118}}, kInk, 2);
    // The lamps sit at half the height of the honey-coloured deck, so they must move with it.
    for (int i = 0; i < 3; ++i) fill(c, Path::circle(58 + i * 12.0f, g - 46, 3), kRed);
}
// Kobe: the red port tower, narrow at its waist, at the water's edge.
void kobe(Canvas& c, float g) {
    fill(c, Path::rect(4, g - 6, 150, 10), kSea);
    const Color red = Color::hex(0xd83a3a);
    Path tower;
    // Both sides bend towards x = 70 without reaching it: halfway up they stand at x = 60 and 80,
    // a waist 20 wide between a base of 36 and a top of 44.
    tower.moveTo(52, g - 4);
    tower.quadTo(70, g - 50, 48, g - 96);
    tower.lineTo(92, g - 96);
    tower.quadTo(70, g - 50, 88, g - 4);
    tower.close();
    shape(c, tower, solid(red), 2.5f);
    for (int i = 1; i < 6; ++i) {
        const float y = g - 4 - i * 16.0f;
        // The rings follow the waist by a sine: half widths run 12, 7.6, 6, 7.6, 12 from bottom to
        // top. They stay inside the tower's edge, so a change to its curves needs a matching
        // change here.
        const float half = 18 - 12 * std::sin(kPi * i / 6);
        line(c, {{70 - half, y}, {70 + half, y}}, Color::hex(0xffb0a8), 2);
    }
    box(c, 46, g - 104, 48, 10, kWhite);
    line(c, {{70, g - 104}, {70, g - 118}}, kInk, 2);
}
// Hiroshima: the great red gate standing in the sea.
void hiroshima(Canvas& c, float g) {
    fill(c, Path::rect(4, g - 20, 150, 24), kSea);
    // The wave strokes come before the gate so that the pillars stand in front of them. The
    // pillars end at g - 8, inside the water, which begins at g - 20.
    for (int i = 0; i < 4; ++i)
        line(c, {{14.0f + i * 34, g - 10}, {30.0f + i * 34, g - 10}}, kWhite.withAlpha(0.7f), 2);
    const Color red = Color::hex(0xe2442f);
    box(c, 40, g - 78, 9, 70, red);
    box(c, 91, g - 78, 9, 70, red);
    box(c, 34, g - 64, 72, 7, red);
    Path lintel;
    // Top and bottom edges sag by the same amount, so the lintel stays 10 thick while its ends
    // turn up. The straight red beam drawn afterwards covers the sagging lower edge.
    lintel.moveTo(20, g - 84);
    lintel.quadTo(70, g - 74, 120, g - 84);
    lintel.lineTo(118, g - 94);
    lintel.quadTo(70, g - 84, 22, g - 94);
    lintel.close();
    shape(c, lintel, solid(Color::hex(0x3a3230)), 2);
    box(c, 26, g - 84, 88, 6, red, 2);
}
// Fukuoka: a street stall at night with its red lanterns and curtain.
void fukuoka(Canvas& c, float g) {
    const Color wood = Color::hex(0xb0743e);
    box(c, 28, g - 40, 84, 40, wood);
    box(c, 24, g - 46, 92, 8, kDarkWood);
    poly(c, {{20, g - 60}, {120, g - 60}, {112, g - 46}, {28, g - 46}}, Color::hex(0xf1e3c0));
    // Panels 18 wide at steps of 20 leave narrow slits between the cloths. They are painted after
    // the stall and so hang in front of it.
    for (int i = 0; i < 4; ++i) box(c, 32 + i * 20.0f, g - 46, 18, 14, Color::hex(0x3d5a8a), 1.5f);
    for (float x : {18.0f, 122.0f}) {
        line(c, {{x, g - 60}, {x, g - 54}}, kInk, 2);
        // The lantern's top is at g - 55, one above the end of its cord, so the two always join.
        shape(c, Path::ellipse(x, g - 44, 8, 11), solid(kRed), 2);
    }
    box(c, 30, g - 20, 16, 20, kDarkWood, 1.5f);
    box(c, 94, g - 20, 16, 20, kDarkWood, 1.5f);
}

// Paris: the iron tower.
void paris(Canvas& c, float g) {
    const Color iron = Color::hex(0x8a6f52);
    Path legs;
    // A single path runs up the left side, across the 12-wide top, down the right side and back
    // under the arch. The arch is therefore a real opening, with the scene visible through it up
    // to g - 18 in the middle.
    legs.moveTo(26, g);
    legs.quadTo(56, g - 40, 64, g - 104);
    legs.lineTo(76, g - 104);
    legs.quadTo(84, g - 40, 114, g);
    legs.lineTo(98, g);
    legs.quadTo(70, g - 36, 42, g);
    legs.close();
    shape(c, legs, solid(iron), 2.5f);
    box(c, 40, g - 34, 60, 6, iron, 2);
    box(c, 54, g - 66, 32, 5, iron, 2);
    line(c, {{70, g - 104}, {70, g - 118}}, kInk, 3);
}
// Vienna: the cathedral with its patterned roof and tall spire.
void vienna(Canvas& c, float g) {
    box(c, 20, g - 40, 70, 40, kStone);
    poly(c, {{16, g - 40}, {55, g - 70}, {94, g - 40}}, Color::hex(0xe0b040));
    for (int i = 0; i < 5; ++i) {
        const float x = 30 + i * 12.0f;
        poly(c, {{x, g - 50}, {x + 6, g - 56}, {x + 12, g - 50}, {x + 6, g - 44}}, Color::hex(0x3f7a5a), 1);
    }
    // The tower stands against the right end of the nave roof and is painted over it. Tower, spire
    // and the tower's window share the axis x = 105.
    box(c, 94, g - 60, 22, 60, kStone);
    poly(c, {{92, g - 60}, {105, g - 116}, {118, g - 60}}, kStone);
    for (int i = 0; i < 3; ++i) window(c, 30 + i * 20.0f, g - 30, 8, 18);
    window(c, 101, g - 46, 8, 14);
}
// Berlin: the gate of six columns with the four-horse chariot on top.
void berlin(Canvas& c, float g) {
    box(c, 18, g - 74, 104, 14, kStone);
    box(c, 14, g - 60, 112, 8, kStone, 2);
    // The columns fill the space from the slab's underside at g - 52 to the ground. The last spans
    // x = 115 to 125, just inside the slab, which ends at 126.
    for (int i = 0; i < 6; ++i) box(c, 20 + i * 19.0f, g - 52, 10, 52, kStone, 2);
    box(c, 50, g - 82, 40, 8, kStone, 2);
    const Color bronze = Color::hex(0x4f8a74);
    // The same horse is repeated 9 further right each time, from x = 52 to 89, within the base
    // that runs from 50 to 90. The driver follows last, in front of the team.
    for (int i = 0; i < 4; ++i)
        poly(c,
             {{52 + i * 9.0f, g - 82},
              {56 + i * 9.0f, g - 96},
              {62 + i * 9.0f, g - 92},
              {60 + i * 9.0f, g - 82}},
             bronze, 1.5f);
    box(c, 66, g - 104, 8, 14, bronze, 1.5f);
}
// Milan: the white cathedral front crowded with spires.
void milan(Canvas& c, float g) {
    const Color marble = Color::hex(0xf6f1e6);
    poly(c, {{18, g}, {18, g - 52}, {70, g - 78}, {122, g - 52}, {122, g}}, marble);
    for (int i = 0; i < 6; ++i) {
        const float x = 20 + i * 20.0f;
        // top is the tip of the spire; the two middle ones are raised by a fixed 30. The pier
        // starts 10 below the tip and takes the rest of the height, so it ends on the ground: for
        // i = 1 the tip is at g - 70 and the pier is 60 high.
        const float top = g - 60 - (i == 2 || i == 3 ? 30.0f : 10.0f * (i % 3));
        box(c, x - 3, top + 10, 6, g - top - 10, marble, 1.5f);
        poly(c, {{x - 4, top + 10}, {x, top}, {x + 4, top + 10}}, marble, 1.5f);
    }
    line(c, {{70, g - 96}, {70, g - 112}}, kGold, 3);
    fill(c, Path::circle(70, g - 112, 3), kGold);
    // The windows go over the piers at x = 40 and 100, which would otherwise cut through the
    // glass.
    for (int i = 0; i < 3; ++i) window(c, 36 + i * 28.0f, g - 34, 12, 22);
}
// London: the clock tower beside the river.
void london(Canvas& c, float g) {
    const Color stone = Color::hex(0xd8b878);
    box(c, 54, g - 76, 32, 76, stone);
    // The clock storey is 4 wider than the shaft on each side, and the dial's centre at g - 63 is
    // its exact middle.
    box(c, 50, g - 80, 40, 34, stone);
    disc(c, 70, g - 63, 12, kWhite, 2);
    line(c, {{70, g - 63}, {70, g - 71}}, kInk, 2);
    line(c, {{70, g - 63}, {75, g - 63}}, kInk, 2);
    poly(c, {{50, g - 80}, {70, g - 116}, {90, g - 80}}, Color::hex(0x4d5f6a));
    for (int i = 0; i < 4; ++i)
        line(c, {{58.0f + i * 8, g - 40}, {58.0f + i * 8, g - 6}}, Color::hex(0xb89858), 2);
    // The wings touch the shaft at x = 54 and 86 without covering its stripes.
    box(c, 14, g - 36, 40, 36, stone, 2);
    box(c, 86, g - 36, 40, 36, stone, 2);
}
// New York: the lady with her torch and crown on her plinth.
void newYork(Canvas& c, float g) {
    box(c, 44, g - 30, 52, 30, kStone);
    const Color green = kCopper;
    Path robe;
    robe.moveTo(54, g - 30);
    robe.lineTo(60, g - 76);
    robe.lineTo(80, g - 76);
    robe.lineTo(86, g - 30);
    robe.close();
    shape(c, robe, solid(green), 2.5f);
    disc(c, 70, g - 84, 8, green, 2);
    // The spikes fan out because their tips step by 7 while their feet step by 5: for i = 2 the
    // foot is centred on x = 80 and the tip is at 84.
    for (int i = -2; i <= 2; ++i)
        poly(c, {{70 + i * 5.0f - 2, g - 90}, {70 + i * 7.0f, g - 100}, {70 + i * 5.0f + 2, g - 90}}, green,
             1);
    poly(c, {{78, g - 74}, {88, g - 104}, {94, g - 102}, {84, g - 72}}, green, 2);
    // The flame reaches down to g - 102 and is drawn after the arm, so it hides the arm's blunt
    // end.
    shape(c, Path::ellipse(92, g - 110, 5, 8), solid(kGold), 2);
    box(c, 56, g - 66, 10, 14, Color::hex(0x6fb89f), 1.5f);
}
// San Francisco: the red suspension bridge over the bay.
void sanFrancisco(Canvas& c, float g) {
    fill(c, Path::rect(4, g - 10, 150, 14), kSea);
    const Color red = Color::hex(0xd4502f);
    // The roadway comes before the towers, so the posts pass in front of it. They end at g - 6,
    // below the waterline at g - 10.
    line(c, {{4, g - 34}, {150, g - 34}}, red, 6);
    for (float x : {40.0f, 110.0f}) {
        box(c, x - 6, g - 96, 5, 90, red, 1.5f);
        box(c, x + 1, g - 96, 5, 90, red, 1.5f);
        box(c, x - 7, g - 74, 14, 4, red, 1);
        box(c, x - 7, g - 52, 14, 4, red, 1);
    }
    Path cable;
    // The cable is an open curve and is only stroked. Its pieces meet at the tower tops, x = 40
    // and 110, and must keep doing so if the towers move.
    cable.moveTo(4, g - 60);
    cable.quadTo(20, g - 70, 40, g - 96);
    cable.quadTo(75, g - 40, 110, g - 96);
    cable.quadTo(130, g - 70, 150, g - 60);
    outline(c, cable, red, 3);
    for (int i = 0; i < 8; ++i) {
        const float x = 48 + i * 8.0f;
        const float t = (x - 40) / 70;
        const float y = g - 96 + 4 * (1 - (2 * t - 1) * (2 * t - 1)) * 14;
        line(c, {{x, y}, {x, g - 34}}, red, 1.2f);
    }
}
// Mexico City: the stepped pyramid with its stair and temple.
void mexicoCity(Canvas& c, float g) {
    // Each step is 18 high and 24 narrower than the one below, from 112 wide at the ground to 40
    // at the top, where g - 72 carries the temple. The shade changes a little with every step to
    // keep them apart.
    for (int i = 0; i < 4; ++i) {
        const float half = 56 - i * 12.0f;
        box(c, 70 - half, g - 18 - i * 18.0f, 2 * half, 18, Color::hex(0xc99a5e).darker(0.04f * i));
    }
    // One tapering strip laid over all four steps makes the stair.
    poly(c, {{62, g}, {66, g - 72}, {74, g - 72}, {78, g}}, Color::hex(0xe0bb86), 2);
    box(c, 56, g - 88, 28, 16, Color::hex(0xb5633c));
    box(c, 64, g - 82, 12, 10, kDarkWood, 1.5f);
}
// Istanbul: the great dome between two slender towers.
void istanbul(Canvas& c, float g) {
    const Color stone = Color::hex(0xe8c8b0);
    box(c, 26, g - 30, 88, 30, stone);
    Path dome;
    dome.moveTo(38, g - 30);
    // The curve leaves the hall vertically and reaches the crown horizontally, so the two halves
    // join there without a corner.
    dome.quadTo(38, g - 78, 70, g - 78);
    dome.quadTo(102, g - 78, 102, g - 30);
    dome.close();
    shape(c, dome, solid(Color::hex(0x8fa7c8)), 2.5f);
    line(c, {{70, g - 78}, {70, g - 90}}, kGold, 2.5f);
    for (float x : {18.0f, 122.0f}) {
        box(c, x - 4, g - 92, 8, 92, kPaper, 2);
        poly(c, {{x - 5, g - 92}, {x, g - 112}, {x + 5, g - 92}}, Color::hex(0x8fa7c8), 2);
        box(c, x - 6, g - 70, 12, 4, kPaper, 1.5f);
    }
    for (int i = 0; i < 4; ++i) window(c, 36 + i * 20.0f, g - 22, 8, 14);
}
// Mumbai: the gateway arch with its four towers by the sea.
void mumbai(Canvas& c, float g) {
    fill(c, Path::rect(4, g - 6, 150, 10), kSea);
    const Color stone = kSand;
    box(c, 20, g - 64, 100, 64, stone);
    Path arch;
    // The opening is a blue shape painted on the stone, not a hole, so the sky colour of the scene
    // does not show through it.
    arch.moveTo(54, g);
    arch.lineTo(54, g - 36);
    arch.quadTo(70, g - 58, 86, g - 36);
    arch.lineTo(86, g);
    arch.close();
    shape(c, arch, solid(Color::hex(0x8fc3e6)), 2);
    for (float x : {24.0f, 44.0f, 96.0f, 116.0f}) {
        box(c, x - 6, g - 84, 12, 22, stone, 2);
        shape(c, Path::ellipse(x, g - 86, 7, 6), solid(stone), 2);
    }
    // The cornice covers the feet of the four towers, which end at g - 62 together with it; it has
    // to come after them.
    box(c, 16, g - 68, 108, 6, stone.darker(0.08f), 2);
    for (float x : {30.0f, 104.0f}) window(c, x - 4, g - 40, 8, 20);
}
// Shanghai: the tower of pink pearls.
void shanghai(Canvas& c, float g) {
    const Color pink = Color::hex(0xe87fa8);
    poly(c, {{48, g}, {66, g - 40}, {74, g - 40}, {92, g}, {82, g}, {70, g - 26}, {58, g}}, kGrey);
    // The shaft is painted before the pearls, which then appear threaded on it.
    box(c, 66, g - 96, 8, 60, kGrey, 2);
    disc(c, 70, g - 40, 16, pink);
    disc(c, 70, g - 84, 11, pink);
    disc(c, 70, g - 104, 5, pink, 2);
    line(c, {{70, g - 108}, {70, g - 120}}, kInk, 2);
    sparkle(c, 62, g - 46, 4);
}
// Sydney: the white sails of the opera house on the harbour.
void sydney(Canvas& c, float g) {
    fill(c, Path::rect(4, g - 8, 150, 12), kSea);
    box(c, 12, g - 16, 126, 10, kSand, 2);
    // x is the sail's left foot, w its width and h its height above the platform's top at g - 16.
    // The shading runs from white at the upper left to a warm grey at the lower right.
    auto sail = [&](float x, float w, float h) {
        Path p;
        p.moveTo(x, g - 16);
        p.quadTo(x + w * 0.15f, g - 16 - h, x + w, g - 16 - h * 0.95f);
        p.quadTo(x + w * 0.7f, g - 16 - h * 0.4f, x + w * 0.9f, g - 16);
        p.close();
        shape(c, p, linear({x, g - 16 - h}, {x + w, g - 16}, kWhite, Color::hex(0xe6e4dc)), 2.5f);
    };
    // The sails are placed from right to left, so each one overlaps the left foot of the sail
    // before it.
    sail(78, 54, 58);
    sail(52, 48, 72);
    sail(22, 46, 56);
}

}  // namespace

void countryLandmark(Canvas& c, int place, float g) {
    using Draw = void (*)(Canvas&, float);
    // A place number is an index here, so the order must match the spot list: 3 is yokohama. Too
    // many names will not compile, but too few leave null entries that would crash when called;
    // change the list and kCountryPlaces together.
    static constexpr Draw kDraw[kCountryPlaces] = {sapporo, sendai, tokyo, yokohama,  nagoya,
                                                   kyoto,   osaka,  kobe,  hiroshima, fukuoka};
    // A number outside the table draws nothing and raises no error.
    if (place >= 0 && place < kCountryPlaces) kDraw[place](c, g);
}

void worldLandmark(Canvas& c, int place, float g) {
    using Draw = void (*)(Canvas&, float);
    // The same contract as the country table, with numbers starting again at 0: 5 is newYork and
    // 11 is sydney.
    static constexpr Draw kDraw[kWorldPlaces] = {paris,    vienna,  berlin,       milan,
                                                 london,   newYork, sanFrancisco, mexicoCity,
                                                 istanbul, mumbai,  shanghai,     sydney};
    if (place >= 0 && place < kWorldPlaces) kDraw[place](c, g);
}

}  // namespace art
