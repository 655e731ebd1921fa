/*
 * Provides the shared drawing helpers and icons from which the other painters build their
 * pictures. Most icons scale from a centre and one size, with minimum line widths so that small
 * versions stay readable; buildings and trees stand on a base line instead. Solid forms mostly go
 * through shaded, which paints on a temporary layer so that gloss and shadow stay inside the
 * shape, and then draws the layer onto the canvas. y grows downwards, and within each helper later
 * calls cover earlier ones, so the order of drawing is part of the design.
 */
#include "Kit.h"

#include <algorithm>
#include <cmath>  // Required for: std::cos, std::sin, std::floor, std::ceil, std::hypot
#include <vector>

namespace art {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

// A layer just big enough for path plus its outline, so shading stays inside the shape.
Canvas layerFor(const Path& path, float margin) {
    float x0, y0, x1, y1;
    path.bounds(x0, y0, x1, y1);
    // The near corner is rounded down and the far corner up, so no partly covered pixel is lost: x
    // from 10.3 to 20.6 with margin 3 becomes 7 to 24, a width of 17. Passing ix and iy as the
    // origin lets callers keep using the coordinates of the full canvas.
    int ix = static_cast<int>(std::floor(x0 - margin)), iy = static_cast<int>(std::floor(y0 - margin));
    return Canvas(static_cast<int>(std::ceil(x1 + margin)) - ix,
                  static_cast<int>(std::ceil(y1 + margin)) - iy, ix, iy);
}

}  // namespace

void shape(Canvas& c, const Path& path, const Paint& paint, float outlineWidth, Color outlineColor) {
    fill(c, path, paint);
    // A width of zero or less gives a fill without an outline.
    if (outlineWidth > 0) outline(c, path, outlineColor, outlineWidth);
}

// Gives a shape volume in four passes: a vertical gradient, a gloss spot, a shadow at the bottom
// and the ink line. The gloss value is the alpha at the centre of the spot, so 0 switches it off.
void shaded(Canvas& c, const Path& path, Color base, float outlineWidth, float gloss) {
    float x0, y0, x1, y1;
    path.bounds(x0, y0, x1, y1);
    float w = x1 - x0, h = y1 - y0;
    Canvas layer = layerFor(path, outlineWidth + 2);
    fill(layer, path, linear({x0, y0}, {x0, y1}, base.lighter(0.18f), base.darker(0.12f)));
    // The spot sits up and to the left, at 38% of the width and 30% of the height. Atop blending
    // paints it only where the layer already holds colour, so the base fill has to come first.
    fill(layer, Path::ellipse(x0 + w * 0.38f, y0 + h * 0.3f, w * 0.34f, h * 0.22f),
         radial({x0 + w * 0.38f, y0 + h * 0.3f}, w * 0.34f, h * 0.22f, kWhite.withAlpha(gloss),
                kWhite.withAlpha(0)),
         Blend::Atop);
    fill(
        layer, Path::ellipse(x0 + w * 0.5f, y1 + h * 0.1f, w * 0.7f, h * 0.35f),
        radial({x0 + w * 0.5f, y1 + h * 0.1f}, w * 0.7f, h * 0.35f, kInk.withAlpha(0.22f), kInk.withAlpha(0)),
        Blend::Atop);
    // The outline follows the shading so that the ink keeps its own colour. The layer's margin of
    // outlineWidth + 2 gives it room.
    if (outlineWidth > 0) outline(layer, path, kInk, outlineWidth);
    c.draw(layer);
}

// Adds an outline behind whatever is already on the layer, working from the pixels' alpha instead
// of a path. Parts painted separately therefore get one common outline, but the layer must hold
// nothing else at the time and needs free pixels around the drawing.
void rim(Canvas& layer, float width, Color color) {
    int w = layer.width(), h = layer.height();
    int r = static_cast<int>(std::ceil(width + 0.5f));
    // The alpha is copied before any pixel changes. Reading it from the layer during the loop
    // would treat fresh ink as part of the drawing and let the outline spread.
    std::vector<float> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = layer.at(x, y).a;
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disc;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // Weight falls from 1 to 0 over one pixel to smooth the edge. For width 3, a distance
            // of 2.5 or less weighs 1, 3 weighs 0.5, and 3.5 or more is dropped.
            float weight = std::clamp(
                width + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
            if (weight > 0) disc.push_back({dx, dy, weight});
        }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float d = 0;
            for (const Offset& o : disc) {
                int sx = x + o.dx, sy = y + o.dy;
                // Neighbours beyond the border count as empty, so a drawing that touches the
                // border gets no ink past it.
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                d = std::max(d, alpha[static_cast<size_t>(sy) * w + sx] * o.weight);
                // Full coverage cannot be improved, so the search stops early.
                if (d >= 1) break;
            }
            if (d <= 0) continue;
            Pixel& p = layer.at(x, y);
            // Ink fills just the part the pixel leaves uncovered: at alpha 0.25 with d = 1 and
            // opaque ink it adds 0.75. Opaque pixels stay as they are. Colours are held multiplied
            // by alpha, which is why each channel can simply be added.
            float ink = color.a * d * (1 - p.a);
            p.r += color.r * ink;
            p.g += color.g * ink;
            p.b += color.b * ink;
            p.a += ink;
        }
    }
}

