// Frame cost at 640 x 1136 on SDL's software renderer: update plus render of 500 animated sprites and
// 30 labels, axis-aligned and rotated.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/action/Actions.h"
#include "engine/platform/Display.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Keeps the display alive for as long as the director, a singleton shared by both benchmarks,
// draws through its renderer. The renderer pointer is only borrowed from the display.
struct Stage {
    std::unique_ptr<Display> display;
    Renderer* renderer = nullptr;
    Ptr<Scene> scene;

    // The director is reset before it gets the new renderer, so nothing from an earlier benchmark
    // is carried into this one.
    explicit Stage(bool rotated) {
        display = Display::openOffscreen({640, 1136});
        renderer = &display->renderer();
        Director& director = Director::instance();
        director.reset();
        director.setRenderer(renderer);
        director.setFrameSize({640, 1136});

        Image square = Image::filled(64, 64, 0);
        // A round bun on a transparent square, like the game's pictures.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int dx = x - 32, dy = y - 32;
                // The radius is 30 around (32, 32) and the edge itself is left out: (32, 3) gives
                // 29 * 29 = 841 < 900 and is coloured, (32, 2) gives exactly 900 and stays clear.
                square.at(x, y) = dx * dx + dy * dy < 30 * 30 ? 0xffd9a066u : 0x00000000u;
            }
        Ptr<Texture> texture = renderer->createTexture(square, "square");
        Ptr<SpriteFrame> frame = SpriteFrame::create(texture, Rect(0, 0, 64, 64), "square");

        Ptr<Texture> wallTexture = renderer->createTexture(Image::filled(640, 1136, 0xfff3e2c7u), "wall");

        scene = Scene::create();
        Ptr<Sprite> background =
            Sprite::createWithSpriteFrame(SpriteFrame::create(wallTexture, Rect(0, 0, 640, 1136), "wall"));
        background->setAnchorPoint({0, 0});
        scene->addChild(background, -1);
        for (int i = 0; i < 500; ++i) {
            Ptr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
            // 37 and 640 share no factor, so no two of the 500 sprites get the same x. Sprite 18
            // lands at (666 % 640, 954), which is (26, 954).
            sprite->setPosition(static_cast<float>((i * 37) % 640), static_cast<float>((i * 53) % 1136));
            scene->addChild(sprite);
            // Both motions last two seconds and end where they began, a full turn or 20 out and 20
            // back, so repeating them forever never makes a sprite drift.
            Ptr<Action> motion = rotated ? Ptr<Action>(RotateBy::create(2, 360))
                                         : Ptr<Action>(Sequence::create(
                                               {MoveBy::create(1, {20, 0}), MoveBy::create(1, {-20, 0})}));
            sprite->runAction(RepeatForever::create(motion));
        }
        for (int i = 0; i < 30; ++i) {
            Ptr<Label> label = Label::create("Croissant " + std::to_string(i), "", 24);
            // The last label sits at 30 + 36 * 29 = 1074, still inside the height of 1136.
            label->setPosition(320, 30.0f + 36.0f * static_cast<float>(i));
            scene->addChild(label, 2);
        }
        director.runWithScene(scene);
    }
    // The order matters: the scene and the director's state go first, then the director forgets
    // the renderer, and only then is the display that owns it destroyed.
    ~Stage() {
        scene = nullptr;
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
        display.reset();
    }
};

void frame(benchmark::State& state, bool rotated) {
    Stage stage(rotated);
    Director& director = Director::instance();
    for (auto _ : state) {
        // A fixed step, whatever the real time, gives each iteration the same amount of animation.
        director.stepLogic(1.0f / 60);
        director.drawScene();
    }
}

void BM_Frame_500SpritesAxisAligned(benchmark::State& state) {
    frame(state, false);
}
void BM_Frame_500SpritesRotated(benchmark::State& state) {
    frame(state, true);
}

}  // namespace

BENCHMARK(BM_Frame_500SpritesAxisAligned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_500SpritesRotated)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
