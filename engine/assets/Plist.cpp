/*
 * Parses XML property lists into a tree of PlistValue and converts the scalars in it on demand.
 * The parser moves one position, pos_, forward through the text: skipMisc steps over white space
 * and comments, readTag takes a tag, and parseValue picks the reader for it, which calls
 * parseValue again for nested values. A false result means that error_ is set, and it is handed
 * straight up to parseDocument. Numbers stay as text in the tree until intValue, floatValue or
 * boolValue reads them, so a badly written number is not a parse error.
 */
#include "engine/assets/Plist.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>  // Required for: std::from_chars (locale-independent integers)
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Deeper nesting than any real list means a broken or hostile file; stop before the stack does.
constexpr int kMaxDepth = 256;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the same characters, so it is valid only as long as they are.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
};

// Recursive-descent reader over the whole document; the first error stops it.
class PlistParser {
  public:
    // Both views are kept without copying, so the document and the source name must outlive the
    // parser. A byte order mark is stepped over here because skipMisc does not take it for white
    // space, and readTag would reject it as text.
    PlistParser(std::string_view xml, std::string_view source) : xml_(xml), source_(source) {
        if (xml_.substr(0, kUtf8Bom.size()) == kUtf8Bom) pos_ = kUtf8Bom.size();
    }

    // A half-filled root is dropped on failure, so the caller gets a whole tree or none. The error
    // string is written only on failure.
    std::optional<PlistValue> parseDocument(std::string* error) {
        PlistValue root;
        if (parseRoot(root)) return root;
        if (error) *error = error_;
        return std::nullopt;
    }

  private:
    bool parseRoot(PlistValue& root) {
        if (!skipMisc()) return false;
        Tag tag;
        if (!readTag(tag)) return false;
        if (tag.closing) return fail("unexpected </" + tag.name + "> at the start of the document");
        // The <plist> wrapper is optional: a document whose root is a bare <dict> or other value
        // is read by the else branch.
        if (tag.name == "plist") {
            if (tag.selfClosing) return fail("<plist> holds no value");
            if (!skipMisc()) return false;
            Tag inner;
            if (!readTag(inner)) return false;
            // For "<plist></plist>" the tag read here is already the closing one.
            if (inner.closing) return fail("<plist> holds no value");
            bool ignored = false;
            if (!parseValue(inner, root, ignored, 1)) return false;
            // Inside a container an unread element is skipped with a warning, but at the root
            // nothing would be left to return, so it is an error.
            if (ignored) return fail("the document's only value is <" + inner.name + ">, which is not read");
            if (!expectClosing("plist")) return false;
        } else {
            bool ignored = false;
            if (!parseValue(tag, root, ignored, 1)) return false;
            if (ignored) return fail("the document's only value is <" + tag.name + ">, which is not read");
        }
        if (!skipMisc()) return false;
        if (pos_ < xml_.size()) return fail("content after the end of the document");
        return true;
    }

    // Reads the value opened by tag; ignored is set for elements we skip (data, date).
    bool parseValue(const Tag& tag, PlistValue& out, bool& ignored, int depth) {
        // The root value has depth 1 and each dict or array adds one, so 256 levels are read and
        // the 257th fails.
        if (depth > kMaxDepth) return fail("values nested deeper than " + std::to_string(kMaxDepth));
        if (tag.closing) return fail("expected a value but found </" + tag.name + ">");
        ignored = false;
        const std::string& name = tag.name;
        if (name == "dict") return parseDict(tag, out, depth);
        if (name == "array") return parseArray(tag, out, depth);
        if (name == "string") {
            out.kind = PlistValue::Kind::String;
            return tag.selfClosing || readText(name, out.text);
        }
        if (name == "integer" || name == "real") {
            out.kind = name == "integer" ? PlistValue::Kind::Integer : PlistValue::Kind::Real;
            if (tag.selfClosing) return true;
            if (!readText(name, out.text)) return false;
            // The number itself is not checked here: "12px" is stored as it is, and intValue later
            // gives 12. A self-closing element leaves the text empty, which reads as 0.
            out.text = std::string(trim(out.text));
            return true;
        }
        if (name == "true" || name == "false") {
            out.kind = PlistValue::Kind::Boolean;
            out.text = name;
            // Both "<true/>" and "<true></true>" are accepted; between the tags only what skipMisc
            // skips may stand.
            return tag.selfClosing || expectClosing(name);
        }
        if (name == "data" || name == "date") {
            ignored = true;
            std::string skipped;
            // The content must still be read to bring pos_ past the closing tag, so a bad entity
            // in it fails the document like any other.
            return tag.selfClosing || readText(name, skipped);
        }
        return fail("unknown element <" + name + ">");
    }

