/*
 * Turns a Pcm into a 16-bit WAV file. The header and samples are first built in memory through
 * put16 and put32, then written in one go, and a failure is logged and returned as false.
 */
#include <algorithm>
#include <cmath>  // Required for: std::lround
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "sound_encode.h"

namespace sound {

namespace {

// RIFF numbers are stored low byte first: 0x1234 becomes 34 12.
void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const Pcm& pcm) {
    const auto channels = static_cast<std::uint32_t>(pcm.channels);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // This size leaves out the first 8 bytes of the 44-byte header.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);  // size of the format chunk
    put16(bytes, 1);   // integer PCM
    put16(bytes, channels);
    put32(bytes, kSampleRate);
    put32(bytes, kSampleRate * channels * 2);  // bytes per second
    put16(bytes, channels * 2);                // bytes per frame
    put16(bytes, 16);                          // bits per sample
    bytes += "data";
    put32(bytes, dataBytes);
    for (float s : pcm.samples) {
        // Samples beyond full scale are held at the limit; without the clamp they would wrap round
        // to the opposite sign.
        const long v = std::clamp(std::lround(s * 32767.0f), -32768L, 32767L);
        put16(bytes, static_cast<std::uint32_t>(v) & 0xffff);
    }

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the check below also catches errors that appear only
    // then.
    out.close();
    if (!out) {
        std::cerr << "assetgen: cannot write sound file " << file.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace sound
