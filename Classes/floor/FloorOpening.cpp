/*
 * Plays the shop-front opening over the floor with timed action sequences that are found again by
 * node tags. addNodes puts the pictures in place, then play starts separate sequences on the sign,
 * the door, the frame parts and the cover, which keep step because they count from the same
 * moment. The cover's sequence decides when the floor opens: it turns black, waits for late
 * pictures, fades out and runs opened. playSkippable adds a touch layer whose tap reaches the same
 * ending through skip, and a shared callback is emptied on first use so the two endings cannot
 * both run it.
 */
#include "FloorOpening.h"

#include <memory>
#include <utility>

#include "AnimationSprite.h"
#include "SceneAccess.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::Node;
using engine::Vec2;
using SceneAccess::winSize;

namespace {

// The opening door animation.
constexpr const char* kOpeningPart1Image = "SC-anime-part1.png";
constexpr const char* kOpeningPart2Image = "SC-anime-part2.png";
constexpr const char* kOpeningPart3Image = "SC-anime-part3.png";
constexpr const char* kOpeningCoverImage = "anime-black.png";
constexpr const char* kDoorFrame = "SC-anime-door.png";
constexpr const char* kDoorFramePattern = "SC-anime-door00%d.png";
constexpr const char* kDoorSignFrame = "SC-anime-bord000.png";
constexpr const char* kDoorSignFramePattern = "SC-anime-bord00%d.png";
constexpr const char* kDoorSignLastFrame = "SC-anime-bord002.png";
// play and skip find the nodes again by these tags, so addNodes must have run on the same floor
// first. The cover's tag also tells skip whether there is still an opening to end.
constexpr int kOpeningPart1Tag = 171, kOpeningCoverTag = 1717, kOpeningPart2Tag = 172, kOpeningPart3Tag = 173;
constexpr int kDoorTag = 620, kDoorSignTag = 621;
// Matches the length of the sign's sequence in play: 0.5 wait + 3 frames of 0.2 + 0.175 of
// bouncing + 0.5 wait = 1.775 seconds. The door, the frame parts and the cover wait this long
// instead of being told by the sign, so a change to the sign's timing must be carried over here.
constexpr float kDoorOpensAt = 1.775f;
// The floor's pictures that may still be on their way while the door is shut (the page fetches them after
// the opening's own): the bread on the shelves, the trophy banner, the advert window and the pop-up windows.
// The door opens onto the floor only once they are there.
constexpr const char* kFloorPicturesAfterTheDoor[] = {"pan-sprite.png", "Trophy.png", "AdWindowSprite.png",
                                                      "PopUpWindow.png"};

// One picture still on its way is enough for true. Both ways out of the opening ask this: the
// cover's wait and the skipping tap.
bool floorPicturesArriving() {
    for (const char* picture : kFloorPicturesAfterTheDoor)
        if (engine::FileUtils::isArriving(picture)) return true;
    return false;
}

// Holds a sequence, the screen black, until the floor's pictures are there; passes straight on when they
// are, as an instant step does.
class WaitForFloorPictures : public engine::Action {
  public:
    static engine::Ptr<WaitForFloorPictures> create() {
        return engine::Ptr<WaitForFloorPictures>(new WaitForFloorPictures());
    }
    // Returns the part of dt left for the steps that follow. While a picture is missing it returns
    // 0, so the fade-out behind it gets no time; once the pictures are there it hands on the whole
    // dt and costs nothing.
    float advance(float dt) override {
        if (isDone()) return dt;
        if (floorPicturesArriving()) return 0;
        markDone();
        return dt;
    }
};

// Takes every touch while the opening plays; the first one skips it.
class OpeningTap : public engine::Layer {
  public:
    bool init(std::function<void()> end, std::function<void()> tapped) {
        if (!engine::Layer::init()) return false;
        end_ = std::move(end);
        tapped_ = std::move(tapped);
        setTouchPriority(FloorOpening::kSkipTouchPriority);
        setTouchEnabled(true);
        return true;
    }
    const char* className() const override { return "OpeningTap"; }
    // The touch is claimed even when the skip is refused because pictures are still coming. A
    // successful skip takes this layer off the floor during the call, so no member is read after
    // it.
    bool onTouchBegan(engine::Touch*) override {
        if (tapped_) tapped_();
        return true;
    }
    // Ends the opening: its tap goes and the floor opens.
    void end() const {
        if (end_) end_();
    }

