#pragma once
// What the bread cards share: the grade of a recipe (card colour, grade mark and its glint), the popularity
// stars, the dimming behind a card, and the card of one recipe.
#include <optional>
#include <string>
#include <string_view>

#include "AnimationSprite.h"
#include "ItemCatalogue.h"
#include "Screen.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace RecipeCardParts {

inline constexpr const char* kFontName = Screen::kFontName;
// The atlas holding the grade marks, stars, arrows, bread pictures and dialog buttons.
inline constexpr const char* kAnimeAtlas = "anime-sprites.plist";

// The dimming behind a card: black, leaving the information bar (the top 110 points) bright.
inline constexpr engine::Color4B kDimColour{0, 0, 0, 186};
inline constexpr float kDimTopGap = 110;
inline constexpr int kDimZOrder = -1;
// Texts that shrink to fit their box stop at this size.
inline constexpr float kSmallestTextSize = 9;
// A card's own texts, the space between its marks (stars, clocks, arrows) and the z-order of its parts.
inline constexpr float kCardTextSize = 18;
inline constexpr float kMarkSpacing = 25;
inline constexpr int kCardChildZ = 10;

// A recipe's grade by its "rank" 1 (C) to 5 (SS).
struct Grade {
    const char* cardImage;
    const char* markFrame;
    // The glint's frame pattern, or null for a mark that stands still.
    const char* markPattern;
};
// The grade of a rank, or null outside 1 to 5 (logged once with the rank).
const Grade* gradeOfRank(int rank);

// Stars of a recipe by its "reputation" (smaller is more popular): 1 to 5.
int starsForReputation(int reputation);

// The grade mark of a rank, glinting for S and SS; null for a rank without a grade.
engine::Ptr<AnimationSprite> makeGradeMark(int rank);
// One popularity star with its twinkle.
engine::Ptr<AnimationSprite> makeStar();
// A sprite resting on restFrame that repeats forever: pause, then the frames of pattern 0 to count - 1.
engine::Ptr<AnimationSprite> makeLoopingSprite(const char* restFrame, const char* pattern, int count,
                                               float frameDelay, float pause);

// The dimming colour layer for a window of this size.
engine::Ptr<engine::LayerColor> makeDimmer();

// A text in the game's font; the default colour stays white.
engine::Ptr<engine::Label> makeText(const std::string& text, float size, engine::Vec2 anchor = {0.5f, 0.5f},
                                    engine::Size box = {},
                                    engine::TextAlignment alignment = engine::TextAlignment::Center);

// "%i"-style formatting of one int into a pattern with a single "%i".
std::string formatInt(std::string_view pattern, int value);

// Where a recipe card puts the parts that differ between the bake card and the detail card, as fractions
// of the card; bakeCount, when given, adds the "made so far" row.
struct RecipeCardLayout {
    engine::Vec2 bread;
    engine::Vec2 price;
    std::optional<int> bakeCount;
};
// The grade background with the bread, grade mark, description, price, stars and clocks of a recipe.
engine::Ptr<engine::Sprite> makeRecipeCard(const ItemCatalogue::Recipe& recipe,
                                           const RecipeCardLayout& layout);

}  // namespace RecipeCardParts
