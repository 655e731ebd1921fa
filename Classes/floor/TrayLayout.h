#pragma once
// Where the floor's eight trays stand: four columns in two rows, a little lower on the tall frame, with the
// bread on the tray and the tray's touch item just under it.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {
class MenuItemImage;
}

class TrayLayout {
  public:
    TrayLayout() = delete;

    // Where tray t's bread stands on a window of size win.
    static engine::Vec2 breadSpot(int t, engine::Size win, bool hd);
    // Tray t's item at its place; it only lights the tray under the finger, the floor's own touch handling
    // opens the chooser.
    static engine::Ptr<engine::MenuItemImage> trayItem(int t, engine::Size win, bool hd);
    // The area a tray item covers, where a touch picks its tray.
    static engine::Rect touchArea(const engine::MenuItemImage& item);
};