  private:
    std::function<void()> end_;
    std::function<void()> tapped_;
};

}  // namespace

// The nodes wait motionless until play runs. The cover starts at opacity 0, so the shop front
// shows until play fades the black in.
void FloorOpening::addNodes(engine::Node& floor) {
    const engine::Size win = winSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    auto addAtCentre = [&](engine::Ptr<engine::Sprite> sprite, int zOrder, int tag) {
        sprite->setPosition(centre);
        floor.addChild(sprite, zOrder, tag);
        return sprite.get();
    };
    addAtCentre(engine::Sprite::create(kOpeningPart1Image), 10, kOpeningPart1Tag);
    addAtCentre(engine::Sprite::create(kOpeningCoverImage), 10, kOpeningCoverTag)->setOpacity(0);
    addAtCentre(engine::Sprite::create(kOpeningPart2Image), 11, kOpeningPart2Tag);
    addAtCentre(engine::Sprite::create(kOpeningPart3Image), 12, kOpeningPart3Tag);
    engine::Ptr<AnimationSprite> door = AnimationSprite::create();
    door->setDisplayFrameName(kDoorFrame);
    addAtCentre(door, 10, kDoorTag);
    engine::Ptr<AnimationSprite> doorSign = AnimationSprite::create();
    doorSign->setDisplayFrameName(kDoorSignFrame);
    addAtCentre(doorSign, 10, kDoorSignTag);
}

bool FloorOpening::playSkippable(engine::Node& floor, std::function<void()> opened) {
    // Shared, because end is copied into both the cover's sequence and the tap layer. Emptying it
    // through one copy empties it for the other.
    auto once = std::make_shared<std::function<void()>>(std::move(opened));
    // Whichever comes first, the tap or the cover's fade, opens the floor; the tap's layer goes with it.
    engine::Node* at = &floor;
    auto end = [at, once] {
        at->removeChildByTag(kSkipTag, true);
        if (!*once) return;
        // The callback is moved out and cleared before it runs, so a second call to end, even one
        // made from inside opened, finds nothing left to run.
        std::function<void()> run = std::move(*once);
        *once = nullptr;
        run();
    };
    // Without the opening's nodes no tap layer is added and opened never runs; the caller has to
    // open the floor itself on false.
    if (!play(floor, end)) return false;
    if (engine::Ptr<OpeningTap> tap = engine::makeInit<OpeningTap>(end, [at] { skip(*at); }))
        floor.addChild(tap, kSkipZOrder, kSkipTag);
    return true;
}

bool FloorOpening::skip(engine::Node& floor) {
    // Holds the layer for the length of this call: its own end() removes it from the floor by tag,
    // and the function being run lives inside it.
    engine::Ptr<OpeningTap> tap(floor.childByTag<OpeningTap>(kSkipTag));
    // Needs both the tap layer and the cover. An opening started with plain play has no tap layer,
    // so it cannot be skipped.
    if (!tap || !floor.getChildByTag(kOpeningCoverTag)) return false;
    // The door stays shut on a floor whose pictures are still coming: the opening plays on and waits.
    if (floorPicturesArriving()) return false;
    // Removing the nodes ends their sequences too, so neither the remaining sounds nor the cover's
    // own ending follow the skip.
    for (int tag :
         {kDoorSignTag, kDoorTag, kOpeningPart1Tag, kOpeningPart2Tag, kOpeningPart3Tag, kOpeningCoverTag})
        floor.removeChildByTag(tag, true);
    // The door opens at once, with its bell.
    Sound::playerEffect(Sound::kDoorBell);
    tap->end();
    return true;
}

