// A small room for the music: parallel damped combs into series all-passes, one set per side.
#pragma once

#include "sound_synth.h"

namespace sound {

// Adds the room to a looping stereo piece. The room runs over the loop twice and the second pass is kept,
// so the echoes of the last bars sound at the start as they would when the loop comes round.
void addLoopedRoom(Mono& left, Mono& right, double wet);

}  // namespace sound
