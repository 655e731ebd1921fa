#pragma once
// The three item lists the game ships (recipes, furnishings, expansion spots), read into plain records.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct PlistValue;
}

namespace balance {

constexpr int kRecipeCount = 120;
constexpr int kFurnishingCount = 29;
constexpr int kSpotCount = 32;
constexpr int kSpotMaxLevel = 3;
constexpr int kFurnishingKinds = 6;
constexpr int kWallKind = 5;

inline constexpr std::string_view kRecipeFile = "shop.plist";
inline constexpr std::string_view kFurnishingFile = "kagu.plist";
inline constexpr std::string_view kSpotFile = "buttleList.plist";

struct Recipe {
    int number = 0;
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

// What one expansion step pays: experience points, or a recipe (recipe 0 is read as no reward, like the
// game).
struct Reward {
    int experience = 0;
    int recipe = 0;
};

struct Spot {
    int number = 0;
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
};

// Reads an expansion reward the way the game does: "recipi" and a number gives that recipe, other text
// its leading integer as experience.
Reward parseReward(std::string_view text);

// Builds the records from parsed lists; every missing entry or field and every field that should be a whole
// number but is not is added to `problems` as "file: entry field ...".
Catalogue readCatalogue(const engine::PlistValue& recipes, const engine::PlistValue& furnishings,
                        const engine::PlistValue& spots, std::vector<std::string>& problems);

// Loads the three lists from an asset folder; nullopt when a file cannot be read or parsed (named in
// `problems`), otherwise the records with any entry problems listed.
std::optional<Catalogue> loadCatalogue(const std::filesystem::path& assetDir,
                                       std::vector<std::string>& problems);

}  // namespace balance
