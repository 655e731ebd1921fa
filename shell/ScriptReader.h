#pragma once
// One line of a headless script read into a command, with nothing run: every number is read whole and
// checked against its range, so a bad line is refused instead of playing something else.
#include <cstdint>
#include <string>

namespace shell {

struct ScriptCommand {
    enum class Kind {
        Blank,  // empty, or only a comment
        Tap,
        Press,
        Move,
        Release,
        Frames,
        Wait,
        Away,
        Background,
        Foreground,
        Relaunch,
        Screenshot,
        ExportSave,
        ImportSave,
        TapNode,
        DumpStore,
        DumpCalls,
        DumpTree,
        DumpFiles,
        Seed,
        SetStore,
    };
    Kind kind = Kind::Blank;
    float x = 0, y = 0;     // tap, press, move, release
    int frames = 0;         // frames, and wait turned into frames
    int64_t seconds = 0;    // away
    uint64_t seed = 0;      // seed
    std::string key, type;  // set-store; tap-node's class (key) and tags (type)
    std::string text;       // set-store's value, the file of screenshot, export-save and import-save
};

// The longest a wait or a run of frames may be: frames are counted in an int.
inline constexpr int kMostScriptFrames = 2'147'483'647;
// The wall clock moves at most this far at once either way (68 years).
inline constexpr int64_t kMostAwaySeconds = 2'147'483'647;

// Reads a line into command, turning a wait into frames of frameSeconds; false with the reason in error
// when the line is bad.
bool readScriptLine(const std::string& line, double frameSeconds, ScriptCommand& command, std::string& error);

// A whole decimal int in its range, the way set-store reads one.
bool readWholeInt(const std::string& text, int& value);

}  // namespace shell
