#pragma once
// The few places where the shells meet the game: making the application object, choosing the native
// services back end, and forgetting class-level state when the process is relaunched.
#include <functional>
#include <string>

#include "shell/HeadlessSession.h"

namespace shell {

// The game's hooks for the desktop window or for a headless run.
AppHooks gameHooks(bool headless);
// The game's hooks with the native services a shell installs and the font file its assets ship (the
// browser's page carries a font cut down to the game's own characters).
AppHooks gameHooks(std::function<void()> installNativeServices, std::string fontFile);

}  // namespace shell
