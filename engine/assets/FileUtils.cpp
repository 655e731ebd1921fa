/*
 * Turns asset names into full paths by trying them under one search path after another, reads
 * whole files into memory, and settles on the directory the game writes to. The settings sit in
 * the FileState of the current launch scope, which the static methods reach through state().
 * Existence tests, full-path lookups and the arrival queries share lookUp, so they agree on what
 * counts as found.
 */
#include "engine/assets/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/LaunchStateImpl.h"
#include "engine/core/Log.h"

namespace engine {

struct FileState {
    std::string resourceRoot;
    std::string assetDirectory;
    std::vector<std::string> searchPaths{""};  // the resource root itself until the game sets its own
    std::string writablePath;
    std::function<bool(const std::string&)> arriving;
    std::function<bool(const std::string&)> unfinished;
};

// The header only declares FileState, so the scope's template is instantiated here, where the type
// is complete.
template class LaunchScope<FileState>;

namespace {

constexpr const char* kAppDirectoryName = "ostrena";

FileState& state() {
    return FileUtils::Scope::current();
}

// An empty string stays empty, so that joining a name to it gives a path relative to the current
// directory and not one under "/".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// With root "res", the path "img" gives "res/img/"; once the asset directory is "/pkg" it gives
// "/pkg/", and "img" is dropped. An empty path still means the resource root, and an absolute path
// ignores both settings.
std::string searchDirectory(const std::string& path) {
    if (!path.empty() && path.front() == '/') return withSlash(path);
    if (!state().assetDirectory.empty() && !path.empty()) return withSlash(state().assetDirectory);
    return withSlash(state().resourceRoot) + withSlash(path);
}

// Looks the name up without logging. Nothing is cached: files may appear while the game runs and a
// lookup is a few stat calls.
std::string lookUp(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& path : state().searchPaths) {
        std::string candidate = searchDirectory(path) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string defaultWritablePath() {
    // A relative XDG_DATA_HOME is passed over just as an unset one is, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return withSlash(xdg) + kAppDirectoryName;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withSlash(home) + ".local/share/" + kAppDirectoryName;
    }
    return std::string("./") + kAppDirectoryName;
}

template <typename Container>
std::optional<Container> readWhole(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        logWarningOnce("file " + fullPath + ": cannot be opened");
        return std::nullopt;
    }
    Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logWarningOnce("file " + fullPath + ": cannot be read");
        return std::nullopt;
    }
    return content;
}

}  // namespace

void FileUtils::setResourceRoot(const std::string& dir) {
    state().resourceRoot = dir;
}

void FileUtils::setAssetDirectory(const std::string& dir) {
    state().assetDirectory = dir;
}

const std::string& FileUtils::resourceRoot() {
    return state().resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    state().searchPaths.clear();
    // Adding them one by one drops duplicates, the first place winning. An empty list leaves no
    // search path, and then only absolute names are found.
    for (const std::string& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    auto& paths = state().searchPaths;
    // A path already listed keeps its place, even when front is set.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
    paths.insert(front ? paths.begin() : paths.end(), path);
}

const std::vector<std::string>& FileUtils::searchPaths() {
    return state().searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string found = lookUp(name);
    if (found.empty() && !isArriving(name))
        logWarningOnce("file " + name + ": not found in the search paths");
    return found;
}

void FileUtils::setArrivalCheck(std::function<bool(const std::string&)> arriving) {
    state().arriving = std::move(arriving);
}

void FileUtils::setUnfinishedCheck(std::function<bool(const std::string&)> unfinished) {
    state().unfinished = std::move(unfinished);
}

bool FileUtils::isArriving(const std::string& pathOrName) {
    const FileState& s = state();
    if (pathOrName.empty() || (!s.arriving && !s.unfinished)) return false;
    // Once the file is there only the unfinished hook decides; the arrival hook is asked just
    // about names that lookUp cannot find.
    if (const std::string found = lookUp(pathOrName); !found.empty())
        return s.unfinished && s.unfinished(found);
    return !arrivingPath(pathOrName).empty();
}

std::string FileUtils::arrivingPath(const std::string& pathOrName) {
    const FileState& s = state();
    if (!s.arriving || pathOrName.empty() || !lookUp(pathOrName).empty()) return {};
    if (pathOrName.front() == '/') return s.arriving(pathOrName) ? pathOrName : std::string();
    // Candidates are built as in lookUp, so the path returned is one that a later lookup tries.
    // The hook is not asked again after its first yes.
    for (const std::string& path : s.searchPaths)
        if (std::string candidate = searchDirectory(path) + pathOrName; s.arriving(candidate))
            return candidate;
    return {};
}

bool FileUtils::isFileExist(const std::string& pathOrName) {
    return !lookUp(pathOrName).empty();
}

std::optional<std::string> FileUtils::readText(const std::string& fullPath) {
    return readWhole<std::string>(fullPath);
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBytes(const std::string& fullPath) {
    return readWhole<std::vector<std::uint8_t>>(fullPath);
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::string path = withSlash(dir);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure is logged but the path is kept all the same. An empty dir leaves the stored path
    // empty, so writablePath() goes back to the default.
    if (ec) logError("writable directory " + path + ": cannot be created (" + ec.message() + ")");
    state().writablePath = std::move(path);
}

std::string FileUtils::writablePath() {
    if (state().writablePath.empty()) setWritablePath(defaultWritablePath());
    return state().writablePath;
}

}  // namespace engine
