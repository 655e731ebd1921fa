#pragma once
// The names and descriptions of the item lists in the player's language. Each list keeps its Japanese
// texts under the original keys and an English twin beside each ("title" / "titleEn"); Japanese play shows
// the first, every other language the second. An entry without its English twin shows the Japanese text and
// logs one line naming the list, the entry and the key.
//
// Every screen that shows a recipe, furnishing or spot name goes through these lookups:
//   ItemTexts::recipeText(list, recipe, ItemTexts::kRecipeTitle)   // "shop.plist", entry "recipi%i"
//   ItemTexts::kaguText(list, item, ItemTexts::kKaguInfo)          // "kagu.plist", entry "kagu%i"
//   ItemTexts::spotText(list, spot, ItemTexts::kSpotName)          // "buttleList.plist", entry "shop%i"
#include <string>
#include <string_view>

#include "ItemCatalogue.h"
#include "ItemFields.h"
#include "engine/assets/Plist.h"

class ItemTexts {
  public:
    ItemTexts() = delete;

    // A text field of an item list: its Japanese key and the key of its English twin.
    using Field = ItemField;
    static constexpr Field kRecipeTitle = ItemFields::kRecipeTitle;
    static constexpr Field kRecipeInfo = ItemFields::kRecipeInfo;
    static constexpr Field kKaguTitle = ItemFields::kKaguTitle;
    static constexpr Field kKaguInfo = ItemFields::kKaguInfo;
    // A spot's name once it has a store, and while it is still empty.
    static constexpr Field kSpotName = ItemFields::kSpotName;
    static constexpr Field kSpotEmptyName = ItemFields::kSpotEmptyName;

    static constexpr const char* kRecipeList = ItemCatalogue::kRecipeFile;
    static constexpr const char* kKaguList = ItemCatalogue::kFurnishingFile;
    static constexpr const char* kSpotList = ItemCatalogue::kSpotFile;

    // The field of one entry of a loaded list, by entry number or by entry key ("recipi12"). A missing
    // entry or field reads as empty text, logged once.
    static std::string recipeText(const engine::PlistValue& list, int recipe, Field field);
    static std::string recipeText(const engine::PlistValue& list, std::string_view entryKey, Field field);
    static std::string kaguText(const engine::PlistValue& list, int item, Field field);
    static std::string spotText(const engine::PlistValue& list, int spot, Field field);

    // The same choice on an entry already found; listName and entryKey only name it in the log.
    static std::string entryText(const engine::PlistValue* entry, std::string_view listName,
                                 std::string_view entryKey, Field field);

    // The names and descriptions of the catalogue's records.
    static std::string title(const ItemCatalogue::Recipe& recipe);
    static std::string info(const ItemCatalogue::Recipe& recipe);
    static std::string title(const ItemCatalogue::Furnishing& item);
    static std::string info(const ItemCatalogue::Furnishing& item);
    // The lot's name while the spot has no store (level 0), the store's name after.
    static std::string name(const ItemCatalogue::Spot& spot, int level);

    // The choice between a record's two texts; listName, entryKey and field only name it in the log.
    static std::string shown(const std::string& japanese, const std::string& english,
                             std::string_view listName, std::string_view entryKey, Field field);

    // True when the player's language is Japanese, as the string tables decide it.
    static bool japanesePlay();
};