void clipTo(Canvas& layer, const Path& path) {
    // The mask copies the layer's size and origin so that pixel (x, y) means the same spot in
    // both.
    Canvas mask(layer.width(), layer.height(), layer.originX(), layer.originY());
    fill(mask, path, kWhite);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            Pixel& p = layer.at(x, y);
            float m = mask.at(x, y).a;
            // All four channels are scaled because the colours are already multiplied by alpha.
            // Pixels outside the path become fully transparent, and partly covered ones keep a
            // smooth edge.
            p = {p.r * m, p.g * m, p.b * m, p.a * m};
        }
}

void dropShadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
    // Both ends of the gradient use the same ink and differ in alpha alone, so the shadow fades
    // out at the ellipse's edge without changing hue. Call it before painting the object that
    // casts it.
    fill(c, Path::ellipse(cx, cy, rx, ry),
         radial({cx, cy}, rx, ry, kInk.withAlpha(alpha), kInk.withAlpha(0)));
}

// Layers a shadow, a frame and an inset face. The frame ends at x + w - 2 and y + h - 4, while the
// shadow ends at x + w and y + h + 2, so the shadow shows 2 pixels to the right and 6 below. The
// shadow passes the given height by 2 pixels, which matters near a canvas edge. Inside this
// function rim means the colour, not the function above.
void board(Canvas& c, float x, float y, float w, float h, float radius, Color face, Color rim) {
    fill(c, Path::roundRect(x + 2, y + 4, w - 2, h - 2, radius), kShadow);
    Path outer = Path::roundRect(x, y, w - 2, h - 4, radius);
    fill(c, outer, linear({x, y}, {x, y + h}, rim.lighter(0.15f), rim.darker(0.1f)));
    // The frame is 7% of the shorter side but at least 4 pixels: a height of 64 gives 4.48, while
    // 40 would give 2.8 and is raised to 4. Taking the inset off the radius keeps the inner
    // corners parallel to the outer ones, with 2 as the minimum.
    float inset = std::max(4.0f, std::min(w, h) * 0.07f);
    Path inner = Path::roundRect(x + inset, y + inset, w - 2 - 2 * inset, h - 4 - 2 * inset,
                                 std::max(2.0f, radius - inset));
    fill(c, inner, linear({x, y}, {x, y + h}, face.lighter(0.25f), face));
    outline(c, inner, rim.darker(0.25f).withAlpha(0.6f), 1.5f);
    outline(c, outer, kInk, 3);
}

void woodSign(Canvas& c, float x, float y, float w, float h, Color wood) {
    fill(c, Path::roundRect(x + 3, y + 5, w - 3, h - 3, 12), kShadow);
    Path plank = Path::roundRect(x, y, w - 3, h - 5, 12);
    fill(c, plank, grain(linear({x, y}, {x, y + h}, wood.lighter(0.22f), wood.darker(0.05f)), 14, 0.12f, 7));
    // Three faint lines divide the plank's height into quarters. Each dips 2 pixels at 40% of the
    // width and ends 1 pixel higher than it began, so they look less ruled.
    for (int i = 1; i < 4; ++i) {
        float gy = y + (h - 5) * i / 4.0f;
        line(c, {{x + 10, gy}, {x + w * 0.4f, gy + 2}, {x + w - 14, gy - 1}},
             wood.darker(0.25f).withAlpha(0.35f), 1.5f);
    }
    fill(c, Path::roundRect(x + 5, y + 4, w - 13, (h - 5) * 0.3f, 8), kWhite.withAlpha(0.12f));
    outline(c, plank, kInk, 3);
    // The plank is 3 narrower than w, so the right nail at w - 16 is 13 from its edge, close to
    // the 12 on the left.
    for (float nx : {x + 12, x + w - 16}) {
        fill(c, Path::circle(nx, y + h / 2 - 2, 3.5f), Color::hex(0xd9b77a));
        outline(c, Path::circle(nx, y + h / 2 - 2, 3.5f), kInk, 1.2f);
    }
}

