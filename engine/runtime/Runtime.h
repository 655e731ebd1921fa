#pragma once
// The engine at run time: launches the game in its order, steps fixed frames, passes the platform's
// background and foreground on, relaunches as a killed process would, and tears everything down. The
// window, headless and phone shells only pump their events into it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/platform/Display.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"

namespace engine {

// What the runtime needs of the game it runs; the game fills these in its glue, demos with their own.
struct AppHooks {
    std::function<std::unique_ptr<Application>()> makeApp;
    // Runs before the application object is made: fonts, native services.
    std::function<void()> prepare;
    // The native-service calls recorded so far, as JSON.
    std::function<std::string()> recordedCalls;
    // Forgets class-level state, as a new process would.
    std::function<void()> resetProcessState;
    // Writes the save to a file, or asks whether the file's save should replace it, as the game's own
    // menu does (a headless script names the file).
    std::function<void(const std::string&)> exportSave;
    std::function<void(const std::string&)> importSave;
};

struct LaunchConfig {
    std::string resourceRoot;                  // the directory holding the asset directory
    std::string assetDirectory;                // the asset directory itself, named by the player; else empty
    std::string dataDir;                       // the writable directory; the platform's own when empty
    std::string storeFile;                     // the saved store's file name in the writable directory
    int storeBackups = 0;                      // launches of the store kept as backups beside it
    std::string language;                      // the device language; the desktop's own when empty
    std::optional<int64_t> virtualClockStart;  // a virtual clock standing at this second, else the system's
    std::optional<uint64_t> seed;              // seeded random numbers, else the default seed
    bool silent = false;                       // sound goes to a silent device
    AppHooks hooks;
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Starts the game on the display: clock, random numbers, paths, store, audio, the application object
    // and its launch hook. False, logged, when it cannot start.
    bool launch(LaunchConfig config, std::unique_ptr<Display> display);
    // Why the last launch would not start, in words for the player (another game holds the save); empty
    // when it started or failed for another reason.
    const std::string& launchRefusal() const { return refusal_; }
    bool isRunning() const { return app_ != nullptr; }

    // One fixed frame of the application's animation interval; a virtual clock moves with it.
    void step();
    double frameSeconds() const;
    // Draws the running scene and shows it.
    void render();
    // Draws and shows a frame only when the scene changed since the last one shown (an action moved a node,
    // a schedule or a touch changed one, a label's text changed) or the display asked for it; true when it
    // did.
    bool renderIfChanged();
    // The display lost its picture (uncovered, resized): the next renderIfChanged shows a frame.
    void invalidateFrame();

    // The platform sends the game to the background, or brings it back.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

    // One finger: pressing starts a touch, moving and releasing follow it.
    void press(Vec2 point);
    void move(Vec2 point);
    void release(Vec2 point);
    bool touching() const { return touch_ != nullptr; }
    // The mouse wheel turned over point; the view under it scrolls unless a dialog covers it.
    void wheel(Vec2 point, float steps);

    // Feeds one event of the display to the game, as every shell that pumps a display does: quitting and
    // hiding send it to the background once, showing brings it back once, a finger or the wheel acts only
    // in the foreground, an uncovered display is drawn again. True when the event brought the game back,
    // so the shell restarts its frame timing.
    bool handle(const DisplayEvent& event);

    // Ends the game as a killed process would (no hook runs, nothing more is written) and launches it
    // again on the same store and display; the clock carries on where it stood.
    bool relaunch();
    // Asks the running game to be relaunched at the start of its next frame, from inside the game (a
    // whole other save moved in under it); whatever the game writes until then is dropped.
    static void requestRelaunch();
    // Ends the game: scene, application, class-level state, store, audio, the engine's services (clock,
    // random numbers, language, paths, fonts, warnings said once) and display, in that order.
    void shutdown();

    Application* application() const { return app_.get(); }
    Display* display() const { return display_.get(); }
    const LaunchConfig& config() const { return config_; }
    std::string storePath() const;

  private:
    struct LaunchServices;

    bool start();
    void tearDown(bool asKilled);

    LaunchConfig config_;
    std::unique_ptr<Display> display_;
    // The engine's process-wide services, made afresh for each launch and ended with it.
    std::unique_ptr<LaunchServices> services_;
    // The engine's managers and caches live as long as one launch of the game.
    std::unique_ptr<Director> director_;
    std::unique_ptr<NotificationCenter> notifications_;
    std::unique_ptr<Application> app_;
    Ptr<Touch> touch_;
    // Writes kept in memory are retried once a second of frames.
    static constexpr int kFramesPerRetry = 60;
    int framesSinceRetry_ = 0;
    std::string refusal_;
    bool inBackground_ = false;
    bool started_ = false;
    bool frameShown_ = false;
    uint64_t shownRevision_ = 0;
};

}  // namespace engine
