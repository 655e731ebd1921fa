// The log file: it keeps the run before as .1 (replacing the one before that), stops growing at its cap
// with one line that says so, and a file that cannot be made is refused with the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace {

// A file that cannot be opened reads as an empty string, so the searches below then fail instead
// of crashing.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart. Tests within one process
        // share the folder, so TearDown has to empty it.
        dir_ = std::filesystem::temp_directory_path() / ("ostrena-log-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        // Keeps the messages out of the test output. The file still gets its lines with this sink
        // in place.
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
    }
    void TearDown() override {
        // Closes the file before its folder is removed. Most tests have no file open by now, so
        // stopping twice must do no harm.
        engine::stopLogFile();
        engine::setLogSink({});
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// After three starts the third run is in the file, the second in .1, and the first is gone.
TEST_F(LogFileTest, EachStartKeepsOnlyTheRunBefore) {
    const std::string path = (dir_ / "ostrena.log").string();
    std::string error;
    for (const char* run : {"first", "second", "third"}) {
        // Starts again without stopping first, so a start also has to finish with the file already
        // open.
        ASSERT_TRUE(engine::startLogFile(path, 1 << 20, error)) << error;
        engine::logInfo(std::string(run) + " run");
    }
    engine::stopLogFile();
    EXPECT_NE(contents(path).find("info: third run"), std::string::npos) << contents(path);
    EXPECT_NE(contents(path + ".1").find("info: second run"), std::string::npos) << contents(path + ".1");
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

TEST_F(LogFileTest, AFullFileSaysSoOnceAndGrowsNoMore) {
    const std::string path = (dir_ / "ostrena.log").string();
    constexpr size_t kCap = 400;
    std::string error;
    ASSERT_TRUE(engine::startLogFile(path, kCap, error)) << error;
    // Each line is at least 30 bytes, so a hundred of them come to over 3000, far past the cap of
    // 400.
    for (int i = 0; i < 100; ++i) engine::logWarning("picture " + std::to_string(i) + " is damaged");
    engine::stopLogFile();
    const std::string text = contents(path);
    const std::string fullLine = "the log file is full; later lines go to standard error only\n";
    ASSERT_GE(text.size(), fullLine.size());
    EXPECT_EQ(text.substr(text.size() - fullLine.size()), fullLine);
    // A search from the front that finds the line at the very end proves there is no earlier copy.
    EXPECT_EQ(text.find(fullLine), text.size() - fullLine.size()) << "said once";
    // The closing line may run over the cap, but by no more than its own length.
    EXPECT_LE(text.size(), kCap + fullLine.size());
    EXPECT_NE(text.find("warning: picture 0 is damaged"), std::string::npos);
}

// The log's own folder is not created on demand, which makes a path inside an absent one a sure
// failure.
TEST_F(LogFileTest, AFileThatCannotBeMadeIsRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(engine::startLogFile((dir_ / "no-such-folder" / "ostrena.log").string(), 1000, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    engine::logInfo("goes to standard error only");  // no file open: nothing breaks
}

}  // namespace
