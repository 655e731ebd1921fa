#include "tools/balance/Formulas.h"

#include <algorithm>

namespace balance {

int levelTimeAdjustment(int level) {
    if (level <= 4) return 0;
    if (level <= 9) return 10;
    if (level <= 19) return 5;
    if (level <= 49) return 0;
    if (level <= 74) return -5;
    if (level <= 99) return -10;
    if (level <= 199) return -15;
    return -20;
}

int shopSellingBonus(int popularitySum) {
    return std::min(popularitySum, kMaxShopSellingBonus);
}

int sellingTime(int reputation, int popularitySum, int level) {
    return reputation - shopSellingBonus(popularitySum) + levelTimeAdjustment(level);
}

int secondsUntilSale(int sellingSeconds) {
    return std::max(sellingSeconds + 1, 1);
}

float baseBakingRate(int timeClass) {
    switch (timeClass) {
        case 1:
            return 0.25f;
        case 2:
            return 0.2f;
        case 3:
            return 0.175f;
        case 4:
            return 0.15f;
        case 5:
            return 0.1f;
        default:
            return 0.15f;
    }
}

float bakeCountTerm(int bakes) {
    if (bakes <= 4) return -0.05f;
    if (bakes <= 19) return -0.025f;
    if (bakes <= 49) return 0.0f;
    if (bakes <= 99) return 0.025f;
    return 0.05f;
}

float bakingRate(int timeClass, int bakes, int furnishingTimeSum) {
    const float furnishingTerm = static_cast<float>(furnishingTimeSum) * 0.001f;
    const float rate = baseBakingRate(timeClass) + bakeCountTerm(bakes) + furnishingTerm;
    return rate == 0.0f ? 0.01f : rate;
}

std::optional<int> bakeFrames(float rate) {
    // A bake longer than a day of play is as good as never; a tiny rate would also stall the float sum.
    constexpr int kLongestBakeFrames = 24 * 3600 * kFramesPerSecond;
    if (!(rate > 0.0f)) return std::nullopt;
    // The progress bar accumulates in single precision, one step per frame, and completes at 100.
    float progress = 0.0f;
    int frames = 0;
    while (progress < 100.0f) {
        if (frames == kLongestBakeFrames) return std::nullopt;
        progress += rate;
        ++frames;
    }
    return frames;
}

int experiencePerSale(int experience, int bakes) {
    int result = experience;
    if (bakes >= 100) {
        result = static_cast<int>(static_cast<float>(experience) * 0.5f);
    } else if (bakes >= 70) {
        result = static_cast<int>(static_cast<float>(experience) * 0.8f);
    }
    return result == 0 ? 1 : result;
}

int experienceToLeaveLevel(int level) {
    if (level <= 4) return 40;
    if (level <= 9) return 80;
    if (level <= 19) return 100;
    if (level <= 39) return 120;
    if (level <= 69) return 150;
    if (level <= 99) return 180;
    return 220;
}

}  // namespace balance
