/*
 * Turns a bread's name into a silhouette and then into the marks on its crust. namedBody searches
 * the look's name for known words and returns a path together with a short form string. namedMarks
 * later picks its painting by that string, so the two must agree on each spelling. Most marks are
 * blended Atop, which lays colour only where something is already painted, so the body has to be
 * on the canvas first. Coordinates are written for a 120 x 100 canvas with y growing downwards.
 * Both halves draw from the Rng they are given, so adding or moving a draw changes whatever is
 * drawn from it later.
 */
#include "BreadForms.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Kit.h"

namespace art {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

// Only the name is lower-cased, so word must already be in lower case. It matches anywhere, even
// inside a longer word: "rye" would also be found in "fryer".
bool named(const BreadLook& look, const char* word) {
    std::string lower = look.name;
    // tolower is undefined for negative values, and bytes above 127 are negative where char is
    // signed, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower.find(word) != std::string::npos;
}

// An ellipse whose edge swells lobes times, depth a fraction of the radius (fluted tins, rough crusts).
Path lobed(float cx, float cy, float rx, float ry, int lobes, float depth, float phase = 0) {
    // The 96 points stop one step short of the full turn, so the first is not repeated. A whole
    // number of lobes lets the edge meet itself where it closes. With rx 40 and depth 0.05 the
    // horizontal reach swings between 38 and 42.
    std::vector<Vec2> pts;
    for (int i = 0; i < 96; ++i) {
        float t = 2 * kPi * i / 96;
        float k = 1 + depth * std::cos(lobes * t + phase);
        pts.push_back({cx + rx * k * std::cos(t), cy + ry * k * std::sin(t)});
    }
    return Path::polygon(pts);
}

// Degrees, not radians. The default pivot lies near the middle of the canvas, so a tilted loaf
// stays roughly where it was drawn.
Path turned(const Path& p, float degrees, float cx = 60, float cy = 56) {
    return p.transformed(Affine::rotate(degrees, cx, cy));
}

// A line kept on the crust: nothing of it spills past the bread's edge.
void mark(Canvas& c, const std::vector<Vec2>& pts, Color color, float width) {
    fill(c, Path::stroke(pts, width), color, Blend::Atop);
}

// Half of the colour comes from the crust itself, so grooves stay related to both light and dark
// breads instead of being one fixed brown.
Color groove(const BreadLook& look, float alpha = 0.6f) {
    return look.crust.mix(Color::hex(0x5a2a10), 0.5f).withAlpha(alpha);
}

// A blade cut: a thin lens of pale crumb from a to b.
void cut(Canvas& c, const BreadLook& look, Vec2 a, Vec2 b, float width) {
    // The normal is scaled to width and used to push the control points out. A quadratic curve
    // reaches only half way to its control point, so the lens is about width across at its middle.
    // The points a and b must differ, because the normal is divided by their distance.
    Vec2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    float nx = -(b.y - a.y), ny = b.x - a.x, len = std::hypot(nx, ny);
    nx = nx / len * width, ny = ny / len * width;
    Path lens;
    lens.moveTo(a.x, a.y).quadTo(m.x + nx, m.y + ny, b.x, b.y).quadTo(m.x - nx, m.y - ny, a.x, a.y).close();
    fill(c, lens, look.crust.lighter(0.5f), Blend::Atop);
    // The dark line runs on the positive normal side only, which is below a cut drawn from left to
    // right. Swapping a and b moves it to the other side.
    mark(c, {a, {m.x + nx * 0.9f, m.y + ny * 0.9f}, b}, groove(look, 0.55f), 1.3f);
}

void spiralMarks(Canvas& c, const BreadLook& look, float cx, float cy, float rx, float ry, float turns) {
    std::vector<Vec2> pts;
    // Angle and radius grow together from zero, so the curve starts at the centre and ends exactly
    // on rx, ry. Three turns over 90 steps is 12 degrees a step.
    for (int i = 0; i <= 90; ++i) {
        float f = static_cast<float>(i) / 90, t = f * turns * 2 * kPi;
        pts.push_back({cx + rx * f * std::cos(t), cy + ry * f * std::sin(t)});
    }
    mark(c, pts, groove(look, 0.7f), 2.2f);
}

// The defaults suit a plain form. A shape with real holes has to pass EvenOdd itself. Of the
// values gathered here, namedMarks reads back just the path and the form.
BreadBody body(Path p, BreadTop top, const char* form, float gloss = 0.3f, std::vector<std::string> own = {},
               FillRule rule = FillRule::NonZero) {
    return {std::move(p), top, rule, gloss, form, std::move(own)};
}

}  // namespace

