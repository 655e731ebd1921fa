// Putting a whole other save in place of the store, as moving a bakery from another device does.
#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceTestSupport.h"
#include "engine/services/UserDefaults.h"

namespace engine {
namespace {

using Entry = UserDefaults::Entry;
using Type = UserDefaults::Type;

// In key order, as the store lists them.
const std::vector<Entry> kImported = {
    {"level", Type::Int, 9, {}},
    {"makePan1Time", Type::Int, 4102444800, {}},
    {"makePanName0", Type::String, 0, "recipi3"},
    {"tutorial1", Type::Bool, 1, {}},
};

class UserDefaultsReplaceTest : public ::testing::Test {
  protected:
    // Declared before storePath_, whose initialiser calls dir_.file, as members are built in order
    // of declaration.
    testing::ScratchDirectory dir_;
    std::string storePath_ = dir_.file("store.sqlite");
};

TEST_F(UserDefaultsReplaceTest, EveryKeyIsReplacedAndTheOldSaveBecomesTheNewestBackup) {
    // The temporary store closes at the end of the statement, so the next open counts as a second
    // launch and backs up a save that holds only launch.
    UserDefaults::open(storePath_, 5)->setInt("launch", 1);
    {
        auto store = UserDefaults::open(storePath_, 5);
        // Both writes come after this launch's backup was taken, so the store no longer matches it
        // and replaceAll has to make one more copy.
        store->setInt("money", 500);
        store->setBool("trophy3", true);
        ASSERT_TRUE(store->replaceAll(kImported));
        EXPECT_EQ(store->allEntriesJson(), UserDefaults::entriesJson(kImported)) << "no old key is left";
    }
    // No backup count is passed, so this look at the file must not shift the ring; number 1 stays
    // the copy made by the import.
    EXPECT_EQ(UserDefaults::open(storePath_)->allEntriesJson(), UserDefaults::entriesJson(kImported))
        << "the import lasts";
    auto newest = UserDefaults::open(UserDefaults::backupPath(storePath_, 1));
    EXPECT_EQ(newest->getInt("money"), 500) << "the save as it stood just before the import";
    EXPECT_TRUE(newest->getBool("trophy3"));
}

TEST_F(UserDefaultsReplaceTest, AStoreUnchangedSinceItsLaunchBackupIsNotCopiedTwice) {
    UserDefaults::open(storePath_, 5)->setInt("launch", 1);
    UserDefaults::open(storePath_, 5)->setInt("launch", 2);
    // This launch's backup already holds launch 2; another copy would push launch 1 further out for nothing.
    ASSERT_TRUE(UserDefaults::open(storePath_, 5)->replaceAll(kImported));
    // Launch 3 backed up launch 2 as it opened and wrote nothing before replaceAll, so the ring
    // still reads 2, 1.
    EXPECT_EQ(UserDefaults::open(UserDefaults::backupPath(storePath_, 1))->getInt("launch"), 2);
    EXPECT_EQ(UserDefaults::open(UserDefaults::backupPath(storePath_, 2))->getInt("launch"), 1);
}

TEST_F(UserDefaultsReplaceTest, AStoreWithoutARingKeepsACopyUnderItsOwnName) {
    auto store = UserDefaults::open(storePath_);
    store->setInt("money", 77);
    ASSERT_TRUE(store->replaceAll(kImported));
    // Opened without a backup count, the store has no ring to take the old save, so the copy's
    // name is the store's own path plus a suffix.
    const std::string copy = storePath_ + ".before-import-1";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(UserDefaults::open(copy)->getInt("money"), 77);
}

}  // namespace
}  // namespace engine
