#pragma once
// The desktop shell: a window showing the game's frame scaled to fit, mouse and touch as one finger,
// minimising as going to the background.
#include <string>

#include "shell/Launch.h"

namespace shell {

struct WindowOptions {
    LaunchOptions launch;  // what the game is launched with (no language: the desktop's own)
    bool classic = false;
    double startedAt = 0;  // steady seconds when the process started; the log says when the first frame shows
};

// Runs until the window is closed; returns the process exit code.
int runWindow(const WindowOptions& options);

}  // namespace shell
