// Plays the real game headless with seeded random touches (taps, drags, swipes, long presses) on every
// screen, mixed with background and foreground, time away and relaunches, and checks after every step that
// the store still holds what a saved game must and the scene still has one screen under the bar. Some
// touches come in bursts right after a bar button or another button, inside the leaving screen's exit, where
// a touch races the screen switch. Every step is also written as a headless script line, so a
// failing seed is replayed by `ostrena --headless --script` and kept as a regression scenario.
//
//   random_play [--seed N] [--touches N] [--failure-script FILE] [--script-out FILE] [--data-dir DIR]
//               [--quiet]
// --script-out keeps the steps played as a script in any case (the kill tests replay them).
//
// Exit 0 when every check held, 1 with the broken check and the script of the run so far otherwise.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SaveTransferFlow.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/services/UserDefaults.h"
#include "harness/SceneInvariants.h"
#include "harness/StoreInvariants.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"

namespace {

// The information bar in the running scene, and its navigation menu.
constexpr int kBarTag = 2;
constexpr int kBarMenuTag = 123;
// True once the floor's first tutorial step is over.
constexpr const char* kFirstTutorialKey = "tutorial1";

struct Options {
    uint64_t seed = 1;
    long long touches = 2000;
    std::string failureScript;
    std::string scriptOut;
    std::string dataDir;
    bool quiet = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](auto& out) {
            if (i + 1 >= argc) return false;
            const std::string text = argv[++i];
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
            return ec == std::errc() && end == text.data() + text.size();
        };
        if (arg == "--seed") {
            if (!number(options.seed)) return false;
        } else if (arg == "--touches") {
            if (!number(options.touches) || options.touches < 0) return false;
        } else if (arg == "--failure-script" && i + 1 < argc) {
            options.failureScript = argv[++i];
        } else if (arg == "--script-out" && i + 1 < argc) {
            options.scriptOut = argv[++i];
        } else if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            return false;
        }
    }
    return true;
}

