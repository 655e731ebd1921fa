#include "sound_music.h"

#include <array>
#include <cmath>  // Required for: std::cos, std::sin
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sound_instruments.h"
#include "sound_reverb.h"

namespace sound {

namespace {

constexpr int kBeatsPerBar = 3;
constexpr double kTailSeconds = 4;  // how long the last notes and the room ring past the loop's end

// A chord as the band plays it: the bass note and the piano's close voicing around middle C.
struct Chord {
    std::string_view name;
    int bass;
    std::array<int, 4> voicing;  // MIDI notes; 0 marks an unused voice
};

constexpr std::array kChords{
    Chord{"F", 41, {57, 60, 65, 0}},      Chord{"Fmaj7", 41, {57, 60, 64, 0}},
    Chord{"F7", 41, {57, 63, 67, 0}},     Chord{"Dm9", 38, {53, 57, 60, 64}},
    Chord{"Gm7", 43, {53, 58, 62, 0}},    Chord{"C7", 36, {52, 58, 62, 0}},
    Chord{"Csus", 36, {58, 62, 65, 0}},   Chord{"Am7", 45, {55, 60, 64, 0}},
    Chord{"Bbmaj7", 46, {57, 62, 65, 0}}, Chord{"Bbm6", 46, {55, 61, 65, 0}},
    Chord{"D7", 38, {54, 60, 64, 0}},
};

// One chord a bar: two eight-bar verses, a bridge played twice, and the verse again.
constexpr std::array<std::string_view, kWaltzBars> kChart{
    "F",      "Dm9",  "Gm7",    "C7",
    "Fmaj7",  "Am7",  "Bbmaj7", "C7",  // verse
    "F",      "Dm9",  "Gm7",    "C7",
    "Am7",    "D7",   "Gm7",    "C7",  // verse, turning to the bridge
    "Bbmaj7", "Bbm6", "Am7",    "D7",
    "Gm7",    "C7",   "Fmaj7",  "F7",  // bridge
    "Bbmaj7", "Bbm6", "Am7",    "D7",
    "Gm7",    "Csus", "C7",     "C7",  // bridge, leading home
    "F",      "Dm9",  "Gm7",    "C7",
    "Fmaj7",  "Am7",  "Gm7",    "C7",  // verse, its last bar a pickup into the first
};

// The tune, note:beats with r for a rest, bars between bars.
constexpr std::string_view kMelody =
    "A4:2 C5:1 | F5:2 E5:1 | D5:2 Bb4:1 | C5:3 | A4:1 Bb4:1 C5:1 | E5:2 D5:1 | D5:1 C5:1 Bb4:1 | G4:2 r:1 | "
    "A4:2 C5:1 | F5:2 E5:1 | D5:2 F5:1 | E5:3 | E5:1 D5:1 C5:1 | F#5:2 D5:1 | Bb4:1 D5:1 G5:1 | E5:2 r:1 | "
    "F5:1 A5:1 F5:1 | Db5:2 F5:1 | E5:2 C5:1 | F#5:1 E5:1 D5:1 | D5:2 Bb4:1 | C5:1 E5:1 G5:1 | E5:2 F5:1 | "
    "Eb5:2 r:1 | "
    "D5:1 F5:1 A5:1 | G5:2 F5:1 | E5:2 C5:1 | A4:1 C5:1 D5:1 | Bb4:2 D5:1 | F5:2 D5:1 | E5:1 D5:1 C5:1 | "
    "Bb4:2 r:1 | "
    "A4:2 C5:1 | F5:2 E5:1 | D5:2 Bb4:1 | C5:3 | A4:1 Bb4:1 C5:1 | E5:1 G5:1 E5:1 | D5:1 C5:1 Bb4:1 | "
    "G4:1 A4:1 Bb4:1 | ";

struct Note {
    double beat;   // from the start of the loop
    double beats;  // how long it is held
    int midi;      // 0 for a rest
};

void scoreError(const std::string& what) {
    std::cerr << "assetgen: background music score: " << what << "\n";
}

// "A4", "Bb4", "F#5" to a MIDI note number; -1 when the name is not a note.
int parsePitch(std::string_view name) {
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr std::array kSemitones{0, 2, 4, 5, 7, 9, 11};
    if (name.size() < 2 || kLetters.find(name[0]) == std::string_view::npos) return -1;
    int midi = kSemitones[kLetters.find(name[0])];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') midi += name[i++] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    return midi + 12 * (name[i] - '0' + 1);
}

// Reads the tune, checking that each bar holds three beats and that there is one bar per chord.
std::optional<std::vector<Note>> parseMelody() {
    std::vector<Note> notes;
    std::istringstream in{std::string(kMelody)};
    std::string token;
    double beat = 0, barStart = 0;
    std::size_t bar = 0;
    while (in >> token) {
        if (token == "|") {
            if (beat - barStart != kBeatsPerBar) {
                scoreError("bar " + std::to_string(bar + 1) + " holds " + std::to_string(beat - barStart) +
                           " beats, not 3");
                return std::nullopt;
            }
            barStart = beat;
            ++bar;
            continue;
        }
        const auto colon = token.find(':');
        const int midi = colon == std::string::npos ? -1
                         : token.substr(0, colon) == "r"
                             ? 0
                             : parsePitch(std::string_view(token).substr(0, colon));
        const double beats = colon == std::string::npos ? 0 : std::atof(token.c_str() + colon + 1);
        if (midi < 0 || beats <= 0) {
            scoreError("malformed note \"" + token + "\" in bar " + std::to_string(bar + 1));
            return std::nullopt;
        }
        notes.push_back({beat, beats, midi});
        beat += beats;
    }
    if (bar != kWaltzBars || beat != barStart) {
        scoreError("the tune has " + std::to_string(bar) + " whole bars, the chart " +
                   std::to_string(kWaltzBars));
        return std::nullopt;
    }
    return notes;
}

const Chord* findChord(std::string_view name) {
    for (const Chord& c : kChords)
        if (c.name == name) return &c;
    return nullptr;
}

double secondsAt(double beat) {
    return beat * double(kWaltzBeatFrames) / kSampleRate;
}

// Keeps a played part: what the musicians do slightly differently each time, from a fixed seed.
class Feel {
  public:
    explicit Feel(std::uint32_t seed) : noise_(seed) {}
    // A note is never early, up to 6 ms late.
    double late() { return 0.006 * noise_.unit(); }
    double velocity(double v) { return v * (0.93 + 0.14 * noise_.unit()); }
    std::uint32_t seed() { return static_cast<std::uint32_t>(noise_.unit() * 4294967295.0) | 1u; }

