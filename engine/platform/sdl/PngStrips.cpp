#include "engine/platform/sdl/PngStrips.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kMaxStrips = 64;
constexpr size_t kMaxTableSize = 4 + kMaxStrips * 12;
// Each strip reads its compressed data in pieces of this size.
constexpr size_t kReadSize = 1 << 16;
// The stream's two header bytes, before the first strip's data.
constexpr uint32_t kZlibHeaderSize = 2;

uint32_t read32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

struct Strip {
    uint32_t firstRow, offset, adler;
};

// What the strips need from the file: its size, its strip table, and where its one IDAT chunk's data (the
// compressed stream) lies. The small chunks are checked against their checksums; the stream is checked
// strip by strip.
struct Parsed {
    uint32_t width = 0, height = 0;
    std::vector<Strip> strips;
    long streamAt = 0;
    size_t streamSize = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool readExactly(std::FILE* file, unsigned char* into, size_t size) {
    return std::fread(into, 1, size, file) == size;
}

bool parse(const std::string& path, Parsed& parsed) {
    File file(std::fopen(path.c_str(), "rb"));
    std::array<unsigned char, kSignature.size()> signature{};
    if (!file || !readExactly(file.get(), signature.data(), signature.size()) || signature != kSignature)
        return false;
    Bytes header, table;
    bool streamSeen = false;
    std::array<unsigned char, 8> chunk{};
    while (readExactly(file.get(), chunk.data(), chunk.size())) {
        const uint32_t size = read32(chunk.data());
        const unsigned char* type = chunk.data() + 4;
        const bool small = std::memcmp(type, "IHDR", 4) == 0 || std::memcmp(type, "stRP", 4) == 0;
        if (small) {
            if (size > kMaxTableSize) return false;
            Bytes data(size + 4);
            if (!readExactly(file.get(), data.data(), data.size()) ||
                read32(data.data() + size) != crc32(crc32(0L, type, 4), data.data(), size))
                return false;
            data.resize(size);
            (type[0] == 'I' ? header : table) = std::move(data);
            continue;
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // The strips' offsets count in one stream, which one chunk holds whole.
            if (streamSeen) return false;
            streamSeen = true;
            parsed.streamAt = std::ftell(file.get());
            parsed.streamSize = size;
        }
        if (std::fseek(file.get(), static_cast<long>(size) + 4, SEEK_CUR) != 0) return false;
    }
    // The stream lies whole inside the file.
    if (!streamSeen || std::fseek(file.get(), 0, SEEK_END) != 0 ||
        std::ftell(file.get()) < parsed.streamAt + static_cast<long>(parsed.streamSize))
        return false;
    // Strips only for 8-bit RGBA with the standard compression and filters, not interlaced.
    if (header.size() != 13 || header[8] != 8 || header[9] != 6 || header[10] != 0 || header[11] != 0 ||
        header[12] != 0)
        return false;
    parsed.width = read32(&header[0]);
    parsed.height = read32(&header[4]);
    if (table.size() < 4) return false;
    const uint32_t count = read32(table.data());
    if (count < 2 || count > kMaxStrips || table.size() != 4 + size_t{count} * 12) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* entry = table.data() + 4 + size_t{i} * 12;
        const Strip strip{read32(entry), read32(entry + 4), read32(entry + 8)};
        // Rows and offsets rise from the first row and the end of the stream's header, inside the picture and
        // before the stream's own checksum.
        const bool first = parsed.strips.empty();
        if (first ? strip.firstRow != 0 || strip.offset != kZlibHeaderSize
                  : strip.firstRow <= parsed.strips.back().firstRow ||
                        strip.offset <= parsed.strips.back().offset)
            return false;
        if (strip.firstRow >= parsed.height || strip.offset + size_t{4} >= parsed.streamSize) return false;
        parsed.strips.push_back(strip);
    }
    return true;
}

// Undoes a row's filter in place, against the row above (zeros above a strip's first row); false for a
// filter PNG does not have.
bool unfilter(unsigned char filter, unsigned char* row, const unsigned char* above, size_t size) {
    constexpr size_t kPixel = 4;
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = kPixel; i < size; ++i)
                row[i] = static_cast<unsigned char>(row[i] + row[i - kPixel]);
            return true;
        case 2:
            for (size_t i = 0; i < size; ++i) row[i] = static_cast<unsigned char>(row[i] + above[i]);
            return true;
        case 3:
            for (size_t i = 0; i < size; ++i) {
                const unsigned left = i >= kPixel ? row[i - kPixel] : 0;
                row[i] = static_cast<unsigned char>(row[i] + ((left + above[i]) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < size; ++i) {
                const int a = i >= kPixel ? row[i - kPixel] : 0, b = above[i],
                          c = i >= kPixel ? above[i - kPixel] : 0;
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                row[i] = static_cast<unsigned char>(row[i] + predicted);
            }
            return true;
        default:
            return false;
    }
}

