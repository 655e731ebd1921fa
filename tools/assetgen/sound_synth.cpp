/*
 * Builds sounds by adding into mono buffers and then setting their level. addTone and addNoise
 * turn seconds into frames, grow the buffer to fit and mix on top of what is there, so calls can
 * overlap. Both shape their output with an exponential decay, a raised-cosine attack and a short
 * fade at the cut. The level tools work on a finished buffer, since they measure the whole of it
 * before they scale it.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>  // Required for: std::sin, std::exp, std::pow

namespace sound {

namespace {

// A tone cut before it has died away ramps down over its last 30 ms (less for very short tones), so the
// cut never clicks.
double tailFadeFor(double length) {
    // The two limits meet at 0.1 s: a tone of 0.05 s fades over 15 ms, one of 0.5 s over 30 ms.
    return std::min(0.03, 0.3 * length);
}

// New frames are zero and old ones stay, because the callers add to the buffer rather than assign.
void growTo(Mono& out, std::size_t frames) {
    if (out.size() < frames) out.resize(frames, 0.0f);
}

// Raised-cosine ramp from 0 at x <= 0 to 1 at x >= 1.
double smoothStep(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * std::cos(x * kTwoPi / 2);
}

}  // namespace

std::size_t framesFor(double seconds) {
    // A negative duration has to stop here, as casting it to an unsigned size would give a huge
    // count.
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

Mono silence(double seconds) {
    return Mono(framesFor(seconds), 0.0f);
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::next() {
    return static_cast<float>(unit() * 2.0 - 1.0);
}

// A state of zero would stay zero for good, which is why the constructor replaces a zero seed. A
// nonzero state never becomes zero.
double Noise::unit() {
    // xorshift32: tiny, fast, and the same sequence everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

// The coefficients are divided by a0 here so that process needs no division. The three b terms add
// up to unit gain at 0 Hz.
Biquad Biquad::lowPass(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// With b1 negative, the three b terms cancel for a constant input, so any offset is removed.
Biquad Biquad::highPass(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = (1 + c) / 2 / a0;
    f.b1_ = -(1 + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(double hz, double q) {
    // Constant 0 dB peak gain form.
    const double w = kTwoPi * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

void Biquad::retune(const Biquad& shape) {
    b0_ = shape.b0_;
    b1_ = shape.b1_;
    b2_ = shape.b2_;
    a1_ = shape.a1_;
    a2_ = shape.a2_;
}

// Each output depends on the two inputs and two outputs before it. The older value is moved along
// before the newer one is replaced, and the outputs are kept as doubles so rounding to float does
// not feed back.
float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// Runs one sine oscillator per partial and adds them up. The attack must be above zero, because
// the first sample divides a time of zero by it.
void addTone(Mono& out, const Tone& tone, std::span<const Partial> partials) {
    const std::size_t first = framesFor(tone.start);
    const std::size_t count = framesFor(tone.length);
    const double tailFade = tailFadeFor(tone.length);
    growTo(out, first + count);

    // The band check uses the highest pitch a partial reaches. A glide of 12 starts an octave up,
    // so partials that settle above 9922.5 Hz are left out.
    for (const Partial& p : partials) {
        // Partials above the audible band would only fold back as noise.
        if (tone.hz * p.ratio * std::pow(2.0, std::max(tone.glide, 0.0) / 12) > 0.45 * kSampleRate) continue;
        // After decay seconds the amplitude has fallen to about 0.37 of its start.
        const double perSample = std::exp(-1.0 / (p.decay * kSampleRate));
        double amp = tone.level * p.level;
        double phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double hz = tone.hz * p.ratio;
            // The glide is an offset at the start that shrinks to nothing: with a glide of 12 the
            // tone begins 12 semitones high, is 6 high halfway through glideTime and then holds
            // its own pitch.
            if (tone.glide != 0 && t < tone.glideTime)
                hz *= std::pow(2.0, tone.glide * (1 - t / tone.glideTime) / 12);
            double env = amp * smoothStep(t / tone.attack) * smoothStep((tone.length - t) / tailFade);
            if (tone.tremoloHz > 0)
                env *= 1 - tone.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tone.tremoloHz * t));
            out[first + i] += static_cast<float>(env * std::sin(phase));
            // Adding up the phase step by step keeps the wave continuous while the pitch moves.
            // The band check keeps a step below a full turn, so one subtraction is enough to wrap
            // it.
            phase += kTwoPi * hz / kSampleRate;
            if (phase > kTwoPi) phase -= kTwoPi;
            amp *= perSample;
            // At 120 dB below full scale the rest of the partial is inaudible, so the remaining
            // samples are skipped.
            if (amp < 1e-6) break;
        }
    }
}

void addNoise(Mono& out, const NoiseBurst& burst) {
    const std::size_t first = framesFor(burst.start);
    const std::size_t count = framesFor(burst.length);
    growTo(out, first + count);

    Noise noise(burst.seed);
    const double perSample = std::exp(-1.0 / (burst.decay * kSampleRate));
    double amp = burst.level;
    // The filter is rebuilt every few samples while it sweeps; between rebuilds it keeps its state.
    constexpr std::size_t kRetune = 32;
    Biquad filter;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % kRetune == 0) {
            // k runs from 0 to 1 over the burst; a burst of one sample would otherwise divide by
            // zero.
            const double k = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
            // The sweep moves by equal ratios, not equal steps: from 2000 to 500 Hz it passes 1000
            // Hz halfway. Both frequencies must be above zero.
            const double hz = burst.hzFrom * std::pow(burst.hzTo / burst.hzFrom, k);
            Biquad next = burst.bandPass ? Biquad::bandPass(hz, burst.q) : Biquad::lowPass(hz, burst.q);
            filter.retune(next);
        }
        const double env =
            amp * smoothStep(t / burst.attack) * smoothStep((burst.length - t) / tailFadeFor(burst.length));
        // The envelope is applied after the filter, so the filter's own ringing fades with the
        // burst.
        out[first + i] += static_cast<float>(env * filter.process(noise.next()));
        amp *= perSample;
    }
}

void normalizePeak(std::span<float> samples, double dbfs) {
    const float peak = peakOf(samples);
    // A silent or empty buffer has no peak to scale from and is left as it is.
    if (peak <= 0) return;
    const float gain = static_cast<float>(std::pow(10.0, dbfs / 20.0) / peak);
    for (float& s : samples) s *= gain;
}

void fadeEdges(Mono& samples, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(framesFor(inSeconds), samples.size());
    const std::size_t out = std::min(framesFor(outSeconds), samples.size());
    // The first sample becomes exactly zero. A fade of no frames skips its loop, so the division
    // by zero is never reached.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(smoothStep(double(i) / double(in)));
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(smoothStep(double(i) / double(out)));
}

float loudestWindowRms(std::span<const float> samples) {
    const std::size_t window = std::min(framesFor(0.05), samples.size());
    if (window == 0) return 0;
    const std::size_t hop = std::max<std::size_t>(1, framesFor(0.005));
    double loudest = 0;
    // Windows start 5 ms apart and overlap, so a loud moment is not missed by falling across a
    // boundary.
    for (std::size_t start = 0; start + window <= samples.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i) sum += double(samples[i]) * samples[i];
        loudest = std::max(loudest, sum / double(window));
    }
    return static_cast<float>(std::sqrt(loudest));
}

void normalizeLoudness(Mono& samples, double peakDbfs, double windowRmsDbfs, double ceilingDbfs) {
    const float rms = loudestWindowRms(samples), peak = peakOf(samples);
    if (rms <= 0 || peak <= 0) return;
    // Averages the two gains in decibels: if the peak asks for +4 dB and the RMS for +8 dB, the
    // sound gets +6 dB, roughly double.
    const double byPeak = peakDbfs - 20 * std::log10(peak), byRms = windowRmsDbfs - 20 * std::log10(rms);
    const float gain = static_cast<float>(std::pow(10.0, (byPeak + byRms) / 2 / 20.0));
    const float ceiling = static_cast<float>(std::pow(10.0, ceilingDbfs / 20.0));
    // Below the knee samples pass unchanged; above it they bend smoothly towards the ceiling.
    const float knee = ceiling * 0.5f;
    // The curve leaves the knee at the same slope, so there is no corner. With a ceiling of 0.9
    // and a knee of 0.45, a sample of 0.9 comes out near 0.79.
    for (float& s : samples) {
        const float x = s * gain, a = std::fabs(x);
        s = a <= knee ? x
                      : std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), x);
    }
}

float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace sound
