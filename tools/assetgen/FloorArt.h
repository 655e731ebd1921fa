// The furnishings of the bakery floor; the shop's furniture pictures reuse the same painters.
#pragma once

#include "Canvas.h"

namespace art {

constexpr int kWallWidth = 640, kWallHeight = 480;
constexpr int kFloorWidth = 640, kFloorHeight = 720;
constexpr int kShelfWidth = 640, kShelfHeight = 520;
constexpr int kOvenWidth = 210, kOvenHeight = 270;
constexpr int kCounterWidth = 560, kCounterHeight = 170;

void drawWall(Canvas& c, int style);     // styles 0-3: kabe-000 .. kabe-003
void drawFloor(Canvas& c, int style);    // styles 0-4: yuka-000 .. yuka-004
void drawOven(Canvas& c, int style);     // styles 0-3: kama-000 .. kama-003
void drawCounter(Canvas& c, int style);  // styles 0-3: desk-000 .. desk-003
// The eight trays on the shelf, in the shelf's own size; styles 0-4 are the five tray items.
void drawTrays(Canvas& c, int style);
// One tray of a style with its top centre at (cx, y) and the given width.
void drawTray(Canvas& c, float cx, float y, float width, int style);

}  // namespace art

namespace art {

constexpr int kNameBoardWidth = 124, kNameBoardHeight = 44;
// The bread name boards pan-bord-1 .. pan-bord-7 (style 1-7); the title is lettered by the game.
void drawNameBoard(Canvas& c, int style);

}  // namespace art