    bool parseDict(const Tag& tag, PlistValue& out, int depth) {
        out.kind = PlistValue::Kind::Dictionary;
        if (tag.selfClosing) return true;
        for (;;) {
            if (!skipMisc()) return false;
            Tag keyTag;
            if (!readTag(keyTag)) return false;
            if (keyTag.closing) {
                if (keyTag.name != "dict") return fail("expected </dict> but found </" + keyTag.name + ">");
                return true;
            }
            if (keyTag.name != "key") return fail("expected <key> in <dict> but found <" + keyTag.name + ">");
            std::string key;
            // A self-closing <key/> stands for the empty key.
            if (!keyTag.selfClosing && !readText("key", key)) return false;
            // Taken before the white space ahead of the value is skipped, so that a warning names
            // the line where the key ends and not the line of its value.
            const size_t keyAt = pos_;
            if (!skipMisc()) return false;
            Tag valueTag;
            if (!readTag(valueTag)) return false;
            if (valueTag.closing) return fail("key '" + key + "' has no value");
            PlistValue value;
            bool ignored = false;
            if (!parseValue(valueTag, value, ignored, depth + 1)) return false;
            if (ignored) {
                note(keyAt, "<" + valueTag.name + "> of key '" + key + "' is not read");
                continue;
            }
            if (out.dict.count(key)) note(keyAt, "key '" + key + "' appears twice; the later value is kept");
            // The later value replaces the earlier one whole; two dictionaries under the same key
            // are not merged.
            out.dict[key] = std::move(value);
        }
    }

    bool parseArray(const Tag& tag, PlistValue& out, int depth) {
        out.kind = PlistValue::Kind::Array;
        if (tag.selfClosing) return true;
        for (;;) {
            if (!skipMisc()) return false;
            const size_t itemAt = pos_;
            Tag itemTag;
            if (!readTag(itemTag)) return false;
            if (itemTag.closing) {
                if (itemTag.name != "array")
                    return fail("expected </array> but found </" + itemTag.name + ">");
                return true;
            }
            PlistValue item;
            bool ignored = false;
            if (!parseValue(itemTag, item, ignored, depth + 1)) return false;
            // A skipped item leaves no gap, so the later ones move up: a string, a date and a
            // string give two items, with the second string at index 1.
            if (ignored) {
                note(itemAt, "<" + itemTag.name + "> in an array is not read");
                continue;
            }
            out.array.push_back(std::move(item));
        }
    }

    // Character data up to </name>, with entities decoded and CDATA sections taken as they are.
    bool readText(const std::string& name, std::string& out) {
        // Kept so that an element that is never closed is reported at the line where its text
        // starts.
        const size_t opened = pos_;
        for (;;) {
            const size_t lt = xml_.find('<', pos_);
            if (lt == std::string_view::npos) return failAt(opened, "<" + name + "> is never closed");
            // Pieces are appended to out, so "a<!-- x -->b" gives "ab". This must run before pos_
            // moves to lt, because decodeEntities adds pos_ to its offsets to place an error.
            if (!decodeEntities(xml_.substr(pos_, lt - pos_), out)) return false;
            pos_ = lt;
            if (startsWith("<![CDATA[")) {
                const size_t end = xml_.find("]]>", pos_);
                if (end == std::string_view::npos) return fail("unterminated CDATA section");
                // The 9 is the length of "<![CDATA[" and the 3 below that of "]]>". Entities
                // inside the section are left undecoded.
                out.append(xml_.substr(pos_ + 9, end - pos_ - 9));
                pos_ = end + 3;
            } else if (startsWith("<!--")) {
                if (!skipComment()) return false;
            } else if (startsWith("</")) {
                return expectClosing(name);
            } else {
                return fail("unexpected element inside <" + name + ">");
            }
        }
    }

