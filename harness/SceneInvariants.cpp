#include "harness/SceneInvariants.h"

#include <initializer_list>

namespace harness {
namespace {

// The tags and classes of the running scene that every screen shares.
constexpr int kScreenTag = 1;
constexpr int kBarTag = 2;
constexpr int kBarMenuTag = 123;
constexpr const char* kBarClass = "InfomationLayer";
// The trophy book is a scene of its own, with no bar.
constexpr const char* kTrophyBookClass = "TrophyLayer";
// The windows that hide the bar's menu while they are open.
constexpr std::initializer_list<const char*> kMenuHidingClasses = {"TutorialWindow", "ButtleSelectLayer"};

bool holds(const engine::Node* node, const char* className) {
    if (std::string(node->className()) == className) return true;
    for (const auto& child : node->children())
        if (holds(child.get(), className)) return true;
    return false;
}

}  // namespace

std::string checkScene(const engine::Node* scene, bool firstStepDone) {
    if (!scene) return "there is no running scene";
    int screens = 0;
    const engine::Node* screen = nullptr;
    const engine::Node* bar = nullptr;
    for (const auto& child : scene->children()) {
        if (child->tag() == kScreenTag) {
            ++screens;
            screen = child.get();
        }
        if (child->tag() == kBarTag && std::string(child->className()) == kBarClass) bar = child.get();
    }
    if (screens != 1) return std::to_string(screens) + " layers of the scene have the screen tag 1";
    if (std::string(screen->className()) == kTrophyBookClass) return "";
    if (!bar)
        return "the scene has no information bar (its screen is " + std::string(screen->className()) + ")";
    const engine::Node* menu = bar->getChildByTag(kBarMenuTag);
    if (!menu) return "the information bar has no menu";
    if (menu->isVisible() || !firstStepDone) return "";
    for (const char* dialog : kMenuHidingClasses)
        if (holds(scene, dialog)) return "";
    return "the bar's menu is hidden with no dialog open (the screen is " + std::string(screen->className()) +
           ")";
}

}  // namespace harness