bool FloorOpening::play(engine::Node& floor, std::function<void()> opened) {
    auto* doorSign = floor.childByTag<engine::Sprite>(kDoorSignTag);
    Node* door = floor.getChildByTag(kDoorTag);
    Node* cover = floor.getChildByTag(kOpeningCoverTag);
    // Checked before any action starts, so a false result leaves the floor untouched. The three
    // frame parts are not required and are passed over below when absent.
    if (!doorSign || !door || !cover) return false;

    const engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    auto play = [](int effect) {
        return engine::CallFunc::create([effect] { Sound::playerEffect(effect); });
    };
    engine::Sprite* signNode = doorSign;
    doorSign->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::Animate::create(AnimationSprite::getAnimation(kDoorSignFramePattern, 3, 0.2f, frames)),
        play(Sound::kDoorSign),
        engine::CallFunc::create([signNode] { signNode->setDisplayFrameName(kDoorSignLastFrame); }),
        engine::ScaleTo::create(0.05f, 0.9f),
        engine::ScaleTo::create(0.05f, 1.05f),
        engine::ScaleTo::create(0.025f, 0.95f),
        engine::ScaleTo::create(0.025f, 1.025f),
        engine::ScaleTo::create(0.025f, 1.0f),
        engine::DelayTime::create(0.5f),
        play(Sound::kDoorOpen),
        engine::RemoveSelf::create(),
    }));
    // The swing and the zoom end together: 4 frames of 0.075 seconds make the 0.3 seconds of the
    // scaling. The door then removes itself, about 2.075 seconds in, while the cover is still
    // darkening.
    door->runAction(engine::Sequence::create({
        engine::DelayTime::create(kDoorOpensAt),
        play(Sound::kDoorBell),
        engine::Spawn::create({
            engine::Animate::create(AnimationSprite::getAnimation(kDoorFramePattern, 4, 0.075f, frames)),
            engine::ScaleTo::create(0.3f, 2.5f),
        }),
        engine::RemoveSelf::create(),
    }));
    // The frame parts grow by the same amount over the same 0.3 seconds as the door, so the shop
    // front zooms as one picture.
    for (int tag : {kOpeningPart1Tag, kOpeningPart2Tag, kOpeningPart3Tag})
        if (Node* part = floor.getChildByTag(tag))
            part->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kDoorOpensAt), engine::ScaleTo::create(0.3f, 2.5f)}));
    // With the pictures already there, black is full at 2.275 seconds and opened runs at about
    // 2.775. The cover goes after opened has run, so it is still a child of the floor during that
    // call.
    cover->runAction(engine::Sequence::create({
        engine::DelayTime::create(kDoorOpensAt),
        engine::FadeIn::create(0.5f),
        engine::CallFunc::create([&floor] {
            // The frame parts go before the wait and the fade-out, so the floor is uncovered
            // without them.
            for (int tag : {kOpeningPart1Tag, kOpeningPart2Tag, kOpeningPart3Tag})
                floor.removeChildByTag(tag);
        }),
        WaitForFloorPictures::create(),
        engine::FadeOut::create(0.5f),
        engine::CallFunc::create(std::move(opened)),
        engine::RemoveSelf::create(),
    }));
    return true;
}

// FloorPrefetch runs this as its first step, before it starts decoding the next screens' pictures.
// Call it after the opening's nodes are gone. The door's and sign's frames are not among the files
// dropped.
void FloorOpening::releasePictures() {
    engine::TextureCache& textures = engine::Director::instance().textureCache();
    for (const char* file : {kOpeningPart1Image, kOpeningPart2Image, kOpeningPart3Image, kOpeningCoverImage})
        textures.release(file);
}
