/*
 * Runs the game without a window, on a runtime that draws to an offscreen display. launch() turns
 * the options into a launch configuration; runScript() then reads one line at a time into a
 * ScriptCommand and passes it to the methods a caller can also use directly. tap(), tapNode() and
 * wait() run their frames through frames(), which asks stopRequested() before each step. The
 * scene, clock, saved values and random numbers are reached through engine-wide objects, so two
 * sessions in one process would share them.
 */
#include "shell/HeadlessSession.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/runtime/Screenshot.h"
#include "engine/runtime/TreeDump.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefaults.h"
#include "shell/ScriptReader.h"

namespace shell {
namespace {
constexpr engine::Size kTallFrame{640, 1136};
constexpr engine::Size kClassicFrame{640, 960};

// 0 means no signal yet, since signal numbers are positive. Nothing here sets it back, so one stop
// counts for the rest of the process.
volatile std::sig_atomic_t stopSignalSeen = 0;

extern "C" void noteStopSignal(int signal) {
    stopSignalSeen = signal;
}

// mkdtemp writes the chosen name over the XXXXXX, so it needs a writable, null-terminated copy. An
// empty answer means the folder could not be made.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrena-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}
}  // namespace

HeadlessSession::HeadlessSession(Options options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        options_.dataDir = makeTempDir();
        // Marks the folder as the session's own, for the destructor to delete; one named by the
        // caller is kept.
        createdDataDir_ = true;
    }
    if (options_.resourceRoot.empty()) options_.resourceRoot = findResourceRoot("");
}

HeadlessSession::~HeadlessSession() {
    // The runtime is shut down before the folder goes, so the game is not left running on deleted
    // files.
    runtime_.shutdown();
    if (createdDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(options_.dataDir, ec);
    }
}

std::string HeadlessSession::storePath() const {
    return options_.dataDir + "/" + kStoreFileName;
}

int64_t HeadlessSession::now() const {
    return engine::Clock::now();
}

bool HeadlessSession::launch() {
    engine::Size frame = options_.classic ? kClassicFrame : kTallFrame;
    // An explicit size beats classic, but only with both sides above 0: 800 x 0 falls back to the
    // classic or tall frame.
    if (options_.frameSize.width > 0 && options_.frameSize.height > 0) frame = options_.frameSize;
    engine::LaunchConfig config = launchConfig({.resourceRoot = options_.resourceRoot,
                                                .assetDirectory = options_.assetDirectory,
                                                .dataDir = options_.dataDir,
                                                .language = options_.language,
                                                .virtualClockStart = options_.startTime,
                                                .seed = options_.seed,
                                                // Headless runs never make a sound.
                                                .silent = true,
                                                .hooks = options_.hooks});
    return runtime_.launch(std::move(config), engine::Display::openOffscreen(frame));
}

bool HeadlessSession::relaunch() {
    return runtime_.relaunch();
}

void HeadlessSession::press(float x, float y) {
    runtime_.press({x, y});
}

void HeadlessSession::move(float x, float y) {
    runtime_.move({x, y});
}

void HeadlessSession::release(float x, float y) {
    runtime_.release({x, y});
}

void HeadlessSession::tap(float x, float y) {
    press(x, y);
    frames(1);
    release(x, y);
    frames(1);
}

namespace {

// The nearest node below node with the tag, breadth first, or null.
const engine::Node* nearestTagged(const engine::Node* node, int tag) {
    // Each level is searched whole before the one below, so a child with the tag beats a
    // grandchild that has it too. The starting node itself is not tested.
    std::vector<const engine::Node*> level{node};
    while (!level.empty()) {
        std::vector<const engine::Node*> next;
        for (const engine::Node* parent : level)
            for (const auto& child : parent->children()) {
                if (child->tag() == tag) return child.get();
                next.push_back(child.get());
            }
        level = std::move(next);
    }
    return nullptr;
}

// The node at the end of the tag path below node, or null.
const engine::Node* followTags(const engine::Node* node, const std::vector<int>& tags) {
    // Each tag is looked for below the node the one before led to: 20/0 is the nearest 20, then
    // the nearest 0 under it. There is no going back to try another 20 if that one has no 0. With
    // no tags the node itself is the answer.
    for (int tag : tags) {
        if (!node) return nullptr;
        node = nearestTagged(node, tag);
    }
    return node;
}

// Depth first, in drawing order: the first node of the class whose tag path leads to a node showing.
const engine::Node* findShowing(const engine::Node* node, const std::string& className,
                                const std::vector<int>& tags, bool& classSeen) {
    if (node->className() == className) {
        // Set even when the path leads nowhere or to a hidden node, so tapNode() can tell a
        // missing class from a missing child.
        classSeen = true;
        const engine::Node* target = followTags(node, tags);
        if (target && target->isVisibleInTree()) return target;
    }
    // A match that did not work out does not end the search: its children and the nodes after it
    // are still tried, so a hidden copy does not block a showing one.
    for (const auto& child : node->children())
        if (const engine::Node* found = findShowing(child.get(), className, tags, classSeen)) return found;
    return nullptr;
}

}  // namespace

