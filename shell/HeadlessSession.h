#pragma once
// The real game without a window: fixed 1/60 s frames on a virtual clock, seeded random numbers, a
// software renderer for screenshots, and the commands scripts use to play it.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/runtime/Runtime.h"
#include "shell/Launch.h"

namespace shell {

using engine::AppHooks;

class HeadlessSession {
  public:
    struct Options {
        std::string dataDir;          // the writable directory; a fresh temporary one when empty
        std::string resourceRoot;     // the directory holding "iPhone"; found from OSTRENA_ASSETS when empty
        std::string assetDirectory;   // the asset directory itself (--assets), whatever its name; else empty
        std::string language = "ja";  // device language
        bool classic = false;         // 640 x 960 instead of 640 x 1136
        engine::Size frameSize;       // any other drawing surface, in pixels, when not empty
        uint64_t seed = 1;
        int64_t startTime = kVirtualClockStart;  // virtual wall clock at the first launch
        AppHooks hooks;
    };

    explicit HeadlessSession(Options options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Starts the game: store, services, application object and its launch hook.
    bool launch();
    // A whole touch: press, one frame, release, one frame.
    void tap(float x, float y);
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // Taps the centre of a node: the first node of the running scene whose class is className, then down
    // through the tags of path, each the nearest node below with that tag ("20/0": the menu tagged 20, then
    // its item tagged 0).
    // Nodes whose path does not resolve to one showing are passed over; the error names what was missing.
    bool tapNode(const std::string& className, const std::string& path, std::string& error);
    // Runs n frames of 1/60 s; the virtual clock moves with them.
    void frames(int n);
    void wait(double seconds);
    // The wall clock moves on while no frame runs.
    void away(int64_t seconds);
    void background();
    void foreground();
    // Ends the game as a killed process would (no hook runs, nothing more is written) and launches it
    // again on the same store.
    bool relaunch();
    bool screenshot(const std::string& path);
    std::string dumpStore() const;
    std::string dumpCalls() const;
    // The names of the files in the writable directory, sorted, as a JSON array.
    std::string dumpFiles() const;
    std::string dumpTree() const;
    void seed(uint64_t value);
    // type is "int", "bool" or "string"; false when the type or value cannot be read.
    bool setStore(const std::string& key, const std::string& type, const std::string& value);

    // From now on SIGTERM and SIGINT ask the run to stop: the frame running ends, then the script stops
    // before its next frame or line, and the caller ends the game as a closed window does.
    static void stopOnSignals();
    // The signal that asked the run to stop, or 0.
    static int stopSignal();
    static bool stopRequested() { return stopSignal() != 0; }

    // The script commands runScript understands, one per line with what each does, for --help.
    static const char* scriptCommandHelp();

    // Runs script commands, one per line, writing dumps to out. Returns 0 (also when a signal stopped it),
    // or the number of the bad line with the reason in error.
    int runScript(std::istream& script, std::ostream& out, std::string& error);

    const std::string& dataDir() const { return options_.dataDir; }
    std::string storePath() const;
    int64_t now() const;

    engine::Runtime& runtime() { return runtime_; }

  private:
    Options options_;
    engine::Runtime runtime_;
    bool createdDataDir_ = false;
};

}  // namespace shell
