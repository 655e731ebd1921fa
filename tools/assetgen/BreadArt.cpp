/*
 * Draws the bread pictures from shapes in code and registers them with the catalogue. For each
 * recipe, drawBread() seeds a random generator from its index, gets an outline from bodyFor(),
 * paints shadow and underlay on the target, then builds crust, marks and toppings on a layer of
 * their own and lays that on top. The body carries the outline, the area for toppings and the
 * transform that later marks need to follow it. All steps share one generator, so adding, removing
 * or moving a random draw changes everything drawn after it for that recipe.
 */
#include "BreadArt.h"

#include <algorithm>
#include <cmath>  // Required for: std::cos, std::sin

#include "BreadForms.h"
#include "Kit.h"

namespace art {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

using Top = BreadTop;
using Body = BreadBody;

Path rotated(const Path& p, float degrees, float cx = 60, float cy = 55) {
    return p.transformed(Affine::rotate(degrees, cx, cy));
}

// Lies from 0 up to 1 for negative input too, because floor rounds down: -0.25 gives 0.75.
float fraction(float x) {
    return x - std::floor(x);
}

// Scales the body about the middle of its base, so it still stands on its shadow.
Body scaledOnBase(Body b, float sx, float sy) {
    float x0, y0, x1, y1;
    b.path.bounds(x0, y0, x1, y1);
    // Never grown past the frame's edges: wide twists and braids already fill it.
    sx = std::min(sx, 56 / std::max({60 - x0, x1 - 60, 1.0f}));
    // Keeps the top at y = 8 or lower. A body from 28 to 88 may grow by at most 80 / 60 = 1.33.
    // The width limit above likewise keeps each side within 56 of x = 60.
    sy = std::min(sy, (y1 - 8) / std::max(y1 - y0, 1.0f));
    // Moves the base's middle to the origin, scales, and moves it back, so the point (60, y1)
    // stays put.
    Affine t = Affine::translate(-60, -y1).then(Affine::scale(sx, sy)).then(Affine::translate(60, y1));
    b.path = b.path.transformed(t);
    // Kept because overlay() draws some marks, such as the bear's face, in unscaled coordinates
    // and has to move them the same way.
    b.placed = t;
    // The topping area gets the same scaling by hand. With its centre at 36, the base at 86 and a
    // factor of 1.1, the new centre is 86 - 55 = 31.
    b.top = {60 + (b.top.cx - 60) * sx, y1 + (b.top.cy - y1) * sy, b.top.rx * sx, b.top.ry * sy};
    return b;
}

// Each recipe's own proportions from its index, spread evenly (golden-ratio steps) so that breads of one
// shape never come out as copies of each other.
Body varied(Body b, int index, float wide, float tall) {
    // Recipes 1, 2 and 3 get u = 0.618, 0.236 and 0.854, so neighbours land far apart. The second
    // constant and the half-step shift keep v from following u.
    float u = fraction(index * 0.618034f), v = fraction(index * 0.754878f + 0.5f);
    // With 0.1 and 0.12 the width factor runs from 0.9 to 1.06 and the height factor from 0.88 to
    // 1.096, before the limits in scaledOnBase().
    return scaledOnBase(std::move(b), 1 - wide + 1.6f * wide * u, 1 - tall + 1.8f * tall * v);
}

Body shapeBody(const std::string& shape, Rng& rng) {
    // Drawn before the shape is known, so shapes that ignore the tilt, such as the loaf or the
    // cube, still use up one random number. Moving it into the branches would change what those
    // shapes draw later.
    float tilt = rng.range(-4, 4);
    if (shape == "roll") return {rotated(Path::ellipse(60, 60, 40, 25), tilt), {60, 52, 26, 10}};
    if (shape == "loaf") {
        Path p = Path::roundRect(16, 44, 88, 42, 9);
        p.add(Path::ellipse(34, 46, 19, 17))
            .add(Path::ellipse(60, 40, 22, 20))
            .add(Path::ellipse(86, 46, 19, 17));
        return {p, {60, 36, 34, 10}};
    }
    if (shape == "baguette") {
        // Long and slim with pointed ends, laid on the diagonal.
        std::vector<Vec2> loaf;
        // The last factor slims the ends: at 45 degrees the half height is 14 * 0.71 * 0.875 = 8.7
        // instead of 9.9, while the middle keeps its full 14.
        for (int i = 0; i < 64; ++i) {
            float t = 2 * kPi * i / 64, c = std::cos(t), sn = std::sin(t);
            loaf.push_back({60 + 56 * c, 55 + 14 * sn * (1 - 0.25f * c * c)});
        }
        return {rotated(Path::polygon(loaf), -16 + tilt), {60, 50, 40, 7}};
    }
    if (shape == "croissant") {
        // A crescent: the outer arc over the top, the inner arc back, round tips at both ends.
        std::vector<Vec2> pts;
        // y grows downwards, so angles between 180 and 360 degrees lie above the centre. Halfway,
        // at 270, the outer arc is at y = 28 and the inner one at 60, which makes the crescent 32
        // thick there.
        for (int i = 0; i <= 24; ++i) {
            float t = (200 + 140.0f * i / 24) * kPi / 180;
            pts.push_back({60 + 54 * std::cos(t), 84 + 56 * std::sin(t)});
        }
        // Runs backwards so that the outline closes around the crescent instead of crossing
        // itself.
        for (int i = 24; i >= 0; --i) {
            float t = (212 + 116.0f * i / 24) * kPi / 180;
            pts.push_back({60 + 30 * std::cos(t), 90 + 30 * std::sin(t)});
        }
        Path p = Path::polygon(pts);
        p.add(Path::circle(12, 68, 9)).add(Path::circle(108, 68, 9));
        return {rotated(p, tilt), {60, 40, 24, 7}, FillRule::NonZero, 0.45f};
    }
    if (shape == "bun") return {Path::ellipse(60, 56, 41, 35), {60, 40, 26, 12}, FillRule::NonZero, 0.5f};
    if (shape == "twist") {
        Path p;
        for (int i = 0; i < 6; ++i)
            p.add(rotated(Path::ellipse(20 + i * 16, 56, 12, 22), 30, 20 + i * 16, 56));
        return {rotated(p, tilt), {60, 48, 38, 8}};
    }
    if (shape == "ring") {
        Path p = Path::ellipse(60, 56, 46, 32);
        // Under the even-odd rule this second ellipse becomes the hole. It has to stay the last
        // contour, because drawBread() outlines contours().back() as the hole's edge; the bagel
        // relies on the same order.
        p.add(Path::ellipse(60, 53, 15, 9));
        return {p, {60, 44, 36, 10}, FillRule::EvenOdd, 0.4f};
    }
    if (shape == "flat") return {rotated(Path::ellipse(60, 62, 53, 24), tilt), {60, 58, 40, 12}};
    if (shape == "stick") {
        Path p;
        for (int i = 0; i < 3; ++i)
            p.add(rotated(Path::roundRect(8, 40 + i * 12, 104, 10, 5), -10 + i * 6, 60, 46 + i * 12));
        return {p, {60, 52, 40, 14}};
    }
    if (shape == "braid") {
        Path p;
        for (int i = 0; i < 5; ++i) {
            // The lumps shrink away from the middle: radius 17 at i = 2, 14.5 beside it and 12 at
            // both ends.
            float x = 20 + i * 20, r = 17 - std::abs(i - 2) * 2.5f;
            p.add(rotated(Path::ellipse(x, 50, r, r * 0.8f), 35, x, 50));
            p.add(rotated(Path::ellipse(x + 10, 64, r, r * 0.8f), -35, x + 10, 64));
        }
        return {p, {60, 50, 38, 10}, FillRule::NonZero, 0.45f};
    }
    if (shape == "cube") {
        // Only the silhouette. overlay() draws the top face and the inner edges from the same
        // corner numbers, so the two have to be changed together.
        Path p = Path::polygon({{26, 40}, {40, 28}, {96, 28}, {96, 74}, {82, 88}, {26, 88}});
        return {p, {60, 34, 28, 5}};
    }
    if (shape == "dome") {
        Path p = Path::ellipse(60, 62, 42, 24);
        p.add(Path::circle(60, 36, 17));
        return {p, {60, 52, 30, 8}, FillRule::NonZero, 0.55f};
    }
    if (shape == "bear") {
        Path p = Path::ellipse(60, 60, 38, 33);
        // The ears share their centres with the inner ears in overlay(). The face there follows
        // the scaling but knows no tilt, so this outline must stay untilted.
        p.add(Path::circle(30, 32, 13)).add(Path::circle(90, 32, 13));
        return {p, {60, 45, 22, 8}};
    }
    if (shape == "melon") return {Path::ellipse(60, 56, 44, 36), {60, 44, 30, 14}};
    if (shape == "curry") {
        std::vector<Vec2> pts;
        for (int i = 0; i < 60; ++i) {
            float t = 2 * kPi * i / 60;
            // Each point takes its own random phase, so the edge is ragged rather than evenly
            // waved, with a radius between 95 and 105 percent.
            float wob = 1 + 0.05f * std::sin(t * 13 + rng.range(0, 1));
            pts.push_back({60 + 50 * wob * std::cos(t), 58 + 28 * wob * std::sin(t)});
        }
        return {rotated(Path::polygon(pts), tilt), {60, 50, 36, 10}};
    }
    if (shape == "sandwich") {
        // The slices cover y = 28 to 54 and 60 to 84. The gap between them shows the filling that
        // underlay() paints from 52 to 64.
        Path p = Path::roundRect(14, 60, 92, 24, 10);
        p.add(Path::roundRect(12, 28, 96, 26, 12));
        return {p, {60, 36, 36, 6}};
    }
    if (shape == "pretzel") {
        // The knot: both ends cross low in the middle, then swing out into the two lobes of one big loop.
        std::vector<Vec2> knot = smoothThrough({{36, 84},
                                                {48, 72},
                                                {72, 58},
                                                {96, 46},
                                                {90, 22},
                                                {70, 20},
                                                {60, 34},
                                                {50, 20},
                                                {30, 22},
                                                {24, 46},
                                                {48, 58},
                                                {72, 72},
                                                {84, 84}},
                                               false);
        // The points mirror each other about x = 60, from one end at (36, 84) to the other at (84,
        // 84); the stroke's width of 14 gives the dough its thickness.
        return {rotated(Path::stroke(knot, 14), tilt), {60, 40, 34, 16}};
    }
    if (shape == "muffin") {
        // The cap reaches down to y = 70 and the paper cup in underlay() starts at 48, so the cap
        // hides the cup's upper edge.
        Path p = Path::ellipse(60, 44, 44, 26);
        return {p, {60, 38, 30, 10}};
    }
    if (shape == "danish") {
        Path p;
        // Six lumps around an oval leave a gap in the centre, which the larger circle added after
        // them closes.
        for (int i = 0; i < 6; ++i) {
            float t = 2 * kPi * i / 6 + 0.3f;
            p.add(Path::circle(60 + 25 * std::cos(t), 56 + 18 * std::sin(t), 19));
        }
        p.add(Path::circle(60, 56, 26));
        return {p, {60, 56, 14, 10}, FillRule::NonZero, 0.45f};
    }
    if (shape == "cone") {
        // Coils of dough wound from the tip out to a wide mouth.
        Path p;
        // The order matters: the last and largest coil, centred at (82.5, 43.5), is the mouth,
        // which overlay() finds with contours().back().
        for (int i = 0; i < 6; ++i)
            p.add(rotated(Path::ellipse(20 + i * 12.5f, 66 - i * 4.5f, 7 + i * 1.2f, 5 + i * 4.2f), 20,
                          20 + i * 12.5f, 66 - i * 4.5f));
        return {rotated(p, tilt), {94, 42, 7, 16}, FillRule::NonZero, 0.45f};
    }
    if (shape == "bagel") {
        Path p = Path::ellipse(60, 56, 44, 31);
        p.add(Path::ellipse(60, 53, 15, 9.5f));
        return {p, {60, 42, 32, 9}, FillRule::EvenOdd, 0.55f};
    }
    if (shape == "pie") {
        Path p = Path::ellipse(60, 56, 50, 30);
        return {p, {60, 52, 38, 18}};
    }
    // An unknown shape name ends up here as a plain oval instead of failing.
    return {rotated(Path::ellipse(60, 58, 46, 32), tilt), {60, 44, 32, 12}};
}

// A body from namedBody() with a form name is used as it comes, without varied(). Otherwise the
// general shape is built, from the same generator that namedBody() was given.
Body bodyFor(const BreadLook& look, Rng& rng) {
    Body named = namedBody(look, rng);
    if (!named.form.empty()) return named;
    Body b = shapeBody(look.shape, rng);
    // The pie stays on its dish; sandwiches and muffins only narrow, their fillings and cups peeking out.
    if (look.shape == "pie") return b;
    // The smaller spread keeps the width factor between 0.93 and 1.042 and the height factor
    // between 0.96 and 1.032. It has to be small, since underlay() draws cup and filling at fixed
    // places.
    if (look.shape == "sandwich" || look.shape == "muffin")
        return varied(std::move(b), look.index, 0.07f, 0.04f);
    return varied(std::move(b), look.index, 0.1f, 0.12f);
}

// Things drawn under the body (paper cup, pie dish, sandwich filling) and over it (patterns, faces).
void underlay(Canvas& c, const BreadLook& look) {
    if (look.shape == "muffin") {
        Path cupShape = Path::polygon({{24, 48}, {96, 48}, {86, 90}, {34, 90}});
        fill(c, cupShape, stripes(Color::hex(0xf7c6d0), Color::hex(0xfde4ea), 9));
        for (int i = 0; i < 8; ++i) {
            float x = 28 + i * 9.5f;
            // Each pleat leans 14 percent of the way towards the middle, following the cup's
            // slanted sides: the one starting at x = 28 ends at 32.5.
            line(c, {{x, 50}, {x + (60 - x) * 0.14f, 88}}, Color::hex(0xd9879a).withAlpha(0.6f), 1.2f);
        }
        outline(c, cupShape, kInk, 2.5f);
    } else if (look.shape == "pie") {
        Path dish = Path::ellipse(60, 66, 56, 26);
        fill(c, dish, linear({60, 50}, {60, 92}, Color::hex(0xfdf3e6), Color::hex(0xc9b8a6)));
        outline(c, dish, kInk, 2.5f);
    } else if (look.shape == "sandwich") {
        Path greens;
        std::vector<Vec2> wave;
        // The points alternate between y = 56 and 62, so the thick stroke looks like ruffled
        // leaves at the edge of the bread.
        for (int i = 0; i <= 24; ++i) wave.push_back({10 + i * 4.2f, 56 + ((i % 2) ? 6.0f : 0.0f)});
        fill(c, Path::stroke(wave, 9), kLeaf);
        Color filling = Color::hex(0xf6d36b);
        // The tests are not exclusive, so the last topping with a colour wins: tuna followed by
        // egg gives the egg colour. With none of them the filling stays yellow.
        for (const auto& t : look.toppings) {
            if (t == "tuna") filling = Color::hex(0xe8c4a8);
            if (t == "egg") filling = Color::hex(0xfbe07a);
            if (t == "cream" || t == "mayo") filling = Color::hex(0xfff5e0);
            if (t == "fruit") filling = Color::hex(0xf08a8a);
            if (t == "chocolate") filling = Color::hex(0x7a4524);
            if (t == "anko") filling = Color::hex(0x6e2f2a);
        }
        fill(c, Path::roundRect(16, 52, 88, 12, 5), filling);
        outline(c, Path::roundRect(16, 52, 88, 12, 5), kInk, 2);
    }
}

// Moves the points before they are stroked, so the line keeps its own width however the body was
// scaled.
std::vector<Vec2> placedPoints(const Body& body, std::vector<Vec2> pts) {
    for (Vec2& p : pts) p = body.placed.apply(p);
    return pts;
}

// Expects a layer that already holds the filled crust and nothing else: marks painted with
// Blend::Atop show only where the crust is, which cuts long grooves off at its edge. The flat and
// curry shapes also take random numbers here.
void overlay(Canvas& c, const BreadLook& look, const Body& body, Rng& rng) {
    Color crumb = look.crust.lighter(0.55f);
    const std::string& s = look.shape;
    if (s == "melon") {
        // The crisp cookie crust: a raised diamond grid, each cell catching light on its upper edge.
        Color groove = look.crust.mix(Color::hex(0x6a3a12), 0.45f).withAlpha(0.75f);
        for (int i = -4; i <= 4; ++i) {
            fill(c, Path::stroke({{34 + i * 13.0f, 14}, {86 + i * 13.0f, 96}}, 2.2f), groove, Blend::Atop);
            fill(c, Path::stroke({{86 + i * 13.0f, 14}, {34 + i * 13.0f, 96}}, 2.2f), groove, Blend::Atop);
        }
        // For negative odd rows j % 2 is -1, which still counts as true, so the rows above the
        // middle are shifted by half a step just like those below.
        for (int i = -4; i <= 4; ++i)
            for (int j = -3; j <= 3; ++j)
                fill(c, Path::ellipse(60 + i * 13.0f + ((j % 2) ? 6.5f : 0), 55 + j * 10.3f, 3.2f, 1.6f),
                     kWhite.withAlpha(0.22f), Blend::Atop);
    } else if (s == "croissant") {
        // The rolled layers: grooves from the inner arc out to the crust.
        for (int i = 1; i < 6; ++i) {
            float t = (205 + 130.0f * i / 6) * kPi / 180;
            Vec2 in{60 + 32 * std::cos(t), 90 + 32 * std::sin(t)};
            // Ends slightly beyond the outer arc of the outline, 56 by 58 against 54 by 56, so the
            // groove runs right up to the crust's edge and the blend trims the rest.
            Vec2 out{60 + 56 * std::cos(t), 84 + 58 * std::sin(t)};
            fill(c, Path::stroke({in, out}, 2.2f),
                 look.crust.mix(Color::hex(0x5a2a10), 0.45f).withAlpha(0.7f), Blend::Atop);
        }
    } else if (s == "bear") {
        // Each feature is given in the unscaled coordinates of shapeBody() and moved with the
        // body, otherwise ears and eyes would drift off a widened or flattened head.
        fill(c, Path::circle(30, 32, 6).transformed(body.placed), look.crust.lighter(0.35f));
        fill(c, Path::circle(90, 32, 6).transformed(body.placed), look.crust.lighter(0.35f));
        fill(c, Path::ellipse(60, 70, 15, 11).transformed(body.placed), look.crust.lighter(0.45f));
        fill(c, Path::ellipse(46, 56, 4, 5).transformed(body.placed), Color::hex(0x3b2010));
        fill(c, Path::ellipse(74, 56, 4, 5).transformed(body.placed), Color::hex(0x3b2010));
        fill(c, Path::ellipse(60, 66, 5, 3.5f).transformed(body.placed), Color::hex(0x3b2010));
        line(c, placedPoints(body, {{55, 73}, {60, 76}, {65, 73}}), Color::hex(0x3b2010), 1.8f);
        fill(c, Path::ellipse(38, 68, 5, 3).transformed(body.placed), kRose.withAlpha(0.5f));
        fill(c, Path::ellipse(82, 68, 5, 3).transformed(body.placed), kRose.withAlpha(0.5f));
    } else if (s == "cube") {
        fill(c, Path::polygon({{26, 40}, {40, 28}, {96, 28}, {82, 40}}).transformed(body.placed),
             look.crust.lighter(0.3f).withAlpha(0.7f));
        line(c, placedPoints(body, {{26, 40}, {82, 40}, {96, 28}}), kInk.withAlpha(0.7f), 1.8f);
        line(c, placedPoints(body, {{82, 40}, {82, 88}}), kInk.withAlpha(0.7f), 1.8f);
    } else if (s == "flat") {
        for (int i = 0; i < 9; ++i)
            fill(c, Path::circle(rng.range(20, 100), rng.range(52, 74), 2.6f),
                 look.crust.darker(0.25f).withAlpha(0.6f));
    } else if (s == "curry") {
        for (int i = 0; i < 70; ++i)
            fill(c, Path::circle(rng.range(16, 104), rng.range(36, 80), rng.range(0.8f, 1.8f)),
                 (i % 2 ? look.crust.lighter(0.35f) : look.crust.darker(0.2f)), Blend::Atop);
    } else if (s == "pie") {
        // A woven lattice over dark filling: strips alternate over and under, each edged in ink.
        fill(c, Path::ellipse(60, 56, 42, 23), Color::hex(0x8a3a2a), Blend::Atop);
        // Five upright strips, 9 wide and 16 apart, starting at x = 24, 40, 56, 72 and 88.
        for (int i = -2; i <= 2; ++i) {
            Path strip = Path::roundRect(56 + i * 16, 26, 9, 60, 4);
            fill(c, strip, look.crust.lighter(0.2f), Blend::Atop);
            fill(c, Path::strokeOf(strip, 1.2f), kInk.withAlpha(0.55f), Blend::Atop);
        }
        for (int j = -2; j <= 2; ++j)
            for (int i = -2; i <= 3; ++i) {
                // The weave comes from this skip. Where i + j is odd, a level piece is painted
                // over an upright strip; where it is even, the strip stays on top. For i = 0 the
                // piece spans 37 to 53 and crosses the strip at 40 to 49.
                if ((i + j) % 2 == 0) continue;
                Path over = Path::rect(44 + i * 16 - 7, 51 + j * 9, 16, 6);
                fill(c, over, look.crust.lighter(0.3f), Blend::Atop);
                fill(c, Path::stroke({{37 + i * 16.0f, 51 + j * 9.0f}, {53 + i * 16.0f, 51 + j * 9.0f}}, 1),
                     kInk.withAlpha(0.5f), Blend::Atop);
                fill(c, Path::stroke({{37 + i * 16.0f, 57 + j * 9.0f}, {53 + i * 16.0f, 57 + j * 9.0f}}, 1),
                     kInk.withAlpha(0.5f), Blend::Atop);
            }
        // Painted last, so the crust's border covers the loose ends of the strips.
        fill(c, Path::strokeOf(Path::ellipse(60, 56, 50, 30), 8), look.crust.darker(0.1f), Blend::Atop);
    } else if (s == "cone") {
        for (const auto& coil : body.path.contours())
            outline(c, Path::polygon(coil), look.crust.darker(0.35f).withAlpha(0.7f), 1.6f);
        // The open mouth, full of the filling.
        const auto& mouth = body.path.contours().back();
        // The box starts inside out, so the first point of the mouth sets all four sides. The box
        // is measured because scaling and tilt have already moved the coil.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 v : mouth)
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        Path fillingMouth = rotated(Path::ellipse((x0 + x1) / 2 + 2, (y0 + y1) / 2, 6, (y1 - y0) * 0.38f), 20,
                                    (x0 + x1) / 2 + 2, (y0 + y1) / 2);
        fill(c, fillingMouth, Color::hex(0x5a2e14));
        outline(c, fillingMouth, kInk, 1.5f);
    } else if (s == "danish") {
        fill(c, Path::circle(60, 56, 14), look.crust.lighter(0.5f).withAlpha(0.8f));
    } else if (s == "baguette") {
        // Diagonal blade scores along the loaf, their count set by the recipe.
        int cuts = 4 + look.index % 3;
        float x0, y0, x1, y1;
        body.path.bounds(x0, y0, x1, y1);
        // The untilted loaf is 28 high, so the extra height of its box comes mostly from the tilt.
        // A box of 110 by 55 gives a slope of 27 / 110 = 0.25, and the cuts climb to the right
        // along the loaf.
        float span = (x1 - x0) * 0.62f, step = span / (cuts - 1), slope = (y1 - y0 - 28) / (x1 - x0);
        for (int i = 0; i < cuts; ++i) {
            float x = 60 - span / 2 + i * step, y = 55 - (x - 60) * slope;
            Path ear = rotated(Path::ellipse(x, y, step * 0.55f, 3.4f), -40, x, y);
            fill(c, ear, crumb, Blend::Atop);
            line(c, {{x - step * 0.4f, y + step * 0.34f}, {x + step * 0.4f, y - step * 0.34f}},
                 look.crust.darker(0.3f).withAlpha(0.6f), 1.2f);
        }
    } else if (s == "roll") {
        line(c, {{52, 60}, {68, 53}}, crumb, 4);
    } else if (s == "sandwich") {
        outline(c, Path::roundRect(18, 31, 84, 20, 9), crumb.withAlpha(0.5f), 2);
    }
}

// Spreads small tilted ellipses evenly over the topping area. The square root does this: half the
// radius holds a quarter of the area and so gets a quarter of the pieces, where a plain random
// distance would crowd them in the middle.
void scatterEllipses(Canvas& c, const Top& top, Rng& rng, int count, float rx, float ry, Color color,
                     bool outlined) {
    for (int i = 0; i < count; ++i) {
        float a = rng.range(0, 2 * kPi), d = std::sqrt(rng.range(0, 1));
        float x = top.cx + std::cos(a) * d * top.rx, y = top.cy + std::sin(a) * d * top.ry;
        Path seed = rotated(Path::ellipse(x, y, rx, ry), rng.range(-60, 60), x, y);
        fill(c, seed, color);
        if (outlined) outline(c, seed, kInk.withAlpha(0.6f), 0.8f);
    }
}

// Gives turns + 1 points from the left edge of the area to the right, even ones above the centre
// line and odd ones below. The division needs turns to be at least 1.
std::vector<Vec2> zigzag(const Top& top, int turns, float amplitude) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= turns; ++i) {
        float t = static_cast<float>(i) / turns;
        pts.push_back({top.cx - top.rx + 2 * top.rx * t, top.cy + ((i % 2) ? amplitude : -amplitude)});
    }
    return pts;
}

