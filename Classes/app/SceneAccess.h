#pragma once
// The window and the running scene as every screen of the game reaches them.
#include "engine/scene/Director.h"

namespace SceneAccess {

inline engine::Size winSize() {
    return engine::Director::instance().winSize();
}

inline engine::Scene* runningScene() {
    return engine::Director::instance().runningScene();
}

// The running scene's child with the tag, or null.
inline engine::Node* sceneChild(int tag) {
    engine::Scene* scene = runningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

// The node stands in the running scene itself under the tag: the screen it shows, say. An opener handed to a
// screen it opened asks this before it answers, since a switch may have taken it away in between.
inline bool showsUnder(const engine::Node& node, int tag) {
    return node.isRunning() && node.parent() == runningScene() && node.tag() == tag;
}

}  // namespace SceneAccess
