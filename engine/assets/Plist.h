#pragma once
// Reader for XML property lists (Apple's DTD): the atlases and the item lists are written in it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Kind { String, Integer, Real, Boolean, Array, Dictionary };

    Kind kind = Kind::String;
    std::string text;  // the scalar as written ("12", "0.5", "true"/"false" for booleans)
    std::vector<PlistValue> array;
    std::map<std::string, PlistValue> dict;

    // Dictionary member, or nullptr when absent or when this is not a dictionary.
    const PlistValue* find(std::string_view key) const;
    // Leading integer of the text like C's atoi (0 when there is none); booleans give 1 or 0.
    int intValue() const;
    // Leading number of the text like C's atof, independent of the locale (0 when there is none).
    float floatValue() const;
    // "true"/"yes" are true, "false"/"no" and empty are false; a number is true when it is not 0, and any
    // other word is true.
    bool boolValue() const;
};

// Parses a whole property-list document; on malformed XML returns nullopt and, when asked, the reason with
// its line number.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error = nullptr);

// Reads and parses the file at path; logs the file and the reason when it cannot.
std::optional<PlistValue> loadPlistFile(const std::string& path);

}  // namespace engine
