/*
 * Draws and registers the expansion maps, the lots, houses and markers that go on them, the map
 * buttons and the pictures of the expansion dialog. addMapPictures is the way in: it hands the
 * catalogue a name, a size and a drawing lambda for each picture, and nothing is painted until a
 * lambda is called. Spots 0-9 belong to the town, 10-19 to the country and 20-31 to the world, and
 * these numbers go into the frame names. The foreground bushes, the southern island and the world
 * markers take their places from one table through onMap, so they follow when a spot moves. Dialog
 * pictures share spotScene, which paints the landscape and lets a callback add the subject.
 */
#include <array>
#include <cmath>  // Required for: std::cos, std::sin
#include <string>

#include "Kit.h"
#include "LandmarkArt.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

// Shared by the maps, the town foreground and the world store overlays, so a point from onMap
// means the same place in each of them.
constexpr int kMapW = 640, kMapH = 720;
// The overlays Image-empty.png and Image-house000.png use this size too, so they cover a dialog
// picture exactly.
constexpr int kPictureW = 260, kPictureH = 140;

// Building positions of the 32 spots in screen points (y up); the maps sit with their bottom at y = 306.
constexpr std::array<std::array<float, 2>, 32> kSpots = {
    {{325, 390}, {415, 480}, {230, 590}, {85, 650},  {295, 808}, {580, 420}, {580, 750}, {150, 820},
     {500, 545}, {140, 510}, {100, 800}, {550, 850}, {370, 580}, {70, 440},  {270, 550}, {160, 520},
     {220, 440}, {450, 700}, {570, 400}, {500, 640}, {290, 680}, {600, 690}, {80, 800},  {570, 810},
     {250, 830}, {180, 730}, {480, 860}, {130, 550}, {140, 350}, {360, 380}, {350, 530}, {220, 450}}};

// Turns a spot's screen point (y up) into a map point (y down from the top edge) by taking off the
// map's bottom at 306 and flipping. Spot 0 at (325, 390) is 84 above the bottom, so it lands at
// (325, 636). The index is used as it comes, so spot must be 0-31.
Vec2 onMap(int spot) {
    return {kSpots[spot][0], kMapH - (kSpots[spot][1] - 306)};
}

// Indexed by spot modulo 6; the number of colours and the 6 in the callers have to change
// together.
const Color kRoofs[] = {Color::hex(0xe9807a), Color::hex(0x6fa6d8), Color::hex(0x7fbf6a),
                        Color::hex(0xf2b544), Color::hex(0xc9a0dc), Color::hex(0xf4a6a0)};

// Paints back to front: grass, roads, river, trees, then the border, which goes last so that it
// lies over the road and river ends that run to the map's edge.
void townMap(Canvas& c) {
    c.clear(Color::hex(0xbfe3a8));
    fill(c, Path::rect(0, 0, kMapW, kMapH), grain(solid(Color::hex(0xb5dc9c)), 40, 0.08f, 600));
    // Winding roads between the lots and a little river.
    line(c, {{0, 600}, {160, 560}, {320, 600}, {480, 520}, {640, 540}}, Color::hex(0xf3e2c0), 30);
    line(c, {{330, 720}, {300, 420}, {360, 200}, {330, 0}}, Color::hex(0xf3e2c0), 28);
    line(c, {{0, 230}, {200, 260}, {420, 190}, {640, 240}}, Color::hex(0x8cc8ee), 26);
    // Multiplying by a large step and wrapping scatters the trees without a random generator, so
    // they stand in the same places on every run. Tree 5 gets x = 725 mod 620 = 105 and y = 1085
    // mod 700 = 385.
    for (int i = 0; i < 18; ++i) {
        float x = std::fmod(i * 137.0f + 40, 620.0f), y = std::fmod(i * 211.0f + 30, 700.0f);
        tree(c, x, y, 34);
    }
    outline(c, Path::rect(1, 1, kMapW - 2, kMapH - 2), kInk, 4);
}

