/*
 * Checks the UTF-8 decoder against hand-written byte strings, then checks that encoding and JSON
 * quoting agree with it. The table test walks each string through readAll, which advances by the
 * length the decoder reports, and compares the outcome with expectations built by good and bad.
 * The same expectations decide what isUtf8 must answer, so whole-string validation and
 * character-by-character decoding cannot drift apart. The remaining tests go through appendUtf8
 * and jsonQuoted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Every character of bytes as the decoder reads them, one after another.
std::vector<Utf8Character> readAll(std::string_view bytes) {
    std::vector<Utf8Character> read;
    // The step is the length just decoded, so the loop ends only if the decoder reports at least 1
    // even for a malformed byte.
    for (size_t at = 0; at < bytes.size(); at += read.back().length) read.push_back(decodeUtf8(bytes, at));
    return read;
}

// The length is the number of input bytes that one replacement character stands for. The false
// flag tells it apart from a U+FFFD really present in the input, which is good(0xFFFD, 3).
constexpr Utf8Character bad(size_t length) {
    return {kReplacementCharacter, length, false};
}
constexpr Utf8Character good(char32_t code, size_t length) {
    return {code, length, true};
}

TEST(Utf8_Decode, ReadsWellFormedCharactersAndReplacesEachMaximalSubpartOfMalformedOnes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Utf8Character> read;
    };
    // A bad piece covers the bytes that could still have begun a character. E3 81 can start a
    // three-byte form, so cut short it is one piece of 2; E0 must be followed by A0 to BF, so E0
    // 80 AF is three pieces of 1.
    const std::vector<Case> cases = {
        {"one byte", "A", {good('A', 1)}},
        {"NUL is a character", std::string("\0", 1), {good(0, 1)}},
        {"two bytes", "\xC3\xA9", {good(0xE9, 2)}},
        {"the least two-byte form", "\xC2\x80", {good(0x80, 2)}},
        {"three bytes", "\xE3\x83\x91", {good(0x30D1, 3)}},
        {"the replacement character itself", "\xEF\xBF\xBD", {good(0xFFFD, 3)}},
        {"just below the surrogates", "\xED\x9F\xBF", {good(0xD7FF, 3)}},
        {"four bytes", "\xF0\x9F\x8D\x9E", {good(0x1F35E, 4)}},
        {"the last code point", "\xF4\x8F\xBF\xBF", {good(0x10FFFF, 4)}},
        {"a lone continuation byte", "\x80", {bad(1)}},
        {"two continuation bytes", "\x80\xBF", {bad(1), bad(1)}},
        {"bytes that never start a character", "\xFE\xFF\xF5", {bad(1), bad(1), bad(1)}},
        {"an overlong two-byte slash", "\xC0\xAF", {bad(1), bad(1)}},
        {"an overlong three-byte slash", "\xE0\x80\xAF", {bad(1), bad(1), bad(1)}},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", {bad(1), bad(1), bad(1), bad(1)}},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", {bad(1), bad(1), bad(1)}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {bad(1), bad(1), bad(1), bad(1)}},
        {"three bytes cut short at the end", "\xE3\x81", {bad(2)}},
        {"four bytes cut short at the end", "\xF0\x9F\x8D", {bad(3)}},
        {"cut short before a letter",
         "\xE3\x81"
         "a",
         {bad(2), good('a', 1)}},
        {"cut short before another character", "\xF0\x9F\xE3\x83\x91", {bad(2), good(0x30D1, 3)}},
        {"a lead byte alone before a letter",
         "\xC3"
         "b",
         {bad(1), good('b', 1)}},
    };
    for (const Case& c : cases) {
        const std::vector<Utf8Character> read = readAll(c.bytes);
        // This must stop the test on a mismatch, because the loop below indexes c.read by the size
        // of read.
        ASSERT_EQ(read.size(), c.read.size()) << c.what;
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].code, c.read[i].code) << c.what << ", character " << i;
            EXPECT_EQ(read[i].length, c.read[i].length) << c.what << ", character " << i;
            EXPECT_EQ(read[i].valid, c.read[i].valid) << c.what << ", character " << i;
        }
        const bool wellFormed = std::all_of(c.read.begin(), c.read.end(), [](auto r) { return r.valid; });
        EXPECT_EQ(isUtf8(c.bytes), wellFormed) << c.what;
    }
}

TEST(Utf8_Decode, WritesBackWhatItRead) {
    // These are the edges of the encoded lengths: 7F takes one byte, 80 and 7FF two, 800 and FFFF
    // three, 10000 and 10FFFF four.
    for (const char32_t code : {U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
        std::string bytes;
        appendUtf8(bytes, code);
        const Utf8Character read = decodeUtf8(bytes, 0);
        EXPECT_TRUE(read.valid) << static_cast<uint32_t>(code);
        EXPECT_EQ(read.code, code);
        EXPECT_EQ(read.length, bytes.size());
    }
}

// The dumps write malformed bytes as the decoder reads them: a cut-short character is one U+FFFD.
TEST(Utf8_Decode, JsonStringsReplaceMalformedBytesAsTheDecoderReadsThem) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(jsonQuoted("a\xE3\x81"
                         "b"),
              "\"a" + replacement + "b\"");
    EXPECT_EQ(jsonQuoted("\xC0\xAF"), "\"" + replacement + replacement + "\"");
    // A well-formed four-byte character passes through unchanged; only the quote after it gains a
    // backslash.
    EXPECT_EQ(jsonQuoted("\xF0\x9F\x8D\x9E\""), "\"\xF0\x9F\x8D\x9E\\\"\"");
}

}  // namespace
}  // namespace engine
