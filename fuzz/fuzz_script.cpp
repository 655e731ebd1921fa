// The headless script reader on any bytes, line by line: a line is a command or a bad line with a reason,
// and what it reads stays in its ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        shell::ScriptCommand command;
        std::string error;
        if (!shell::readScriptLine(line, 1.0 / 60, command, error)) {
            if (error.empty()) __builtin_trap();
            continue;
        }
        if (!std::isfinite(command.x) || !std::isfinite(command.y) || command.frames < 0 ||
            command.seconds > shell::kMostAwaySeconds || command.seconds < -shell::kMostAwaySeconds)
            __builtin_trap();
    }
    return 0;
}
