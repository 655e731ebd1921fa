// The biggest generated pictures are packed in strips that the game decodes side by side: the same pixels
// as the file read whole, damage inside a strip still reported as damage, and a strip table that does not
// fit its file read whole instead.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../engine/ServiceTestSupport.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/PngStrips.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Chunk {
    std::string type;
    Bytes data;
};

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t read32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void put32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t size = read32(&png[at]);
        chunks.push_back(
            {std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
             Bytes(png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + size))});
        at += 12 + size;
    }
    return chunks;
}

// The chunks written back with fresh checksums, so only what a test changes on purpose is wrong.
Bytes pngOf(const std::vector<Chunk>& chunks) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Chunk& chunk : chunks) {
        put32(png, static_cast<uint32_t>(chunk.data.size()));
        const size_t start = png.size();
        png.insert(png.end(), chunk.type.begin(), chunk.type.end());
        png.insert(png.end(), chunk.data.begin(), chunk.data.end());
        put32(png,
              static_cast<uint32_t>(crc32(0L, png.data() + start, static_cast<uInt>(png.size() - start))));
    }
    return png;
}

Chunk* find(std::vector<Chunk>& chunks, const std::string& type) {
    for (Chunk& chunk : chunks)
        if (chunk.type == type) return &chunk;
    return nullptr;
}

class PictureStrips : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        original_ = readFile(std::filesystem::path(OSTRENA_ASSETS_DIR) / GetParam());
        ASSERT_FALSE(original_.empty()) << GetParam();
        chunks_ = chunksOf(original_);
    }
    std::string write(const Bytes& png) {
        const std::string path = dir_.file("strips-" + std::to_string(written_++) + ".png");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path;
    }
    // The picture as the game decodes it.
    std::optional<engine::Image> decode(const Bytes& png, std::string& error) {
        const std::string path = write(png);
        std::unique_ptr<engine::PngFile> file = engine::PngFile::open(path, error);
        std::optional<engine::Image> image = file ? file->decode(error) : std::nullopt;
        std::filesystem::remove(path);
        return image;
    }
    // Whether its strips decode side by side, into image when they do.
    bool decodeStrips(const Bytes& png, engine::Image& image) {
        const std::string path = write(png);
        image = engine::Image::filled(width(), height(), 0);
        const bool decoded =
            engine::decodePngStrips(path, width(), height(), image.pixels.data(), width() * 4);
        std::filesystem::remove(path);
        return decoded;
    }
    int width() const { return static_cast<int>(read32(original_.data() + 16)); }
    int height() const { return static_cast<int>(read32(original_.data() + 20)); }
    // The picture as any reader sees it: the same file without its strip table.
    engine::Image whole() {
        std::vector<Chunk> plain;
        for (const Chunk& chunk : chunks_)
            if (chunk.type != "stRP") plain.push_back(chunk);
        std::string error;
        std::optional<engine::Image> image = decode(pngOf(plain), error);
        EXPECT_TRUE(image) << error;
        return image.value_or(engine::Image{});
    }

    engine::testing::ScratchDirectory dir_;
    Bytes original_;
    std::vector<Chunk> chunks_;
    int written_ = 0;
};

TEST_P(PictureStrips, DecodeToThePixelsOfTheWholeFile) {
    const Chunk* table = find(chunks_, "stRP");
    ASSERT_TRUE(table) << "a picture this big is packed in strips";
    EXPECT_GE(read32(table->data.data()), 2u);
    engine::Image striped;
    ASSERT_TRUE(decodeStrips(original_, striped));
    const engine::Image plain = whole();
    ASSERT_EQ(plain.width, width());
    EXPECT_TRUE(striped.pixels == plain.pixels);
}

TEST_P(PictureStrips, ADamagedStripIsReportedAsDamage) {
    Chunk* data = find(chunks_, "IDAT");
    ASSERT_TRUE(data);
    // Zeros over a stretch in the middle of the stream: no strip can decode through them.
    std::memset(data->data.data() + data->data.size() / 2, 0, 64);
    const Bytes damaged = pngOf(chunks_);
    engine::Image striped;
    EXPECT_FALSE(decodeStrips(damaged, striped));
    std::string error;
    EXPECT_FALSE(decode(damaged, error));
    EXPECT_FALSE(error.empty());
}

// A table that does not fit its file (rows or offsets that do not rise or do not match the data, a wrong
// checksum or count) is not used: the file is read whole, to the same pixels.
TEST_P(PictureStrips, ATableThatDoesNotFitIsNotUsed) {
    const engine::Image plain = whole();
    struct Spoil {
        const char* name;
        size_t field;  // the table's 32-bit field overwritten: the count, then three a strip
        bool added;    // value added to the field, else written over it
        uint32_t value;
    };
    for (const Spoil& spoil :
         {Spoil{"second strip starts at the first row", 4, false, 0},
          Spoil{"second strip starts a row late", 4, true, 1},
          Spoil{"second strip's data past the stream", 5, false, 0xffffffff},
          Spoil{"second strip's data a byte late", 5, true, 1}, Spoil{"second strip's checksum", 6, false, 0},
          Spoil{"more strips than listed", 0, false, 9}}) {
        SCOPED_TRACE(spoil.name);
        std::vector<Chunk> chunks = chunks_;
        Chunk* table = find(chunks, "stRP");
        ASSERT_TRUE(table);
        unsigned char* field = table->data.data() + 4 * spoil.field;
        const uint32_t value = spoil.added ? read32(field) + spoil.value : spoil.value;
        for (int i = 0; i < 4; ++i) field[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
        const Bytes spoilt = pngOf(chunks);
        engine::Image striped;
        EXPECT_FALSE(decodeStrips(spoilt, striped));
        std::string error;
        std::optional<engine::Image> image = decode(spoilt, error);
        ASSERT_TRUE(image) << error;
        EXPECT_TRUE(image->pixels == plain.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(BiggestPictures, PictureStrips,
                         ::testing::Values("anime-sprites.png", "shopLayer-bg-window.png"));

}  // namespace
