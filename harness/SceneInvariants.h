#pragma once
// What the running scene must look like after every step of play: one screen layer under the information
// bar, and the bar's navigation menu showing unless a dialog or a tutorial has hidden it. A touch that
// races a screen switch must never leave two screens, none, or a bar without its buttons.
#include <string>

#include "engine/scene/Node.h"

namespace harness {

// The first broken rule of the scene, or empty. firstStepDone: the floor's first tutorial step is over
// (before it the bar's menu is hidden by design).
std::string checkScene(const engine::Node* scene, bool firstStepDone);

}  // namespace harness
