/*
 * Adds single notes of the band to mono buffers owned by the caller. The electric piano computes
 * its own samples and grows the buffer itself, while the other instruments describe their note as
 * a tone or a noise band and leave the rendering to addTone or addNoise. Nothing is kept between
 * calls, so the same arguments give the same note, and the brushes take their noise seed from the
 * caller.
 */
#include "sound_instruments.h"

#include <algorithm>
#include <array>
#include <cmath>  // Required for: std::sin, std::exp

namespace sound {

void addElectricPiano(Mono& out, double start, double midi, double velocity, double gate) {
    const double hz = midiToHz(midi);
    constexpr double kRelease = 0.12;  // time constant once the key is let go
    // Five time constants bring the release down to about 0.7 percent; a gate of 1 s gives 1.6 s
    // of sound.
    const double length = gate + 5 * kRelease;
    const std::size_t first = framesFor(start), count = framesFor(length);
    // Grows only, so notes already in the part survive and notes may arrive in any time order.
    if (out.size() < first + count) out.resize(first + count, 0.0f);

    // Low notes ring longer, as on the real instrument.
    const double decay = std::clamp(2.4 - (midi - 48) * 0.04, 0.8, 3.0);
    const double barkDepth = 1.0 + 2.2 * velocity;
    const double level = 0.25 * velocity;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.003);
        const double release = t < gate ? 1.0 : std::exp(-(t - gate) / kRelease);
        // Takes the remainder to zero over the last 10 ms, so the cut at the end does not click.
        const double fadeOut = std::min(1.0, (length - t) / 0.01);
        const double env = level * attack * release * fadeOut * std::exp(-t / decay);
        // At velocity 1 the index starts at 3.65 and sinks towards 0.45, so harder notes start
        // brighter but end equally round.
        const double index = barkDepth * std::exp(-t / 0.25) + 0.45;
        const double phase = kTwoPi * hz * t;
        // Modulator and carrier share one frequency, which keeps the sidebands on harmonics of the
        // note.
        double s = std::sin(phase + index * std::sin(phase));
        s += 0.25 * velocity * std::exp(-t / 0.025) * std::sin(7.0 * phase);  // the tine
        out[first + i] += static_cast<float>(env * s);
    }
}

void addVibraphone(Mono& out, double start, double midi, double velocity, double gate) {
    constexpr std::array kBar{Partial{1, 1, 1.6}, Partial{4, 0.35, 0.2}, Partial{10, 0.05, 0.04}};
    Tone t;
    t.start = start;
    t.hz = midiToHz(midi);
    t.level = 0.3 * velocity;
    t.attack = 0.002;
    t.length = gate + 0.35;
    t.tremoloHz = 5.2;
    t.tremoloDepth = 0.22;
    addTone(out, t, kBar);
}

void addBass(Mono& out, double start, double midi, double velocity, double gate) {
    constexpr std::array kString{Partial{1, 1, 0.9}, Partial{2, 0.45, 0.45}, Partial{3, 0.18, 0.22},
                                 Partial{4, 0.07, 0.1}};
    Tone t;
    t.start = start;
    t.hz = midiToHz(midi);
    t.level = 0.36 * velocity;
    t.attack = 0.006;
    t.length = gate;
    t.glide = 0.15;  // the string settles a touch flat after the pluck
    t.glideTime = 0.04;
    addTone(out, t, kString);
}

void addBrushTap(Mono& out, double start, double velocity, std::uint32_t seed) {
    addNoise(out, {.start = start,
                   .length = 0.14,
                   .level = 0.45 * velocity,
                   .attack = 0.002,
                   .decay = 0.045,
                   .hzFrom = 5200,
                   .hzTo = 4200,
                   .q = 0.6,
                   .seed = seed});
}

// Attack and decay scale with the length, so a sweep keeps its shape at any duration: 2 s gives an
// attack of 1.2 s.
void addBrushSweep(Mono& out, double start, double length, double velocity, std::uint32_t seed) {
    addNoise(out, {.start = start,
                   .length = length,
                   .level = 0.14 * velocity,
                   .attack = length * 0.6,
                   .decay = length,
                   .hzFrom = 2800,
                   .hzTo = 4200,
                   .q = 0.5,
                   .seed = seed});
}

void addSoftKick(Mono& out, double start, double velocity) {
    constexpr std::array kFelt{Partial{1, 1, 0.11}};
    Tone t;
    t.start = start;
    t.hz = 58;
    t.level = 0.22 * velocity;
    t.attack = 0.003;
    t.length = 0.35;
    t.glide = 10;
    t.glideTime = 0.035;
    addTone(out, t, kFelt);
}

}  // namespace sound
