#pragma once
// The shopkeeper on the bakery floor. In free time it idles and then, at random, strolls, naps, mops, does
// its exercises or plays with its phone (which makes the floor show the phone button); while bread bakes
// it loops the work at the oven. The floor keeps two: the whole figure, and a front-part figure drawn in
// front of the counter that shows only while baking.
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Action;
class SpriteFrameCache;
}  // namespace engine

class MyChara : public engine::Sprite {
  public:
    // The atlas every frame of the shopkeeper comes from.
    static constexpr const char* kAtlasFile = "char-animation.plist";

    // Still frames for setSprite.
    static constexpr int kStanding = 0;
    static constexpr int kWalking = 1;
    static constexpr int kWalkingToo = 2;
    static constexpr int kPhone = 3;

    // Action tags, so a routine can find and stop its own parts.
    static constexpr int kWalkLoopTag = 9001;
    static constexpr int kStrollEndTag = 9002;
    // The schedule key of the stroll's per-frame step.
    static constexpr const char* kStrollKey = "MyChara.stroll";

    // A shopkeeper standing still, facing right, on the whole-body off, at (0, 0).
    static engine::Ptr<MyChara> create();
    bool init() override;
    const char* className() const override { return "MyChara"; }

    // Where the floor placed the character; the hand-overs walk back here.
    void setInitPoint(engine::Vec2 point) { startPoint_ = point; }
    // What the floor that placed the figure shows while it is on the phone: show puts the button (kind 1
    // while it only waits for the phone) at a point, with the phone's screen when asked, and answers false
    // when the floor is not the screen shown; end takes them away again.
    struct PhoneScene {
        std::function<bool(engine::Vec2 at, int kind, bool withScreen)> show;
        std::function<void(bool withScreen)> end;
    };
    void setPhoneScene(PhoneScene scene) { phoneScene_ = std::move(scene); }
    engine::Vec2 initPoint() const { return startPoint_; }
    // Shows a still frame: kStanding, kWalking (or kWalkingToo), kPhone.
    void setSprite(int kind);

    // Free time: the idle loop, then one routine picked at random; each routine ends by coming back here.
    void nomalAction1();
    // Nap.
    void nomalAction2();
    // Mop: picks the mop direction, then mopAction1.
    void nomalAction3();
    void mopAction1();
    // Exercises.
    void nomalAction4();
    // Phone.
    void nomalAction5();
    // The waiting phone, played when every tray holds bread.
    void nomalAction6();
    // Stroll left or right across the floor for a few seconds.
    void strollAction();
    // Start and end of the phone scene on the floor.
    void keitaiAction();
    void keitaiAction2();

    // The working routine at the oven, in three stages that loop.
    void setAnimation1();
    void setAnimation2();
    void setAnimation3();

    // The last baking tray finished: back to the start point, then free time (or the waiting phone when
    // allTraysFull is 1).
    void fadeSetPosition(int allTraysFull);
    // Baking started on an idle floor: back to the start point and to work. frontPart 1 makes this the
    // front-part figure.
    void fadeSetPosition2(int frontPart);

    // A frame animation from the shopkeeper's atlas: the frames named by pattern for 0 .. count - 1, each
    // shown delay seconds, ending on the frame shown before.
    engine::Ptr<engine::Animation> getAnimation(const char* pattern, int count, float delay) const;

    bool isWalkingLeft() const { return walkingLeft_; }
    bool isWholeBody() const { return wholeBody_; }
    int mopDirection() const { return mopDirection_; }
    bool isWaitingPhone() const { return waitingPhone_; }
    bool isStrolling() const;

  private:
    PhoneScene phoneScene_;
    // The animation played times times.
    engine::Ptr<engine::Action> loop(const char* pattern, int count, float delay, int times) const;
    void showFrame(const std::string& name);
    void strollStep();
    // The stroll's end: no more steps, no walking loop.
    void endStroll();
    // Cuts a stroll short, its pending end included; nothing when no stroll is on.
    void stopStroll();
    // The floor took the routine over; the phone scene it had is the floor's to end.
    void forgetPhoneScene();
    // Starts the free-time routine a draw from 0 to 9 picks.
    void chooseRoutine();

    engine::SpriteFrameCache* frameCache_ = nullptr;
    bool walkingLeft_ = false;
    bool wholeBody_ = false;
    engine::Vec2 startPoint_;
    int mopDirection_ = 0;
    bool waitingPhone_ = false;
    // This figure put the phone scene on the floor and has to take it away again.
    bool phoneSceneShown_ = false;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    MyChara() = default;
};
