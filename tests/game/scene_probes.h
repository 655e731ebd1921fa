#pragma once
// What the game's tests read off the scene tree, shared by the test files: the picture a node shows, the
// texts of the information bar, the row a banner rests in, the no-money banner.
#include <cmath>
#include <string>
#include <vector>

#include "InfomationLayer.h"
#include "PopupWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace scene_probes {

// The frame a sprite shows, or the name of the image it could not find.
inline std::string frameOf(const engine::Node* node) {
    if (!node) return "<none>";
    for (const engine::ShownContent& c : node->shownContent())
        if (c.key == "frame" || c.key == "missing") return c.value;
    return "<no frame>";
}

// The name of the sprite frame node displays; a missing image counts as none.
inline std::string displayedFrame(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->displayFrame() ? sprite->displayFrame()->name() : "<none>";
}

// Whether node or a node under it shows this frame, image name or text.
inline bool showsImage(const engine::Node* node, const std::string& name) {
    if (!node) return false;
    for (const auto& shown : node->shownContent())
        if (shown.value == name) return true;
    for (const auto& child : node->children())
        if (showsImage(child.get(), name)) return true;
    return false;
}

// Whether any of the lines holds part (a log line the game wrote, say).
inline bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The text of the bar's label tagged tag.
inline std::string barText(const InfomationLayer* bar, int tag) {
    auto* label = bar ? bar->childByTag<engine::Label>(tag) : nullptr;
    return label ? label->string() : "<no label " + std::to_string(tag) + ">";
}

// The money label: the one label of the bar anchored at its right edge.
inline std::string moneyText(const InfomationLayer* bar) {
    if (bar)
        for (const auto& child : bar->children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->anchorPoint().x == 1)
                return label->string();
    return "<no money label>";
}

// The row (1 to 4) a banner rests in, from its height under the top bar; -1 for a banner of no height.
inline int rowOf(const engine::Node* banner) {
    const float h = banner->contentSize().height;
    const float height = engine::Director::instance().winSize().height;
    if (h <= 0) return -1;
    return static_cast<int>(std::lround(((height - 110 - banner->position().y) / (h / 2) + 1) / 2));
}

// Whether a banner saying the money does not cover a price stands in the scene.
inline bool noMoneyBannerShown(const engine::Node* scene) {
    for (const auto& child : scene->children())
        if (dynamic_cast<PopupWindow*>(child.get()) && showsImage(child.get(), "Popup-nomoney.png"))
            return true;
    return false;
}

}  // namespace scene_probes
