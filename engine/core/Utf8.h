#pragma once
// UTF-8 read and written in one place: the labels, the fonts, the JSON reader and writer, the string tables
// and the phone's Java strings all see malformed bytes alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character read from UTF-8 text: its code point and how many bytes it took.
struct Utf8Character {
    char32_t code = kReplacementCharacter;
    std::size_t length = 1;
    bool valid = false;  // false: the bytes were malformed and code is U+FFFD
};

// Reads the character starting at text[at] (at < text.size()). A malformed sequence (a stray byte, an
// overlong form, a surrogate, past U+10FFFF or cut short) reads as one U+FFFD over its longest valid
// beginning, at least one byte, so the next read starts at the byte that broke it (Unicode's "maximal
// subpart" rule, as browsers and Java decode).
inline Utf8Character decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    // The second byte's range is narrower after some leads: that rules out the overlong forms, the
    // surrogates and the code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) return {kReplacementCharacter, k, false};
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
            return {kReplacementCharacter, k, false};
        code = (code << 6) | (byte & 0x3Fu);
    }
    return {code, length, true};
}

// Whether every byte of text belongs to a well-formed character.
inline bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = decodeUtf8(text, at);
        if (!character.valid) return false;
        at += character.length;
    }
    return true;
}

// Appends the UTF-8 bytes of code (at most U+10FFFF) to out.
inline void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace engine
