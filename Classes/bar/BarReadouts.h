#pragma once
// The bar's readouts: the experience text and bar, the coin and money, the level caption and number,
// placed for the screen's size; and how the experience reads.
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

class BarReadouts {
  public:
    BarReadouts() = delete;

    // Tags of the readouts among the bar's children.
    static constexpr int kExpTextTag = 1234;
    static constexpr int kExpBarTag = 1;
    static constexpr int kLevelLabelTag = 445;

    // What the readouts show first, and the height of the bar's top panel they sit on.
    struct At {
        int level;
        int exp;
        int needed;
        int money;
        bool hd;
        float topBarHeight;
    };
    struct Shown {
        engine::Label* money;
        // Where the level number rests between jumps.
        engine::Vec2 levelRest;
    };
    static Shown addTo(engine::Node& bar, const At& at);

    // "exp/needed", and the percentage of the need reached (0 for no need).
    static std::string expText(int exp, int needed);
    static int percentOf(int exp, int needed);
};
