/*
 * Simulates the bakery by jumping from one tray event to the next instead of stepping through
 * frames. A tray goes from empty to baking to selling and back, and each change sets the frame of
 * its next one; run always handles the earliest. A sale brings in money and experience, then
 * spends the money and checks the milestones, so purchases and milestones happen only at sales.
 * Times are kept in frames and reported in whole seconds. There is no randomness: the same
 * catalogue and strategy give the same result.
 */
#include "tools/balance/Simulation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "engine/core/Arithmetic.h"
#include "tools/balance/Formulas.h"
#include "tools/balance/Rules.h"

namespace balance {
namespace {

constexpr int kTrayCount = GameRules::kTrayCount;
constexpr std::int64_t kStartingMoney = GameApp::kFirstRunMoney;
constexpr int kShopListLength = 10;  // the recipe shop lists at most this many waiting recipes
constexpr int kSellingKinds = 5;     // the wall's effects enter neither sum

// A new tray is empty with its next change at frame 0, so all trays start a bake at the very
// beginning.
struct Tray {
    enum class Phase { Empty, Baking, Selling };
    Phase phase = Phase::Empty;
    std::int64_t at = 0;  // frame of the next change
    int recipe = 0;
    int experience = 0;  // what the bread on display pays when it sells
};

// Holds one playthrough and is meant for a single run. It keeps references to the catalogue and
// the strategy, so both must outlive it.
class Game {
  public:
    Game(const Catalogue& catalogue, const Strategy& strategy) : c_(catalogue), s_(strategy) {
        owned_.fill(false);
        listed_.fill(false);
        bakes_.fill(0);
        for (int r : kStartingRecipes) owned_[r] = true;
        // One furnishing per kind has to be given here, because the sums and nextFurnishing read
        // installed_ for each kind. furnishingKindOf must agree with the kinds in the catalogue,
        // which later purchases use.
        for (int item : kStartingFurnishings) installed_[furnishingKindOf(item)] = item;
        for (int spot = 0; spot < kSpotCount; ++spot) spotLevel_[spot] = startingSpotLevel(spot);
        for (int level : kReportedLevels)
            result_.milestones.push_back(
                Milestone{.what = levelMilestoneName(level), .seconds = std::nullopt});
        for (const char* name : {kMilestoneAllRecipes, kMilestoneTownFilled, kMilestoneCountryFilled,
                                 kMilestoneWorldFilled, kMilestoneBestFurnishings})
            result_.milestones.push_back(Milestone{.what = name, .seconds = std::nullopt});
        // Fills the unused entries 0 and 1, so that the first push in addExperience lands on index
        // 2, for level 2.
        result_.levelSeconds.assign(2, 0);
    }

    SimulationResult run() {
        // Widened to 64 bits before multiplying, so that a long limit in frames does not overflow
        // an int.
        const std::int64_t limit = std::int64_t{s_.giveUpHours} * 3600 * kFramesPerSecond;
        while (!finished() && frame_ < limit) {
            // On a tie the first tray wins. At frame 0 each tray that starts a bake moves its next
            // change later, so the others follow in turn.
            Tray& tray = *std::min_element(trays_.begin(), trays_.end(),
                                           [](const Tray& a, const Tray& b) { return a.at < b.at; });
            frame_ = tray.at;
            switch (tray.phase) {
                case Tray::Phase::Empty:
                    startBake(tray);
                    break;
                case Tray::Phase::Baking:
                    finishBake(tray);
                    break;
                case Tray::Phase::Selling:
                    sell(tray);
                    break;
            }
        }
        result_.totalBakes = totalBakes_;
        return result_;
    }

  private:
    int furnishingKind(int item) const { return c_.furnishings[item].kind; }

    int popularitySum() const {
        int sum = 0;
        for (int kind = 0; kind < kSellingKinds; ++kind) sum += c_.furnishings[installed_[kind]].popularity;
        return sum;
    }

    int timeSum() const {
        int sum = 0;
        for (int kind = 0; kind < kSellingKinds; ++kind) sum += c_.furnishings[installed_[kind]].time;
        return sum;
    }

    int bakeFramesOf(int recipe, int bakes) const {
        // Only a handful of distinct rates occur, and counting frames one by one is the exact rule.
        const float rate = bakingRate(c_.recipes[recipe].timeClass, bakes, timeSum());
        // The cache is keyed by the rate itself, so it stays valid when furnishings or bake counts
        // change: a new rate simply gets a new entry. At a rate of 0.5 the count is 200 frames.
        auto [it, added] = bakeFramesByRate_.try_emplace(rate, 0);
        if (added) {
            const auto frames = bakeFrames(rate);
            // A bake that never finishes gets a huge length, which makes its worth almost nothing,
            // so startBake picks it only if no owned bread does better.
            it->second = frames ? *frames : std::numeric_limits<int>::max() / 2;
        }
        return it->second;
    }

