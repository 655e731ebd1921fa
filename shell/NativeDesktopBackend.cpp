/*
 * Turns the game's native service calls into desktop actions: a web address goes to the browser, a
 * share goes to the clipboard and the pictures folder, and an ad call ends as a log line. Helper
 * programs go through one path: the name is looked up on PATH, the process is spawned with its own
 * standard streams, and a detached thread feeds it input and reaps it, so the game never waits for
 * it. A share copies its text first, then saves the picture, and shows the popup only when the
 * save returned a path. Failures are logged here rather than thrown to the game.
 */
#include "shell/NativeDesktopBackend.h"

#include <fcntl.h>       // Required for: O_RDONLY, O_WRONLY
#include <spawn.h>       // Required for: posix_spawn(), file actions
#include <sys/socket.h>  // Required for: socketpair(), send(), MSG_NOSIGNAL
#include <sys/wait.h>    // Required for: waitpid()
#include <unistd.h>      // Required for: access(), close()

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PopupWindow.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"

extern char** environ;

namespace NativeExt {
namespace {

const std::string kLogPrefix = "desktop services: ";
constexpr const char* kOpener = "xdg-open";
// The XDG user directories: the file naming them, its pictures entry, and the folder when it names none.
constexpr const char* kUserDirsFile = "user-dirs.dirs";
// The user directory keys include the equals sign, so a line's value starts right after the key's
// length.
constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";
constexpr const char* kDefaultPicturesFolder = "Pictures";
constexpr std::string_view kDownloadKey = "XDG_DOWNLOAD_DIR=";
constexpr const char* kDefaultDownloadFolder = "Downloads";
// A shared picture is saved as ostrena-DATE-TIME.jpg, its text beside it as ostrena-DATE-TIME.txt.
constexpr const char* kSharedFilePrefix = "ostrena-";
// Bounds the search for a free name: the plain stem, then the suffixes -2 to -1000.
constexpr int kMostSameNamedShares = 1000;

// Clipboard tools in the order they are tried; wl-copy only inside a Wayland session.
struct ClipboardTool {
    // The program's name comes first, then its arguments; the text to copy is not among them but
    // arrives on standard input.
    std::vector<std::string> argv;
    bool waylandOnly;
};
const std::vector<ClipboardTool>& clipboardTools() {
    static const std::vector<ClipboardTool> tools = {
        {{"wl-copy"}, true},
        {{"xclip", "-selection", "clipboard"}, false},
        {{"xsel", "--clipboard", "--input"}, false},
    };
    return tools;
}

// Compares without regard to case by lowering only scheme, so expected must be given in lower
// case: "HTTPS" matches "https".
bool schemeIs(std::string_view scheme, std::string_view expected) {
    if (scheme.size() != expected.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(scheme[i])) != expected[i]) return false;
    return true;
}

// Feeds input to the child and then reaps it, off the game thread, so a slow helper never stalls a frame
// and a finished one leaves no zombie behind.
void feedAndReap(pid_t pid, int inputFd, std::string input) {
    // The thread owns inputFd and its own copy of the input, so the caller may return at once. An
    // inputFd of -1 means there is nothing to feed.
    std::thread([pid, inputFd, input = std::move(input)] {
        if (inputFd >= 0) {
            size_t sent = 0;
            while (sent < input.size()) {
                // MSG_NOSIGNAL: a helper that quits early must not take the game down with SIGPIPE.
                ssize_t n = send(inputFd, input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR) continue;
                // The helper has closed its end or the socket failed; the rest of the input is
                // dropped, but the child is still reaped below.
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            // Closing is what tells the helper its input is complete; a tool that reads to the end
            // would otherwise wait forever.
            close(inputFd);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool NativeDesktopBackend::isWebAddress(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, colon);
    if (!schemeIs(scheme, "http") && !schemeIs(scheme, "https")) return false;
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return false;
    // The host runs from after the slashes to the first of / ? or #. For "//a.b/c" the search
    // finds 5, so 5 - 2 = 3 characters give "a.b"; "///c" finds 2 and gives an empty host. When
    // none is found, the huge count is cut to the end of the string.
    std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (host.empty()) return false;
    // The whole address is checked, not just the host. The unsigned cast keeps bytes from 0x80 up,
    // as in UTF-8 text, from counting as negative and being refused.
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::string NativeDesktopBackend::findProgram(std::string_view name) {
    // A name with a slash would be a path and bypass the PATH search, so it counts as not found.
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    const char* path = std::getenv("PATH");
    // The fallback list serves an unset PATH; one that is set but empty finds nothing.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t end = dirs.find(':');
        std::string_view dir = dirs.substr(0, end);
        dirs = end == std::string_view::npos ? std::string_view{} : dirs.substr(end + 1);
        // An empty PATH entry traditionally means the current directory; skipping it keeps
        // programs there from being picked up.
        if (dir.empty()) continue;
        std::string candidate = std::string(dir) + "/" + std::string(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool NativeDesktopBackend::launchProgram(const std::vector<std::string>& argv, const std::string& input) {
    if (argv.empty()) return false;
    std::string program = findProgram(argv[0]);
    if (program.empty()) {
        engine::logWarningOnce(kLogPrefix + argv[0] + " is not installed");
        return false;
    }

    int sockets[2] = {-1, -1};
    // The close-on-exec flag matters for sockets[0]: a child that inherited the sending end would
    // hold its own input open and never see it finish.
    if (!input.empty() && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        engine::logWarning(kLogPrefix + "cannot make an input channel for " + argv[0] + ": " +
                           std::strerror(errno));
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    } else {
        // The duplicate on standard input does not carry the close-on-exec flag, so it survives
        // into the helper.
        posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    }
    // The game's own output (a script's dumps) stays clean of whatever the helper prints.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The helper gets no handle on the game's files (the saved store among them).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif

    std::vector<char*> args;
    // The pointers borrow from argv's strings, which outlive the spawn call; the const_cast only
    // suits the C signature.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // The result is the error number itself, not -1 with errno set, so the message below is made
    // from it.
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop the helper's end. While it stayed open here, sending to a helper that
    // had quit would not fail, and the feeding thread could block on a full buffer.
    if (sockets[1] >= 0) close(sockets[1]);
    if (error != 0) {
        if (sockets[0] >= 0) close(sockets[0]);
        engine::logWarning(kLogPrefix + "cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    // Descriptor and child pass to the thread here. The true below means the helper was started,
    // not that it succeeded.
    feedAndReap(pid, sockets[0], input);
    return true;
}

void NativeDesktopBackend::openInBrowser(const std::string& url) {
    // Passing this check also means the argument begins with a scheme, so the opener cannot take
    // it for an option.
    if (!isWebAddress(url)) {
        // Quoted, so an address carrying line breaks cannot forge log lines.
        engine::logWarning(kLogPrefix + "refused to open " + engine::jsonQuoted(url) +
                           ": only http and https addresses open");
        return;
    }
    launchProgram({kOpener, url});
}

void NativeDesktopBackend::copyToClipboard(const std::string& text) {
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    for (const ClipboardTool& tool : clipboardTools()) {
        if (tool.waylandOnly && !wayland) continue;
        // Looked up beforehand so a missing tool moves on to the next one. The first one installed
        // gets the text, and no other is tried even if it fails to start.
        if (findProgram(tool.argv[0]).empty()) continue;
        launchProgram(tool.argv, text);
        return;
    }
    engine::logWarningOnce(
        std::string(kLogPrefix) +
        "no clipboard tool (wl-copy, xclip or xsel) is installed; the share text was not copied");
}

void NativeDesktopBackend::logAd(const std::string& kind) {
    // insert reports true only when the kind was not yet in the set, which lives as long as this
    // object.
    if (adKindsLogged_.insert(kind).second)
        engine::logInfo(kLogPrefix + kind + ": no ads on the desktop (said once for each kind of ad call)");
}

void NativeDesktopBackend::initAst() {
    logAd("initAst");
}
void NativeDesktopBackend::showAstIcon() {
    logAd("showAstIcon");
}
void NativeDesktopBackend::hideAst() {
    logAd("hideAst");
}
void NativeDesktopBackend::showWallAd() {
    logAd("showWallAd");
}
void NativeDesktopBackend::showWallAd2() {
    logAd("showWallAd2");
}
void NativeDesktopBackend::controlAdfuriIcon(int) {
    logAd("controlAdfuriIcon");
}
void NativeDesktopBackend::controlAdfuriIcon2(int) {
    logAd("controlAdfuriIcon2");
}
void NativeDesktopBackend::controlAdfuriIcon3(int) {
    logAd("controlAdfuriIcon3");
}

void NativeDesktopBackend::showInternet(const char* url) {
    openInBrowser(url);
}
void NativeDesktopBackend::showReviewPage() {
    openInBrowser(std::string(kReviewPageUrl));
}

void NativeDesktopBackend::openTweetDialog(const char* text, const char* imagePath) {
    // Both pointers must be non-null. An empty text leaves the clipboard as it was, and copying
    // comes before saving so the text is kept even when the picture cannot be saved.
    if (*text) copyToClipboard(text);
    const std::string saved = savePicture(imagePath, text, picturesFolder(), engine::Clock::now());
    if (saved.empty()) return;
    engine::logInfo(kLogPrefix + "the shared picture was saved as " + saved);
    PopupWindow::showSavedPicture(shownPath(saved));
}

std::string NativeDesktopBackend::picturesFolder() {
    return userFolder(kPicturesKey, kDefaultPicturesFolder);
}

std::string NativeDesktopBackend::downloadFolder() {
    return userFolder(kDownloadKey, kDefaultDownloadFolder);
}

std::string NativeDesktopBackend::userFolder(std::string_view key, const char* fallback) {
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable && *homeVariable ? homeVariable : "/";
    const char* configVariable = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of the home folder's .config.
    const std::string config =
        configVariable && *configVariable == '/' ? std::string(configVariable) : home + "/.config";
    // A file that cannot be opened yields no lines, so the fallback folder is returned.
    std::ifstream dirs(config + "/" + kUserDirsFile);
    for (std::string line; std::getline(dirs, line);) {
        if (!line.starts_with(key)) continue;
        std::string_view value = std::string_view(line).substr(key.size());
        // The first line with the key decides: a malformed value ends the search and leads to the
        // fallback.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') break;
        value = value.substr(1, value.size() - 2);
        // The file holds a quoted shell word: "$HOME/..." or an absolute path, special characters escaped.
        std::string path;
        if (value.starts_with("$HOME")) {
            path = home;
            value.remove_prefix(5);
        } else if (!value.starts_with("/")) {
            break;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            // A backslash is skipped and the character after it taken literally; one at the very
            // end has nothing to escape and is kept.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            path += value[i];
        }
        return path;
    }
    return home + "/" + fallback;
}

std::string NativeDesktopBackend::savePicture(const std::string& picture, const std::string& text,
                                              const std::string& folder, std::int64_t when) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (picture.empty() || !fs::is_regular_file(picture, ec)) {
        engine::logWarning(kLogPrefix + "the picture to share '" + picture + "' is not a file");
        return {};
    }
    fs::create_directories(folder, ec);
    // The error code is tested because create_directories also returns false when the folder
    // already exists.
    if (ec) {
        engine::logWarning(kLogPrefix + "cannot make the pictures folder " + folder + ": " + ec.message());
        return {};
    }
    const std::time_t seconds = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    // Local time, 15 characters such as 20260101-090000, which fits the buffer with its
    // terminator.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int copy = 1; copy <= kMostSameNamedShares; ++copy) {
        std::string stem = folder + "/" + kSharedFilePrefix + stamp;
        if (copy > 1) stem += "-" + std::to_string(copy);
        const fs::path saved = stem + ".jpg";
        // Never over an earlier share: a taken name moves on to the next number.
        if (!fs::copy_file(picture, saved, fs::copy_options::none, ec)) {
            // A file standing at the target means the name is taken, so the next number is tried;
            // a failure that leaves none there, such as an unwritable folder, ends the save.
            if (fs::exists(saved)) continue;
            engine::logWarning(kLogPrefix + "cannot save the shared picture as " + saved.string() + ": " +
                               ec.message());
            return {};
        }
        std::ofstream words(stem + ".txt", std::ios::binary | std::ios::trunc);
        words << text;
        // A text that cannot be written is only logged; the picture is already saved, so its path
        // is still returned.
        if (!words.flush())
            engine::logWarning(kLogPrefix + "cannot save the shared text as " + stem + ".txt");
        return saved.string();
    }
    engine::logWarning(kLogPrefix + "too many shares within one second in " + folder);
    return {};
}

std::string NativeDesktopBackend::shownPath(const std::string& path) {
    const char* home = std::getenv("HOME");
    // With no home, or the root as home, there is nothing useful to shorten.
    if (!home || !*home || std::string_view(home) == "/") return path;
    // The trailing slash keeps a home of /home/ann from matching /home/anna/x.jpg, while
    // /home/ann/x.jpg becomes ~/x.jpg.
    const std::string prefix = std::string(home) + "/";
    return path.starts_with(prefix) ? "~/" + path.substr(prefix.size()) : path;
}

}  // namespace NativeExt
