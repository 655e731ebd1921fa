// The strings-table parser on any bytes: every key and value it keeps comes from the text, and the count
// of damaged lines never passes the number of lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Localize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string, std::less<>> table;
    Localize::StringsProblems problems;
    Localize::parseStrings(text, table, &problems);
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (static_cast<size_t>(problems.badLines) > lines || table.size() > lines) __builtin_trap();
    if (problems.badLines > 0 &&
        (problems.firstBadLine < 1 || static_cast<size_t>(problems.firstBadLine) > lines))
        __builtin_trap();
    for (const auto& [key, value] : table)
        if (text.find(key) == std::string_view::npos || text.find(value) == std::string_view::npos)
            __builtin_trap();
    return 0;
}
