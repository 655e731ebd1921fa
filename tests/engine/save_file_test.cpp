/*
 * Checks that a save reads back exactly as it was written, that a damaged or foreign one is
 * refused with the right reason, and that files on disk are read and replaced with care. One set
 * of sample entries runs through the text tests: it is written, read and compared, then spoiled by
 * replacedOnce, usually in a single place, to make the bad files. Those replacements depend on the
 * exact spacing that write produces and on the order of the samples, so a change to either must be
 * carried through the table of cases.
 */
#include "engine/services/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServiceTestSupport.h"

namespace engine {
namespace {

using saveFile::Problem;
using Entry = UserDefaults::Entry;
using Type = UserDefaults::Type;

// The bad cases search for these values in the written text. They need level to be the first
// entry, 987654 to appear once, and tutorial1 to be the only bool, so that "true}" finds it. A
// bool is held as the integer 1 but written as true.
std::vector<Entry> sampleEntries() {
    return {
        {"level", Type::Int, 12, {}},
        {"makePan3Time", Type::Int, 4102444800, {}},  // a clock past 2038
        {"makePanName2", Type::String, 0, "recipi7"},
        {"money", Type::Int, 987654, {}},
        {"note", Type::String, 0, "パン \"quoted\" back\\slash\ttab\nline"},
        {"tutorial1", Type::Bool, 1, {}},
    };
}

// Compares the entries as JSON text, the same form that is printed when a check fails.
bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    return UserDefaults::entriesJson(a) == UserDefaults::entriesJson(b);
}

TEST(SaveFile, WhatIsWrittenReadsBackWholeWhateverItsSpacing) {
    const std::string text = saveFile::write(sampleEntries(), "1.2.3", 1767225600);
    // The checksum covers the entries, not the layout: a file re-spaced by an editor still reads.
    std::string compact;
    // Removes only line breaks of the layout. The one inside the note is escaped in JSON, so it is
    // not a raw newline here and survives.
    for (char c : text)
        if (c != '\n') compact += c;
    for (const std::string& variant : {text, compact}) {
        const saveFile::ReadResult read = saveFile::read(variant);
        ASSERT_TRUE(read.ok()) << saveFile::problemName(read.problem) << ": " << read.detail;
        EXPECT_TRUE(sameEntries(read.contents.entries, sampleEntries()))
            << UserDefaults::entriesJson(read.contents.entries);
        EXPECT_EQ(read.contents.gameVersion, "1.2.3");
        EXPECT_EQ(read.contents.writtenAt, 1767225600);
        EXPECT_EQ(read.contents.formatVersion, saveFile::kFormatVersion);
    }
}

TEST(SaveFile, ChecksumIsTheStandardCrc32) {
    // The check value every CRC-32 (zlib, PNG) implementation gives, so other tools can verify a file.
    EXPECT_EQ(saveFile::crc32("123456789"), 0xCBF43926u);
}

// Changes the first match only. Text that is not found fails the test, since the case would
// otherwise run on an undamaged file. It is an EXPECT because GoogleTest's fatal assertions cannot
// be used in a function that returns a value.
std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SaveFile, BadFilesAreRefusedWithTheirReason) {
    const std::string good = saveFile::write(sampleEntries(), "1.0.0", 1767225600);
    struct Case {
        const char* name;
        std::string text;
        Problem expected;
    };
    // The expected reasons also fix which check speaks first. Edits leave the old checksum in
    // place, yet a changed version or a malformed entry is reported as such; only an edit that is
    // still well formed, like 987655, comes out as a checksum mismatch. The case cut inside a
    // literal ends in "tr", which could still become true, so it is cut short rather than not
    // JSON. The spaces added for the too large case would be valid after a document, and the
    // hundred nested arrays are balanced, so size and depth alone are what get them refused.
    const Case cases[] = {
        {"empty", "", Problem::Truncated},
        {"plain text", "my bakery", Problem::NotJson},
        {"cut in half", good.substr(0, good.size() / 2), Problem::Truncated},
        {"cut inside a literal", replacedOnce(good, "true}", "tr").substr(0, good.find("true}") + 2),
         Problem::Truncated},
        {"text after the document", good + "{}", Problem::NotJson},
        {"a key given twice",
         replacedOnce(good, "{\"level\"", "{\"level\": {\"type\": \"int\", \"value\": 1}, \"level\""),
         Problem::NotJson},
        {"JSON of another kind", "[1, 2, 3]", Problem::NotASave},
        {"another program's file", "{\"format\": \"other\", \"entries\": {}}", Problem::NotASave},
        {"no entries", replacedOnce(good, "\"entries\"", "\"entrees\""), Problem::NotASave},
        {"a future format", replacedOnce(good, "\"formatVersion\": 1", "\"formatVersion\": 2"),
         Problem::FutureVersion},
        {"an old format", replacedOnce(good, "\"formatVersion\": 1", "\"formatVersion\": 0"),
         Problem::WrongVersion},
        {"a version that is no number",
         replacedOnce(good, "\"formatVersion\": 1", "\"formatVersion\": \"1\""), Problem::WrongVersion},
        {"a value changed by hand", replacedOnce(good, "987654", "987655"), Problem::ChecksumMismatch},
        {"no checksum", replacedOnce(good, "\"checksum\"", "\"checksun\""), Problem::ChecksumMismatch},
        {"an int holding text", replacedOnce(good, "\"value\": 987654", "\"value\": \"lots\""),
         Problem::BadEntry},
        {"an int holding a fraction", replacedOnce(good, "\"value\": 987654", "\"value\": 9.5"),
         Problem::BadEntry},
        {"an int past 64 bits", replacedOnce(good, "\"value\": 987654", "\"value\": 99999999999999999999"),
         Problem::BadEntry},
        {"a bool holding a number", replacedOnce(good, "\"value\": true", "\"value\": 1"), Problem::BadEntry},
        {"an unknown type", replacedOnce(good, "\"type\": \"int\"", "\"type\": \"float\""),
         Problem::BadEntry},
        {"a key that is no store key", replacedOnce(good, "\"note\"", "\"no te\""), Problem::BadEntry},
        {"an entry with more than type and value",
         replacedOnce(good, "\"value\": 987654}", "\"value\": 987654, \"extra\": 1}"), Problem::BadEntry},
        {"too large", good + std::string(saveFile::kMaxBytes, ' '), Problem::TooLarge},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), Problem::NotJson},
        {"a string that is not UTF-8", replacedOnce(good, "パン", "\xff\xfe"), Problem::NotJson},
    };
    for (const Case& c : cases) {
        const saveFile::ReadResult read = saveFile::read(c.text);
        // Not fatal, so one run reports every case that fails.
        EXPECT_EQ(read.problem, c.expected)
            << c.name << ": got " << saveFile::problemName(read.problem) << " (" << read.detail << ")";
        EXPECT_FALSE(read.ok() || read.detail.empty()) << c.name << ": a refusal names what is wrong";
    }
}

