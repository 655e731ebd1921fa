// The bakery's background music: a light waltz in F on electric piano, vibraphone, upright bass and brushes.
#pragma once

#include <cstddef>
#include <optional>

#include "sound_synth.h"

namespace sound {

// 126 beats a minute is exactly 21000 frames a beat, so the 40 bars of three beats loop on a whole
// number of frames: 2 520 000, a little over 57 seconds.
inline constexpr std::size_t kWaltzBeatFrames = 21000;
inline constexpr std::size_t kWaltzBars = 40;
inline constexpr std::size_t kWaltzLoopFrames = kWaltzBeatFrames * 3 * kWaltzBars;

// Renders one loop of the waltz as stereo; the echoes of the last bars are folded into the first, so the
// piece repeats without a seam. Logs and returns nothing when the written score does not add up.
std::optional<Pcm> makeBakeryWaltz();

}  // namespace sound
