/*
 * Checks the structure of a sound file by the extension of its name, returning a description of
 * the first problem found or an empty string. A WAV is walked chunk by chunk and must hold a
 * format and a data chunk. An MP3 is walked frame by frame, after any leading tag, and its frame
 * count is compared with the one its first frame may announce.
 */
#include "engine/services/SoundFileCheck.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

bool endsWith(const std::string& name, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (name.size() < n) return false;
    // Only the name is lowered, so the suffix must be given in lower case.
    return std::equal(name.end() - static_cast<std::ptrdiff_t>(n), name.end(), suffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The caller must have checked that four bytes exist at this position.
std::uint32_t little32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool tagAt(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

std::string wavProblem(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return "no RIFF WAVE header";
    // The stored length leaves out the first 8 bytes, hence the addition, done in 64 bits so that
    // a huge length cannot wrap.
    if (static_cast<std::uint64_t>(little32(b, 4)) + 8 > b.size()) return "cut short of the length it gives";
    bool format = false, data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t size = little32(b, at + 4);
        if (at + 8 + size > b.size()) return "a chunk runs past the end of the file";
        if (tagAt(b, at, "fmt ")) format = size >= 16;
        if (tagAt(b, at, "data")) data = true;
        // Chunks are padded to an even length without counting the pad byte: a size of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    if (!format) return "no format chunk";
    if (!data) return "no data chunk";
    return {};
}

// Length in bytes of the MPEG audio layer III frame whose header starts at, or 0 when none starts there.
size_t mp3FrameLength(const std::vector<std::uint8_t>& b, size_t at) {
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return 0;
    const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: III
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    // Turns away reserved values and bitrate index 0 (free format), whose frame length cannot be
    // worked out from the header. It also keeps the table lookups below in range.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    static constexpr int kBitrates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int kBitrates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr int kRates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? kBitrates1 : kBitrates2)[bitrateIndex] * 1000;
    const int rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    // A frame holds 1152 samples in MPEG-1 and 576 in the others; divided by 8 bits per byte, that
    // gives 144 and 72. At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes,
    // or 418 with padding.
    return static_cast<size_t>((mpeg1 ? 144 : 72) * bitrate / rate + padding);
}

std::string mp3Problem(const std::vector<std::uint8_t>& b) {
    size_t at = 0;
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        // The tag length has 7 useful bits per byte: 00 00 02 01 means 2 * 128 + 1 = 257, so audio
        // starts at 267, or 277 when the flag for a 10-byte footer is set.
        const size_t tag = (static_cast<size_t>(b[6] & 0x7F) << 21) |
                           (static_cast<size_t>(b[7] & 0x7F) << 14) |
                           (static_cast<size_t>(b[8] & 0x7F) << 7) | static_cast<size_t>(b[9] & 0x7F);
        at = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    // A closing ID3v1 tag is not audio.
    size_t end = b.size();
    if (end >= 128 && std::memcmp(b.data() + end - 128, "TAG", 3) == 0) end -= 128;
    // An encoder's Xing or Info frame first tells how many frames follow: a file cut between frames
    // still has fewer.
    long long promised = -1;
    if (const size_t first = mp3FrameLength(b, at); first > 0 && at + first <= end) {
        // The tag's offset varies with the frame's version and channels, so it is searched for.
        // The bound leaves room for the tag, its flags and the count, 12 bytes in all.
        for (size_t i = at + 4; i + 12 <= at + first; ++i) {
            if (!tagAt(b, i, "Xing") && !tagAt(b, i, "Info")) continue;
            // The low flag bit tells whether a frame count is present; without it the promise
            // stays -1 and is not checked.
            if (b[i + 7] & 1)
                promised =
                    static_cast<long long>(b[i + 8]) << 24 | b[i + 9] << 16 | b[i + 10] << 8 | b[i + 11];
            break;
        }
    }
    int frames = 0;
    while (at < end) {
        const size_t length = mp3FrameLength(b, at);
        // Each frame must start exactly where the one before ended; there is no search for the
        // next header, so stray bytes between frames count as damage.
        if (length == 0)
            return frames == 0 ? "no MPEG audio frame where the sound should start"
                               : "frame " + std::to_string(frames + 1) + " does not follow the one before";
        if (at + length > end) return "the last frame is cut short";
        at += length;
        ++frames;
    }
    // Reached with no frames when the file is empty or its leading tag length reaches or passes
    // the end.
    if (frames == 0) return "no MPEG audio frames";
    // The count may or may not include the Xing frame itself.
    if (promised >= 0 && frames < promised)
        return std::to_string(frames) + " frames where its header promises " + std::to_string(promised);
    return {};
}

}  // namespace

std::string soundFileProblem(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (endsWith(name, ".wav")) return wavProblem(bytes);
    if (endsWith(name, ".mp3")) return mp3Problem(bytes);
    return {};
}

}  // namespace engine