bool HeadlessSession::tapNode(const std::string& className, const std::string& path, std::string& error) {
    // An empty path gives no tags and so means the class node itself.
    std::vector<int> tags;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        char* end = nullptr;
        const long tag = std::strtol(part.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "20/x" is refused here. An empty
        // part, as in "20//0", would read as 0 and needs its own test.
        if (part.empty() || *end != '\0') {
            error = "tap-node: \"" + path + "\" is not a path of tags such as 20/0";
            return false;
        }
        tags.push_back(static_cast<int>(tag));
    }
    const engine::Node* scene = engine::Director::instance().runningScene();
    bool classSeen = false;
    const engine::Node* target = scene ? findShowing(scene, className, tags, classSeen) : nullptr;
    if (!target) {
        error = classSeen ? "tap-node: no " + className + " has a child " + path + " showing"
                          : "tap-node: no " + className + " in the running scene";
        return false;
    }
    // A box at (100, 200) of 80 x 40 is tapped at (140, 220). The tap is an ordinary touch at that
    // point and is not sent to the node directly.
    const engine::Rect box = target->worldBoundingBox();
    tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    return true;
}

void HeadlessSession::frames(int n) {
    // Asking before each step lets a long run end within one frame of a stop request; n of 0 or
    // less runs nothing.
    for (int i = 0; i < n && !stopRequested(); ++i) runtime_.step();
}

void HeadlessSession::wait(double seconds) {
    const double count = seconds / runtime_.frameSeconds();
    // Written as a negation so that NaN returns here too, along with 0 and negative times.
    if (!(count > 0)) return;
    // Rounds to the nearest frame: at 1/60 s a frame, 0.5 s is 30 frames and 0.02 s, or 1.2, is 1.
    // The cap comes first because a count beyond int, or infinity, cannot be converted.
    frames(count >= INT_MAX ? INT_MAX : static_cast<int>(std::lround(count)));
}

// Replaces the default action, which would end the process at once, with a handler that only notes
// the number, so the run can end in order and the destructor clean up.
void HeadlessSession::stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int HeadlessSession::stopSignal() {
    return stopSignalSeen;
}

void HeadlessSession::away(int64_t seconds) {
    engine::Clock::advanceSeconds(seconds);
}

void HeadlessSession::background() {
    runtime_.enterBackground();
}

void HeadlessSession::foreground() {
    runtime_.enterForeground();
}

bool HeadlessSession::screenshot(const std::string& path) {
    return engine::saveSceneImage(path);
}

// Start each line with spaces and end the last with a newline: manualPage() needs both. A new
// command also needs its kind handled in runScript().
const char* HeadlessSession::scriptCommandHelp() {
    return "  tap X Y                 press at (X, Y), one frame, release there, one frame\n"
           "                          (design points, origin bottom-left)\n"
           "  tap-node CLASS TAGS     tap the centre of the node reached from the first CLASS node (as\n"
           "                          its className() names it) by the child tags TAGS, e.g. YesnoLayer "
           "20/0\n"
           "  press X Y, move X Y, release X Y\n"
           "                          the parts of a touch, with no frames in between\n"
           "  frames N                run N frames of 1/60 s on the virtual clock\n"
           "  wait SECONDS            run SECONDS x 60 frames\n"
           "  away SECONDS            move the wall clock on while no frame runs\n"
           "  background, foreground  the phone sends the game to the background / brings it back\n"
           "  relaunch                end the game as a killed process would and launch it again\n"
           "  screenshot FILE         draw the running scene and save it (JPEG for .jpg/.jpeg, else PNG)\n"
           "  export-save FILE        write the save to FILE as the other menu's export does\n"
           "  import-save FILE        ask, as the other menu's import does, whether FILE's save should\n"
           "                          replace this one (a yes relaunches the game on it)\n"
           "  dump-store              every saved key as one JSON object\n"
           "  dump-calls              the calls made to the native services, as a JSON array\n"
           "  dump-tree               the running scene's nodes as JSON\n"
           "  dump-files              the files in the data directory (store, journal, backups), as JSON\n"
           "  seed N                  reseed the random numbers\n"
           "  set-store KEY TYPE VALUE\n"
           "                          write a saved value (TYPE is int, bool or string)\n";
}

