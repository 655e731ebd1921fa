#include <spawn.h>     // Required for: posix_spawnp
#include <sys/wait.h>  // Required for: waitpid
#include <cstring>     // Required for: std::strerror
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "sound_encode.h"

extern char** environ;

namespace sound {

std::optional<Mp3Encode> startMp3Encode(const std::filesystem::path& wav, const std::filesystem::path& mp3,
                                        int channels, int kbps) {
    Mp3Encode encode;
    encode.wav = wav;
    encode.mp3 = mp3;
    encode.partial = mp3;
    encode.partial += ".part";

    // Constant bit rate, no ReplayGain analysis: the same WAV gives the same MP3 bytes on every run. The
    // LAME info frame stays, because it tells the decoder the encoder delay and padding, which is what lets
    // the music loop without a gap. Below 112 kbit/s lame would move to 32 kHz, where the loop's length is
    // no whole number of samples, so the sample rate is held.
    std::vector<std::string> args = {"lame",
                                     "--quiet",
                                     "-b",
                                     std::to_string(kbps),
                                     "--resample",
                                     std::to_string(kSampleRate / 1000.0),
                                     "-m",
                                     channels == 1 ? "m" : "j",
                                     "--noreplaygain",
                                     wav.string(),
                                     encode.partial.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const int rc = posix_spawnp(&encode.pid, "lame", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        std::cerr << "assetgen: cannot run lame to make " << mp3.string() << ": " << std::strerror(rc)
                  << " (lame comes from the Debian package lame; scripts/deps installs it)\n";
        return std::nullopt;
    }
    return encode;
}

bool finishMp3Encode(const Mp3Encode& encode) {
    int status = 0;
    const bool waited = waitpid(encode.pid, &status, 0) == encode.pid;
    std::error_code ignored;
    std::filesystem::remove(encode.wav, ignored);
    if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "assetgen: lame failed to encode " << encode.mp3.string() << "\n";
        std::filesystem::remove(encode.partial, ignored);
        return false;
    }
    std::error_code moved;
    std::filesystem::rename(encode.partial, encode.mp3, moved);
    if (moved) {
        std::cerr << "assetgen: cannot move " << encode.partial.string() << " to " << encode.mp3.string()
                  << ": " << moved.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace sound
