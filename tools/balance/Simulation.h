#pragma once
// Plays the item lists headlessly with a simple attentive player and records when the game's milestones
// are reached.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/Catalogue.h"

namespace balance {

// How the simulated player plays.
struct Strategy {
    // Seconds between a tray emptying and the player starting its next bake.
    int rebakeDelaySeconds = 5;
    // Coins one experience point is worth to the player when picking the bread to bake.
    int experienceWorth = 10;
    // The run gives up after this much game time.
    int giveUpHours = 2000;
};

struct Milestone {
    std::string what;
    std::optional<std::int64_t> seconds;  // game time when first reached; none when never reached
    int level = 0;
    std::int64_t money = 0;
    int recipesOwned = 0;
};

struct SimulationResult {
    std::vector<Milestone> milestones;
    std::vector<std::int64_t> levelSeconds;  // [L] = game time when level L was reached (L >= 2)
    std::int64_t totalBakes = 0;
};

// Milestone names, in the order the result lists them.
inline constexpr const char* kMilestoneAllRecipes = "every recipe owned";
inline constexpr const char* kMilestoneTownFilled = "town map filled";
inline constexpr const char* kMilestoneCountryFilled = "country map filled";
inline constexpr const char* kMilestoneWorldFilled = "world map filled";
inline constexpr const char* kMilestoneBestFurnishings = "best furnishing of every kind";
std::string levelMilestoneName(int level);
// The levels the report follows.
inline constexpr int kReportedLevels[] = {5, 10, 20, 50, 100, 200};

// Plays from a new game until every milestone is reached or the strategy gives up.
SimulationResult simulate(const Catalogue& catalogue, const Strategy& strategy = {});

}  // namespace balance
