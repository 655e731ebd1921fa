/*
 * Turns the command line into Arguments and prints the same option table as help text and as a
 * roff manual page. parseArguments() builds getopt_long's tables from optionGroups(), finds the
 * row for each answered code with findOption(), lets applyOption() store the value, and checks
 * combinations after the last option. helpText() and manualPage() walk the table too, but the
 * synopsis lines are written by hand and must be changed along with it. Parsing uses getopt's
 * process-wide optind, optopt and optarg, so two parses must not run at once.
 */
#include "shell/CommandLine.h"

#include <getopt.h>  // Required for: getopt_long(), struct option

#include <algorithm>
#include <charconv>
#include <string_view>

#include "shell/HeadlessSession.h"

namespace shell {
namespace {

// getopt_long answers a long option with this plus its Option, beyond any character a short one uses.
constexpr int kLongCodeBase = 256;
// --help's options: their texts start at this column and wrap at the width.
constexpr size_t kHelpColumn = 22;
constexpr size_t kHelpWidth = 100;
constexpr const char* kHelpHint = "Try 'ostrena --help' for the options.\n";

// A code is kLongCodeBase plus the enumerator, so --lang, enumerator 1, answers 257, or else the
// short letter itself, so -V answers 86. Testing shortName first keeps a code of 0 from matching
// rows that have no letter. The pointer leads into the static table and stays good.
const OptionHelp* findOption(int code) {
    for (const OptionGroup& group : optionGroups())
        for (const OptionHelp& help : group.options)
            if (code == kLongCodeBase + static_cast<int>(help.option) ||
                (help.shortName && code == help.shortName))
                return &help;
    return nullptr;
}

// The option in a reason, as the player typed it: "--lang", "-V", or the unknown word without its value.
std::string typedName(const char* typed, int code) {
    std::string word = typed ? typed : "";
    if (word.starts_with("--")) {
        if (const size_t equals = word.find('='); equals != std::string::npos) word.resize(equals);
        return word;
    }
    // A short option can stand in a cluster such as -xh, so its name is made from the letter in
    // code and not from the word. Codes from kLongCodeBase up are no characters and fall through
    // to the word.
    if (code > 0 && code < kLongCodeBase) return std::string("-") + static_cast<char>(code);
    return word;
}

// The long options an abbreviation could mean, when it could mean more than one: "--headless, --help".
std::string longNamesStartingWith(const std::string& typed) {
    // "--" alone has no letters to go by and would match every row.
    if (!typed.starts_with("--") || typed.size() < 3) return {};
    std::string names;
    int count = 0;
    for (const OptionGroup& group : optionGroups())
        for (const OptionHelp& help : group.options)
            if (std::string_view(help.longName).starts_with(std::string_view(typed).substr(2))) {
                names += (count++ ? ", --" : "--") + std::string(help.longName);
            }
    // A single match is no ambiguity; the empty answer sends parseArguments() on to its "unknown
    // option" message.
    return count > 1 ? names : std::string();
}

// Words of text wrapped to lines of at most width, every line after the first indented by indent.
std::string wrapped(const std::string& text, size_t indent, size_t width) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The indent counts towards the width: with indent 22 and width 100, a line of 70
        // characters still takes a word of 7 (22 + 70 + 1 + 7 = 100) but not one of 8. A word too
        // long for any line is kept whole, because an empty line is never broken.
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            out += line + "\n" + std::string(indent, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

// from_chars accepts no leading space or sign here and reports 18446744073709551616 as out of
// range, so "+5", "-1" and too large a value fail. "12x" reads as 12 but stops short of the end,
// which fails it as well.
bool readSeed(const std::string& text, unsigned long long& seed) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Roff text: backslashes escaped, dashes as minus signs (so options copy and search as typed), and a
// leading dot or quote kept from reading as a request.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Only the start of the whole text is guarded. The script command help has many lines, but
    // each begins with spaces, so none of them can read as a request.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

std::string optionLabel(const OptionHelp& help) {
    std::string label;
    if (help.shortName) label += std::string("-") + help.shortName + ", ";
    label += std::string("--") + help.longName;
    if (help.value) label += std::string(" ") + help.value;
    return label;
}

}  // namespace

// The table is built on the first call and then kept, so row pointers and the names given to
// getopt_long stay good. A new row needs its enumerator and a case in applyOption(). Rows can be
// reordered freely, since codes come from the enumerator.
const std::vector<OptionGroup>& optionGroups() {
    static const std::vector<OptionGroup> groups = {
        {"Playing",
         {
             {Option::Classic, "classic", 0, nullptr, "a 640 x 960 frame instead of 640 x 1136"},
             {Option::Lang, "lang", 0, "ja|en",
              "the game's language (default: the desktop's LANG, English for C and POSIX)"},
         }},
        {"Files",
         {
             {Option::DataDir, "data-dir", 0, "DIR",
              "where the save lives, made when missing (default: $XDG_DATA_HOME/ostrena or "
              "~/.local/share/ostrena)"},
             {Option::Assets, "assets", 0, "DIR",
              "the game's asset directory (default: iPhone beside the program, or the installed one)"},
             {Option::LogFile, "log-file", 0, nullptr,
              "keep the log file in a headless run too, as a window run always does ($XDG_STATE_HOME/ostrena/"
              "ostrena.log or ~/.local/state/ostrena/ostrena.log, the run before as ostrena.log.1)"},
         }},
        {"Moving a bakery",
         {
             {Option::ExportSave, "export-save", 0, "FILE",
              "write the save (of --data-dir, else the usual one) to FILE as a save file, then end"},
             {Option::ImportSave, "import-save", 0, "FILE",
              "replace the save with the one in FILE, keeping the old one as the newest backup, then end; a "
              "bad "
              "file changes nothing and ends with exit code 2 and the reason"},
         }},
        {"Headless runs",
         {
             {Option::Headless, "headless", 0, nullptr,
              "no window: play the script given by --script on a virtual clock"},
             {Option::Script, "script", 0, "FILE",
              "the headless script (a file, pipe or FIFO), one command per line, # starts a comment"},
             {Option::Seed, "seed", 0, "N",
              "seed of the headless random numbers, 0 to 18446744073709551615 (default 1)"},
         }},
        {"Information",
         {
             {Option::Help, "help", 'h', nullptr, "the options and the headless script commands"},
             {Option::Version, "version", 'V', nullptr, "the game's version"},
         }},
    };
    return groups;
}

// Takes one option read from the command line into args; false, with the reason in error, for a bad value.
bool applyOption(const OptionHelp& help, const std::string& value, Arguments& args, std::string& error) {
    // A switch arrives with an empty value, which its case ignores. Each case overwrites what an
    // earlier one stored, so in "--lang en --lang ja" the last one counts.
    switch (help.option) {
        case Option::Classic:
            args.classic = true;
            break;
        case Option::Lang:
            if (value != "ja" && value != "en") {
                error = "--lang must be ja or en, not '" + value + "'";
                return false;
            }
            args.language = value;
            break;
        case Option::DataDir:
        case Option::Assets:
        case Option::Script:
        case Option::ExportSave:
        case Option::ImportSave:
            // "--script=" gets past getopt_long with an empty value. It is refused here because an
            // empty string in Arguments means the option was not given, which the checks at the
            // end of parseArguments() rely on.
            if (value.empty()) {
                error = "--" + std::string(help.longName) + " needs a value";
                return false;
            }
            (help.option == Option::DataDir      ? args.dataDir
             : help.option == Option::Assets     ? args.assets
             : help.option == Option::ExportSave ? args.exportSave
             : help.option == Option::ImportSave ? args.importSave
                                                 : args.script) = value;
            break;
        case Option::LogFile:
            args.logFile = true;
            break;
        case Option::Headless:
            args.headless = true;
            break;
        case Option::Seed:
            if (!readSeed(value, args.seed)) {
                error = "--seed must be a whole number from 0 to 18446744073709551615, not '" + value + "'";
                return false;
            }
            break;
        case Option::Help:
            args.help = true;
            break;
        case Option::Version:
            args.version = true;
            break;
    }
    return true;
}

// Stops at the first problem, and args then keeps whatever the options before it stored, so use
// args only after true. On the way getopt_long may reorder argv.
bool parseArguments(int argc, char** argv, Arguments& args, std::string& error) {
    std::vector<option> longOptions;
    std::string shortOptions = ":";  // a missing value answers ':' instead of '?'
    for (const OptionGroup& group : optionGroups())
        for (const OptionHelp& help : group.options) {
            longOptions.push_back({help.longName, help.value ? required_argument : no_argument, nullptr,
                                   kLongCodeBase + static_cast<int>(help.option)});
            // The letter goes in without a colon after it, so a short option takes no value; a row
            // with both a letter and a value would need one.
            if (help.shortName) shortOptions += help.shortName;
        }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // Keeps getopt from printing its own message, since the reason goes back in error.
    opterr = 0;
    optind = 0;  // 0 starts getopt afresh, so the command line can be read more than once
    for (int code;
         (code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr)) != -1;) {
        // optind has moved past a long option once it is read, so with "--lang" as the last word
        // and no value this is "--lang".
        const char* typed = argv[optind - 1];
        if (code == ':') {
            error = "option " + typedName(typed, optopt) + " needs a value";
            return false;
        }
        const OptionHelp* help = code == '?' ? nullptr : findOption(code);
        if (!help) {
            // getopt_long says '?' for an unknown option, an ambiguous abbreviation, and a value given to a
            // switch ("--classic=1"), whose option it names in optopt.
            const std::string name = typedName(typed, optopt);
            // "--classic=1" leaves 256 in optopt, which has a row. An unknown letter is in optopt
            // too but has no row, and an unknown or ambiguous long option leaves 0.
            if (optopt != 0 && findOption(optopt)) {
                error = "option " + name + " takes no value";
            } else if (const std::string matches = longNamesStartingWith(name); !matches.empty()) {
                error = "option " + name + " is ambiguous: " + matches;
            } else {
                error = "unknown option " + name;
            }
            return false;
        }
        if (!applyOption(*help, optarg ? optarg : "", args, error)) return false;
    }
    // By default getopt_long moves plain words behind the options, so this finds the first of them
    // wherever it was typed.
    if (optind < argc) {
        error = "unexpected argument '" + std::string(argv[optind]) + "'";
        return false;
    }
    // The combinations wait until the whole line is read, so the order of the options does not
    // matter.
    if (!args.exportSave.empty() && !args.importSave.empty()) {
        error = "--export-save and --import-save cannot be given together";
        return false;
    }
    if (args.headless && !(args.exportSave.empty() && args.importSave.empty())) {
        error =
            "--export-save and --import-save are not headless runs (a script has export-save and "
            "import-save)";
        return false;
    }
    // --help and --version need no run, so with either of them --headless passes without a script.
    if (args.headless && args.script.empty() && !args.help && !args.version) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

std::string usageText() {
    return "usage: ostrena [--classic] [--lang ja|en] [--data-dir DIR] [--assets DIR]\n"
           "       ostrena --headless --script FILE [--classic] [--lang ja|en] [--data-dir DIR] [--assets "
           "DIR]\n"
           "               [--seed N] [--log-file]\n"
           "       ostrena --export-save FILE | --import-save FILE [--data-dir DIR] [--lang ja|en]\n"
           "       ostrena --help | --version\n";
}

std::string badArgumentsText(const std::string& error) {
    return "ostrena: " + error + "\n" + usageText() + kHelpHint;
}

std::string helpText() {
    std::string text = usageText();
    text += "\nOstrena, a bakery game. Without --headless it opens a window; the mouse is the finger.\n";
    for (const OptionGroup& group : optionGroups()) {
        text += std::string("\n") + group.heading + ":\n";
        for (const OptionHelp& help : group.options) {
            std::string label = "  " + optionLabel(help);
            // At least two spaces follow the label, and the text starts at column 22 while the
            // label has at most 20 characters. "  --export-save FILE" has exactly 20; a longer one
            // would push its first line right of the wrapped ones.
            label.resize(std::max(label.size() + 2, kHelpColumn), ' ');
            text += label + wrapped(help.text, kHelpColumn, kHelpWidth) + "\n";
        }
    }
    text += "\nHeadless script commands:\n";
    text += HeadlessSession::scriptCommandHelp();
    return text;
}

std::string manualPage(const std::string& version) {
    std::string page;
    // Table texts and the version pass through roff(); the literals are already escaped by hand
    // and must not. Each piece ends with a newline, because a request has to start a line.
    page += ".TH OSTRENA 6 \"\" \"ostrena " + roff(version) + "\" \"Games\"\n.nh\n.ad l\n";
    page += ".SH NAME\nostrena \\- a bakery game: bake bread, sell it, grow the shop\n";
    page += ".SH SYNOPSIS\n";
    for (const char* line : {"[\\-\\-classic] [\\-\\-lang ja|en] [\\-\\-data\\-dir DIR] [\\-\\-assets DIR]",
                             "\\-\\-headless \\-\\-script FILE [\\-\\-seed N] [\\-\\-log\\-file] [options]",
                             "\\-\\-export\\-save FILE | \\-\\-import\\-save FILE [\\-\\-data\\-dir DIR]",
                             "\\-\\-help | \\-\\-version"})
        page += ".B ostrena\n" + std::string(line) + "\n.br\n";
    page +=
        ".SH DESCRIPTION\n"
        "Bake bread on eight oven trays, sell it for money and experience, buy recipes and furnishings and "
        "open branch stores on three maps. Time keeps running while the game is closed.\n"
        ".PP\n"
        "Without \\-\\-headless the game opens a window; the mouse is the finger. With \\-\\-headless "
        "it plays the commands of a script on a virtual clock, with no window and no sound.\n";
    page += ".SH OPTIONS\n";
    for (const OptionGroup& group : optionGroups()) {
        page += ".SS " + roff(group.heading) + "\n";
        for (const OptionHelp& help : group.options)
            page += ".TP\n.B " + roff(optionLabel(help)) + "\n" + roff(help.text) + "\n";
    }
    // .nf keeps the help's own line breaks and columns. The help ends with a newline, so .fi
    // stands at the start of a line and is read as a request.
    page += ".SH HEADLESS SCRIPT COMMANDS\n.nf\n" + roff(HeadlessSession::scriptCommandHelp()) + ".fi\n";
    page +=
        ".SH FILES\n"
        ".TP\n.I $XDG_DATA_HOME/ostrena/ostrena.sqlite\n"
        "the save (else ~/.local/share/ostrena/), with the backups of the last five launches beside it\n"
        ".TP\n.I $XDG_STATE_HOME/ostrena/ostrena.log\n"
        "the log of the last window run (else ~/.local/state/ostrena/), the run before it as ostrena.log.1\n";
    page +=
        ".SH EXIT STATUS\n"
        "0 when the game ends normally, 1 when it cannot start, 2 for bad options or a save file refused by "
        "\\-\\-import\\-save, 3 for a bad script line, "
        "128 + the signal when SIGTERM or SIGINT ended a headless run.\n";
    return page;
}

}  // namespace shell
