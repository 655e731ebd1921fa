// ostrena: the desktop game, or with --headless --script FILE the same game driven by a script.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/platform/Timer.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"
#include "shell/WindowShell.h"

namespace {

constexpr const char* kUsage =
    "usage: ostrena [--classic] [--lang ja|en] [--data-dir DIR] [--assets DIR]\n"
    "       ostrena --headless --script FILE [--classic] [--lang ja|en] [--data-dir DIR] [--assets DIR] "
    "[--seed N]\n";

struct Arguments {
    bool headless = false;
    bool classic = false;
    std::string script, dataDir, assets, language;
    unsigned long long seed = 1;
};

bool parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (arg == "--headless") {
            args.headless = true;
        } else if (arg == "--classic") {
            args.classic = true;
        } else if (arg == "--script") {
            if (!value(args.script)) return false;
        } else if (arg == "--data-dir") {
            if (!value(args.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(args.assets)) return false;
        } else if (arg == "--lang") {
            if (!value(args.language) || (args.language != "ja" && args.language != "en")) return false;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) return false;
            args.seed = std::stoull(text);
        } else {
            return false;
        }
    }
    return !args.headless || !args.script.empty();
}

}  // namespace

int main(int argc, char** argv) {
    const double startedAt = engine::steadySeconds();
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::cerr << kUsage;
        return 2;
    }
    std::string root = args.assets.empty() ? shell::findResourceRoot(argv[0]) : args.assets + "/..";
    if (!args.headless) {
        return shell::runWindow(
            {args.dataDir, root, args.language, args.classic, shell::gameHooks(false), startedAt});
    }
    std::ifstream script(args.script);
    if (!script) {
        std::cerr << "ostrena: cannot read the script " << args.script << "\n";
        return 2;
    }
    shell::HeadlessSession::Options options;
    options.dataDir = args.dataDir;
    options.resourceRoot = root;
    options.language = args.language.empty() ? "ja" : args.language;
    options.classic = args.classic;
    options.seed = args.seed;
    options.hooks = shell::gameHooks(true);
    shell::HeadlessSession session(options);
    if (!session.launch()) {
        std::cerr << "ostrena: the game did not start\n";
        return 1;
    }
    std::string error;
    int badLine = session.runScript(script, std::cout, error);
    if (badLine != 0) {
        std::cerr << args.script << ":" << badLine << ": " << error << "\n";
        return 3;
    }
    return 0;
}
