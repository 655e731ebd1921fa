/*
 * Builds the pieces of a recipe card: grade marks, stars, a dimming layer, text labels and lookups
 * of entries in a property list. A rank or a reputation is turned into a grade or a star count
 * through small constant tables, and both kinds of animated sprite come from one shared looping
 * builder. Bad data is logged once and then answered with null, zero or empty text, so callers
 * must expect those results.
 */
#include "RecipeCardParts.h"

#include <array>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"

namespace RecipeCardParts {
namespace {

// Indexed by rank minus one, so the order matters: rank 4 picks the gold row. A null last field
// means the mark stays still.
constexpr std::array<Grade, 5> kGrades{{
    {"YesNoLayer-bg-green.png", "C-mark.png", nullptr},
    {"YesNoLayer-bg-blue.png", "B-mark.png", nullptr},
    {"YesNoLayer-bg-red.png", "A-mark.png", nullptr},
    {"YesNoLayer-bg-gold.png", "S-mark005.png", "S-mark00%d.png"},
    {"YesNoLayer-bg-silver.png", "SS-mark005.png", "SS-mark00%d.png"},
}};
constexpr int kMarkFrames = 6;
constexpr float kMarkFrameDelay = 0.075f;
// One mark loop lasts 1.075 + 6 × 0.075 = 1.525, equal to the star's 1 + 7 × 0.075, so change both
// together to keep the loops equally long.
constexpr float kMarkPause = 1.075f;

constexpr const char* kStarRestFrame = "anime-shine-star006.png";
constexpr const char* kStarPattern = "anime-shine-star00%d.png";
constexpr int kStarFrames = 7;
constexpr float kStarFrameDelay = 0.075f;
constexpr float kStarPause = 1;

// Lowest reputation of each star count, from one star down to four; anything lower earns five.
struct StarStep {
    int minReputation;
    int stars;
};
// Must stay in descending order, because the first step reached wins: 100 misses 120 and 101,
// reaches 81 and earns three stars.
constexpr std::array<StarStep, 4> kStarSteps{{{120, 1}, {101, 2}, {81, 3}, {61, 4}}};
constexpr int kMostStars = 5;

}  // namespace

const Grade* gradeOfRank(int rank) {
    if (rank < 1 || rank > static_cast<int>(kGrades.size())) {
        engine::logWarningOnce("shop.plist: a recipe has the rank " + std::to_string(rank) +
                               ", outside 1 to 5; its card has no grade");
        return nullptr;
    }
    return &kGrades[static_cast<size_t>(rank - 1)];
}

int starsForReputation(int reputation) {
    for (const StarStep& step : kStarSteps)
        if (reputation >= step.minReputation) return step.stars;
    return kMostStars;
}

// The pause comes first in each round, so the rest frame is seen before the animation starts.
// Without a pattern the sprite just keeps its rest frame.
engine::Ptr<AnimationSprite> makeLoopingSprite(const char* restFrame, const char* pattern, int count,
                                               float frameDelay, float pause) {
    engine::Ptr<AnimationSprite> sprite = AnimationSprite::create();
    if (!sprite) return nullptr;
    sprite->setDisplayFrameName(restFrame);
    if (pattern) {
        auto animation = AnimationSprite::getAnimation(pattern, count, frameDelay,
                                                       engine::Director::instance().spriteFrameCache());
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(pause), engine::Animate::create(animation)})));
    }
    return sprite;
}

// Null for a rank outside the table, so check the result before adding it to a card.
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

// Replaces only the first "%i"; a pattern without one comes back unchanged. "recipi%i" with 12
// gives "recipi12".
std::string formatInt(std::string_view pattern, int value) {
    std::string out;
    const size_t at = pattern.find("%i");
    if (at == std::string_view::npos) return std::string(pattern);
    out.append(pattern.substr(0, at));
    out += std::to_string(value);
    out.append(pattern.substr(at + 2));
    return out;
}

std::string recipiEntryKey(int recipe) {
    return formatInt("recipi%i", recipe);
}

// The lookup reads entryKey before it is moved from. Members initialise in declaration order, so
// entry_ must stay declared ahead of entryKey_.
ItemEntry::ItemEntry(const engine::PlistValue& list, std::string listName, std::string entryKey)
    : entry_(list.find(entryKey)), listName_(std::move(listName)), entryKey_(std::move(entryKey)) {
    if (!entry_) engine::logWarningOnce(listName_ + ": no entry " + entryKey_);
}

// A missing entry was already logged by the constructor, so only a missing key is logged here.
const engine::PlistValue* ItemEntry::field(std::string_view key) const {
    if (!entry_) return nullptr;
    const engine::PlistValue* value = entry_->find(key);
    if (!value) engine::logWarningOnce(listName_ + ": " + entryKey_ + " has no \"" + std::string(key) + "\"");
    return value;
}

std::string ItemEntry::text(std::string_view key) const {
    const engine::PlistValue* value = field(key);
    return value ? value->text : std::string();
}

// Zero can mean a missing field as well as a stored zero.
int ItemEntry::number(std::string_view key) const {
    const engine::PlistValue* value = field(key);
    return value ? value->intValue() : 0;
}

}  // namespace RecipeCardParts
