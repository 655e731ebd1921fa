#pragma once
// The balance table in Markdown, as the README shows it.
#include <string>

#include "tools/balance/Catalogue.h"
#include "tools/balance/Simulation.h"

namespace balance {

// Game time as a player reads it: "8 min 05 s", "1 h 42 min", "3 d 04 h".
std::string formatGameTime(std::int64_t seconds);

// The milestone table with the strategy it was played with and the selling-time floor.
std::string balanceTable(const Catalogue& catalogue, const Strategy& strategy,
                         const SimulationResult& result);

// One line per level reached: when, and how long that level took.
std::string levelTimeline(const SimulationResult& result);

}  // namespace balance
