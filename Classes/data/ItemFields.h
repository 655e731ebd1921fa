#pragma once
// The text fields of the item lists: each keeps its Japanese text under the original key and an English
// twin beside it ("title" / "titleEn"). The catalogue reads both into its records; ItemTexts chooses one.
struct ItemField {
    const char* japanese;
    const char* english;
};

namespace ItemFields {
inline constexpr ItemField kRecipeTitle{"title", "titleEn"};
inline constexpr ItemField kRecipeInfo{"info", "infoEn"};
inline constexpr ItemField kKaguTitle{"title", "titleEn"};
inline constexpr ItemField kKaguInfo{"info", "infoEn"};
// A spot's name once it has a store, and while it is still empty.
inline constexpr ItemField kSpotName{"name", "nameEn"};
inline constexpr ItemField kSpotEmptyName{"name2", "name2En"};
}  // namespace ItemFields
