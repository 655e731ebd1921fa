// The bakery band: electric piano, vibraphone, bass and brushes, each adding one note to a mono part.
// Times are in seconds from the start of the part; velocity runs from 0 to 1.
#pragma once

#include <cstdint>

#include "sound_synth.h"

namespace sound {

// A tine electric piano: two-operator FM whose bark fades into a round tone, with a tine ping on top.
void addElectricPiano(Mono& out, double start, double midi, double velocity, double gate);

// Vibraphone: a bar with its fourth and tenth partials, and the motor's tremolo.
void addVibraphone(Mono& out, double start, double midi, double velocity, double gate);

// Plucked upright bass.
void addBass(Mono& out, double start, double midi, double velocity, double gate);

// A brush tapped on the snare.
void addBrushTap(Mono& out, double start, double velocity, std::uint32_t seed);

// A brush swept round the snare head over the given time.
void addBrushSweep(Mono& out, double start, double length, double velocity, std::uint32_t seed);

// A soft felt kick on the first beat.
void addSoftKick(Mono& out, double start, double velocity);

}  // namespace sound