// Draws a button with a darker base below its face. Unpressed, the face covers y to y + h - 5 and
// 5 pixels of base show; pressed, the face starts 3 lower, turns darker and covers the base's
// lower edge.
void pill(Canvas& c, float x, float y, float w, float h, Color face, bool pressed) {
    // The radius is 45% of the height up to 26, so a height of 40 gives 18 and heights from about
    // 58 upwards stay at 26.
    float r = std::min(h * 0.45f, 26.0f);
    float drop = pressed ? 2 : 5;
    fill(c, Path::roundRect(x, y + drop, w, h - drop, r), face.darker(0.35f));
    float top = pressed ? y + 3 : y;
    Path body = Path::roundRect(x, top, w, h - drop, r);
    Color f = pressed ? face.darker(0.12f) : face;
    fill(c, body, linear({x, top}, {x, top + h}, f.lighter(0.3f), f.darker(0.05f)));
    fill(c, Path::roundRect(x + r * 0.5f, top + 4, w - r, (h - drop) * 0.32f, r * 0.5f),
         kWhite.withAlpha(pressed ? 0.15f : 0.35f));
    // Unpressed, the drop is added back so that the line encloses face and base together; pressed,
    // it follows the face alone.
    outline(c, Path::roundRect(x, top, w, h - drop + (pressed ? 0 : drop), r), kInk, 3);
}

void caption(Canvas& c, const std::string& text, float x, float y, float size, float maxWidth,
             Color fillColor, Color outlineColor, float outlineWidth) {
    TextStyle style;
    style.size = size;
    style.fill = fillColor;
    style.outline = outlineColor;
    // Zero or less asks for an automatic width, a ninth of the text size but at least 2: size 34
    // gives about 3.8 and size 15 gives 2. Passing 0 therefore does not remove the outline.
    style.outlineWidth = outlineWidth > 0 ? outlineWidth : std::max(2.0f, size / 9.0f);
    style.maxWidth = maxWidth;
    drawText(c, text, x, y, style);
}

void coin(Canvas& c, float cx, float cy, float r) {
    // A darker disc shifted right and down shows past the face as the coin's thickness. It makes
    // the coin reach beyond cx + r and cy + r, so leave some space there.
    fill(c, Path::ellipse(cx + r * 0.08f, cy + r * 0.12f, r, r), Color::hex(0xb07a12));
    Path face = Path::circle(cx, cy, r);
    fill(c, face,
         radial({cx - r * 0.3f, cy - r * 0.35f}, r * 1.3f, r * 1.3f, Color::hex(0xfff0a0),
                Color::hex(0xe9a81e)));
    outline(c, Path::circle(cx, cy, r * 0.72f), Color::hex(0xc78a12), std::max(1.0f, r * 0.1f));
    // A little wheat ear stamped on the face.
    float s = r * 0.45f;
    line(c, {{cx, cy + s}, {cx, cy - s}}, Color::hex(0xb9780e), std::max(1.0f, r * 0.1f));
    // Three pairs of grains sit at 0.6s and 0.1s above the centre and 0.4s below it, mirrored
    // about the stem.
    for (int i = 0; i < 3; ++i) {
        float gy = cy - s * 0.6f + i * s * 0.5f;
        fill(c, Path::ellipse(cx - s * 0.28f, gy, s * 0.22f, s * 0.13f), Color::hex(0xb9780e));
        fill(c, Path::ellipse(cx + s * 0.28f, gy, s * 0.22f, s * 0.13f), Color::hex(0xb9780e));
    }
    outline(c, face, kInk, std::max(1.5f, r * 0.12f));
}

void starIcon(Canvas& c, float cx, float cy, float r, Color color) {
    // The inner radius, 48% of the outer, sets how plump the star looks; lowering it makes the
    // points thinner.
    Path s = Path::star(cx, cy, r, r * 0.48f, 5);
    fill(
        c, s,
        radial({cx - r * 0.2f, cy - r * 0.3f}, r * 1.2f, r * 1.2f, color.lighter(0.5f), color.darker(0.05f)));
    outline(c, s, kInk, std::max(1.2f, r * 0.14f));
}

