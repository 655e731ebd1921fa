// The detail card of one bread over the records list: grade, stars, clocks, made count and a wrapped
// description, and the back button.
#include <gtest/gtest.h>

#include "AnimationSprite.h"
#include "ThisAppLayer.h"
#include "engine/input/Menu.h"
#include "records_scene_fixture.h"

namespace {

// Opens the detail card over the records list and reads back its pictures, labels and button. A
// test sets up recipes, ownership and counts first and then calls openCard, which fills the card
// from them and steps time before anything is checked. Cards are found through their content, by
// image name, text or type, because most of their parts have no tag to ask for.
class DetailCard : public ListScene {
  protected:
    engine::Ptr<ThisAppLayer> openCard(int recipe) {
        // Uses the list that is already open, if there is one, so that cards opened one after
        // another share one list. The pointer returned keeps a card readable after it has closed.
        PerformanceLayer* panel = list() ? list() : openList(false);
        engine::Ptr<ThisAppLayer> card = ThisAppLayer::create();
        panel->addChild(card, ThisAppLayer::kZOrder);
        card->setTextAndImage(recipe);
        seconds(0.4);
        return card;
    }
};

TEST_F(DetailCard, ShowsTheBreadByItsGrade) {
    const std::string longInfo(40, 'a');
    // The third number sets the stars, and fewer are shown as it rises: 60 gives five, 61 four, 90
    // and 100 three, 120 one. The fourth is the number of clocks, and the fifth the grade that
    // picks card and mark.
    useRecipeList(recipe(0, 20, 120, 0, 1) + recipe(1, 20, 61, 2, 2) + recipe(2, 20, 60, 1, 3) +
                  recipe(3, 20, 90, 3, 4, longInfo + " " + longInfo + " " + longInfo) +
                  recipe(4, 20, 100, 5, 5));
    own({0, 1, 2, 3, 4});
    // Only recipe 3 has a count saved; the others must show 0.
    SaveData::saveInt(SaveData::makePanNumsKey(3), 7);
    struct Case {
        int recipe;
        const char* cardImage;
        const char* mark;
        bool glints;
        int stars;
        int clocks;
        const char* made;
    };
    const Case cases[] = {
        {0, "YesNoLayer-bg-green.png", "C-mark.png", false, 1, 0, "Baked so far: 0"},
        {1, "YesNoLayer-bg-blue.png", "B-mark.png", false, 4, 2, "Baked so far: 0"},
        {2, "YesNoLayer-bg-red.png", "A-mark.png", false, 5, 1, "Baked so far: 0"},
        {3, "YesNoLayer-bg-gold.png", "S-mark005.png", true, 3, 3, "Baked so far: 7"},
        {4, "YesNoLayer-bg-silver.png", "SS-mark005.png", true, 3, 5, "Baked so far: 0"},
    };
    for (const Case& c : cases) {
        engine::Ptr<ThisAppLayer> layer = openCard(c.recipe);
        engine::Node* card = layer->getChildByTag(ThisAppLayer::kCardTag);
        ASSERT_TRUE(card && card->isVisible()) << "recipe " << c.recipe;
        EXPECT_EQ(card->shownContent().front().value, c.cardImage) << "recipe " << c.recipe;
        AnimationSprite* mark = nullptr;
        for (const auto& child : card->children())
            if (auto* sprite = dynamic_cast<AnimationSprite*>(child.get());
                sprite && sprite->shownContent().front().value == c.mark)
                mark = sprite;
        ASSERT_TRUE(mark) << "recipe " << c.recipe;
        // Only the marks of the two highest grades are animated, so the others must have no action
        // running.
        EXPECT_EQ(mark->numberOfRunningActions() > 0, c.glints) << "recipe " << c.recipe;
        EXPECT_EQ(countShowing(card, "anime-shine-star006.png"), c.stars) << "recipe " << c.recipe;
        EXPECT_EQ(countShowing(card, "YesNoLayer-bg-clock.png"), c.clocks) << "recipe " << c.recipe;
        EXPECT_TRUE(showsText(layer.get(), c.made)) << "recipe " << c.recipe;
        EXPECT_TRUE(showsText(layer.get(), "No:" + std::to_string(c.recipe)));
        layer->removeLayer();
    }
    engine::Ptr<ThisAppLayer> layer = openCard(3);
    const engine::Label* info = nullptr;
    // The description is three words of 40 letters and two spaces, 122 characters in all, so a
    // length over 100 is enough to pick it out from the other labels.
    for (const auto& child : layer->getChildByTag(ThisAppLayer::kCardTag)->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->string().size() > 100)
            info = label;
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dimensions(), engine::Size(200, 300));
    EXPECT_GT(info->lines().size(), 1u) << "a long description wraps inside its box";
    // Anchored at its top left corner, the text keeps its first line in place however many lines
    // it wraps to.
    EXPECT_EQ(info->anchorPoint(), engine::Vec2(0, 1));
}

TEST_F(DetailCard, BackButtonClosesOnlyTheCard) {
    own({0, 1});
    engine::Ptr<ThisAppLayer> card = openCard(1);
    engine::Node* back = nullptr;
    for (const auto& child : card->children())
        if (dynamic_cast<engine::Menu*>(child.get())) back = child->children().front().get();
    ASSERT_TRUE(back);
    tap(centreOf(back));
    // The test still holds the card, so it can be asked for its parent after closing; having none
    // means it has left the list.
    EXPECT_FALSE(card->parent());
    EXPECT_TRUE(list()) << "the records list stays";
    EXPECT_EQ(countCalls("controlAdfuriIcon3", 1), 1);
}

}  // namespace
