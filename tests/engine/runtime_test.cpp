// The runtime's own duties: the frame length the application sets, frames shown only when the scene
// changed, the hooks in their order, a relaunch that behaves like a killed process on the same store, and
// services that end with their launch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefaults.h"

#include "ServiceTestSupport.h"

using namespace engine;

namespace {

// Points at the running test's entries_. SetUp sets it and TearDown clears it, and JournalApp
// writes through it with no null check, so an application may run only between the two.
std::vector<std::string>* journal = nullptr;

// Writes "left" to the store when it leaves the running scene, as the game saves on its way out.
class SavingLayer : public Layer {
  public:
    static Ptr<SavingLayer> create() { return makeInit<SavingLayer>(); }
    // Counts the exits instead of setting a flag, so a test can tell no exit, one exit and two
    // apart. It needs the shared store to be open still when the scene is left.
    void onExit() override {
        UserDefaults::shared().setInt("left", UserDefaults::shared().getInt("left") + 1);
        Layer::onExit();
    }
};

class JournalApp : public Application {
  public:
    explicit JournalApp(double interval) : interval_(interval) {}
    // Runs once per launch, so each launch adds one "launch" to the journal, builds its own
    // SavingLayer and registers its own observer.
    bool applicationDidFinishLaunching() override {
        journal->push_back("launch");
        Director::instance().setAnimationInterval(interval_);
        Ptr<Scene> scene = Scene::create();
        scene->addChild(SavingLayer::create());
        Director::instance().runWithScene(scene);
        // The application does not remove this observer itself. One left over from an earlier
        // launch would show as a second "ping" for a single post.
        NotificationCenter::shared().addObserver(this, "ping", [] { journal->push_back("ping"); });
        return true;
    }
    void applicationDidEnterBackground() override { journal->push_back("background"); }
    void applicationWillEnterForeground() override { journal->push_back("foreground"); }

  private:
    double interval_;
};

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &entries_; }
    // The shutdown comes first because leaving the scene and ending the application still run test
    // code, and entries_ would be destroyed before runtime_ if this were left to the destructors.
    // Two tests have already shut the runtime down themselves, so here it must bear a second call.
    void TearDown() override {
        runtime_.shutdown();
        journal = nullptr;
    }
    // Uses the same directory and store file on each call, so a second launch within one test
    // finds what the first one saved. The clock starts at a fixed second, which lets a test
    // compare Clock::now() exactly.
    bool launch(double interval) {
        LaunchConfig config;
        config.dataDir = dir_.path() + "/";
        config.storeFile = "store.sqlite";
        config.virtualClockStart = 1'000'000;
        config.silent = true;
        // The interval is captured by value because the factory moves into the runtime with the
        // config and can be needed again by relaunch(), after this function's argument is gone.
        config.hooks.makeApp = [interval] { return std::make_unique<JournalApp>(interval); };
        return runtime_.launch(std::move(config), Display::openOffscreen({64, 64}));
    }
    // Opens the file by its path instead of asking the shared store, so it also works after
    // shutdown and tells what was really saved. With nothing saved the count reads 0.
    int savedLeaves() { return UserDefaults::open(dir_.file("store.sqlite"))->getInt("left"); }

    // Declared before runtime_, so it is destroyed after the runtime whose store lies in it.
    engine::testing::ScratchDirectory dir_;
    Runtime runtime_;
    std::vector<std::string> entries_;
};

// An interval other than 1/60 shows that the application's setting is used: 30 frames of 1/60 s
// would make half a second and leave the clock at 1'000'000.
TEST_F(RuntimeTest, FramesLastTheApplicationsAnimationInterval) {
    ASSERT_TRUE(launch(1.0 / 30));
    for (int i = 0; i < 30; ++i) runtime_.step();
    EXPECT_EQ(Clock::now(), 1'000'001) << "30 frames of 1/30 s move the virtual clock one second";
    EXPECT_EQ(Director::instance().frameCount(), 30u);
}