    // Copies the plain text up to each '&', then the decoded entity. For "a &lt; b" amp is 2 and
    // semi is 5, the entity is "lt", and reading goes on at 6, which gives "a < b". As raw ends at
    // the next '<', an '&' with no ';' before that is an error.
    bool decodeEntities(std::string_view raw, std::string& out) {
        size_t i = 0;
        while (i < raw.size()) {
            const size_t amp = raw.find('&', i);
            out.append(raw.substr(i, amp == std::string_view::npos ? raw.size() - i : amp - i));
            if (amp == std::string_view::npos) break;
            const size_t semi = raw.find(';', amp);
            if (semi == std::string_view::npos) return failAt(pos_ + amp, "unterminated entity");
            const std::string_view entity = raw.substr(amp + 1, semi - amp - 1);
            if (!decodeEntity(entity, out)) {
                return failAt(pos_ + amp, "unknown entity &" + std::string(entity) + ";");
            }
            i = semi + 1;
        }
        return true;
    }

    // Handles the five names XML predefines and numeric references: both "#65" and "#x41" append
    // 'A'. It returns false without touching out when the entity is not valid.
    static bool decodeEntity(std::string_view entity, std::string& out) {
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [name, ch] : kNamed) {
            if (entity == name) {
                out += ch;
                return true;
            }
        }
        // The length test also guarantees that digits[0] below exists.
        if (entity.size() < 2 || entity[0] != '#') return false;
        std::string_view digits = entity.substr(1);
        int base = 10;
        if (digits[0] == 'x' || digits[0] == 'X') {
            base = 16;
            digits.remove_prefix(1);
        }
        std::uint32_t code = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
        // The whole of digits must be used up, so "#12z" is rejected, as are "#x" with nothing
        // after it and a number too large for 32 bits.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;
        // Surrogates have no UTF-8 form of their own, and XML does not allow the character 0.
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (code == 0 || code > 0x10FFFF || surrogate) return false;
        appendUtf8(out, code);
        return true;
    }

    // Expects pos_ on the '<' and leaves it just after the '>'. Callers run skipMisc first, since
    // white space here would count as stray text.
    bool readTag(Tag& tag) {
        if (pos_ >= xml_.size()) return fail("unexpected end of the document");
        if (xml_[pos_] != '<') return fail("unexpected text outside an element");
        const size_t tagStart = pos_++;
        tag = Tag{};
        if (pos_ < xml_.size() && xml_[pos_] == '/') {
            tag.closing = true;
            ++pos_;
        }
        const size_t start = pos_;
        while (pos_ < xml_.size() && !isSpace(xml_[pos_]) && xml_[pos_] != '>' && xml_[pos_] != '/') ++pos_;
        // The name also ends at '/', so "<true/>" gives "true"; the slash is noticed again when
        // the '>' is reached.
        tag.name = std::string(xml_.substr(start, pos_ - start));
        if (tag.name.empty()) return fail("element without a name");
        // Attributes (plist version="1.0") carry nothing we read; quoted values may hold '>'.
        char quote = 0;
        for (; pos_ < xml_.size(); ++pos_) {
            const char c = xml_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // Only a '/' directly before the '>' counts. One that ends a quoted attribute is
                // followed by its quote, so it does not make the tag self-closing.
                tag.selfClosing = pos_ > start && xml_[pos_ - 1] == '/';
                ++pos_;
                if (tag.closing && tag.selfClosing) return fail("malformed </" + tag.name + "/>");
                return true;
            }
        }
        // By now pos_ is at the end of the document, so the error is placed where the tag began.
        return failAt(tagStart, "unterminated <" + tag.name + ">");
    }

    bool expectClosing(const std::string& name) {
        // After readText pos_ is already on "</" and nothing is skipped; after </dict> or an
        // opening <true> there may be white space or comments first.
        if (!skipMisc()) return false;
        const size_t at = pos_;
        Tag tag;
        if (!readTag(tag)) return false;
        if (!tag.closing || tag.name != name) {
            return failAt(at, "expected </" + name + "> but found <" + std::string(tag.closing ? "/" : "") +
                                  tag.name + ">");
        }
        return true;
    }

    // Skips white space, comments, the XML declaration and the DOCTYPE.
    bool skipMisc() {
        for (;;) {
            while (pos_ < xml_.size() && isSpace(xml_[pos_])) ++pos_;
            if (startsWith("<!--")) {
                if (!skipComment()) return false;
            } else if (startsWith("<?")) {
                const size_t end = xml_.find("?>", pos_);
                if (end == std::string_view::npos) return fail("unterminated <? ... ?>");
                pos_ = end + 2;
            } else if (startsWith("<!DOCTYPE")) {
                if (!skipDoctype()) return false;
            } else {
                return true;
            }
        }
    }

    bool skipComment() {
        // The search starts behind the four characters of "<!--", so that its own dashes cannot
        // serve as the end in "<!-->".
        const size_t end = xml_.find("-->", pos_ + 4);
        if (end == std::string_view::npos) return fail("unterminated comment");
        pos_ = end + 3;
        return true;
    }

    // Declarations in an internal subset hold '>' themselves, so only one outside the brackets
    // ends the DOCTYPE. In "<!DOCTYPE plist [<!ELEMENT a ANY>]>" the first '>' is met with
    // brackets at 1 and passed over.
    bool skipDoctype() {
        int brackets = 0;
        for (size_t i = pos_; i < xml_.size(); ++i) {
            if (xml_[i] == '[') ++brackets;
            if (xml_[i] == ']') --brackets;
            if (xml_[i] == '>' && brackets <= 0) {
                pos_ = i + 1;
                return true;
            }
        }
        return fail("unterminated <!DOCTYPE>");
    }

    // Relies on pos_ never passing the end of the document, as substr throws beyond it. At the end
    // itself the view is empty and the result is false.
    bool startsWith(std::string_view s) const { return xml_.substr(pos_, s.size()) == s; }

    // Counts on from the last position asked for, so numbering every key of a list stays linear.
    int lineAt(size_t at) const {
        at = std::min(at, xml_.size());
        // An error may be placed before the last counted position, for example at the start of an
        // unclosed text, and the count then begins again from the top.
        if (at < countedTo_) {
            countedTo_ = 0;
            countedLine_ = 1;
        }
        for (; countedTo_ < at; ++countedTo_) countedLine_ += xml_[countedTo_] == '\n';
        return countedLine_;
    }

    bool fail(const std::string& message) { return failAt(pos_, message); }

    // Returns false so that callers can write "return fail(...)" and pass the failure up in one
    // step.
    bool failAt(size_t at, const std::string& message) {
        error_ = "line " + std::to_string(lineAt(at)) + ": " + message;
        return false;
    }

    // The line is counted only when a warning is written: counting it for every key rescanned the file.
    void note(size_t at, const std::string& message) const {
        // Unlike failAt this leaves error_ alone, and parsing goes on.
        logWarningOnce("plist " + std::string(source_) + " line " + std::to_string(lineAt(at)) + ": " +
                       message);
    }

    std::string_view xml_;
    // The line count is a cache, mutable because the const note() moves it on.
    mutable size_t countedTo_ = 0;
    mutable int countedLine_ = 1;
    std::string_view source_;
    size_t pos_ = 0;
    std::string error_;
};

