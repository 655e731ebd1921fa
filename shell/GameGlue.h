#pragma once
// The few places where the shells meet the game: making the application object, choosing the native
// services back end, and forgetting class-level state when the process is relaunched.
#include "shell/HeadlessSession.h"

namespace shell {

// The game's hooks for the desktop window or for a headless run.
AppHooks gameHooks(bool headless);

}  // namespace shell
