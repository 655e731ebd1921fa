/*
 * Reads and writes money, level and experience directly in the store, so there is no copy in
 * memory to keep in step. earnExperience settles a whole gain at once and returns what it reached;
 * the single-level functions can repeat a level without harm, because they set the same flags to
 * the same values. Pending sales gather under keys of their own, and moving them into the money is
 * left to the caller.
 */
#include "Wallet.h"

#include <algorithm>
#include <cstdint>

#include "SaveData.h"
#include "engine/core/Arithmetic.h"

int Wallet::money() {
    return SaveData::loadInt(SaveData::kMoney);
}

int Wallet::earnMoney(int amount) {
    if (amount < 0) return 0;
    const int saved = money();
    const int total = engine::saturatingAdd(saved, amount);
    SaveData::saveInt(SaveData::kMoney, total);
    // This can be less than amount: with the money 100 below the top of int, earning 250 returns
    // 100.
    return total - saved;
}

bool Wallet::covers(int money, int price) {
    return money >= price;
}

bool Wallet::covers(int price) {
    return covers(money(), price);
}

bool Wallet::pay(int price) {
    // A negative price would pass covers and then raise the money, so it is turned away first.
    if (price < 0) return false;
    const int saved = money();
    if (!covers(saved, price)) return false;
    // saved >= price >= 0, so the difference fits.
    SaveData::saveInt(SaveData::kMoney, saved - price);
    return true;
}

Wallet::Reached Wallet::earnExperience(int points) {
    Reached reached;
    const int level = SaveData::loadInt(SaveData::kLevel);
    const int needed = LevelTable::experienceNeeded(level);
    // Saved experience is forced into 0 to needed - 1 before points are added, so at a level
    // needing 100 a saved 130 counts as 99. When needed is not above 0, it starts from 0.
    const int exp = std::clamp(SaveData::loadInt(SaveData::kExp), 0, needed > 0 ? needed - 1 : 0);
    reached.fromLevel = level;
    reached.end = LevelTable::addExperience({level, exp}, points);
    SaveData::saveInt(SaveData::kLevel, reached.end.level);
    SaveData::saveInt(SaveData::kExp, reached.end.exp);
    // Stopping at the last level with rewards bounds the loop, however high the level reached is.
    const int lastRewarded = std::min(reached.end.level, LevelTable::lastRewardingLevel());
    for (int at = std::max(level, 0); at < lastRewarded;) {
        // Incrementing before the lookup leaves out the level already held: going from 3 to 5
        // rewards 4 and 5.
        ++at;
        for (int recipe : LevelTable::recipesListedAt(at)) {
            SaveData::saveBool(SaveData::recipiKey(recipe), true);
            reached.recipesListed.push_back(recipe);
        }
        const int trophy = LevelTable::trophyForLevel(at);
        if (trophy >= 0) {
            SaveData::saveBool(SaveData::trophyKey(trophy), true);
            reached.trophies.push_back(trophy);
        }
    }
    return reached;
}

void Wallet::reachLevel(int level) {
    if (SaveData::loadInt(SaveData::kLevel) < level) SaveData::saveInt(SaveData::kLevel, level);
}

std::vector<int> Wallet::listRecipesOfLevel(int level) {
    std::vector<int> recipes = LevelTable::recipesListedAt(level);
    for (int recipe : recipes) SaveData::saveBool(SaveData::recipiKey(recipe), true);
    return recipes;
}

int Wallet::awardLevelTrophy(int level) {
    const int trophy = LevelTable::trophyForLevel(level);
    if (trophy >= 0) SaveData::saveBool(SaveData::trophyKey(trophy), true);
    return trophy;
}

int Wallet::pendingMoney() {
    return SaveData::loadInt(SaveData::kPendingSaleMoney);
}

int Wallet::pendingExp() {
    return SaveData::loadInt(SaveData::kPendingSaleExp);
}

void Wallet::addPendingSale(int money, int exp) {
    SaveData::saveInt(SaveData::kPendingSaleMoney, engine::saturatingAdd(pendingMoney(), money));
    SaveData::saveInt(SaveData::kPendingSaleExp, engine::saturatingAdd(pendingExp(), exp));
}

// The sums are gone after this, so pendingMoney and pendingExp have to be read beforehand.
void Wallet::clearPendingSales() {
    SaveData::saveInt(SaveData::kPendingSaleMoney, 0);
    SaveData::saveInt(SaveData::kPendingSaleExp, 0);
}
