#pragma once
// The first visit of a new player, told on the floor: a letter drops in, its envelope opens and it
// unfolds, the shop door opens, two picture panels explain the trays, a hand points at the second tray,
// and the tutorial closes when that tray's first bake starts, which puts five recipes on sale. Each step
// starts the next through timed actions; the floor offers them as its own operations, and they live here and
// reach the floor as a FloorLayer.
class FloorLayer;

class FloorTutorial {
  public:
    FloorTutorial() = delete;

    // Tags of the tutorial's nodes on the floor.
    static constexpr int kLetterTag = 288;
    static constexpr int kLetterPartTag = 289;
    static constexpr int kLetterBodyTag = 284;
    static constexpr int kLetterTextTag = 283;
    static constexpr int kOverlayTag = 237;
    static constexpr int kPanelTag = 238;
    // The OK button's menu, and later the pointing hand.
    static constexpr int kPointerTag = 239;
    static constexpr int kZOrder = 20;

    // The only tray that reacts while the tutorial runs: the second of the upper row.
    static constexpr int kTutorialTray = 1;
    // The recipes put on sale when the tutorial is complete.
    static constexpr int kUnlockedRecipes[] = {5, 6, 7, 8, 9};

    // The letter drops in from above.
    static void starttutorial(FloorLayer& floor);
    // The envelope opens and slides away.
    static void starttutorial2(FloorLayer& floor);
    // The letter unfolds, is read and fades; then the door opens.
    static void starttutorial3(FloorLayer& floor);
    // The first panel, over the darkened floor.
    static void starttutorial4(FloorLayer& floor);
    // Its OK button.
    static void starttutorial5(FloorLayer& floor);
    // The tray panel and the hand pointing at the tutorial tray.
    static void starttutorial6(FloorLayer& floor);
    // The floor takes touches; only the tutorial tray reacts.
    static void starttutorial7(FloorLayer& floor);
    // The first bake has started: the closing panel, and the tutorial is complete.
    static void returnTutorial(FloorLayer& floor);
    static void playSoundTutorial();
};
