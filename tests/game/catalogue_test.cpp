// The recipe catalogue's formulas: experience per sale, selling time, baking rate and the furnishing
// pictures, read from a small recipe list and the saved state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ItemCatalogue.h"
#include "NewMainLayer.h"
#include "SaveData.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/services/UserDefaults.h"

namespace {

namespace fs = std::filesystem;

// Writes a small recipe list as a plist into a temporary folder, points the file search there, and
// checks the catalogue and furnishing lookups against hand-worked results. recipeList turns the
// Recipe values into that plist, and SetUp writes and loads it before a test body runs. The
// results depend on the loaded list, on the saved state, or on both, so a test stores its counts,
// level or items through SaveData before the call that reads them. Log lines collect in log_ for
// the tests on unknown and bad recipes.
struct Recipe {
    int flag;
    int time;
    int exp;
    int reputation;
};

// Values go in without XML escaping, so a title holding & or < would break the list. Money and
// title are the same for every recipe, which is why tests expect 20 and "bread" whichever recipe
// they ask for.
std::string recipeList(const std::vector<Recipe>& recipes) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const Recipe& r : recipes) {
        auto field = [](const char* key, const std::string& value) {
            return std::string("<key>") + key + "</key><string>" + value + "</string>";
        };
        xml += "<key>recipi" + std::to_string(r.flag) + "</key><dict>" +
               field("flag", std::to_string(r.flag)) +
               field("image", "pan" + std::to_string(r.flag) + ".png") + field("title", "bread") +
               field("time", std::to_string(r.time)) + field("money", "20") +
               field("exp", std::to_string(r.exp)) + field("reputation", std::to_string(r.reputation)) +
               "</dict>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::UserDefaults::closeShared();
        // The process id keeps test programs running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("ostrena-catalogue-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // Recipe n has baking class n (0 and 6 are outside the classes).
        std::ofstream(dir_ / PanCatalogue::kShopList) << recipeList({{0, 0, 10, 60},
                                                                     {1, 1, 3, 60},
                                                                     {2, 2, 1, 60},
                                                                     {3, 3, 10, 60},
                                                                     {4, 4, 0, 60},
                                                                     {5, 5, 10, 60},
                                                                     {6, 6, 10, 60}});
        engine::FileUtils::setSearchPaths({dir_.string()});
        // Set before the list is loaded, so that messages from the load reach log_ too.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
        list_ = PanCatalogue::loadShopList();
    }
    void TearDown() override {
        // The sink points at this fixture, so it has to go before the fixture is destroyed.
        engine::setLogSink({});
        engine::UserDefaults::closeShared();
        fs::remove_all(dir_);
    }
    // The rate of tray index 0 baking the recipe, with that many bakes of it counted.
    float rateOf(int recipe, int bakes) {
        // The tray stores which recipe it bakes, while the bake count is stored per recipe number,
        // so both are needed before asking for the tray's rate.
        SaveData::saveString(SaveData::makePanNameKey(0), "recipi" + std::to_string(recipe));
        SaveData::saveInt(SaveData::makePanNumsKey(recipe), bakes);
        return PanCatalogue::returnMakePanTime(0);
    }

    fs::path dir_;
    // Loaded in SetUp. Tests that rewrite the file call loadShopList() again instead of using this
    // one.
    ItemCatalogue::Catalogue list_;
    std::vector<std::string> log_;
};

// The pairs 69/70 and 99/100 pin both sides of each step: an experience of 10 stays 10, drops to 8
// from bake 70 and to 5 from bake 100.
TEST_F(Catalogue, ExperiencePerSaleShrinksForOftenBakedRecipes) {
    struct Case {
        int recipe;
        int bakes;
        int expected;
    } cases[] = {
        {3, 69, 10}, {3, 70, 8}, {3, 99, 8}, {3, 100, 5}, {1, 100, 1},  // 3 x 0.5 truncates to 1
        {2, 100, 1},  // 1 x 0.5 truncates to 0, which becomes 1
        {4, 0, 1},    // a recipe worth nothing still gives 1
    };
    for (const Case& c : cases) {
        SaveData::saveInt(SaveData::makePanNumsKey(c.recipe), c.bakes);
        EXPECT_EQ(PanCatalogue::returnPanExp("recipi" + std::to_string(c.recipe), list_), c.expected)
            << "recipe " << c.recipe << " on bake " << c.bakes;
    }
}

