// The property-list reader on any bytes: it gives a value or an error, never a crash, and a value it gives
// can be walked whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Plist.h"
#include "engine/core/Log.h"

namespace {
size_t walk(const engine::PlistValue& value, int depth) {
    size_t count = 1;
    if (depth > 10000) __builtin_trap();
    for (const auto& item : value.array) count += walk(item, depth + 1);
    for (const auto& [key, item] : value.dict) count += key.size() + walk(item, depth + 1);
    // The scalar readers the game calls on any entry.
    (void)value.intValue();
    (void)value.floatValue();
    (void)value.boolValue();
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string error;
    auto value = engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (value) walk(*value, 0);
    return 0;
}