void clockIcon(Canvas& c, float cx, float cy, float r) {
    Path face = Path::circle(cx, cy, r);
    fill(c, face, radial({cx - r * 0.3f, cy - r * 0.3f}, r * 1.4f, r * 1.4f, kWhite, Color::hex(0xcfe6f5)));
    outline(c, face, kInk, std::max(1.2f, r * 0.16f));
    line(c, {{cx, cy}, {cx, cy - r * 0.6f}}, kInk, std::max(1.0f, r * 0.13f));
    line(c, {{cx, cy}, {cx + r * 0.45f, cy + r * 0.1f}}, kInk, std::max(1.0f, r * 0.13f));
    // The knob is centred 1.1r above the middle and reaches 1.3r, so the icon needs more headroom
    // than its radius suggests.
    fill(c, Path::circle(cx, cy - r * 1.1f, r * 0.2f), kRose);
}

void heart(Canvas& c, float cx, float cy, float r, Color color) {
    Path p;
    // Two mirrored curves run from the bottom tip to the notch and back, which closes the shape.
    // It reaches about 0.84r to each side, 0.6r up and 0.9r down, so it is not a full 2r wide.
    p.moveTo(cx, cy + r * 0.9f);
    p.cubicTo(cx - r * 1.4f, cy, cx - r * 0.8f, cy - r * 1.1f, cx, cy - r * 0.35f);
    p.cubicTo(cx + r * 0.8f, cy - r * 1.1f, cx + r * 1.4f, cy, cx, cy + r * 0.9f);
    shaded(c, p, color, std::max(1.5f, r * 0.14f));
}

void padlock(Canvas& c, float cx, float cy, float s) {
    Path shackle = Path::stroke({{cx - s * 0.28f, cy},
                                 {cx - s * 0.28f, cy - s * 0.3f},
                                 {cx - s * 0.15f, cy - s * 0.5f},
                                 {cx + s * 0.15f, cy - s * 0.5f},
                                 {cx + s * 0.28f, cy - s * 0.3f},
                                 {cx + s * 0.28f, cy}},
                                s * 0.14f);
    // Ink is laid along the shackle's contour first and the silver covers its inner half, leaving
    // a line of about 1.5 pixels outside. The body comes next and hides the open feet.
    fill(c, Path::strokeOf(shackle, 3.0f), kInk);
    fill(c, shackle, kSilver);
    shaded(c, Path::roundRect(cx - s * 0.45f, cy - s * 0.05f, s * 0.9f, s * 0.65f, s * 0.12f), kGold, 3);
    fill(c, Path::circle(cx, cy + s * 0.22f, s * 0.08f), kInk);
    fill(c, Path::rect(cx - s * 0.03f, cy + s * 0.22f, s * 0.06f, s * 0.18f), kInk);
}

void book(Canvas& c, float cx, float cy, float s, Color cover) {
    shaded(c, Path::roundRect(cx - s * 0.45f, cy - s * 0.38f, s * 0.9f, s * 0.76f, s * 0.08f), cover, 3);
    // The page strip ends 0.04s above the cover's lower edge, so a band of cover stays visible
    // beneath it.
    fill(c, Path::rect(cx - s * 0.4f, cy + s * 0.24f, s * 0.8f, s * 0.1f), kPaper);
    outline(c, Path::rect(cx - s * 0.4f, cy + s * 0.24f, s * 0.8f, s * 0.1f), kInk, 1.5f);
    miniBread(c, cx, cy - s * 0.06f, s * 0.45f);
}

void cup(Canvas& c, float cx, float cy, float s, Color color) {
    // The handles are rings centred close to the bowl's sides. They are painted first so that the
    // bowl hides their inner parts.
    Path handles =
        Path::strokeOf(Path::ellipse(cx - s * 0.34f, cy - s * 0.12f, s * 0.16f, s * 0.14f), s * 0.07f);
    handles.add(
        Path::strokeOf(Path::ellipse(cx + s * 0.34f, cy - s * 0.12f, s * 0.16f, s * 0.14f), s * 0.07f));
    fill(c, handles, color.darker(0.2f));
    Path bowl;
    // The contour goes clockwise from the rim's left end: down the right side to the stem and
    // foot, then back up. The left curve uses the mirrored control points in reverse order, so an
    // edit to one side needs the same edit on the other to keep the cup symmetrical.
    bowl.moveTo(cx - s * 0.32f, cy - s * 0.35f);
    bowl.lineTo(cx + s * 0.32f, cy - s * 0.35f);
    bowl.cubicTo(cx + s * 0.32f, cy + s * 0.05f, cx + s * 0.15f, cy + s * 0.15f, cx + s * 0.06f,
                 cy + s * 0.18f);
    bowl.lineTo(cx + s * 0.06f, cy + s * 0.3f);
    bowl.lineTo(cx + s * 0.22f, cy + s * 0.38f);
    bowl.lineTo(cx - s * 0.22f, cy + s * 0.38f);
    bowl.lineTo(cx - s * 0.06f, cy + s * 0.3f);
    bowl.lineTo(cx - s * 0.06f, cy + s * 0.18f);
    bowl.cubicTo(cx - s * 0.15f, cy + s * 0.15f, cx - s * 0.32f, cy + s * 0.05f, cx - s * 0.32f,
                 cy - s * 0.35f);
    shaded(c, bowl, color, 2.5f, 0.5f);
    starIcon(c, cx, cy - s * 0.12f, s * 0.12f, kWhite);
}

