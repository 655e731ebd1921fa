#include <array>
#include <cmath>  // Required for: std::sin

#include "sound_effects.h"

namespace sound {

namespace {

// A small brass bell: inharmonic partials, the low ones ringing longest.
constexpr std::array kBrassBell{Partial{1, 1, 0.7}, Partial{2.32, 0.5, 0.4}, Partial{4.25, 0.3, 0.2},
                                Partial{6.63, 0.15, 0.1}, Partial{9.38, 0.06, 0.05}};

// A coin: a thin disc rings high and briefly.
constexpr std::array kCoinRing{Partial{1, 1, 0.2}, Partial{2.4, 0.5, 0.1}, Partial{3.9, 0.3, 0.06},
                               Partial{5.6, 0.15, 0.03}};

// A knock on wood: a low body and a hollow overtone, both gone in a few hundredths of a second.
constexpr std::array kWood{Partial{1, 1, 0.04}, Partial{2.72, 0.4, 0.015}, Partial{4.5, 0.1, 0.008}};

// A dull thud of something soft landing.
constexpr std::array kThud{Partial{1, 1, 0.04}, Partial{2.3, 0.3, 0.015}};

Tone tone(double start, double hz, double level, double length) {
    Tone t;
    t.start = start;
    t.hz = hz;
    t.level = level;
    t.length = length;
    return t;
}

// A small sharp click: a band of noise and a short metallic ping.
void addClick(Mono& out, double at, double hz, double level, std::uint32_t seed) {
    addNoise(out, {.start = at,
                   .length = 0.012,
                   .level = level,
                   .attack = 0.0005,
                   .decay = 0.003,
                   .hzFrom = hz,
                   .hzTo = hz,
                   .q = 1.0,
                   .seed = seed});
    constexpr std::array kPing{Partial{1, 1, 0.01}};
    addTone(out, tone(at, hz * 0.45, level * 0.35, 0.03), kPing);
}

}  // namespace

Mono makeShopBell() {
    // Two slightly unequal bells on one spring, rung a few times as the door swings, each ring softer.
    Mono out;
    constexpr std::array kStrikes{0.0, 0.11, 0.21, 0.34, 0.5};
    constexpr std::array kLevels{1.0, 0.8, 0.62, 0.45, 0.3};
    for (std::size_t i = 0; i < kStrikes.size(); ++i) {
        const double hz = i % 2 == 0 ? 1500 : 1512;
        Tone t = tone(kStrikes[i], hz, kLevels[i], 1.5 - kStrikes[i]);
        t.attack = 0.001;
        addTone(out, t, kBrassBell);
        addNoise(out, {.start = kStrikes[i],
                       .length = 0.008,
                       .level = 0.15 * kLevels[i],
                       .attack = 0.0005,
                       .decay = 0.002,
                       .hzFrom = 5000,
                       .hzTo = 5000,
                       .q = 1.5,
                       .seed = static_cast<std::uint32_t>(11 + i)});
    }
    fadeEdges(out, 0, 0.4);
    return out;
}

Mono makeBinder() {
    // Card or paper flapping down with a rush of air, then landing on the desk.
    Mono out;
    addNoise(out, {.length = 0.16,
                   .level = 0.8,
                   .attack = 0.02,
                   .decay = 0.08,
                   .hzFrom = 2200,
                   .hzTo = 700,
                   .q = 0.8,
                   .seed = 21});
    addTone(
        out,
        [] {
            Tone t = tone(0.1, 170, 0.35, 0.14);
            t.glide = 5;
            t.glideTime = 0.02;
            return t;
        }(),
        kThud);
    addClick(out, 0.1, 2500, 0.35, 22);
    fadeEdges(out, 0, 0.05);
    return out;
}

Mono makeMapUnroll() {
    // Paper rustling as a map rolls open: a swell of airy noise with crackles, then the end flaps flat.
    Mono out;
    addNoise(out, {.length = 0.55,
                   .level = 0.5,
                   .attack = 0.08,
                   .decay = 0.4,
                   .hzFrom = 1000,
                   .hzTo = 2600,
                   .q = 0.9,
                   .seed = 31});
    Noise jitter(32);
    double at = 0.01;
    for (std::uint32_t i = 0; at < 0.5; ++i) {
        const double hz = 1500 + 3500 * jitter.unit();
        addNoise(out, {.start = at,
                       .length = 0.015,
                       .level = 0.35 + 0.35 * jitter.unit(),
                       .attack = 0.001,
                       .decay = 0.004,
                       .hzFrom = hz,
                       .hzTo = hz,
                       .q = 2.0,
                       .seed = 100 + i});
        at += 0.012 + 0.05 * jitter.unit() * (0.3 + at);  // crackles thin out as the roll slows
    }
    addNoise(out, {.start = 0.5,
                   .length = 0.09,
                   .level = 0.7,
                   .attack = 0.004,
                   .decay = 0.03,
                   .hzFrom = 700,
                   .hzTo = 400,
                   .q = 0.7,
                   .bandPass = false,
                   .seed = 33});
    addTone(out, tone(0.5, 110, 0.2, 0.12), kThud);
    fadeEdges(out, 0, 0.05);
    return out;
}

Mono makeSignFlip() {
    // The hanging sign swishes round and knocks against the door, bouncing once.
    Mono out;
    addNoise(out, {.length = 0.13,
                   .level = 0.45,
                   .attack = 0.05,
                   .decay = 0.2,
                   .hzFrom = 500,
                   .hzTo = 1800,
                   .q = 1.0,
                   .seed = 41});
    addTone(out, tone(0.12, 620, 1, 0.12), kWood);
    addTone(out, tone(0.2, 660, 0.45, 0.1), kWood);
    fadeEdges(out, 0, 0.03);
    return out;
}

Mono makeDoorOpen() {
    // The latch clicks twice, then the wooden door swings with a soft creak and a breath of air.
    Mono out;
    addClick(out, 0, 3000, 0.7, 51);
    addClick(out, 0.07, 2200, 0.5, 52);

    Noise jitter(53);
    const double creakStart = 0.12, creakLength = 0.5;
    double at = creakStart;
    while (at < creakStart + creakLength) {
        const double k = (at - creakStart) / creakLength;
        const double swell = std::sin(k * kTwoPi / 2);
        constexpr std::array kGrain{Partial{1, 1, 0.006}, Partial{2.3, 0.5, 0.004}};
        addTone(out, tone(at, 520 + 60 * k, 0.22 * swell, 0.03), kGrain);
        const double rate = 35 + 45 * swell;  // stick-slip of the hinge, fastest mid-swing
        at += (1 + 0.2 * (jitter.unit() - 0.5)) / rate;
    }
    addNoise(out, {.start = 0.1,
                   .length = 0.6,
                   .level = 0.25,
                   .attack = 0.15,
                   .decay = 0.3,
                   .hzFrom = 300,
                   .hzTo = 250,
                   .q = 0.7,
                   .bandPass = false,
                   .seed = 54});
    fadeEdges(out, 0, 0.08);
    return out;
}

Mono makeShutter() {
    // Mirror up, a short whirr, shutter closed.
    Mono out;
    addClick(out, 0, 4500, 1, 61);
    addNoise(out, {.start = 0.012,
                   .length = 0.06,
                   .level = 0.3,
                   .attack = 0.005,
                   .decay = 0.04,
                   .hzFrom = 1300,
                   .hzTo = 1000,
                   .q = 2.0,
                   .seed = 62});
    addClick(out, 0.085, 3500, 0.85, 63);
    fadeEdges(out, 0, 0.02);
    return out;
}

Mono makeCoin() {
    // Two coins dropping onto each other: a bright clink and a higher one right after.
    Mono out;
    addTone(out, tone(0, 2100, 1, 0.4), kCoinRing);
    addTone(out, tone(0.075, 2800, 0.8, 0.35), kCoinRing);
    addNoise(out, {.length = 0.006,
                   .level = 0.3,
                   .attack = 0.0005,
                   .decay = 0.002,
                   .hzFrom = 7000,
                   .hzTo = 7000,
                   .q = 1.0,
                   .seed = 71});
    fadeEdges(out, 0, 0.1);
    return out;
}

Mono makeOvenDing() {
    // The oven's timer: a warm two-note ding over the soft breath of its door opening.
    constexpr std::array kTimerBell{Partial{1, 1, 0.45}, Partial{2.0, 0.25, 0.2}, Partial{3.0, 0.08, 0.08},
                                    Partial{5.4, 0.04, 0.04}};
    Mono out;
    addNoise(out, {.length = 0.32,
                   .level = 0.22,
                   .attack = 0.05,
                   .decay = 0.14,
                   .hzFrom = 500,
                   .hzTo = 1600,
                   .q = 0.6,
                   .bandPass = false,
                   .seed = 83});
    addTone(out, tone(0.04, midiToHz(84), 1, 0.7), kTimerBell);    // C6
    addTone(out, tone(0.16, midiToHz(79), 0.8, 0.8), kTimerBell);  // G5
    fadeEdges(out, 0, 0.12);
    return out;
}

}  // namespace sound
