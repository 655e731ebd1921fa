// Atlases read from their property lists: a frame whose rectangle is damaged (outside the picture, not a
// number, or of no size) is left out with a log line naming the atlas and the frame; the others load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ServiceTestSupport.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"

namespace engine {
namespace {

TEST(Atlas, DamagedFrameRectanglesAreLeftOutAndNamed) {
    const char* assets = std::getenv("OSTRENA_ASSETS");
    ASSERT_NE(assets, nullptr);
    testing::ScratchDirectory dir;
    std::filesystem::copy_file(std::string(assets) + "/PanBord.png", dir.file("board.png"));
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
        "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    const std::pair<const char*, const char*> frames[] = {
        {"good.png", "{{2,2},{124,44}}"},     {"outside.png", "{{2,2},{99999,44}}"},
        {"nan.png", "{{nan,2},{10,10}}"},     {"empty.png", "{{2,2},{0,10}}"},
        {"negative.png", "{{-8,2},{20,10}}"},
    };
    for (auto [name, rect] : frames)
        plist += std::string("<key>") + name + "</key>\n<dict><key>frame</key><string>" + rect +
                 "</string></dict>\n";
    plist +=
        "</dict>\n<key>metadata</key>\n<dict><key>textureFileName</key><string>board.png</string></dict>\n"
        "</dict>\n</plist>\n";
    const std::string path = dir.write("board.plist", plist);

    testing::LogCapture log;
    TextureCache textures;
    SpriteFrameCache cache(textures);
    ASSERT_TRUE(cache.addSpriteFramesWithFile(path));
    EXPECT_TRUE(cache.hasFrame("good.png"));
    for (const char* bad : {"outside.png", "nan.png", "empty.png", "negative.png"}) {
        EXPECT_FALSE(cache.hasFrame(bad)) << bad;
        EXPECT_EQ(log.countContaining(std::string("frame ") + bad), 1) << log.all();
    }
    EXPECT_EQ(log.countContaining("frame good.png"), 0) << log.all();
}

}  // namespace
}  // namespace engine