// Does not clear the canvas as the map functions do, because this picture is a layer over the town
// and must leave the rest of it uncovered.
void townForeground(Canvas& c) {
    // Bushes and flower beds that stand in front of the low lots (spots 3 and 8).
    for (int spot : {3, 8}) {
        Vec2 p = onMap(spot);
        // Three bushes in a row around the spot, 38 points below it. Their centres are 26 apart
        // but each is 32 wide, so neighbours overlap by 6 and read as one hedge; for spot 3 they
        // stand at x = 59, 85 and 111.
        for (int i = -1; i <= 1; ++i) {
            Path bush = Path::circle(p.x + i * 26, p.y + 38, 16);
            fill(c, bush, kLeaf.darker(0.05f));
            outline(c, bush, kInk, 2.5f);
            fill(c, Path::circle(p.x + i * 26 - 4, p.y + 34, 3), kPink);
        }
    }
    for (int i = 0; i < 7; ++i) tree(c, 20 + i * 100.0f, 715, 40, Color::hex(0x6aae58));
}

// The sea is the cleared background; the land, the island and the mountain are laid over it in
// that order.
void countryMap(Canvas& c) {
    c.clear(Color::hex(0x9fd2f0));
    Path land;
    // Each curve starts where the one before ended and the last returns to (40, 620), so the coast
    // closes without a seam. Moving that first point means moving the last one too.
    land.moveTo(40, 620);
    land.cubicTo(60, 420, 150, 330, 260, 300);
    land.cubicTo(360, 270, 420, 150, 520, 60);
    land.cubicTo(600, 40, 630, 120, 600, 200);
    land.cubicTo(560, 300, 480, 360, 430, 430);
    land.cubicTo(360, 520, 240, 560, 170, 650);
    land.cubicTo(120, 700, 30, 700, 40, 620);
    shape(c, land, grain(solid(Color::hex(0xc7e6a4)), 30, 0.08f, 601), 4);
    // The southern island that spot 18 stands on.
    Vec2 island = onMap(18);
    shape(c, Path::ellipse(island.x, island.y + 6, 58, 36),
          grain(solid(Color::hex(0xc7e6a4)), 30, 0.08f, 605), 4);
    // The white triangle must come first: its tip is at y = 300 and the blue shape's at 318, so
    // the 18 points left showing above form the snow cap.
    shape(c, Path::polygon({{300, 360}, {340, 300}, {380, 360}}), solid(kWhite), 3);
    shape(c, Path::polygon({{310, 360}, {340, 318}, {370, 360}, {355, 380}, {325, 380}}),
          solid(Color::hex(0x8aa0c8)), 3);
    // The same wrap-around scatter as on the town map, kept to x 120-540 and y 220-640.
    for (int i = 0; i < 14; ++i)
        tree(c, 120 + std::fmod(i * 97.0f, 420.0f), 220 + std::fmod(i * 173.0f, 420.0f), 26);
    for (int i = 0; i < 6; ++i)
        line(c, {{20.0f + i * 100, 40}, {60.0f + i * 100, 36}}, kWhite.withAlpha(0.6f), 3);
}

void worldMap(Canvas& c) {
    c.clear(Color::hex(0x8ec9ee));
    // Continents and islands, each under the spots that stand on it.
    const std::array<std::array<float, 4>, 8> lands = {{{140, 200, 120, 90},
                                                        {195, 445, 72, 142},
                                                        {360, 180, 110, 70},
                                                        {380, 380, 70, 110},
                                                        {540, 240, 90, 120},
                                                        {560, 560, 60, 40},
                                                        {140, 672, 70, 38},
                                                        {360, 640, 80, 44}}};
    // Each entry is a centre and two radii. The index also shifts the coast's waves, picks the
    // grain seed and alternates the two ground colours, so reordering the table changes how the
    // lands look.
    for (size_t i = 0; i < lands.size(); ++i) {
        auto [x, y, rx, ry] = lands[i];
        std::vector<Vec2> pts;
        for (int k = 0; k < 48; ++k) {
            float t = 2 * 3.14159265f * k / 48;
            // Pushes the ellipse's radius in and out by at most 18 percent, so a radius of 120
            // stays between about 98 and 142. The factors 5 and 11 are whole numbers, so both
            // waves fit the full turn and the coast meets itself where it began.
            float wob = 1 + 0.12f * std::sin(t * 5 + i) + 0.06f * std::sin(t * 11 + i * 2);
            pts.push_back({x + rx * wob * std::cos(t), y + ry * wob * std::sin(t)});
        }
        shape(c, Path::polygon(pts),
              grain(solid(Color::hex(i % 2 ? 0xe8d49a : 0xbfe3a0)), 24, 0.08f, 602 + i), 3.5f);
    }
    for (int i = 0; i < 3; ++i)
        line(c, {{480.0f + i * 50, 680}, {510.0f + i * 50, 676}}, kWhite.withAlpha(0.6f), 3);
    outline(c, Path::rect(1, 1, kMapW - 2, kMapH - 2), kInk, 4);
}

