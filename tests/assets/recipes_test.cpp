// The recipe list shop.plist and the bread looks the art is drawn from.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "ShippedData.h"

namespace {

using balance::Recipe;
using datatest::shipped;

// Checks the 120 recipes for ranges, unique titles and prices that follow rank, then checks that
// bread_looks.txt describes the same recipes in the same order. The recipe tests use the list
// already parsed in shipped(), while readBreadLooks parses the looks here, one record a line. The
// two lists are matched by position: line i has to carry index i and the image of recipe i.
TEST(ShopList, HasEveryRecipeWithEveryFieldAsText) {
    ASSERT_TRUE(shipped().loaded) << datatest::joinLines(shipped().problems);
    EXPECT_TRUE(shipped().problems.empty()) << datatest::joinLines(shipped().problems);
    ASSERT_EQ(shipped().catalogue.recipes.size(), 120u);
}

TEST(ShopList, RecordsAreWithinTheGamesRanges) {
    for (const Recipe& r : shipped().catalogue.recipes) {
        SCOPED_TRACE("recipe " + std::to_string(r.number) + " " + r.title);
        EXPECT_GE(r.rank, 1);
        EXPECT_LE(r.rank, 5);
        EXPECT_GE(r.timeClass, 1) << "baking-time class";
        EXPECT_LE(r.timeClass, 5) << "baking-time class";
        EXPECT_GT(r.money, 0) << "sale price";
        EXPECT_GT(r.experience, 0) << "experience per sale";
        EXPECT_GT(r.price, 0) << "recipe price";
        EXPECT_FALSE(r.title.empty());
        EXPECT_FALSE(r.info.empty());
        char frame[16];
        // The number is padded to three digits, so recipe 7 must name pan007.png.
        std::snprintf(frame, sizeof frame, "pan%03d.png", r.number);
        EXPECT_EQ(r.image, frame) << "bread atlas frame";
    }
}

TEST(ShopList, TitlesAreUnique) {
    std::set<std::string> seen;
    for (const Recipe& r : shipped().catalogue.recipes)
        EXPECT_TRUE(seen.insert(r.title).second) << "recipe " << r.number << " repeats the title " << r.title;
}

// A higher rank is a dearer, better-selling bread: its recipe price and sale price are above every lower
// rank's.
TEST(ShopList, RanksRiseWithPrice) {
    const auto& recipes = shipped().catalogue.recipes;
    // Compares every pair of recipes, so the list need not be in rank order. The cheapest bread of
    // rank 3 must cost more than the dearest of rank 2, while prices within a rank are left free.
    for (const Recipe& low : recipes) {
        for (const Recipe& high : recipes) {
            if (high.rank <= low.rank) continue;
            EXPECT_GT(high.price, low.price)
                << "recipe " << high.number << " (rank " << high.rank << ") costs " << high.price
                << ", recipe " << low.number << " (rank " << low.rank << ") costs " << low.price;
            EXPECT_GT(high.money, low.money)
                << "recipe " << high.number << " (rank " << high.rank << ") sells for " << high.money
                << ", recipe " << low.number << " (rank " << low.rank << ") for " << low.money;
        }
    }
}

struct BreadLookLine {
    // Stays -1 when a line does not split into six cells. No position equals -1, so the index
    // check below stops at that line.
    int index = -1;
    std::string image, name, shape, crust, toppings;
};

std::vector<BreadLookLine> readBreadLooks() {
    // Binary mode keeps a carriage return at the end of a line; it would become part of the last
    // topping and fail the word check.
    std::ifstream in(datatest::assetDir() / "bread_looks.txt", std::ios::binary);
    std::vector<BreadLookLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, '\t')) cells.push_back(cell);
        BreadLookLine look;
        // A line that ends in a tab yields five cells, because getline gives no empty cell after
        // the last separator. A bread without toppings therefore has to say "none".
        if (cells.size() == 6) {
            look.index = std::stoi(cells[0]);
            look.image = cells[1];
            look.name = cells[2];
            look.shape = cells[3];
            look.crust = cells[4];
            look.toppings = cells[5];
        }
        // A malformed line is stored too, so the later lines keep their positions and the failure
        // names the right one.
        lines.push_back(look);
    }
    return lines;
}

TEST(BreadLooks, DescribeEveryRecipeInTheArtGeneratorsWords) {
    static const std::set<std::string> kShapes = {
        "round",    "roll",    "loaf",   "baguette", "croissant", "bun",   "twist", "ring",
        "flat",     "stick",   "braid",  "cube",     "dome",      "bear",  "melon", "curry",
        "sandwich", "pretzel", "muffin", "danish",   "cone",      "bagel", "pie"};
    static const std::set<std::string> kToppings = {
        "sesame",  "seeds", "sugar",  "icing", "glaze", "cheese", "chocolate", "cream", "fruit", "nuts",
        "sausage", "egg",   "matcha", "anko",  "score", "flour",  "corn",      "mayo",  "tuna",  "none"};
    const auto looks = readBreadLooks();
    ASSERT_EQ(looks.size(), 120u) << "one line per recipe";
    for (size_t i = 0; i < looks.size(); ++i) {
        const BreadLookLine& look = looks[i];
        SCOPED_TRACE("bread_looks.txt line " + std::to_string(i + 1));
        ASSERT_EQ(look.index, static_cast<int>(i))
            << "six tab-separated fields, index first, in recipe order";
        EXPECT_EQ(look.image, shipped().catalogue.recipes[i].image) << "the frame shop.plist names";
        EXPECT_FALSE(look.name.empty());
        EXPECT_TRUE(kShapes.count(look.shape)) << "unknown shape " << look.shape;
        // A hash and six hex digits in either case, such as #C08040. The search starts at 1 to
        // pass over the hash.
        EXPECT_TRUE(look.crust.size() == 7 && look.crust[0] == '#' &&
                    look.crust.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos)
            << "crust colour " << look.crust;
        std::stringstream words(look.toppings);
        std::string word;
        // Toppings are split at commas alone, so "egg,corn" is two known words, but "egg, corn"
        // fails on " corn" with its leading space.
        while (std::getline(words, word, ','))
            EXPECT_TRUE(kToppings.count(word)) << "unknown topping " << word;
    }
}

}  // namespace
