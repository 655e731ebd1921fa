#pragma once
// A bread's name board on the floor: the board of the installed board item with the bread's title fitted
// inside it, on one line while it stays readable, else on two.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

class PanBoard {
  public:
    PanBoard() = delete;

    // The title inside a board.
    static constexpr int kLabelTag = 100;
    // The board item that hangs higher under its bread.
    static constexpr int kRaisedItem = 15;

    // A board of the installed board item carrying the title; an unknown item shows the first board.
    static engine::Ptr<engine::Sprite> create(const std::string& title, int item);
    // Shows a title held back on a board, fitted as on a new board.
    static void showTitle(engine::Node* board, const std::string& title);
};
