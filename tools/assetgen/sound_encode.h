// Writing synthesised sound to the files the game loads: 16-bit PCM WAV, and MP3 through Debian's lame.
#pragma once

#include <sys/types.h>  // Required for: pid_t
#include <filesystem>
#include <optional>

#include "sound_synth.h"

namespace sound {

// Writes 16-bit PCM WAV at 44.1 kHz; logs and returns false when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const Pcm& pcm);

// One lame process turning a WAV into an MP3. The MP3 appears under its name only once lame succeeded.
struct Mp3Encode {
    pid_t pid = -1;
    std::filesystem::path wav;
    std::filesystem::path partial;
    std::filesystem::path mp3;
};

// Starts lame on the WAV at a constant bit rate in kbit/s, keeping its sample rate; logs and returns nothing
// when lame cannot be started.
std::optional<Mp3Encode> startMp3Encode(const std::filesystem::path& wav, const std::filesystem::path& mp3,
                                        int channels, int kbps);

// Waits for the encode, moves the MP3 into place and removes the WAV; logs and returns false on failure.
bool finishMp3Encode(const Mp3Encode& encode);

}  // namespace sound
