#pragma once
// What a saved game must hold after every step of play, however the player plays: no negative money or
// experience, a level of at least 1, every key of its one type, the tray keys agreeing with each other,
// and no trophy or owned recipe ever taken back.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/UserDefaults.h"

namespace harness {

class StoreWatch {
  public:
    // The first broken rule, or empty. Remembers what it saw, so later calls also check what may only grow.
    std::string check(const std::vector<engine::UserDefaults::Entry>& entries);

  private:
    std::map<std::string, engine::UserDefaults::Type> typeSeen_;
    std::set<std::string> earned_;
};

}  // namespace harness
