/*
 * Builds the recipe card and the pieces it shares with other cards. makeRecipeCard picks the
 * background by rank, then places the parts at fractions of the background's size. Grade marks and
 * stars both go through makeLoopingSprite, which gives a sprite an endless pause-and-play action.
 * A rank outside the table gives null from gradeOfRank and makeGradeMark, and the card is then
 * built without background image or mark.
 */
#include "RecipeCardParts.h"

#include <array>

#include "ItemTexts.h"
#include "Localize.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace RecipeCardParts {
namespace {

// Indexed by rank - 1, so the order of the rows matters.
constexpr std::array<Grade, 5> kGrades{{
    {"YesNoLayer-bg-green.png", "C-mark.png", nullptr},
    {"YesNoLayer-bg-blue.png", "B-mark.png", nullptr},
    {"YesNoLayer-bg-red.png", "A-mark.png", nullptr},
    {"YesNoLayer-bg-gold.png", "S-mark005.png", "S-mark00%d.png"},
    {"YesNoLayer-bg-silver.png", "SS-mark005.png", "SS-mark00%d.png"},
}};
// Numbers 0 to 5, so the resting frame 005 is also the last one played. One round takes 1.075 + 6
// x 0.075 = 1.525 seconds.
constexpr int kMarkFrames = 6;
constexpr float kMarkFrameDelay = 0.075f;
constexpr float kMarkPause = 1.075f;

constexpr const char* kStarRestFrame = "anime-shine-star006.png";
constexpr const char* kStarPattern = "anime-shine-star00%d.png";
// Seven frames and a pause of 1 second also come to 1.525 seconds, so stars and grade marks repeat
// at the same interval.
constexpr int kStarFrames = 7;
constexpr float kStarFrameDelay = 0.075f;
constexpr float kStarPause = 1;

// Lowest reputation of each star count, from one star down to four; anything lower earns five.
struct StarStep {
    int minReputation;
    int stars;
};
// Kept in descending order because the first limit reached wins: 120 gives 1 star, 119 gives 2, 61
// gives 4 and 60 gives 5.
constexpr std::array<StarStep, 4> kStarSteps{{{120, 1}, {101, 2}, {81, 3}, {61, 4}}};
constexpr int kMostStars = 5;

}  // namespace

const Grade* gradeOfRank(int rank) {
    // Checked before the cast below, where a rank of 0 would wrap to a huge index. The pointer
    // returned refers to the constant table, so the caller does not own it.
    if (rank < 1 || rank > static_cast<int>(kGrades.size())) {
        engine::logWarningOnce(std::string(ItemCatalogue::kRecipeFile) + ": a recipe has the rank " +
                               std::to_string(rank) + ", outside 1 to 5; its card has no grade");
        return nullptr;
    }
    return &kGrades[static_cast<size_t>(rank - 1)];
}

int starsForReputation(int reputation) {
    for (const StarStep& step : kStarSteps)
        if (reputation >= step.minReputation) return step.stars;
    return kMostStars;
}

engine::Ptr<AnimationSprite> makeLoopingSprite(const char* restFrame, const char* pattern, int count,
                                               float frameDelay, float pause) {
    engine::Ptr<AnimationSprite> sprite = AnimationSprite::create();
    if (!sprite) return nullptr;
    sprite->setDisplayFrameName(restFrame);
    if (pattern) {
        auto animation = AnimationSprite::getAnimation(pattern, count, frameDelay,
                                                       engine::Director::instance().spriteFrameCache());
        // The pause comes first, so a new sprite shows its rest frame before it first plays.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(pause), engine::Animate::create(animation)})));
    }
    return sprite;
}

engine::Ptr<AnimationSprite> makeGradeMark(int rank) {
    const Grade* grade = gradeOfRank(rank);
    if (!grade) return nullptr;
    return makeLoopingSprite(grade->markFrame, grade->markPattern, kMarkFrames, kMarkFrameDelay, kMarkPause);
}

engine::Ptr<AnimationSprite> makeStar() {
    return makeLoopingSprite(kStarRestFrame, kStarPattern, kStarFrames, kStarFrameDelay, kStarPause);
}

engine::Ptr<engine::LayerColor> makeDimmer() {
    const engine::Size win = engine::Director::instance().winSize();
    return engine::LayerColor::create(kDimColour, win.width, win.height - kDimTopGap);
}

engine::Ptr<engine::Label> makeText(const std::string& text, float size, engine::Vec2 anchor,
                                    engine::Size box, engine::TextAlignment alignment) {
    engine::Ptr<engine::Label> label = engine::Label::create(text, kFontName, size, box, alignment);
    if (label) label->setAnchorPoint(anchor);
    return label;
}

