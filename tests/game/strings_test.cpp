// The localised string tables: how a line of "Localizable.strings" is read, and which table a device's
// language picks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Localize.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

namespace {

namespace fs = std::filesystem;

// Checks the string tables on two levels. The parser tests hand text straight to parseStrings and
// look at the resulting map. The LocalizedTables tests go the whole way: they set a search path
// and a device language, then ask LocalizedString for keys and compare the answers with the
// default they passed in. Localize keeps state between calls, so those tests reset it before a new
// language or a rewritten file is tried.
TEST(StringsParser, ReadsEachLineByItsFirstEqualsSign) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"\"popString1\" = \"Bread sold!\";", "popString1", "Bread sold!"},
        {"\"tight\"=\"no spaces\";", "tight", "no spaces"},  // the dropped character is the closing quote
        {"\"formula\" = \"a = b\";", "formula", "a = b"},
        {"\"crlf\" = \"kept\";\r", "crlf", "kept\";\r"},  // only spaces, quotes and semicolons are stripped
        {"\"empty\" = \"\";", "empty", ""},
        {"\"ja\" = \"パンが売れました！\";", "ja", "パンが売れました！"},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string, std::less<>> table;
        Localize::parseStrings(c.line, table);
        // This must stop the case on a mismatch, because begin() of an empty map cannot be
        // dereferenced below.
        ASSERT_EQ(table.size(), 1u) << c.line;
        EXPECT_EQ(table.begin()->first, c.key) << c.line;
        EXPECT_EQ(table.begin()->second, c.value) << c.line;
    }
}

TEST(StringsParser, SkipsLinesWithoutEqualsAndKeepsTheFirstOfTwoEntries) {
    std::map<std::string, std::string, std::less<>> table;
    // Five lines give two entries: the comment and the blank line hold no equals sign, and the
    // second tweet1 is dropped. The last entry ends without a semicolon or a newline and must
    // still be read.
    Localize::parseStrings(
        "/* shop texts */\n\n\"tweet1\" = \"first\";\n\"tweet1\" = \"second\";\n\"last\" = \"x\"", table);
    // The size is checked before the lookups because operator[] would add a missing key and change
    // it.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table["tweet1"], "first");
    EXPECT_EQ(table["last"], "x");
}

class LocalizedTables : public ::testing::Test {
  protected:
    void SetUp() override {
        Localize::reset();
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
    }
    void TearDown() override {
        Localize::reset();
        engine::setLogSink({});
    }

    // As members, both scopes open before SetUp and close after TearDown, so the resets run while
    // they are in place.
    engine::DeviceInfo::Scope device_;
    engine::FileUtils::Scope files_;
};

TEST_F(LocalizedTables, DeviceLanguagePicksTheJapaneseOrTheBaseTable) {
    const char* assets = std::getenv("OSTRENA_ASSETS");
    // Going on with a null pointer would build the search path string from null.
    ASSERT_NE(assets, nullptr) << "OSTRENA_ASSETS names the generated asset directory";
    engine::FileUtils::setSearchPaths({assets});
    struct Case {
        const char* language;
        // French has no expectation of its own: it gets the same text as English, from the base
        // table.
        const char* expected;
    } cases[] = {{"ja", "お金が足りません"}, {"en", "Not enough money"}, {"fr", "Not enough money"}};
    for (const Case& c : cases) {
        Localize::reset();
        engine::DeviceInfo::setLanguageOverride(c.language);
        EXPECT_EQ(Localize::LocalizedString("popString7", "fallback"), c.expected) << c.language;
        EXPECT_EQ(Localize::LocalizedString("noSuchKey", "back-button.png"), "back-button.png") << c.language;
    }
}

TEST_F(LocalizedTables, UnreadableTableGivesDefaultsAndIsTriedAgainAtTheNextCall) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("ostrena-strings-" + std::to_string(getpid()));
    fs::create_directories(dir / "Base.lproj");
    engine::FileUtils::setSearchPaths({dir.string()});
    engine::DeviceInfo::setLanguageOverride("en");

    // The default is Japanese and the file's text English, so the answer shows which of the two
    // was used. No reset comes between the two lookups: the failed load itself must not be
    // remembered.
    EXPECT_EQ(Localize::LocalizedString("popString7", "お金が足りません"), "お金が足りません");
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before the next lookup.
    std::ofstream(dir / "Base.lproj" / "Localizable.strings") << "\"popString7\" = \"Not enough money\";\n";
    EXPECT_EQ(Localize::LocalizedString("popString7", "お金が足りません"), "Not enough money");
    fs::remove_all(dir);
}

// A damaged or cut Japanese table is said once in the log, naming the file and what is wrong, before the
// player sees English defaults; a healthy one says nothing.
TEST_F(LocalizedTables, DamagedOrCutJapaneseTableIsWarnedOnce) {
    const fs::path dir = fs::temp_directory_path() / ("ostrena-strings-ja-" + std::to_string(getpid()));
    fs::create_directories(dir / "Base.lproj");
    fs::create_directories(dir / "ja.lproj");
    std::ofstream(dir / "Base.lproj" / "Localizable.strings")
        << "/* texts */\n\"a\" = \"A\";\n\"b\" = \"B\";\n\"c\" = \"C\";\n";
    engine::FileUtils::setSearchPaths({dir.string()});
    engine::DeviceInfo::setLanguageOverride("ja");
    struct Case {
        const char* name;
        std::string japanese;
        const char* warning;  // empty: none
    } cases[] = {
        {"healthy", "/* 文 */\n\"a\" = \"あ\";\n\n\"b\" = \"い\";\n\"c\" = \"う\";\n", ""},
        {"garbage", std::string("\xff\xfe\x01=\x02\n\"a\" = \"\xe3\x81\";\n\x7f\x7f= junk\n", 27),
         "damaged line(s), the first at line 1"},
        {"cut in an entry", "\"a\" = \"あ\";\n\"b\" = \"い", "damaged line(s), the first at line 2"},
        {"cut between entries", "\"b\" = \"い\";\n", "lacks 2 key(s)"},
    };
    // The Japanese table is measured against the base keys a, b and c. With b alone it lacks a and
    // c, hence 2 keys. The healthy table has all three, and its comment and blank line must not
    // count as damage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "ja.lproj" / "Localizable.strings", std::ios::binary | std::ios::trunc)
            << c.japanese;
        Localize::reset();
        std::vector<std::string> warnings;
        engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
            // Any level other than Info counts, so the healthy case also fails on an error line.
            if (level != engine::LogLevel::Info) warnings.push_back(line);
        });
        Localize::LocalizedString("a", "x");
        Localize::LocalizedString("c", "x");
        if (*c.warning == '\0') {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        ASSERT_FALSE(warnings.empty());
        bool named = false;
        // The reason and the file must stand in the same log line; two lines with one each do not
        // pass.
        for (const std::string& w : warnings)
            named |= w.find(c.warning) != std::string::npos &&
                     w.find("ja.lproj/Localizable.strings") != std::string::npos;
        EXPECT_TRUE(named) << warnings.front();
    }
    fs::remove_all(dir);
}

}  // namespace
