#pragma once
// A small, strict JSON reader for files the game takes from outside (a save carried from another device):
// whole documents only, nesting and size bounded, numbers kept exact when they are whole.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    // A whole number in 64 bits; empty for a fraction, an exponent or one out of range.
    std::optional<std::int64_t> integer;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    // Members in key order; a key given twice is refused by the reader.
    std::map<std::string, JsonValue, std::less<>> members;

    const JsonValue* member(std::string_view key) const;
};

struct JsonError {
    // What went wrong, and the byte offset where the reader stopped.
    std::string reason;
    size_t offset = 0;
    // The text stopped inside a value: a file cut short, not one written wrong.
    bool truncated = false;
};

// The document in text, or empty with error filled in. At most maxDepth arrays and objects deep.
std::optional<JsonValue> parseJson(std::string_view text, JsonError& error, int maxDepth = 16);

}  // namespace engine
