#pragma once
// The floor's touches. A finger near an empty tray lights it (within twice the tray's size, with its lit
// picture once the finger is on it); lifting the finger within 1.25 times its size plays a short flash and
// opens the records list as the recipe chooser for that tray; lifting it farther away lets the light fade.
// The floor offers these as its own operations; they live here and reach the floor as a FloorLayer.
#include "InfomationLayer.h"
#include "engine/core/Geometry.h"

namespace engine {
class MenuItemSprite;
class Node;
}  // namespace engine
class FloorLayer;

class FloorTouchMenu {
  public:
    FloorTouchMenu() = delete;

    // A tray item's release animation; while it runs a second release is ignored.
    static constexpr int kReleaseActionTag = 202;
    // A tray's pulse while the recipe chooser waits for the lists' pictures.
    static constexpr int kAwaitPulseTag = 203;
    // The popups a sale banner sends off when its time is up.
    static constexpr int kStandingPopupTags[] = {InfomationLayer::kLevelPopupTag,
                                                 InfomationLayer::kRecipePopupTag,
                                                 InfomationLayer::kSecondTrophyPopupTag};

    static void judgeTouchMenu(FloorLayer& floor, engine::Vec2 point);
    // Release handling at point; nothing opens for a busy tray.
    static void judgeRelease(FloorLayer& floor, engine::Vec2 point);
    // Every light fades, and nothing opens.
    static void cancelTouch(FloorLayer& floor);
    // The tray is empty: not baking and no bread on it.
    static bool isTouchIcon(const FloorLayer& floor, int t);
    static void touchBeganMenuAction(FloorLayer& floor, int t);
    static void touchMoveingMenuSelectid(FloorLayer& floor, int t, bool outside);
    static void touchEndMenuAction(FloorLayer& floor, int t);
    static void touchEndMenuActivate(FloorLayer& floor, int t);
    static void showPanWindew(FloorLayer& floor, engine::Node* item);
    // Holds the chooser of a released tray until the lists' pictures are there, the tray pulsing meanwhile.
    static void awaitChooser(FloorLayer& floor, engine::MenuItemSprite* item);
    static void isStandingPopUpWindow(FloorLayer& floor);
    // rect scaled by f about its centre.
    static engine::Rect makeRectSize(const engine::Rect& rect, float f);

  private:
    static engine::MenuItemSprite* trayItem(const FloorLayer& floor, int t);
    // Whether tray t reacts now: only the tutorial tray, whatever it holds, while the tutorial runs.
    static bool trayReacts(const FloorLayer& floor, int t);
};
