/*
 * Turns one script line into a ScriptCommand without running it. The line loses its comment, is
 * split at blanks, and its first word is looked up in two tables and then in a chain of ifs. A
 * matching branch checks the word count first, so the words it indexes exist, then the values, and
 * sets kind last. A refused line therefore leaves kind at Blank, though other fields may already
 * be filled. Nothing is kept between calls.
 */
#include "shell/ScriptReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

namespace shell {
namespace {

// A fixed set rather than std::isspace, so neither the locale nor a negative char, such as a byte
// of UTF-8 text, matters.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // After trailing blanks start equals i, so no empty word is added.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// True only when the whole text is the number. On false the value may still have changed: "12x"
// read as an integer leaves 12 behind. Integers go through from_chars, which refuses blanks and a
// plus sign, and a minus sign too when T is unsigned.
template <typename T>
bool readWhole(const std::string& text, T& value) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // The browser's standard library has no floating-point from_chars; strtod reads the same decimal
        // forms, and a sign, blank or hexadecimal form it would take as well is refused here.
        if (text[0] == '+' || isSpace(text[0]) || text.find_first_of("xX") != std::string::npos) return false;
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
        // would refuse a good number.
        errno = 0;
        const double read = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size() || errno == ERANGE) return false;
        // Keeps the cast below within T's range: 1e39 is refused for a float. Infinity is refused
        // here too, but "nan" passes because comparing it gives false, so callers check isfinite
        // themselves.
        if (std::fabs(read) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        value = static_cast<T>(read);
        return true;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

bool readCoordinate(const std::string& text, float& value) {
    return readWhole(text, value) && std::isfinite(value);
}

// The value of set-store runs from after its type to the end of the line, leading blanks dropped.
std::string restAfterWords(const std::string& line, int skipped) {
    // Walks the line itself because the split words have lost their spacing. With 3 words skipped,
    // "set-store k t  a  b" gives "a  b", inner blanks kept; blanks at the end stay as well. When
    // nothing follows, i equals the line's size and substr returns an empty string.
    size_t i = 0;
    for (int w = 0; w < skipped; ++w) {
        while (i < line.size() && isSpace(line[i])) ++i;
        while (i < line.size() && !isSpace(line[i])) ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(i);
}

// Shared by both tables; the table a name stands in decides whether the command takes no arguments
// or X Y.
struct Simple {
    const char* name;
    ScriptCommand::Kind kind;
};
constexpr Simple kSimpleCommands[] = {
    {"background", ScriptCommand::Kind::Background}, {"foreground", ScriptCommand::Kind::Foreground},
    {"relaunch", ScriptCommand::Kind::Relaunch},     {"dump-store", ScriptCommand::Kind::DumpStore},
    {"dump-calls", ScriptCommand::Kind::DumpCalls},  {"dump-tree", ScriptCommand::Kind::DumpTree},
    {"dump-files", ScriptCommand::Kind::DumpFiles},
};

constexpr Simple kTouchCommands[] = {
    {"tap", ScriptCommand::Kind::Tap},
    {"press", ScriptCommand::Kind::Press},
    {"move", ScriptCommand::Kind::Move},
    {"release", ScriptCommand::Kind::Release},
};

}  // namespace

bool readWholeInt(const std::string& text, int& value) {
    return readWhole(text, value);
}

// Sets error only when it returns false. frameSeconds must be above 0, since wait divides by it.
bool readScriptLine(const std::string& rawLine, double frameSeconds, ScriptCommand& command,
                    std::string& error) {
    command = ScriptCommand{};
    std::string line = rawLine;
    // A # starts a comment anywhere, even inside a value or file name: "set-store k t a#b" keeps
    // only "a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> w = words(line);
    // An empty line succeeds with kind Blank, so callers must accept that kind.
    if (w.empty()) return true;
    const std::string& name = w[0];
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    // Tells missing words from extra ones: "tap 1 2 3" is refused with "unexpected '3' after tap".
    auto exactly = [&](size_t count, const std::string& usage) {
        if (w.size() < count) return fail(usage);
        if (w.size() > count) return fail("unexpected '" + w[count] + "' after " + name);
        return true;
    };

    for (const Simple& c : kTouchCommands) {
        if (name != c.name) continue;
        if (!exactly(3, name + " needs X Y")) return false;
        if (!readCoordinate(w[1], command.x) || !readCoordinate(w[2], command.y))
            return fail(name + " needs X Y as numbers, not '" + w[1] + " " + w[2] + "'");
        command.kind = c.kind;
        return true;
    }
    for (const Simple& c : kSimpleCommands) {
        if (name != c.name) continue;
        if (!exactly(1, name)) return false;
        command.kind = c.kind;
        return true;
    }
    if (name == "frames") {
        if (!exactly(2, "frames needs a count of 0 or more")) return false;
        // A count too large for an int already fails in readWhole, so only the sign is left to
        // check.
        if (!readWhole(w[1], command.frames) || command.frames < 0)
            return fail("frames needs a whole count from 0 to " + std::to_string(kMostScriptFrames) +
                        ", not '" + w[1] + "'");
        command.kind = ScriptCommand::Kind::Frames;
        return true;
    }
    if (name == "wait") {
        if (!exactly(2, "wait needs seconds of 0 or more")) return false;
        double seconds = 0;
        const double most = kMostScriptFrames * frameSeconds;
        // The limit is tested on the quotient before rounding, so the result fits an int.
        if (!readWhole(w[1], seconds) || !std::isfinite(seconds) || seconds < 0 ||
            seconds / frameSeconds > kMostScriptFrames)
            return fail("wait needs seconds from 0 to " + std::to_string(static_cast<long long>(most)) +
                        ", not '" + w[1] + "'");
        // Rounds to the nearest frame: with frames of 0.25 s, 0.6 s is 2.4 and becomes 2, while
        // 0.1 s becomes 0.
        command.frames = static_cast<int>(std::lround(seconds / frameSeconds));
        command.kind = ScriptCommand::Kind::Wait;
        return true;
    }
    if (name == "away") {
        if (!exactly(2, "away needs whole seconds")) return false;
        // Both ends are compared instead of taking an absolute value, which would overflow for the
        // lowest int64_t.
        if (!readWhole(w[1], command.seconds) || command.seconds > kMostAwaySeconds ||
            command.seconds < -kMostAwaySeconds)
            return fail("away needs whole seconds within " + std::to_string(kMostAwaySeconds) +
                        " either way, not '" + w[1] + "'");
        command.kind = ScriptCommand::Kind::Away;
        return true;
    }
    if (name == "seed") {
        if (!exactly(2, "seed needs a number")) return false;
        // The seed is unsigned, so "-1" is refused instead of wrapping round to a huge number.
        if (!readWhole(w[1], command.seed))
            return fail("seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<uint64_t>::max()) + ", not '" + w[1] + "'");
        command.kind = ScriptCommand::Kind::Seed;
        return true;
    }
    if (name == "screenshot") {
        if (!exactly(2, "screenshot needs a file name")) return false;
        // The name is a single word, so one containing a blank is refused as an extra word.
        command.text = w[1];
        command.kind = ScriptCommand::Kind::Screenshot;
        return true;
    }
    if (name == "export-save" || name == "import-save") {
        if (!exactly(2, name + " needs a file name")) return false;
        command.text = w[1];
        command.kind =
            name == "export-save" ? ScriptCommand::Kind::ExportSave : ScriptCommand::Kind::ImportSave;
        return true;
    }
    if (name == "tap-node") {
        if (!exactly(3, "tap-node needs CLASS TAGS")) return false;
        command.key = w[1];
        command.type = w[2];
        command.kind = ScriptCommand::Kind::TapNode;
        return true;
    }
    if (name == "set-store") {
        // Only a minimum is checked, as the value may hold several words or be empty.
        if (w.size() < 3) return fail("set-store needs KEY TYPE VALUE");
        command.key = w[1];
        command.type = w[2];
        command.text = restAfterWords(line, 3);
        command.kind = ScriptCommand::Kind::SetStore;
        return true;
    }
    return fail("unknown command '" + name + "'");
}

}  // namespace shell