// A Catmull-Rom spline: it passes through each given point, because at t = 0 the formula reduces
// to p1. A closed run yields n * steps points, an open one (n - 1) * steps + 1. An open run needs
// at least one point, since its last is read at the end.
std::vector<Vec2> smoothThrough(const std::vector<Vec2>& p, bool closed, int steps) {
    std::vector<Vec2> out;
    int n = static_cast<int>(p.size());
    auto at = [&](int i) {
        // C++ keeps the sign of a remainder, so n is added before the second one. With n = 7,
        // index -1 becomes 6, the last point.
        if (closed) return p[static_cast<size_t>((i % n + n) % n)];
        // An open run has no neighbours beyond its ends, so the end points stand in for them.
        return p[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        Vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int s = 0; s < steps; ++s) {
            float t = static_cast<float>(s) / steps, t2 = t * t, t3 = t2 * t;
            auto f = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Each span stops short of its own end point. In a closed run the next span, or the first
    // point, supplies it; an open run must add its last one here.
    if (!closed) out.push_back(p.back());
    return out;
}

// The tests run from top to bottom and the first match wins, so where a name holds two of the
// words the earlier test decides. Put a more specific word above a more general one. The tilt, in
// degrees, is drawn before any test, so rng advances even for a name that matches nothing.
BreadBody namedBody(const BreadLook& look, Rng& rng) {
    float tilt = rng.range(-5, 5);
    if (named(look, "brioche")) {
        float knob = rng.range(13, 16);
        Path p = lobed(60, 66, 40, 21, 12, 0.05f);
        // The knob's centre works out at 48 - knob, so its lower edge stays at y = 48 whatever its
        // size and always sinks into the neck ellipse, which spans 39 to 61. A larger knob only
        // grows upwards.
        p.add(Path::ellipse(60, 50, 17, 11)).add(Path::circle(60, 34 - (knob - 14), knob));
        return body(p, {60, 58, 26, 6}, "brioche", 0.6f);
    }
    if (named(look, "focaccia")) {
        return body(turned(Path::roundRect(12, 40, 96, 44, 18), tilt * 0.5f), {60, 58, 38, 12}, "focaccia");
    }
    if (named(look, "pull-apart") || named(look, "pao de queijo")) {
        // The small form is three balls 120 degrees apart, starting at the top. The other is six
        // balls in a ring with a seventh, i == 6, in the middle. The factors 1.2 and 0.8 flatten
        // the ring to 28.8 by 19.2, close enough that neighbouring balls of radius 17 overlap.
        bool small = named(look, "queijo");
        Path p;
        int n = small ? 3 : 7;
        for (int i = 0; i < n; ++i) {
            float a = small ? (i * 2 * kPi / 3 - kPi / 2) : (i == 6 ? 0 : i * 2 * kPi / 6);
            float d = small ? 16 : (i == 6 ? 0 : 24);
            float r = small ? 20 : 17;
            p.add(
                Path::circle(60 + d * 1.2f * std::cos(a), 56 + d * 0.8f * std::sin(a) + (small ? 6 : 0), r));
        }
        return body(p, {60, 50, 30, 14}, small ? "balls" : "pullapart", 0.45f);
    }
    if (named(look, "cinnamon roll"))
        return body(Path::ellipse(60, 58, 44, 29), {60, 52, 30, 10}, "spiral", 0.35f);
    if (named(look, "kaiser") || named(look, "michetta"))
        return body(lobed(60, 56, 42, 33, 5, 0.04f, rng.range(0, 1)), {60, 48, 26, 10}, "kaiser", 0.3f,
                    {"score"});
    // The size varies from loaf to loaf, so the boule marks measure the finished path rather than
    // rely on fixed coordinates.
    if (named(look, "boule") || named(look, "campagne") || named(look, "sourdough") ||
        named(look, "levain") || named(look, "mischbrot") || named(look, "damper"))
        return body(Path::ellipse(60, 54, 40 + rng.range(-3, 3), 36 + rng.range(-2, 2)), {60, 44, 26, 12},
                    "boule", 0.2f, {"score"});
    if (named(look, "scone")) {
        Path p = Path::roundRect(26, 44, 68, 42, 12);
        p.add(lobed(60, 44, 36, 14, 7, 0.06f));
        return body(p, {60, 40, 24, 6}, "scone", 0.2f);
    }
    if (named(look, "kouign")) {
        Path p;
        for (int i = 0; i < 4; ++i) {
            // The tilt is converted to radians here because it goes into cos and sin. It moves the
            // four petals around the middle but does not turn the ellipses themselves.
            float a = i * kPi / 2 + kPi / 4 + tilt * kPi / 180;
            p.add(Path::ellipse(60 + 18 * std::cos(a), 56 + 14 * std::sin(a), 22, 19));
        }
        return body(p, {60, 50, 26, 12}, "petals", 0.5f);
    }
    if (named(look, "hedgehog"))
        return body(Path::ellipse(62, 58, 44, 30), {66, 48, 22, 10}, "hedgehog", 0.35f, {"score"});
    if (named(look, "hot cross"))
        return body(Path::ellipse(60, 56, 40, 34), {60, 42, 24, 8}, "cross", 0.5f, {"icing"});
    // The index narrows the bun in five steps, from a half-width of 44 down to 38; index 3 gives
    // 39.5.
    if (named(look, "maritozzo") || named(look, "semla"))
        return body(Path::ellipse(60, 56, 44 - (look.index % 5) * 1.5f, 32), {60, 42, 22, 6}, "split", 0.5f,
                    {"cream"});
    if (named(look, "naan")) {
        std::vector<Vec2> drop =
            smoothThrough({{14, 60}, {40, 40}, {80, 36}, {108, 50}, {100, 76}, {60, 82}, {26, 74}}, true);
        return body(turned(Path::polygon(drop), tilt), {62, 58, 34, 12}, "blister", 0.15f);
    }
    if (named(look, "chapati"))
        return body(lobed(60, 60, 50, 26, 9, 0.025f), {60, 58, 38, 14}, "blister", 0.1f);
    if (named(look, "pide") || named(look, "khachapuri") || named(look, "corn mayo") ||
        named(look, "teriyaki")) {
        // The outer test has already asked for "corn mayo", so "corn" alone is enough to choose
        // here. The boat hull comes to longer tips at 8 and 112, while the other is blunter, with
        // wider shoulders.
        bool boat = !named(look, "corn") && !named(look, "teriyaki");
        std::vector<Vec2> hull =
            boat ? std::vector<Vec2>{{8, 58}, {36, 38}, {84, 38}, {112, 58}, {84, 78}, {36, 78}}
                 : std::vector<Vec2>{{12, 60}, {30, 38}, {90, 38}, {108, 60}, {90, 82}, {30, 82}};
        return body(turned(Path::polygon(smoothThrough(hull, true)), tilt), {60, 58, 28, 8}, "boat", 0.3f);
    }
    if (named(look, "ciabatta"))
        return body(turned(lobed(60, 60, 50, 22, 6, 0.04f), tilt), {60, 56, 36, 10}, "", 0.15f);
    if (named(look, "fougasse")) {
        // The hull must be added first, because namedMarks treats the first contour as the outer
        // edge and the others as slits. Under EvenOdd the ellipses inside the hull become holes.
        // They must not overlap each other, or the shared area would fill in again.
        Path p =
            Path::polygon(smoothThrough({{60, 16}, {96, 44}, {100, 76}, {60, 88}, {20, 76}, {24, 44}}, true));
        // The slits mirror each other left and right. Each turns about its own centre, by 30, 20
        // and 10 degrees from top to bottom.
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i)
                p.add(turned(Path::ellipse(60 + side * 20, 38 + i * 16, 10, 5.5f), side * (30 - i * 10),
                             60 + side * 20, 38 + i * 16));
        p.add(Path::ellipse(60, 58, 3, 18));
        return body(p, {60, 54, 24, 20}, "fougasse", 0.2f, {"score"}, FillRule::EvenOdd);
    }
    if (named(look, "pizza")) return body(Path::ellipse(60, 58, 50, 28), {60, 56, 32, 12}, "pizza", 0.2f);
    if (named(look, "rye") || named(look, "pumpernickel")) {
        Path p = Path::roundRect(20, 34, 80, 52, 10);
        return body(turned(p, tilt * 0.4f), {60, 44, 30, 6}, "brick", 0.12f);
    }
    if (named(look, "stollen"))
        return body(
            turned(
                Path::polygon(smoothThrough(
                    {{12, 64}, {30, 44}, {60, 38}, {92, 44}, {108, 64}, {92, 80}, {60, 82}, {28, 80}}, true)),
                tilt),
            {60, 54, 36, 12}, "stollen", 0.2f);
    // Shares the boule form, so it gets the same cuts, fitted to the bounds of this wider, tilted
    // shape.
    if (named(look, "lodeve"))
        return body(turned(lobed(60, 58, 48, 26, 4, 0.08f, 1), tilt), {60, 52, 34, 10}, "boule", 0.15f,
                    {"score"});
    if (named(look, "kugelhopf") || named(look, "pandoro")) {
        // The 14 lobes of the ring form are matched by 14 grooves in namedMarks, and the small
        // ellipse at 60, 42 by the dark hole painted there. Change them together.
        bool star = named(look, "pandoro");
        Path p = star ? Path::star(60, 52, 42, 30, 8, 22.5f).transformed(Affine::scale(1, 0.95f))
                      : lobed(60, 58, 44, 28, 14, 0.06f);
        if (!star) p.add(Path::ellipse(60, 44, 30, 18));
        if (!star) p.add(Path::ellipse(60, 42, 9, 5));
        return body(p, {60, 46, 26, 8}, star ? "pandoro" : "bundt", 0.45f, {}, FillRule::NonZero);
    }
    if (named(look, "panettone")) {
        Path p = Path::roundRect(28, 46, 64, 40, 8);
        p.add(Path::ellipse(60, 44, 38, 22));
        return body(p, {60, 38, 26, 8}, "panettone", 0.4f);
    }
    if (named(look, "pork bun") || named(look, "mantou") || named(look, "steamed")) {
        Path p = Path::polygon(smoothThrough(
            {{14, 82}, {16, 60}, {32, 38}, {60, 28}, {88, 38}, {104, 60}, {106, 82}, {60, 86}}, true));
        // The width factor runs from 0.84 to 1 in five steps. Moving x = 60 to the origin and back
        // keeps the bun centred: at 0.84 the left point goes from 14 to about 21.4.
        float wide = 0.84f + 0.04f * (look.index % 5);
        p = p.transformed(
            Affine::translate(-60, 0).then(Affine::scale(wide, 1)).then(Affine::translate(60, 0)));
        return body(p, {60, 46, 24, 8}, named(look, "pork") ? "pleats" : "steamed", 0.35f, {"score"});
    }
    if (named(look, "pain au chocolat"))
        return body(turned(Path::roundRect(18, 38, 84, 42, 12), tilt), {60, 50, 30, 8}, "layers", 0.45f);
    // The half-width takes one of five values from 36 to 44, by index.
    if (named(look, "butter roll") || named(look, "margarine roll"))
        return body(turned(Path::ellipse(60, 58, 36 + (look.index % 5) * 2.0f, 26), tilt), {60, 50, 24, 8},
                    "rolled", 0.5f);
    if (named(look, "koppe") || named(look, "ham mayo") || named(look, "kinako") || named(look, "chikuwa"))
        return body(turned(Path::roundRect(12, 40, 96, 38, 19), tilt), {60, 50, 36, 8}, "koppe", 0.35f);
    if (named(look, "hot dog") || named(look, "banh mi")) {
        Path p = Path::roundRect(10, 42, 100, 38, 19);
        return body(turned(p, tilt * 0.5f), {60, 50, 34, 6}, "hotdog", 0.3f);
    }
    // None of the words matched, so the caller gets a default body rather than a shape.
    return {};
}

// Most branches use fixed coordinates chosen to fit the untilted shape, so they don't follow the
// body's small turn. Only the clusters, the boule and the fougasse read the path. A form without a
// branch here paints nothing.
void namedMarks(Canvas& c, const BreadLook& look, const BreadBody& b, Rng& rng) {
    const std::string& f = b.form;
    if (f == "brioche") {
        // The lines are 8.5 apart at the top and 10 at the bottom, so they fan out: the last runs
        // from x = 94 to x = 100.
        for (int k = -4; k <= 4; ++k)
            mark(c, {{60 + k * 8.5f, 62}, {60 + k * 10.0f, 86}}, groove(look, 0.45f), 1.6f);
        mark(c, smoothThrough({{44, 50}, {60, 56}, {76, 50}}, false), groove(look, 0.7f), 2);
        mark(c, smoothThrough({{47, 42}, {60, 47}, {73, 42}}, false), groove(look, 0.6f), 1.6f);
    } else if (f == "focaccia") {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col) {
                // The middle row shifts by 9, half the spacing of 18, so the dimples are
                // staggered.
                float x = 24 + col * 18 + (row % 2) * 9 + rng.range(-2, 2),
                      y = 50 + row * 11 + rng.range(-1.5f, 1.5f);
                // The pale ellipse goes down first, slightly larger and one unit lower, so a light
                // rim remains below the dark dimple.
                fill(c, Path::ellipse(x, y + 1, 3.6f, 2.6f), look.crust.lighter(0.3f), Blend::Atop);
                fill(c, Path::ellipse(x, y, 3.2f, 2.2f), groove(look, 0.75f), Blend::Atop);
            }
        fill(c, Path::ellipse(46, 48, 26, 6), Color::hex(0xfff2b0, 0.25f), Blend::Atop);
    } else if (f == "pullapart" || f == "balls" || f == "petals") {
        // Each ball catches its own light, so the cluster reads as separate pieces.
        for (const auto& contour : b.path.contours()) {
            // The extremes start inverted so that the first point replaces them. This relies on
            // each ball still being its own contour in the path; merging them would leave one
            // outline and one highlight for the whole cluster.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (Vec2 v : contour)
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
                y1 = std::max(y1, v.y);
            float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
            outline(c, Path::polygon(contour), groove(look, 0.5f), 1.4f);
            fill(c, Path::ellipse(cx - rx * 0.3f, cy - ry * 0.35f, rx * 0.4f, ry * 0.25f),
                 Color::hex(0xfffbe8, 0.35f), Blend::Atop);
        }
    } else if (f == "spiral") {
        spiralMarks(c, look, 60, 56, 40, 26, 3);
    } else if (f == "kaiser") {
        for (int i = 0; i < 5; ++i) {
            // The curves start 72 degrees apart. The middle point is swung 0.5 radians ahead and
            // the end only 0.3, which bends each into a pinwheel arm.
            float a = i * 2 * kPi / 5 - kPi / 2;
            Vec2 in{60 + 4 * std::cos(a), 54 + 3 * std::sin(a)};
            Vec2 mid{60 + 20 * std::cos(a + 0.5f), 54 + 15 * std::sin(a + 0.5f)};
            Vec2 out{60 + 32 * std::cos(a + 0.3f), 54 + 25 * std::sin(a + 0.3f)};
            mark(c, smoothThrough({in, mid, out}, false), groove(look, 0.75f), 2.2f);
        }
    } else if (f == "boule") {
        float x0, y0, x1, y1;
        b.path.bounds(x0, y0, x1, y1);
        // Cuts reach 0.28 of the size to either side, so an 80-wide loaf has w = 22.4. The centre
        // is raised by 2 to sit on the upper face.
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2 - 2, w = (x1 - x0) * 0.28f, h = (y1 - y0) * 0.28f;
        // The index picks a cross, three slashes or a square; index 4 gives the slashes.
        int pattern = look.index % 3;
        if (pattern == 0) {
            cut(c, look, {cx - w, cy - h}, {cx + w, cy + h}, 3.5f);
            cut(c, look, {cx + w, cy - h}, {cx - w, cy + h}, 3.5f);
        } else if (pattern == 1) {
            for (int i = -1; i <= 1; ++i)
                cut(c, look, {cx - w * 1.2f, cy + i * h * 0.8f - 3}, {cx + w * 1.2f, cy + i * h * 0.8f + 3},
                    2.8f);
        } else {
            // The corners are visited clockwise, which puts the dark line of all four cuts on the
            // inside of the square.
            cut(c, look, {cx - w, cy - h}, {cx + w, cy - h}, 2.5f);
            cut(c, look, {cx + w, cy - h}, {cx + w, cy + h}, 2.5f);
            cut(c, look, {cx + w, cy + h}, {cx - w, cy + h}, 2.5f);
            cut(c, look, {cx - w, cy + h}, {cx - w, cy - h}, 2.5f);
        }
    } else if (f == "scone") {
        fill(c, Path::rect(20, 58, 80, 8), look.crust.lighter(0.35f).withAlpha(0.7f), Blend::Atop);
        mark(c, {{27, 58}, {93, 58}}, groove(look, 0.5f), 1.2f);
        mark(c, {{46, 38}, {52, 44}, {50, 50}}, groove(look, 0.6f), 1.4f);
        mark(c, {{70, 36}, {66, 44}, {72, 48}}, groove(look, 0.6f), 1.4f);
    } else if (f == "hedgehog") {
        for (int i = 0; i < 9; ++i) {
            // The row arches with the back: y is 40 at the middle spine, i = 4, and 50 at both
            // ends. The second spine in each step lies 4 to the right and 10 lower.
            float x = 36 + i * 7.5f, y = 40 + std::abs(i - 4) * 2.5f;
            mark(c, {{x - 3, y + 5}, {x, y - 3}, {x + 3, y + 5}}, Color::hex(0x4a2410), 1.8f);
            mark(c, {{x + 1, y + 15}, {x + 4, y + 7}, {x + 7, y + 15}}, Color::hex(0x4a2410), 1.8f);
        }
        fill(c, Path::ellipse(28, 62, 12, 10), look.crust.lighter(0.4f), Blend::Atop);
        fill(c, Path::circle(26, 57, 2.6f), Color::hex(0x2a140a));
        // Not blended Atop, because the nose is centred at x = 17, just beyond the body's left
        // edge at 18, and would be clipped away.
        fill(c, Path::circle(17, 64, 3.2f), Color::hex(0x2a140a));
    } else if (f == "cross") {
        mark(c, {{34, 44}, {86, 44}}, kWhite, 5);
        mark(c, {{60, 26}, {60, 66}}, kWhite, 5);
    } else if (f == "split") {
        Path slit = Path::ellipse(60, 42, 32, 9);
        fill(c, slit, look.crust.lighter(0.5f), Blend::Atop);
        // The cream ends at y = 48 while the slit reaches 51, so a strip of pale crumb shows
        // beneath it.
        Path cream =
            Path::polygon(smoothThrough({{28, 42}, {40, 30}, {60, 26}, {80, 30}, {92, 42}, {60, 48}}, true));
        fill(c, cream, linear({60, 24}, {60, 48}, kWhite, Color::hex(0xf5e6cf)));
        outline(c, cream, kInk.withAlpha(0.8f), 1.6f);
        mark(c, smoothThrough({{34, 40}, {46, 36}, {58, 40}, {70, 35}, {84, 40}}, false),
             Color::hex(0xe8d6b8), 1.4f);
    } else if (f == "blister") {
        // Spots can land beyond the edge of the flatbread; Atop drops whatever falls outside.
        for (int i = 0; i < 14; ++i) {
            float x = rng.range(24, 96), y = rng.range(46, 74);
            fill(c, Path::ellipse(x, y, rng.range(2, 4.5f), rng.range(1.5f, 3)),
                 look.crust.mix(Color::hex(0x5a2a10), 0.55f).withAlpha(0.6f), Blend::Atop);
        }
    } else if (f == "boat") {
        // One well serves both hulls: it spans 24 to 96, inside the narrower one's 12 to 108.
        Path well =
            Path::polygon(smoothThrough({{24, 58}, {44, 46}, {76, 46}, {96, 58}, {76, 70}, {44, 70}}, true));
        fill(c, well, Color::hex(0xf7d774), Blend::Atop);
        outline(c, well, groove(look, 0.8f), 1.8f);
    } else if (f == "fougasse") {
        for (const auto& contour : b.path.contours()) {
            // The first contour is the hull, so only the slits are inked here.
            if (&contour == &b.path.contours().front()) continue;
            outline(c, Path::polygon(contour), kInk, 2);
        }
    } else if (f == "pizza") {
        // The sauce is smaller than the crust and centred 2 higher, leaving a rim of about 5 at
        // the back and 9 at the front.
        Path sauce = Path::ellipse(60, 56, 42, 21);
        fill(c, sauce, Color::hex(0xd9472f), Blend::Atop);
        for (int i = 0; i < 6; ++i)
            fill(c, Path::circle(rng.range(32, 88), rng.range(46, 66), 2.2f), kLeaf, Blend::Atop);
    } else if (f == "brick") {
        fill(c, Path::rect(0, 30, 120, 12), look.crust.darker(0.15f).withAlpha(0.5f), Blend::Atop);
        for (int i = 0; i < 4; ++i) cut(c, look, {34 + i * 16.0f, 40}, {42 + i * 16.0f, 34}, 1.6f);
    } else if (f == "stollen") {
        mark(c, smoothThrough({{22, 62}, {60, 56}, {98, 62}}, false), groove(look, 0.6f), 2.2f);
        // Painted after the crease, so the translucent white softens it as well as the crust.
        fill(c, Path::ellipse(60, 60, 44, 20), kWhite.withAlpha(0.45f), Blend::Atop);
    } else if (f == "bundt") {
        for (int i = 0; i < 14; ++i) {
            // The lobes crest at these same angles, so each groove follows one. It starts just
            // outside the hole, at 11 by 6.5, and ends just short of the rim.
            float a = 2 * kPi * i / 14;
            mark(c,
                 {{60 + 11 * std::cos(a), 42 + 6.5f * std::sin(a)},
                  {60 + 42 * std::cos(a), 58 + 26 * std::sin(a)}},
                 groove(look, 0.35f), 1.4f);
        }
        fill(c, Path::ellipse(60, 42, 9, 5), Color::hex(0x3a1e0c, 0.8f), Blend::Atop);
    } else if (f == "pandoro") {
        for (int i = 0; i < 8; ++i) {
            // Eight rays 45 degrees apart, starting at 22.5, so none lies straight along an axis.
            float a = (i * 45 + 22.5f) * kPi / 180;
            mark(c, {{60, 52}, {60 + 40 * std::cos(a), 52 + 38 * std::sin(a)}}, groove(look, 0.35f), 1.4f);
        }
    } else if (f == "panettone") {
        // The wrapper covers everything from y = 60 down. The rectangle is wider than the tin
        // part, and Atop trims it to the bread.
        fill(c, Path::rect(26, 60, 68, 28), Color::hex(0xf3e1c0), Blend::Atop);
        for (int i = 0; i < 9; ++i)
            mark(c, {{30 + i * 7.5f, 61}, {30 + i * 7.5f, 86}}, Color::hex(0xc9a878), 1.2f);
        mark(c, {{26, 60}, {94, 60}}, kInk.withAlpha(0.8f), 2);
    } else if (f == "pleats" || f == "steamed") {
        // The veil covers the whole canvas, and Atop confines it to the bun. It must come before
        // the creases, or they would be whitened too.
        fill(c, Path::rect(0, 0, 120, 100), kWhite.withAlpha(0.55f), Blend::Atop);
        if (f == "pleats") {
            for (int i = 0; i < 7; ++i) {
                // The angles run from 180 to 360 degrees, the upper half when y points down. The
                // pleats end at 30, 54 for i = 0, at 60, 36 for i = 3 and at 90, 54 for i = 6.
                float a = kPi + i * kPi / 6;
                mark(c,
                     smoothThrough({{60, 30},
                                    {60 + 14 * std::cos(a + 0.4f), 40 + 8 * std::sin(a + 0.4f)},
                                    {60 + 30 * std::cos(a), 54 + 18 * std::sin(a)}},
                                   false),
                     groove(look, 0.7f), 2);
            }
            // Painted last to cover the point where all the pleats start.
            fill(c, Path::circle(60, 31, 4), groove(look, 0.6f), Blend::Atop);
        } else {
            mark(c, {{48, 34}, {60, 44}, {72, 34}}, groove(look, 0.5f), 2);
            mark(c, {{60, 44}, {60, 56}}, groove(look, 0.5f), 2);
        }
    } else if (f == "layers") {
        // The body is 42 high, so lines at 48.5, 59 and 69.5 split it into four equal layers.
        for (int i = 1; i < 4; ++i)
            mark(c, {{18, 38 + i * 10.5f}, {102, 38 + i * 10.5f}}, groove(look, 0.45f), 1.5f);
    } else if (f == "rolled") {
        for (int i = -2; i <= 2; ++i)
            mark(c,
                 smoothThrough({{60 + i * 13.0f - 4, 34}, {60 + i * 13.0f + 3, 58}, {60 + i * 13.0f - 2, 82}},
                               false),
                 groove(look, 0.55f), 2);
    } else if (f == "koppe") {
        mark(c, smoothThrough({{22, 50}, {60, 46}, {98, 50}}, false),
             look.crust.lighter(0.35f).withAlpha(0.8f), 3);
    } else if (f == "hotdog") {
        Path split = Path::roundRect(16, 46, 88, 12, 6);
        fill(c, split, look.crust.lighter(0.55f), Blend::Atop);
        outline(c, split, groove(look, 0.8f), 1.6f);
        // The filling goes on after the split and its outline. At 5 wide around y = 52 it leaves
        // pale crumb above and below, within the split's 46 to 58.
        fill(c, Path::stroke({{18, 52}, {102, 52}}, 5), kLeaf, Blend::Atop);
    }
}

}  // namespace art
