// The tutorial and help window: its OK button waits for the page, closing stores the tutorial flags and
// gives the information bar its buttons back, and the help pages by dialog.
#include <gtest/gtest.h>

#include "TutorialWindow.h"
#include "records_scene_fixture.h"

namespace {

// Each test puts a TutorialWindow on the screen above a bar and starts it either as a tutorial,
// which is given the bar, or as a help page, which is not. Closing goes through a tap on OK or
// through removeAnimation, and the window leaves its parent only after some frames have run. The
// checks then compare the bar's menu, the saved tutorial flags and the recorded icon calls with
// the mode or page used.
class HelpWindow : public ListScene {
  protected:
    void SetUp() override {
        ListScene::SetUp();
        addBar();
    }
    engine::Ptr<TutorialWindow> open() {
        engine::Ptr<TutorialWindow> window = TutorialWindow::create();
        screen_->addChild(window, 100);
        return window;
    }
    engine::Node* barMenu() const { return bar_->getChildByTag(InfomationLayer::kMenuTag); }
    // OK is found as the first child of the menu, so a button added ahead of it would redirect the
    // taps of these tests.
    static engine::Node* okButton(TutorialWindow* window) {
        return window->getChildByTag(TutorialWindow::kMenuTag)->children().front().get();
    }
};

struct TutorialCase {
    int mode;
    const char* flag;
    const char* pageKey;
    const char* pageDefault;
};

class TutorialPage : public HelpWindow, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialPage, OkWaitsForThePageAndClosingStoresItsFlag) {
    const TutorialCase& c = GetParam();
    ASSERT_TRUE(barMenu()->isVisible());
    engine::Ptr<TutorialWindow> window = open();
    window->initSetTutorial(c.mode, bar_.get());
    EXPECT_FALSE(barMenu()->isVisible()) << "the bar's buttons hide under a tutorial";
    // Mode 7 has no page image to compare, but it still goes through the waiting, the closing and
    // the flag checks.
    if (c.pageKey) {
        EXPECT_TRUE(showsImage(window.get(), Localize::LocalizedString(c.pageKey, c.pageDefault)));
    }

    // The two taps bracket the waiting time: one at 1.5 s is ignored and one at 1.7 s closes the
    // window. A change to the page's timing must keep its end between them.
    seconds(1.5);
    tap(centreOf(okButton(window.get())));
    EXPECT_TRUE(window->parent()) << "OK cannot be pressed before the page has settled";
    seconds(0.2);
    tap(centreOf(okButton(window.get())));
    seconds(0.3);
    EXPECT_FALSE(window->parent());
    EXPECT_TRUE(barMenu()->isVisible());
    // Both flags are checked in every mode, so mode 1 must set tutorial2 and leave tutorial3
    // unset. A null flag expects neither, and testing it first keeps the null out of the string
    // comparison.
    for (const char* flag : {SaveData::kTutorial2, SaveData::kTutorial3})
        EXPECT_EQ(SaveData::loadBool(flag), c.flag && std::string(flag) == c.flag)
            << "mode " << c.mode << " " << flag;
}

INSTANTIATE_TEST_SUITE_P(TutorialWindow, TutorialPage,
                         ::testing::Values(TutorialCase{1, "tutorial2", "tutorial5", "tutorial2-1-en.png"},
                                           TutorialCase{2, "tutorial3", "tutorial6", "tutorial3-1-en.png"},
                                           TutorialCase{7, nullptr, nullptr, nullptr}));

TEST_F(HelpWindow, APressOfOkDuringTheSlideOutDoesNotCloseTwice) {
    engine::Ptr<TutorialWindow> window = open();
    window->initSetTutorial(TutorialWindow::kShopTopMode, bar_.get());
    seconds(2);
    // No frame runs between the two calls, so the second arrives while the window is still sliding
    // out. A second toggle would hide the bar's buttons again.
    window->removeAnimation();
    window->removeAnimation();
    seconds(0.5);
    EXPECT_FALSE(window->parent());
    EXPECT_TRUE(barMenu()->isVisible()) << "the bar's buttons are toggled back once, not twice";
}

struct IntroPage {
    int page;
    const char* image;
    bool restoresIcon;
};

class HelpPage : public HelpWindow, public ::testing::WithParamInterface<IntroPage> {};

TEST_P(HelpPage, PageImageAndIconRestoreByDialog) {
    const IntroPage& c = GetParam();
    engine::Ptr<TutorialWindow> window = open();
    window->initSetIntroduct(c.page);
    EXPECT_TRUE(showsImage(window.get(), c.image)) << "page " << c.page;
    // Half a second is enough for a help page, whereas a tutorial page still refuses OK after 1.5
    // s.
    seconds(0.5);
    EXPECT_NEAR(okButton(window.get())->position().y, 0.15f * 1136, 0.5f);
    tap(centreOf(okButton(window.get())));
    seconds(0.3);
    EXPECT_FALSE(window->parent());
    EXPECT_EQ(countCalls("controlAdfuriIcon3", 0), c.restoresIcon ? 1 : 0) << "page " << c.page;
    EXPECT_FALSE(SaveData::loadBool(SaveData::kTutorial2));
}

INSTANTIATE_TEST_SUITE_P(TutorialWindow, HelpPage,
                         ::testing::Values(IntroPage{1, "YesNoIntoro1.png", true},
                                           IntroPage{2, "YesNoIntoro3.png", false},
                                           IntroPage{3, "YesNoIntoro2.png", true}));

}  // namespace
