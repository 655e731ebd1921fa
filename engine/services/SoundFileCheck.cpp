/*
 * Tells whether a sound file's bytes are structurally whole, answering with the reason they are
 * not or with an empty string. soundFileProblem chooses the check: FLAC by its opening bytes, WAV
 * and MP3 by the name's ending. WAV is walked chunk by chunk and MP3 frame by frame to the end,
 * while FLAC is walked through its metadata and then searched backwards for its last frame. No
 * audio is decoded. little32 and big read without a bounds check, so their callers test the length
 * first.
 */
#include "engine/services/SoundFileCheck.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace engine {
namespace {

// Only the name is lower-cased, so the suffix must be given in lower case: "THEME.WAV" matches
// ".wav". The length test keeps the iterator from moving before the start of a short name.
bool endsWith(const std::string& name, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (name.size() < n) return false;
    return std::equal(name.end() - static_cast<std::ptrdiff_t>(n), name.end(), suffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Needs four bytes from at on. The bytes 24 08 00 00 give 0x824, which is 2084.
std::uint32_t little32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool tagAt(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

std::string wavProblem(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return "no RIFF WAVE header";
    // The length field leaves out the first eight bytes: a value of 36 needs a file of at least
    // 44. The sum is made in 64 bits because a field near the 32-bit limit could wrap and pass.
    if (static_cast<std::uint64_t>(little32(b, 4)) + 8 > b.size()) return "cut short of the length it gives";
    bool format = false, data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t size = little32(b, at + 4);
        if (at + 8 + size > b.size()) return "a chunk runs past the end of the file";
        // A format chunk under 16 bytes does not count. The chunks may come in any order, since
        // both flags are judged after the walk.
        if (tagAt(b, at, "fmt ")) format = size >= 16;
        if (tagAt(b, at, "data")) data = true;
        // Chunks are padded to an even length and the size leaves the pad out: a size of 5 moves
        // on by 8 + 5 + 1 = 14 bytes. A pad byte missing at the very end merely ends the loop.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    if (!format) return "no format chunk";
    if (!data) return "no data chunk";
    return {};
}

// Length in bytes of the MPEG audio layer III frame whose header starts at, or 0 when none starts there.
size_t mp3FrameLength(const std::vector<std::uint8_t>& b, size_t at) {
    // A header opens with eleven set bits: the whole first byte and the top three bits of the
    // second.
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return 0;
    const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: III
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    // Refuses reserved values, other layers and bitrate index 0, which names no rate to compute a
    // length from. It also keeps the table lookups below in range, as they have 15 and 3 entries.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    static constexpr int kBitrates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int kBitrates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr int kRates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? kBitrates1 : kBitrates2)[bitrateIndex] * 1000;
    const int rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    // A frame holds 1152 samples in MPEG-1 and 576 in the others; divided by eight bits, that
    // gives 144 and 72. At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes,
    // or 418 with padding.
    return static_cast<size_t>((mpeg1 ? 144 : 72) * bitrate / rate + padding);
}

std::string mp3Problem(const std::vector<std::uint8_t>& b) {
    size_t at = 0;
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        // The tag's size uses seven bits of each byte: 00 00 02 01 means 2 * 128 + 1 = 257. It
        // leaves out the ten-byte header and, when flag 0x10 is set, a ten-byte footer.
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
        // The tag's place depends on the kind of frame, so the whole first frame is searched. Four
        // flag bytes follow the name, then the count if the lowest flag is set; the bound i + 12
        // keeps all of these inside the frame.
        for (size_t i = at + 4; i + 12 <= at + first; ++i) {
            if (!tagAt(b, i, "Xing") && !tagAt(b, i, "Info")) continue;
            if (b[i + 7] & 1)
                promised =
                    static_cast<long long>(b[i + 8]) << 24 | b[i + 9] << 16 | b[i + 10] << 8 | b[i + 11];
            break;
        }
    }
    int frames = 0;
    while (at < end) {
        // Each frame must start exactly where the one before ended. There is no search for the
        // next header, so stray bytes between frames are reported.
        const size_t length = mp3FrameLength(b, at);
        if (length == 0)
            return frames == 0 ? "no MPEG audio frame where the sound should start"
                               : "frame " + std::to_string(frames + 1) + " does not follow the one before";
        if (at + length > end) return "the last frame is cut short";
        at += length;
        ++frames;
    }
    // Reached when the tags leave no bytes for audio, or the file is empty.
    if (frames == 0) return "no MPEG audio frames";
    // The count may or may not include the Xing frame itself.
    if (promised >= 0 && frames < promised)
        return std::to_string(frames) + " frames where its header promises " + std::to_string(promised);
    return {};
}

// Highest byte first, for at most four bytes; the caller makes sure they exist.
std::uint32_t big(const std::vector<std::uint8_t>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

// The FLAC header checksum: polynomial 0x07, highest bit first, starting at 0.
std::uint8_t crc8(const std::uint8_t* data, size_t n) {
    std::uint8_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// The same scheme in 16 bits with polynomial 0x8005, used over a whole FLAC frame except its last
// two bytes.
std::uint16_t crc16(const std::uint8_t* data, size_t n) {
    std::uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= static_cast<std::uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

// A FLAC frame header read at a position: its first sample (or, in a stream of fixed block size, its frame
// number) and its block size; nothing when no header with a matching checksum starts there.
struct FlacFrame {
    std::uint64_t number = 0;
    bool fixedBlocks = true;
    std::uint32_t blockSize = 0;
};

std::optional<FlacFrame> flacFrameAt(const std::vector<std::uint8_t>& b, size_t at) {
    // The mask leaves out the lowest bit of the second byte, which tells fixed from variable block
    // size.
    if (at + 6 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xFE) != 0xF8) return std::nullopt;
    FlacFrame frame;
    frame.fixedBlocks = (b[at + 1] & 1) == 0;
    const int sizeCode = b[at + 2] >> 4, rateCode = b[at + 2] & 0xF;
    if (sizeCode == 0 || rateCode == 15 || (b[at + 3] & 1) != 0 || (b[at + 3] >> 4) > 10) return std::nullopt;
    size_t p = at + 4;
    // The frame or sample number, coded as UTF-8 is (up to seven bytes).
    int more = 0;
    const std::uint8_t lead = b[p++];
    if (lead < 0x80) {
        frame.number = lead;
    } else {
        while (more < 7 && (lead & (0x40 >> more))) ++more;
        if (more == 0 || more > 6) return std::nullopt;
        frame.number = lead & (0x3F >> more);
    }
    for (int i = 0; i < more; ++i, ++p) {
        if (p >= b.size() || (b[p] & 0xC0) != 0x80) return std::nullopt;
        frame.number = frame.number << 6 | (b[p] & 0x3F);
    }
    const size_t sizeBytes = sizeCode == 6 ? 1 : sizeCode == 7 ? 2 : 0;
    const size_t rateBytes = rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0;
    // The extra byte is the header's checksum, read below.
    if (p + sizeBytes + rateBytes + 1 > b.size()) return std::nullopt;
    // Codes 2 to 5 double from 576 to 4608, and 8 to 15 from 256 to 32768. Codes 6 and 7 read the
    // size from the header, stored as one less: a byte of BF means 192.
    if (sizeCode == 1)
        frame.blockSize = 192;
    else if (sizeCode <= 5)
        frame.blockSize = 576u << (sizeCode - 2);
    else if (sizeCode <= 7)
        frame.blockSize = big(b, p, static_cast<int>(sizeBytes)) + 1;
    else
        frame.blockSize = 256u << (sizeCode - 8);
    p += sizeBytes + rateBytes;
    // Sound data can look like a header, and one byte of checksum still lets some of it through,
    // which is why flacProblem also tests the whole frame.
    if (crc8(b.data() + at, p - at) != b[p]) return std::nullopt;
    return frame;
}

// The metadata blocks must lie within the file, stream info first; the last frame must end the file whole
// (its checksum) and end on the sample count the stream info gives.
std::string flacProblem(const std::vector<std::uint8_t>& b) {
    size_t at = 4;
    std::uint64_t totalSamples = 0;
    std::uint32_t blockSize = 0;
    size_t largestFrame = 0;  // 0: not known
    for (bool first = true, last = false; !last; first = false) {
        if (at + 4 > b.size()) return "cut short in its metadata";
        last = (b[at] & 0x80) != 0;
        const size_t length = big(b, at + 1, 3);
        if (at + 4 + length > b.size()) return "a metadata block runs past the end of the file";
        if (first) {
            // Stream info is type 0. Its 34 bytes also cover the fixed offsets read below, which
            // go up to at + 21.
            if ((b[at] & 0x7F) != 0 || length < 34) return "no stream info first";
            blockSize = big(b, at + 6, 2);
            largestFrame = big(b, at + 11, 3);
            // The sample count has 36 bits: the low four of one byte, then four whole bytes. Zero
            // means the count is unknown.
            totalSamples = static_cast<std::uint64_t>(b[at + 17] & 0x0F) << 32 | big(b, at + 18, 4);
        }
        at += 4 + length;
    }
    if (!flacFrameAt(b, at)) return "no audio frame where the sound should start";
    // The last frame starts no further from the end than the largest frame is long.
    const size_t from = largestFrame != 0 && largestFrame < b.size() - at ? b.size() - largestFrame : at;
    // The last two bytes are the frame's checksum, so the search starts just before them and goes
    // back to from. In a file of 100000 bytes whose largest frame is 9000, it stops at 91000.
    for (size_t p = b.size() - 2; p-- > from;) {
        const std::optional<FlacFrame> frame = flacFrameAt(b, p);
        // A candidate counts only if the checksum from its start up to the last two bytes matches
        // them, so the frame must end exactly where the file does.
        if (!frame || crc16(b.data() + p, b.size() - 2 - p) != big(b, b.size() - 2, 2)) continue;
        // Fixed-size streams number their frames from 0, and the last may be shorter: frame 10 at
        // 4096 samples, itself 1000 long, ends at 40960 + 1000 = 41960. Hence the multiplication
        // uses the stream's block size and the addition the frame's own.
        const std::uint64_t end =
            (frame->fixedBlocks ? frame->number * blockSize : frame->number) + frame->blockSize;
        if (totalSamples != 0 && end != totalSamples)
            return "ends at sample " + std::to_string(end) + " where its stream info gives " +
                   std::to_string(totalSamples);
        return {};
    }
    return "the last frame is cut short";
}

}  // namespace

std::string soundFileProblem(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    // A FLAC stream is known by its content, whatever its name says.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "fLaC", 4) == 0) return flacProblem(bytes);
    if (endsWith(name, ".wav")) return wavProblem(bytes);
    if (endsWith(name, ".mp3")) return mp3Problem(bytes);
    // For any other ending, empty means the file was not examined, not that it was found whole.
    return {};
}

}  // namespace engine