void smiley(Canvas& c, float cx, float cy, float r) {
    shaded(c, Path::circle(cx, cy, r), kHoney, std::max(2.0f, r * 0.1f));
    fill(c, Path::ellipse(cx - r * 0.33f, cy - r * 0.15f, r * 0.1f, r * 0.15f), kInk);
    fill(c, Path::ellipse(cx + r * 0.33f, cy - r * 0.15f, r * 0.1f, r * 0.15f), kInk);
    // The two middle points lie lower than the ends, 0.45r against 0.25r below the centre, which
    // turns the mouth up.
    line(c,
         {{cx - r * 0.4f, cy + r * 0.25f},
          {cx - r * 0.15f, cy + r * 0.45f},
          {cx + r * 0.15f, cy + r * 0.45f},
          {cx + r * 0.4f, cy + r * 0.25f}},
         kInk, std::max(1.5f, r * 0.1f));
    fill(c, Path::ellipse(cx - r * 0.6f, cy + r * 0.2f, r * 0.15f, r * 0.09f), kRose.withAlpha(0.6f));
    fill(c, Path::ellipse(cx + r * 0.6f, cy + r * 0.2f, r * 0.15f, r * 0.09f), kRose.withAlpha(0.6f));
}

void arrow(Canvas& c, float cx, float cy, float s, bool up, Color color) {
    // The sign flips the polygon vertically. s is the full length: for cy = 32 and s = 34, an
    // upward arrow has its tip at y = 15, its tail at 49 and a head about 31 wide.
    float d = up ? -1.0f : 1.0f;
    Path p = Path::polygon({{cx, cy + d * s * 0.5f},
                            {cx + s * 0.45f, cy},
                            {cx + s * 0.18f, cy},
                            {cx + s * 0.18f, cy - d * s * 0.5f},
                            {cx - s * 0.18f, cy - d * s * 0.5f},
                            {cx - s * 0.18f, cy},
                            {cx - s * 0.45f, cy}});
    shaded(c, p, color, std::max(1.2f, s * 0.08f), 0.4f);
}

// Alpha scales the soft glow and the star together, so the whole sparkle fades evenly.
void sparkle(Canvas& c, float cx, float cy, float r, float alpha) {
    Path p = Path::star(cx, cy, r, r * 0.22f, 4);
    fill(c, Path::circle(cx, cy, r * 0.6f),
         radial({cx, cy}, r * 0.6f, r * 0.6f, kWhite.withAlpha(0.6f * alpha), kWhite.withAlpha(0)));
    fill(c, p, Color::hex(0xfffbe0, alpha));
}

void miniBread(Canvas& c, float cx, float cy, float s) {
    // s is the full width and the height is 0.68s, so a loaf of size 46 is about 31 high. The
    // three cuts stand 0.2s apart around the centre.
    Path loaf = Path::ellipse(cx, cy, s * 0.5f, s * 0.34f);
    fill(c, loaf,
         radial({cx - s * 0.15f, cy - s * 0.15f}, s * 0.6f, s * 0.45f, Color::hex(0xf0b766),
                Color::hex(0xb8692b)));
    for (int i = -1; i <= 1; ++i)
        line(c,
             {{cx + i * s * 0.2f - s * 0.07f, cy - s * 0.12f},
              {cx + i * s * 0.2f + s * 0.07f, cy + s * 0.08f}},
             Color::hex(0xfde2a8), std::max(1.0f, s * 0.06f));
    outline(c, loaf, kInk, std::max(1.2f, s * 0.06f));
}

