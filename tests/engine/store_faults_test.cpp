// The store when the machine misbehaves: a full disk, odd files where the save should be, a deleted save
// beside its backups, values far too big.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../support/FullDiskSwitch.h"
#include "ServiceTestSupport.h"
#include "engine/services/UserDefaults.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sorted because a directory iterator gives entries in no promised order, so a failure message
// reads the same from run to run. Takes bare names from the top level of dir; an unreadable or
// missing dir throws and fails the test.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names) all += name + " ";
    return all;
}

// Read in binary so that two readings can be compared byte for byte. A file that cannot be opened
// gives "", the same as an empty one.
std::string fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The bytes of one value, read past the store's own limits.
long long valueBytes(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays -1 if the file does not open, the query fails or the key has no row, so a failed
    // lookup cannot pass for a value of zero bytes.
    long long bytes = -1;
    sqlite3_stmt* statement = nullptr;
    // Read-only, so a wrong path fails instead of making an empty database. The cast to BLOB
    // matters: SQLite's length() of a text counts characters and stops at the first NUL, so a text
    // made of 8000000 zero bytes would measure 0.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT length(CAST(value AS BLOB)) FROM entries WHERE key = ?1", -1,
                           &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) bytes = sqlite3_column_int64(statement, 0);
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls accept null, so the paths where opening or preparing failed end here too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bytes;
}

// The "launch" a store file holds, read without changing the file (opening it as a store would).
long long launchIn(const std::string& path) {
    sqlite3* db = nullptr;
    long long launch = 0;  // as the store reads a key never written
    sqlite3_stmt* statement = nullptr;
    // The chain stops at the first step that fails, leaving 0. A missing or damaged file therefore
    // reads just like a store without the key, and a test that expects 0 has to prove by other
    // means that the file is there.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'launch'", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        launch = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return launch;
}

