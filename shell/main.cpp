// ostrena: the desktop game, or with --headless --script FILE the same game driven by a script.
#include <fcntl.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/platform/Timer.h"
#include "engine/services/UserDefaults.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"
#include "shell/ScriptInput.h"
#include "shell/WindowShell.h"

namespace {

constexpr const char* kUsage =
    "usage: ostrena [--classic] [--lang ja|en] [--data-dir DIR] [--assets DIR]\n"
    "       ostrena --headless --script FILE [--classic] [--lang ja|en] [--data-dir DIR] [--assets DIR] "
    "[--seed N]\n"
    "       ostrena --help | --version\n";

constexpr const char* kOptions =
    "\nOstrena, a bakery game. Without --headless it opens a window; the mouse is the finger.\n"
    "\noptions:\n"
    "  --classic        a 640 x 960 frame instead of 640 x 1136\n"
    "  --lang ja|en     the game's language (default: the desktop's LANG)\n"
    "  --data-dir DIR   where the save lives (default: $XDG_DATA_HOME/ostrena or ~/.local/share/ostrena)\n"
    "  --assets DIR     the game's asset directory (default: iPhone beside the program, or the installed "
    "one)\n"
    "  --headless       no window: play the script given by --script on a virtual clock\n"
    "  --script FILE    the headless script, one command per line, # starts a comment\n"
    "  --seed N         seed of the headless random numbers (default 1)\n"
    "  --help           this text\n"
    "  --version        the game's version\n"
    "\nheadless script commands:\n";

struct Arguments {
    bool help = false, version = false;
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
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--version") {
            args.version = true;
        } else if (arg == "--headless") {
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
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), args.seed);
            if (ec != std::errc() || end != text.data() + text.size()) return false;
        } else {
            return false;
        }
    }
    return args.help || args.version || !args.headless || !args.script.empty();
}

}  // namespace

int main(int argc, char** argv) {
    const double startedAt = engine::steadySeconds();
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::cerr << kUsage;
        return 2;
    }
    if (args.help) {
        std::cout << kUsage << kOptions << shell::HeadlessSession::scriptCommandHelp();
        return 0;
    }
    if (args.version) {
        std::cout << "ostrena " << OSTRENA_VERSION << "\n";
        return 0;
    }
    // The kill tests learn from it which writes had returned when the process was killed.
    if (const char* trace = std::getenv("OSTRENA_WRITE_TRACE"); trace && *trace) {
        const int fd = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) std::cerr << "ostrena: cannot open the write trace " << trace << "\n";
        engine::UserDefaults::setWriteTrace(fd);
    }
    std::string root = args.assets.empty() ? shell::findResourceRoot(argv[0]) : args.assets + "/..";
    if (!args.headless) {
        return shell::runWindow(
            {args.dataDir, root, args.language, args.classic, shell::gameHooks(false), startedAt});
    }
    std::string whyNot;
    std::unique_ptr<shell::ScriptInput> input = shell::ScriptInput::open(args.script, whyNot);
    if (!input) {
        std::cerr << "ostrena: cannot read the script " << args.script << ": " << whyNot << "\n";
        return 2;
    }
    std::istream script(input.get());
    shell::HeadlessSession::Options options;
    options.dataDir = args.dataDir;
    options.resourceRoot = root;
    // Empty: the desktop's language, as the window plays it.
    options.language = args.language;
    options.classic = args.classic;
    options.seed = args.seed;
    options.hooks = shell::gameHooks(true);
    shell::HeadlessSession session(options);
    shell::HeadlessSession::stopOnSignals();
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
    if (int signal = shell::HeadlessSession::stopSignal()) {
        // As a closed window does: the background bookkeeping first, then the game ends.
        if (!session.runtime().inBackground()) session.background();
        std::cerr << "ostrena: stopped by signal " << signal << "; the game was saved\n";
        return 128 + signal;
    }
    return 0;
}