// Draws the one topping that t names; an unknown name draws nothing. Sizes and places mostly come
// from the topping area, so one recipe for a topping serves every shape. Scattered toppings use up
// random numbers, so their order in the recipe affects the picture.
void topping(Canvas& c, const std::string& t, const Top& top, const BreadLook& look, Rng& rng) {
    if (t == "sesame") scatterEllipses(c, top, rng, 22, 2.4f, 1.2f, Color::hex(0xfff3d6), true);
    if (t == "seeds") scatterEllipses(c, top, rng, 18, 2.2f, 1.3f, Color::hex(0x3a2a1e), false);
    if (t == "sugar") {
        for (int i = 0; i < 40; ++i) {
            float a = rng.range(0, 2 * kPi), d = std::sqrt(rng.range(0, 1));
            fill(c,
                 Path::circle(top.cx + std::cos(a) * d * top.rx * 1.1f,
                              top.cy + std::sin(a) * d * top.ry * 1.4f, 1.2f),
                 kWhite);
        }
        sparkle(c, top.cx - top.rx * 0.5f, top.cy - 2, 5);
    }
    if (t == "icing") line(c, zigzag(top, 8, top.ry * 0.9f), kWhite, 3.2f);
    if (t == "mayo") line(c, zigzag(top, 10, top.ry * 0.7f), Color::hex(0xfff6d8), 2.4f);
    if (t == "glaze") {
        // Fades to fully clear at its rim, so the shine has no visible edge.
        fill(c, Path::ellipse(top.cx - top.rx * 0.35f, top.cy, top.rx * 0.45f, top.ry * 0.6f),
             radial({top.cx - top.rx * 0.35f, top.cy}, top.rx * 0.45f, top.ry * 0.6f, kWhite.withAlpha(0.7f),
                    kWhite.withAlpha(0)));
    }
    if (t == "cheese") {
        std::vector<Vec2> blob;
        for (int i = 0; i < 40; ++i) {
            float a = 2 * kPi * i / 40;
            // Five soft bulges around the edge, with the radius swinging between 0.82 and 1.18.
            float r = 1 + 0.18f * std::sin(a * 5 + 1);
            blob.push_back(
                {top.cx + top.rx * 0.8f * r * std::cos(a), top.cy + top.ry * 1.1f * r * std::sin(a)});
        }
        shaded(c, Path::polygon(blob), Color::hex(0xffd34d), 1.8f, 0.5f);
        fill(c, Path::circle(top.cx - 6, top.cy, 2.5f), Color::hex(0xe0a92a));
        fill(c, Path::circle(top.cx + 9, top.cy + 2, 2), Color::hex(0xe0a92a));
    }
    if (t == "chocolate") {
        line(c, zigzag(top, 7, top.ry * 0.8f), Color::hex(0x5a2e14), 3.5f);
        scatterEllipses(c, top, rng, 6, 2.6f, 2.2f, Color::hex(0x4a2410), false);
    }
    if (t == "cream") {
        // Three tiers of 15 by 7, 11 by 5.5 and 7 by 4, each 6 higher. The lowest comes first, so
        // every tier covers part of the outline of the one below.
        for (int i = 0; i < 3; ++i) {
            Path swirl = Path::ellipse(top.cx, top.cy - i * 6, 15 - i * 4, 7 - i * 1.5f);
            fill(c, swirl, linear({top.cx, top.cy - 20}, {top.cx, top.cy + 6}, kWhite, Color::hex(0xf5e6cf)));
            outline(c, swirl, kInk.withAlpha(0.8f), 1.6f);
        }
    }
    if (t == "fruit") {
        for (int i = 0; i < 4; ++i) {
            float x = top.cx - top.rx * 0.6f + i * top.rx * 0.4f, y = top.cy + ((i % 2) ? 3 : -3);
            shaded(c, Path::circle(x, y, 5.5f), i % 2 ? Color::hex(0xe0474c) : Color::hex(0x8a4fc0), 1.5f,
                   0.6f);
        }
        fill(c, rotated(Path::ellipse(top.cx + 4, top.cy - 9, 6, 2.5f), -30, top.cx + 4, top.cy - 9), kLeaf);
    }
    if (t == "nuts") scatterEllipses(c, top, rng, 8, 5, 2.6f, Color::hex(0xf3d9a4), true);
    if (t == "sausage") {
        Path s = rotated(Path::roundRect(top.cx - 30, top.cy - 7, 60, 14, 7), -8, top.cx, top.cy);
        shaded(c, s, Color::hex(0xb4452f), 2, 0.5f);
        for (int i = 0; i < 3; ++i)
            line(c, {{top.cx - 16 + i * 14.0f, top.cy - 5}, {top.cx - 12 + i * 14.0f, top.cy + 3}},
                 Color::hex(0x7a2417), 1.5f);
    }
    if (t == "egg") {
        fill(c, Path::ellipse(top.cx, top.cy, 15, 9), Color::hex(0xfffdf5));
        outline(c, Path::ellipse(top.cx, top.cy, 15, 9), kInk.withAlpha(0.8f), 1.5f);
        shaded(c, Path::circle(top.cx + 1, top.cy, 5.5f), Color::hex(0xffb52e), 1.2f, 0.6f);
    }
    if (t == "matcha") {
        // Wider and much taller than the topping area, so Blend::Atop is needed to keep the green
        // on the bread.
        fill(c, Path::ellipse(top.cx, top.cy + 6, top.rx * 1.2f, top.ry * 2.2f), Color::hex(0x8fbf5a, 0.55f),
             Blend::Atop);
        for (int i = 0; i < 30; ++i)
            fill(c,
                 Path::circle(rng.range(top.cx - top.rx, top.cx + top.rx),
                              rng.range(top.cy - top.ry, top.cy + top.ry), 1),
                 Color::hex(0x5e8f34));
    }
    if (t == "anko") {
        fill(c, Path::ellipse(top.cx, top.cy + 4, 9, 5), Color::hex(0x5a2222));
        outline(c, Path::ellipse(top.cx, top.cy + 4, 9, 5), kInk, 1.4f);
        fill(c, Path::circle(top.cx - 2, top.cy + 3, 1.6f), Color::hex(0xa36060));
    }
    if (t == "score") {
        Color cut = look.crust.lighter(0.5f);
        for (int i = -1; i <= 1; ++i)
            line(c,
                 {{top.cx + i * top.rx * 0.55f - 5, top.cy + 4},
                  {top.cx + i * top.rx * 0.55f + 5, top.cy - 5}},
                 cut, 3.5f);
    }
    if (t == "flour") {
        // Spread past the topping area by 1.2 and 1.6 so the dusting has no clear border; the
        // blend drops specks that miss the bread.
        for (int i = 0; i < 120; ++i) {
            float a = rng.range(0, 2 * kPi), d = std::sqrt(rng.range(0, 1));
            fill(c,
                 Path::circle(top.cx + std::cos(a) * d * top.rx * 1.2f,
                              top.cy + std::sin(a) * d * top.ry * 1.6f, 0.9f),
                 kWhite.withAlpha(0.75f), Blend::Atop);
        }
    }
    if (t == "corn") scatterEllipses(c, top, rng, 14, 2.6f, 2.2f, Color::hex(0xffd23a), true);
    if (t == "tuna") scatterEllipses(c, top, rng, 10, 4, 2.4f, Color::hex(0xe9c2a6), true);
}

}  // namespace

