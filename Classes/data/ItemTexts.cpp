/*
 * Chooses between the Japanese and English text of an item, for two kinds of source. The lookups
 * on a parsed list build or take an entry key and end in entryText, while those on a catalogue
 * record pass both of its texts to shown. Either way the language is asked again at each lookup,
 * and a missing English text falls back to the Japanese one with a warning.
 */
#include "ItemTexts.h"

#include "Localize.h"
#include "engine/core/Log.h"

namespace {

// Spelled the same as the prefixes in ItemCatalogue.h; if one changes without the other, lookups
// by number miss their entries.
constexpr const char* kRecipeEntry = "recipi";
constexpr const char* kKaguEntry = "kagu";
constexpr const char* kSpotEntry = "shop";

std::string entryKey(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// The result of find goes on unchecked because entryText turns a null entry into a warning and
// empty text.
std::string lookUp(const engine::PlistValue& list, std::string_view listName, std::string_view key,
                   ItemTexts::Field field) {
    return ItemTexts::entryText(list.find(key), listName, key, field);
}

}  // namespace

bool ItemTexts::japanesePlay() {
    return Localize::japaneseDevice();
}

std::string ItemTexts::entryText(const engine::PlistValue* entry, std::string_view listName,
                                 std::string_view entryKey, Field field) {
    const std::string where = std::string(listName) + ": " + std::string(entryKey);
    if (!entry) {
        engine::logWarningOnce(where + " has no entry");
        return {};
    }
    if (!japanesePlay()) {
        const engine::PlistValue* english = entry->find(field.english);
        // An empty English text counts as missing. Control then falls through to the Japanese
        // lookup, so an entry with neither field logs two warnings.
        if (english && !english->text.empty()) return english->text;
        engine::logWarningOnce(where + " has no \"" + field.english + "\"; showing \"" + field.japanese +
                               "\"");
    }
    const engine::PlistValue* japanese = entry->find(field.japanese);
    if (!japanese) {
        engine::logWarningOnce(where + " has no \"" + field.japanese + "\"");
        return {};
    }
    // Only an absent field is reported; one that is present but empty is returned silently.
    return japanese->text;
}

std::string ItemTexts::recipeText(const engine::PlistValue& list, int recipe, Field field) {
    return lookUp(list, kRecipeList, entryKey(kRecipeEntry, recipe), field);
}

std::string ItemTexts::recipeText(const engine::PlistValue& list, std::string_view key, Field field) {
    return lookUp(list, kRecipeList, key, field);
}

std::string ItemTexts::kaguText(const engine::PlistValue& list, int item, Field field) {
    return lookUp(list, kKaguList, entryKey(kKaguEntry, item), field);
}

std::string ItemTexts::spotText(const engine::PlistValue& list, int spot, Field field) {
    return lookUp(list, kSpotList, entryKey(kSpotEntry, spot), field);
}

std::string ItemTexts::shown(const std::string& japanese, const std::string& english,
                             std::string_view listName, std::string_view entryKey, Field field) {
    // A record holds plain strings, so a missing English field and an empty one look the same
    // here. Japanese play returns its text even when that is empty.
    if (japanesePlay() || !english.empty()) return japanesePlay() ? japanese : english;
    engine::logWarningOnce(std::string(listName) + ": " + std::string(entryKey) + " has no \"" +
                           field.english + "\"; showing \"" + field.japanese + "\"");
    return japanese;
}

std::string ItemTexts::title(const ItemCatalogue::Recipe& r) {
    // Without this check, an absent record's empty texts would log a missing English title for an
    // entry that does not exist.
    if (!r.present) return {};
    return shown(r.title, r.titleEn, kRecipeList, ItemCatalogue::recipeKey(r.number), kRecipeTitle);
}

std::string ItemTexts::info(const ItemCatalogue::Recipe& r) {
    if (!r.present) return {};
    return shown(r.info, r.infoEn, kRecipeList, ItemCatalogue::recipeKey(r.number), kRecipeInfo);
}

std::string ItemTexts::title(const ItemCatalogue::Furnishing& f) {
    if (!f.present) return {};
    return shown(f.title, f.titleEn, kKaguList, ItemCatalogue::furnishingKey(f.number), kKaguTitle);
}

std::string ItemTexts::info(const ItemCatalogue::Furnishing& f) {
    if (!f.present) return {};
    return shown(f.info, f.infoEn, kKaguList, ItemCatalogue::furnishingKey(f.number), kKaguInfo);
}

std::string ItemTexts::name(const ItemCatalogue::Spot& s, int level) {
    if (!s.present) return {};
    // Any level other than 0, negative ones included, gives the store's name.
    if (level == 0)
        return shown(s.emptyName, s.emptyNameEn, kSpotList, ItemCatalogue::spotKey(s.number), kSpotEmptyName);
    return shown(s.name, s.nameEn, kSpotList, ItemCatalogue::spotKey(s.number), kSpotName);
}