// The summed effects shorten the 60 s by at most 25 s: 5 + 5 + 5 + 5 = 20 gives 40. The level
// shifts the result as well: +10 from level 5, +5 from 10, nothing at 20, then -5, -10, -15 and
// -20 from levels 50, 75, 100 and 200.
TEST_F(Catalogue, SellingTimeTakesTheCappedFurnishingBonusAndTheLevelTerm) {
    struct Case {
        int level;
        int buyEffects[6];  // counter, oven, tray, name board, floor, wall
        int expected;       // from a reputation of 60 s
    } cases[] = {
        {1, {0, 0, 0, 0, 0, 0}, 60},     {4, {0, 0, 0, 0, 0, 0}, 60},   {5, {0, 0, 0, 0, 0, 0}, 70},
        {7, {0, 0, 0, 0, 0, 0}, 70},     {10, {0, 0, 0, 0, 0, 0}, 65},  {20, {0, 0, 0, 0, 0, 0}, 60},
        {50, {0, 0, 0, 0, 0, 0}, 55},    {75, {0, 0, 0, 0, 0, 0}, 50},  {100, {0, 0, 0, 0, 0, 0}, 45},
        {199, {0, 0, 0, 0, 0, 0}, 45},   {200, {0, 0, 0, 0, 0, 0}, 40}, {1, {5, 5, 5, 0, 5, 0}, 40},
        {1, {10, 10, 10, 10, 0, 0}, 35},  // 40 is capped at 25
        {1, {0, 0, 0, 0, 0, 30}, 60},     // the wall's effect does not count
        {1, {0, -20, 0, 0, 0, 0}, 80},    // a negative sum is not capped
    };
    for (const Case& c : cases) {
        SaveData::saveInt(SaveData::kLevel, c.level);
        // All six effects are written for every case, zeros included, or the previous case's bonus
        // would carry over.
        for (int kind = 0; kind < 6; ++kind)
            SaveData::saveInt(SaveData::douguEffectBuyNumberKey(kind), c.buyEffects[kind]);
        EXPECT_EQ(PanCatalogue::returnSendTime("recipi0", list_), c.expected) << "level " << c.level;
    }
}

// The comparison is exact, so the expected values are float sums written out term by term; adding
// in another order or in double could differ in the last bit. The last case shows the floor: 0.2 -
// 0.05 - 150 x 0.001 comes to 0 and is raised to 0.01.
TEST_F(Catalogue, BakingRateAddsClassBakeCountAndFurnishingTermsInSinglePrecision) {
    struct Case {
        int recipe;  // its baking class
        int bakes;
        int effectSum;  // put on the counter
        float expected;
    } cases[] = {
        {1, 1, 0, 0.25f + -0.05f},
        {2, 4, 0, 0.2f + -0.05f},
        {2, 5, 0, 0.2f + -0.025f},
        {3, 10, 20, (0.175f + -0.025f) + 20 * 0.001f},  // about 0.17: a bake of 9.8 s
        {4, 20, 0, 0.15f},
        {5, 50, 0, 0.1f + 0.025f},
        {5, 100, 0, 0.1f + 0.05f},
        {0, 20, 0, 0.15f},  // classes outside 1 to 5 bake at 0.15
        {6, 20, 0, 0.15f},
        {2, 0, -150, 0.01f},  // a rate of exactly 0 would never finish
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 6; ++kind) SaveData::saveInt(SaveData::douguEffectNumberKey(kind), 0);
        SaveData::saveInt(SaveData::douguEffectNumberKey(0), c.effectSum);
        EXPECT_EQ(rateOf(c.recipe, c.bakes), c.expected) << "recipe " << c.recipe << " on bake " << c.bakes;
    }
}

TEST_F(Catalogue, WallEffectDoesNotChangeTheBakingRate) {
    const float plain = rateOf(3, 10);
    // Kind 5 is the wall and is ignored. Kind 4, the floor, adds 40 x 0.001 = 0.04, which shows
    // that the same effect does count elsewhere.
    SaveData::saveInt(SaveData::douguEffectNumberKey(5), 40);
    EXPECT_EQ(rateOf(3, 10), plain);
    SaveData::saveInt(SaveData::douguEffectNumberKey(4), 40);
    EXPECT_EQ(rateOf(3, 10), plain + 0.04f);
}

TEST_F(Catalogue, UnknownRecipeGivesNoTitleNoCountAndLogsItsName) {
    EXPECT_FALSE(PanCatalogue::returnPantitle("recipi99", list_).has_value());
    EXPECT_EQ(PanCatalogue::returnPantitle("recipi3", list_), "bread");
    // With 7 saved for recipe 0, an unknown name that fell back to number 0 would return 7 instead
    // of 0.
    SaveData::saveInt(SaveData::makePanNumsKey(0), 7);
    EXPECT_EQ(PanCatalogue::returnMakePanNums("recipi99"), 0);
    EXPECT_EQ(PanCatalogue::returnMakePanNums("recipi0"), 7);
    EXPECT_EQ(PanCatalogue::returnPanMoney("recipi99", list_), 0);
    EXPECT_EQ(PanCatalogue::returnPanImageName("recipi99", list_), "");
    bool named = false;
    for (const std::string& line : log_) named = named || line.find("recipi99") != std::string::npos;
    EXPECT_TRUE(named);
}

