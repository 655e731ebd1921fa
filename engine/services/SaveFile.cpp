/*
 * Turns store entries into save text and back, and puts text on disk. write and read meet in
 * canonicalEntries: one sums that rendering before writing it, the other rebuilds it from the
 * parsed entries and compares. read works from the outside in, through size, JSON, format name,
 * version and entries, and can judge the checksum only last, because it needs all the entries.
 * Each refusal goes through refuse, so callers get a problem and a detail instead of an exception
 * of this code's own. readFile only adds the disk to read, while writeFileAtomically knows nothing
 * of the format.
 */
#include "engine/services/SaveFile.h"

#include <fcntl.h>   // Required for: open() of the temporary file and its directory
#include <unistd.h>  // Required for: write(), fsync(), close()

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/services/JsonReader.h"

namespace engine::saveFile {
namespace {

using Entry = UserDefaults::Entry;
using Type = UserDefaults::Type;

// The contents stay at their defaults, so a refused result carries no half-read entries.
ReadResult refuse(Problem problem, std::string detail) {
    ReadResult result;
    result.problem = problem;
    result.detail = std::move(detail);
    return result;
}

// Eight digits and the terminator fill the nine bytes exactly. The zero padding matters because
// read compares checksums as text: 0x1a2b must give "00001a2b".
std::string hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Accepts '!' to '~' only. Bytes from 0x80 up fail on either kind of char: signed ones are
// negative and so below ' ', unsigned ones lie above '~'.
bool isStoreKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// One entry of the file as the store holds it; empty detail when it is good.
std::string readEntry(const std::string& key, const JsonValue& value, Entry& entry) {
    // The key can hold any characters until this test passes, so it is quoted here; the later
    // messages can insert it as it stands.
    if (!isStoreKey(key)) return "the key " + jsonQuoted(key) + " is not a store key";
    const JsonValue* type = value.member("type");
    const JsonValue* held = value.member("value");
    // Exactly two members are allowed because the checksum is taken from the rebuilt Entry, which
    // has no place for a third: an extra member would be dropped without changing the sum.
    if (value.kind != JsonValue::Kind::Object || !type || !held || value.members.size() != 2)
        return "the key \"" + key + "\" is not a {type, value} pair";
    // A type that is not a string ends in the same refusal as an unknown name.
    const auto known =
        type->kind == JsonValue::Kind::String ? UserDefaults::typeFromName(type->text) : std::nullopt;
    if (!known) return "the key \"" + key + "\" has an unknown type";
    // Number and text start out blank, so each case below fills only the field its type uses.
    entry = Entry{key, *known, 0, {}};
    switch (*known) {
        case Type::Int:
            // A number alone is not enough: 1.5, or a value beyond 64 bits, has no integer and is
            // refused rather than rounded.
            if (held->kind != JsonValue::Kind::Number || !held->integer)
                return "the int \"" + key + "\" does not hold a whole number";
            entry.number = *held->integer;
            break;
        case Type::Bool:
            if (held->kind != JsonValue::Kind::Bool)
                return "the bool \"" + key + "\" does not hold true or false";
            entry.number = held->boolean ? 1 : 0;
            break;
        case Type::String:
            if (held->kind != JsonValue::Kind::String)
                return "the string \"" + key + "\" does not hold a string";
            entry.text = held->text;
            break;
    }
    return {};
}

}  // namespace

// Works bit by bit, lowest bit first. 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so it applies the polynomial without a branch. Bytes are taken as unsigned so that
// those from 0x80 up do not sign-extend into the upper bits. Empty input gives 0.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string canonicalEntries(const std::vector<Entry>& entries) {
    // Keys in byte order, as the store lists them and as the reader's map gives them back.
    std::vector<Entry> sorted = entries;
    // Keys should be unique: their order decides the checksum, and the reader refuses a document
    // that gives a key twice.
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return UserDefaults::entriesJson(sorted);
}

std::string write(const std::vector<Entry>& entries, std::string_view gameVersion, std::int64_t writtenAt) {
    // Rendered once and used for both the checksum and the body, so the two cannot differ. The sum
    // covers nothing else: gameVersion and writtenAt can change without a mismatch.
    const std::string canonical = canonicalEntries(entries);
    std::string text = "{\n";
    text += "  \"format\": " + jsonQuoted(kFormatName) + ",\n";
    text += "  \"formatVersion\": " + std::to_string(kFormatVersion) + ",\n";
    text += "  \"gameVersion\": " + jsonQuoted(gameVersion) + ",\n";
    text += "  \"writtenAt\": " + std::to_string(writtenAt) + ",\n";
    text += "  \"checksum\": \"crc32:" + hex8(crc32(canonical)) + "\",\n";
    text += "  \"entries\": " + canonical + "\n}\n";
    return text;
}

