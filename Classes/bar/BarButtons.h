#pragma once
// The bar's four navigation buttons along its foot, in menu order: the floor, the shop, the other menu and
// the advertisement. Their pictures are localised, each language drawing its own captions.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"

class BarButtons {
  public:
    BarButtons() = delete;

    static constexpr int kCount = 4;
    // The buttons' menu among the bar's children; the items in it are tagged 0 to 3 in order.
    static constexpr int kMenuTag = 123;

    using Handlers = std::array<std::function<void()>, kCount>;
    // The menu of the four buttons, each calling its handler, centred on a bar width wide; returns the
    // items in order.
    static std::vector<engine::Ptr<engine::MenuItem>> addTo(engine::Node& bar, float width,
                                                            const Handlers& handlers);
};
