/*
 * Turns three property lists, of recipes, furnishings and spots, into vectors in which a record's
 * position is its number, and answers lookups by number or recipe key. An EntryReader pulls the
 * fields out of one entry; a missing or malformed field becomes a fallback value plus a line in
 * the problems list, so one bad field does not stop the reading. loadCatalogue reads from a given
 * folder and hands the problems back. shared keeps one catalogue for the process and parses a list
 * again when its file's stamp has changed, so pointers into a list hold just until that list is
 * replaced.
 */
#include "ItemCatalogue.h"

#include <charconv>
#include <system_error>

#include "ItemFields.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/core/Log.h"

namespace ItemCatalogue {
namespace {

// Reads the fields of one list entry, noting each problem with the file and entry it belongs to.
class EntryReader {
  public:
    // The reader keeps a view of file, a reference to problems and a pointer into list, so all
    // three must outlive it.
    EntryReader(std::string_view file, const engine::PlistValue& list, std::string entry,
                std::vector<std::string>& problems)
        : file_(file), entry_(std::move(entry)), problems_(problems) {
        // Uses the member entry_, since the parameter entry has already been moved from.
        record_ = list.find(entry_);
        if (!record_ || record_->kind != engine::PlistValue::Kind::Dictionary) {
            note("has no entry");
            // An entry of the wrong kind is treated like an absent one, so later reads need to
            // test for null alone.
            record_ = nullptr;
        }
    }

    bool present() const { return record_ != nullptr; }

    // A missing field and an empty one both give an empty string; the missing one is also noted.
    std::string text(std::string_view field) {
        const engine::PlistValue* value = scalar(field);
        return value ? value->text : std::string();
    }

    // A whole number; text that is not one is noted and read as far as it goes.
    int number(std::string_view field) {
        const engine::PlistValue* value = scalar(field);
        if (!value) return 0;
        int result = 0;
        const std::string& t = value->text;
        // This parse serves just to judge the text. "12x" stops at the x, so end falls short and
        // the field is noted; a leading space or plus sign, or a number too large for an int, is
        // an error and noted too.
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
        if (t.empty() || error != std::errc() || end != t.data() + t.size())
            note("field \"" + std::string(field) + "\" is not a whole number: \"" + t + "\"");
        return value->intValue();
    }

    void note(const std::string& what) {
        problems_.push_back(std::string(file_) + ": " + entry_ + " " + what);
    }

  private:
    const engine::PlistValue* scalar(std::string_view field) {
        // The constructor has already noted the absent entry, so its fields add no notes of their
        // own.
        if (!record_) return nullptr;
        const engine::PlistValue* value = record_->find(field);
        // An array or dictionary has no single text to give, so it counts as a missing field.
        if (!value || value->kind == engine::PlistValue::Kind::Array ||
            value->kind == engine::PlistValue::Kind::Dictionary) {
            note("has no field \"" + std::string(field) + "\"");
            return nullptr;
        }
        return value;
    }

