/*
 * Turns a whole JSON text into a tree of JsonValue by recursive descent. parseJson clears the
 * error and starts a Reader, which reads one value and then insists that only white space follows.
 * Each read method starts with pos_ on the first character of its part and on success leaves it
 * just past the last. Objects and arrays come back to readValue for their contents, passing a
 * depth that limits the recursion. The first failure fills in the error, and false travels up
 * through the callers without any attempt to go on.
 */
#include "engine/services/JsonReader.h"
#include "engine/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// The pointer leads into this value's own map, so it lasts only as long as that entry; null means
// there is no such key.
const JsonValue* JsonValue::member(std::string_view key) const {
    const auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
}

namespace {

// Good for one document, since pos_ is never reset. It holds a view of the text and a reference to
// the error, so both must outlive it.
class Reader {
  public:
    Reader(std::string_view text, JsonError& error, int maxDepth)
        : text_(text), error_(error), maxDepth_(maxDepth) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        skipSpace();
        if (!readValue(value, 0)) return std::nullopt;
        skipSpace();
        // For "{} x" this fails with offset 3, at the x.
        if (pos_ != text_.size()) return fail("text after the end of the document");
        return value;
    }

  private:
    // Keeps only the first reason. Truncated is worked out from pos_, so a caller that finds the
    // text cut short must move pos_ to the end before calling. The bool methods discard the result
    // and return false through the comma operator.
    std::nullopt_t fail(const std::string& reason) {
        if (error_.reason.empty()) {
            error_.reason = reason;
            error_.offset = pos_;
            error_.truncated = pos_ >= text_.size();
        }
        return std::nullopt;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no JSON character, so comparisons need no bounds check. A real
    // zero byte looks the same, which is why atEnd is asked where the two must be told apart.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }

    bool literal(std::string_view word) {
        // Only the word's own length is compared: "truex" passes here and the caller then rejects
        // the x.
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        // "tru" at the very end is a cut file, not a wrong word.
        if (word.substr(0, text_.size() - pos_) == text_.substr(pos_)) pos_ = text_.size();
        // For a wrong word such as "trux" pos_ has not moved, so the offset points at its first
        // letter.
        fail("a value that is not JSON");
        return false;
    }

    bool readValue(JsonValue& value, int depth) {
        if (atEnd()) return fail("the document ends before a value"), false;
        const char c = peek();
        if (c == '{' || c == '[') {
            // Depth counts the containers around this value. With maxDepth_ 1, "[1]" is read but
            // the inner bracket of "[[1]]" fails.
            if (depth >= maxDepth_) return fail("nested too deep"), false;
            return c == '{' ? readObject(value, depth + 1) : readArray(value, depth + 1);
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return readString(value.text);
        }
        if (c == 't' || c == 'f') {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            value.kind = JsonValue::Kind::Null;
            return literal("null");
        }
        if (c == '-' || (c >= '0' && c <= '9')) return readNumber(value);
        return fail("a value that is not JSON"), false;
    }

    bool readObject(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        ++pos_;
        skipSpace();
        // The empty object is accepted only here. After a comma the loop demands a key, so
        // {"a":1,} is an error.
        if (peek() == '}') return ++pos_, true;
        while (true) {
            skipSpace();
            if (atEnd()) return fail("the document ends inside an object"), false;
            if (peek() != '"') return fail("an object key that is not a string"), false;
            std::string key;
            if (!readString(key)) return false;
            skipSpace();
            if (atEnd()) return fail("the document ends inside an object"), false;
            if (peek() != ':') return fail("no ':' after an object key"), false;
            ++pos_;
            skipSpace();
            JsonValue member;
            if (!readValue(member, depth)) return false;
            // emplace does not overwrite, so a repeated key shows up as a failed insert. The
            // offset then stands just after the second value.
            if (!value.members.emplace(key, std::move(member)).second)
                return fail("the key \"" + key + "\" given twice"), false;
            skipSpace();
            if (atEnd()) return fail("the document ends inside an object"), false;
            if (peek() == '}') return ++pos_, true;
            if (peek() != ',') return fail("no ',' or '}' after an object member"), false;
            ++pos_;
        }
    }

    bool readArray(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++pos_;
        skipSpace();
        // As with objects, only an empty array may close here; in "[1,]" readValue meets the ']'
        // and fails.
        if (peek() == ']') return ++pos_, true;
        while (true) {
            skipSpace();
            JsonValue item;
            if (!readValue(item, depth)) return false;
            value.items.push_back(std::move(item));
            skipSpace();
            if (atEnd()) return fail("the document ends inside an array"), false;
            if (peek() == ']') return ++pos_, true;
            if (peek() != ',') return fail("no ',' or ']' after an array item"), false;
            ++pos_;
        }
    }

    bool readHex4(unsigned& code) {
        // Fewer than four characters left counts as a cut document, so pos_ goes to the end to
        // make fail report it as truncated. The subtraction cannot wrap because pos_ never passes
        // the size.
        if (text_.size() - pos_ < 4)
            return pos_ = text_.size(), fail("the document ends inside a string"), false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            // Each digit shifts the earlier ones up four bits: "00e9" gives 0xE9.
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned>(c - 'A' + 10);
            else
                return fail("a bad \\u escape"), false;
        }
        return true;
    }