// Trays and walls number their pictures in item order, from items 8 and 25. Desks do not: items 4,
// 5, 6 and 7 give pictures 000, 002, 003 and 001, so an offset from the item number would pick the
// wrong desk. Oven item 9 shows the fallback to picture 000.
TEST_F(Catalogue, FurnishingPicturesFollowTheInstalledItems) {
    struct Case {
        const char* key;
        int item;
        std::string (*picture)();
        const char* expected;
    } cases[] = {
        {SaveData::kDeskFlagNum, 4, &NewMainLayer::returnDeskName, "desk-000.png"},
        {SaveData::kDeskFlagNum, 5, &NewMainLayer::returnDeskName, "desk-002.png"},
        {SaveData::kDeskFlagNum, 6, &NewMainLayer::returnDeskName, "desk-003.png"},
        {SaveData::kDeskFlagNum, 7, &NewMainLayer::returnDeskName, "desk-001.png"},
        {SaveData::kKamaFlagNum, 2, &NewMainLayer::returnKamaName, "kama-002.png"},
        {SaveData::kKamaFlagNum, 9, &NewMainLayer::returnKamaName, "kama-000.png"},  // no such oven
        {SaveData::kTroyFlagNum, 8, &NewMainLayer::returnTrayName, "NewMainLayer-tory0.png"},
        {SaveData::kTroyFlagNum, 12, &NewMainLayer::returnTrayName, "NewMainLayer-tory4.png"},
        {SaveData::kYukaFlagNum, 24, &NewMainLayer::returnYukaName, "yuka-004.png"},
        {SaveData::kKabeFlagNum, 25, &NewMainLayer::returnKabeName, "kabe-000.png"},
        {SaveData::kKabeFlagNum, 28, &NewMainLayer::returnKabeName, "kabe-003.png"},
    };
    for (const Case& c : cases) {
        SaveData::saveInt(c.key, c.item);
        EXPECT_EQ(c.picture(), c.expected) << c.key << " " << c.item;
    }
}

}  // namespace

TEST_F(Catalogue, ListIsParsedOnceAndAgainOnlyWhenItsFileChanges) {
    // Taken after SetUp's load and compared only as a difference, so parses made by earlier tests
    // do not matter.
    const int parsed = ItemCatalogue::parseCount(PanCatalogue::kShopList);
    for (int t = 0; t < NewMainLayer::kTrayCount; ++t) {
        SaveData::saveString(SaveData::makePanNameKey(t), "recipi3");
        PanCatalogue::returnMakePanTime(t);
        PanCatalogue::returnMakePanNums("recipi3");
        PanCatalogue::returnSendTime("recipi3", PanCatalogue::loadShopList());
    }
    EXPECT_EQ(ItemCatalogue::parseCount(PanCatalogue::kShopList), parsed) << "every use reads the one copy";
    EXPECT_FALSE(PanCatalogue::loadShopList().recipe(7));

    // The temporary stream closes at the end of this statement, so the whole list is on disk
    // before the next load. Recipe 0 is left out so that a merge of old and new entries would
    // show.
    std::ofstream(dir_ / PanCatalogue::kShopList) << recipeList({{3, 3, 10, 60}, {7, 2, 5, 90}});
    EXPECT_EQ(PanCatalogue::returnSendTime("recipi7", PanCatalogue::loadShopList()), 90);
    EXPECT_EQ(ItemCatalogue::parseCount(PanCatalogue::kShopList), parsed + 1);
    EXPECT_FALSE(PanCatalogue::loadShopList().recipe(0)) << "the new list replaced the old one";
}

TEST_F(Catalogue, BadEntryIsReportedOnceWithItsFileAndKey) {
    std::string list = recipeList({{1, 1, 3, 60}});
    // The 19 characters are the length of the searched text. Its first match is the reputation,
    // because no earlier field of this recipe holds 60.
    list.replace(list.find("<string>60</string>"), 19, "<string>slow</string>");
    // The second pass adds one trailing space, so the file changes while the bad entry stays the
    // same. The price is still read as 20 both times: one bad field does not lose the recipe.
    for (int i = 0; i < 2; ++i) {
        // The same bad entry in a list written again.
        std::ofstream(dir_ / PanCatalogue::kShopList) << list << std::string(static_cast<size_t>(i), ' ');
        EXPECT_EQ(PanCatalogue::returnPanMoney("recipi1", PanCatalogue::loadShopList()), 20);
    }
    int lines = 0;
    // Each comparison adds 0 or 1, so lines counts the matching messages; a second report of the
    // same entry would make it 2.
    for (const std::string& line : log_)
        lines +=
            line.find("shop.plist: recipi1 field \"reputation\" is not a whole number") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
