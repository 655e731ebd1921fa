#include <array>

#include "sound_effects.h"

namespace sound {

namespace {

// A round blip: the fundamental with a little octave.
constexpr std::array kBlip{Partial{1, 1, 0.05}, Partial{2, 0.18, 0.02}};

// Wooden bar: the strong fourth partial of a tuned bar dies fast, leaving a soft round tone.
constexpr std::array kMarimba{Partial{1, 1, 0.16}, Partial{3.93, 0.28, 0.03}, Partial{9.2, 0.06, 0.008}};

// Small metal bar, a music-box kind of ring.
constexpr std::array kGlock{Partial{1, 1, 0.35}, Partial{2.76, 0.32, 0.12}, Partial{5.4, 0.14, 0.05},
                            Partial{8.93, 0.05, 0.02}};

// Soft horn for the fanfare: harmonics falling away with height, the high ones dying first.
constexpr std::array kHorn{Partial{1, 1, 2.0},    Partial{2, 0.55, 1.2}, Partial{3, 0.32, 0.8},
                           Partial{4, 0.18, 0.5}, Partial{5, 0.1, 0.35}, Partial{6, 0.05, 0.25}};

// Odd harmonics of a rounded square: the buzzer, without the harsh top of a real one.
constexpr std::array kBuzz{Partial{1, 1, 0.15}, Partial{3, 0.35, 0.12}, Partial{5, 0.14, 0.12},
                           Partial{7, 0.06, 0.08}, Partial{2, 0.2, 0.2}};

Tone tone(double start, double hz, double level, double length) {
    Tone t;
    t.start = start;
    t.hz = hz;
    t.level = level;
    t.length = length;
    return t;
}

}  // namespace

Mono makeSoftTap() {
    Mono out;
    Tone t = tone(0, 740, 1, 0.12);
    t.glide = 7;
    t.glideTime = 0.03;
    addTone(out, t, kBlip);
    return out;
}

Mono makeMenuTap() {
    Mono out;
    Tone t = tone(0, 988, 1, 0.1);
    t.glide = 5;
    t.glideTime = 0.015;
    constexpr std::array kPock{Partial{1, 1, 0.03}, Partial{2.02, 0.3, 0.012}};
    addTone(out, t, kPock);
    addNoise(out, {.length = 0.012, .level = 0.25, .decay = 0.003, .hzFrom = 3500, .hzTo = 3500, .q = 1.2});
    return out;
}

Mono makeListTick() {
    Mono out;
    addTone(out, tone(0, midiToHz(91), 1, 0.18), kMarimba);  // G6
    return out;
}

Mono makeAlertChime() {
    // Two notes falling a fourth, sine-round so that the loud playback stays kind.
    Mono out;
    addTone(out, tone(0, midiToHz(88), 1, 0.4), kGlock);        // E6
    addTone(out, tone(0.13, midiToHz(81), 0.9, 0.55), kGlock);  // A5
    return out;
}

Mono makeLevelUp() {
    // A rising C major arpeggio, then the chord held with a shimmer of high bells on top.
    Mono out;
    const std::array arpeggio{72, 76, 79};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        Tone t = tone(0.09 * double(i), midiToHz(arpeggio[i]), 0.5, 0.16);
        t.attack = 0.012;
        addTone(out, t, kHorn);
    }
    for (int note : {72, 76, 79, 84}) {
        Tone t = tone(0.3, midiToHz(note), 0.42, 1.1);
        t.attack = 0.02;
        t.tremoloHz = 5.5;
        t.tremoloDepth = 0.12;
        addTone(out, t, kHorn);
    }
    for (int i = 0; i < 4; ++i)
        addTone(out, tone(0.32 + 0.07 * i, midiToHz(96 + (i % 2) * 7), 0.18, 0.5), kGlock);
    fadeEdges(out, 0, 0.35);
    return out;
}

Mono makeBarTap() {
    Mono out;
    constexpr std::array kShort{Partial{1, 1, 0.03}, Partial{2, 0.15, 0.015}};
    Tone t = tone(0, 1319, 1, 0.09);  // E6
    t.glide = 2;
    t.glideTime = 0.01;
    addTone(out, t, kShort);
    return out;
}

Mono makeOpenPop() {
    // A bubble rising an octave: something opens.
    Mono out;
    Tone t = tone(0, 1047, 1, 0.2);
    t.glide = -12;
    t.glideTime = 0.08;
    t.attack = 0.004;
    constexpr std::array kPop{Partial{1, 1, 0.08}, Partial{2, 0.12, 0.03}};
    addTone(out, t, kPop);
    return out;
}

Mono makeUnlockSparkle() {
    Mono out;
    const std::array notes{91, 96, 100};  // G6 C7 E7
    for (std::size_t i = 0; i < notes.size(); ++i)
        addTone(out, tone(0.05 * double(i), midiToHz(notes[i]), 1 - 0.15 * double(i), 0.4), kGlock);
    fadeEdges(out, 0, 0.1);
    return out;
}

Mono makeConfirm() {
    Mono out;
    constexpr std::array kPin{Partial{1, 1, 0.09}, Partial{2, 0.2, 0.04}, Partial{3, 0.05, 0.02}};
    addTone(out, tone(0, midiToHz(86), 1, 0.25), kPin);  // D6
    return out;
}

Mono makeIntroChime() {
    Mono out;
    addTone(out, tone(0, midiToHz(84), 0.9, 0.35), kGlock);   // C6
    addTone(out, tone(0.08, midiToHz(91), 1, 0.45), kGlock);  // G6
    fadeEdges(out, 0, 0.12);
    return out;
}

Mono makeCursorGlint() {
    // A quick pentatonic run upwards: something new appeared.
    Mono out;
    const std::array notes{84, 86, 88, 91, 93};
    for (std::size_t i = 0; i < notes.size(); ++i)
        addTone(out, tone(0.03 * double(i), midiToHz(notes[i]), 0.6 + 0.1 * double(i), 0.25), kGlock);
    fadeEdges(out, 0, 0.1);
    return out;
}

Mono makeBuzzer() {
    // Two low short buzzes, the second a little lower: "not yet".
    Mono out;
    for (int i = 0; i < 2; ++i) {
        Tone t = tone(0.2 * i, i == 0 ? 233 : 220, 1, 0.16);
        t.attack = 0.008;
        t.tremoloHz = 30;
        t.tremoloDepth = 0.25;
        addTone(out, t, kBuzz);
    }
    return out;
}

Mono makeGentleAlarm() {
    // A soft two-tone chime rung three times, the last ringing out.
    Mono out;
    for (int i = 0; i < 3; ++i) {
        const double at = 0.42 * i;
        addTone(out, tone(at, midiToHz(88), 0.9, 0.5), kGlock);                        // E6
        addTone(out, tone(at + 0.16, midiToHz(84), 0.8, i == 2 ? 1.0 : 0.5), kGlock);  // C6
    }
    fadeEdges(out, 0, 0.3);
    return out;
}

}  // namespace sound