// Made for a 110 by 80 canvas. The rail is drawn after the six fence posts so that it runs across
// their fronts.
void emptyLot(Canvas& c) {
    fill(c, Path::ellipse(55, 46, 50, 28), Color::hex(0xd9b98a));
    outline(c, Path::ellipse(55, 46, 50, 28), kInk, 2.5f);
    for (int i = 0; i < 6; ++i) {
        float x = 14 + i * 16.0f;
        shape(c, Path::rect(x, 56, 5, 18), solid(kPaper), 1.5f);
    }
    line(c, {{12, 62}, {100, 62}}, kInk, 2);
}

// The board is centred on the post at x = 35, and either width (58 or 66) fits the 70-point
// canvas. The post is drawn first and reaches 4 points under the board, so no gap shows between
// them.
void lotSign(Canvas& c, bool wide) {
    shape(c, Path::rect(32, 40, 6, 38), solid(kBrown), 2);
    float w = wide ? 66 : 58;
    board(c, 35 - w / 2, 8, w, 36, 8, kPaper, kHoney);
    coin(c, 35, 26, 9);
}

// Roof and second colour lie two steps apart in a cycle of six, so they never match: spot 7 takes
// colours 1 and 3. Spot 9 stands out with a wider house, a fixed second colour and a star.
void townHouse(Canvas& c, int spot) {
    Color roof = kRoofs[spot % 6];
    shopHouse(c, 60, 104, spot == 9 ? 110 : 96, roof, spot == 9 ? kRose : kRoofs[(spot + 2) % 6],
              spot == 9 ? 2 : 1);
    if (spot == 9) starIcon(c, 60, 14, 10);
}

// Draws around at, so the same code serves the small country frames and the map-sized world
// overlays. The pin's tip is 30 points below at and its top 30 above; with (35, 38) on a 70-point
// frame it spans y 8 to 68. Only the house uses spot, for its colours.
void countryMarker(Canvas& c, Vec2 at, bool house, int spot) {
    if (house) {
        shopHouse(c, at.x, at.y + 36, 74, kRoofs[spot % 6], kRoofs[(spot + 3) % 6], 1);
    } else {
        Path pin;
        pin.moveTo(at.x, at.y + 30);
        pin.cubicTo(at.x - 30, at.y - 4, at.x - 20, at.y - 30, at.x, at.y - 30);
        pin.cubicTo(at.x + 20, at.y - 30, at.x + 30, at.y - 4, at.x, at.y + 30);
        shaded(c, pin, kRose, 3);
        fill(c, Path::circle(at.x, at.y - 8, 9), kWhite);
    }
}

// The plain and hover pictures share all measurements, so the button does not shift when one
// replaces the other; lit only brightens the face, passes the flag on to pill and adds a white
// ring.
void mapButton(Canvas& c, const std::string& text, Color face, bool lit) {
    pill(c, 4, 4, 108, 80, lit ? face.lighter(0.25f) : face, lit);
    if (lit) outline(c, Path::roundRect(8, 10, 100, 66, 22), kWhite, 4);
    caption(c, text, 58, 44, 24, 96, kWhite, kInk, 3.5f);
}

// The ground line of the dialog pictures.
constexpr float kPictureGround = 100;

