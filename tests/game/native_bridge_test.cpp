// The native services as a headless run and the desktop see them: what a script's dump-calls prints, and
// which addresses the desktop is willing to hand to a browser or helper program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "NativeCodeController.h"
#include "NativeDesktopBackend.h"
#include "NativeHeadlessBackend.h"
#include "SaveData.h"
#include "engine/core/Log.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"

using NativeExt::NativeCall;
using NativeExt::NativeCodeController;
using NativeExt::NativeDesktopBackend;
using NativeExt::NativeHeadlessBackend;

namespace {

// The back end and the record of calls are both static state shared by the whole test program, so
// this fixture resets them on both sides of a test. Tests reach the back end only through
// NativeCodeController, the way the game does.
class HeadlessBridge : public ::testing::Test {
  protected:
    void SetUp() override {
        // The record belongs to the class, not to a back end object, so installing a new back end
        // alone would leave calls from an earlier test in it.
        NativeHeadlessBackend::clearRecordedCalls();
        NativeCodeController::setBackend(std::make_unique<NativeHeadlessBackend>());
    }
    void TearDown() override {
        NativeCodeController::setBackend(nullptr);
        NativeHeadlessBackend::clearRecordedCalls();
    }
};

// Captures the log for the life of the object.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink holds a pointer to this object, so a capture must stay where it was built. Its
        // destructor puts an empty sink in place, not the one that was set before.
        engine::setLogSink([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    // Matches a part of a single line; text that runs across two logged lines is not found.
    bool contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(HeadlessBridge, EveryOperation_RecordedInOrderWithItsArguments) {
    NativeCodeController::initAst();
    NativeCodeController::showAstIcon();
    NativeCodeController::hideAst();
    NativeCodeController::showWallAd();
    NativeCodeController::showWallAd2();
    NativeCodeController::showInternet("https://example.com/ostrena");
    NativeCodeController::openTweetDialog("焼きたて🍞", "/data/screenshot.jpg");
    NativeCodeController::showReviewPage();
    NativeCodeController::controlAdfuriIcon(0);
    NativeCodeController::controlAdfuriIcon2(1);
    NativeCodeController::controlAdfuriIcon2(1);  // already hidden: still passed on, nothing is tracked
    NativeCodeController::controlAdfuriIcon3(0);

    // The comparison covers order, count and arguments together, so the doubled controlAdfuriIcon2
    // call must show up as two entries.
    const std::vector<NativeCall> expected = {
        {"initAst", {}},
        {"showAstIcon", {}},
        {"hideAst", {}},
        {"showWallAd", {}},
        {"showWallAd2", {}},
        {"showInternet", {std::string("https://example.com/ostrena")}},
        {"openTweetDialog", {std::string("焼きたて🍞"), std::string("/data/screenshot.jpg")}},
        {"showReviewPage", {}},
        {"controlAdfuriIcon", {0}},
        {"controlAdfuriIcon2", {1}},
        {"controlAdfuriIcon2", {1}},
        {"controlAdfuriIcon3", {0}},
    };
    EXPECT_EQ(NativeHeadlessBackend::recordedCalls(), expected);
}

TEST_F(HeadlessBridge, RecordJson_TextsQuotedFlagsAsNumbers) {
    EXPECT_EQ(NativeHeadlessBackend::recordedCallsJson(), "[]");

    // The quotes and the line break must be escaped in the JSON, while the Japanese text passes
    // through as it is. In the expected literal, \\\" is a backslash and a quote in the output.
    NativeCodeController::openTweetDialog("say \"パン\"\nnow", "/tmp/screenshot.jpg");
    NativeCodeController::controlAdfuriIcon3(1);
    NativeCodeController::hideAst();
    EXPECT_EQ(
        NativeHeadlessBackend::recordedCallsJson(),
        "[{\"op\": \"openTweetDialog\", \"args\": [\"say \\\"パン\\\"\\nnow\", \"/tmp/screenshot.jpg\"]}, "
        "{\"op\": \"controlAdfuriIcon3\", \"args\": [1]}, "
        "{\"op\": \"hideAst\", \"args\": []}]");

    NativeHeadlessBackend::clearRecordedCalls();
    EXPECT_EQ(NativeHeadlessBackend::recordedCallsJson(), "[]");
}

TEST_F(HeadlessBridge, NullTexts_ArriveEmptyAndRecordOutlivesBackend) {
    NativeCodeController::openTweetDialog(nullptr, nullptr);
    NativeCodeController::showInternet(nullptr);
    // Only the back end goes; the two calls it recorded must still be readable below.
    NativeCodeController::setBackend(nullptr);
    LogCapture log;
    NativeCodeController::showReviewPage();  // no back end: dropped and logged, no crash

    const std::vector<NativeCall> expected = {
        {"openTweetDialog", {std::string(), std::string()}},
        {"showInternet", {std::string()}},
    };
    // showReviewPage is absent from the expected list, which proves the dropped call was not
    // recorded either.
    EXPECT_EQ(NativeHeadlessBackend::recordedCalls(), expected);
    EXPECT_TRUE(log.contains("showReviewPage dropped"));
}

TEST(HeadlessScript, DumpCalls_ShowsTheLaunchesAndTheEndOfTheOpening) {
    // An empty callback keeps the session's log lines out of the test output.
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    NativeHeadlessBackend::clearRecordedCalls();
    shell::HeadlessSession::Options options;
    options.hooks = shell::gameHooks(true);
    shell::HeadlessSession session(options);
    ASSERT_TRUE(session.launch());

    // A returning player, so the floor plays its door opening by itself.
    std::istringstream script(std::string("set-store ") + SaveData::kTutorial1 +
                              " bool true\nrelaunch\nwait 4\ndump-calls\n");
    std::ostringstream out;
    std::string error;
    // The script runs in order: the stored flag must be set before relaunch reads it, and the wait
    // gives the opening time to end before the calls are dumped. The first initAst comes from
    // launch() above and the second from relaunch, so the record carries on across a relaunch.
    ASSERT_EQ(session.runScript(script, out, error), 0) << error;
    engine::setLogSink({});

    // Each launch readies the Ast network; the end of the opening hides its icons.
    EXPECT_EQ(out.str(),
              "[{\"op\": \"initAst\", \"args\": []}, {\"op\": \"initAst\", \"args\": []}, "
              "{\"op\": \"hideAst\", \"args\": []}]\n");
}

TEST(DesktopWebAddress, OnlyHttpAndHttpsWithAHostOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://www.facebook.com/ostrena", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a?b=c#d", true},
        {"https://example.com:8080/path?q=%E3%83%91%E3%83%B3", true},
        {"https://example.com?x=1", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"httpx://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nfile:///etc/passwd", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativeDesktopBackend::isWebAddress(c.url), c.opens) << "address: \"" << c.url << "\"";
}

// Stand-in helper programs on PATH that write down their arguments and input, one per line, so the test
// can see exactly what a browser, viewer or clipboard tool would have received.
class DesktopHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the object's address keep the folders of test programs running side
        // by side apart.
        dir_ = std::filesystem::temp_directory_path() / ("ostrena-helpers-" + std::to_string(getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        writeHelper("xdg-open", "");
        writeHelper("xclip", "/bin/cat > \"$0.in\"\n");
        const char* path = std::getenv("PATH");
        // Copied at once, because the pointer from getenv may no longer be valid after the setenv
        // below.
        savedPath_ = path ? path : "";
        // Replaces PATH instead of adding to it, so a real browser or clipboard tool on the
        // machine can't be found by name.
        setenv("PATH", dir_.c_str(), 1);
        if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) savedWayland_ = wayland;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* value = std::getenv(name)) savedHome_.emplace_back(name, value);
        unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        if (!savedWayland_.empty()) setenv("WAYLAND_DISPLAY", savedWayland_.c_str(), 1);
        // Cleared first because a test may have set it when it was unset before; the loop below
        // brings back only values that existed.
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : savedHome_) setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }

