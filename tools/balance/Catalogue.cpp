/*
 * Loads the recipe, furnishing and spot lists from property-list files into one Catalogue.
 * loadCatalogue opens the files and readCatalogue walks each list by number, using an EntryReader
 * per entry to fetch and check fields. Problems are collected as text in one shared vector instead
 * of stopping the read, so a single run reports as many as it can. A returned Catalogue may
 * therefore hold defaults where the data was bad, and the caller has to look at the problems as
 * well.
 */
#include "tools/balance/Catalogue.h"

#include <charconv>  // Required for: std::from_chars

#include "ItemTexts.h"
#include "engine/assets/Plist.h"

namespace balance {
namespace {

constexpr std::string_view kRecipeRewardPrefix = "recipi";

// Reads the fields of one list entry, noting each problem with the file and entry it belongs to.
class EntryReader {
  public:
    // Keeps a pointer into the list and a reference to the problems, so both must outlive the
    // reader. An entry that is not a dictionary counts as missing.
    EntryReader(std::string_view file, const engine::PlistValue& list, std::string entry,
                std::vector<std::string>& problems)
        : file_(file), entry_(std::move(entry)), problems_(problems) {
        record_ = list.find(entry_);
        if (!record_ || record_->kind != engine::PlistValue::Kind::Dictionary) {
            note("has no entry");
            record_ = nullptr;
        }
    }

    // Callers stop early when this is false, which leaves a missing entry with one problem instead
    // of one for each field.
    bool present() const { return record_ != nullptr; }

    std::string text(std::string_view field) {
        const engine::PlistValue* value = scalar(field);
        return value ? value->text : std::string();
    }

    // Gives 0 for a missing or malformed field, so the noted problem is the only way to tell that
    // from a real 0.
    int number(std::string_view field) {
        const engine::PlistValue* value = scalar(field);
        if (!value) return 0;
        int result = 0;
        const std::string& t = value->text;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
        // The whole text must be used up: "3.5" parses as 3 but stops at the point, so it is
        // rejected rather than cut short.
        if (t.empty() || error != std::errc() || end != t.data() + t.size()) {
            note("field \"" + std::string(field) + "\" is not a whole number: \"" + t + "\"");
            return 0;
        }
        return result;
    }

  private:
    // Shared lookup behind text and number. A missing record returns quietly because the
    // constructor has already noted it; a missing field, or one holding an array or dictionary, is
    // noted here.
    const engine::PlistValue* scalar(std::string_view field) {
        if (!record_) return nullptr;
        const engine::PlistValue* value = record_->find(field);
        if (!value || value->kind == engine::PlistValue::Kind::Array ||
            value->kind == engine::PlistValue::Kind::Dictionary) {
            note("has no field \"" + std::string(field) + "\"");
            return nullptr;
        }
        return value;
    }

    // Produces lines such as the file name followed by: recipi3 has no field "rank".
    void note(const std::string& what) {
        problems_.push_back(std::string(file_) + ": " + entry_ + " " + what);
    }