void drawBread(Canvas& c, const BreadLook& look) {
    // Seeded by the recipe index alone, so a recipe looks the same whenever it is drawn: index 2
    // gives 2 * 977 + 13 = 1967.
    Rng rng(static_cast<std::uint32_t>(look.index) * 977u + 13u);
    Body body = bodyFor(look, rng);
    dropShadow(c, 60, 88, 46, 7, 0.28f);
    // Painted straight onto the target before the bread's layer, so the body covers the parts of
    // cup, dish or filling that lie behind it.
    underlay(c, look);
    float x0, y0, x1, y1;
    body.path.bounds(x0, y0, x1, y1);
    // The bread needs a layer of its own: Blend::Atop paints wherever something is already drawn,
    // and on the target that would include the shadow and the underlay.
    Canvas layer(kBreadWidth, kBreadHeight);
    Color crust = look.crust;
    // Lit towards honey and shaded towards deep brown, so crusts stay golden rather than grey.
    Color warmLight = crust.mix(Color::hex(0xffd27a), 0.35f),
          warmShade = crust.mix(Color::hex(0x7a3510), 0.3f);
    Paint crustPaint = grain(radial({x0 + (x1 - x0) * 0.35f, y0 + (y1 - y0) * 0.25f}, (x1 - x0) * 0.8f,
                                    (y1 - y0) * 0.9f, warmLight, warmShade),
                             7, 0.035f, static_cast<std::uint32_t>(look.index) + 1);
    fill(layer, body.path, crustPaint, Blend::Over, body.rule);
    fill(layer,
         Path::ellipse(x0 + (x1 - x0) * 0.38f, y0 + (y1 - y0) * 0.26f, (x1 - x0) * 0.28f, (y1 - y0) * 0.16f),
         radial({x0 + (x1 - x0) * 0.38f, y0 + (y1 - y0) * 0.26f}, (x1 - x0) * 0.28f, (y1 - y0) * 0.16f,
                Color::hex(0xfffbe8, body.gloss), Color::hex(0xfffbe8, 0)),
         Blend::Atop);
    // Darkens the lowest 30 percent, from clear to its full strength at the base. A body from 28
    // to 88 starts to darken at y = 70.
    fill(layer, Path::rect(0, y1 - (y1 - y0) * 0.3f, kBreadWidth, kBreadHeight),
         linear({0, y1 - (y1 - y0) * 0.3f}, {0, y1}, kInk.withAlpha(0), kInk.withAlpha(0.16f)), Blend::Atop);
    if (body.form.empty())
        overlay(layer, look, body, rng);
    else
        namedMarks(layer, look, body, rng);
    // Among the general shapes only the ring and the bagel use the even-odd rule, and their last
    // contour is the hole. Bodies with a form name leave their marks to namedMarks().
    if (body.rule == FillRule::EvenOdd && body.form.empty())
        outline(layer, Path::polygon(body.path.contours().back()), kInk, 2.2f);
    for (const auto& t : look.toppings) {
        // Toppings listed by the body as its own are skipped here, so they are not painted a
        // second time over it.
        bool own = std::find(body.ownToppings.begin(), body.ownToppings.end(), t) != body.ownToppings.end();
        // A baguette's own scores already stand for its "score" topping.
        if (!own && !(t == "score" && look.shape == "baguette")) topping(layer, t, body.top, look, rng);
    }
    // Comes after the toppings and before the merge, so it works on the finished bread without the
    // shadow or the underlay.
    rim(layer, 2.6f);
    c.draw(layer);
}

void addBreads(Catalogue& catalogue, const std::vector<BreadLook>& looks) {
    // The floor's trays, the shop's recipe rows and the cards and records tiles each load their own atlas.
    const std::vector<std::string> atlases = {"pan-sprite.plist", "ShopLayer-image.plist",
                                              "anime-sprites.plist"};
    for (const auto& look : looks) {
        // The lambda keeps its own copy of the recipe, so the picture can still be drawn after the
        // caller's list is gone.
        catalogue.add(frame(look.image, kBreadWidth, kBreadHeight, atlases, "breads",
                            [look](Canvas& c, const Label&) { drawBread(c, look); }));
    }
}

}  // namespace art
