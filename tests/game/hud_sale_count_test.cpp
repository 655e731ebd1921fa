// What the bar shows, frame by frame in the dumped scene tree, while the floor pays the sales made while the
// player was away: the money label counts up from the money held (the last 50 units of a big sale, all of a
// small one) and ends on the saved money; the experience text counts point by point, back to 0 only at a
// level-up.
#include <sstream>

#include "floor_fixture.h"

namespace {

struct SaleCase {
    const char* name;
    int amount;
    int exp;
    bool levelUp;  // the experience fills the level as the money counts
};

constexpr int kHeld = 220;
// Experience needed at level 1.
constexpr int kNeed = 40;

// The value of "key": "..." on a dumped node's line, or "<none>".
std::string field(const std::string& line, const std::string& key) {
    const std::string opening = "\"" + key + "\": \"";
    const size_t at = line.find(opening);
    if (at == std::string::npos) return "<none>";
    const size_t from = at + opening.size();
    return line.substr(from, line.find('"', from) - from);
}

// The text of the first label in the dump whose line holds where.
std::string labelText(const std::string& tree, const std::string& where) {
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"class\": \"Label\"") != std::string::npos && line.find(where) != std::string::npos)
            return field(line, "text");
    return "<none>";
}

// Where the label showing text stands ("x": …, "y": …,), so the same label is found when it shows another.
std::string placeOfLabelShowing(const std::string& tree, const std::string& shown) {
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"class\": \"Label\"") == std::string::npos || field(line, "text") != shown) continue;
        const size_t from = line.find("\"x\": ");
        const size_t box = line.find("\"box\": ");
        if (from != std::string::npos && box != std::string::npos) return line.substr(from, box - from);
    }
    ADD_FAILURE() << "no label shows " << shown;
    return "<nowhere>";
}

class SaleCount : public FloorScenario, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(SaleCount, NeverShowsLessThanWasHeld) {
    const SaleCase& c = GetParam();
    const int heldExp = c.levelUp ? kNeed - 1 : 3;
    relaunchPlayer([&] {
        SaveData::saveInt(SaveData::kMoney, kHeld);
        SaveData::saveInt(SaveData::kLevel, 1);
        SaveData::saveInt(SaveData::kExp, heldExp);
        SaveData::saveInt(SaveData::kPendingSaleMoney, c.amount);
        SaveData::saveInt(SaveData::kPendingSaleExp, c.exp);
    });
    const std::string moneySlot = placeOfLabelShowing(session_->dumpTree(), std::to_string(kHeld));
    const std::string expText = "\"tag\": " + std::to_string(InfomationLayer::kExpTextTag) + ",";
    const std::string levelText = "\"tag\": " + std::to_string(InfomationLayer::kLevelLabelTag) + ",";
    ASSERT_TRUE(waitFor([&] { return money() != kHeld || NewMainLayer::pendingExp() == 0; }, 5))
        << "the payout comes";
    EXPECT_EQ(money(), kHeld + c.amount) << "saved as the count starts";

    std::vector<int> moneyShown{kHeld};
    std::vector<int> expShown{heldExp};
    for (int frame = 0; frame < 4 * 60; ++frame) {
        const std::string tree = session_->dumpTree();
        const int shown = std::stoi(labelText(tree, moneySlot));
        if (shown != moneyShown.back()) moneyShown.push_back(shown);
        const std::string exp = labelText(tree, expText);
        const int points = std::stoi(exp.substr(0, exp.find('/')));
        if (points != expShown.back()) expShown.push_back(points);
        session_->frames(1);
    }

    std::vector<int> expected{kHeld};
    for (int v = kHeld + c.amount - std::min(c.amount, 50) + 1; v <= kHeld + c.amount; ++v)
        expected.push_back(v);
    EXPECT_EQ(moneyShown, expected) << "one value a step, from the money held up to the saved money";

    for (size_t i = 1; i < expShown.size(); ++i) {
        const int from = expShown[i - 1], to = expShown[i];
        EXPECT_TRUE(to == from + 1 || (to == 0 && from + 1 == kNeed))
            << "experience shown went from " << from << " to " << to;
    }
    EXPECT_EQ(labelText(session_->dumpTree(), levelText), c.levelUp ? "2" : "1");
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), c.levelUp ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, SaleCount,
    ::testing::Values(SaleCase{"NothingButExperience", 0, 5, false}, SaleCase{"One", 1, 1, false},
                      SaleCase{"Twenty", 20, 5, false}, SaleCase{"FortyNine", 49, 5, false},
                      SaleCase{"Fifty", 50, 5, false}, SaleCase{"Sixty", 60, 5, false},
                      SaleCase{"TwoHundred", 200, 5, false}, SaleCase{"TwentyAtALevelUp", 20, 3, true},
                      SaleCase{"SixtyAtALevelUp", 60, 3, true},
                      SaleCase{"TwoHundredAtALevelUp", 200, 3, true}),
    [](const ::testing::TestParamInfo<SaleCase>& p) { return std::string(p.param.name); });

}  // namespace