TEST(SaveFile, AFileTooLargeIsRefusedBeforeItIsRead) {
    testing::ScratchDirectory dir;
    const std::string path = dir.file("huge.json");
    {
        // The inner scope closes the stream, so the file has its full length before it is read.
        std::ofstream out(path, std::ios::binary);
        // Seeking far ahead and writing one byte gives a file of 104,857,601 bytes without writing
        // that much data.
        out.seekp(100 << 20);  // 100 MB, sparse
        out << ' ';
    }
    const saveFile::ReadResult read = saveFile::readFile(path);
    EXPECT_EQ(read.problem, Problem::TooLarge) << read.detail;
    // A file that is not there gets its own reason, different from one with bad contents.
    EXPECT_EQ(saveFile::readFile(dir.file("missing.json")).problem, Problem::Unreadable);
}

TEST(SaveFile, AFileIsWrittenWholeOrNotAtAll) {
    testing::ScratchDirectory dir;
    const std::string path = dir.file("save.json");
    std::string error;
    ASSERT_TRUE(saveFile::writeFileAtomically(path, "first", error)) << error;
    // The second write goes over an existing file, which must be replaced and not refused or
    // appended to.
    ASSERT_TRUE(saveFile::writeFileAtomically(path, "second", error)) << error;
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "second");
    // The name with .partial must not be left behind beside a finished save.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
    // Folders on the way to the file are not created, so this write fails and has to say why.
    EXPECT_FALSE(saveFile::writeFileAtomically(dir.file("no/such/dir/save.json"), "x", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
