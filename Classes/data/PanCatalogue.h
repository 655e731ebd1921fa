#pragma once
// The recipe catalogue: the records of the recipe list ("shop.plist", held by ItemCatalogue) and the formulas
// that turn a record and the saved state into a bread's price, experience, selling time and baking rate. The
// bakery floor offers these as its own operations.
#include <optional>
#include <string>
#include <string_view>

#include "ItemCatalogue.h"

class PanCatalogue {
  public:
    // The recipe list; its keys are recipe names ("recipi%i").
    static constexpr const char* kShopList = ItemCatalogue::kRecipeFile;
    using List = ItemCatalogue::Catalogue;
    // The baking rate of a class outside 1 to 5, and of a tray whose rate is unknown.
    static constexpr float kDefaultRate = 0.15f;
    // The most seconds the furnishings' popularity takes off a selling time.
    static constexpr int kMostSellingBonus = 25;

    // name is a recipe name, list the loaded catalogue. A name the list does not hold gives 0 or empty
    // values, logged once.
    static const List& loadShopList();
    static std::string returnPanImageName(std::string_view name, const List& list);
    static std::optional<std::string> returnPantitle(std::string_view name, const List& list);
    static int returnPantime(std::string_view name, const List& list);
    static int returnPanMoney(std::string_view name, const List& list);
    // Experience per sale, reduced for recipes baked very often.
    static int returnPanExp(std::string_view name, const List& list);
    // Seconds after completion at which the bread sells.
    static int returnSendTime(std::string_view name, const List& list);
    // Bakes started of the recipe; loads the recipe list itself.
    static int returnMakePanNums(std::string_view name);
    // Baking rate of tray index t in percentage points per frame.
    static float returnMakePanTime(int t);
    static int getShopRepTime();
    static int getLevelTime();
    static float douguEffectTime(int n);
    static float panNumGetTime(int n);

    // The same formulas on given numbers rather than the saved state, for the balance tool and tests.
    // Seconds the installed furnishings' popularity sum takes off a selling time (capped).
    static int shopRepTime(int popularitySum);
    // Seconds the shop's level adds to every selling time.
    static int levelTime(int level);
    // Percentage points per frame of a baking-time class before any bonus.
    static float baseRate(int timeClass);
    // The tray's rate: class, bakes of the recipe so far, furnishings' time sum; summed in single precision.
    static float bakingRate(int timeClass, int bakes, int furnishingTimeSum);
    // Experience a sale pays once the recipe has been baked count times.
    static int expAfterBakes(int exp, int count);

  protected:
    PanCatalogue() = default;
};
