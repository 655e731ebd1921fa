// The real floor at 640 x 1136 on SDL's software renderer, with bread on six trays and two trays baking:
// one frame of game logic plus drawing.
#include <benchmark/benchmark.h>

#include "engine/scene/Director.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"

namespace {

// Everything before the state loop is setup and is not timed. A failed launch must return after
// SkipWithError, because the lines below need a running game.
void BM_Frame_FloorWithBread(benchmark::State& state) {
    shell::HeadlessSession::Options options;
    options.hooks = shell::gameHooks(true);
    shell::HeadlessSession session(options);
    if (!session.launch()) {
        state.SkipWithError("the game did not start (is OSTRENA_ASSETS set?)");
        return;
    }
    session.setStore("tutorial1", "bool", "true");
    for (int tray = 1; tray <= 8; ++tray) {
        std::string n = std::to_string(tray);
        std::string recipe = "recipi" + std::to_string(tray % 5);
        // This key counts trays from 0 while the others count from 1: tray 3 writes makePanName2
        // but startMakePan3, both for recipi3. Tray 5 wraps round to recipi0.
        session.setStore("makePanName" + std::to_string(tray - 1), "string", recipe);
        if (tray == 3 || tray == 6) {
            session.setStore("startMakePan" + n, "bool", "true");
            session.setStore("makePanTime" + n, "int", "30");
        } else {
            session.setStore("pan" + n, "bool", "true");
            session.setStore("pan" + n + "ImageName", "string", recipe);
            session.setStore("makePan" + n + "Time", "int", std::to_string(session.now()));
        }
    }
    // The keys are written before this restart, so the game comes up with the trays already
    // filled. The six seconds played next stay out of the measurement.
    session.relaunch();
    session.wait(6);
    engine::Director& director = engine::Director::instance();
    for (auto _ : state) {
        session.frames(1);
        director.drawScene();
    }
}

}  // namespace

BENCHMARK(BM_Frame_FloorWithBread)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
