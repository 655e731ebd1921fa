/*
 * Finds the running scene's bar by its shared tag, or checks that a given bar stands there.
 */
#include "BarFace.h"

#include "SceneAccess.h"

BarFace* BarFace::runningFace() {
    return dynamic_cast<BarFace*>(SceneAccess::sceneChild(kInfomationLayerTag));
}

BarFace* BarFace::ifShowing(BarFace* bar) {
    return bar && SceneAccess::showsUnder(bar->barNode(), kInfomationLayerTag) ? bar : nullptr;
}
