/*
 * Turns a tray index and a window size into places on the floor. Bread and touch item share the
 * columns but have their own row heights, all given as fractions of the window. The index is not
 * checked and must be 0 to 7, four to a row.
 */
#include "TrayLayout.h"

#include <cmath>
#include <cstddef>

#include "engine/input/MenuItem.h"

namespace {

constexpr float kTrayColumns[] = {0.12f, 0.38f, 0.62f, 0.88f};
constexpr float kPanRowsHD[] = {0.46f, 0.29f};
constexpr float kPanRows[] = {0.5f, 0.3f};
constexpr float kTrayItemRowsHD[] = {0.45f, 0.29f};
constexpr float kTrayItemRows[] = {0.5f, 0.3f};
constexpr const char* kTrayItemFrame = "MainLayer-makePan-bg.png";
constexpr const char* kTrayItemSelectedFrame = "MainLayer-makePan-bg-hover.png";

}  // namespace

// Tray 6 is column 2 of row 1: on a tall window of 1000 by 2000 its bread stands at (620, 580).
engine::Vec2 TrayLayout::breadSpot(int t, engine::Size win, bool hd) {
    const size_t row = static_cast<size_t>(t / 4);
    return {win.width * kTrayColumns[t % 4], win.height * (hd ? kPanRowsHD[row] : kPanRows[row])};
}

engine::Ptr<engine::MenuItemImage> TrayLayout::trayItem(int t, engine::Size win, bool hd) {
    engine::Ptr<engine::MenuItemImage> item =
        engine::MenuItemImage::create(kTrayItemFrame, kTrayItemSelectedFrame, [](engine::Node*) {});
    const size_t row = static_cast<size_t>(t / 4);
    const float y = hd ? kTrayItemRowsHD[row] : kTrayItemRows[row];
    // Only x is cut to a whole point: 320 wide in column 0 gives 38.4, so 38.
    item->setPosition(std::trunc(win.width * kTrayColumns[t % 4]), win.height * y);
    return item;
}

// Takes the item's position as its centre.
engine::Rect TrayLayout::touchArea(const engine::MenuItemImage& item) {
    const engine::Vec2 at = item.position();
    const engine::Size size = item.contentSize();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}