// rfind with position 0 can match at the very start only, so this is a prefix test that does not
// search the rest of the name.
int countStartingWith(const std::vector<std::string>& names, const std::string& prefix) {
    return static_cast<int>(std::count_if(names.begin(), names.end(),
                                          [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
}

// A full disk for one directory, its switch file kept in the scratch directory instead. Inside
// dir, that file would turn up in the listings the tests compare.
class FullDisk : public FullDiskSwitch {
  public:
    FullDisk(const std::string& dir, testing::ScratchDirectory& scratch)
        : FullDiskSwitch(dir, scratch.file("disk-is-full")) {}
};

class StoreFaultsTest : public ::testing::Test {
  protected:
    testing::ScratchDirectory scratch_;
    testing::ScratchDirectory saveDir_;
    // Built from saveDir_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    std::string path_ = saveDir_.file("store.sqlite");

    // Launches of a game that writes its launch number, each with the ring of five backups.
    void launch(int times, int first = 1) {
        // The store returned by open is a temporary that dies at the end of the statement, so one
        // launch is closed before the next opens. The backup is taken on opening, before the new
        // number is written: after launch(5) the store holds 5 and backups 1 to 5 hold 4, 3, 2, 1
        // and 0.
        for (int n = first; n < first + times; ++n) UserDefaults::open(path_, 5)->setInt("launch", n);
    }
};

TEST_F(StoreFaultsTest, AFullDiskKeepsWritesInMemoryAndWritesThemWhenRoomReturns) {
    launch(1);
    auto store = UserDefaults::open(path_, 5);
    store->setInt("money", 100);
    // The disk fills with the store already open and money at 100 on file, so the reads below can
    // give 300 only from what the store keeps in memory.
    FullDisk disk(saveDir_.path(), scratch_);
    testing::LogCapture log;
    store->setInt("money", 250);
    store->setString("pan1ImageName", "recipi3");
    store->setInt("money", 300);
    EXPECT_TRUE(store->diskFull());
    EXPECT_EQ(store->getInt("money"), 300) << "the game reads what it wrote";
    EXPECT_EQ(store->getString("pan1ImageName"), "recipi3");
    EXPECT_NE(joined({store->allEntriesJson()}).find("\"money\": {\"type\": \"int\", \"value\": 300}"),
              std::string::npos);
    store->retryUnsavedWrites();
    EXPECT_TRUE(store->diskFull()) << "still no room";
    // The count covers three refused writes and one failed retry.
    EXPECT_EQ(log.countContaining("cannot write"), 1) << "said once, not at every write:\n" << log.all();

    disk.free();
    // No retry is called here: an ordinary write that succeeds has to take the waiting ones along,
    // or diskFull() would still be true.
    store->setBool("pan1", true);
    EXPECT_FALSE(store->diskFull());
    // Full again later.
    disk.fill();
    // The second round shows that the full state can be entered again after it was cleared.
    store->setInt("exp", 3);
    EXPECT_TRUE(store->diskFull());
    store->retryUnsavedWrites();
    EXPECT_TRUE(store->diskFull());
    disk.free();
    // The first store must be gone before the file is opened again, so that the values below come
    // from the disk and not from its memory.
    store.reset();
    auto reopened = UserDefaults::open(path_);
    EXPECT_EQ(reopened->getInt("money"), 300);
    EXPECT_EQ(reopened->getString("pan1ImageName"), "recipi3");
    EXPECT_TRUE(reopened->getBool("pan1"));
}

TEST_F(StoreFaultsTest, KeptWritesReachTheFileOnTheirOwnOnceThereIsRoom) {
    auto store = UserDefaults::open(path_, 5);
    FullDisk disk(saveDir_.path(), scratch_);
    store->setInt("money", 42);
    disk.free();
    // The counterpart of the test above: no further set call is made, so the retry alone has to
    // bring 42 to the file and clear the full state.
    store->retryUnsavedWrites();
    EXPECT_FALSE(store->diskFull());
    // A second process would see it; the store is then dropped with nothing left to write.
    testing::LogCapture log;
    // The capture starts after the retry, so it hears just what the store says while closing. A
    // write still waiting at that point would be the one to be reported as lost.
    store.reset();
    EXPECT_EQ(log.countContaining("lost"), 0) << log.all();
    EXPECT_EQ(UserDefaults::open(path_)->getInt("money"), 42);
}

TEST_F(StoreFaultsTest, LaunchesOnAFullDiskKeepEveryBackupAndLeaveNoStrayFiles) {
    launch(5);
    {
        FullDisk disk(saveDir_.path(), scratch_);
        testing::LogCapture log;
        // As many openings as the ring has places. If a launch dropped the oldest backup before
        // its own copy was complete, five of them would empty the ring.
        for (int n = 0; n < 5; ++n) UserDefaults::open(path_, 5);
        const std::vector<std::string> names = namesIn(saveDir_.path());
        EXPECT_EQ(countStartingWith(names, "store.sqlite.backup-"), 5) << joined(names);
        // Names that a copy broken off halfway could leave behind, either of which would take up
        // room on a disk that has none.
        for (const std::string& name : names) {
            EXPECT_EQ(name.find("partial"), std::string::npos) << joined(names);
            EXPECT_EQ(name.find("backup-new"), std::string::npos) << joined(names);
        }
    }
    // Nothing moved along either: the ring holds the launches it held.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(launchIn(UserDefaults::backupPath(path_, n)), 5 - n) << n;

    // A store lost while the disk is full cannot come back yet, and no empty one takes its place.
    std::filesystem::remove(path_);
    {
        FullDisk disk(saveDir_.path(), scratch_);
        testing::LogCapture log;
        const auto inMemory = UserDefaults::open(path_, 5);
        EXPECT_EQ(inMemory->access(), UserDefaults::Access::InMemory);
        EXPECT_TRUE(inMemory->diskFull()) << "the player is told as of a full disk";
        const std::vector<std::string> names = namesIn(saveDir_.path());
        // Five names means the backups alone: a store.sqlite created empty would make six, and
        // later launches would copy it into the ring.
        EXPECT_EQ(names.size(), 5u) << "the ring and nothing else: " << joined(names);
        EXPECT_EQ(log.countContaining("(No space left on device)"), 1)
            << "the newest backup tried, the reason said, no older one taken in its place:\n"
            << log.all();
    }
    // Launch number 5 went with the deleted store. The newest backup was taken as that launch
    // opened, so it holds 4.
    EXPECT_EQ(UserDefaults::open(path_, 5)->getInt("launch"), 4) << "once there is room, the newest backup";
}

// What may stand where the store or a backup should be; none of it is opened or followed.
struct OddFile {
    const char* name;
    const char* at;  // the name beside the store it takes
    std::function<void(const std::string& at, const std::string& outside)> make;
};

TEST_F(StoreFaultsTest, OnlyRegularFilesInTheSaveDirectoryAreOpened) {
    // Looking at the kind of file has to come before opening it. Opening a pipe for reading can
    // wait for a writer without end, and opening a link to nothing for writing would create its
    // target outside the save directory, which is why that case removes the target first.
    const OddFile cases[] = {
        {"store linked to a save elsewhere", "store.sqlite",
         [](const std::string& at, const std::string& outside) { fs::create_symlink(outside, at); }},
        {"store linked to nothing", "store.sqlite",
         [](const std::string& at, const std::string& outside) {
             fs::remove(outside);
             fs::create_symlink(outside, at);
         }},
        {"store is a directory", "store.sqlite",
         [](const std::string& at, const std::string&) { fs::create_directory(at); }},
        {"store is a pipe", "store.sqlite",
         [](const std::string& at, const std::string&) { mkfifo(at.c_str(), 0600); }},
        {"journal linked elsewhere", "store.sqlite-wal",
         [](const std::string& at, const std::string& outside) { fs::create_symlink(outside, at); }},
        {"newest backup linked elsewhere", "store.sqlite.backup-1",
         [](const std::string& at, const std::string& outside) { fs::create_symlink(outside, at); }},
    };
    for (const OddFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh directories for each case, so that files set aside by one case cannot be counted
        // in the next.
        testing::ScratchDirectory dir, elsewhere;
        const std::string path = dir.file("store.sqlite"), outside = elsewhere.file("other.sqlite");
        // Two launches, so that backup-1 exists for the case that replaces it. The outside save
        // gets 99, a number no launch here writes: reading it back can only mean that a link was
        // followed.
        for (int n = 1; n <= 2; ++n) UserDefaults::open(path, 5)->setInt("launch", n);
        UserDefaults::open(outside)->setInt("launch", 99);
        const std::string at = dir.file(c.at);
        // A link, directory or pipe cannot be made under a name already in use. Nothing is removed
        // for the journal case, as the stores above are closed and that name has to be free by
        // then.
        if (std::string(c.at) == "store.sqlite") fs::remove(at);
        if (std::string(c.at) == "store.sqlite.backup-1") fs::remove(at);
        c.make(at, outside);
        // Taken after make, because one case deletes the outside file. There "" stands for a
        // missing file both before and after, so a file created with content through the link
        // would show as a difference.
        const std::string outsideBefore = fs::exists(outside) ? fileContent(outside) : "";

        testing::LogCapture log;
        auto store = UserDefaults::open(path, 5);
        store->setInt("money", 7);
        EXPECT_EQ(store->access(), UserDefaults::Access::Writable);
        EXPECT_EQ(log.countContaining(at + ": is "), 1) << log.all();
        EXPECT_EQ(log.countContaining("not a regular file; kept as " + at + ".corrupt-"), 1) << log.all();
        EXPECT_NE(store->getInt("launch"), 99) << "the save elsewhere was read";
        // Closed before the files are examined, so that anything written on closing is part of
        // what is checked.
        store.reset();
        // symlink_status looks at the name itself. A plain status would follow a link and report
        // the regular file at its far end.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(fs::exists(outside) ? fileContent(outside) : "", outsideBefore)
            << "nothing outside the save's directory is written or made";
        // Catches files of another name made beside the outside save, which comparing its content
        // would miss.
        for (const std::string& name : namesIn(elsewhere.path()))
            EXPECT_EQ(name.rfind("other.sqlite", 0), 0u) << "made outside: " << name;
    }
}

TEST_F(StoreFaultsTest, AMissingStoreComesBackFromTheNewestGoodBackup) {
    // Four launches leave 4 in the store and 3, 2, 1, 0 in backups 1 to 4. A deleted store thus
    // comes back as 3 from backup 1; with backup 1 overwritten by text, it comes back as 2 from
    // backup 2.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
        int launch;  // that the restored store holds
        int backup;  // restored from
    };
    const Case cases[] = {
        {"deleted", [](const std::string& path) { fs::remove(path); }, 3, 1},
        {"deleted, its journal left",
         [](const std::string& path) {
             fs::remove(path);
             // A journal that belongs to no store any more, filled with junk. The restored copy
             // must not be read together with it.
             std::ofstream(path + "-wal") << std::string(4096, 'w');
         },
         3, 1},
        {"deleted, the newest backup damaged",
         [](const std::string& path) {
             fs::remove(path);
             std::ofstream(UserDefaults::backupPath(path, 1), std::ios::trunc) << "not a store";
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchDirectory dir;
        const std::string path = dir.file("store.sqlite");
        for (int n = 1; n <= 4; ++n) UserDefaults::open(path, 5)->setInt("launch", n);
        c.damage(path);
        testing::LogCapture log;
        auto store = UserDefaults::open(path, 5);
        EXPECT_EQ(store->getInt("launch"), c.launch);
        EXPECT_EQ(log.countContaining(path + ": missing; restored the backup " +
                                      UserDefaults::backupPath(path, c.backup)),
                  1)
            << log.all();
        store.reset();
        const std::vector<std::string> names = namesIn(dir.path());
        // Four launches made four backups and this opening adds the fifth. A restore that moved
        // its backup into place, where it should copy it, would leave one fewer.
        EXPECT_EQ(countStartingWith(names, "store.sqlite.backup-"), 5)
            << "the ring is not spent, and this launch joined it: " << joined(names);
        EXPECT_EQ(countStartingWith(names, "store.sqlite.restoring"), 0) << joined(names);
    }
}

// Room that comes back while a lost store is being restored (the disk refused the newest backup's copy,
// then freed up): an older backup would throw away the play between the two, and an empty store put in
// its place would push every copy out of the ring over the next launches.
TEST_F(StoreFaultsTest, AStoreTheDiskCannotRestoreWaitsForItsNewestBackup) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> lose;
    };
    const Case cases[] = {
        {"deleted", [](const std::string& path) { fs::remove(path); }},
        {"damaged", [](const std::string& path) { std::ofstream(path, std::ios::trunc) << "not a store"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchDirectory dir;
        const std::string path = dir.file("store.sqlite");
        for (int n = 1; n <= 5; ++n) UserDefaults::open(path, 5)->setInt("launch", n);
        c.lose(path);
        std::vector<std::string> lines;
        {
            FullDiskSwitch disk(dir.path(), scratch_.file("disk-is-full"));
            // Runs inside open(): the line reporting the failed restore frees the disk at that
            // very moment, so whatever the store tries next would succeed. This is how the test
            // gets room to return between two steps of one call.
            setLogSink([&](LogLevel, const std::string& line) {
                lines.push_back(line);
                if (line.find("cannot restore") != std::string::npos) disk.free();
            });
            auto store = UserDefaults::open(path, 5);
            // The sink refers to lines and disk by reference, so it has to be taken off before
            // disk goes out of scope.
            setLogSink(nullptr);
            EXPECT_EQ(store->access(), UserDefaults::Access::InMemory);
            EXPECT_EQ(store->getInt("launch"), 0) << "nothing older than the newest backup is played";
        }
        std::string log;
        for (const std::string& line : lines) log += line + "\n";
        EXPECT_FALSE(fs::exists(path)) << "no store takes the newest backup's place:\n" << log;
        EXPECT_NE(log.find("next launch"), std::string::npos) << log;
        // The ring is unchanged by the failed launch: 4, 3, 2, 1, 0, with number 5 lost along with
        // the store.
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(launchIn(UserDefaults::backupPath(path, n)), 5 - n) << n;
        EXPECT_EQ(UserDefaults::open(path, 5)->getInt("launch"), 4)
            << "once there is room, the newest backup";
    }
}

TEST_F(StoreFaultsTest, OversizedValuesAreRefusedOnWriteAndSetAsideOnRead) {
    {
        auto store = UserDefaults::open(path_, 5);
        store->setString("pan1ImageName", "recipi1");
        testing::LogCapture log;
        // One byte over the limit for the value, then one over for the key; each refusal is
        // logged, hence the two lines expected below. The value of exactly the limit further down
        // must be taken.
        store->setString("pan2ImageName", std::string(UserDefaults::kMaxValueBytes + 1, 'x'));
        store->setInt(std::string(UserDefaults::kMaxKeyBytes + 1, 'k'), 1);
        EXPECT_EQ(store->getString("pan2ImageName"), "") << "refused";
        EXPECT_EQ(store->allEntries().size(), 1u);
        EXPECT_EQ(log.countContaining("over the size limit"), 2) << log.all();
        store->setString("pan3ImageName", std::string(UserDefaults::kMaxValueBytes, 'x'));
        EXPECT_EQ(store->getString("pan3ImageName").size(), UserDefaults::kMaxValueBytes) << "at the limit";
    }
    // Written by another hand: 8 MB in one value.
    sqlite3* db = nullptr;
    // Plain SQLite knows nothing of the store's limits, so it can plant what setString would
    // refuse. The store was closed at the end of the block above.
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO entries VALUES ('pan1ImageName', 'string', "
                           "CAST(zeroblob(8000000) AS TEXT))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Makes sure that the big value really reached the main file; otherwise the size checks after
    // the repair would pass without proving anything.
    ASSERT_GT(fs::file_size(path_), 8000000u);

    testing::LogCapture log;
    auto store = UserDefaults::open(path_, 5);
    EXPECT_EQ(store->getString("pan1ImageName"), "");
    EXPECT_EQ(store->getString("pan3ImageName").size(), UserDefaults::kMaxValueBytes) << "the rest is kept";
    const std::string kept = path_ + ".oversized-1";
    EXPECT_EQ(log.countContaining("'pan1ImageName' over the size limit of 4096 bytes, set aside in " + kept),
              1)
        << log.all();
    store->flush();
    // Deleting a row is not enough for this: SQLite keeps the freed pages in the file until it is
    // vacuumed. The backup is measured as well, since a copy taken before the value was set aside
    // would carry the 8 MB into the ring.
    EXPECT_LT(fs::file_size(path_), 1000000u) << "the store shrinks back";
    EXPECT_LT(fs::file_size(UserDefaults::backupPath(path_, 1)), 1000000u) << "and so does its backup";
    store.reset();
    EXPECT_EQ(valueBytes(kept, "pan1ImageName"), 8000000) << "the value itself is kept aside";
}

}  // namespace
}  // namespace engine
