#pragma once
// The save file that carries a store from one device to another: JSON holding every entry as
// {"type": ..., "value": ...} (exactly as the store's JSON dump shows them), the format's version, the
// writing program's version, the second it was written and a CRC-32 over the entries.
//
// The checksum is CRC-32 (the zlib polynomial) over the entries written canonically (keys in order, one
// space after each ':' and ',', as UserDefaults::allEntriesJson prints them), so it does not depend on how
// the file is spaced. It is there to catch damage (a cut copy, a changed byte, an editor's slip), not to
// prove who wrote the file: a single-player save has nothing to sign, and a signature would need a key
// built into the program.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/UserDefaults.h"

namespace engine::saveFile {

inline constexpr std::string_view kFormatName = "ostrena-save";
inline constexpr int kFormatVersion = 1;
// Far above any real save (a full one is some 20 KB), far below what would hurt to read.
inline constexpr std::uintmax_t kMaxBytes = 4u << 20;
// Keys are the store's plain ASCII words; anything longer or stranger is not one of them.
inline constexpr size_t kMaxKeyLength = 128;
inline constexpr size_t kMaxEntries = 10000;

enum class Problem {
    None,
    Unreadable,     // the file cannot be opened or read
    TooLarge,       // over kMaxBytes
    NotJson,        // not a JSON document
    Truncated,      // a JSON document cut short
    NotASave,       // JSON, but not this game's save (no format name, no entries)
    WrongVersion,   // a format version this program cannot read (older, or not a number)
    FutureVersion,  // a format version newer than this program
    ChecksumMismatch,
    BadEntry,    // a key of the wrong type, a value not of its type, a key that is no store key
    OutOfRange,  // a value the game cannot hold (judged by the game, not by this reader)
};

struct Contents {
    int formatVersion = 0;
    std::string gameVersion;
    std::int64_t writtenAt = 0;  // wall-clock seconds
    std::vector<UserDefaults::Entry> entries;
};

struct ReadResult {
    Problem problem = Problem::None;
    // For the log: what exactly was wrong, with the key where there is one.
    std::string detail;
    Contents contents;
    bool ok() const { return problem == Problem::None; }
};

// The file's text for these entries.
std::string write(const std::vector<UserDefaults::Entry>& entries, std::string_view gameVersion,
                  std::int64_t writtenAt);
// Reads a save file's text.
ReadResult read(std::string_view text);
// Reads the file at path, refusing one over kMaxBytes before reading it.
ReadResult readFile(const std::string& path);
// Writes text to path whole or not at all (a temporary file beside it, synced, renamed over it); false
// with the reason when it cannot.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error);

// The entries as the checksum sees them, and the checksum.
std::string canonicalEntries(const std::vector<UserDefaults::Entry>& entries);
std::uint32_t crc32(std::string_view bytes);

// A short English name of a problem for log lines.
std::string_view problemName(Problem problem);

}  // namespace engine::saveFile
