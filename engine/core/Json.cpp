/*
 * Builds a quoted JSON string by walking the text one UTF-8 character at a time: broken bytes are
 * replaced, longer characters are copied whole, and single bytes are escaped where JSON demands
 * it.
 */
#include "engine/core/Json.h"

#include <cstdio>

#include "engine/core/Utf8.h"

namespace engine {

std::string jsonQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const Utf8Character character = decodeUtf8(text, i);
        const size_t length = character.length;
        if (!character.valid) {
            appendUtf8(out, kReplacementCharacter);
            // Skips just the bytes the decoder judged broken, so reading resumes at the next
            // character. The loop ends only because this length is at least 1.
            i += length;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace engine
