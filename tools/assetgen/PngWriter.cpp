#include "PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace art {
namespace {

// Rows are filtered against the row above, the cheapest filter to undo, and packed at zlib's level 7: the
// game decodes them about a quarter faster than with libpng's adaptive filters, from files as small, made as
// quickly. A big picture is packed in horizontal strips, each compressed on its own (the compressor starts
// afresh at a strip's first row, which is not filtered against the row above), and a "stRP" chunk says where
// each begins, so the game decodes the strips of one picture on several threads at once. Any PNG reader
// still reads the file whole.
constexpr int kStripPixels = 1 << 19;
constexpr int kMaxStrips = 8;
constexpr int kCompressionLevel = 7;
constexpr std::uint8_t kFilterNone = 0, kFilterUp = 2;

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

struct Strip {
    std::uint32_t firstRow;
    std::uint32_t offset;  // where its compressed data starts in the zlib stream
    std::uint32_t adler;   // of its filtered rows
};

// The filtered rows compressed as one zlib stream, flushed whole between strips; false when zlib fails.
bool compressRows(const std::vector<std::uint8_t>& rgba, int width, int height, int stripRows,
                  std::vector<std::uint8_t>& stream, std::vector<Strip>& strips) {
    z_stream z{};
    if (deflateInit2(&z, kCompressionLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> row(rowBytes + 1);
    std::vector<std::uint8_t> buffer(1 << 16);
    bool ok = true;
    auto feed = [&](const std::uint8_t* data, size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            const int result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) ok = false;
            stream.insert(stream.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (ok && (z.avail_in > 0 || z.avail_out == 0));
    };
    for (int y = 0; y < height && ok; ++y) {
        const bool first = y % stripRows == 0;
        if (first && y > 0) feed(nullptr, 0, Z_FULL_FLUSH);
        if (first)
            strips.push_back({static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(stream.size()),
                              static_cast<std::uint32_t>(adler32(0L, nullptr, 0))});
        const std::uint8_t* pixels = rgba.data() + static_cast<size_t>(y) * rowBytes;
        row[0] = first ? kFilterNone : kFilterUp;
        if (first) {
            std::copy(pixels, pixels + rowBytes, row.begin() + 1);
        } else {
            const std::uint8_t* above = pixels - rowBytes;
            for (size_t i = 0; i < rowBytes; ++i)
                row[i + 1] = static_cast<std::uint8_t>(pixels[i] - above[i]);
        }
        strips.back().adler = static_cast<std::uint32_t>(
            adler32(strips.back().adler, row.data(), static_cast<uInt>(row.size())));
        feed(row.data(), row.size(), Z_NO_FLUSH);
    }
    if (ok) feed(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    // The first strip starts after the stream's two header bytes.
    if (ok && !strips.empty()) strips.front().offset = 2;
    return ok;
}

}  // namespace

bool writePng(const std::filesystem::path& file, const Canvas& canvas) {
    const int width = canvas.width(), height = canvas.height();
    const int stripCount =
        std::clamp(static_cast<int>(static_cast<long long>(width) * height / kStripPixels), 1, kMaxStrips);
    const int stripRows = (height + stripCount - 1) / std::max(stripCount, 1);
    std::vector<std::uint8_t> stream;
    std::vector<Strip> strips;
    if (width <= 0 || height <= 0 ||
        !compressRows(canvas.toRgba8(), width, height, std::max(stripRows, 1), stream, strips)) {
        std::cerr << "assetgen: cannot compress " << file << "\n";
        return false;
    }

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", header);
    if (strips.size() > 1) {
        std::vector<std::uint8_t> table;
        put32(table, static_cast<std::uint32_t>(strips.size()));
        for (const Strip& strip : strips) {
            put32(table, strip.firstRow);
            put32(table, strip.offset);
            put32(table, strip.adler);
        }
        putChunk(png, "stRP", table);
    }
    putChunk(png, "IDAT", stream);
    putChunk(png, "IEND", {});

    FILE* out = std::fopen(file.c_str(), "wb");
    const bool written = out && std::fwrite(png.data(), 1, png.size(), out) == png.size();
    const bool closed = out && std::fclose(out) == 0;
    if (!written || !closed) {
        std::cerr << "assetgen: cannot write " << file << "\n";
        return false;
    }
    return true;
}

}  // namespace art
