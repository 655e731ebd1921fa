#pragma once
// Where asset files are found (search paths under the resource root) and where the game may write.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LaunchState.h"

namespace engine {

struct FileState;

class FileUtils {
  public:
    // The paths of one launch: the current directory as root and search path, the default writable path.
    using Scope = LaunchScope<FileState>;

    // The directory that relative search paths start from; the current directory until set.
    static void setResourceRoot(const std::string& dir);
    static const std::string& resourceRoot();
    // The asset directory itself, whatever its name, when the player names one: every relative search path
    // then finds its files there instead of under the resource root. Empty (the default) undoes it.
    static void setAssetDirectory(const std::string& dir);

    // Replaces the search paths (the resource root alone until then); each is relative to the resource root
    // unless absolute.
    static void setSearchPaths(const std::vector<std::string>& paths);
    // Adds one search path, at the end or, with front, ahead of the others; a path already present is kept
    // once.
    static void addSearchPath(const std::string& path, bool front = false);
    // The search paths as given.
    static const std::vector<std::string>& searchPaths();

    // Full path of the first search path holding name (an absolute name is taken as it is), else an empty
    // string; a missing name is logged the first time it is asked for.
    static std::string fullPathForFilename(const std::string& name);
    // Whether an absolute path, or a name under the search paths, is an existing file (never logs).
    static bool isFileExist(const std::string& pathOrName);

    // Where files may still be on their way (a page fetching its assets screen by screen): arriving says,
    // for a full path not there yet, whether it is coming, and may hurry it. Unset (the desktop), nothing is.
    static void setArrivalCheck(std::function<bool(const std::string& fullPath)> arriving);
    // Where a file that is there may still be taken in aside (a picture the page's browser is decoding):
    // unfinished says so for its full path. Unset (the desktop), a file there is finished.
    static void setUnfinishedCheck(std::function<bool(const std::string& fullPath)> unfinished);
    // Whether a name under the search paths (or an absolute path) is not there yet but on its way, or there
    // but still being taken in; the caller then waits for it instead of treating it as missing. Never logs.
    static bool isArriving(const std::string& pathOrName);

    // Where a file not there yet but on its way will be: its full path under the first search path it is
    // coming to; empty when it is there or not coming. Never logs.
    static std::string arrivingPath(const std::string& pathOrName);

    // Whole content of a file; nullopt (logged once per path) when it cannot be read.
    static std::optional<std::string> readText(const std::string& fullPath);
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& fullPath);

    // The directory the game writes to (its store, its screenshot); created when missing, ends with '/'.
    // Until set it is $XDG_DATA_HOME/ostrena/, else ~/.local/share/ostrena/.
    static void setWritablePath(const std::string& dir);
    static std::string writablePath();
};

}  // namespace engine
