// ostrena: the desktop game, or with --headless --script FILE the same game driven by a script.
#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/Timer.h"
#include "engine/services/UserDefaults.h"
#include "shell/CommandLine.h"
#include "shell/GameGlue.h"
#include "shell/GameLog.h"
#include "shell/HeadlessSession.h"
#include "shell/SaveTransferCommand.h"
#include "shell/ScriptInput.h"
#include "shell/WindowShell.h"

int main(int argc, char** argv) {
    const double startedAt = engine::steadySeconds();
    shell::Arguments args;
    std::string badArguments;
    if (!shell::parseArguments(argc, argv, args, badArguments)) {
        std::cerr << shell::badArgumentsText(badArguments);
        return 2;
    }
    if (args.help) {
        std::cout << shell::helpText();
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
    // A directory named with --assets is the asset directory, whatever its name.
    const std::string root = args.assets.empty() ? shell::findResourceRoot(argv[0]) : args.assets + "/..";
    // Moving a save is a short command, not a run: its lines go to standard error only.
    if (!args.exportSave.empty() || !args.importSave.empty())
        return shell::runSaveTransferCommand(args, root);
    // A window run keeps a log file, since a desktop's menu sends standard error out of sight; a headless
    // run writes one only when asked.
    if (!args.headless || args.logFile) shell::keepLogFile();
    const std::string assets = args.assets.empty() ? "" : std::filesystem::absolute(args.assets).string();
    if (!args.headless) {
        return shell::runWindow({.launch = {.resourceRoot = root,
                                            .assetDirectory = assets,
                                            .dataDir = args.dataDir,
                                            .language = args.language,
                                            .hooks = shell::gameHooks(false)},
                                 .classic = args.classic,
                                 .startedAt = startedAt});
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
    options.assetDirectory = assets;
    options.language = args.language;
    options.classic = args.classic;
    options.seed = args.seed;
    options.hooks = shell::gameHooks(true);
    shell::HeadlessSession session(options);
    shell::HeadlessSession::stopOnSignals();
    if (!session.launch()) {
        const std::string& refusal = session.runtime().launchRefusal();
        std::cerr << "ostrena: " << (refusal.empty() ? "the game did not start" : refusal) << "\n";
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
