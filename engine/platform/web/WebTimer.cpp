// The steady clock from the browser's high-resolution timer. The page never sleeps: the browser calls the
// frame when it is due.
#include <emscripten.h>

#include "engine/platform/Timer.h"

namespace engine {

double steadySeconds() {
    return emscripten_get_now() / 1000.0;
}

void sleepSeconds(double) {}

}  // namespace engine
