#pragma once
// The platform log: one line per message on standard error, with a level prefix, and in a log file when
// the shell keeps one.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/LaunchState.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Writes one line to the log.
void logMessage(LogLevel level, const std::string& text);
inline void logInfo(const std::string& text) {
    logMessage(LogLevel::Info, text);
}
inline void logWarning(const std::string& text) {
    logMessage(LogLevel::Warning, text);
}
inline void logError(const std::string& text) {
    logMessage(LogLevel::Error, text);
}

// Logs a warning only the first time this exact text is seen, so a missing asset asked for every frame
// fills one line, not the log.
void logWarningOnce(const std::string& text);
// The warnings said once during one launch; the next launch says them again.
struct WarnedOnce;
using WarnedOnceScope = LaunchScope<WarnedOnce>;

// From now on every line also goes to the file at path, with the time it was written: a file already there
// (the run before) is moved aside to path + ".1" first, and once maxBytes are written a last line says
// that the file is full and later lines go to standard error only. False with the reason in error when
// the file cannot be made.
bool startLogFile(const std::string& path, std::size_t maxBytes, std::string& error);
// Closes the log file; lines go to standard error only.
void stopLogFile();

// Redirects every line (tests capture it); an empty function restores standard error.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);

}  // namespace engine
