#include "SaveWatch.h"

#include <memory>

#include "PopupWindow.h"
#include "engine/scene/Director.h"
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
    // The schedule belongs to a node of its own, outside every scene, so a new scene does not end it; the
    // director's reset at the end of the game drops it with every other schedule.
    engine::Ptr<engine::Node> watcher = engine::Node::create();
    if (!watcher) return;
    watcher->onEnter();
    // Shared, since the scheduler may run copies of the callback.
    auto told = std::make_shared<bool>(false);
    watcher->schedule(
        [told](float) {
            const bool full = engine::UserDefaults::shared().diskFull();
            engine::Scene* running = engine::Director::instance().runningScene();
            if (full && !*told && running) showBanner(running, PopupWindow::kDiskFull);
            *told = full && (*told || running);
        },
        kCheckSeconds, kScheduleKey);
}
