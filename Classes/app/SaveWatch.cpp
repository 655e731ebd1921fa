#include "SaveWatch.h"

#include <memory>

#include "PopupWindow.h"
#include "engine/scene/Layer.h"
#include "engine/services/UserDefaults.h"

namespace {

void showBanner(engine::Scene* scene, int type) {
    engine::Ptr<PopupWindow> popup = PopupWindow::create();
    if (!popup) return;
    popup->setPopUpWindowtype(type, 0, 0, 0);
    scene->addChild(popup, SaveWatch::kBannerZOrder, SaveWatch::kBannerTag);
}

}  // namespace

void SaveWatch::watch(engine::Scene* scene) {
    if (!scene) return;
    if (engine::UserDefaults::shared().access() == engine::UserDefaults::Access::ReadOnly)
        showBanner(scene, PopupWindow::kSaveNotKept);
    // The schedule belongs to the scene, so it never outlives it.
    // Shared, since the scheduler may run copies of the callback.
    auto told = std::make_shared<bool>(false);
    scene->schedule(
        [scene, told](float) {
            const bool full = engine::UserDefaults::shared().diskFull();
            if (full && !*told) showBanner(scene, PopupWindow::kDiskFull);
            *told = full;
        },
        kCheckSeconds, kScheduleKey);
}