// The centres of the menu items a finger could hit now: visible in the whole tree and enabled.
void collectTargets(const engine::Node* node, std::vector<engine::Vec2>& out) {
    if (!node || !node->isVisible()) return;
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(node); item && item->isEnabled()) {
        const engine::Rect box = item->rect();
        out.push_back({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    for (const auto& child : node->children()) collectTargets(child.get(), out);
}

class RandomPlayer {
  public:
    RandomPlayer(shell::HeadlessSession& session, uint64_t seed) : session_(session), random_(seed) {}

    // One random step, written to the script as it is played; the number of touches it made.
    int step() {
        const int roll = pick(0, 999);
        int touches = roll < 800 ? 1 : 0;
        if (roll < 400) {
            tapSomething();
        } else if (roll < 450) {
            touches = raceTheSwitch();
        } else if (roll < 620) {
            drag(pick(8, 30));
        } else if (roll < 720) {
            drag(pick(2, 4));  // a swipe: few frames, far
        } else if (roll < 800) {
            longPress();
        } else if (roll < 900) {
            run("frames " + std::to_string(pick(1, 240)));
        } else if (roll < 950) {
            run("background");
            if (pick(0, 1)) run("away " + std::to_string(pick(1, 200000)));
            run("foreground");
        } else if (roll < 975) {
            run("away " + std::to_string(pick(1, 90000)));
        } else if (roll < 995) {
            if (pick(0, 3) == 0) run("away " + std::to_string(pick(1, 500000)));
            run("relaunch");
        } else {
            run("background");
            run("relaunch");
        }
        return touches;
    }

    const std::string& script() const { return script_; }
    void note(const std::string& line) { script_ += line + "\n"; }
    void run(const std::string& line) {
        note(line);
        std::istringstream in(line + "\n");
        std::ostringstream out;
        std::string error;
        if (session_.runScript(in, out, error) != 0) failure_ = line + ": " + error;
    }
    const std::string& failure() const { return failure_; }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float coordinate(float low, float high) {
        // Whole points keep the script short and replay exact.
        return static_cast<float>(pick(static_cast<int>(low), static_cast<int>(high)));
    }
    std::string at(engine::Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    }

    engine::Vec2 somewhere() {
        std::vector<engine::Vec2> targets;
        collectTargets(engine::Director::instance().runningScene(), targets);
        // Mostly a button on screen, sometimes anywhere, the edges and beyond them included.
        if (!targets.empty() && pick(0, 9) < 7) {
            engine::Vec2 p = targets[static_cast<size_t>(pick(0, static_cast<int>(targets.size()) - 1))];
            return {std::round(p.x) + coordinate(-6, 6), std::round(p.y) + coordinate(-6, 6)};
        }
        return {coordinate(-20, 660), coordinate(-20, 1156)};
    }

    void tapSomething() { run("tap " + at(somewhere())); }

    // A bar button (or another button), then a burst of taps in the frames right after it, while the
    // screen it leaves is still on its way out; the number of touches made.
    int raceTheSwitch() {
        std::vector<engine::Vec2> barButtons;
        const engine::Scene* scene = engine::Director::instance().runningScene();
        if (const engine::Node* bar = scene ? scene->getChildByTag(kBarTag) : nullptr)
            collectTargets(bar->getChildByTag(kBarMenuTag), barButtons);
        if (!barButtons.empty() && pick(0, 3) > 0)
            run("tap " +
                at(barButtons[static_cast<size_t>(pick(0, static_cast<int>(barButtons.size()) - 1))]));
        else
            tapSomething();
        const int burst = pick(1, 6);
        for (int i = 0; i < burst; ++i) {
            run("frames " + std::to_string(pick(0, 5)));
            tapSomething();
        }
        return burst + 1;
    }

    void drag(int steps) {
        engine::Vec2 from = somewhere();
        engine::Vec2 to = {coordinate(-20, 660), coordinate(-20, 1156)};
        run("press " + at(from));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            run("move " +
                at({std::round(from.x + (to.x - from.x) * t), std::round(from.y + (to.y - from.y) * t)}));
            run("frames 1");
        }
        run("release " + at(to));
        run("frames 1");
    }

    void longPress() {
        engine::Vec2 p = somewhere();
        run("press " + at(p));
        run("frames " + std::to_string(pick(40, 150)));
        run("release " + at(p));
        run("frames 1");
    }

    shell::HeadlessSession& session_;
    std::mt19937_64 random_;
    std::string script_;
    std::string failure_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr
            << "usage: random_play [--seed N] [--touches N] [--failure-script FILE] [--script-out FILE] "
               "[--data-dir DIR] [--quiet]\n";
        return 2;
    }
    shell::HeadlessSession::Options sessionOptions;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.seed = options.seed;
    sessionOptions.language = options.seed / 4 % 2 ? "en" : "ja";
    sessionOptions.classic = options.seed % 5 == 0;
    sessionOptions.hooks = shell::gameHooks(true);
    // A bakery brought in from a file replaces the whole save, which the store's rules rightly take for a
    // loss; random play exports (into nothing kept) but never imports.
    sessionOptions.hooks.prepare = [prepare = sessionOptions.hooks.prepare] {
        prepare();
        SaveTransferFlow::Platform nothingKept;
        nothingKept.keepExport = [](const std::string&, const std::string& fileName, std::string&) {
            return fileName;
        };
        nothingKept.chooseImport = [] {};
        SaveTransferFlow::setPlatform(nothingKept);
    };
    shell::HeadlessSession session(sessionOptions);
    if (!session.launch()) {
        std::cerr << "random_play: the game did not start\n";
        return 1;
    }
    RandomPlayer player(session, options.seed);
    player.note("# random_play --seed " + std::to_string(options.seed) + " (" + sessionOptions.language +
                (sessionOptions.classic ? ", classic" : "") + ")");
    // A quarter of the seeds play a new game from its tutorial; the others start past it, some with the
    // level and money that open the expansion map and the dearer items, so every screen is within reach.
    const int start = static_cast<int>(options.seed % 4);
    if (start > 0) player.run("set-store tutorial1 bool true");
    if (start == 2) {
        player.run("set-store level int 12");
        player.run("set-store money int 50000");
    }
    if (start == 3) {
        player.run("set-store level int 120");
        player.run("set-store money int 2000000");
    }
    if (start > 0) player.run("relaunch");
    harness::StoreWatch watch;
    std::map<std::string, long long> screens;
    std::string broken;
    long long touches = 0, steps = 0;
    while (touches < options.touches && broken.empty()) {
        const int touched = player.step();
        const long long before = touches;
        touches += touched;
        ++steps;
        if (!player.failure().empty())
            broken = "a script line failed: " + player.failure();
        else
            broken = watch.check(engine::UserDefaults::shared().allEntries());
        if (broken.empty())
            broken = harness::checkScene(engine::Director::instance().runningScene(),
                                         engine::UserDefaults::shared().getBool(kFirstTutorialKey));
        if (const engine::Node* scene = engine::Director::instance().runningScene())
            for (const auto& child : scene->children())
                if (child->tag() == 1 || child->tag() == 555 || child->tag() == 1001)
                    ++screens[child->className()];
        if (!options.quiet && touches / 10000 != before / 10000)
            std::cerr << "random_play seed " << options.seed << ": " << touches << " touches\n";
    }
    if (!options.quiet) {
        std::cerr << "random_play seed " << options.seed << ": steps on each screen:";
        for (const auto& [name, count] : screens) std::cerr << " " << name << " " << count;
        std::cerr << "\n";
    }
    if (!options.scriptOut.empty()) std::ofstream(options.scriptOut) << player.script();
    if (broken.empty()) {
        if (!options.quiet)
            std::cerr << "random_play seed " << options.seed << ": " << touches << " touches in " << steps
                      << " steps, every check held\n";
        return 0;
    }
    std::cerr << "random_play seed " << options.seed << " after " << steps << " steps: " << broken << "\n";
    if (!options.failureScript.empty()) {
        std::ofstream(options.failureScript) << player.script() << "dump-store\n";
        std::cerr << "the steps so far are in " << options.failureScript << "\n";
    }
    return 1;
}