    // What a bake of this recipe started now earns per second of tray time, as the player judges it.
    double worthPerSecond(int recipe) const {
        const Recipe& r = c_.recipes[recipe];
        // Counts the bake being considered, as startBake will.
        const int bakes = bakes_[recipe] + 1;
        const double seconds = bakeFramesOf(recipe, bakes) / double(kFramesPerSecond) +
                               secondsUntilSale(sellingTime(r.reputation, popularitySum(), level_)) +
                               s_.rebakeDelaySeconds;
        // With 100 coins, 5 experience at 10 coins each, and 60 s baking, 35 s until sale and 5 s
        // delay, the worth is 150 / 100 = 1.5 per second.
        return (r.money + double(s_.experienceWorth) * experiencePerSale(r.experience, bakes)) / seconds;
    }

    // Picks the owned recipe with the highest worth, the lowest number on a tie. At least one
    // recipe must be owned, or best stays -1 and is used as an index; the starting recipes see to
    // that.
    void startBake(Tray& tray) {
        int best = -1;
        double bestWorth = -1;
        for (int r = 0; r < kRecipeCount; ++r) {
            if (!owned_[r]) continue;
            const double worth = worthPerSecond(r);
            if (worth > bestWorth) best = r, bestWorth = worth;
        }
        tray.recipe = best;
        const int bakes = ++bakes_[best];
        // Tested before the count goes up, so the tutorial recipes are listed with the very first
        // bake.
        if (totalBakes_ == 0)
            for (int r : kTutorialRecipes) listed_[r] = true;
        ++totalBakes_;
        for (int recipe : GameRules::milestonesAt(engine::clampToInt(totalBakes_)).recipes) own(recipe);
        tray.phase = Tray::Phase::Baking;
        tray.at = frame_ + bakeFramesOf(best, bakes);
    }

    // Selling time and experience are fixed here, with the level and furnishings of this moment;
    // later purchases do not change bread already on display. The bake count includes bakes of the
    // same recipe begun meanwhile on other trays.
    void finishBake(Tray& tray) {
        const Recipe& r = c_.recipes[tray.recipe];
        tray.phase = Tray::Phase::Selling;
        tray.at =
            frame_ + std::int64_t{secondsUntilSale(sellingTime(r.reputation, popularitySum(), level_))} *
                         kFramesPerSecond;
        tray.experience = experiencePerSale(r.experience, bakes_[tray.recipe]);
    }

    void sell(Tray& tray) {
        money_ += c_.recipes[tray.recipe].money;
        // Comes before shop, so recipes listed by a new level can be bought with this sale's
        // money.
        addExperience(tray.experience);
        tray.phase = Tray::Phase::Empty;
        tray.at = frame_ + std::int64_t{s_.rebakeDelaySeconds} * kFramesPerSecond;
        shop();
        checkMilestones();
    }

    void addExperience(int points) {
        experience_ += points;
        // One gain can pass several levels, and the remainder carries over. If levels 1 and 2
        // needed 10 and 20, a gain of 35 from nothing would reach level 3 with 5 left. The cost is
        // taken off before the level rises because it is looked up by the level being left.
        while (experience_ >= experienceToLeaveLevel(level_)) {
            experience_ -= experienceToLeaveLevel(level_);
            ++level_;
            result_.levelSeconds.push_back(frame_ / kFramesPerSecond);
            for (const LevelListing& listing : levelListings())
                if (listing.level == level_)
                    for (int r : listing.recipes) listed_[r] = true;
        }
    }

    void own(int recipe) {
        owned_[recipe] = true;
        listed_[recipe] = false;
    }

    // The town needs only the level; each further area also needs every spot of the area before it
    // at level 1 or more.
    bool areaOpen(MapArea area) const {
        if (level_ < kExpansionLevel) return false;
        if (area == MapArea::Town) return true;
        const MapArea before = area == MapArea::Country ? MapArea::Town : MapArea::Country;
        for (int spot = firstSpotOf(before); spot <= lastSpotOf(before); ++spot)
            if (spotLevel_[spot] < 1) return false;
        return true;
    }

    bool areaFilled(MapArea area) const {
        for (int spot = firstSpotOf(area); spot <= lastSpotOf(area); ++spot)
            if (spotLevel_[spot] < kSpotMaxLevel) return false;
        return true;
    }

    // The next better furnishing of a kind: the cheapest one dearer than the installed one.
    int nextFurnishing(int kind) const {
        // Stays -1 when nothing dearer exists, which checkMilestones reads as the best of that
        // kind.
        int next = -1;
        const int current = c_.furnishings[installed_[kind]].money;
        for (const Furnishing& f : c_.furnishings)
            if (f.kind == kind && f.money > current && (next < 0 || f.money < c_.furnishings[next].money))
                next = f.number;
        return next;
    }