std::string HeadlessSession::dumpStore() const {
    return engine::UserDefaults::shared().allEntriesJson();
}

std::string HeadlessSession::dumpFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives [] instead of an exception. Subfolders are
    // listed by name but not entered.
    for (const auto& entry : std::filesystem::directory_iterator(options_.dataDir, ec))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting keeps the dump comparable between runs.
    std::sort(names.begin(), names.end());
    std::string json = "[";
    for (const std::string& name : names) json += (json.size() > 1 ? ", " : "") + engine::jsonQuoted(name);
    return json + "]";
}

std::string HeadlessSession::dumpCalls() const {
    return options_.hooks.recordedCalls ? options_.hooks.recordedCalls() : "[]\n";
}

std::string HeadlessSession::dumpTree() const {
    return engine::dumpTree(engine::Director::instance().runningScene());
}

void HeadlessSession::seed(uint64_t value) {
    engine::Random::seedShared(value);
}

// False leaves the store untouched: for an unknown type, or a value its type does not take. Words
// are compared exactly, so "TRUE" is no bool.
bool HeadlessSession::setStore(const std::string& key, const std::string& type, const std::string& value) {
    auto& store = engine::UserDefaults::shared();
    if (type == "string") {
        store.setString(key, value);
        return true;
    }
    if (type == "bool") {
        if (value != "true" && value != "false" && value != "1" && value != "0") return false;
        store.setBool(key, value == "true" || value == "1");
        return true;
    }
    if (type == "int") {
        int number = 0;
        if (!readWholeInt(value, number)) return false;
        store.setInt(key, number);
        return true;
    }
    return false;
}

// Returns 0 at the end of the script or after a stop request, else the number of the failing line,
// counted from 1, with the reason in error. Commands before it have already taken effect.
int HeadlessSession::runScript(std::istream& script, std::ostream& out, std::string& error) {
    using Kind = ScriptCommand::Kind;
    std::string line;
    int number = 0;
    ScriptCommand command;
    while (std::getline(script, line)) {
        ++number;
        if (!readScriptLine(line, runtime_.frameSeconds(), command, error)) return number;
        auto fail = [&](const std::string& why) {
            error = why;
            return number;
        };
        switch (command.kind) {
            case Kind::Blank:
                break;
            case Kind::Tap:
                tap(command.x, command.y);
                break;
            case Kind::Press:
                press(command.x, command.y);
                break;
            case Kind::Move:
                move(command.x, command.y);
                break;
            case Kind::Release:
                release(command.x, command.y);
                break;
            case Kind::Frames:
            case Kind::Wait:
                // A wait arrives as a frame count, since readScriptLine() was given the frame
                // length.
                frames(command.frames);
                break;
            case Kind::Away:
                away(command.seconds);
                break;
            case Kind::Background:
                background();
                break;
            case Kind::Foreground:
                foreground();
                break;
            case Kind::Relaunch:
                if (!relaunch()) return fail("the game did not launch again");
                break;
            case Kind::TapNode: {
                std::string why;
                // For this command key holds the class name and type the tag path.
                if (!tapNode(command.key, command.type, why)) return fail(why);
                break;
            }
            case Kind::Screenshot:
                if (!screenshot(command.text)) return fail("cannot write " + command.text);
                break;
            case Kind::ExportSave:
            case Kind::ImportSave: {
                const auto& hook =
                    command.kind == Kind::ExportSave ? options_.hooks.exportSave : options_.hooks.importSave;
                // Only a missing hook fails the line. An import asks its question in the game, so
                // later lines have to answer it.
                if (!hook) return fail("this game moves no saves");
                hook(command.text);
                break;
            }
            case Kind::DumpStore:
            case Kind::DumpCalls:
            case Kind::DumpTree:
            case Kind::DumpFiles: {
                std::string dump = command.kind == Kind::DumpStore   ? dumpStore()
                                   : command.kind == Kind::DumpCalls ? dumpCalls()
                                   : command.kind == Kind::DumpFiles ? dumpFiles()
                                                                     : dumpTree();
                // One dump per line group, so a reader can split them.
                if (dump.empty() || dump.back() != '\n') dump += '\n';
                out << dump;
                break;
            }
            case Kind::Seed:
                seed(command.seed);
                break;
            case Kind::SetStore:
                if (!setStore(command.key, command.type, command.text))
                    return fail("set-store: bad type or value for " + command.key);
                break;
        }
        // Lets a reader at the other end of a pipe see a dump before the next line is read, so it
        // can decide what to send.
        out.flush();
        if (stopRequested()) return 0;
    }
    if (script.bad()) {
        error = "cannot read the script";
        return number + 1;
    }
    return 0;
}

}  // namespace shell