  private:
    Noise noise_;
};

struct Parts {
    Mono piano, vibes, bass, drums;
};

void playBar(Parts& parts, const Chord& chord, std::size_t bar, Feel& feel) {
    const double at = double(bar) * kBeatsPerBar;
    const bool bridge = bar / 8 == 2;  // the first bridge floats: held chords, no second bass note

    addBass(parts.bass, secondsAt(at) + feel.late(), chord.bass, feel.velocity(0.9),
            secondsAt(bridge ? 2.9 : 1.9));
    if (!bridge) {
        const int fifth = chord.bass + 7 > 50 ? chord.bass - 5 : chord.bass + 7;
        addBass(parts.bass, secondsAt(at + 2) + feel.late(), fifth, feel.velocity(0.6), secondsAt(0.9));
    }

    auto strum = [&](double beat, double velocity, double gate) {
        double spread = 0;
        for (int note : chord.voicing) {
            if (note == 0) continue;
            addElectricPiano(parts.piano, secondsAt(beat) + spread + feel.late(), note,
                             feel.velocity(velocity), secondsAt(gate));
            spread += 0.007;
        }
    };
    if (bridge) {
        strum(at, 0.45, 2.8);
    } else {
        strum(at + 1, 0.5, 0.55);
        strum(at + 2, 0.42, 0.55);
    }

    addSoftKick(parts.drums, secondsAt(at), feel.velocity(bridge ? 0.45 : 0.65));
    addBrushSweep(parts.drums, secondsAt(at), secondsAt(kBeatsPerBar), feel.velocity(1), feel.seed());
    addBrushTap(parts.drums, secondsAt(at + 1) + feel.late(), feel.velocity(0.6), feel.seed());
    addBrushTap(parts.drums, secondsAt(at + 2) + feel.late(), feel.velocity(0.5), feel.seed());
}

// Adds a mono part into the stereo mix at a place between left (-1) and right (1).
void pan(const Mono& part, double where, double level, Mono& left, Mono& right) {
    const double angle = (where + 1) * kTwoPi / 8;
    const float l = static_cast<float>(level * std::cos(angle)),
                r = static_cast<float>(level * std::sin(angle));
    for (std::size_t i = 0; i < part.size() && i < left.size(); ++i) {
        left[i] += l * part[i];
        right[i] += r * part[i];
    }
}

// Folds everything past the loop's end back onto its start and trims the loop to its exact length.
void foldTail(Mono& samples) {
    for (std::size_t i = kWaltzLoopFrames; i < samples.size(); ++i)
        samples[i % kWaltzLoopFrames] += samples[i];
    samples.resize(kWaltzLoopFrames);
}

}  // namespace

std::optional<Pcm> makeBakeryWaltz() {
    const auto melody = parseMelody();
    if (!melody) return std::nullopt;

    Parts parts;
    Feel feel(0x0b4e7a1u);
    for (std::size_t bar = 0; bar < kWaltzBars; ++bar) {
        const Chord* chord = findChord(kChart[bar]);
        if (!chord) {
            scoreError("bar " + std::to_string(bar + 1) + " names the unknown chord " +
                       std::string(kChart[bar]));
            return std::nullopt;
        }
        playBar(parts, *chord, bar, feel);
    }
    for (const Note& n : *melody) {
        if (n.midi == 0) continue;
        const double start = secondsAt(n.beat) + feel.late();
        addVibraphone(parts.vibes, start, n.midi, feel.velocity(0.8), secondsAt(n.beats));
        // In the last verse the piano doubles the tune an octave down.
        if (n.beat >= 32 * kBeatsPerBar)
            addElectricPiano(parts.piano, start, n.midi - 12, feel.velocity(0.3), secondsAt(n.beats));
    }

    const std::size_t frames = kWaltzLoopFrames + framesFor(kTailSeconds);
    Mono left(frames, 0.0f), right(frames, 0.0f);
    pan(parts.piano, -0.3, 1.0, left, right);
    pan(parts.vibes, 0.25, 1.0, left, right);
    pan(parts.bass, 0, 1.0, left, right);
    pan(parts.drums, 0.35, 1.0, left, right);
    foldTail(left);
    foldTail(right);
    addLoopedRoom(left, right, 0.3);

    Pcm pcm;
    pcm.channels = 2;
    pcm.samples.resize(2 * kWaltzLoopFrames);
    for (std::size_t i = 0; i < kWaltzLoopFrames; ++i) {
        pcm.samples[2 * i] = left[i];
        pcm.samples[2 * i + 1] = right[i];
    }
    normalizePeak(pcm.samples, -3.0);
    return pcm;
}

}  // namespace sound