// The picture of a spot in the expansion dialog: a landscape framed with rounded corners; what stands on
// it (a landmark, a lot, a house) is drawn by paint.
template <class Paint>
void spotScene(Canvas& c, Color sky, Color ground, int seed, Paint paint) {
    // The scene is built on its own layer because the ground and whatever paint draws may run past
    // the rounded frame. Clipping the layer trims them together, and the border is then drawn
    // straight onto c so that it covers the cut edge.
    Path frame = Path::roundRect(4, 4, kPictureW - 8, kPictureH - 8, 18);
    Canvas layer(kPictureW, kPictureH);
    fill(layer, frame, linear({0, 4}, {0, kPictureGround}, sky.lighter(0.35f), sky));
    // Starts 4 points above the ground line, so things placed on that line stand on the ground and
    // not at the edge of the sky.
    fill(layer, Path::rect(0, kPictureGround - 4, kPictureW, kPictureH), ground);
    Rng rng(static_cast<std::uint32_t>(seed));
    // The seed sets where the two trees stand, in the right part of the picture. They are drawn
    // before paint runs, so the subject stands in front of them.
    for (int i = 0; i < 2; ++i) tree(layer, rng.range(150, 250), kPictureGround + rng.range(0, 6), 30);
    paint(layer);
    clipTo(layer, frame);
    c.drawScaled(layer, 0, 0, 1);
    outline(c, frame, kInk, 3);
}

// An empty lot with its sign, at (x, y) top-left, scaled.
void lotWithSign(Canvas& c, float x, float y, float scale) {
    // Lot and sign are drawn at full size on canvases of their own and then scaled, so their
    // outlines shrink or grow with them. The sign's offset is scaled too, which keeps it at the
    // same place on the lot: at scale 1.2 it sits 72 right and 24 up.
    Canvas lot(110, 80);
    emptyLot(lot);
    c.drawScaled(lot, x, y, scale);
    Canvas sign(70, 80);
    lotSign(sign, false);
    c.drawScaled(sign, x + 60 * scale, y - 20 * scale, scale);
}

}  // namespace

