// The floor's share button and the shopkeeper's phone on a real floor: the share text, the screenshot
// handed to the share dialog, taps during the flourish, the button's place, the phone scene, and the
// desktop's share into the pictures folder.
#include "floor_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "AppLinks.h"
#include "GameApp.h"
#include "NativeCodeController.h"
#include "NativeDesktopBackend.h"
#include "NativeHeadlessBackend.h"
#include "PopupWindow.h"
#include "ShareButton.h"
#include "engine/input/MenuItem.h"

namespace {

using NativeExt::NativeCall;
using NativeExt::NativeHeadlessBackend;

// Taps the share controls on a running floor and follows each share to where it ends.
// ShareScenario starts the player afresh and empties the headless backend's list of calls, so a
// test finds only its own shares there, each with its text and picture path. DesktopShare puts the
// desktop backend in place instead and points HOME and PATH into the session's data folder, so its
// results are read from files. The remaining tests read positions, actions and opacity straight
// from the floor's nodes. This tail is what the share texts are checked against.
const std::string kShareTail = std::string(" [iOS]:") + AppLinks::kIosStorePage +
                               " [Android]:" + AppLinks::kAndroidStorePage + " #オストレナ";

// The size test comes first because the subtraction is unsigned: with a tail longer than the text
// it would wrap round to a huge position.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Width and height from a JPEG's start-of-frame segment, or (0, 0).
std::pair<int, int> jpegSize(const std::vector<unsigned char>& bytes) {
    // The first two bytes are the start-of-image marker, which has no length, so the segments
    // begin at 2.
    size_t i = 2;
    // The furthest byte read below is i + 8, so the bound keeps every read inside the data. A byte
    // other than 0xFF where a marker should stand also ends the walk, and the result is (0, 0).
    while (i + 9 < bytes.size() && bytes[i] == 0xFF) {
        const unsigned char marker = bytes[i + 1];
        const size_t length = static_cast<size_t>(bytes[i + 2] << 8 | bytes[i + 3]);
        // A frame header holds the height before the width, so the pair is built from the later
        // bytes first. Bytes 0x02 0x80 give 2 * 256 + 128 = 640 for the width, and 0x04 0x70 give
        // 1136 for the height.
        if (marker >= 0xC0 && marker <= 0xC3)
            return {bytes[i + 7] << 8 | bytes[i + 8], bytes[i + 5] << 8 | bytes[i + 6]};
        // The length counts its own two bytes but not the two of the marker. A segment at 2 with
        // length 16 therefore puts the next one at 2 + 2 + 16 = 20.
        i += 2 + length;
    }
    return {0, 0};
}

class ShareScenario : public FloorScenario {
  protected:
    void SetUp() override {
        FloorScenario::SetUp();
        relaunchPlayer();
        // Cleared last, so that calls made during the launch and the relaunch are not counted as a
        // test's own.
        NativeHeadlessBackend::clearRecordedCalls();
    }
    engine::Node* buttonMenu() const { return floor()->getChildByTag(NewMainLayer::kButtonMenuTag); }
    engine::Node* shareItem() const { return buttonMenu()->getChildByTag(NewMainLayer::kShareItemTag); }
    engine::MenuItemSprite* phoneItem() const {
        return buttonMenu()->childByTag<engine::MenuItemSprite>(NewMainLayer::kPhoneItemTag);
    }
    static std::vector<NativeCall> shares() {
        std::vector<NativeCall> found;
        // Other native calls are passed over. In the ones kept, args[0] is the text and args[1]
        // the path of the picture.
        for (const NativeCall& call : NativeHeadlessBackend::recordedCalls())
            if (call.op == "openTweetDialog") found.push_back(call);
        return found;
    }
    // The button at a fraction of the window; highest, where it may rest lower to keep clear of banners.
    void expectButtonAt(engine::Vec2 fraction, float highest = 0) const {
        const engine::Size win = engine::Director::instance().winSize();
        engine::Node* background = floor()->getChildByTag(NewMainLayer::kShareBackgroundTag);
        ASSERT_NE(background, nullptr);
        EXPECT_FLOAT_EQ(background->position().x, fraction.x * win.width);
        // Zero means no upper limit. Otherwise the lower of the two heights is expected, y growing
        // upwards.
        if (highest == 0)
            EXPECT_FLOAT_EQ(background->position().y, fraction.y * win.height);
        else
            EXPECT_FLOAT_EQ(background->position().y, std::min(fraction.y * win.height, highest));
        // The tappable item stands 10 to the right of its background. In a window 640 wide, a
        // fraction of 0.92 puts the background at 588.8 and the item at 598.8.
        EXPECT_FLOAT_EQ(shareItem()->position().x, fraction.x * win.width + 10);
        EXPECT_FLOAT_EQ(shareItem()->position().y, background->position().y);
    }
};

class ClassicShare : public ShareScenario {
  protected:
    // Set in the constructor, which runs before SetUp(), so the floor is already launched with it.
    ClassicShare() { classic_ = true; }
};

TEST_F(ShareScenario, EveryShareLineEndsWithBothStoreLinksAndTheHashtag) {
    // Equal lines collapse into one entry, so the final size shows whether any two keys share a
    // line.
    std::set<std::string> lines;
    for (int n = 1; n <= ShareButton::kTweetCount; ++n) {
        SCOPED_TRACE("tweet" + std::to_string(n));
        const std::string text = ShareButton::tweetText(n);
        ASSERT_TRUE(endsWith(text, kShareTail)) << text;
        // The ASSERT above guarantees that the text is at least as long as the tail, so this
        // length cannot wrap below zero.
        const std::string line = text.substr(0, text.size() - kShareTail.size());
        EXPECT_TRUE(endsWith(line, "[Ostrena]")) << "the localised line comes whole: " << line;
        lines.insert(line);
    }
    EXPECT_EQ(lines.size(), 9u) << "each key has its own line";
}

TEST_F(ShareScenario, SaleAndLevelUpBannersLeaveTheShareButtonInSight) {
    // At the upper right of a tall screen, under the two banner rows a sale and a level-up slide into.
    expectButtonAt({0.92f, 0.86f}, PopupWindow::rowBottom(2) - 8 - 45);
    for (int type : {PopupWindow::kBreadSold, PopupWindow::kLevelUp}) {
        engine::Ptr<PopupWindow> popup = PopupWindow::create();
        popup->setPopUpWindowtype(type, 10, 10, 0);
        floor()->addChild(popup, NewMainLayer::kPopupZOrder);
    }
    // Gives both banners time to slide in, so that their resting boxes are compared and not their
    // starting ones.
    session_->wait(0.5);
    const engine::Rect button = floor()->getChildByTag(NewMainLayer::kShareBackgroundTag)->worldBoundingBox();
    // Counted because the loops would pass without a single check if no banner were found.
    int banners = 0;
    for (const auto& child : floor()->children())
        if (auto* popup = dynamic_cast<PopupWindow*>(child.get()))
            for (const auto& banner : popup->children()) {
                ++banners;
                EXPECT_FALSE(banner->worldBoundingBox().intersects(button));
            }
    EXPECT_EQ(banners, 2);
}

TEST_F(ShareScenario, ShareButtonPhotographsTheFloorAndOpensTheShareDialogOnce) {
    ASSERT_NE(shareItem()->getActionByTag(ShareButton::kPulseActionTag), nullptr) << "the idle pulse";

    tapNode(shareItem());
    // The pulse stops with the tap and comes back when the flourish ends, so its presence tells
    // whether the button is idle.
    EXPECT_EQ(shareItem()->getActionByTag(ShareButton::kPulseActionTag), nullptr);
    session_->wait(0.3);
    // This second tap lands 0.3 s into the flourish and must be ignored.
    tapNode(shareItem());
    session_->wait(0.5);

    const std::vector<NativeCall> calls = shares();
    ASSERT_EQ(calls.size(), 1u) << "a tap during the flourish shares nothing more";
    const std::string text = std::get<std::string>(calls[0].args[0]);
    const std::string path = std::get<std::string>(calls[0].args[1]);
    EXPECT_TRUE(endsWith(text, kShareTail)) << text;
    EXPECT_EQ(path, GameApp::screenShotPath());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(path.rfind(session_->dataDir(), 0), 0u) << "in the writable directory: " << path;
    EXPECT_TRUE(endsWith(path, "/screenshot.jpg"));
    EXPECT_NE(session_->dumpCalls().find("screenshot.jpg"), std::string::npos);

    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    // Ends the test before the reads from the back, where size() - 2 would wrap on an empty file.
    ASSERT_GT(bytes.size(), 4u);
    // FF D8 opens a JPEG and FF D9 closes it, so the four bytes together show that the file was
    // written to its end.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
    EXPECT_EQ(jpegSize(bytes), std::make_pair(640, 1136)) << "the whole window";
    // A picture of the furnished floor, not of an empty or single-coloured screen.
    EXPECT_GT(bytes.size(), 40'000u);

    // About 1.3 s have now passed since the first tap, and the flourish is over.
    session_->wait(0.5);
    EXPECT_NE(shareItem()->getActionByTag(ShareButton::kPulseActionTag), nullptr) << "the pulse resumes";
    tapNode(shareItem());
    session_->wait(0.8);
    EXPECT_EQ(shares().size(), 2u) << "once the flourish is over, the button shares again";
}

TEST_F(ClassicShare, ShareButtonSitsAtTheLeftOnAShortScreen) {
    // No limit is passed, so the height must be exactly 0.65 of the window.
    expectButtonAt({0.08f, 0.65f});
}

TEST_F(ShareScenario, PhoneSceneShowsOneScreenAndABlinkingButtonAndTakesThemAway) {
    ShareButton::setCharaAndKeitai(*floor());
    // Called twice on purpose: the second call must not leave a second screen on the floor.
    ShareButton::setCharaAndKeitai(*floor());
    int screens = 0;
    // Each comparison adds 1 for a match and 0 otherwise.
    for (const auto& child : floor()->children()) screens += child->tag() == NewMainLayer::kKeitaiScreenTag;
    EXPECT_EQ(screens, 1);

    ShareButton::setAdButton(*floor(), {200, 600}, 1);
    ASSERT_TRUE(phoneItem()->isVisible());
    EXPECT_EQ(phoneItem()->position(), (engine::Vec2{200, 600}));
    EXPECT_GT(phoneItem()->normalImage()->numberOfRunningActions(), 0) << "the new picture blinks too";
    // Through a whole blink of 3.5 s the button stays in sight, faint at its lowest.
    int faintest = 255;
    // 210 frames at 60 a second make the 3.5 s. Looking at each one finds the lowest opacity
    // wherever in the blink the loop begins.
    for (int frame = 0; frame < 210; ++frame) {
        session_->frames(1);
        faintest = std::min<int>(faintest, phoneItem()->normalImage()->opacity());
    }
    EXPECT_LT(faintest, 160) << "it blinks";
    EXPECT_GE(faintest, 100) << "it never vanishes";

    ShareButton::endKeitaiAction(*floor());
    ShareButton::removeAdButton(*floor());
    session_->wait(0.2);
    EXPECT_EQ(floor()->getChildByTag(NewMainLayer::kKeitaiScreenTag), nullptr);
    EXPECT_FALSE(phoneItem()->isVisible());
}

}  // namespace

// The desktop's share on a real floor: the picture and its text land in the player's pictures folder, a
// banner says where, and no other program is started (a stand-in xdg-open on PATH would leave a mark).
class DesktopShare : public ShareScenario {
  protected:
    // The base goes first because the paths below come from the running session, and the backend
    // is replaced only once the environment is ready. Of the two folders only bin is made here;
    // the home folder and its Pictures are left for the share to create.
    void SetUp() override {
        ShareScenario::SetUp();
        home_ = std::filesystem::path(session_->dataDir()) / "home";
        helpers_ = std::filesystem::path(session_->dataDir()) / "bin";
        std::filesystem::create_directories(helpers_);
        std::ofstream(helpers_ / "xdg-open") << "#!/bin/sh\ntouch \"$0.ran\"\n";
        std::filesystem::permissions(helpers_ / "xdg-open", std::filesystem::perms::owner_all);
        // The environment belongs to the whole process, so the old values are kept for TearDown()
        // to put back before other tests run.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "PATH"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        setenv("HOME", home_.c_str(), 1);
        // Without it the configuration folder defaults to .config under HOME, so the settings of
        // the machine running the test do not choose the pictures folder.
        unsetenv("XDG_CONFIG_HOME");
        setenv("PATH", helpers_.c_str(), 1);
        NativeExt::NativeCodeController::setBackend(std::make_unique<NativeExt::NativeDesktopBackend>());
        // No clipboard tool on this PATH: said once, and the share goes on.
        expectLogged("no clipboard tool");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        ShareScenario::TearDown();
    }
    std::filesystem::path home_, helpers_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DesktopShare, PictureAndTextGoToThePicturesFolderAndABannerSaysWhere) {
    tapNode(shareItem());
    session_->wait(1);

    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(home_ / "Pictures"))
        saved.push_back(entry.path());
    // A directory is listed in no fixed order. Both files share a stem, so sorting puts the .jpg
    // before the .txt.
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2u) << "the picture and its text";
    EXPECT_EQ(saved[0].extension(), ".jpg");
    EXPECT_EQ(saved[1], std::filesystem::path(saved[0]).replace_extension(".txt"));
    auto contents = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(contents(saved[0]), contents(GameApp::screenShotPath())) << "the floor's screenshot";
    EXPECT_TRUE(endsWith(contents(saved[1]), kShareTail)) << contents(saved[1]);

    // The Japanese banner names the file as the player knows it, from the home folder.
    const std::string banner = "写真を保存しました：~/Pictures/" + saved[0].filename().string();
    // The closing quote is part of the search, so the label must end with the file name and not
    // merely contain it.
    EXPECT_NE(session_->dumpTree().find("\"text\": \"" + banner + "\""), std::string::npos) << banner;
    EXPECT_FALSE(std::filesystem::exists(helpers_ / "xdg-open.ran")) << "no other program opens";
}
