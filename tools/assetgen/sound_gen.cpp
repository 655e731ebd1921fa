#include <unistd.h>  // Required for: getpid
#include <array>
#include <iostream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "SoundGen.h"
#include "sound_effects.h"
#include "sound_encode.h"
#include "sound_music.h"

namespace {

using sound::Mono;

// Every sound file the game plays, by the name the game asks for. The extension picks the format.
struct EffectFile {
    std::string_view name;
    Mono (*make)();
};

constexpr std::array kEffects{
    EffectFile{"4-000.mp3", sound::makeSoftTap},      EffectFile{"4-002.mp3", sound::makeMenuTap},
    EffectFile{"4-003.mp3", sound::makeListTick},     EffectFile{"4-005.mp3", sound::makeAlertChime},
    EffectFile{"4-006.mp3", sound::makeLevelUp},      EffectFile{"bell00.wav", sound::makeShopBell},
    EffectFile{"down-binder.wav", sound::makeBinder}, EffectFile{"4-008.mp3", sound::makeBarTap},
    EffectFile{"4-009.mp3", sound::makeOpenPop},      EffectFile{"on10.wav", sound::makeUnlockSparkle},
    EffectFile{"on01.wav", sound::makeConfirm},       EffectFile{"down-tizu.wav", sound::makeMapUnroll},
    EffectFile{"4-011.mp3", sound::makeIntroChime},   EffectFile{"4-012.mp3", sound::makeSignFlip},
    EffectFile{"door.wav", sound::makeDoorOpen},      EffectFile{"kucha01.wav", sound::makeShutter},
    EffectFile{"coin06.wav", sound::makeCoin},        EffectFile{"cursor33.wav", sound::makeCursorGlint},
    EffectFile{"Buza.mp3", sound::makeBuzzer},        EffectFile{"aram2.mp3", sound::makeGentleAlarm},
    EffectFile{"oven-ding.wav", sound::makeOvenDing},
};

constexpr std::string_view kMusicFile = "BGM2.mp3";

constexpr int kMp3Kbps = 128;
// The page fetches its music over a phone's network, so its copy is encoded from the same samples at a lower
// bit rate, about 230 KB less; the waltz lies almost all under 2 kHz, where little is lost.
constexpr int kPageMusicKbps = 96;

// Effects are levelled by peak and by their loudest 50 ms together, so none stands out as louder or
// sharper than the rest; peaks stay 1 dB under full scale, leaving room for the encoder's ripple.
constexpr double kEffectPeakDb = -4.0;
constexpr double kEffectLoudnessDb = -15.0;
constexpr double kEffectCeilingDb = -1.0;

bool isMp3(std::string_view name) {
    return name.ends_with(".mp3");
}

sound::Pcm finishEffect(Mono samples) {
    sound::fadeEdges(samples, 0.001, 0.01);
    sound::normalizeLoudness(samples, kEffectPeakDb, kEffectLoudnessDb, kEffectCeilingDb);
    return {1, std::move(samples)};
}

// Writes the sounds into a directory: WAVs directly, MP3s through lame processes running side by side.
class SoundWriter {
  public:
    explicit SoundWriter(std::filesystem::path workDir) : workDir_(std::move(workDir)) {}

    // Writes a WAV under its name, or writes a work file and starts lame on it for an MP3.
    bool write(const std::filesystem::path& dir, std::string_view name, const sound::Pcm& pcm,
               int kbps = kMp3Kbps) {
        if (!isMp3(name)) return sound::writeWav(dir / name, pcm);
        // Once lame could not be started, that has been said; the other MP3s are simply not made.
        if (!encoderRuns_) return false;
        // Each encode reads a work file of its own, removed when it ends.
        const std::filesystem::path wav =
            workDir_ / (std::to_string(encodes_.size()) + "-" + std::string(name) + ".wav");
        if (!sound::writeWav(wav, pcm)) return false;
        auto encode = sound::startMp3Encode(wav, dir / name, pcm.channels, kbps);
        if (!encode) {
            encoderRuns_ = false;
            return false;
        }
        encodes_.push_back(*encode);
        return true;
    }

    // Waits for every encode to end; false if any failed.
    bool finish() {
        bool ok = true;
        for (const sound::Mp3Encode& encode : encodes_) ok = sound::finishMp3Encode(encode) && ok;
        encodes_.clear();
        return ok;
    }

  private:
    std::filesystem::path workDir_;
    std::vector<sound::Mp3Encode> encodes_;
    bool encoderRuns_ = true;
};

}  // namespace

bool generateSounds(const std::filesystem::path& outDir, const std::filesystem::path& pageDir) {
    const std::filesystem::path workDir = outDir / (".sound-work-" + std::to_string(getpid()));
    for (const std::filesystem::path& dir : {workDir, pageDir}) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            std::cerr << "assetgen: cannot create " << dir.string() << ": " << error.message() << "\n";
            return false;
        }
    }

    // The music takes longest to render, so it starts first and the effects are made and encoded meanwhile.
    std::optional<sound::Pcm> music;
    std::thread musicThread([&music] { music = sound::makeBakeryWaltz(); });

    bool ok = true;
    SoundWriter writer(workDir);
    for (const EffectFile& effect : kEffects)
        ok = writer.write(outDir, effect.name, finishEffect(effect.make())) && ok;

    musicThread.join();
    ok = music && writer.write(outDir, kMusicFile, *music) && ok;
    ok = music && writer.write(pageDir, kMusicFile, *music, kPageMusicKbps) && ok;
    ok = writer.finish() && ok;

    std::error_code error;
    std::filesystem::remove_all(workDir, error);
    return ok;
}