std::string formatInt(std::string_view pattern, int value) {
    std::string out;
    // Only the first "%i" is filled, and a pattern without one comes back unchanged: "作成個数 %i個"
    // with 12 gives "作成個数 12個".
    const size_t at = pattern.find("%i");
    if (at == std::string_view::npos) return std::string(pattern);
    out.append(pattern.substr(0, at));
    out += std::to_string(value);
    out.append(pattern.substr(at + 2));
    return out;
}

namespace {
constexpr const char* kClockImage = "YesNoLayer-bg-clock.png";
constexpr LocalizedName kBakeCountFormat{"bakecount", "作成個数 %i個"};
// The bake count's strip and the description's panel, as fractions of the card.
constexpr float kBakeCountWidth = 0.4f;
constexpr float kInfoPanelHeight = 0.44f;
constexpr engine::Size kInfoBox{200, 300};
constexpr float kBreadScale = 1.2f;

engine::Vec2 at(const engine::Node* node, engine::Vec2 fraction) {
    const engine::Size s = node->contentSize();
    return {s.width * fraction.x, s.height * fraction.y};
}

void addAt(engine::Node* card, engine::Ptr<engine::Node> child, engine::Vec2 position) {
    // A missing part, such as the grade mark of an ungraded rank, is left out and the rest of the
    // card is still built.
    if (!child) return;
    child->setPosition(position);
    card->addChild(child, kCardChildZ);
}

// The card's texts are dark on its light paper.
engine::Ptr<engine::Label> cardText(const std::string& text, engine::Vec2 anchor, engine::Size box = {},
                                    engine::TextAlignment alignment = engine::TextAlignment::Center) {
    engine::Ptr<engine::Label> label = makeText(text, kCardTextSize, anchor, box, alignment);
    label->setColor(engine::kBlack);
    return label;
}

// count marks in a row from a point of the card.
template <class MakeMark>
void addMarks(engine::Node* card, engine::Vec2 fraction, int count, MakeMark makeMark) {
    // The fraction places the first mark and the others follow 25 points apart: on a card 300
    // wide, 0.25 puts them at 75, 100, 125. A maker is passed because each place needs a node of
    // its own.
    const engine::Vec2 p = at(card, fraction);
    for (int i = 0; i < count; ++i)
        addAt(card, makeMark(), {p.x + kMarkSpacing * static_cast<float>(i), p.y});
}
}  // namespace

engine::Ptr<engine::Sprite> makeRecipeCard(const ItemCatalogue::Recipe& entry,
                                           const RecipeCardLayout& layout) {
    const int rank = entry.rank;
    const Grade* grade = gradeOfRank(rank);
    engine::Ptr<engine::Sprite> card =
        grade ? engine::Sprite::create(grade->cardImage) : engine::Sprite::create();

    engine::Ptr<engine::Sprite> bread = engine::Sprite::createWithSpriteFrameName(entry.image);
    bread->setScale(kBreadScale);
    addAt(card.get(), bread, at(card.get(), layout.bread));
    addAt(card.get(), makeGradeMark(rank), at(card.get(), {0.175f, 0.9f}));
    const engine::Size cs = card->contentSize();
    engine::Ptr<engine::Label> info =
        cardText(ItemTexts::info(entry), {0, 1}, kInfoBox, engine::TextAlignment::Left);
    // The label's box is 300 high, but the text is to use only 0.44 of the card. Hung by its top
    // edge at 0.6, it then ends at 0.16, above the bake count row at 0.095.
    info->shrinkToFit({kInfoBox.width, kInfoPanelHeight * cs.height}, kSmallestTextSize);
    addAt(card.get(), info, at(card.get(), {0.55f, 0.6f}));
    // Tests whether a count was given, not its value, so 0 still shows the row.
    if (layout.bakeCount) {
        engine::Ptr<engine::Label> count =
            cardText(formatInt(Localize::LocalizedString(kBakeCountFormat), *layout.bakeCount), {0, 0.5f});
        count->shrinkToFit({kBakeCountWidth * cs.width, 0}, kSmallestTextSize);
        addAt(card.get(), count, at(card.get(), {0.09f, 0.095f}));
    }
    addAt(card.get(), cardText(std::to_string(entry.money), {0, 0.5f}), at(card.get(), layout.price));
    addMarks(card.get(), {0.25f, 0.435f}, starsForReputation(entry.reputation), [] { return makeStar(); });
    // timeClass is itself the number of clocks; 0 draws none.
    addMarks(card.get(), {0.25f, 0.32f}, entry.timeClass, [] { return engine::Sprite::create(kClockImage); });
    return card;
}

}  // namespace RecipeCardParts