void tree(Canvas& c, float cx, float baseY, float s, Color leaves) {
    fill(c, Path::rect(cx - s * 0.08f, baseY - s * 0.45f, s * 0.16f, s * 0.45f), kBrown);
    outline(c, Path::rect(cx - s * 0.08f, baseY - s * 0.45f, s * 0.16f, s * 0.45f), kInk, 2);
    Path crown = Path::ellipse(cx, baseY - s * 0.7f, s * 0.38f, s * 0.36f);
    crown.add(Path::ellipse(cx - s * 0.22f, baseY - s * 0.55f, s * 0.24f, s * 0.2f));
    crown.add(Path::ellipse(cx + s * 0.22f, baseY - s * 0.55f, s * 0.24f, s * 0.2f));
    // Stroking the joined ellipses also inks the lines where they overlap. Filling the crown
    // afterwards hides those, so only the outer contour remains. The crown's top is 1.06s above
    // baseY, slightly more than s.
    fill(c, Path::strokeOf(crown, 5.0f), kInk);
    fill(c, crown,
         radial({cx - s * 0.15f, baseY - s * 0.85f}, s * 0.6f, s * 0.5f, leaves.lighter(0.3f),
                leaves.darker(0.15f)));
}

void shopHouse(Canvas& c, float cx, float baseY, float s, Color roof, Color awning, int storeys) {
    // Each storey beyond the first adds 0.22s of wall: one gives 0.42s, two 0.64s and three 0.86s.
    // The roof rises another 0.32s, so a single-storey house stands 0.74s high.
    float w = s * 0.8f, wallH = s * (0.42f + 0.22f * (storeys - 1));
    float x0 = cx - w / 2, top = baseY - wallH;
    dropShadow(c, cx, baseY, s * 0.52f, s * 0.08f, 0.25f);
    shape(c, Path::rect(x0, top, w, wallH), linear({x0, top}, {x0, baseY}, kCream, kWheat), 2.5f);
    // Counting from 1 leaves the ground floor out, so one storey draws none of these windows. The
    // ground floor gets its door and shop windows further down.
    for (int f = 1; f < storeys; ++f) {
        float wy = top + s * 0.07f + (f - 1) * s * 0.22f;
        for (float wx : {x0 + w * 0.18f, x0 + w * 0.62f}) {
            shape(c, Path::rect(wx, wy, w * 0.2f, s * 0.13f), solid(kSky), 1.8f);
        }
    }
    // The eaves start 2 pixels below the wall's top so that the roof covers the wall's upper
    // outline.
    Path roofShape =
        Path::polygon({{x0 - s * 0.08f, top + 2}, {cx, top - s * 0.32f}, {x0 + w + s * 0.08f, top + 2}});
    shaded(c, roofShape, roof, 2.5f);
    float aw = baseY - s * 0.3f;
    int bands = 5;
    for (int i = 0; i < bands; ++i) {
        // The awning is 0.03s wider than the wall on each side and is split evenly. With five
        // bands, both ends have the awning colour; an even number would end in paper.
        float bx = x0 - s * 0.03f + (w + s * 0.06f) * i / bands, bw = (w + s * 0.06f) / bands;
        Path band = Path::polygon({{bx, aw - s * 0.09f},
                                   {bx + bw, aw - s * 0.09f},
                                   {bx + bw, aw},
                                   {bx + bw * 0.5f, aw + s * 0.04f},
                                   {bx, aw}});
        fill(c, band, (i % 2 == 0) ? awning : kPaper);
    }
    // The frame encloses just the straight part of the awning; the band tips hang 0.04s below it
    // without an outline.
    outline(c, Path::rect(x0 - s * 0.03f, aw - s * 0.09f, w + s * 0.06f, s * 0.09f), kInk, 2);
    shape(c, Path::roundRect(cx - s * 0.09f, baseY - s * 0.22f, s * 0.18f, s * 0.22f, s * 0.03f),
          solid(kBrown), 2);
    shape(c, Path::rect(x0 + w * 0.08f, baseY - s * 0.19f, w * 0.26f, s * 0.12f), solid(Color::hex(0xfde7a8)),
          1.8f);
    shape(c, Path::rect(x0 + w * 0.66f, baseY - s * 0.19f, w * 0.26f, s * 0.12f), solid(Color::hex(0xfde7a8)),
          1.8f);
    // Centred in the left window, which spans 0.08w to 0.34w and so has its middle at 0.21w. It
    // comes after the window so that the pane does not cover it.
    miniBread(c, x0 + w * 0.21f, baseY - s * 0.13f, s * 0.14f);
}

}  // namespace art