    std::string_view file_;
    std::string entry_;
    std::vector<std::string>& problems_;
    const engine::PlistValue* record_ = nullptr;
};

// A missing entry still gives a Recipe carrying its number, so the place in the catalogue is kept.
Recipe readRecipe(const engine::PlistValue& list, int n, std::vector<std::string>& problems) {
    EntryReader entry(kRecipeFile, list, "recipi" + std::to_string(n), problems);
    Recipe r;
    r.number = n;
    if (!entry.present()) return r;
    // The flag has to repeat the entry's number. A mismatch is reported and reading goes on under
    // n. If entry 5 has no flag, two problems appear: the missing field, and a flag of 0 where 5
    // was expected.
    const int flag = entry.number("flag");
    if (flag != n)
        problems.push_back(std::string(kRecipeFile) + ": recipi" + std::to_string(n) + " has flag " +
                           std::to_string(flag) + ", expected " + std::to_string(n));
    r.image = entry.text("image");
    r.title = entry.text("title");
    r.info = entry.text("info");
    r.titleEn = entry.text(ItemTexts::kRecipeTitle.english);
    r.infoEn = entry.text(ItemTexts::kRecipeInfo.english);
    r.timeClass = entry.number("time");
    r.money = entry.number("money");
    r.experience = entry.number("exp");
    r.reputation = entry.number("reputation");
    r.price = entry.number("recipiMoney");
    r.rank = entry.number("rank");
    return r;
}

Furnishing readFurnishing(const engine::PlistValue& list, int n, std::vector<std::string>& problems) {
    EntryReader entry(kFurnishingFile, list, "kagu" + std::to_string(n), problems);
    Furnishing f;
    f.number = n;
    if (!entry.present()) return f;
    // Same rule as for recipes: the flag is only checked, and the number from the key is what is
    // stored.
    const int flag = entry.number("flag");
    if (flag != n)
        problems.push_back(std::string(kFurnishingFile) + ": kagu" + std::to_string(n) + " has flag " +
                           std::to_string(flag) + ", expected " + std::to_string(n));
    f.title = entry.text("title");
    f.image = entry.text("image");
    f.info = entry.text("info");
    f.titleEn = entry.text(ItemTexts::kKaguTitle.english);
    f.infoEn = entry.text(ItemTexts::kKaguInfo.english);
    f.kind = entry.number("type");
    f.money = entry.number("money");
    f.time = entry.number("time");
    f.popularity = entry.number("popularity");
    return f;
}

// Spots have no flag check; the extra work here is one reward for each level, from houshu0
// upwards.
Spot readSpot(const engine::PlistValue& list, int n, std::vector<std::string>& problems) {
    EntryReader entry(kSpotFile, list, "shop" + std::to_string(n), problems);
    Spot s;
    s.number = n;
    if (!entry.present()) return s;
    s.emptyName = entry.text("name2");
    s.name = entry.text("name");
    s.emptyNameEn = entry.text(ItemTexts::kSpotEmptyName.english);
    s.nameEn = entry.text(ItemTexts::kSpotName.english);
    s.money = entry.number("money");
    for (int level = 0; level < kSpotMaxLevel; ++level) {
        const std::string field = "houshu" + std::to_string(level);
        const std::string text = entry.text(field);
        // The text must be longer than the prefix, so a bare "recipi" is treated as an experience
        // value, fails to parse and is reported.
        const bool recipe = text.size() > kRecipeRewardPrefix.size() && text.starts_with(kRecipeRewardPrefix);
        // The digits are a view into text, which has to stay alive until the check below is done.
        std::string_view digits = recipe ? std::string_view(text).substr(kRecipeRewardPrefix.size()) : text;
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The check is made here because parseReward has no way to report a problem. A missing
        // field arrives as empty text, so it is noted a second time by this test.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            problems.push_back(std::string(kSpotFile) + ": shop" + std::to_string(n) + " field \"" + field +
                               "\" is neither experience nor a recipe: \"" + text + "\"");
        s.rewards[level] = parseReward(text);
    }
    return s;
}

}  // namespace

// Sets one side of the reward and leaves the other at its default: "recipi12" gives recipe 12,
// "250" gives 250 experience. It is lenient about bad text: "abc" counts as 0 and "12x" as 12, so
// callers who care must check the text first, as readSpot does.
Reward parseReward(std::string_view text) {
    Reward reward;
    int value = 0;
    if (text.size() > kRecipeRewardPrefix.size() && text.starts_with(kRecipeRewardPrefix)) {
        const std::string_view digits = text.substr(kRecipeRewardPrefix.size());
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        reward.recipe = value;
    } else {
        std::from_chars(text.data(), text.data() + text.size(), value);
        reward.experience = value;
    }
    return reward;
}

Catalogue readCatalogue(const engine::PlistValue& recipes, const engine::PlistValue& furnishings,
                        const engine::PlistValue& spots, std::vector<std::string>& problems) {
    Catalogue c;
    // Entries are added in number order and none is skipped, so recipe n sits at index n; the same
    // holds for furnishings and spots.
    for (int n = 0; n < kRecipeCount; ++n) c.recipes.push_back(readRecipe(recipes, n, problems));
    for (int n = 0; n < kFurnishingCount; ++n)
        c.furnishings.push_back(readFurnishing(furnishings, n, problems));
    for (int n = 0; n < kSpotCount; ++n) c.spots.push_back(readSpot(spots, n, problems));
    return c;
}

// Returns nothing only when a file cannot be read or is not a dictionary. Faults inside entries
// still give a Catalogue.
std::optional<Catalogue> loadCatalogue(const std::filesystem::path& assetDir,
                                       std::vector<std::string>& problems) {
    std::optional<engine::PlistValue> lists[3];
    const std::string_view files[3] = {kRecipeFile, kFurnishingFile, kSpotFile};
    bool complete = true;
    // All three files are tried before giving up, so each unreadable one is named in the same run.
    for (int i = 0; i < 3; ++i) {
        const std::filesystem::path path = assetDir / files[i];
        lists[i] = engine::loadPlistFile(path.string());
        if (!lists[i] || lists[i]->kind != engine::PlistValue::Kind::Dictionary) {
            problems.push_back(path.string() + ": not a readable property-list dictionary");
            complete = false;
        }
    }
    if (!complete) return std::nullopt;
    return readCatalogue(*lists[0], *lists[1], *lists[2], problems);
}

}  // namespace balance