// The leading number of text (after white space and an optional sign), as atoi/atof would take it.
std::string_view leadingNumber(std::string_view text, bool& negative) {
    text = trim(text);
    negative = false;
    // Only one sign is taken, so "--5" leaves "-5", in which both number readers find no number.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    return text;
}

// The unsigned decimal number at the start of text and where it ends, as std::from_chars reads one; strtof
// reads only that prefix, because the browser build's standard library has no floating-point from_chars.
// The program never changes the C locale, so the decimal point is always '.'.
const char* readDecimal(std::string_view text, float& value) {
    // Only characters of a plain decimal number go into the prefix. This keeps strtof from reading
    // "0x10" as hexadecimal or "inf" as infinity: the first gives 0, the second no number. A sign
    // counts only right after an 'e', as in "1.5e-3".
    size_t n = 0;
    const auto exponentSign = [&](size_t i) {
        return (text[i] == '+' || text[i] == '-') && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
    };
    while (n < text.size() && (std::isdigit(static_cast<unsigned char>(text[n])) || text[n] == '.' ||
                               text[n] == 'e' || text[n] == 'E' || exponentSign(n)))
        ++n;
    value = 0.0f;
    // Returning the start of text is the sign for "no number", which the callers test for.
    if (n == 0 || text[0] == 'e' || text[0] == 'E') return text.data();
    const std::string prefix(text.substr(0, n));
    char* end = nullptr;
    value = std::strtof(prefix.c_str(), &end);
    // The distance strtof covered in the copy is carried over to text. For "12em" the prefix is
    // "12e", strtof stops after "12", and the result points at the 'e'.
    return text.data() + (end - prefix.c_str());
}

}  // namespace