    // Writes a shell script that runs the extra commands, then lists its arguments one per line.
    // The list is built under a temporary name and renamed, so a waiting test never sees a
    // half-written .args file. $0 is the script's own path, which puts the output beside it in
    // dir_.
    void writeHelper(const std::string& name, const std::string& extra) {
        std::filesystem::path file = dir_ / name;
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully written before anything can start it.
        std::ofstream(file) << "#!/bin/sh\n"
                            << extra << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                            << "/bin/mv \"$0.args.tmp\" \"$0.args\"\n";
        chmod(file.c_str(), 0755);
    }

    // What the helper wrote, once it has run; empty when it never ran.
    std::string waitFor(const std::string& file) {
        std::filesystem::path path = dir_ / file;
        // Helpers run as separate processes, so their output has to be polled for: 500 tries of 20
        // ms, about ten seconds at most.
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::string savedPath_, savedWayland_;
    std::vector<std::pair<std::string, std::string>> savedHome_;
};

TEST_F(DesktopHelpers, ShellCharactersInAnAddressStayOneArgument) {
    NativeDesktopBackend backend;
    // If a shell ever read this address, the semicolon would end the command and touch would
    // create a file named pwned in the working directory.
    const std::string url = "https://example.com/?a=1;touch${IFS}pwned&b=$(id)`id`";
    backend.showInternet(url.c_str());
    // A single line equal to the whole address means it arrived as one argument with nothing
    // expanded.
    EXPECT_EQ(waitFor("xdg-open.args"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopHelpers, RefusedAddress_NoProgramStartsAndTheRefusalIsLogged) {
    NativeDesktopBackend backend;
    LogCapture log;
    backend.showInternet("file:///etc/passwd");
    // Also gives the test a file to wait for, as a refusal alone leaves nothing behind.
    backend.showReviewPage();  // the review page is an https address, so this one opens
    EXPECT_EQ(waitFor("xdg-open.args"), std::string(NativeDesktopBackend::kReviewPageUrl) + "\n");
    EXPECT_TRUE(log.contains("refused to open \"file:///etc/passwd\""));
}

TEST_F(DesktopHelpers, Share_TextToClipboardOnStdinPictureKeptAndNoViewerOpens) {
    std::filesystem::path picture = dir_ / "screenshot.jpg";
    std::ofstream(picture) << "jpeg";
    // Both point into dir_, so the picture lands in the test's own folder and not in the user's.
    // No user directories file exists there, which selects the plain Pictures folder.
    setenv("HOME", (dir_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    NativeDesktopBackend backend;
    const std::string text = "焼きたてパン🍞 $(id) \"quoted\"\nsecond line";
    backend.openTweetDialog(text.c_str(), picture.c_str());
    EXPECT_EQ(waitFor("xclip.args"), "-selection\nclipboard\n");
    EXPECT_EQ(waitFor("xclip.in"), text);
    int kept = 0;
    // Counts only .jpg files, since the shared text is kept next to the picture as a .txt.
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "home" / "Pictures"))
        kept += entry.path().extension() == ".jpg";
    EXPECT_EQ(kept, 1);
    // Something that must not happen can't be waited for, so a viewer gets a short time to appear
    // before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "xdg-open.args")) << "the picture opened in a viewer";
}

TEST_F(DesktopHelpers, PicturesFolder_FromTheUserDirectoriesFileElsePictures) {
    struct Case {
        const char* dirsFile;  // null: no file
        std::string expected;  // "~" stands for the home folder
    };
    // A value counts only when it is quoted and gives an absolute path; otherwise Pictures in the
    // home folder is used. $HOME is expanded and backslash escapes are undone, so \"Shots\" \$x in
    // the file becomes "Shots" $x in the path, with that last dollar left alone.
    const Case cases[] = {
        {nullptr, "~/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "~/Bilder"},
        {"# written by "
         "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/photos\"\n",
         "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\" \\$x\"\n", "~/My \"Shots\" $x"},
        {"XDG_PICTURES_DIR=\"$HOME/写真\"\n", "~/写真"},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", "~/Pictures"},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", "~/Pictures"},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", "~/Pictures"},
    };
    const std::string home = (dir_ / "home").string();
    setenv("HOME", home.c_str(), 1);
    // Runs every case twice: with the file in XDG_CONFIG_HOME, then with that variable unset and
    // the file in .config under the home folder.
    for (const char* config : {"xdg", "dot-config"}) {
        const std::filesystem::path folder =
            config == std::string("xdg") ? dir_ / "config" : dir_ / "home/.config";
        if (config == std::string("xdg"))
            setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::create_directories(folder);
        for (const Case& c : cases) {
            // Without this, the case with no file would read one left by an earlier case.
            std::filesystem::remove(folder / "user-dirs.dirs");
            if (c.dirsFile) std::ofstream(folder / "user-dirs.dirs") << c.dirsFile;
            // For "~/Bilder", substr(1) drops the tilde and leaves "/Bilder" to follow the home
            // path.
            const std::string expected =
                c.expected.starts_with("~") ? home + c.expected.substr(1) : c.expected;
            EXPECT_EQ(NativeDesktopBackend::picturesFolder(), expected)
                << config << ": " << (c.dirsFile ? c.dirsFile : "no file");
        }
    }
}

TEST_F(DesktopHelpers, SavePicture_SharesInOneSecondNeverOverwriteEachOther) {
    std::filesystem::path picture = dir_ / "screenshot.jpg";
    // Neither level exists yet; savePicture has to create both.
    const std::filesystem::path folder = dir_ / "made" / "on demand";
    std::vector<std::string> saved;
    // All three shares pass the same time, so their names would clash without the number added at
    // the end. The source picture is rewritten each round, which lets the contents show which
    // share a saved file came from.
    for (const char* bytes : {"first", "second", "third"}) {
        std::ofstream(picture, std::ios::trunc) << bytes;
        saved.push_back(
            NativeDesktopBackend::savePicture(picture, std::string("text ") + bytes, folder, 1'767'225'600));
    }
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_TRUE(saved[0].ends_with(".jpg"));
    EXPECT_TRUE(saved[1].ends_with("-2.jpg")) << saved[1];
    EXPECT_TRUE(saved[2].ends_with("-3.jpg")) << saved[2];
    auto contents = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(contents(saved[0]), "first");
    EXPECT_EQ(contents(saved[2]), "third");
    // The text file carries the same number as its picture: the one ending in -2.jpg has its text
    // in -2.txt.
    EXPECT_EQ(contents(std::filesystem::path(saved[1]).replace_extension(".txt")), "text second");

    // A folder that cannot be made: logged, nothing saved.
    std::ofstream(dir_ / "a file") << "";
    LogCapture log;
    // The parent is an ordinary file, so making the folder fails whatever rights the test runs
    // with. The empty string is how savePicture reports failure.
    EXPECT_EQ(NativeDesktopBackend::savePicture(picture, "text", dir_ / "a file" / "below", 0), "");
    EXPECT_TRUE(log.contains("cannot make the pictures folder"));
}

TEST_F(DesktopHelpers, MissingHelpersAndPicture_LoggedNotFatal) {
    // With PATH limited to dir_, this leaves no clipboard tool to be found at all.
    std::filesystem::remove(dir_ / "xclip");
    NativeDesktopBackend backend;
    LogCapture log;
    backend.openTweetDialog("text", (dir_ / "no-such.jpg").c_str());
    // Both messages must come from the one call, so a missing clipboard tool doesn't stop the
    // picture from being handled.
    EXPECT_TRUE(log.contains("no clipboard tool")) << "log did not say the clipboard tool is missing";
    EXPECT_TRUE(log.contains("is not a file")) << "log did not say the picture is missing";
    EXPECT_FALSE(NativeDesktopBackend::launchProgram({"no-such-program-for-ostrena"}));
}

TEST(DesktopAds, EachKindOfAdCallIsLoggedOnceHoweverOftenItComes) {
    NativeDesktopBackend backend;
    LogCapture log;
    // Each round makes 11 calls, five single ones and three for each of the two flags, so 33 calls
    // must leave just 8 lines. Showing and hiding the same icon count as one kind.
    for (int round = 0; round < 3; ++round) {
        backend.initAst();
        backend.showAstIcon();
        backend.hideAst();
        backend.showWallAd();
        backend.showWallAd2();
        for (int flag : {NativeCodeController::kShowAds, NativeCodeController::kHideAds}) {
            backend.controlAdfuriIcon(flag);
            backend.controlAdfuriIcon2(flag);
            backend.controlAdfuriIcon3(flag);
        }
    }
    const std::vector<std::string> kinds = {
        "initAst",           "showAstIcon",        "hideAst",           "showWallAd", "showWallAd2",
        "controlAdfuriIcon", "controlAdfuriIcon2", "controlAdfuriIcon3"};
    // Stops the test on a mismatch, because the loop below indexes lines by position in kinds.
    ASSERT_EQ(log.lines.size(), kinds.size()) << "one line for each kind, not one for each call";
    // Lines come in the order of each kind's first call, and a find result of 0 means the line
    // starts with the text.
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(log.lines[i].find("desktop services: " + kinds[i] + ": no ads"), 0u) << log.lines[i];
}
