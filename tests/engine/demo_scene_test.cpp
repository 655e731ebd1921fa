// A small demo scene played by a headless script: sprites, a label, actions and a menu tapped by the
// script, then a screenshot and a tree dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/input/Menu.h"
#include "engine/platform/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/HeadlessSession.h"

using namespace engine;

namespace {

// Writes a small square image the demo shows.
void writeSquare(const std::string& path, uint32_t argb) {
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
    // failure leaves the helper but not the calling test.
    std::string error;
    ASSERT_TRUE(saveImageFile(Image::filled(64, 64, argb), path, error)) << error;
}

// Builds the scene the scripts act on. The tags are what the tests rely on: 10 for the moving
// square, 20 for the label and 30 for the menu, which the scripts and the tree checks refer to by
// number.
class DemoApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        Ptr<Scene> scene = Scene::create();
        // Order -1 puts the background below everything else, which starts at 1.
        scene->addChild(LayerColor::create({250, 236, 210, 255}), -1);
        Ptr<Sprite> mover = Sprite::create("square.png");
        mover->setPosition(100, 900);
        scene->addChild(mover, 1, 10);
        // Reaches (500, 900) after one second, so a script has to wait longer than that before
        // checking the position.
        mover->runAction(MoveTo::create(1.0f, {500, 900}));
        Ptr<Sprite> spinner = Sprite::create("square.png");
        spinner->setPosition(320, 700);
        scene->addChild(spinner, 1, 11);
        // Never ends, so the scene always has an action running and a script cannot wait for it to
        // become idle.
        spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        Ptr<Label> label = Label::create("waiting", "", 32);
        label->setColor({90, 60, 40});
        label->setPosition(320, 500);
        scene->addChild(label, 2, 20);
        // The label is looked up by tag at each tap, so the callback holds no pointer to it. The
        // cast is unchecked: the running scene must have a Label as its child 20. Capturing this
        // means the app has to outlive the menu.
        Ptr<MenuItemImage> button = MenuItemImage::create("button.png", "square.png", [this](Node*) {
            auto* text = static_cast<Label*>(Director::instance().runningScene()->getChildByTag(20));
            text->setString("tapped " + std::to_string(++taps_));
        });
        button->setPosition(320, 300);
        scene->addChild(Menu::create({button}), 3, 30);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    // Raised before it is shown, so the first tap reads "tapped 1".
    int taps_ = 0;
};

}  // namespace

TEST(DemoScene, ScriptTapsMenuAndDumpsScreenshotAndTree) {
    // The process id keeps test runs going on at the same time out of each other's directories.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ostrena-demo-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "iPhone");
    // Colours are 0xAARRGGBB, here opaque; the pixel check below looks for the same 3366cc.
    writeSquare((root / "iPhone" / "square.png").string(), 0xff3366ccu);
    writeSquare((root / "iPhone" / "button.png").string(), 0xffcc6633u);
    std::string shot = (root / "shot.png").string();

    shell::HeadlessSession::Options options;
    options.resourceRoot = root.string();
    options.hooks.makeApp = [] { return std::make_unique<DemoApp>(); };
    // Search paths are relative to the resource root, so this is what lets "square.png" resolve to
    // iPhone/square.png.
    options.hooks.prepare = [] { FileUtils::setSearchPaths({"iPhone"}); };
    shell::HeadlessSession session(options);
    ASSERT_TRUE(session.launch());

    // The wait of 1.5 s outlasts the one-second move. Both taps land on the button's position, so
    // the label must end at "tapped 2", and the tree is dumped last to show the final state.
    std::istringstream script("wait 1.5\ntap 320 300\ntap 320 300\nframes 2\nscreenshot " + shot +
                              "\ndump-tree\n");
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(session.runScript(script, out, error), 0) << error;
    std::string tree = out.str();
    EXPECT_NE(tree.find("\"text\": \"tapped 2\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("\"tag\": 10, \"z\": 1, \"x\": 500, \"y\": 900"), std::string::npos)
        << "the mover should have reached (500, 900):\n"
        << tree;

    std::optional<Image> image = loadImageFile(shot, error);
    ASSERT_TRUE(image) << "no screenshot at " << shot << ": " << error;
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 1136);
    // Image rows run from the top while scene points count up from the bottom, so y 900 reads row
    // 236. yUp must lie between 1 and 1136. The mask drops the alpha byte.
    auto pixel = [&](int x, int yUp) { return image->at(x, 1136 - yUp) & 0xffffffu; };
    EXPECT_EQ(pixel(500, 900), 0x3366ccu) << "the moved square is drawn at its end point";
    // The layer's 250, 236, 210 in hexadecimal are fa, ec and d2.
    EXPECT_EQ(pixel(20, 20), 0xfaecd2u) << "the background colour layer fills the frame";
    // Setting the variable keeps the pictures and the screenshot for a look by eye.
    if (!std::getenv("OSTRENA_KEEP_DEMO")) std::filesystem::remove_all(root);
}

TEST(DemoScene, BadScriptLine_StopsWithItsNumber) {
    shell::HeadlessSession::Options options;
    options.hooks.makeApp = [] { return std::make_unique<DemoApp>(); };
    shell::HeadlessSession session(options);
    ASSERT_TRUE(session.launch());
    // The faulty tap is on the third line. The blank second line counts too, so the number
    // returned matches what an editor shows.
    std::istringstream script("frames 2\n\ntap 10\nframes 1\n");
    std::ostringstream out;
    std::string error;
    EXPECT_EQ(session.runScript(script, out, error), 3);
    EXPECT_EQ(error, "tap needs X Y");
}

TEST(DemoScene, TapNodeFindsAButtonByClassAndTagsAndNamesWhatIsMissing) {
    shell::HeadlessSession::Options options;
    options.hooks.makeApp = [] { return std::make_unique<DemoApp>(); };
    shell::HeadlessSession session(options);
    ASSERT_TRUE(session.launch());
    // The path is followed tag by tag from the scene: 30 is the menu, then 0 its button. The wait
    // comes first so the scene has been running before the tap.
    std::istringstream script("wait 1\ntap-node Scene 30/0\ndump-tree\n");
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(session.runScript(script, out, error), 0) << error;
    EXPECT_NE(out.str().find("\"text\": \"tapped 1\""), std::string::npos) << "the menu's first button";

    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"tap-node Layer 30/0", "tap-node: no Layer in the running scene"},
        {"tap-node Scene 30/1", "tap-node: no Scene has a child 30/1 showing"},
        {"tap-node Scene 30/first", "tap-node: \"30/first\" is not a path of tags such as 20/0"},
        {"tap-node Scene", "tap-node needs CLASS TAGS"},
    };
    for (const Case& c : cases) {
        std::istringstream bad(std::string(c.line) + "\n");
        // Each script is a single line, so the failing line is number 1. The same session serves
        // all cases, so an error must leave it usable.
        EXPECT_EQ(session.runScript(bad, out, error), 1) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}
