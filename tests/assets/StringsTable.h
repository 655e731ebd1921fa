#pragma once
// Reads a Localizable.strings file by the game's own rule, and checks each line's layout strictly.
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedData.h"

namespace datatest {

struct StringsTable {
    bool readable = false;
    std::map<std::string, std::string> values;  // as the game parses them, first occurrence winning
    std::vector<std::string> layoutProblems;    // lines not written as "key" = "value";
};

inline std::string trimChars(std::string s, const std::string& front, const std::string& back) {
    const size_t first = s.find_first_not_of(front);
    s = first == std::string::npos ? std::string() : s.substr(first);
    const size_t last = s.find_last_not_of(back);
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// True for a line written exactly as "key" = "value"; with a plain key and a value the game's trimming
// leaves whole (no quote, no carriage return, no trailing blank or semicolon).
inline bool hasStringsLayout(const std::string& line) {
    const size_t keyEnd = line.find("\" = \"");
    if (line.size() < 8 || line.front() != '"' || keyEnd == std::string::npos || keyEnd < 2) return false;
    for (size_t i = 1; i < keyEnd; ++i)
        if (!std::isalnum(static_cast<unsigned char>(line[i]))) return false;
    if (!line.ends_with("\";")) return false;
    const std::string value = line.substr(keyEnd + 5, line.size() - keyEnd - 7);
    return !value.empty() && value.find_first_of("\"\r") == std::string::npos && value.back() != ' ' &&
           value.back() != ';' && value.front() != ' ';
}

inline StringsTable readStringsTable(const std::string& language) {
    StringsTable table;
    std::ifstream in(assetDir() / (language + ".lproj") / "Localizable.strings", std::ios::binary);
    if (!in) return table;
    table.readable = true;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!hasStringsLayout(line))
            table.layoutProblems.push_back(language + " line " + std::to_string(number) + ": " + line);
        const size_t e = line.find('=');
        if (e == std::string::npos) continue;
        const std::string key = trimChars(line.substr(0, e == 0 ? 0 : e - 1), " \"", " \"");
        const std::string value = trimChars(line.substr(e + 1), " \"", " \";");
        if (table.values.count(key))
            table.layoutProblems.push_back(language + " line " + std::to_string(number) + " repeats " + key);
        table.values.emplace(key, value);
    }
    return table;
}

}  // namespace datatest
