/*
 * Decides purchases, counts bakes and does the time arithmetic of the trays, with SaveData as the
 * only lasting state. The purchase functions test whether the money suffices but leave paying to
 * the caller. The catch-up functions form a chain: secondsAway gives the span, progressAfter turns
 * it into a percentage, pastFull tests that, and secondsPastFull and soldWhileAway judge a
 * finished bake. framesToFull and secondsOfFrames answer the opposite question, how long a running
 * bake still needs.
 */
#include "GameRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "SaveData.h"
#include "Wallet.h"
#include "engine/core/Arithmetic.h"
#include "engine/core/Log.h"

namespace GameRules {
namespace {

// The installed-item key of each furnishing kind.
constexpr std::array<const char*, ItemCatalogue::kFurnishingKinds> kSlotKeys{
    SaveData::kDeskFlagNum,    SaveData::kKamaFlagNum, SaveData::kTroyFlagNum,
    SaveData::kPanNameFlagNum, SaveData::kYukaFlagNum, SaveData::kKabeFlagNum};

}  // namespace

Purchase buyRecipe(int recipe, int price) {
    if (recipe < 0 || recipe >= ItemCatalogue::kRecipeCount) {
        engine::logWarning(std::string("GameRules: ") + ItemCatalogue::kRecipeFile +
                           " gives the recipe flag " + std::to_string(recipe) +
                           ", not a recipe 0 to 119; nothing is bought");
        return Purchase::NotForSale;
    }
    if (!Wallet::covers(price)) return Purchase::NotEnoughMoney;
    // Ownership is saved before the shop flag is cleared, so stopping between the two leaves the
    // recipe owned and still listed, not lost from both.
    SaveData::saveBool(SaveData::panRecipiKey(recipe), true);
    SaveData::saveBool(SaveData::recipiKey(recipe), false);
    return Purchase::Bought;
}

Purchase buyFurnishing(const ItemCatalogue::Furnishing& item) {
    if (item.flag < 0 || item.flag >= ItemCatalogue::kFurnishingCount) {
        engine::logWarning(std::string("GameRules: ") + ItemCatalogue::kFurnishingFile +
                           " gives the item flag " + std::to_string(item.flag) +
                           ", not an item 0 to 28; nothing is bought");
        return Purchase::NotForSale;
    }
    if (!Wallet::covers(item.money)) return Purchase::NotEnoughMoney;
    // Such a kind has no entry in kSlotKeys to index, so the item counts as bought while the
    // installed pieces and their effects stay as they are.
    if (item.kind < 0 || item.kind >= ItemCatalogue::kFurnishingKinds) {
        engine::logWarningOnce(std::string("GameRules: ") + ItemCatalogue::kFurnishingFile + " gives item " +
                               std::to_string(item.flag) + " the type " + std::to_string(item.kind) +
                               ", not a kind 0 to 5; it is not installed");
        SaveData::saveBool(SaveData::kagulistKey(item.flag), true);
        return Purchase::Bought;
    }
    const char* slotKey = kSlotKeys[static_cast<size_t>(item.kind)];
    // The old piece goes back on sale before the new one is marked, so re-buying the installed piece leaves
    // it installed.
    SaveData::saveBool(SaveData::kagulistKey(SaveData::loadInt(slotKey)), false);
    SaveData::saveBool(SaveData::kagulistKey(item.flag), true);
    // This must follow the read of the same slot above, or the piece released would be the new
    // one. Buying item 7 over item 5 clears flag 5, sets flag 7 and leaves 7 in the slot.
    SaveData::saveInt(slotKey, item.flag);
    SaveData::saveInt(SaveData::douguEffectNumberKey(item.kind), item.time);
    SaveData::saveInt(SaveData::douguEffectBuyNumberKey(item.kind), item.popularity);
    return Purchase::Bought;
}

bool startBake(int tray, const std::string& recipeName, int recipe, int bakesBefore) {
    if (tray < 0 || tray >= kTrayCount) {
        engine::logWarning("GameRules: the tray to bake on is " + std::to_string(tray) +
                           ", not a tray index 0 to 7; nothing is baked");
        return false;
    }
    SaveData::saveString(SaveData::makePanNameKey(tray), recipeName);
    // The new count is built from the caller's bakesBefore, not from the store, so an outdated
    // argument would overwrite a newer count.
    SaveData::saveInt(SaveData::makePanNumsKey(recipe), engine::saturatingAdd(bakesBefore, 1));
    return true;
}

Milestones milestonesAt(int totalBakes) {
    Milestones earned;
    // The test is for equality, so a total of 10 earns trophy 2 and a total of 11 earns nothing.
    // That relies on the total growing one at a time, as countBake does it.
    for (const Milestone& trophy : kBakeTrophies)
        if (trophy.bakes == totalBakes) earned.trophies.push_back(trophy.number);
    for (const Milestone& recipe : kBakeRecipes)
        if (recipe.bakes == totalBakes) earned.recipes.push_back(recipe.number);
    return earned;
}

Milestones countBake() {
    // At the top of int the total stays where it is, far above the last milestone of 5000, so no
    // reward is earned twice there.
    const int total = engine::saturatingAdd(SaveData::loadInt(SaveData::kMakePanNums), 1);
    SaveData::saveInt(SaveData::kMakePanNums, total);
    Milestones earned = milestonesAt(total);
    for (int trophy : earned.trophies) SaveData::saveBool(SaveData::trophyKey(trophy), true);
    for (int recipe : earned.recipes) SaveData::saveBool(SaveData::panRecipiKey(recipe), true);
    return earned;
}

std::int64_t secondsAway(std::int64_t savedSecond, std::int64_t now) {
    return std::max<std::int64_t>(0, engine::saturatingSub64(now, savedSecond));
}

double progressAfter(std::int64_t seconds, int framesPerSecond, float rate, double percent) {
    // Casting seconds first makes the product run in floating point, so a long absence cannot
    // overflow an integer. Ten seconds at 30 frames and 0.1 a frame take 40 % to about 70 %.
    return static_cast<double>(seconds) * framesPerSecond * rate + percent;
}

bool pastFull(double percent) {
    // Narrowing to float rounds away the tiny excess a float rate leaves in the double, and the
    // strict comparison then keeps exactly 100 on the baking side.
    return static_cast<float>(percent) > kFullPercent;
}

std::int64_t secondsPastFull(double percent, float rate, int framesPerSecond) {
    // The surplus is turned back into frames and then seconds: 115 % at 0.25 a frame and 30 frames
    // a second is 15 / 0.25 / 30 = 2 s.
    return engine::clampToInt64((percent - kFullPercent) / rate / framesPerSecond);
}

bool soldWhileAway(std::int64_t secondsSinceDone, int sellingTime) {
    return secondsSinceDone > sellingTime;
}

std::int64_t framesToFull(float percent, float rate) {
    // The step's own float sums, one a frame, for any bake of up to a few hours; past that the closed form,
    // whose rounding no second shown can tell.
    constexpr std::int64_t kMostFramesCounted = 1'000'000;
    // The negated comparison also catches a rate that is not a number.
    if (!(rate > 0)) return -1;
    if (percent >= kFullPercent) return 0;
    const float lastBelowFull = std::nextafter(kFullPercent, 0.0f);
    // Float spacing widens with size, so a rate too small to move the last value below 100 would
    // leave the bar stuck and the loop below without an end. A rate of 0.000001 is such a case.
    if (lastBelowFull + rate == lastBelowFull) return -1;
    const double closedForm = std::ceil((kFullPercent - static_cast<double>(percent)) / rate);
    // A million frames is about 4.6 hours of play, and the limit also bounds the work of the loop.
    if (closedForm > static_cast<double>(kMostFramesCounted)) return engine::clampToInt64(closedForm);
    std::int64_t frames = 0;
    for (float at = percent; at < kFullPercent; at = at + rate) ++frames;
    return frames;
}

std::int64_t secondsOfFrames(std::int64_t frames) {
    // The -1 that framesToFull gives for a bake that never ends becomes 0 here too, so a caller
    // has to test for it first.
    if (frames <= 0) return 0;
    // A leftover frame costs a full second: 120 frames give 2 and 121 give 3. Testing the
    // remainder avoids adding to frames, which could overflow near the top of the range.
    return frames / kFramesPerSecond + (frames % kFramesPerSecond != 0);
}

std::int64_t secondsUntilSold(std::int64_t secondsSinceDone, int sellingTime) {
    // The added 1 matches the strict comparison in soldWhileAway. With a selling time of 60 and 50
    // s gone, 11 s remain, because 61 is the first second that counts as sold.
    return std::max<std::int64_t>(
        0, engine::saturatingAdd64(engine::saturatingSub64(sellingTime, secondsSinceDone), 1));
}

}  // namespace GameRules
