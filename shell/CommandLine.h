#pragma once
// The program's options: one table that reads the command line (getopt_long, so "--lang en" and
// "--lang=en" alike), prints --help grouped by use, and writes the manual page, so the three never differ.
#include <string>
#include <vector>

namespace shell {

struct Arguments {
    bool help = false, version = false;
    bool headless = false;
    bool classic = false;
    bool logFile = false;  // a headless run writes the log file too
    std::string script, dataDir, assets, language;
    // Write the save to this file, or replace it with this file's, and end.
    std::string exportSave, importSave;
    unsigned long long seed = 1;
};

enum class Option {
    Classic,
    Lang,
    DataDir,
    Assets,
    LogFile,
    ExportSave,
    ImportSave,
    Headless,
    Script,
    Seed,
    Help,
    Version
};

// One option as --help and the manual page show it.
struct OptionHelp {
    Option option;
    const char* longName;  // without the dashes
    char shortName;        // 0: none
    const char* value;     // the value's name, or null for a switch
    const char* text;      // what it does, one sentence
};

// A heading of --help and the manual page, and its options in order.
struct OptionGroup {
    const char* heading;
    std::vector<OptionHelp> options;
};

const std::vector<OptionGroup>& optionGroups();

// Reads argv into args. False with the reason, in one line naming the option or value, in error.
bool parseArguments(int argc, char** argv, Arguments& args, std::string& error);

// The synopsis lines ("usage: ostrena ..."), printed after a bad option's reason and at the head of --help.
std::string usageText();
// What a bad command line prints on standard error: "ostrena: " and the reason, the synopsis, the hint.
std::string badArgumentsText(const std::string& error);
// The whole of --help: the synopsis, the options by group, the headless script commands.
std::string helpText();
// The manual page ostrena(6) in roff, made from the same table and the same script commands.
std::string manualPage(const std::string& version);

}  // namespace shell