// The lambdas run after this function has returned, so they capture loop variables and colours by
// value; a reference would point at something already gone.
void addMapPictures(Catalogue& catalogue) {
    catalogue.add(imageFile("tizu.png", kMapW, kMapH, "maps", [](Canvas& c, const Label&) { townMap(c); }));
    catalogue.add(imageFile("tizu-part1.png", kMapW, kMapH, "maps",
                            [](Canvas& c, const Label&) { townForeground(c); }));
    catalogue.add(
        imageFile("tizu2.png", kMapW, kMapH, "maps", [](Canvas& c, const Label&) { countryMap(c); }));
    catalogue.add(imageFile("tizu3.png", kMapW, kMapH, "maps", [](Canvas& c, const Label&) { worldMap(c); }));

    const std::vector<std::string> buttons = {"buttleLayerButton.plist"};
    // The drawing takes its words from the Label and not from a captured string, so the same
    // lambda can draw the board with another text.
    catalogue.add(worded(frame("ButtleLayer-bord-town.png", 400, 90, buttons, "maps",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kLeaf); }),
                         "Town"));
    catalogue.add(worded(frame("ButtleLayer-bord-japan.png", 400, 90, buttons, "maps",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kRose); }),
                         "Country"));
    catalogue.add(worded(frame("ButtleLayer-bord-world.png", 400, 90, buttons, "maps",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kSky); }),
                         "World"));
    catalogue.add(frame("buttleLayer-waku3.png", 640, 116, buttons, "maps", [](Canvas& c, const Label&) {
        fill(c, Path::rect(0, 0, 640, 116),
             grain(linear({0, 0}, {0, 116}, Color::hex(0xc98f55), Color::hex(0x9a5b2e)), 20, 0.08f, 610));
        // The rectangle is wider than the picture by 4 points on each side, so its upright edges
        // fall outside and only the top and bottom lines show.
        outline(c, Path::rect(-4, 2, 648, 110), kInk, 4);
    }));
    catalogue.add(frame("kouzi-button.png", 110, 100, buttons, "maps", [](Canvas& c, const Label&) {
        // The gradient has the same centre and radii as the ellipse, so the glow fades from solid
        // white to 0.2 alpha exactly at the rim.
        fill(c, Path::ellipse(55, 50, 52, 46), radial({55, 50}, 52, 46, kWhite, kWhite.withAlpha(0.2f)));
    }));
    struct MapButton {
        const char* plain;
        const char* hover;
        const char* text;
        Color face;
    };
    const MapButton mapButtons[] = {
        {"buttle-button-town.png", "buttle-button-town-hover.png", "Town", kLeaf},
        {"buttle-button-japan.png", "buttle-button-japan-hover.png", "Country", kRose},
        {"buttle-button-world.png", "buttle-button-world-hover.png", "World", kBlue}};
    // Copying b into the lambda is enough, since its strings are literals that live as long as the
    // program.
    for (const auto& b : mapButtons) {
        catalogue.add(worded(frame(b.plain, 116, 90, buttons, "maps",
                                   [b](Canvas& c, const Label& l) { mapButton(c, l.text, b.face, false); }),
                             b.text));
        catalogue.add(worded(frame(b.hover, 116, 90, buttons, "maps",
                                   [b](Canvas& c, const Label& l) { mapButton(c, l.text, b.face, true); }),
                             b.text));
    }

    // Over the country or world button while its map is still closed, as the bar's lock covers its button.
    catalogue.add(frame("buttle-button-lock.png", 116, 90, buttons, "maps", [](Canvas& c, const Label&) {
        // The same rectangle as the pill in mapButton, so the shade covers the button; change both
        // together.
        fill(c, Path::roundRect(4, 4, 108, 80, 40), Color::hex(0x3a2a20, 0.5f));
        padlock(c, 58, 42, 40);
    }));

    const std::vector<std::string> sprites = {"tizu-anime-sprite.plist"};
    // The lots look alike, but each spot gets a frame under its own number.
    for (int spot = 0; spot <= 9; ++spot) {
        catalogue.add(frame("tizu-" + std::to_string(spot) + "-empty000.png", 110, 80, sprites, "maps",
                            [](Canvas& c, const Label&) { emptyLot(c); }));
        catalogue.add(frame("tizu-" + std::to_string(spot) + "-house000.png", 120, 110, sprites, "maps",
                            [spot](Canvas& c, const Label&) { townHouse(c, spot); }));
    }
    catalogue.add(
        frame("empty-bord.png", 70, 80, sprites, "maps", [](Canvas& c, const Label&) { lotSign(c, false); }));
    catalogue.add(
        frame("empty-bord2.png", 70, 80, sprites, "maps", [](Canvas& c, const Label&) { lotSign(c, true); }));
    for (int spot = 10; spot <= 19; ++spot) {
        catalogue.add(frame("buttleLayerImage-" + std::to_string(spot) + ".png", 70, 70, sprites, "maps",
                            [spot](Canvas& c, const Label&) {
                                countryMarker(c, {35, 38}, false, spot);
                            }));
        catalogue.add(frame("tizu-" + std::to_string(spot) + "-house000.png", 90, 84, sprites, "maps",
                            [spot](Canvas& c, const Label&) {
                                countryMarker(c, {45, 40}, true, spot);
                            }));
    }
    // World stores are overlays as big as the map, each with its marker where the spot lies.
    for (int spot = 20; spot <= 31; ++spot) {
        // The marker is placed by onMap inside a map-sized picture, whereas the country frames are
        // small and hold theirs at a fixed point.
        catalogue.add(frame("buttleLayerImage-" + std::to_string(spot) + ".png", kMapW, kMapH, sprites, "",
                            [spot](Canvas& c, const Label&) { countryMarker(c, onMap(spot), false, spot); }));
        catalogue.add(frame("tizu-" + std::to_string(spot) + "-house000.png", kMapW, kMapH, sprites, "",
                            [spot](Canvas& c, const Label&) { countryMarker(c, onMap(spot), true, spot); }));
    }

    const std::vector<std::string> images = {"buttleLayerImages.plist"};
    catalogue.add(imageFile("YesNoLayer-bg-buttle.png", 560, 440, "maps",
                            [](Canvas& c, const Label&) { creamPanel(c, kLeaf); }));
    const Color townSky = kSky, townGround = Color::hex(0xb5dc9c), lotGround = Color::hex(0xd9b98a);
    catalogue.add(frame(
        "buttleLayerImage-empty.png", kPictureW, kPictureH, images, "maps", [=](Canvas& c, const Label&) {
            spotScene(c, townSky, lotGround, 1, [](Canvas& l) { lotWithSign(l, 50, 40, 1.2f); });
        }));
    // The spot number is the seed here and in the store pictures of spots 0-9 below, so a spot's
    // trees stay in place when its empty lot gives way to the store.
    for (int spot : {6, 7, 8})
        catalogue.add(frame("buttleLayerImage-" + std::to_string(spot) + "-empty.png", kPictureW, kPictureH,
                            images, "maps", [=](Canvas& c, const Label&) {
                                spotScene(c, townSky, Color::hex(0xcfa978), spot,
                                          [](Canvas& l) { lotWithSign(l, 50, 40, 1.2f); });
                            }));
    // Landmarks are counted from 0 within their own map, not by spot number. The seeds 20-29 here
    // and 40-51 for the world keep clear of the town's 0-9, so the tree layouts are not shared.
    for (int i = 0; i < kCountryPlaces; ++i)
        catalogue.add(frame("japan-image-" + std::to_string(i) + ".png", kPictureW, kPictureH, images, "maps",
                            [=](Canvas& c, const Label&) {
                                spotScene(c, Color::hex(0xffd2bf), townGround, 20 + i,
                                          [i](Canvas& l) { countryLandmark(l, i, kPictureGround); });
                            }));
    for (int i = 0; i < kWorldPlaces; ++i)
        catalogue.add(frame("world-image-" + std::to_string(i) + ".png", kPictureW, kPictureH, images, "maps",
                            [=](Canvas& c, const Label&) {
                                spotScene(c, Color::hex(0xbfe0ff), Color::hex(0xe8d49a), 40 + i,
                                          [i](Canvas& l) { worldLandmark(l, i, kPictureGround); });
                            }));
    for (int spot = 0; spot <= 9; ++spot)
        catalogue.add(frame("buttleLayerImage-" + std::to_string(spot) + ".png", kPictureW, kPictureH, images,
                            "maps", [=](Canvas& c, const Label&) {
                                spotScene(c, townSky, townGround, spot, [spot](Canvas& l) {
                                    shopHouse(l, 100, 128, spot == 9 ? 120 : 104, kRoofs[spot % 6], kRose,
                                              spot == 9 ? 2 : 1);
                                });
                            }));
    // Laid over a country or world picture: the lot or the store beside the landmark.
    catalogue.add(frame("Image-empty.png", kPictureW, kPictureH, images, "maps",
                        [](Canvas& c, const Label&) { lotWithSign(c, 150, 62, 0.9f); }));
    catalogue.add(frame("Image-house000.png", kPictureW, kPictureH, images, "maps",
                        [](Canvas& c, const Label&) { shopHouse(c, 196, 128, 92, kRose, kHoney, 1); }));
    catalogue.add(worded(frame("buttleLayer-complete-mark.png", 120, 120, images, "maps",
                               [](Canvas& c, const Label& l) {
                                   Path seal = Path::star(60, 60, 56, 48, 16);
                                   fill(c, seal, Color::hex(0xe94f4f));
                                   outline(c, seal, kInk, 3);
                                   caption(c, l.text, 60, 60, 34, 90, kWhite, kInk, 3);
                               }),
                         "MAX"));
    catalogue.add(frame("buttleLayer-bord-bg1.png", 260, 64, images, "maps", [](Canvas& c, const Label&) {
        board(c, 2, 2, 256, 60, 28, Color::hex(0xfff0d0), kHoney);
    }));
    catalogue.add(frame("buttleLayerLebelImage.png", 64, 60, images, "maps",
                        [](Canvas& c, const Label&) { starIcon(c, 32, 32, 28); }));
    // Five frames of a sparkle that moves from (14, 14) to (50, 42) while its size goes 6, 9, 12,
    // 9, 6, largest in the middle frame.
    for (int i = 0; i <= 4; ++i)
        catalogue.add(frame("buttleLayerLebelImage-anime00" + std::to_string(i) + ".png", 64, 60, images,
                            "maps", [i](Canvas& c, const Label&) {
                                sparkle(c, 14 + i * 9.0f, 14 + i * 7.0f, 6 + (2 - std::abs(i - 2)) * 3.0f);
                            }));
}

}  // namespace art
