/*
 * Works out what a bread yields by combining its catalogue record with values from the save data:
 * bakes so far, shop level and furnishing effects. The lookups by name read the record and the
 * save, then hand plain numbers to the rule functions in the second half, which touch neither. A
 * name the list lacks mostly reads as a blank record, so its numbers start from 0.
 */
#include "PanCatalogue.h"

#include "ItemTexts.h"
#include "SaveData.h"
#include "engine/core/Arithmetic.h"
#include "engine/core/Log.h"

namespace {

const ItemCatalogue::Recipe& recipeRecord(std::string_view name, const PanCatalogue::List& list) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const ItemCatalogue::Recipe kNone;
    const ItemCatalogue::Recipe* record = list.recipe(name);
    if (!record) {
        engine::logWarningOnce(std::string(PanCatalogue::kShopList) + ": no recipe \"" + std::string(name) +
                               "\"");
        return kNone;
    }
    return *record;
}

// Furnishing kinds whose effects count: counter, oven, tray, name board, floor (not the wall).
constexpr int kEffectKinds = 5;

// keyOf chooses which saved effect is added up, time or popularity. The 64-bit sum cannot overflow
// over five ints and is clamped only at the end.
int sumOfEffects(std::string (*keyOf)(int)) {
    int64_t sum = 0;
    for (int kind = 0; kind < kEffectKinds; ++kind) sum += SaveData::loadInt(keyOf(kind));
    return engine::clampToInt(sum);
}

}  // namespace

const PanCatalogue::List& PanCatalogue::loadShopList() {
    return ItemCatalogue::shared();
}

std::string PanCatalogue::returnPanImageName(std::string_view name, const List& list) {
    return recipeRecord(name, list).image;
}

std::optional<std::string> PanCatalogue::returnPantitle(std::string_view name, const List& list) {
    const ItemCatalogue::Recipe* record = list.recipe(name);
    // Unlike the lookups through recipeRecord, this logs nothing and lets the caller tell an
    // unknown recipe from an empty title.
    if (!record) return std::nullopt;
    return ItemTexts::title(*record);
}

int PanCatalogue::returnPantime(std::string_view name, const List& list) {
    return recipeRecord(name, list).timeClass;
}

int PanCatalogue::returnPanMoney(std::string_view name, const List& list) {
    return recipeRecord(name, list).money;
}

int PanCatalogue::returnPanExp(std::string_view name, const List& list) {
    const ItemCatalogue::Recipe& record = recipeRecord(name, list);
    // The bake count is saved under the entry's own flag, not the number in its name. An unknown
    // name has 0 experience and so yields 1.
    return expAfterBakes(record.experience, SaveData::loadInt(SaveData::makePanNumsKey(record.flag)));
}

int PanCatalogue::returnSendTime(std::string_view name, const List& list) {
    // A reputation of 60 with a popularity bonus of 10 at level 50 gives 60 - 10 - 5 = 45. There
    // is no lower limit at 0.
    return engine::clampToInt(static_cast<int64_t>(recipeRecord(name, list).reputation) - getShopRepTime() +
                              getLevelTime());
}

int PanCatalogue::returnMakePanNums(std::string_view name) {
    const ItemCatalogue::Recipe* record = loadShopList().recipe(name);
    return record ? SaveData::loadInt(SaveData::makePanNumsKey(record->flag)) : 0;
}

float PanCatalogue::returnMakePanTime(int t) {
    const std::string name = SaveData::loadString(SaveData::makePanNameKey(t));
    // A saved name the list lacks counts as time class 0 with 0 bakes, so it starts from
    // kDefaultRate less 0.05.
    return bakingRate(returnPantime(name, loadShopList()), returnMakePanNums(name),
                      sumOfEffects(&SaveData::douguEffectNumberKey));
}

int PanCatalogue::getShopRepTime() {
    return shopRepTime(sumOfEffects(&SaveData::douguEffectBuyNumberKey));
}

int PanCatalogue::getLevelTime() {
    return levelTime(SaveData::loadInt(SaveData::kLevel));
}

int PanCatalogue::shopRepTime(int popularitySum) {
    // Only the upper side is limited; a negative sum passes through and lengthens the send time.
    return popularitySum > kMostSellingBonus ? kMostSellingBonus : popularitySum;
}

// The steps do not fall steadily: levels up to 4 add nothing, 5 to 9 add 10, and from 50 on the
// value is negative.
int PanCatalogue::levelTime(int level) {
    if (level <= 4) return 0;
    if (level <= 9) return 10;
    if (level <= 19) return 5;
    if (level <= 49) return 0;
    if (level <= 74) return -5;
    if (level <= 99) return -10;
    if (level <= 199) return -15;
    return -20;
}

float PanCatalogue::douguEffectTime(int n) {
    return static_cast<float>(n) * 0.001f;
}

float PanCatalogue::panNumGetTime(int n) {
    if (n <= 4) return -0.05f;
    if (n <= 19) return -0.025f;
    if (n <= 49) return 0.0f;
    if (n <= 99) return 0.025f;
    return 0.05f;
}

float PanCatalogue::baseRate(int timeClass) {
    switch (timeClass) {
        case 1:
            return 0.25f;
        case 2:
            return 0.2f;
        case 3:
            return 0.175f;
        case 4:
            return 0.15f;
        case 5:
            return 0.1f;
        default:
            return kDefaultRate;
    }
}

// Time class 3 after 25 bakes with a furnishing sum of 30 gives 0.175 + 0 + 0.03 = 0.205. Only a
// rate of exactly 0 is replaced.
float PanCatalogue::bakingRate(int timeClass, int bakes, int furnishingTimeSum) {
    float rate = baseRate(timeClass) + panNumGetTime(bakes);
    rate = rate + douguEffectTime(furnishingTimeSum);
    return rate == 0.0f ? 0.01f : rate;
}

// The casts drop the fraction: 12 points become 9 from 70 bakes and 6 from 100. The larger
// threshold must be tested first, or it would never be reached.
int PanCatalogue::expAfterBakes(int exp, int count) {
    if (count >= 100)
        exp = static_cast<int>(exp * 0.5);
    else if (count >= 70)
        exp = static_cast<int>(exp * 0.8);
    // Halving 1 point truncates to 0, which is raised back to 1 here.
    return exp == 0 ? 1 : exp;
}
