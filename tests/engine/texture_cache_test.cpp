// Pictures through the texture cache: a PNG decoded on another thread knows its size at once and draws
// exactly its pixels, straight alpha included; a damaged or false PNG is logged and draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "ServiceTestSupport.h"
#include "SoftwareCanvas.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Opaque red, half-transparent green, clear, and a half-transparent grey with odd channel values.
Image sample() {
    // The five pixels not set below, (0, 0), (3, 0) and the first three of row 1, stay opaque red.
    // Values read as 0xAARRGGBB.
    Image image = Image::filled(4, 2, 0xffff0000u);
    image.at(1, 0) = 0x8000ff00u;
    image.at(2, 0) = 0x00000000u;
    // Three different channel values, so swapped channels would show in an exact comparison.
    image.at(3, 1) = 0x7f123456u;
    return image;
}

class TextureCacheTest : public EngineFixture {
  protected:
    // Gives back the full path. A failed save is reported here but does not end the test, so the
    // caller's own open or load then fails too.
    std::string writeSample(const std::string& name) {
        std::string path = dir_.file(name), error;
        EXPECT_TRUE(saveImageFile(sample(), path, error)) << error;
        return path;
    }
    TextureCache& cache() { return Director::instance().textureCache(); }

    engine::testing::ScratchDirectory dir_;
};

TEST_F(TextureCacheTest, APngDecodesToExactlyItsPixels) {
    const std::string path = writeSample("sample.png");
    std::string error;
    std::unique_ptr<PngFile> png = PngFile::open(path, error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 4);
    EXPECT_EQ(png->height(), 2);
    std::optional<Image> decoded = png->decode(error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->pixels, sample().pixels);
    // The first decode uses the file up: a second one gives an empty optional, so a caller has to
    // keep the image it got.
    EXPECT_FALSE(png->decode(error)) << "a file decodes once";
}

TEST_F(TextureCacheTest, ADecodingTextureKnowsItsSizeAndDrawsItsPicture) {
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    Ptr<Texture> texture = cache().addImageFullPath(writeSample("sample.png"), "sample.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(4, 2)) << "the size comes from the header, before the pixels";
    // The second call finds the texture by its name and returns the same object.
    EXPECT_EQ(cache().addImageFullPath(dir_.file("sample.png"), "sample.png"), texture) << "one per name";

    Ptr<Sprite> sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 2), "sample"));
    // With the anchor at its bottom-left corner the 4 x 2 picture covers x 10..13 and y 10..11.
    // Canvas y grows upwards, so the picture's row 0 is at y 11.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 10);
    scene()->addChild(sprite);
    canvas.draw();
    EXPECT_EQ(canvas.pixel(10, 11).r, 255) << "the red corner, top-left of the picture";
    // Column 2 is clear in row 0 but red in row 1, so a picture drawn upside down would give 255
    // here.
    EXPECT_EQ(canvas.pixel(12, 11).r, 0) << "the clear pixel shows the black frame";
}

