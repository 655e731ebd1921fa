/*
 * Launching sets up the process-wide services, opens the store, and only then makes the director,
 * the notification centre and the application object; tearing down starts with the scene and ends
 * with the services. Stepping advances the game by one fixed interval and is separate from
 * drawing, which can be skipped while the scene revision stands still. Display events become
 * background changes, one tracked touch, wheel turns or a forced redraw. A relaunch runs the same
 * tear-down and start on the kept configuration and display.
 */
#include "engine/runtime/Runtime.h"

#include <utility>

#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/assets/FontRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefaults.h"

namespace engine {

// Declared in the order they are made; they end in the reverse one, the log's last.
struct Runtime::LaunchServices {
    WarnedOnceScope warnedOnce;
    Clock::Scope clock;
    Random::Scope random;
    DeviceInfo::Scope device;
    FileUtils::Scope files;
    FontRegistry::Scope fonts;
    Audio::Scope audio;
};

// Defined here because the unique_ptr to LaunchServices needs the complete type.
Runtime::Runtime() = default;

Runtime::~Runtime() {
    shutdown();
}

// The two parts are joined as they are, with no separator added, and the writable path must
// already be set.
std::string Runtime::storePath() const {
    return FileUtils::writablePath() + config_.storeFile;
}

bool Runtime::launch(LaunchConfig config, std::unique_ptr<Display> display) {
    // The old game ends first, since its tear-down still needs the old hooks and display; it ends
    // even when the new display turns out to be null.
    shutdown();
    if (!display) {
        logError("the game has no display to run on");
        return false;
    }
    config_ = std::move(config);
    display_ = std::move(display);
    return start();
}

bool Runtime::start() {
    // Set before anything is made, so a start that fails at the application object is still torn
    // down by the next shutdown.
    started_ = true;
    frameShown_ = false;
    inBackground_ = false;
    services_ = std::make_unique<LaunchServices>();
    if (config_.virtualClockStart) Clock::useVirtualClock(*config_.virtualClockStart);
    if (config_.seed) Random::seedShared(*config_.seed);
    if (!config_.language.empty()) DeviceInfo::setLanguageOverride(config_.language);
    FileUtils::setResourceRoot(config_.resourceRoot);
    FileUtils::setAssetDirectory(config_.assetDirectory);
    // Has to come before the store opens, because storePath() is built on the writable path.
    if (!config_.dataDir.empty()) FileUtils::setWritablePath(config_.dataDir);
    refusal_.clear();
    framesSinceRetry_ = 0;
    // A save another game holds cannot be kept: playing it here would throw this run's play away.
    if (UserDefaults::openShared(storePath(), config_.storeBackups).access() == UserDefaults::Access::InUse) {
        refusal_ = "the game is already running on the save in " + FileUtils::writablePath() +
                   "; close it before starting another";
        logError(refusal_);
        UserDefaults::closeShared();
        services_.reset();
        // The director does not exist yet and tearDown() would dereference it, so this path cleans
        // up by itself and marks the runtime as not started.
        started_ = false;
        return false;
    }
    Audio::init(config_.silent);

    director_ = std::make_unique<Director>();
    Director::setCurrent(director_.get());
    notifications_ = std::make_unique<NotificationCenter>();
    NotificationCenter::setCurrent(notifications_.get());
    Director& director = *director_;
    director.setRenderer(&display_->renderer());
    director.setFrameSize(display_->frameSize());
    if (config_.hooks.prepare) config_.hooks.prepare();
    // Without a makeApp hook there is no application, which counts as a failed start.
    app_ = config_.hooks.makeApp ? config_.hooks.makeApp() : nullptr;
    if (app_ && app_->applicationDidFinishLaunching()) return true;
    logError("the game did not start");
    // isRunning() turns false here, while the director, store and services stay up until the next
    // tear-down.
    app_.reset();
    return false;
}

double Runtime::frameSeconds() const {
    double interval = Director::instance().animationInterval();
    return interval > 0 ? interval : kDefaultFrameSeconds;
}

namespace {
// One flag for the process, as requestRelaunch() is static and has no Runtime at hand.
bool& relaunchRequested() {
    static bool requested = false;
    return requested;
}
}  // namespace

void Runtime::requestRelaunch() {
    relaunchRequested() = true;
    // Nothing more reaches the save the game was playing: it is no longer the player's.
    UserDefaults::openSharedInMemory();
}

void Runtime::step() {
    // The request is cleared before it is acted on, so a relaunch that fails is not tried again
    // every frame. This step plays no frame.
    if (std::exchange(relaunchRequested(), false)) {
        if (!relaunch()) logError("the game did not launch again");
        return;
    }
    double seconds = frameSeconds();
    // The interval is rounded to whole clock ticks: with 1000 ticks a second, 1/60 s is 16.67 and
    // moves the clock by 17.
    if (Clock::isVirtual())
        Clock::advance(Clock::Duration(std::llround(seconds * Clock::Duration::period::den)));
    Director::instance().stepLogic(static_cast<float>(seconds));
    // Writes a full disk refused go out as soon as it has room again.
    if (++framesSinceRetry_ >= kFramesPerRetry) {
        // Frames are counted, not time: at an interval of 1/30 s, 60 of them last two seconds.
        framesSinceRetry_ = 0;
        UserDefaults::shared().retryUnsavedWrites();
    }
}

void Runtime::render() {
    if (!display_) return;
    Director::instance().drawScene();
    display_->renderer().presentFrame();
    frameShown_ = true;
    // Read after drawing, so a revision change made by the draw itself does not ask for another
    // frame.
    shownRevision_ = sceneRevision();
}

bool Runtime::renderIfChanged() {
    if (frameShown_ && shownRevision_ == sceneRevision()) return false;
    render();
    return true;
}

void Runtime::invalidateFrame() {
    frameShown_ = false;
    if (display_) display_->renderer().invalidate();
}

void Runtime::enterBackground() {
    inBackground_ = true;
    if (app_) app_->applicationDidEnterBackground();
}

void Runtime::enterForeground() {
    inBackground_ = false;
    if (app_) app_->applicationWillEnterForeground();
}

// Moves and releases pass even in the background, so a touch begun before the switch can still
// end. A press during a touch is ignored, as it would replace that touch without ending it.
bool Runtime::handle(const DisplayEvent& event) {
    switch (event.kind) {
        case DisplayEvent::Kind::Quit:
        case DisplayEvent::Kind::Background:
            // A phone sends the app to the background before it ends it.
            if (!inBackground_) enterBackground();
            return false;
        case DisplayEvent::Kind::Foreground:
            if (!inBackground_) return false;
            enterForeground();
            return true;
        case DisplayEvent::Kind::PointerDown:
            if (!touching() && !inBackground_) press(event.point);
            return false;
        case DisplayEvent::Kind::PointerMove:
            move(event.point);
            return false;
        case DisplayEvent::Kind::PointerUp:
            release(event.point);
            return false;
        case DisplayEvent::Kind::Wheel:
            if (!touching() && !inBackground_) wheel(event.point, event.steps);
            return false;
        case DisplayEvent::Kind::Exposed:
            invalidateFrame();
            return false;
        case DisplayEvent::Kind::ContextRestored:
            // The game goes on where it was; only its pictures are made again (labels redraw themselves).
            Director::instance().textureCache().reloadFiles();
            invalidateFrame();
            return false;
    }
    return false;
}

void Runtime::press(Vec2 point) {
    touch_ = Touch::create(0, point);
    Director::instance().touchDispatcher().touchBegan(touch_.get());
}

void Runtime::move(Vec2 point) {
    if (!touch_) return;
    touch_->moveTo(point);
    Director::instance().touchDispatcher().touchMoved(touch_.get());
}

void Runtime::release(Vec2 point) {
    if (!touch_) return;
    touch_->moveTo(point);
    // The local pointer keeps the touch alive through the dispatch, while the cleared member lets
    // touching() already answer false to whatever the handlers call.
    Ptr<Touch> touch = touch_;
    touch_ = nullptr;
    Director::instance().touchDispatcher().touchEnded(touch.get());
}

void Runtime::wheel(Vec2 point, float steps) {
    Director::instance().touchDispatcher().wheel(point, steps);
}

void Runtime::tearDown(bool asKilled) {
    if (!started_) return;
    // Cleared at once, so a further call, such as the destructor's after an explicit shutdown,
    // does nothing.
    started_ = false;
    // A killed process writes nothing more: the scene is torn down over a store that drops every write.
    if (asKilled) UserDefaults::openSharedInMemory();
    touch_ = nullptr;
    // The scene goes while the application, notification centre, store and services still stand,
    // so nodes can use them as they end.
    director_->reset();
    app_.reset();
    director_.reset();
    notifications_.reset();
    NotificationCenter::setCurrent(nullptr);
    // Runs with the store still open; after a kill that is the in-memory one, so nothing written
    // here lasts.
    if (config_.hooks.resetProcessState) config_.hooks.resetProcessState();
    Audio::shutdown();
    UserDefaults::closeShared();
    services_.reset();
}

bool Runtime::relaunch() {
    if (!display_) return false;
    // Read before the tear-down, which ends the clock service. A virtual clock launched at 1000
    // and played for 90 seconds starts again at 1090, whereas a configured seed is applied afresh
    // and its random numbers begin again.
    int64_t clock = Clock::now();
    tearDown(true);
    if (config_.virtualClockStart) config_.virtualClockStart = clock;
    return start();
}

void Runtime::shutdown() {
    tearDown(false);
    // The display goes last because the director was given a pointer to its renderer. It is also
    // released here after a refused launch, when tearDown() has nothing to do.
    display_.reset();
}

}  // namespace engine
