/*
 * Opens the window, hands it to the runtime and plays the game in fixed steps until a Quit event.
 * Each pass handles waiting events, adds the steady time gone by to pending, runs the steps
 * pending covers, draws if something changed and sleeps. What is left in pending carries over, so
 * the game keeps pace with the clock.
 */
#include "shell/WindowShell.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Timer.h"
#include "engine/runtime/Runtime.h"

namespace shell {
namespace {
// With frames of 1/64 s, a stall of 1 s is cut to 5 frames, about 0.08 s; the rest is dropped.
constexpr int kMaxCatchUpFrames = 5;
constexpr double kBackgroundNap = 0.05;
constexpr const char* kWindowTitle = "Ostrena";
}  // namespace

int runWindow(const WindowOptions& options) {
    engine::Size frame = options.classic ? engine::Size{640, 960} : engine::Size{640, 1136};
    std::unique_ptr<engine::Display> display = engine::Display::openWindow(kWindowTitle, frame);
    if (!display) return 1;
    engine::Runtime runtime;
    if (!runtime.launch(launchConfig(options.launch), std::move(display))) {
        if (const std::string& refusal = runtime.launchRefusal(); !refusal.empty()) {
            std::cerr << "ostrena: " << refusal << "\n";
            runtime.display()->showError(kWindowTitle, refusal);
        }
        return 1;
    }

    bool running = true;
    bool firstFrameShown = false;
    double last = engine::steadySeconds();
    double pending = 0;
    while (running) {
        engine::DisplayEvent event;
        while (running && runtime.display()->pollEvent(event)) {
            // When handle returns true, timing starts afresh, so the time before it is not played
            // as frames.
            if (runtime.handle(event)) {
                last = engine::steadySeconds();
                pending = 0;
            }
            if (event.kind == engine::DisplayEvent::Kind::Quit) running = false;
        }
        if (!running) break;
        double now = engine::steadySeconds();
        pending += now - last;
        last = now;
        // last has already moved on, so time spent in the background is not caught up later.
        if (runtime.inBackground()) {
            pending = 0;
            engine::sleepSeconds(kBackgroundNap);
            continue;
        }
        // Fixed frames; after a long stall only a few are caught up so the game never races.
        const double frameSeconds = runtime.frameSeconds();
        pending = std::min(pending, kMaxCatchUpFrames * frameSeconds);
        while (pending >= frameSeconds) {
            runtime.step();
            pending -= frameSeconds;
        }
        // A frame in which nothing moved is not drawn again; the loop sleeps until the next one is due.
        if (runtime.renderIfChanged() && !firstFrameShown) {
            firstFrameShown = true;
            engine::logInfo(
                "first frame shown " +
                std::to_string(std::lround((engine::steadySeconds() - options.startedAt) * 1000)) +
                " ms after start");
        }
        // Counts the leftover plus the time stepping and drawing took: with 16 ms frames, 4 ms
        // left and 5 ms of work, it sleeps 7 ms.
        const double sinceStep = pending + (engine::steadySeconds() - last);
        if (sinceStep < frameSeconds) engine::sleepSeconds(frameSeconds - sinceStep);
    }
    runtime.shutdown();
    return 0;
}

}  // namespace shell
