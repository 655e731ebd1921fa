#pragma once
// The new badges on the bar's buttons: kind 1 the expansion map, 2 the shop, 3 the other menu. A badge
// shown is saved, so it is there again on the next bar, pulsing until the player opens its screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"

class BarBadges {
  public:
    BarBadges() = delete;

    // The badges' tags among the bar's children.
    static constexpr int kExpansionTag = 2020;
    static constexpr int kShopTag = 2021;
    static constexpr int kOtherMenuTag = 2022;

    // The three badges at the top right corner of their buttons (the bar's menu items, in order), shown
    // where saved.
    static void addTo(engine::Node& bar, const std::vector<engine::Ptr<engine::MenuItem>>& items);
    // The badge pops in and pulses; saved as shown.
    static void show(engine::Node& bar, int kind);
    // The badge goes; saved as gone.
    static void remove(engine::Node& bar, int kind);
    // The badge's endless pulse.
    static void pulse(engine::Node* badge);
};
