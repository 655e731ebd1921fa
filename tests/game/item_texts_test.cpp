// The item lists' names and descriptions follow the player's language; an entry without its English twin
// shows the Japanese text and says so once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemTexts.h"
#include "Localize.h"
#include "engine/assets/Plist.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

namespace {

// Collects every log line of a test, so that the tests can check both the text shown and how often
// a missing translation is reported.
class ItemTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
    }
    // The sink holds a pointer to this fixture, so it has to be replaced before the fixture goes;
    // a later log line would otherwise be written into a destroyed list.
    void TearDown() override {
        engine::setLogSink({});
        Localize::reset();
    }
    // The override comes first and the reset second, so that the next lookup works from the new
    // language and not from one settled earlier.
    static void speak(const char* language) {
        engine::DeviceInfo::setLanguageOverride(language);
        Localize::reset();
    }
    // Wraps the entries in a property list's outer dict, so they must be complete pairs of key and
    // value.
    static engine::PlistValue list(const std::string& entries) {
        return engine::parsePlist("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries +
                                  "</dict></plist>")
            .value();
    }
    // Counts lines, not occurrences: a line holding the text twice still adds one.
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : log_) n += line.find(text) != std::string::npos;
        return n;
    }
    engine::DeviceInfo::Scope device_;
    std::vector<std::string> log_;
};

TEST_F(ItemTextsTest, EachListShowsTheLanguagePlayedAndFallsBackToJapaneseWithOneLine) {
    // The gaps are deliberate: recipi3 has no infoEn at all, while recipi4 has a titleEn that is
    // empty. Both must count as missing.
    const engine::PlistValue recipes = list(
        "<key>recipi3</key><dict><key>title</key><string>クリームパン</string>"
        "<key>titleEn</key><string>Cream Bun</string><key>info</key><string>とろり</string></dict>"
        "<key>recipi4</key><dict><key>title</key><string>メロンパン</string>"
        "<key>titleEn</key><string></string></dict>");
    const engine::PlistValue kagu = list(
        "<key>kagu5</key><dict><key>title</key><string>ガラスのショーケース</string>"
        "<key>titleEn</key><string>Glass Showcase</string></dict>");
    const engine::PlistValue spots = list(
        "<key>shop2</key><dict><key>name</key><string>公園通り店</string><key>nameEn</key>"
        "<string>Park Avenue</string><key>name2</key><string>空き地</string></dict>");

    // The text is looked up while the list is being built, under the language set just before it,
    // and only compared later. The language field merely labels a failure, so moving a speak call
    // past its list would change the results.
    struct Case {
        const char* language;
        std::string shown;
        std::string expected;
    };
    speak("ja");
    const std::vector<Case> japanese = {
        {"ja", ItemTexts::recipeText(recipes, 3, ItemTexts::kRecipeTitle), "クリームパン"},
        {"ja", ItemTexts::kaguText(kagu, 5, ItemTexts::kKaguTitle), "ガラスのショーケース"},
        {"ja", ItemTexts::spotText(spots, 2, ItemTexts::kSpotName), "公園通り店"},
    };
    // Has to come before the switch to English, whose lookups add lines to the same log.
    EXPECT_TRUE(log_.empty()) << "Japanese play never asks for the English keys";
    speak("en");
    const std::vector<Case> english = {
        {"en", ItemTexts::recipeText(recipes, 3, ItemTexts::kRecipeTitle), "Cream Bun"},
        {"en", ItemTexts::recipeText(recipes, "recipi3", ItemTexts::kRecipeTitle), "Cream Bun"},
        {"en", ItemTexts::kaguText(kagu, 5, ItemTexts::kKaguTitle), "Glass Showcase"},
        {"en", ItemTexts::spotText(spots, 2, ItemTexts::kSpotName), "Park Avenue"},
        // No English twin, or an empty one: the Japanese text.
        {"en", ItemTexts::recipeText(recipes, 3, ItemTexts::kRecipeInfo), "とろり"},
        {"en", ItemTexts::recipeText(recipes, 4, ItemTexts::kRecipeTitle), "メロンパン"},
        {"en", ItemTexts::spotText(spots, 2, ItemTexts::kSpotEmptyName), "空き地"},
        // No entry at all: nothing to show.
        {"en", ItemTexts::kaguText(kagu, 6, ItemTexts::kKaguTitle), ""},
    };
    for (const auto& cases : {japanese, english})
        for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected) << c.language;

    // Asks a second time for a text already reported as missing; the count of 1 below shows that
    // the repeat adds no line.
    ItemTexts::recipeText(recipes, 3, ItemTexts::kRecipeInfo);
    EXPECT_EQ(logged("shop.plist: recipi3 has no \"infoEn\""), 1) << "one line however often it is shown";
    EXPECT_EQ(logged("shop.plist: recipi4 has no \"titleEn\""), 1);
    EXPECT_EQ(logged("buttleList.plist: shop2 has no \"name2En\""), 1);
    EXPECT_EQ(logged("kagu.plist: kagu6 has no entry"), 1);
    // The four lines are the three missing English texts and the missing kagu6. The total also
    // shows that lookups which found their English text logged nothing.
    EXPECT_EQ(log_.size(), 4u);
}

}  // namespace
