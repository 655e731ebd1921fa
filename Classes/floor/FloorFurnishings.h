#pragma once
// The pictures of the floor's installed furnishings and tools, chosen by the saved item numbers; a number
// the lists never install shows the starting piece.
#include <string>

#include "MyChara.h"
#include "engine/scene/Node.h"

class FloorFurnishings {
  public:
    FloorFurnishings() = delete;

    static std::string returnDeskName();
    static std::string returnKamaName();
    static std::string returnTrayName();
    static std::string returnYukaName();
    static std::string returnKabeName();
    // Tools: 1 rolling pin, 2 cutting board (one of two, at random), 3 spatula.
    static std::string returnDouguName(int n);

    // The floor's tags for what it finds again: the sign board and the shopkeeper's two figures.
    struct Tags {
        int signBoard;
        int shopkeeper;
        int shopkeeperFront;
    };
    // The shelf with its tray, the sign board, floor, wall, oven, tools, desk and the shopkeeper (handed the
    // floor's phone scene), placed on the floor in drawing order.
    static void placeOn(engine::Node& floor, const Tags& tags, const MyChara::PhoneScene& phone);
};
