#pragma once
// The three item lists the game ships (recipes "shop.plist", furnishings "kagu.plist", expansion spots
// "buttleList.plist") read into typed records. The game keeps one copy, parsed at the first use of a launch
// and again only when a list file changes; the balance tool reads the same records from an asset folder.
// Every gap or malformed field of an entry is reported once, with the file and the entry's key.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct PlistValue;
}

namespace ItemCatalogue {

inline constexpr int kRecipeCount = 120;
inline constexpr int kFurnishingCount = 29;
inline constexpr int kSpotCount = 32;
inline constexpr int kSpotMaxLevel = 3;
// Furnishing kinds: 0 counter, 1 oven, 2 tray, 3 name board, 4 floor, 5 wall.
inline constexpr int kFurnishingKinds = 6;
inline constexpr int kWallKind = 5;

inline constexpr const char* kRecipeFile = "shop.plist";
inline constexpr const char* kFurnishingFile = "kagu.plist";
inline constexpr const char* kSpotFile = "buttleList.plist";

// Entry keys: the prefix and the item's number ("recipi12", "kagu3", "shop9").
inline constexpr std::string_view kRecipePrefix = "recipi";
inline constexpr std::string_view kFurnishingPrefix = "kagu";
inline constexpr std::string_view kSpotPrefix = "shop";

std::string recipeKey(int recipe);
std::string furnishingKey(int item);
std::string spotKey(int spot);

struct Recipe {
    int number = 0;
    // False when the list has no entry for this number; every other field is then empty or 0.
    bool present = false;
    // The number the entry itself gives ("flag"); the same as number in a well-formed list.
    int flag = 0;
    std::string image;
    std::string title;
    std::string info;
    std::string titleEn;
    std::string infoEn;
    int timeClass = 0;
    int money = 0;
    int experience = 0;
    int reputation = 0;
    int price = 0;
    int rank = 0;
};

struct Furnishing {
    int number = 0;
    bool present = false;
    int flag = 0;
    std::string title;
    std::string image;
    std::string info;
    std::string titleEn;
    std::string infoEn;
    int kind = 0;
    int money = 0;
    int time = 0;
    int popularity = 0;
};

// What one expansion step pays: experience points, or a recipe (recipe 0 reads as no reward).
struct Reward {
    int experience = 0;
    int recipe = 0;
};

struct Spot {
    int number = 0;
    bool present = false;
    std::string emptyName;
    std::string name;
    std::string emptyNameEn;
    std::string nameEn;
    int money = 0;
    std::array<Reward, kSpotMaxLevel> rewards{};
};

struct Catalogue {
    std::vector<Recipe> recipes;          // indexed by recipe number
    std::vector<Furnishing> furnishings;  // indexed by item number
    std::vector<Spot> spots;              // indexed by spot number

    // The record of a recipe name ("recipi%i"), of a number, or null when the list holds no such entry.
    const Recipe* recipe(std::string_view key) const;
    const Recipe* recipe(int number) const;
    const Furnishing* furnishing(int number) const;
    const Spot* spot(int number) const;
    // The record of a number, or a blank one (logged once) when the list holds no such entry.
    const Recipe& recipeOrBlank(int number) const;
    const Furnishing& furnishingOrBlank(int number) const;
};

// Reads an expansion reward: "recipi" and a number gives that recipe, other text its leading integer as
// experience.
Reward parseReward(std::string_view text);

// Builds the records from parsed lists; every missing entry or field and every field that should be a whole
// number but is not is added to `problems` as "file: entry ...".
std::vector<Recipe> readRecipes(const engine::PlistValue& list, std::vector<std::string>& problems);
std::vector<Furnishing> readFurnishings(const engine::PlistValue& list, std::vector<std::string>& problems);
std::vector<Spot> readSpots(const engine::PlistValue& list, std::vector<std::string>& problems);
Catalogue readCatalogue(const engine::PlistValue& recipes, const engine::PlistValue& furnishings,
                        const engine::PlistValue& spots, std::vector<std::string>& problems);

// Loads the three lists from an asset folder; nullopt when a file cannot be read or parsed (named in
// `problems`), otherwise the records with any entry problems listed.
std::optional<Catalogue> loadCatalogue(const std::filesystem::path& assetDir,
                                       std::vector<std::string>& problems);

// The game's catalogue, from the lists on the asset search path. A list is parsed when first needed and
// again only when its file (path, size or time of change) differs; an unreadable list gives no entries,
// logged once, and each entry problem is logged once.
const Catalogue& shared();
// How many times the list file has been parsed in this process.
int parseCount(std::string_view file);

}  // namespace ItemCatalogue