    std::string_view file_;
    std::string entry_;
    std::vector<std::string>& problems_;
    const engine::PlistValue* record_ = nullptr;
};

// The entry gives its own number as "flag"; a different one is noted.
int readFlag(EntryReader& entry, int n) {
    // A missing flag reads as 0, so entry 5 without one gets two notes: no such field, and flag 0
    // where 5 was expected. The value read is returned even when it differs.
    const int flag = entry.number("flag");
    if (flag != n) entry.note("has flag " + std::to_string(flag) + ", expected " + std::to_string(n));
    return flag;
}

// The fields of a record by their keys in the list.
template <class Record>
struct TextField {
    const char* key;
    // A pointer to member lets one loop fill any record type: record.*field.member picks the
    // string to set.
    std::string Record::*member;
};
template <class Record>
struct NumberField {
    const char* key;
    int Record::*member;
};

// A text field is read only if it has a row here; the Japanese and English texts are separate keys
// filling separate members.
constexpr TextField<Recipe> kRecipeTexts[] = {
    {"image", &Recipe::image},
    {ItemFields::kRecipeTitle.japanese, &Recipe::title},
    {ItemFields::kRecipeInfo.japanese, &Recipe::info},
    {ItemFields::kRecipeTitle.english, &Recipe::titleEn},
    {ItemFields::kRecipeInfo.english, &Recipe::infoEn},
};
// Key and member can differ: "time" fills timeClass and "recipiMoney" fills price, while "money"
// fills money.
constexpr NumberField<Recipe> kRecipeNumbers[] = {
    {"time", &Recipe::timeClass},        {"money", &Recipe::money},       {"exp", &Recipe::experience},
    {"reputation", &Recipe::reputation}, {"recipiMoney", &Recipe::price}, {"rank", &Recipe::rank},
};
constexpr TextField<Furnishing> kFurnishingTexts[] = {
    {ItemFields::kKaguTitle.japanese, &Furnishing::title},
    {"image", &Furnishing::image},
    {ItemFields::kKaguInfo.japanese, &Furnishing::info},
    {ItemFields::kKaguTitle.english, &Furnishing::titleEn},
    {ItemFields::kKaguInfo.english, &Furnishing::infoEn},
};
constexpr NumberField<Furnishing> kFurnishingNumbers[] = {
    {"type", &Furnishing::kind},
    {"money", &Furnishing::money},
    {"time", &Furnishing::time},
    {"popularity", &Furnishing::popularity},
};

// A recipe or furnishing: its number, its own number ("flag") and the fields of the tables.
template <class Record, size_t Texts, size_t Numbers>
Record readNumberedEntry(std::string_view file, const engine::PlistValue& list, std::string key, int n,
                         const TextField<Record> (&texts)[Texts],
                         const NumberField<Record> (&numbers)[Numbers], std::vector<std::string>& problems) {
    EntryReader entry(file, list, std::move(key), problems);
    Record record;
    record.number = n;
    record.present = entry.present();
    // An absent entry still returns a record with its number, so it can hold its place in the
    // list.
    if (!record.present) return record;
    record.flag = readFlag(entry, n);
    for (const TextField<Record>& field : texts) record.*field.member = entry.text(field.key);
    for (const NumberField<Record>& field : numbers) record.*field.member = entry.number(field.key);
    return record;
}

Recipe readRecipe(const engine::PlistValue& list, int n, std::vector<std::string>& problems) {
    return readNumberedEntry(kRecipeFile, list, recipeKey(n), n, kRecipeTexts, kRecipeNumbers, problems);
}

Furnishing readFurnishing(const engine::PlistValue& list, int n, std::vector<std::string>& problems) {
    return readNumberedEntry(kFurnishingFile, list, furnishingKey(n), n, kFurnishingTexts, kFurnishingNumbers,
                             problems);
}

Spot readSpot(const engine::PlistValue& list, int n, std::vector<std::string>& problems) {
    EntryReader entry(kSpotFile, list, spotKey(n), problems);
    Spot s;
    s.number = n;
    s.present = entry.present();
    if (!s.present) return s;
    s.emptyName = entry.text(ItemFields::kSpotEmptyName.japanese);
    s.name = entry.text(ItemFields::kSpotName.japanese);
    s.emptyNameEn = entry.text(ItemFields::kSpotEmptyName.english);
    s.nameEn = entry.text(ItemFields::kSpotName.english);
    s.money = entry.number("money");
    // Levels count from 0, so the first reward is read from "houshu0" and the last from
    // kSpotMaxLevel - 1.
    for (int level = 0; level < kSpotMaxLevel; ++level) {
        const std::string field = "houshu" + std::to_string(level);
        const std::string text = entry.text(field);
        // The text must be longer than the prefix: a bare prefix is taken as experience, fails the
        // number check below and is noted.
        const bool recipe = text.size() > kRecipePrefix.size() && text.starts_with(kRecipePrefix);
        const std::string_view digits = recipe ? std::string_view(text).substr(kRecipePrefix.size()) : text;
        int value = 0;
        // Splits the text the same way as parseReward, but to find faults in it; value is dropped.
        // The two must change together, or the notes would no longer match the rewards stored.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            entry.note("field \"" + field + "\" is neither experience nor a recipe: \"" + text + "\"");
        s.rewards[static_cast<size_t>(level)] = parseReward(text);
    }
    return s;
}

template <class Record>
const Record* byNumber(const std::vector<Record>& records, int number) {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index. A
    // list not yet read is empty, so any number gives null.
    if (number < 0 || number >= static_cast<int>(records.size())) return nullptr;
    const Record& record = records[static_cast<size_t>(number)];
    return record.present ? &record : nullptr;
}

// One list file as last parsed: where it was found and what it looked like then.
struct FileStamp {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const char* file) {
    FileStamp stamp;
    stamp.path = engine::FileUtils::fullPathForFilename(file);
    // A file that was not found has a stamp with an empty path and zero size and time, so two
    // failed searches compare equal.
    if (stamp.path.empty()) return stamp;
    std::error_code error;
    stamp.size = std::filesystem::file_size(stamp.path, error);
    // On failure file_size returns the largest possible value; 0 keeps the stamp at its default.
    if (error) stamp.size = 0;
    stamp.changed = std::filesystem::last_write_time(stamp.path, error);
    if (error) stamp.changed = {};
    return stamp;
}

struct SharedList {
    const char* file;
    // Empty until the first look, which differs from a stamp with an empty path: looked for and
    // not found.
    std::optional<FileStamp> stamp;
    // Counts attempts, including those where the file was missing or unreadable.
    int parses = 0;
};

struct SharedCatalogue {
    Catalogue catalogue;
    SharedList recipes{kRecipeFile, std::nullopt, 0};
    SharedList furnishings{kFurnishingFile, std::nullopt, 0};
    SharedList spots{kSpotFile, std::nullopt, 0};
};

SharedCatalogue& sharedState() {
    // Built on the first call and kept for the rest of the run.
    static SharedCatalogue state;
    return state;
}

// Parses the list again when its file is not the one last read.
template <class Records, class Read>
void refresh(SharedList& list, Records& records, Read read) {
    FileStamp stamp = stampOf(list.file);
    if (list.stamp && *list.stamp == stamp) return;
    // Stored before parsing, so a file that cannot be read is not tried again until its path, size
    // or time changes.
    list.stamp = std::move(stamp);
    ++list.parses;
    std::optional<engine::PlistValue> parsed;
    if (!list.stamp->path.empty()) parsed = engine::loadPlistFile(list.stamp->path);
    std::vector<std::string> problems;
    if (!parsed || parsed->kind != engine::PlistValue::Kind::Dictionary) {
        engine::logWarningOnce(std::string(list.file) +
                               " is missing or not a readable list; it has no entries");
        engine::PlistValue empty;
        empty.kind = engine::PlistValue::Kind::Dictionary;
        // Reading an empty dictionary yields a full-length list of absent records in place of the
        // old ones. The problems it gathers, one per entry, are dropped because the warning above
        // covers them.
        records = read(empty, problems);
        return;
    }
    records = read(*parsed, problems);
    for (const std::string& problem : problems) engine::logWarningOnce(problem);
}

}  // namespace

// The number is written without padding, which the lookup by key relies on.
std::string recipeKey(int recipe) {
    return std::string(kRecipePrefix) + std::to_string(recipe);
}

std::string furnishingKey(int item) {
    return std::string(kFurnishingPrefix) + std::to_string(item);
}

std::string spotKey(int spot) {
    return std::string(kSpotPrefix) + std::to_string(spot);
}

const Recipe* Catalogue::recipe(std::string_view key) const {
    if (!key.starts_with(kRecipePrefix)) return nullptr;
    const std::string_view digits = key.substr(kRecipePrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return nullptr;
    const Recipe* found = recipe(number);
    // Building the key again rejects other spellings of a number: the prefix with "07" parses to
    // 7, but recipeKey(7) ends in "7", so the result is null.
    return found && recipeKey(number) == key ? found : nullptr;
}

const Recipe* Catalogue::recipe(int number) const {
    return byNumber(recipes, number);
}

const Furnishing* Catalogue::furnishing(int number) const {
    return byNumber(furnishings, number);
}

const Spot* Catalogue::spot(int number) const {
    return byNumber(spots, number);
}

const Recipe& Catalogue::recipeOrBlank(int number) const {
    // One blank shared by all failed lookups; being static, it can be returned by reference.
    static const Recipe kBlank;
    if (const Recipe* found = recipe(number)) return *found;
    engine::logWarningOnce(std::string(kRecipeFile) + ": no entry " + recipeKey(number));
    return kBlank;
}

const Furnishing& Catalogue::furnishingOrBlank(int number) const {
    static const Furnishing kBlank;
    if (const Furnishing* found = furnishing(number)) return *found;
    engine::logWarningOnce(std::string(kFurnishingFile) + ": no entry " + furnishingKey(number));
    return kBlank;
}

// Sets either recipe or experience and leaves the other at its default. Digits are read as far as
// they go: "12x" gives 12, while text without leading digits, or a number too large for an int,
// leaves 0.
Reward parseReward(std::string_view text) {
    Reward reward;
    int value = 0;
    if (text.size() > kRecipePrefix.size() && text.starts_with(kRecipePrefix)) {
        const std::string_view digits = text.substr(kRecipePrefix.size());
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        reward.recipe = value;
    } else {
        std::from_chars(text.data(), text.data() + text.size(), value);
        reward.experience = value;
    }
    return reward;
}

std::vector<Recipe> readRecipes(const engine::PlistValue& list, std::vector<std::string>& problems) {
    std::vector<Recipe> recipes;
    // Pushes a record for every number, present or not, because byNumber uses the number as the
    // index.
    for (int n = 0; n < kRecipeCount; ++n) recipes.push_back(readRecipe(list, n, problems));
    return recipes;
}

std::vector<Furnishing> readFurnishings(const engine::PlistValue& list, std::vector<std::string>& problems) {
    std::vector<Furnishing> furnishings;
    for (int n = 0; n < kFurnishingCount; ++n) furnishings.push_back(readFurnishing(list, n, problems));
    return furnishings;
}

std::vector<Spot> readSpots(const engine::PlistValue& list, std::vector<std::string>& problems) {
    std::vector<Spot> spots;
    for (int n = 0; n < kSpotCount; ++n) spots.push_back(readSpot(list, n, problems));
    return spots;
}

Catalogue readCatalogue(const engine::PlistValue& recipes, const engine::PlistValue& furnishings,
                        const engine::PlistValue& spots, std::vector<std::string>& problems) {
    Catalogue c;
    c.recipes = readRecipes(recipes, problems);
    c.furnishings = readFurnishings(furnishings, problems);
    c.spots = readSpots(spots, problems);
    return c;
}

std::optional<Catalogue> loadCatalogue(const std::filesystem::path& assetDir,
                                       std::vector<std::string>& problems) {
    std::optional<engine::PlistValue> lists[3];
    const char* files[3] = {kRecipeFile, kFurnishingFile, kSpotFile};
    bool complete = true;
    // Goes on after a failure, so one call reports each unreadable file.
    for (int i = 0; i < 3; ++i) {
        const std::filesystem::path path = assetDir / files[i];
        lists[i] = engine::loadPlistFile(path.string());
        if (!lists[i] || lists[i]->kind != engine::PlistValue::Kind::Dictionary) {
            problems.push_back(path.string() + ": not a readable property-list dictionary");
            complete = false;
        }
    }
    // An unreadable file fails the whole load, whereas faults inside entries are just reported
    // beside the catalogue.
    if (!complete) return std::nullopt;
    // The indexes follow the order of files above: recipes, furnishings, spots.
    return readCatalogue(*lists[0], *lists[1], *lists[2], problems);
}

// Checks the three files on every call and refreshes them independently, so a changed recipe file
// leaves the furnishings and spots as they are.
const Catalogue& shared() {
    SharedCatalogue& state = sharedState();
    refresh(state.recipes, state.catalogue.recipes, readRecipes);
    refresh(state.furnishings, state.catalogue.furnishings, readFurnishings);
    refresh(state.spots, state.catalogue.spots, readSpots);
    return state.catalogue;
}

// Looks at the count without refreshing, so it is 0 before the first call of shared, and also for
// a name that is not one of the three files.
int parseCount(std::string_view file) {
    const SharedCatalogue& state = sharedState();
    for (const SharedList* list : {&state.recipes, &state.furnishings, &state.spots})
        if (file == list->file) return list->parses;
    return 0;
}

}  // namespace ItemCatalogue
