#include "tools/balance/Formulas.h"

#include "LevelTable.h"
#include "PanCatalogue.h"

#include <algorithm>

namespace balance {

int levelTimeAdjustment(int level) {
    return PanCatalogue::levelTime(level);
}

int shopSellingBonus(int popularitySum) {
    return PanCatalogue::shopRepTime(popularitySum);
}

int sellingTime(int reputation, int popularitySum, int level) {
    return reputation - shopSellingBonus(popularitySum) + levelTimeAdjustment(level);
}

int secondsUntilSale(int sellingSeconds) {
    return std::max(sellingSeconds + 1, 1);
}

float baseBakingRate(int timeClass) {
    return PanCatalogue::baseRate(timeClass);
}

float bakeCountTerm(int bakes) {
    return PanCatalogue::panNumGetTime(bakes);
}

float bakingRate(int timeClass, int bakes, int furnishingTimeSum) {
    return PanCatalogue::bakingRate(timeClass, bakes, furnishingTimeSum);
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
    return PanCatalogue::expAfterBakes(experience, bakes);
}

int experienceToLeaveLevel(int level) {
    return LevelTable::experienceNeeded(level);
}

}  // namespace balance
