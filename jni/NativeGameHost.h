#pragma once
// The game inside the Android shell's process: started when the shell's renderer first reports its drawing
// surface, then driven frame by frame and sent to the background and back by the shell. Runs on the engine's
// headless back end: the frame is drawn off-screen and the shell shows none of it here.
#include "engine/runtime/Runtime.h"

class NativeGameHost {
  public:
    // The one host of the process.
    static NativeGameHost& instance();

    // The first call makes the one game and launches it on a width x height frame; a later one means the
    // graphics context was made again after a return from the background.
    void surfaceReady(int width, int height);
    // One frame of 1/60 s.
    void drawFrame();
    void enterBackground();
    void enterForeground();

    bool isRunning() const { return runtime_.isRunning(); }

  private:
    NativeGameHost() = default;
    bool launch(int width, int height);

    engine::Runtime runtime_;
};
