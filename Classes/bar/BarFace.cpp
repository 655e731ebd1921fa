#include "BarFace.h"

#include "SceneAccess.h"

BarFace* BarFace::runningFace() {
    return dynamic_cast<BarFace*>(SceneAccess::sceneChild(kInfomationLayerTag));
}
