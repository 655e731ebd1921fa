/*
 * These tests write small files into a scratch directory and check how FileUtils finds and reads
 * them. They cover the order of the search paths, what a lookup returns and logs for a missing
 * file, and files that are still on their way or being decoded. The search paths, checks and
 * writable path are set through static calls, so each test sets up what it needs before asking.
 * Log lines are counted through a LogCapture created before the calls it watches.
 */
#include "engine/assets/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"

namespace engine {
namespace {

// Each test searches its own scratch directory, with paths of its own that end with it.
class FileUtilsTest : public ::testing::Test {
  protected:
    // Relative search paths such as iPhone are looked up below this root. The members are
    // constructed before SetUp runs, so the directory's path is already known.
    void SetUp() override { FileUtils::setResourceRoot(dir_.path()); }

    FileUtils::Scope files_;
    testing::ScratchDirectory dir_;
};

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
    dir_.write("iPhone/bread.png", "iphone");
    dir_.write("ja.lproj/Localizable.strings", "ja");
    dir_.write("Base.lproj/Localizable.strings", "base");
    testing::ScratchDirectory elsewhere;
    elsewhere.write("only-here.txt", "x");

    // Localizable.strings exists in both lproj folders, but only Base.lproj is searched at this
    // point, so its copy is found.
    FileUtils::setSearchPaths({"iPhone", "Base.lproj", elsewhere.path()});
    EXPECT_EQ(FileUtils::fullPathForFilename("bread.png"), dir_.path() + "/iPhone/bread.png");
    EXPECT_EQ(FileUtils::fullPathForFilename("Localizable.strings"),
              dir_.path() + "/Base.lproj/Localizable.strings");
    EXPECT_EQ(FileUtils::fullPathForFilename("only-here.txt"), elsewhere.path() + "/only-here.txt")
        << "an absolute search path is used as it is";

    FileUtils::addSearchPath("ja.lproj", true);
    EXPECT_EQ(FileUtils::fullPathForFilename("Localizable.strings"),
              dir_.path() + "/ja.lproj/Localizable.strings")
        << "a path added in front is searched first";
    // The list holds the three paths set above plus ja.lproj, so it stays at 4 when ja.lproj is
    // added a second time, now without the flag for the front.
    FileUtils::addSearchPath("ja.lproj");
    EXPECT_EQ(FileUtils::searchPaths().size(), 4u) << "a path already present is kept once";

    const std::string absolute = dir_.path() + "/iPhone/bread.png";
    EXPECT_EQ(FileUtils::fullPathForFilename(absolute), absolute);
}

TEST_F(FileUtilsTest, AMissingFileGivesAnEmptyPathAndOneLogLine) {
    FileUtils::setSearchPaths({"iPhone"});
    // The log remembers names for the whole process, so each run asks for names of its own.
    const std::string unique = std::filesystem::path(dir_.path()).filename().string();
    // The two names differ so that the log lines of fullPathForFilename and isFileExist can be
    // counted apart.
    const std::string missing = "missing-" + unique + ".png";
    const std::string asked = "asked-" + unique + ".png";
    testing::LogCapture log;
    EXPECT_EQ(FileUtils::fullPathForFilename(missing), "");
    // The second, identical lookup shows that a name is logged once, not once per call.
    EXPECT_EQ(FileUtils::fullPathForFilename(missing), "");
    EXPECT_FALSE(FileUtils::isFileExist(asked));
    EXPECT_EQ(log.countContaining(missing), 1) << log.all();
    EXPECT_EQ(log.countContaining(asked), 0) << "isFileExist only asks; it should not log";

    // The name has already failed two lookups, so this fails if a miss were remembered for good.
    dir_.write("iPhone/" + missing, "late");
    EXPECT_TRUE(FileUtils::isFileExist(missing)) << "a file that appears later is found";
    dir_.write("iPhone/folder/inner.png", "x");
    EXPECT_FALSE(FileUtils::isFileExist("folder")) << "a directory is not a file";
}

TEST_F(FileUtilsTest, AFileOnItsWayIsArrivingNotMissingUntilItIsThere) {
    FileUtils::setSearchPaths({"iPhone"});
    const std::string unique = std::filesystem::path(dir_.path()).filename().string();
    const std::string coming = "coming-" + unique + ".png";
    const std::string expected = dir_.path() + "/iPhone/" + coming;
    EXPECT_FALSE(FileUtils::isArriving(coming))
        << "with no arrival check (the desktop) nothing is on its way";

    std::vector<std::string> asked;
    // The check receives full paths and says yes to one only. It notes each path it is asked
    // about, so the test can later tell whether it was consulted at all.
    FileUtils::setArrivalCheck([&](const std::string& path) {
        asked.push_back(path);
        return path == expected;
    });
    testing::LogCapture log;
    EXPECT_TRUE(FileUtils::isArriving(coming));
    EXPECT_TRUE(FileUtils::isArriving(expected)) << "by its full path too";
    // Arriving does not mean usable: the lookup still returns an empty path, and only the log line
    // is held back.
    EXPECT_EQ(FileUtils::fullPathForFilename(coming), "");
    EXPECT_EQ(log.countContaining(coming), 0) << "a file on its way is not reported missing: " << log.all();
    EXPECT_FALSE(FileUtils::isArriving("never-" + unique + ".png"));

    dir_.write("iPhone/" + coming, "here");
    // Cleared once, so both later checks that asked is empty cover all calls from here on.
    asked.clear();
    EXPECT_FALSE(FileUtils::isArriving(coming)) << "a file that is there is no longer arriving";
    EXPECT_TRUE(asked.empty()) << "and the page is not asked about it";
    EXPECT_EQ(FileUtils::fullPathForFilename(coming), expected);

    // There but still being decoded by the page's browser: on its way until the decoder is done with it.
    bool decoding = true;
    // The lambda holds decoding by reference, so changing the variable changes its answer without
    // installing it again.
    FileUtils::setUnfinishedCheck([&](const std::string& path) { return decoding && path == expected; });
    EXPECT_TRUE(FileUtils::isArriving(coming));
    EXPECT_TRUE(FileUtils::isArriving(expected));
    EXPECT_TRUE(asked.empty()) << "a file that is there is never the page's to fetch";
    decoding = false;
    EXPECT_FALSE(FileUtils::isArriving(coming));
    EXPECT_EQ(log.countContaining(coming), 0) << log.all();
    // Removed before the test ends, because the lambda refers to local variables that end with it.
    FileUtils::setUnfinishedCheck(nullptr);
}

TEST_F(FileUtilsTest, ReadsTextAndBytesWhole) {
    // The length 8 is passed because a string built from the literal alone would stop at the zero
    // byte. The zero, the line ending and the bytes above 0x7F would each reveal a read that stops
    // early or translates text.
    const std::string bytes("\x89PNG\0\r\n\xff", 8);
    const std::string path = dir_.write("raw.bin", bytes);
    const auto text = FileUtils::readText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, bytes);
    const auto data = FileUtils::readBytes(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    testing::LogCapture log;
    // An absent file gives an empty result, not an empty text, and one log line with its full
    // path.
    EXPECT_FALSE(FileUtils::readText(dir_.file("absent.txt")));
    EXPECT_EQ(log.countContaining(dir_.file("absent.txt")), 1) << log.all();
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
    // Neither directory level exists yet, and the path is given without a final slash. The getter
    // returns it with one, so a file name can be appended directly.
    FileUtils::setWritablePath(dir_.file("data/ostrena"));
    EXPECT_EQ(FileUtils::writablePath(), dir_.file("data/ostrena/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("data/ostrena")));
}

}  // namespace
}  // namespace engine
