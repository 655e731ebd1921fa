// The steady clock and sleeping, from SDL's performance counter.
#include <SDL.h>

#include <cmath>

#include "engine/platform/Timer.h"

namespace engine {

double steadySeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void sleepSeconds(double seconds) {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000)));
}

}  // namespace engine