// A prefetched picture is the one a later screen gets by name, its pixels handed over between frames; a
// picture whose first drawing already took its pixels is left alone by the frames after.
TEST_F(TextureCacheTest, APrefetchedPictureIsTheOneAScreenLaterDraws) {
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    FileUtils::Scope files;
    // Both prefetch and Sprite::create take a bare name below, which is looked up in this
    // directory.
    FileUtils::setSearchPaths({dir_.path()});
    writeSample("early.png");
    cache().prefetch("early.png");
    // Asking twice for one name must not lead to a second texture.
    cache().prefetch("early.png");
    // Frames drawn while no sprite uses the picture leave only the step between frames to hand its
    // pixels over.
    for (int frame = 0; frame < 3; ++frame) canvas.draw();

    Ptr<Sprite> early = Sprite::create("early.png");
    ASSERT_TRUE(early);
    EXPECT_EQ(early->displayFrame()->texture(), cache().addImage("early.png"))
        << "one texture per name, prefetched or not";
    early->setAnchorPoint({0, 0});
    early->setPosition(10, 10);
    scene()->addChild(early);

    // No frame is drawn between adding this picture and showing it, so its first drawing has to
    // take the pixels itself. The second draw below checks that the later handover does not spoil
    // it.
    Ptr<Texture> drawnAtOnce = cache().addImageFullPath(writeSample("late.png"), "late.png");
    ASSERT_TRUE(drawnAtOnce);
    Ptr<Sprite> late =
        Sprite::createWithSpriteFrame(SpriteFrame::create(drawnAtOnce, Rect(0, 0, 4, 2), "late"));
    late->setAnchorPoint({0, 0});
    late->setPosition(30, 10);
    scene()->addChild(late);
    canvas.draw();
    canvas.draw();
    EXPECT_EQ(canvas.pixel(10, 11).r, 255) << "the prefetched picture's red corner";
    EXPECT_EQ(canvas.pixel(30, 11).r, 255) << "the picture drawn as soon as it was added";

    engine::testing::LogCapture log;
    cache().prefetch("missing.png");
    EXPECT_EQ(log.countContaining("missing.png"), 1) << log.all();
}

TEST_F(TextureCacheTest, DamagedOrFalsePngsAreLoggedAndDrawNothing) {
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    engine::testing::LogCapture log;

    // The header is whole, the picture data cut short.
    const std::string cut = writeSample("cut.png");
    // A PNG ends with a 12-byte closing chunk, so taking 20 bytes off also removes the last 8
    // bytes before it.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 20);
    Ptr<Texture> damaged = cache().addImageFullPath(cut, "cut.png");
    ASSERT_TRUE(damaged) << "a readable header gives a texture of its size";
    Ptr<Sprite> sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(damaged, Rect(0, 0, 4, 2), "cut"));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 10);
    scene()->addChild(sprite);
    canvas.draw();
    // The second frame shows that the failure is logged once and not again at each drawing.
    canvas.draw();
    EXPECT_EQ(canvas.pixel(10, 11).r, 0) << "nothing of it is drawn";
    EXPECT_EQ(log.countContaining("image file unreadable: " + cut), 1) << log.all();

    std::ofstream(dir_.file("false.png")) << "not a picture";
    // Without a readable header there is no size to give, so the result is null, unlike the cut
    // file above.
    EXPECT_FALSE(cache().addImageFullPath(dir_.file("false.png"), "false.png"));
    EXPECT_EQ(log.countContaining("image file unreadable: " + dir_.file("false.png")), 1) << log.all();
}

// Pictures cut short anywhere, the game's own among them (decoded in strips): each is logged once, by
// name, within frames of being loaded, whether or not anything draws it.
TEST_F(TextureCacheTest, APictureCutShortIsLoggedOnceAsSoonAsItIsKnown) {
    const char* assets = std::getenv("OSTRENA_ASSETS");
    ASSERT_TRUE(assets) << "the game's pictures are needed";
    const std::string atlas = std::string(assets) + "/anime-sprites.png";
    struct Cut {
        const char* name;
        std::string source;
        double kept;  // share of the file left
    };
    const Cut cuts[] = {
        {"small, in half", writeSample("small.png"), 0.5},
        {"atlas, in half", atlas, 0.5},
        {"atlas, all but its end", atlas, 0.999},
    };
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.file(std::string(c.name) + ".png");
        std::filesystem::copy_file(c.source, path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(
            path,
            static_cast<std::uintmax_t>(static_cast<double>(std::filesystem::file_size(path)) * c.kept));
        engine::testing::LogCapture log;
        Ptr<Texture> texture = cache().addImageFullPath(path, path);
        for (int frame = 0; frame < 600 && log.countContaining(path) == 0; ++frame) {
            Director::instance().stepLogic(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(log.countContaining("image file unreadable: " + path), 1) << log.all();
    }
}

}  // namespace
