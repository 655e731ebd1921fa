// Bread bodies and crust marks chosen by a bread's English name, for breads whose shape alone says too
// little.
#pragma once

#include <string>
#include <vector>

#include "BreadLooks.h"
#include "Canvas.h"
#include "Paint.h"
#include "Path.h"
#include "Raster.h"

namespace art {

// Where toppings scatter: an ellipse over the upper crust.
struct BreadTop {
    float cx, cy, rx, ry;
};

struct BreadBody {
    Path path;
    BreadTop top;
    FillRule rule = FillRule::NonZero;
    float gloss = 0.22f;
    // The named form drawn ("" for the shape's generic body) and the toppings that form already paints.
    std::string form = {};
    std::vector<std::string> ownToppings = {};
    // How the recipe's own proportions moved the body, for marks drawn in the shape's fixed coordinates.
    Affine placed = {};
};

// The body a bread's name asks for, or one with an empty form when its shape's generic body fits.
BreadBody namedBody(const BreadLook& look, Rng& rng);
// The crust marks (cuts, dimples, spirals, pleats) of a named form, painted over the crust.
void namedMarks(Canvas& layer, const BreadLook& look, const BreadBody& body, Rng& rng);

// A smooth curve through points (Catmull-Rom), steps points per span.
std::vector<Vec2> smoothThrough(const std::vector<Vec2>& points, bool closed, int steps = 8);

}  // namespace art