ReadResult read(std::string_view text) {
    if (text.size() > kMaxBytes)
        return refuse(Problem::TooLarge,
                      std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxBytes));
    JsonError error;
    const auto document = parseJson(text, error);
    if (!document) {
        // A file cut short is told apart from one that is not JSON, with the reader's offset in
        // the detail of both.
        return refuse(error.truncated ? Problem::Truncated : Problem::NotJson,
                      error.reason + " at byte " + std::to_string(error.offset));
    }
    const JsonValue* format = document->member("format");
    const JsonValue* entries = document->member("entries");
    // Tested before the version, so that some other program's JSON is called not a save rather
    // than a save of the wrong version.
    if (document->kind != JsonValue::Kind::Object || !format || format->kind != JsonValue::Kind::String ||
        format->text != kFormatName)
        return refuse(Problem::NotASave, "no \"format\": \"" + std::string(kFormatName) + "\"");
    const JsonValue* version = document->member("formatVersion");
    if (!version || !version->integer) return refuse(Problem::WrongVersion, "no whole \"formatVersion\"");
    // With kFormatVersion at 1, version 2 is refused here as a future one, while 0 falls through
    // to the next test as a wrong one.
    if (*version->integer > kFormatVersion)
        return refuse(Problem::FutureVersion, "format version " + std::to_string(*version->integer) +
                                                  ", newer than " + std::to_string(kFormatVersion));
    if (*version->integer != kFormatVersion)
        return refuse(Problem::WrongVersion, "format version " + std::to_string(*version->integer) +
                                                 ", this program reads " + std::to_string(kFormatVersion));
    if (!entries || entries->kind != JsonValue::Kind::Object)
        return refuse(Problem::NotASave, "no \"entries\" object");
    if (entries->members.size() > kMaxEntries)
        return refuse(Problem::TooLarge, std::to_string(entries->members.size()) + " entries, more than " +
                                             std::to_string(kMaxEntries));
    const JsonValue* gameVersion = document->member("gameVersion");
    const JsonValue* writtenAt = document->member("writtenAt");
    const JsonValue* checksum = document->member("checksum");
    if (!gameVersion || gameVersion->kind != JsonValue::Kind::String || !writtenAt || !writtenAt->integer)
        return refuse(Problem::NotASave, "no \"gameVersion\" string or whole \"writtenAt\"");
    // A missing checksum is refused like a wrong one, so leaving it out does not skip the
    // comparison below.
    if (!checksum || checksum->kind != JsonValue::Kind::String || !checksum->text.starts_with("crc32:"))
        return refuse(Problem::ChecksumMismatch, "no \"checksum\": \"crc32:...\"");

    ReadResult result;
    result.contents.formatVersion = kFormatVersion;
    result.contents.gameVersion = gameVersion->text;
    result.contents.writtenAt = *writtenAt->integer;
    for (const auto& [key, value] : entries->members) {
        Entry entry;
        // The first bad entry ends the read, and the entries gathered before it are dropped with
        // the local result.
        if (std::string problem = readEntry(key, value, entry); !problem.empty())
            return refuse(Problem::BadEntry, problem);
        result.contents.entries.push_back(std::move(entry));
    }
    // This holds only while an entry renders the same after a trip through JSON; a change to
    // entriesJson that alters its output makes earlier files fail here. The digits after the six
    // characters of "crc32:" are compared as text, so upper-case hex does not match.
    const std::string expected = hex8(crc32(canonicalEntries(result.contents.entries)));
    if (checksum->text.substr(6) != expected)
        return refuse(Problem::ChecksumMismatch,
                      "the file says " + checksum->text + ", its entries give crc32:" + expected);
    return result;
}

ReadResult readFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return refuse(Problem::Unreadable, path + ": " + ec.message());
    // Checked on the file's size before anything is loaded; read applies the same limit again to
    // the bytes that actually arrived.
    if (size > kMaxBytes)
        return refuse(Problem::TooLarge,
                      std::to_string(size) + " bytes, more than " + std::to_string(kMaxBytes));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // One byte past the limit is enough to know a file grew while it was read.
    if (in) text << in.rdbuf();
    // A stream that failed to open has its fail bit set without the end-of-file bit, and ends
    // here.
    if (!in && !in.eof()) return refuse(Problem::Unreadable, path + ": cannot be read");
    return read(text.str());
}

// The order is what protects the old file: write, fsync, close, then rename. The rename swaps the
// name in one step, and syncing first keeps it from pointing at data that never reached the disk.
// The partial file sits beside the target because a rename cannot cross file systems. Calls for
// one path share that partial name and must not overlap.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    const std::string partial = path + ".partial";
    // O_TRUNC clears a partial file left behind by an interrupted run.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool good = true;
    while (good && done < text.size()) {
        // A write may take only part of the text, so done moves on by what was accepted; a call
        // interrupted by a signal is simply repeated. Empty text skips the loop and still yields
        // an empty file.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        good = n > 0;
        if (good) done += static_cast<size_t>(n);
    }
    if (!good) error = std::strerror(errno);
    if (good && ::fsync(fd) != 0) {
        good = false;
        error = std::strerror(errno);
    }
    ::close(fd);
    std::error_code ec;
    if (good) std::filesystem::rename(partial, path, ec);
    if (!good || ec) {
        // The message is taken before the removal below reuses ec. If writing or syncing failed
        // instead, ec is still clear and error keeps the earlier reason.
        if (ec) error = ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

std::string_view problemName(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "good";
        case Problem::Unreadable:
            return "unreadable";
        case Problem::TooLarge:
            return "too large";
        case Problem::NotJson:
            return "not JSON";
        case Problem::Truncated:
            return "cut short";
        case Problem::NotASave:
            return "not a save";
        case Problem::WrongVersion:
            return "wrong format version";
        case Problem::FutureVersion:
            return "future format version";
        case Problem::ChecksumMismatch:
            return "checksum mismatch";
        case Problem::BadEntry:
            return "bad entry";
        case Problem::OutOfRange:
            return "value out of range";
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new Problem has no name.
    return "unknown";
}

}  // namespace engine::saveFile
