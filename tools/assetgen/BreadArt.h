// The bread pictures: one painter for the 23 shapes and 20 toppings the bread table names.
#pragma once

#include "BreadLooks.h"
#include "Canvas.h"
#include "Catalogue.h"

namespace art {

constexpr int kBreadWidth = 120;
constexpr int kBreadHeight = 100;

// Paints one bread filling a 120 x 100 canvas.
void drawBread(Canvas& c, const BreadLook& look);

// Adds the 120 bread frames to every atlas a bread is drawn from.
void addBreads(Catalogue& catalogue, const std::vector<BreadLook>& looks);

}  // namespace art
