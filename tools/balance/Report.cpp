/*
 * Turns a finished simulation into text: a Markdown milestone table with a summary below it, and a
 * tab-separated level timeline. Both take times as whole game seconds and pass them through
 * formatGameTime. The table also asks shortestSellingTime for the selling-time floor, which comes
 * from the catalogue alone and not from the run.
 */
#include "tools/balance/Report.h"

#include <cstdio>  // Required for: std::snprintf

#include "tools/balance/Rules.h"

namespace balance {

// Shows two units and drops the rest without rounding: 7199 s leaves 3599 s after the hour, 3599 /
// 60 = 59, so it reads "1 h 59 min".
std::string formatGameTime(std::int64_t seconds) {
    char buf[64];
    const auto s = static_cast<long long>(seconds);
    if (s < 3600) {
        std::snprintf(buf, sizeof buf, "%lld min %02lld s", s / 60, s % 60);
    } else if (s < 86400) {
        std::snprintf(buf, sizeof buf, "%lld h %02lld min", s / 3600, s % 3600 / 60);
    } else {
        std::snprintf(buf, sizeof buf, "%lld d %02lld h", s / 86400, s % 86400 / 3600);
    }
    return buf;
}

std::string balanceTable(const Catalogue& catalogue, const Strategy& strategy,
                         const SimulationResult& result) {
    std::string out;
    out += "| Milestone | Game time | Level | Money in hand | Recipes owned |\n";
    out += "|---|---|---|---|---|\n";
    for (const Milestone& m : result.milestones) {
        if (m.seconds) {
            out += "| " + m.what + " | " + formatGameTime(*m.seconds) + " | " + std::to_string(m.level) +
                   " | " + std::to_string(m.money) + " | " + std::to_string(m.recipesOwned) + " |\n";
        } else {
            // Level, money and recipes stay blank because they are recorded only when a milestone
            // is reached.
            out += "| " + m.what + " | not within " + std::to_string(strategy.giveUpHours) + " h | | | |\n";
        }
    }
    const ShortestSale shortest = shortestSellingTime(catalogue);
    out += "\nPlayed from a new game by a player who keeps all eight trays busy (each tray is baked again " +
           std::to_string(strategy.rebakeDelaySeconds) +
           " s after its bread sells) with the owned bread that earns most per second of tray time (one "
           "experience point counted as " +
           std::to_string(strategy.experienceWorth) +
           " coins), and after every sale buys the cheapest affordable recipe, furnishing upgrade or store "
           "step. " +
           std::to_string(result.totalBakes) + " bakes in all.\n";
    out += "\nShortest selling time with every bonus applied: " + std::to_string(shortest.seconds) +
           " s (recipe " + std::to_string(shortest.recipe) + ", " + catalogue.recipes[shortest.recipe].title +
           ").\n";
    return out;
}

std::string levelTimeline(const SimulationResult& result) {
    std::string out;
    for (size_t level = 2; level < result.levelSeconds.size(); ++level) {
        const std::int64_t at = result.levelSeconds[level];
        // Entries 0 and 1 are placeholders, so level 2 counts from the start of the game. With
        // level 2 at 90 s and level 3 at 250 s, level 3 took 160 s, shown as "2 min 40 s".
        const std::int64_t took = at - (level > 2 ? result.levelSeconds[level - 1] : 0);
        out += "level " + std::to_string(level) + "\t" + formatGameTime(at) + "\t(+" + formatGameTime(took) +
               ")\n";
    }
    return out;
}

}  // namespace balance
