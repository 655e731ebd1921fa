// Synthesis building blocks shared by the effects and the music: a mono buffer at the game's sample rate,
// seeded noise, filters, enveloped partials and the level tools every sound ends with.
#pragma once

#include <cstddef>  // Required for: std::size_t
#include <cstdint>  // Required for: std::uint32_t
#include <span>
#include <vector>

namespace sound {

// Every sound the game ships is 44.1 kHz.
inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

using Mono = std::vector<float>;

// Interleaved samples with their channel count, ready for a file writer.
struct Pcm {
    int channels = 1;
    std::vector<float> samples;
};

// Number of sample frames in a duration, rounded to the nearest frame.
std::size_t framesFor(double seconds);

// A silent buffer of the given duration.
Mono silence(double seconds);

// Frequency in hertz of a MIDI note number (69 is A4 at 440 Hz).
double midiToHz(double note);

// White noise in [-1, 1) from a fixed seed, so every run makes the same sound.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next();
    // A uniform value in [0, 1), for humanising timing and velocity.
    double unit();

  private:
    std::uint32_t state_;
};

// A second-order filter from the audio-EQ cookbook forms.
class Biquad {
  public:
    static Biquad lowPass(double hz, double q);
    static Biquad highPass(double hz, double q);
    static Biquad bandPass(double hz, double q);
    // Takes another filter's shape and keeps this one's memory, for filters that sweep.
    void retune(const Biquad& shape);
    float process(float x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One partial of a struck or plucked tone: frequency ratio to the fundamental, level, and the time
// constant of its exponential decay in seconds.
struct Partial {
    double ratio;
    double level;
    double decay;
};

// A tone made of decaying partials, placed into a buffer.
struct Tone {
    double start = 0;  // seconds into the buffer
    double hz = 440;   // fundamental
    double level = 1;  // peak amplitude before the partials' own levels
    double attack = 0.002;
    double length = 0.5;  // seconds after which the tone is cut, with a short fade
    double glide = 0;     // pitch change in semitones over the first glideTime seconds
    double glideTime = 0.05;
    double tremoloHz = 0;  // amplitude wobble, 0 for none
    double tremoloDepth = 0;
};

// Adds a tone of the given partials to the buffer, growing it when the tone runs past its end.
void addTone(Mono& out, const Tone& tone, std::span<const Partial> partials);

// Adds noise shaped by a filter and an attack/decay envelope; the filter sweeps from hzFrom to hzTo.
struct NoiseBurst {
    double start = 0;
    double length = 0.1;
    double level = 1;
    double attack = 0.002;
    double decay = 0.05;  // exponential time constant; the burst also fades out at its end
    double hzFrom = 2000;
    double hzTo = 2000;
    double q = 0.7;
    bool bandPass = true;  // otherwise low-pass
    std::uint32_t seed = 1;
};
void addNoise(Mono& out, const NoiseBurst& burst);

// Scales the buffer so its largest sample sits at the given level in dBFS.
void normalizePeak(std::span<float> samples, double dbfs);

// Ramps the first and last few milliseconds so the sound starts and ends at zero.
void fadeEdges(Mono& samples, double inSeconds, double outSeconds);

// Sets the level half by the peak and half by the loudest 50 ms (the RMS a listener hears), so a short
// click and a long chime sound about equally loud and peak about equally high; peaks the gain would
// push past ceilingDbfs are rounded off below it by a soft limiter instead of clipping.
void normalizeLoudness(Mono& samples, double peakDbfs, double windowRmsDbfs, double ceilingDbfs);
// RMS of the loudest 50 ms window (the whole buffer when it is shorter), as a fraction of full scale.
float loudestWindowRms(std::span<const float> samples);

// Largest absolute sample.
float peakOf(std::span<const float> samples);

}  // namespace sound
