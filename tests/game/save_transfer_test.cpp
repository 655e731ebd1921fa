// Moving a bakery: which saves the game takes in, what it asks about them, and the command line that
// exports and imports them, leaving a save untouched when it refuses a file.
#include "SaveTransfer.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // Required for: mkdtemp()

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Localize.h"
#include "engine/assets/FileUtils.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/UserDefaults.h"
#include "shell/HeadlessSession.h"
#include "shell/SaveTransferCommand.h"

namespace {

namespace fs = std::filesystem;
using Entry = engine::UserDefaults::Entry;
using Type = engine::UserDefaults::Type;
using Problem = SaveTransfer::Problem;

// A small real bakery, in key order.
std::vector<Entry> bakery() {
    // panRecipi5 is written but false, so the summary can tell an owned recipe from one that
    // merely has a key. Keys sort as text, which puts panRecipi12 before panRecipi5. The import
    // test compares this list's JSON with the store's, so a new entry belongs in its sorted place.
    return {
        {"level", Type::Int, 8, {}},
        {"makePan2Time", Type::Int, 1767225000, {}},
        {"makePanName1", Type::String, 0, "recipi12"},
        {"mapIcon9", Type::Int, 2, {}},
        {"money", Type::Int, 4321, {}},
        {"pan2", Type::Bool, 1, {}},
        {"pan2ImageName", Type::String, 0, "recipi12"},
        {"panRecipi0", Type::Bool, 1, {}},
        {"panRecipi12", Type::Bool, 1, {}},
        {"panRecipi5", Type::Bool, 0, {}},
        {"tutorial1", Type::Bool, 1, {}},
    };
}

// Gives the small bakery with one entry different: a key it already has is replaced where it
// stands, and any other key goes on the end. A case built this way differs from a good save in
// that one entry, so a refusal can be put down to it.
std::vector<Entry> with(Entry changed) {
    std::vector<Entry> entries = bakery();
    for (Entry& entry : entries)
        if (entry.key == changed.key) {
            entry = changed;
            return entries;
        }
    entries.push_back(changed);
    return entries;
}

// The export time is fixed, which lets the summary test expect exactly 1767225600 back as
// exportedAt.
std::string fileOf(const std::vector<Entry>& entries) {
    return engine::saveFile::write(entries, "1.0.0", 1767225600);
}

TEST(SaveTransferCheck, ValuesTheGameCannotHoldAreRefused) {
    struct Case {
        const char* name;
        Entry entry;
        Problem expected;
    };
    // A known key with the wrong type is expected as BadEntry, and the right type with an
    // impossible value or index as OutOfRange. Several cases sit right on an edge: 1 << 31 is
    // 2147483648, one more than a 32-bit int holds, and makePan0Time is refused because that key
    // counts its trays from 1.
    const Case cases[] = {
        {"negative money", {"money", Type::Int, -1, {}}, Problem::OutOfRange},
        {"money past 32 bits", {"money", Type::Int, 1ll << 31, {}}, Problem::OutOfRange},
        {"level 0", {"level", Type::Int, 0, {}}, Problem::OutOfRange},
        {"money as text", {"money", Type::String, 0, "4321"}, Problem::BadEntry},
        {"an owned recipe as a number", {"panRecipi12", Type::Int, 1, {}}, Problem::BadEntry},
        {"a recipe past the list", {"panRecipi120", Type::Bool, 1, {}}, Problem::OutOfRange},
        {"a spot past the list", {"mapIcon32", Type::Int, 1, {}}, Problem::OutOfRange},
        {"a spot level past 3", {"mapIcon9", Type::Int, 4, {}}, Problem::OutOfRange},
        {"tray 9", {"pan9", Type::Bool, 1, {}}, Problem::OutOfRange},
        {"tray 0 of a tray-numbered key", {"makePan0Time", Type::Int, 5, {}}, Problem::OutOfRange},
        {"a trophy past the book", {"trophy24", Type::Bool, 1, {}}, Problem::OutOfRange},
        {"a bread that is no recipe", {"makePanName1", Type::String, 0, "recipi999"}, Problem::OutOfRange},
        {"a bread named oddly", {"pan2ImageName", Type::String, 0, "croissant"}, Problem::OutOfRange},
        {"baking past 100 percent", {"makePanTime3", Type::Int, 101, {}}, Problem::OutOfRange},
        {"a furnishing past the list", {"deskFlagNum", Type::Int, 29, {}}, Problem::OutOfRange},
    };
    for (const Case& c : cases) {
        const SaveTransfer::Checked checked = SaveTransfer::checkText(fileOf(with(c.entry)));
        EXPECT_EQ(checked.problem, c.expected)
            << c.name << ": got " << engine::saveFile::problemName(checked.problem) << " (" << checked.detail
            << ")";
        EXPECT_NE(checked.detail.find(c.entry.key), std::string::npos) << c.name << ": the log names the key";
    }
}

TEST(SaveTransferCheck, AGoodSaveIsSummedUpAndKeysOfANewerGameComeAlong) {
    // A key this build does not know (from a newer one, say) is kept: refusing it would strand the
    // player's save, and the game reads only the keys it knows.
    const SaveTransfer::Checked checked =
        SaveTransfer::checkText(fileOf(with({"zNewerFeature", Type::String, 0, "kept"})));
    ASSERT_TRUE(checked.ok()) << checked.detail;
    EXPECT_EQ(checked.summary.level, 8);
    EXPECT_EQ(checked.summary.money, 4321);
    EXPECT_EQ(checked.summary.recipesOwned, 2) << "owned recipes only, not those merely written false";
    EXPECT_EQ(checked.summary.exportedAt, 1767225600);
    // The new key was appended last and also sorts after tutorial1, so it is the final entry
    // whether the check keeps the file's order or sorts by key.
    EXPECT_EQ(checked.entries.back().key, "zNewerFeature");
    // A clock far ahead (a save from a device whose clock ran fast) comes across as it is.
    EXPECT_TRUE(SaveTransfer::checkText(fileOf(with({"previousgametime", Type::Int, 4102444800, {}}))).ok());
}

// The command line on a scratch save, with the game's string tables.
class SaveTransferCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ostrena-transfer-XXXXXX").string();
        // mkdtemp() writes the final name over the X's in place, so it needs the string's own
        // writable buffer, and pattern holds the real directory afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The command gets only the directory, through dataDir, so the tests must use the same
        // store file name to look at the save it works on.
        storePath_ = dir_ + "/" + shell::kStoreFileName;
    }
    void TearDown() override {
        Localize::reset();
        // With an error code passed in, a failed removal is not thrown out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the command as `ostrena --import-save FILE` (or export) would; what it said goes to said.
    int run(const std::string& language, bool import, const std::string& file, std::string& said) {
        engine::FileUtils::Scope files;
        engine::DeviceInfo::Scope device;
        // One test runs the command in English and then in Japanese within the same process, so
        // the string tables are reset before each run and again after it.
        Localize::reset();
        shell::Arguments args;
        args.dataDir = dir_;
        args.language = language;
        (import ? args.importSave : args.exportSave) = file;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        // The tests expect 0 for success, 1 for an export with no save and 2 for a refused file.
        const int code = shell::runSaveTransferCommand(args, shell::findResourceRoot(""));
        // Standard output comes first and standard error is added behind it, whatever order they
        // were printed in. A search from the end of said therefore meets the error text first.
        said = ::testing::internal::GetCapturedStdout();
        said += ::testing::internal::GetCapturedStderr();
        Localize::reset();
        return code;
    }

    std::string write(const std::string& name, const std::string& content) const {
        const std::string path = dir_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before its path is handed to the command.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // A file that cannot be opened reads as an empty string, so a before and after comparison
    // means something only once makeSave() has run.
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order; sorting makes two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    void makeSave() const {
        auto store = engine::UserDefaults::open(storePath_, shell::kStoreBackups);
        store->setInt("money", 999);
        store->setInt("level", 3);
        store->setBool("tutorial1", true);
        // The command opens the store file by itself, so the values have to be on disk before it
        // runs.
        store->flush();
    }

    std::string dir_, storePath_;
};

TEST_F(SaveTransferCommand, ABadFileChangesNothingAndSaysWhyInThePlayersLanguage) {
    makeSave();
    const std::string good = fileOf(bakery());
    struct Case {
        const char* name;
        std::string content;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {"not JSON", "hello", "not a save of this game", "セーブファイルではありません"},
        {"cut short", good.substr(0, 200), "cut short", "途中で切れています"},
        {"a future format",
         [&] {
             std::string text = good;
             // The 18 is the length of the searched text, quotes, colon and space included. If the
             // writer ever spaced this field differently, find() would return npos and replace()
             // would throw.
             text.replace(text.find("\"formatVersion\": 1"), 18, "\"formatVersion\": 9");
             return text;
         }(),
         "newer version", "新しいバージョン"},
        {"a changed byte",
         [&] {
             std::string text = good;
             // 4321 becomes 9321, which is still valid JSON of the same length and a believable
             // amount of money, so neither parsing nor the range rules would catch it.
             text.replace(text.find("4321"), 4, "9321");
             return text;
         }(),
         "damaged", "壊れています"},
        {"money as text", fileOf(with({"money", Type::String, 0, "lots"})), "wrong kind", "種類の違う値"},
        {"negative money", fileOf(with({"money", Type::Int, -5, {}})), "cannot have", "ありえない値"},
        {"a recipe past the list", fileOf(with({"panRecipi200", Type::Bool, 1, {}})), "cannot have",
         "ありえない値"},
    };
    // Both snapshots are taken before the first bad.json is written, so that the listing holds
    // only what makeSave() left.
    const std::string before = bytesOf(storePath_);
    const std::vector<std::string> filesBefore = files();
    for (const Case& c : cases) {
        const std::string file = write("bad.json", c.content);
        for (const auto& [language, text] : {std::pair{"en", c.english}, std::pair{"ja", c.japanese}}) {
            std::string said;
            EXPECT_EQ(run(language, true, file, said), 2) << c.name;
            // Takes everything from the last "ostrena: " to the end. Exactly one newline in that
            // piece means the reason is a single finished line with nothing printed after it.
            const std::string lastLine = said.substr(said.rfind("ostrena: "));
            EXPECT_NE(lastLine.find(text), std::string::npos) << c.name << " in " << language << ": " << said;
            EXPECT_EQ(std::count(lastLine.begin(), lastLine.end(), '\n'), 1) << "one line: " << lastLine;
        }
        // The test's own input has to go before the listing is compared, or it would count as a
        // new file.
        fs::remove(file);
        EXPECT_EQ(bytesOf(storePath_), before) << c.name << ": the save is byte for byte as it was";
        EXPECT_EQ(files(), filesBefore) << c.name << ": no backup or copy was made either";
    }
}

TEST_F(SaveTransferCommand, AnImportReplacesEveryKeyAndKeepsTheOldSaveAsTheNewestBackup) {
    makeSave();
    std::string said;
    ASSERT_EQ(run("en", true, write("in.json", fileOf(bakery())), said), 0) << said;
    EXPECT_NE(said.find("level 8, money 4321"), std::string::npos) << said;
    EXPECT_EQ(engine::UserDefaults::open(storePath_)->allEntriesJson(),
              engine::UserDefaults::entriesJson(bakery()));
    auto backup = engine::UserDefaults::open(engine::UserDefaults::backupPath(storePath_, 1));
    EXPECT_EQ(backup->getInt("money"), 999) << "the old save is the newest backup";

    // And back out: the export is the same store, key for key.
    const std::string exported = dir_ + "/out.json";
    ASSERT_EQ(run("en", false, exported, said), 0) << said;
    EXPECT_NE(said.find(exported), std::string::npos) << "says where the file went: " << said;
    // The exported file goes through the same check as any save offered for import, so this also
    // shows that the game would take its own export back.
    const SaveTransfer::Checked checked = SaveTransfer::checkFile(exported);
    ASSERT_TRUE(checked.ok()) << checked.detail;
    EXPECT_EQ(engine::UserDefaults::entriesJson(checked.entries),
              engine::UserDefaults::entriesJson(bakery()));
}

// makeSave() is left out on purpose, so the directory starts empty. The empty listing at the end
// shows that the refusal left neither out.json nor a new store file behind.
TEST_F(SaveTransferCommand, ExportingWithNoSaveSaysSoAndMakesNone) {
    std::string said;
    EXPECT_EQ(run("en", false, dir_ + "/out.json", said), 1);
    EXPECT_NE(said.find("no save"), std::string::npos) << said;
    EXPECT_TRUE(files().empty());
}

}  // namespace
