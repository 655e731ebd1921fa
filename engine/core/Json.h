#pragma once
// Small pieces for writing JSON dumps (the store, and whatever else a headless script asks to see).
#include <string>
#include <string_view>

namespace engine {

// text as a JSON string literal, quotes included; bytes that are not valid UTF-8 become U+FFFD (as
// decodeUtf8 reads them) so the
// output always parses.
std::string jsonQuoted(std::string_view text);

}  // namespace engine
