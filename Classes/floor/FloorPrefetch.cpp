#include "FloorPrefetch.h"

#include <array>
#include <memory>

#include "PerformanceLayer.h"
#include "RecipeCardParts.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

// Once the opening is over (its pictures mark the window's peak memory), the biggest pictures the next
// screens open with start decoding aside, so their first frame need not wait: the lists' paper and backdrop
// (recipe chooser, records, shop lists), the lists' atlas and the recipe cards'. One starts a frame, so no
// frame pays for making all their textures; the cards' atlas, with every bread, takes longest and goes first.
constexpr float kPrefetchDelay = 0.25f;
constexpr const char* kPrefetchKey = "prefetchNextScreens";
struct Prefetched {
    const char* file;
    bool atlas;
};
constexpr std::array<Prefetched, 4> kPrefetched{{
    {RecipeCardParts::kAnimeAtlas, true},
    {PerformanceLayer::kWindowImage, false},
    {PerformanceLayer::kUiAtlas, true},
    {PerformanceLayer::kBackdropImage, false},
}};

}  // namespace

void FloorPrefetch::start(engine::Node& floor) {
    floor.scheduleOnce(
        [&floor](float) {
            auto next = std::make_shared<size_t>(0);
            floor.schedule(
                [&floor, next](float) {
                    engine::Director& director = engine::Director::instance();
                    // A picture still on its way is taken in a later frame, once it is there.
                    if (engine::FileUtils::isArriving(kPrefetched[*next].file)) return;
                    const Prefetched& picture = kPrefetched[(*next)++];
                    if (picture.atlas) {
                        director.spriteFrameCache().addSpriteFramesWithFile(picture.file);
                    } else {
                        director.textureCache().prefetch(picture.file);
                    }
                    if (*next == kPrefetched.size()) floor.unschedule(kPrefetchKey);
                },
                0, kPrefetchKey);
        },
        kPrefetchDelay, kPrefetchKey);
}
