/*
 * Sends each message to the log file, if one is open and not full, and then to either the sink or
 * standard error. The file and the sink are process-wide, while the set of warnings already given
 * belongs to the current launch scope.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unordered_set>

#include "engine/core/LaunchStateImpl.h"

namespace engine {

struct WarnedOnce {
    std::unordered_set<std::string> seen;
};

// The scope's member definitions are seen only here, so other files that use WarnedOnceScope link
// against this instantiation.
template class LaunchScope<WarnedOnce>;

namespace {
// A static inside the function is made on first use, so logging works even while other globals are
// being initialised.
std::function<void(LogLevel, const std::string&)>& sink() {
    static std::function<void(LogLevel, const std::string&)> s;
    return s;
}
struct LogFile {
    std::FILE* file = nullptr;
    std::size_t written = 0, cap = 0;
    bool full = false;
};

LogFile& logFile() {
    static LogFile f;
    return f;
}

void writeToFile(const char* level, const std::string& text) {
    LogFile& f = logFile();
    if (!f.file || f.full) return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    const std::string line = std::string(stamp) + " " + level + ": " + text + "\n";
    // With a cap of 100 and 90 bytes written, a 20-byte line brings the closing notice instead.
    // From then on even a shorter line that would fit is refused.
    if (f.written + line.size() > f.cap) {
        std::fputs("the log file is full; later lines go to standard error only\n", f.file);
        f.full = true;
    } else {
        std::fputs(line.c_str(), f.file);
        f.written += line.size();
    }
    // Flushed after each line so that the last messages survive a crash of the process.
    std::fflush(f.file);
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
    writeToFile(prefix(level), text);
    // The sink replaces standard error only; the file has already received the line.
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::fprintf(stderr, "[ostrena] %s: %s\n", prefix(level), text.c_str());
}

void logWarningOnce(const std::string& text) {
    // insert reports true in second only for a text not yet in the set.
    if (WarnedOnceScope::current().seen.insert(text).second) logWarning(text);
}

bool startLogFile(const std::string& path, std::size_t maxBytes, std::string& error) {
    stopLogFile();
    // The run before is kept as .1, in place of the one before that.
    if (std::rename(path.c_str(), (path + ".1").c_str()) != 0 && errno != ENOENT) {
        error = "cannot keep the last log as " + path + ".1: " + std::strerror(errno);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "we");
    if (!file) {
        error = "cannot write the log file " + path + ": " + std::strerror(errno);
        return false;
    }
    logFile() = {file, 0, maxBytes, false};
    return true;
}

void stopLogFile() {
    LogFile& f = logFile();
    if (f.file) std::fclose(f.file);
    f = {};
}

void setLogSink(std::function<void(LogLevel, const std::string&)> s) {
    sink() = std::move(s);
}

}  // namespace engine
