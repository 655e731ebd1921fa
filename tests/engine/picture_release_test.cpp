// Pictures and atlases a screen no longer shows are dropped to make room for the next screen's, and come
// back whole when asked for again; whatever a sprite still shows, or holds a frame of, stays.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "ServiceTestSupport.h"
#include "SoftwareCanvas.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Gives each test a scratch folder with one real picture and an atlas that cuts two frames from
// it. Tests load through the engine's caches, then call release, which is a request: it takes
// effect only if nothing else holds the texture or a frame.
class PictureReleaseTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const char* assets = std::getenv("OSTRENA_ASSETS");
        // Must come before the string is built below, since a null pointer cannot be turned into
        // one.
        ASSERT_NE(assets, nullptr) << "the game's pictures are needed";
        std::filesystem::copy_file(std::string(assets) + "/PanBord.png", dir_.file("board.png"));
        // Two frames of 20 x 20 from the same picture, at x 0 and x 30, so one can be held while
        // the other is not.
        dir_.write("board.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                   "<key>frames</key>\n<dict>\n"
                   "<key>left.png</key>\n<dict><key>frame</key><string>{{0,0},{20,20}}</string></dict>\n"
                   "<key>right.png</key>\n<dict><key>frame</key><string>{{30,0},{20,20}}</string></dict>\n"
                   "</dict>\n<key>metadata</key>\n"
                   "<dict><key>textureFileName</key><string>board.png</string></dict>\n</dict>\n</plist>\n");
        // Only the scratch folder is searched, so the names resolve to the copies made here.
        FileUtils::setSearchPaths({dir_.path()});
    }
    TextureCache& textures() { return Director::instance().textureCache(); }
    SpriteFrameCache& frames() { return Director::instance().spriteFrameCache(); }

    // Members are destroyed in reverse order, so files_ goes first, while the scratch folder's
    // object is still alive.
    testing::ScratchDirectory dir_;
    FileUtils::Scope files_;
};

TEST_F(PictureReleaseTest, APictureNoSpriteShowsIsDroppedAndLoadsAgain) {
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    textures().prefetch("board.png");
    // Decoding runs aside while frames go on being drawn. The limit of 5000 turns makes a decode
    // that never ends fail at the assertion below instead of hanging the suite.
    for (int frame = 0; frame < 5000 && textures().decodingAside(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        canvas.draw();
    }
    ASSERT_FALSE(textures().decodingAside());
    ASSERT_TRUE(textures().isLoaded("board.png"));

    Ptr<Sprite> shown = Sprite::create("board.png");
    textures().release("board.png");
    EXPECT_TRUE(textures().isLoaded("board.png")) << "a picture on screen stays";
    // A plain pointer that holds nothing, good for comparing only while the sprite keeps the
    // texture alive.
    const Texture* before = shown->displayFrame()->texture();
    // Asking again for a picture that was kept gives the same texture, not a second copy.
    EXPECT_EQ(textures().addImage("board.png").get(), before);

    // The sprite was never added to a scene, so this drops its last reference and the next release
    // can take effect.
    shown = nullptr;
    textures().release("board.png");
    EXPECT_FALSE(textures().isLoaded("board.png"));
    // Releasing a picture already dropped, or one never loaded, must be accepted quietly.
    textures().release("board.png");
    textures().release("never-loaded.png");

    Ptr<Sprite> again = Sprite::create("board.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->contentSize(), Size(256, 188));
    EXPECT_NE(again->displayFrame()->texture()->native(), nullptr) << "its pixels came again";
}

TEST_F(PictureReleaseTest, AnAtlasGoesOnlyWhenNoneOfItsFramesIsHeld) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("board.plist"));
    Ptr<Sprite> shown = Sprite::createWithSpriteFrameName("right.png");
    ASSERT_TRUE(shown);

    // Only right.png is in use, yet left.png stays too: an atlas is kept or dropped whole,
    // together with its picture.
    frames().release("board.plist");
    EXPECT_TRUE(frames().isLoaded("board.plist")) << "a frame on screen keeps its atlas";
    EXPECT_TRUE(frames().hasFrame("left.png"));
    EXPECT_TRUE(textures().isLoaded("board.png"));

    // A texture held outside the atlas's frames keeps it as well.
    shown = nullptr;
    // The cache hands back the atlas's own texture, so this reference alone is enough to block the
    // release.
    Ptr<Texture> held = textures().addImage("board.png");
    frames().release("board.plist");
    EXPECT_TRUE(frames().isLoaded("board.plist"));

    // With neither a frame nor the texture held, both frame names and the picture go in one
    // release.
    held = nullptr;
    frames().release("board.plist");
    EXPECT_FALSE(frames().isLoaded("board.plist"));
    EXPECT_FALSE(frames().hasFrame("left.png"));
    EXPECT_FALSE(frames().hasFrame("right.png"));
    EXPECT_FALSE(textures().isLoaded("board.png"));

    ASSERT_TRUE(frames().addSpriteFramesWithFile("board.plist")) << "a released atlas loads again";
    Ptr<Sprite> back = Sprite::createWithSpriteFrameName("left.png");
    ASSERT_TRUE(back);
    // Matches the rectangle in the plist, so the frame was read afresh along with the picture.
    EXPECT_EQ(back->displayFrame()->rect(), Rect(0, 0, 20, 20));
}

// Atlases may share a frame name; the later one names it, and once it goes the name is the earlier one's
// again.
TEST_F(PictureReleaseTest, AFrameNameSharedWithAnotherAtlasGoesBackToIt) {
    // Both pictures have the same pixels, so the texture's name and the frame's rectangle are what
    // tell the atlases apart.
    std::filesystem::copy_file(dir_.file("board.png"), dir_.file("other.png"));
    dir_.write("other.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "<key>frames</key>\n<dict>\n"
               "<key>left.png</key>\n<dict><key>frame</key><string>{{5,5},{10,10}}</string></dict>\n"
               "</dict>\n<key>metadata</key>\n"
               "<dict><key>textureFileName</key><string>other.png</string></dict>\n</dict>\n</plist>\n");
    ASSERT_TRUE(frames().addSpriteFramesWithFile("board.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("other.plist"));
    EXPECT_EQ(frames().spriteFrameByName("left.png")->texture()->name(), "other.png");

    // The lookup above kept no reference, so nothing stands in the way of this release.
    frames().release("other.plist");
    EXPECT_FALSE(frames().isLoaded("other.plist"));
    EXPECT_FALSE(textures().isLoaded("other.png"));
    // The name must survive, because board.plist still defines it. Erasing it with other.plist
    // would leave the earlier atlas without its frame.
    ASSERT_TRUE(frames().hasFrame("left.png"));
    EXPECT_EQ(frames().spriteFrameByName("left.png")->texture()->name(), "board.png");
    EXPECT_EQ(frames().spriteFrameByName("left.png")->rect(), Rect(0, 0, 20, 20));
}

}  // namespace
}  // namespace engine
