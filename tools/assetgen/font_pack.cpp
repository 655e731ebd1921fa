#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "FontPack.h"

namespace {

// Debian's fonts-noto-cjk, under the SIL Open Font License; the copyright file carries the licence text.
const std::filesystem::path kSystemFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
const std::filesystem::path kSystemLicence = "/usr/share/doc/fonts-noto-cjk/copyright";

// Where the game looks, relative to the asset directory. Labels ask for face 0 of the collection, so
// face 0 must be the Japanese one: its glyph forms are the ones a Japanese player expects.
constexpr std::string_view kFontFile = "fonts/NotoSansCJK-Bold.ttc";
constexpr std::string_view kLicenceFile = "fonts/LICENSE-NotoSansCJK.txt";
constexpr std::string_view kJapaneseFace = "NotoSansCJKjp-Bold";

// Big-endian reads from a font file, as OpenType stores every number.
class FontReader {
  public:
    explicit FontReader(const std::filesystem::path& file) : in_(file, std::ios::binary) {}
    bool ok() const { return static_cast<bool>(in_); }
    std::uint32_t u32(std::uint64_t at) { return read(at, 4); }
    std::uint16_t u16(std::uint64_t at) { return static_cast<std::uint16_t>(read(at, 2)); }
    std::string bytes(std::uint64_t at, std::size_t n) {
        std::string s(n, '\0');
        in_.seekg(static_cast<std::streamoff>(at));
        in_.read(s.data(), static_cast<std::streamsize>(n));
        return s;
    }

  private:
    std::uint32_t read(std::uint64_t at, int n) {
        std::uint32_t v = 0;
        for (unsigned char c : bytes(at, static_cast<std::size_t>(n))) v = v << 8 | c;
        return v;
    }
    std::ifstream in_;
};

// The PostScript name of the first face of a font collection, or nothing when the file is not one.
std::optional<std::string> firstFaceName(const std::filesystem::path& file) {
    FontReader font(file);
    if (!font.ok() || font.bytes(0, 4) != "ttcf" || font.u32(8) == 0) return std::nullopt;
    const std::uint32_t face = font.u32(12);
    const std::uint16_t tables = font.u16(face + 4);
    for (std::uint16_t t = 0; t < tables; ++t) {
        const std::uint64_t record = face + 12 + 16ull * t;
        if (font.bytes(record, 4) != "name") continue;
        const std::uint32_t nameTable = font.u32(record + 8);
        const std::uint16_t count = font.u16(nameTable + 2);
        const std::uint32_t strings = nameTable + font.u16(nameTable + 4);
        for (std::uint16_t n = 0; n < count; ++n) {
            const std::uint64_t entry = nameTable + 6 + 12ull * n;
            const std::uint16_t platform = font.u16(entry), nameId = font.u16(entry + 6);
            if (nameId != 6 || (platform != 1 && platform != 3)) continue;
            const std::string raw = font.bytes(strings + font.u16(entry + 10), font.u16(entry + 8));
            if (!font.ok()) return std::nullopt;
            if (platform == 1) return raw;
            std::string ascii;  // Windows names are UTF-16BE; a PostScript name is plain ASCII
            for (std::size_t i = 1; i < raw.size(); i += 2) ascii += raw[i];
            return ascii;
        }
    }
    return std::nullopt;
}

bool copyInto(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::cerr << "assetgen: cannot copy " << from.string() << " to " << to.string() << ": "
                  << error.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace

bool packageFont(const std::filesystem::path& outDir) {
    for (const auto& needed : {kSystemFont, kSystemLicence}) {
        if (!std::filesystem::is_regular_file(needed)) {
            std::cerr << "assetgen: missing " << needed.string()
                      << " (Debian package fonts-noto-cjk; scripts/deps installs it)\n";
            return false;
        }
    }
    const auto face = firstFaceName(kSystemFont);
    if (!face) {
        std::cerr << "assetgen: " << kSystemFont.string() << " is not a readable font collection\n";
        return false;
    }
    if (*face != kJapaneseFace) {
        std::cerr << "assetgen: " << kSystemFont.string() << " starts with the face " << *face << ", not "
                  << kJapaneseFace << "\n";
        return false;
    }

    const std::filesystem::path font = outDir / kFontFile;
    std::error_code error;
    std::filesystem::create_directories(font.parent_path(), error);
    if (error) {
        std::cerr << "assetgen: cannot create " << font.parent_path().string() << ": " << error.message()
                  << "\n";
        return false;
    }
    return copyInto(kSystemFont, font) && copyInto(kSystemLicence, outDir / kLicenceFile);
}