// Looks at this dictionary only, not at nested ones. The pointer leads into dict, so it must not
// be used after the value is destroyed or the member removed.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (kind != Kind::Dictionary) return nullptr;
    const auto it = dict.find(std::string(key));
    return it == dict.end() ? nullptr : &it->second;
}

// Reading stops at the first character that is not a digit, so "12.7" gives 12. Arrays and
// dictionaries have no text and give 0.
int PlistValue::intValue() const {
    if (kind == Kind::Boolean) return text == "true" ? 1 : 0;
    bool negative = false;
    const std::string_view digits = leadingNumber(text, negative);
    long long magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        // Capping at every step keeps a long row of digits from overflowing. The cap is one above
        // INT_MAX so that INT_MIN, whose magnitude is one larger, comes out exact; a positive
        // value is brought down to INT_MAX by the clamp below.
        magnitude = std::min<long long>(magnitude * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float PlistValue::floatValue() const {
    if (kind == Kind::Boolean) return text == "true" ? 1.0f : 0.0f;
    bool negative = false;
    const std::string_view number = leadingNumber(text, negative);
    float value = 0.0f;
    const char* end = readDecimal(number, value);
    if (end == number.data()) return 0.0f;  // no leading number at all
    // Out of range leaves the nearest representable value, as atof does.
    return negative ? -value : value;
}

bool PlistValue::boolValue() const {
    if (kind == Kind::Array || kind == Kind::Dictionary) return false;
    std::string word(trim(text));
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true" || word == "yes") return true;
    if (word.empty() || word == "false" || word == "no") return false;
    bool negative = false;
    const std::string_view number = leadingNumber(word, negative);
    float value = 0.0f;
    const char* end = readDecimal(number, value);
    // So "0.0" is false, and "2" and "maybe" are true. The sign is dropped, as it cannot change
    // whether a number is 0.
    return end == number.data() || value != 0.0f;  // a word that is not a number counts as set
}

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error) {
    // The name "(text)" stands in for a file path in the parser's warnings, such as the one for a
    // repeated key.
    return PlistParser(xml, "(text)").parseDocument(error);
}

std::optional<PlistValue> loadPlistFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logWarningOnce("plist " + path + ": cannot be opened");
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        logWarningOnce("plist " + path + ": cannot be read");
        return std::nullopt;
    }
    // The parser only views this string, so it must stay alive until parsing ends. The tree holds
    // its own copies and does not depend on it afterwards.
    const std::string xml = content.str();
    std::string error;
    auto value = PlistParser(xml, path).parseDocument(&error);
    if (!value) logWarningOnce("plist " + path + ": " + error);
    return value;
}

}  // namespace engine
