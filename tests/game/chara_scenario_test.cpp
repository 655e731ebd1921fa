// The shopkeeper in the real game, headless: a relaunch with bread in the oven sends both figures to work
// at their spot, and the end of the bake sends the whole figure back to free time and hides the front part.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MyChara.h"
#include "NewMainLayer.h"
#include "SaveData.h"
#include "engine/scene/Director.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"

namespace {

MyChara* figure(int tag) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    engine::Node* floor = scene ? scene->getChildByTag(NewMainLayer::kScreenLayerTag) : nullptr;
    return floor ? dynamic_cast<MyChara*>(floor->getChildByTag(tag)) : nullptr;
}

std::string shown(const MyChara* chara) {
    return chara && chara->displayFrame() ? chara->displayFrame()->name() : "<none>";
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

TEST(CharaScenario, BakeOnRelaunch_BothFiguresWorkThenTheFrontPartLeavesWhenItIsDone) {
    shell::HeadlessSession::Options options;
    options.hooks = shell::gameHooks(true);
    shell::HeadlessSession session(std::move(options));
    ASSERT_TRUE(session.launch());
    SaveData::saveBool(SaveData::kTutorial1, true);
    SaveData::saveBool(SaveData::startMakePanKey(1), true);
    SaveData::saveString(SaveData::makePanNameKey(0), "recipi0");
    ASSERT_TRUE(session.relaunch());

    session.wait(3.5);  // the opening door animation, then the trays are restored
    MyChara* whole = figure(NewMainLayer::kShopkeeperTag);
    MyChara* front = figure(NewMainLayer::kSecondShopkeeperTag);
    ASSERT_TRUE(whole && front);
    ASSERT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(1))) << "still baking";
    session.wait(1);
    const engine::Vec2 spot = whole->initPoint();
    EXPECT_TRUE(startsWith(shown(whole), "char-2-body-")) << shown(whole);
    EXPECT_TRUE(startsWith(shown(front), "char-2-part-")) << shown(front);
    EXPECT_TRUE(whole->isVisible());
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(front->position().x, spot.x);
    EXPECT_EQ(whole->position().x, spot.x);

    int waited = 0;
    while (SaveData::loadBool(SaveData::startMakePanKey(1)) && waited++ < 120 * 60) session.frames(1);
    ASSERT_FALSE(SaveData::loadBool(SaveData::startMakePanKey(1))) << "the bake never finished";
    session.wait(1);
    EXPECT_FALSE(front->isVisible());
    EXPECT_TRUE(whole->isVisible());
    EXPECT_EQ(whole->opacity(), 255);
    EXPECT_TRUE(startsWith(shown(whole), "char-1-")) << "idling again, shows " << shown(whole);
}