    // Buys the cheapest affordable thing (recipe, furnishing or expansion step) until nothing is affordable.
    void shop() {
        // Each purchase can list recipes, open an area or raise the level, so the choice is made
        // afresh every time round.
        for (;;) {
            enum class Kind { Recipe, Furnishing, Spot } kind = Kind::Recipe;
            int what = -1;
            std::int64_t price = std::numeric_limits<std::int64_t>::max();
            auto consider = [&](Kind k, int n, std::int64_t p) {
                // The strict comparison settles equal prices in the order of asking: recipes, then
                // furnishings, then spots.
                if (p < price) kind = k, what = n, price = p;
            };
            int shown = 0;
            // Only the first ten waiting recipes by number compete; an eleventh has to wait until
            // one of them is owned.
            for (int r = 0; r < kRecipeCount && shown < kShopListLength; ++r) {
                if (owned_[r] || !listed_[r]) continue;
                ++shown;
                consider(Kind::Recipe, r, c_.recipes[r].price);
            }
            for (int k = 0; k < kFurnishingKinds; ++k)
                if (const int f = nextFurnishing(k); f >= 0)
                    consider(Kind::Furnishing, f, c_.furnishings[f].money);
            for (int spot = 0; spot < kSpotCount; ++spot)
                if (spotLevel_[spot] < kSpotMaxLevel && areaOpen(areaOf(spot)))
                    consider(Kind::Spot, spot, c_.spots[spot].money);
            // If the cheapest offer is too dear, so are all the others.
            if (what < 0 || price > money_) return;
            money_ -= price;
            switch (kind) {
                case Kind::Recipe:
                    own(what);
                    break;
                case Kind::Furnishing:
                    installed_[furnishingKind(what)] = what;
                    break;
                case Kind::Spot: {
                    // The old level picks the reward and then goes up: a spot at level 1 pays
                    // rewards[1], its second step, and stands at level 2.
                    const Reward reward = c_.spots[what].rewards[spotLevel_[what]++];
                    if (reward.recipe > 0 && reward.recipe < kRecipeCount) own(reward.recipe);
                    if (reward.experience > 0) addExperience(reward.experience);
                    break;
                }
            }
        }
    }

    // Finds the milestone by its text and fills it only once, so later calls keep the first time,
    // level and money.
    void reach(const std::string& what, bool reached) {
        if (!reached) return;
        for (Milestone& m : result_.milestones) {
            if (m.what != what || m.seconds) continue;
            m.seconds = frame_ / kFramesPerSecond;
            m.level = level_;
            m.money = money_;
            m.recipesOwned = static_cast<int>(std::count(owned_.begin(), owned_.end(), true));
        }
    }

    void checkMilestones() {
        for (int level : kReportedLevels) reach(levelMilestoneName(level), level_ >= level);
        reach(kMilestoneAllRecipes, std::all_of(owned_.begin(), owned_.end(), [](bool b) { return b; }));
        reach(kMilestoneTownFilled, areaFilled(MapArea::Town));
        reach(kMilestoneCountryFilled, areaFilled(MapArea::Country));
        reach(kMilestoneWorldFilled, areaFilled(MapArea::World));
        bool best = true;
        // Walls count here although they add nothing to the selling and baking sums.
        for (int k = 0; k < kFurnishingKinds; ++k) best = best && nextFurnishing(k) < 0;
        reach(kMilestoneBestFurnishings, best);
    }

    bool finished() const {
        return std::all_of(result_.milestones.begin(), result_.milestones.end(),
                           [](const Milestone& m) { return m.seconds.has_value(); });
    }

    const Catalogue& c_;
    const Strategy& s_;
    std::int64_t frame_ = 0;
    std::int64_t money_ = kStartingMoney;
    int level_ = 1;
    // Progress within the current level, not the total earned.
    int experience_ = 0;
    std::int64_t totalBakes_ = 0;
    std::array<bool, kRecipeCount> owned_{};
    std::array<bool, kRecipeCount> listed_{};
    std::array<int, kRecipeCount> bakes_{};
    std::array<int, kFurnishingKinds> installed_{};
    std::array<int, kSpotCount> spotLevel_{};
    std::array<Tray, kTrayCount> trays_{};
    SimulationResult result_;
    mutable std::map<float, int> bakeFramesByRate_;
};

}  // namespace

// Both creates and looks up the level milestones, so the two texts cannot drift apart.
std::string levelMilestoneName(int level) {
    return "level " + std::to_string(level);
}

SimulationResult simulate(const Catalogue& catalogue, const Strategy& strategy) {
    return Game(catalogue, strategy).run();
}

}  // namespace balance
