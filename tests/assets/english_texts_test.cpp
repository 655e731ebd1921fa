// Every name and description of the item lists has its English twin, so English play never shows Japanese.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ShippedData.h"

namespace {

using datatest::shipped;

// Kana, CJK ideographs, CJK punctuation and full-width forms: three-byte UTF-8 from U+3000 to U+9FFF
// (lead bytes E3 to E9) and U+FF00 to U+FFEF (EF BC to EF BF).
bool holdsJapanese(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0xE3 && byte <= 0xE9) return true;
        if (byte == 0xEF && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xBC)
            return true;
    }
    return false;
}

struct EnglishText {
    std::string where;
    std::string text;
    bool mustBeUnique;
};

std::vector<EnglishText> everyEnglishText() {
    std::vector<EnglishText> all;
    const balance::Catalogue& c = shipped().catalogue;
    for (const auto& r : c.recipes) {
        all.push_back({"shop.plist recipi" + std::to_string(r.number) + " titleEn", r.titleEn, true});
        all.push_back({"shop.plist recipi" + std::to_string(r.number) + " infoEn", r.infoEn, false});
    }
    for (const auto& f : c.furnishings) {
        all.push_back({"kagu.plist kagu" + std::to_string(f.number) + " titleEn", f.titleEn, true});
        all.push_back({"kagu.plist kagu" + std::to_string(f.number) + " infoEn", f.infoEn, false});
    }
    for (const auto& s : c.spots) {
        all.push_back({"buttleList.plist shop" + std::to_string(s.number) + " name2En", s.emptyNameEn, true});
        all.push_back({"buttleList.plist shop" + std::to_string(s.number) + " nameEn", s.nameEn, true});
    }
    return all;
}

TEST(EnglishItemTexts, EveryEntryHasAnEnglishNameAndDescriptionInLatinLetters) {
    ASSERT_TRUE(shipped().loaded) << datatest::joinLines(shipped().problems);
    const std::vector<EnglishText> all = everyEnglishText();
    ASSERT_EQ(all.size(), (120u + 29u + 32u) * 2);
    // Names are unique within their field; a spot may keep one name before and after its store opens.
    std::set<std::pair<std::string, std::string>> names;
    for (const EnglishText& e : all) {
        EXPECT_FALSE(e.text.empty()) << e.where << " is missing";
        EXPECT_FALSE(holdsJapanese(e.text)) << e.where << " is not English: " << e.text;
        const std::string field = e.where.substr(e.where.rfind(' ') + 1);
        if (e.mustBeUnique) {
            EXPECT_TRUE(names.emplace(field, e.text).second) << e.where << " repeats " << e.text;
        }
    }
}

}  // namespace