// Inflates a strip's piece of the stream a row at a time (so decoding needs no more memory than two rows
// beside the picture), checks it holds exactly the strip's rows and their checksum, and writes its pixels.
bool decodeStrip(const std::string& path, const Parsed& parsed, size_t index, uint32_t* pixels, int pitch) {
    const Strip& strip = parsed.strips[index];
    const bool last = index + 1 == parsed.strips.size();
    const uint32_t endRow = last ? parsed.height : parsed.strips[index + 1].firstRow;
    const size_t endOffset = last ? parsed.streamSize - 4 : parsed.strips[index + 1].offset;
    const size_t rowSize = size_t{parsed.width} * 4;

    z_stream z{};
    File file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), parsed.streamAt + static_cast<long>(strip.offset), SEEK_SET) != 0)
        return false;
    size_t unread = endOffset - strip.offset;
    Bytes input(kReadSize);
    // More of the strip's compressed data once inflate has used what it had; false when the file ends early.
    auto refill = [&] {
        if (z.avail_in > 0 || unread == 0) return true;
        const size_t size = std::min(unread, input.size());
        if (!readExactly(file.get(), input.data(), size)) return false;
        unread -= size;
        z.next_in = input.data();
        z.avail_in = static_cast<uInt>(size);
        return true;
    };
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    // Each row with its filter byte in front; above a strip's first row, zeros.
    Bytes row(rowSize + 1), above(rowSize + 1, 0);
    uLong adler = adler32(0L, nullptr, 0);
    int result = Z_OK;
    bool whole = true;
    for (uint32_t y = strip.firstRow; whole && y < endRow; ++y) {
        z.next_out = row.data();
        z.avail_out = static_cast<uInt>(row.size());
        while (whole && z.avail_out > 0) {
            whole = refill();
            result = whole ? inflate(&z, Z_SYNC_FLUSH) : Z_DATA_ERROR;
            whole = result == Z_OK || (result == Z_STREAM_END && z.avail_out == 0);
        }
        if (!whole) break;
        adler = adler32(adler, row.data(), static_cast<uInt>(row.size()));
        const unsigned char filter = row[0];
        // A strip's first row may not lean on the strip above, which another thread is decoding.
        whole = (y > strip.firstRow || filter == 0 || filter == 1) &&
                unfilter(filter, row.data() + 1, above.data() + 1, rowSize);
        uint32_t* out = pixels + size_t{y} * static_cast<size_t>(pitch / 4);
        for (size_t x = 0; whole && x < parsed.width; ++x) {
            const unsigned char* p = row.data() + 1 + 4 * x;
            out[x] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
        }
        row.swap(above);
    }
    // Whatever input is left must hold no more rows: the empty block of the flush, or the stream's end (which
    // inflate may still hold back after the last row, even with no input left).
    std::array<unsigned char, 16> extra{};
    while (whole && result != Z_STREAM_END && (z.avail_in > 0 || unread > 0 || last)) {
        whole = refill();
        z.next_out = extra.data();
        z.avail_out = static_cast<uInt>(extra.size());
        result = whole ? inflate(&z, Z_SYNC_FLUSH) : Z_DATA_ERROR;
        whole = (result == Z_OK || result == Z_STREAM_END) && z.avail_out == extra.size();
    }
    inflateEnd(&z);
    return whole && (!last || result == Z_STREAM_END) && adler == strip.adler;
}

}  // namespace

bool decodePngStrips(const std::string& path, int width, int height, uint32_t* pixels, int pitch) {
    Parsed parsed;
    if (!parse(path, parsed) || parsed.width != static_cast<uint32_t>(width) ||
        parsed.height != static_cast<uint32_t>(height) || pitch < width * 4)
        return false;
    // The first strip on this thread, the others beside it.
    bool decoded = true;
    std::vector<std::future<bool>> others;
    for (size_t i = 1; i < parsed.strips.size(); ++i) {
        try {
            others.push_back(std::async(std::launch::async, [&path, &parsed, i, pixels, pitch] {
                return decodeStrip(path, parsed, i, pixels, pitch);
            }));
        } catch (const std::system_error&) {
            // No thread to spare: this one decodes the strip too.
            decoded = decodeStrip(path, parsed, i, pixels, pitch) && decoded;
        }
    }
    decoded = decodeStrip(path, parsed, 0, pixels, pitch) && decoded;
    for (auto& other : others) decoded = other.get() && decoded;
    return decoded;
}

}  // namespace engine
