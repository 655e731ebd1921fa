/*
 * Passes each line to the installed sink, or to standard error when there is none; once-only
 * warnings are first checked against a set belonging to the current launch scope.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <unordered_set>

#include "engine/core/LaunchStateImpl.h"

namespace engine {

struct WarnedOnce {
    std::unordered_set<std::string> seen;
};

// WarnedOnce is complete only in this file, so the scope's members have to be instantiated here.
template class LaunchScope<WarnedOnce>;

namespace {
std::function<void(LogLevel, const std::string&)>& sink() {
    static std::function<void(LogLevel, const std::string&)> s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}  // namespace

void logMessage(LogLevel level, const std::string& text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::fprintf(stderr, "[ostrena] %s: %s\n", prefix(level), text.c_str());
}

void logWarningOnce(const std::string& text) {
    // insert reports true only for a text not yet in the set.
    if (WarnedOnceScope::current().seen.insert(text).second) logWarning(text);
}

void setLogSink(std::function<void(LogLevel, const std::string&)> s) {
    sink() = std::move(s);
}

}  // namespace engine
