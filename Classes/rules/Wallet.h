#pragma once
// The shop's money and experience as saved: what a sale or a reward earns, with the levels, the recipes put
// on sale and the trophies that brings; what a price takes; and the sales found while the player was away,
// kept until they are paid. The information bar shows and counts what these decide.
#include <vector>

#include "LevelTable.h"

class Wallet {
  public:
    Wallet() = delete;

    static int money();
    // Adds amount to the saved money, stopping at the top of int, and returns what was added; a negative
    // amount adds nothing.
    static int earnMoney(int amount);
    // The one rule of what money covers: a price of at most the money (a negative price included, which
    // pay refuses all the same).
    static bool covers(int money, int price);
    // Whether the saved money covers price.
    static bool covers(int price);
    // The one way a price is taken: off the saved money when it covers the price. False, and nothing
    // changed, when it does not or the price is negative.
    static bool pay(int price);

    // Where a count of experience ends and what the levels on the way put within reach.
    struct Reached {
        int fromLevel = 0;
        LevelTable::Progress end{};
        std::vector<int> recipesListed;
        std::vector<int> trophies;
    };
    // Saves the level and experience points lead to, and the recipes put on sale and the trophies awarded
    // by every level reached, all before any of it is shown: the process may end while the bar counts.
    static Reached earnExperience(int points);
    // A level reached on the bar: saved when the saved level is below it.
    static void reachLevel(int level);
    // Puts the level's recipes on sale (saved) and returns them; empty for most levels.
    static std::vector<int> listRecipesOfLevel(int level);
    // Awards the level's trophy (saved) and returns it, or -1 when the level awards none.
    static int awardLevelTrophy(int level);

    // Sales found while away and not yet paid, in the store so neither a closed floor nor an ended process
    // loses them.
    static int pendingMoney();
    static int pendingExp();
    static void addPendingSale(int money, int exp);
    static void clearPendingSales();
};