TEST_F(RuntimeTest, FrameShownOnlyWhenTheSceneChanged) {
    ASSERT_TRUE(launch(1.0 / 60));
    Scene* scene = Director::instance().runningScene();
    Ptr<Sprite> dot = Sprite::create();
    scene->addChild(dot);
    Ptr<Label> label = Label::create("3", "", 12);
    scene->addChild(label);
    EXPECT_TRUE(runtime_.renderIfChanged()) << "the first frame is always shown";
    // A step that alters nothing must not count as a change, or the checks below would pass
    // whatever the scene did.
    runtime_.step();
    EXPECT_FALSE(runtime_.renderIfChanged()) << "nothing moved";

    // The rows build on each other: the label gets its new text before it is removed, and the dot
    // stays hidden from the second row on. The last row therefore expects a new frame for an
    // action on a hidden node.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a moved node", [&] { dot->setPosition(5, 5); }},
        {"a hidden node", [&] { dot->setVisible(false); }},
        {"a label's new text", [&] { label->setString("4"); }},
        {"a removed node", [&] { label->removeFromParent(); }},
        {"a running action",
         [&] {
             // The move lasts a second, about 60 steps, so it is still running after the single
             // step the loop gives it.
             dot->runAction(MoveBy::create(1, {10, 0}));
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        runtime_.step();
        EXPECT_TRUE(runtime_.renderIfChanged()) << what;
        // Without a step in between nothing can have changed again, so this shows that the first
        // call used up the change.
        EXPECT_FALSE(runtime_.renderIfChanged()) << "and only once: " << what;
    }
    // No step() comes before this check, because the action is still running and would move the
    // dot.
    dot->setPosition(dot->position());
    EXPECT_FALSE(runtime_.renderIfChanged()) << "setting a value it already has changes nothing";
    runtime_.invalidateFrame();
    EXPECT_TRUE(runtime_.renderIfChanged()) << "a window that lost its picture gets the frame again";
    const Size frame = runtime_.display()->frameSize();
    // The scene is unchanged here, so a renderer that redrew just the altered parts would report
    // fewer pixels. For a 64 x 64 frame the full count is 4096.
    EXPECT_EQ(runtime_.display()->renderer().redrawnPixels(),
              static_cast<int64_t>(frame.width) * static_cast<int64_t>(frame.height))
        << "all of it, not only what changed";
}

TEST_F(RuntimeTest, HooksRunInOrderAndRelaunchWritesNothingMoreAndStartsAfresh) {
    ASSERT_TRUE(launch(1.0 / 60));
    runtime_.enterBackground();
    runtime_.enterForeground();
    NotificationCenter::shared().post("ping");
    EXPECT_EQ(entries_, (std::vector<std::string>{"launch", "background", "foreground", "ping"}));

    // Starts before the relaunch, so it hears both the end of the old launch and the start of the
    // new one.
    engine::testing::LogCapture log;
    ASSERT_TRUE(runtime_.relaunch());
    EXPECT_EQ(log.countContaining("used before it is opened"), 0) << log.all();
    EXPECT_EQ(savedLeaves(), 0) << "a killed process saves nothing on its way out";
    NotificationCenter::shared().post("ping");
    EXPECT_EQ(entries_,
              (std::vector<std::string>{"launch", "background", "foreground", "ping", "launch", "ping"}))
        << "the relaunched game has one observer: the first launch's died with its runtime";

    runtime_.shutdown();
    // One, not two: the first launch was killed without saving, so the second launch's exit reads
    // 0 and writes 1.
    EXPECT_EQ(savedLeaves(), 1) << "a normal end leaves the scene with the store still open";
}

// Whatever one launch sets on the engine's services is gone in the next one, whether the first was killed
// or ended, as it would be in a new process.
TEST_F(RuntimeTest, ServicesSetDuringALaunchDoNotReachTheNext) {
    const char* kWarning = "runtime test: said once a launch";
    // Both rounds share one fixture and one store. Each ends with a shutdown, so the next launch()
    // starts with no runtime running.
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "relaunched" : "shut down and launched again");
        ASSERT_TRUE(launch(1.0 / 60));
        // The starting values are read, not written out, because the language can depend on the
        // machine's environment. They are taken after the launch, so they include whatever the
        // launch itself sets.
        const std::string language = DeviceInfo::languageCode();
        const std::vector<std::string> searchPaths = FileUtils::searchPaths();
        DeviceInfo::setLanguageOverride("xx");
        FileUtils::addSearchPath("only-this-launch");
        Random::setSource([] { return 7u; });
        Audio::setEffectsVolume(0.25f);
        engine::testing::LogCapture log;
        logWarningOnce(kWarning);
        logWarningOnce(kWarning);
        ASSERT_EQ(log.countContaining(kWarning), 1);

        if (killed) {
            ASSERT_TRUE(runtime_.relaunch());
        } else {
            runtime_.shutdown();
            // Checked between the two launches, so the shutdown itself must clear the override and
            // not leave it for the next launch to reset.
            EXPECT_NE(DeviceInfo::languageCode(), "xx") << "nothing outlives the runtime";
            ASSERT_TRUE(launch(1.0 / 60));
        }
        EXPECT_EQ(DeviceInfo::languageCode(), language);
        EXPECT_EQ(FileUtils::searchPaths(), searchPaths);
        // Asks for two sevens in a row because a real generator may give a single 7 by chance. The
        // replaced source would give 7 both times.
        EXPECT_FALSE(Random::number() == 7u && Random::number() == 7u) << "the shared generator is back";
        EXPECT_EQ(Audio::effectsVolume(), 1.0f);
        logWarningOnce(kWarning);
        // The capture spans both launches of this round: one line from the first, where the second
        // call was silent, and one from the next.
        EXPECT_EQ(log.countContaining(kWarning), 2) << "a new launch says its warnings again";
        runtime_.shutdown();
    }
}

}  // namespace
