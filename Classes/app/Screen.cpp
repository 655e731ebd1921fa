/*
 * Judges tallness by frame height alone: an iPhone must match the design height exactly, other
 * platforms exceed the threshold.
 */
#include "Screen.h"

#include "engine/scene/Director.h"
#include "engine/services/DeviceInfo.h"

bool Screen::isHD() {
    const float height = engine::Director::instance().frameSize().height;
    if (engine::DeviceInfo::targetPlatform() == engine::TargetPlatform::IPhone)
        return height == kDesignHeight;
    return height > kHDThresholdHeight;
}