    // Reads keys and string values alike, with pos_ on the opening quote. It appends to out
    // without clearing it, so out must start empty.
    bool readString(std::string& out) {
        ++pos_;
        while (true) {
            if (atEnd()) return fail("the document ends inside a string"), false;
            // Unsigned, because where char is signed a byte from 0x80 up would be negative and
            // pass for a control character below.
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') return ++pos_, true;
            if (c < 0x20) return fail("a control character inside a string"), false;
            if (c >= 0x80) {
                const Utf8Character character = decodeUtf8(text_, pos_);
                if (!character.valid) return fail("a string that is not UTF-8"), false;
                // The character is copied whole, so its later bytes are not examined one by one by
                // this loop.
                out.append(text_.substr(pos_, character.length));
                pos_ += character.length;
                continue;
            }
            ++pos_;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (atEnd()) return fail("the document ends inside a string"), false;
            const char escape = text_[pos_++];
            switch (escape) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!readHex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        unsigned low = 0;
                        if (text_.substr(pos_, 2) != "\\u") return fail("a lone surrogate escape"), false;
                        pos_ += 2;
                        if (!readHex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("a lone surrogate escape"), false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        // A low half with no high half before it names no character.
                        return fail("a lone surrogate escape"), false;
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    return fail("a bad escape in a string"), false;
            }
        }
    }

    // Walks the JSON grammar first and converts afterwards, because strtod alone would also take
    // spellings JSON forbids, such as hexadecimal or "inf".
    bool readNumber(JsonValue& value) {
        value.kind = JsonValue::Kind::Number;
        const size_t start = pos_;
        bool whole = true;
        if (peek() == '-') ++pos_;
        if (atEnd()) return fail("the document ends inside a number"), false;
        // A leading zero stands alone: "01" is read as 0 and the caller then rejects the 1.
        if (peek() == '0') {
            ++pos_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        } else {
            return fail("a bad number"), false;
        }
        // Returns false when no digit was there, so "1." and "1e+" are errors.
        const auto digits = [&] {
            const size_t first = pos_;
            while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
            return pos_ > first;
        };
        if (peek() == '.') {
            whole = false;
            ++pos_;
            if (!digits()) return fail(atEnd() ? "the document ends inside a number" : "a bad number"), false;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) return fail(atEnd() ? "the document ends inside a number" : "a bad number"), false;
        }
        const std::string_view spelled = text_.substr(start, pos_ - start);
        // strtod needs a terminated string, which a view into the text is not, hence the copy.
        value.number = std::strtod(std::string(spelled).c_str(), nullptr);
        if (whole) {
            std::int64_t integer = 0;
            const auto [end, problem] =
                std::from_chars(spelled.data(), spelled.data() + spelled.size(), integer);
            // The integer is filled in only for a number written without fraction or exponent that
            // fits 64 signed bits. "12" sets both fields, "12.0" and "1e2" only number, and
            // 9223372036854775808 is one too large, so it too has only number.
            if (problem == std::errc() && end == spelled.data() + spelled.size()) value.integer = integer;
        }
        return true;
    }

    std::string_view text_;
    JsonError& error_;
    int maxDepth_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text, JsonError& error, int maxDepth) {
    // Needed when the caller reuses an error object: fail writes nothing while an old reason is
    // still there.
    error = {};
    return Reader(text, error, maxDepth).document();
}

}  // namespace engine
