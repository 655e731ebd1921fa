// Moving a bakery inside the game: the other menu's export writes the save into the download folder and
// says where; its import takes the newest save file there, shows what it holds and, on yes, relaunches into
// it; no, or a refused file, changes nothing. Clocks come across as they are.
#include <gtest/gtest.h>
#include <stdlib.h>  // Required for: mkdtemp(), setenv()

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "InfomationLayer.h"
#include "SaveData.h"
#include "SaveTransfer.h"
#include "SaveTransferFlow.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefaults.h"
#include "game_session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Entry = engine::UserDefaults::Entry;
using Type = engine::UserDefaults::Type;

class SaveTransferFlowTest : public GameSession {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ostrena-flow-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        downloads_ = home_ + "/Saves from my phone";
        // The desktop's user directories name the download folder.
        fs::create_directories(home_ + "/config");
        std::ofstream(home_ + "/config/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << downloads_ << "\"\n";
        const char* config = std::getenv("XDG_CONFIG_HOME");
        savedConfig_ = config ? std::optional<std::string>(config) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        shell::HeadlessSession::Options options;
        options.language = "en";
        launchSession(options);
        play(
            "set-store tutorial1 bool true\nset-store money int 700\nset-store trophy5 bool true\n"
            "relaunch\nwait 5\ntap-node InfomationLayer 123/3\nwait 1\n");
    }
    void TearDown() override {
        GameSession::TearDown();
        if (savedConfig_)
            setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    std::string play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::string error;
        EXPECT_EQ(session_->runScript(in, out, error), 0) << error;
        return out.str();
    }

    // A save from another device, written into the download folder.
    std::string putSaveFile(const std::vector<Entry>& entries,
                            const std::string& name = "phone.ostrena-save.json") {
        fs::create_directories(downloads_);
        const std::string path = downloads_ + "/" + name;
        std::ofstream(path, std::ios::binary)
            << engine::saveFile::write(entries, "1.0.0", session_->now() - 60);
        return path;
    }

    // The bakery on the phone: this game's own save, grown further there, with a bread waiting on tray 1
    // since the given second, when the phone last went to the background.
    static std::vector<Entry> phoneBakery(std::int64_t clocks) {
        std::map<std::string, Entry> keys;
        for (const Entry& entry : store().allEntries()) keys[entry.key] = entry;
        for (const Entry& entry : std::vector<Entry>{
                 {SaveData::kLevel, Type::Int, 14, {}},
                 {SaveData::kMoney, Type::Int, 31337, {}},
                 {SaveData::panRecipiKey(40), Type::Bool, 1, {}},
                 {SaveData::panKey(0), Type::Bool, 1, {}},
                 {SaveData::panImageNameKey(0), Type::String, 0, "recipi0"},
                 {SaveData::makePanFinishTimeKey(0), Type::Int, clocks, {}},
                 {SaveData::kPreviousGameTime, Type::Int, clocks, {}},
                 {SaveData::kPreviousMainLayerTime, Type::Int, clocks, {}},
                 {SaveData::kIsBackground, Type::Bool, 1, {}},
                 {SaveData::kSetEndGame, Type::Bool, 1, {}},
             })
            keys[entry.key] = entry;
        keys.erase(SaveData::trophyKey(5));
        std::vector<Entry> entries;
        for (auto& [key, entry] : keys) entries.push_back(entry);
        return entries;
    }

    static engine::UserDefaults& store() { return engine::UserDefaults::shared(); }
    bool screenShows(const std::string& text) const {
        return session_->dumpTree().find(text) != std::string::npos;
    }

    std::string home_, downloads_;
    std::optional<std::string> savedConfig_;
};

TEST_F(SaveTransferFlowTest, ExportWritesTheWholeSaveIntoTheDownloadFolderAndSaysWhere) {
    play("tap-node AnotherLayer 24/0\nwait 1\n");
    const std::string file =
        downloads_ + "/" + SaveTransferFlow::exportFileName(engine::Clock::now() - 1);  // the tap's second
    const std::string found = SaveTransferFlow::newestSaveFile(downloads_);
    ASSERT_FALSE(found.empty()) << "no save file in " << downloads_;
    EXPECT_TRUE(found == file || fs::path(found).filename().string().starts_with(SaveTransfer::kFilePrefix))
        << found;
    EXPECT_TRUE(screenShows("Saved the bakery to " + found)) << "the banner names the file";
    const SaveTransfer::Checked checked = SaveTransfer::checkFile(found);
    ASSERT_TRUE(checked.ok()) << checked.detail;
    EXPECT_EQ(checked.summary.money, 700);
    EXPECT_EQ(engine::UserDefaults::entriesJson(checked.entries), store().allEntriesJson())
        << "every key, type and value of the store";
}

TEST_F(SaveTransferFlowTest, ImportAsksWithWhatTheFileHoldsAndNoChangesNothing) {
    putSaveFile(phoneBakery(session_->now() - 3600));
    const std::string before = store().allEntriesJson();
    play("tap-node AnotherLayer 24/1\nwait 1\n");
    ASSERT_TRUE(screenShows("Level 14, money 31337, 9 recipes, saved 2025-12-31 23:59 UTC"))
        << session_->dumpTree();
    play("tap-node YesnoLayer 20/1\nwait 1\n");
    EXPECT_FALSE(screenShows("money 31337"));
    EXPECT_EQ(store().allEntriesJson(), before) << "no leaves the save as it was";
}

