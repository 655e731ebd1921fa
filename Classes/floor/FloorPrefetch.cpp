#include "FloorPrefetch.h"

#include <array>
#include <memory>
#include <span>

#include "ButtleLayer.h"
#include "ButtleSelectLayer.h"
#include "ButtleSpots.h"
#include "FloorOpening.h"
#include "PerformanceLayer.h"
#include "RecipeCardParts.h"
#include "ShopLayerBase.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

// Once the opening is over, its pictures make room and the pictures the next screens open with start
// decoding aside, so that the first frame after a tap need not wait for them: the lists' atlas, paper and
// backdrop (recipe chooser, records, shop lists) and the recipe cards', the shop top's and the town map's.
// One starts a frame, so no frame pays for making all their textures; the cards' atlas, with every bread,
// takes longest and goes first. The shop's section backgrounds, shown only once a section is chosen, decode
// when the shop opens, and the expansion dialog's pictures while the map is shown, so that all of them never
// take memory at once.
constexpr float kPrefetchDelay = 0.25f;
constexpr const char* kPrefetchKey = "prefetchNextScreens";

// Which screen opened from the bar keeps a picture, as a set of bits.
constexpr unsigned kKeptByMap = 1u << static_cast<unsigned>(FloorPrefetch::Screen::Map);
constexpr unsigned kKeptByShop = 1u << static_cast<unsigned>(FloorPrefetch::Screen::Shop);

struct Prefetched {
    const char* file;
    bool atlas;
    unsigned keptBy;
};
constexpr std::array<Prefetched, 11> kFloorPictures{{
    {RecipeCardParts::kAnimeAtlas, true, kKeptByShop},
    {PerformanceLayer::kWindowImage, false, kKeptByShop},
    {PerformanceLayer::kUiAtlas, true, 0},
    {PerformanceLayer::kBackdropImage, false, 0},
    {ShopLayerBase::kImageAtlas, true, kKeptByShop},
    {ShopLayerBase::kUiAtlas, true, kKeptByShop},
    {ShopLayerBase::kMainBackgroundImage, false, kKeptByShop},
    {ButtleLayer::kButtonAtlas, true, kKeptByMap},
    {ButtleLayer::kSpriteAtlas, true, kKeptByMap},
    {ButtleLayer::kMapImages[ButtleSpots::kTown], false, kKeptByMap},
    {ButtleLayer::kTownForeground, false, kKeptByMap},
}};
constexpr std::array<Prefetched, 2> kMapDialogPictures{{
    {ButtleSelectLayer::kAtlas, true, kKeptByMap},
    {ButtleSelectLayer::kBoardImage, false, kKeptByMap},
}};

// Starts decoding the pictures on the node, one a frame after delay seconds, until done or the node leaves.
void prefetchOn(engine::Node& node, std::span<const Prefetched> pictures, float delay,
                const std::function<void()>& first = {}) {
    node.scheduleOnce(
        [&node, pictures, first](float) {
            if (first) first();
            auto next = std::make_shared<size_t>(0);
            node.schedule(
                [&node, pictures, next](float) {
                    engine::Director& director = engine::Director::instance();
                    // A picture still on its way is taken in a later frame, once it is there.
                    if (engine::FileUtils::isArriving(pictures[*next].file)) return;
                    const Prefetched& picture = pictures[(*next)++];
                    if (picture.atlas) {
                        director.spriteFrameCache().addSpriteFramesWithFile(picture.file);
                    } else {
                        director.textureCache().prefetch(picture.file);
                    }
                    if (*next == pictures.size()) node.unschedule(kPrefetchKey);
                },
                0, kPrefetchKey);
        },
        delay, kPrefetchKey);
}

}  // namespace

void FloorPrefetch::start(engine::Node& floor) {
    prefetchOn(floor, kFloorPictures, kPrefetchDelay, &FloorOpening::releasePictures);
}

void FloorPrefetch::makeRoomFor(Screen screen) {
    const unsigned kept = 1u << static_cast<unsigned>(screen);
    engine::Director& director = engine::Director::instance();
    for (std::span<const Prefetched> pictures :
         {std::span<const Prefetched>(kFloorPictures), std::span<const Prefetched>(kMapDialogPictures)})
        for (const Prefetched& picture : pictures) {
            if (picture.keptBy & kept) continue;
            if (picture.atlas) {
                director.spriteFrameCache().release(picture.file);
            } else {
                director.textureCache().release(picture.file);
            }
        }
}

void FloorPrefetch::prefetchDialogs(Screen screen, engine::Node& layer) {
    if (screen == Screen::Map) prefetchOn(layer, kMapDialogPictures, kPrefetchDelay);
}
