#pragma once
// The game's log file, for a player to send with a report: $XDG_STATE_HOME/ostrena/ostrena.log (else
// ~/.local/state/ostrena/ostrena.log), this run's lines, the run before kept as ostrena.log.1.
#include <cstddef>
#include <string>

namespace shell {

// The log file grows no further than this; standard error still has every line.
inline constexpr std::size_t kLogFileCap = 1 << 20;

std::string logFilePath();
// Starts the log file, making its folder; a file that cannot be made is said on standard error and the
// game plays on.
void keepLogFile();

}  // namespace shell