TEST_F(SaveTransferFlowTest, YesKeepsTheOldSaveAndRelaunchesIntoTheImportedBakery) {
    // An hour-old save: its bread has been waiting all that time on the other device.
    putSaveFile(phoneBakery(session_->now() - 3600));
    // The relaunched floor opens with its animation, then catches up on the time away.
    play("tap-node AnotherLayer 24/1\nwait 1\ntap-node YesnoLayer 20/0\nwait 8\n");
    EXPECT_EQ(store().getInt(SaveData::kLevel), 14);
    EXPECT_FALSE(store().getBool(SaveData::trophyKey(5))) << "a key only the old save had is gone";
    EXPECT_TRUE(store().getBool(SaveData::panRecipiKey(40)));
    EXPECT_GE(store().getInt(SaveData::kMoney), 31337);
    EXPECT_FALSE(store().getBool(SaveData::panKey(0))) << "the hour away sold the waiting bread";
    ASSERT_NE(scene(), nullptr);
    EXPECT_NE(sceneChild(InfomationLayer::kScreenLayerTag), nullptr) << "the game runs on";
    auto backup = engine::UserDefaults::open(engine::UserDefaults::backupPath(session_->storePath(), 2));
    EXPECT_EQ(backup->getInt(SaveData::kMoney), 700) << "the old bakery is kept in the backup ring";
    EXPECT_TRUE(backup->getBool(SaveData::trophyKey(5)));
}

TEST_F(SaveTransferFlowTest, ASaveFromTheFuturePaysNothingForTheNegativeTime) {
    // The other device's clock ran a day ahead: its bread was finished "tomorrow".
    const std::int64_t tomorrow = session_->now() + 24 * 3600;
    putSaveFile(phoneBakery(tomorrow));
    play("tap-node AnotherLayer 24/1\nwait 1\ntap-node YesnoLayer 20/0\nwait 8\n");
    EXPECT_EQ(store().getInt(SaveData::kMoney), 31337) << "nothing is paid for time that has not passed";
    EXPECT_TRUE(store().getBool(SaveData::panKey(0))) << "the bread still waits";
}

TEST_F(SaveTransferFlowTest, ARefusedFileSaysWhyAndChangesNothing) {
    std::vector<Entry> broken = phoneBakery(session_->now());
    for (Entry& entry : broken)
        if (entry.key == SaveData::kMoney) entry.number = -5;
    putSaveFile(broken);
    const std::string before = store().allEntriesJson();
    play("tap-node AnotherLayer 24/1\nwait 1\n");
    EXPECT_TRUE(screenShows(SaveTransfer::kReasonOutOfRange.fallback)) << session_->dumpTree();
    EXPECT_FALSE(screenShows("money -5"));
    EXPECT_EQ(store().allEntriesJson(), before);
}

TEST_F(SaveTransferFlowTest, NoSaveFileInTheDownloadFolderIsSaid) {
    play("tap-node AnotherLayer 24/1\nwait 1\n");
    EXPECT_TRUE(screenShows("No save file")) << session_->dumpTree();
}

}  // namespace

// The page learns only later what became of an offered file, and starts again by reloading: the flow hands
// it the whole save and leaves the banner to it, and a yes starts the game again its way, not in place.
TEST_F(SaveTransferFlowTest, APlatformThatOffersTheFileAndRelaunchesItselfIsHandedBoth) {
    std::string offered, offeredName;
    int relaunches = 0;
    const std::string phoneFile =
        engine::saveFile::write(phoneBakery(session_->now() - 3600), "1.0.0", session_->now() - 60);
    SaveTransferFlow::Platform page;
    page.offerExport = [&](const std::string& text, const std::string& name) {
        offered = text;
        offeredName = name;
    };
    page.chooseImport = [&] { SaveTransferFlow::askToImportText(phoneFile, "phone.ostrena-save.json"); };
    page.relaunch = [&] { ++relaunches; };
    SaveTransferFlow::setPlatform(page);

    play("tap-node AnotherLayer 24/0\nwait 1\n");
    const SaveTransfer::Checked checked = SaveTransfer::checkText(offered);
    ASSERT_TRUE(checked.ok()) << checked.detail;
    EXPECT_EQ(engine::UserDefaults::entriesJson(checked.entries), store().allEntriesJson());
    EXPECT_TRUE(offeredName.starts_with(SaveTransfer::kFilePrefix) &&
                offeredName.ends_with(SaveTransfer::kFileSuffix))
        << offeredName;
    EXPECT_FALSE(screenShows("Saved the bakery")) << "the banner is the page's to show";

    play("tap-node AnotherLayer 24/1\nwait 1\ntap-node YesnoLayer 20/0\nwait 1\n");
    EXPECT_EQ(relaunches, 1);
    EXPECT_EQ(store().getInt(SaveData::kLevel), 14) << "every key is replaced before the page starts again";
    EXPECT_TRUE(screenShows("AnotherLayer")) << "no relaunch in place: " << session_->dumpTree();
    SaveTransferFlow::resetPlatform();
}
