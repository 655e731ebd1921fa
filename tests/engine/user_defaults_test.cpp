/*
 * Runs the key-value store against real files: plain reads and writes, writes cut off by a kill,
 * and opening a save that is damaged, foreign, read-only, locked or out of reach. To check what
 * lasts, a test writes through one handle, lets it be destroyed, then opens the same path again; a
 * handle still alive would make the second one run in memory. Some tests change the file's bytes,
 * rows or permissions between the two openings. Expected log lines are counted too, so a capture
 * starts before the call that should log.
 */
#include "engine/services/UserDefaults.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ServiceTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, the same as an empty file, so existence has to be checked separately.
std::string fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Names come in directory order, unsorted, and a directory that does not exist throws.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the very start, which makes it a prefix test
        // that does not search the rest of the name.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

class UserDefaultsTest : public ::testing::Test {
  protected:
    testing::ScratchDirectory dir_;
    // The store sits one directory down, and the tests that go straight to UserDefaults::open do
    // not create that directory themselves.
    std::string storePath_ = dir_.file("save/store.sqlite");
};

TEST_F(UserDefaultsTest, KeysNeverWrittenReadEmpty) {
    auto store = UserDefaults::open(storePath_);
    EXPECT_EQ(store->getInt("money"), 0);
    EXPECT_FALSE(store->getBool("tutorial"));
    EXPECT_EQ(store->getString("name"), "");
    EXPECT_TRUE(store->allEntries().empty());
}

TEST_F(UserDefaultsTest, ValuesOfEveryTypeSurviveReopening) {
    const std::string unicode = "メロンパン 🥐 \"quoted\" \\ back";
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold only "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = UserDefaults::open(storePath_);
        store->setInt("money", 200);
        store->setInt("lowest", INT_MIN);
        store->setInt("highest", INT_MAX);
        store->setBool("flag", true);
        store->setBool("cleared", false);
        store->setString("bread", unicode);
        store->setString("binary", withNul);
        store->setString("empty", "");
        store->setInt("money", 150);           // the later write wins
        store->setInt64("clock", 4102444800);  // 2100-01-01
    }
    auto store = UserDefaults::open(storePath_);
    EXPECT_EQ(store->getInt("money"), 150);
    EXPECT_EQ(store->getInt("lowest"), INT_MIN);
    EXPECT_EQ(store->getInt("highest"), INT_MAX);
    EXPECT_TRUE(store->getBool("flag"));
    EXPECT_FALSE(store->getBool("cleared"));
    EXPECT_EQ(store->getString("bread"), unicode);
    EXPECT_EQ(store->getString("binary"), withNul);
    EXPECT_EQ(store->getString("empty"), "");
    EXPECT_EQ(store->getInt64("clock"), 4102444800);
    EXPECT_EQ(store->getInt64("lowest"), INT_MIN) << "a 32-bit int reads the same as 64 bits";
    // A stored "" or false reads just like a key never written, so only the count shows that
    // "empty" and "cleared" were kept. Ten writes give nine entries, as money was written twice.
    EXPECT_EQ(store->allEntries().size(), 9u);
}

TEST_F(UserDefaultsTest, ReadingAsAnotherTypeGivesTheEmptyValueAndLogsOnce) {
    auto store = UserDefaults::open(storePath_);
    store->setInt("level", 3);
    store->setString("title", "baker");
    testing::LogCapture log;
    // The same wrong read twice must give one log line, while reading the same key as a string is
    // another mismatch with a line of its own.
    EXPECT_FALSE(store->getBool("level"));
    EXPECT_FALSE(store->getBool("level"));
    EXPECT_EQ(store->getString("level"), "");
    EXPECT_EQ(store->getInt("title"), 0);
    EXPECT_EQ(store->getInt("level"), 3) << "the value itself must stay intact";
    EXPECT_EQ(log.countContaining("'level' holds int, read as bool"), 1) << log.all();
    EXPECT_EQ(log.countContaining("'level' holds int, read as string"), 1) << log.all();
    EXPECT_EQ(log.countContaining("'title' holds string, read as int"), 1) << log.all();

    store->setBool("level", true);  // a write of another type replaces the key
    EXPECT_TRUE(store->getBool("level"));
    // The earlier 3 is gone, not hidden behind the bool: the key now has one value of one type, so
    // an int read gives 0.
    EXPECT_EQ(store->getInt("level"), 0);
}

TEST_F(UserDefaultsTest, BadValuesWrittenByHandReadEmpty) {
    { UserDefaults::open(storePath_)->setInt("seed", 1); }
    // The seed write above has created the table and closed the file, so rows can now be added
    // past the store's own type checks.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath_.c_str(), &db), SQLITE_OK);
    // Each row breaks one rule: 5000000000 is above INT_MAX (2147483647), a word stands under int,
    // a blob under string, and colour is no type the store knows.
    sqlite3_exec(db,
                 "INSERT INTO entries VALUES ('huge', 'int', 5000000000), ('word', 'int', 'ten'), "
                 "('blob', 'string', x'00ff'), ('odd', 'colour', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    // Started before the open, so that a complaint made while the rows are loaded is counted as
    // well.
    testing::LogCapture log;
    auto store = UserDefaults::open(storePath_);
    EXPECT_EQ(store->getInt("huge"), 0)
        << "a value outside 32 bits must not be truncated into something else";
    EXPECT_EQ(store->getInt64("huge"), 5000000000) << "read whole where 64 bits are asked for";
    EXPECT_EQ(store->getInt("word"), 0);
    EXPECT_EQ(store->getString("blob"), "");
    EXPECT_EQ(store->getInt("seed"), 1);
    const std::string json = store->allEntriesJson();
    // The key is read as 32 bits, as 64 bits and again for the dump, yet only the read that does
    // not fit may log.
    EXPECT_EQ(log.countContaining("'huge'"), 1) << log.all();
    EXPECT_EQ(log.countContaining("'odd' has the unknown type"), 1) << log.all();
    EXPECT_EQ(json.find("odd"), std::string::npos) << json;
}

TEST_F(UserDefaultsTest, AllEntriesDumpAsOneJsonObject) {
    auto store = UserDefaults::open(storePath_);
    store->setInt("money", 200);
    store->setBool("pan1", true);
    store->setString("pan1ImageName", "an \"a\"\n");
    store->setString("broken", "\xff");
    // The UTF-8 bytes of U+FFFD, the replacement character. The byte 0xff can never occur in valid
    // UTF-8, so it has to be replaced for the dump to be valid JSON.
    const std::string replacement = "\xEF\xBF\xBD";
    // The key "broken" was written last but comes first, since the dump goes by key and not by
    // time. Inside the raw string, \" and \n are two characters each, as JSON escapes them.
    EXPECT_EQ(store->allEntriesJson(), R"({"broken": {"type": "string", "value": ")" + replacement +
                                           R"("}, )"
                                           R"("money": {"type": "int", "value": 200}, )"
                                           R"("pan1": {"type": "bool", "value": true}, )"
                                           R"("pan1ImageName": {"type": "string", "value": "an \"a\"\n"}})")
        << "keys in order, strings escaped, invalid UTF-8 replaced";
}

TEST_F(UserDefaultsTest, WriteSurvivesTheProcessBeingKilled) {
    // The pipe lets the parent wait until the child's three writes have returned; a kill after a
    // fixed delay might come too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto store = UserDefaults::open(storePath_);
        store->setInt("money", 4321);
        store->setBool("pan3", true);
        store->setString("pan3ImageName", "recipi7");
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        for (;;) pause();  // killed here, never flushed nor closed
    }
    // With the parent's own write end closed, a child that dies early makes the read below return
    // 0 instead of blocking for good.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1) << "the child never reported its writes";
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the store is reopened: its locks last as long as the process,
    // and a locked save would open in memory and read 0.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = UserDefaults::open(storePath_);
    EXPECT_EQ(store->getInt("money"), 4321) << "money written before the kill";
    EXPECT_TRUE(store->getBool("pan3"));
    EXPECT_EQ(store->getString("pan3ImageName"), "recipi7");
}

TEST_F(UserDefaultsTest, FlushPutsEveryWriteInTheMainFile) {
    auto store = UserDefaults::open(storePath_);
    store->setInt("money", 77);
    // The store stays open through the checks below, so it is the flush, and not a close, that
    // must move the value out of the journal.
    store->flush();
    // A copy of the main file alone, without its journal, must already hold the value.
    const std::string copy = dir_.file("copy.sqlite");
    fs::copy_file(storePath_, copy);
    EXPECT_EQ(UserDefaults::open(copy)->getInt("money"), 77);
    EXPECT_EQ(fs::file_size(storePath_ + "-wal"), 0u) << "the journal should be emptied by a flush";
}

struct UnreadableCase {
    const char* name;
    std::string content;
};

TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::string damagedStore;
    {
        auto store = UserDefaults::open(dir_.file("healthy.sqlite"));
        // 600 values of 40 characters are 24000 bytes, so the file is sure to reach past the 12288
        // bytes that the damage below needs.
        for (int i = 0; i < 600; ++i) store->setString("key" + std::to_string(i), std::string(40, 'x'));
        store->flush();
    }
    damagedStore = fileContent(dir_.file("healthy.sqlite"));
    // Overwrites bytes 8192 to 12287 and keeps the length. The header at the start stays whole, so
    // the file still looks like a database and the damage shows only when its pages are checked.
    damagedStore.replace(4096 * 2, 4096, std::string(4096, '\x5a'));

    // The cases fail at different depths: no SQLite header at all, a header cut to 18 of its 100
    // bytes, and a sound header over a bad page. The second needs its length spelled out because
    // the literal contains NULs.
    const UnreadableCase cases[] = {
        {"text", "this is not a store at all\n"},
        {"truncated header", std::string("SQLite format 3\0\x10\x00", 18)},
        {"damaged page", damagedStore},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that the count of kept files below is not raised by an
        // earlier one.
        testing::ScratchDirectory caseDir;
        const std::string path = caseDir.write("store.sqlite", c.content);
        testing::LogCapture log;
        auto store = UserDefaults::open(path);
        EXPECT_EQ(store->path(), path) << "the fresh store should live at the same place";
        EXPECT_TRUE(store->allEntries().empty());
        store->setInt("money", 200);
        EXPECT_EQ(store->getInt("money"), 200);

        // The end of the kept file's name is not known beforehand, so it is looked up by its
        // prefix.
        const auto kept = filesStartingWith(caseDir.path(), "store.sqlite.corrupt-");
        ASSERT_EQ(kept.size(), 1u) << "expected the old file kept aside once";
        EXPECT_EQ(fileContent(caseDir.file(kept[0])), c.content) << "the old file must be kept unchanged";
        EXPECT_EQ(log.countContaining("kept as " + caseDir.file(kept[0])), 1) << log.all();
        // "not an error" is SQLite's text for SQLITE_OK, which would turn up if the message were
        // fetched from a connection whose last call had succeeded.
        EXPECT_EQ(log.countContaining("not an error"), 0) << "the log names what is wrong:\n" << log.all();
    }
}

// Three launches with backups: money 100, then 150, then 175. The store is then damaged in one of several
// ways; the next launch finds the state the last launch began with, from the newest backup that is good.
TEST_F(UserDefaultsTest, ADamagedStoreIsRestoredFromTheNewestGoodBackup) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)>
            damage;  // the healthy file's bytes to the damaged ones
        // When set, backup 1 is overwritten as well, so the restore has to pass over it and take
        // number 2.
        bool newestBackupDamaged;
        int money;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& file) { return file.substr(0, file.size() / 3); }, false, 150},
        {"garbage", [](const std::string&) { return std::string(9000, '\x7f'); }, false, 150},
        {"zero bytes", [](const std::string&) { return std::string(); }, false, 150},
        {"damaged page",
         [](const std::string& file) {
             std::string damaged = file;
             damaged.replace(4096 * 2, 4096, std::string(4096, '\x5a'));
             return damaged;
         },
         false, 150},
        {"newest backup damaged too", [](const std::string&) { return std::string("not a store"); }, true,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchDirectory caseDir;
        const std::string path = caseDir.file("store.sqlite");
        // The first launch finds nothing to back up, the second backs up 100 and the third 150.
        // That leaves 150 as backup 1 and 100 as backup 2; 175 exists only in the store that is
        // damaged next.
        for (int money : {100, 150, 175}) {
            auto store = UserDefaults::open(path, 5);
            // Filler that makes the file long enough for the cut to a third and the overwritten
            // page to hit real data. key599 is read after the restore to show that more than money
            // came back.
            for (int i = 0; i < 600; ++i) store->setString("key" + std::to_string(i), std::string(40, 'x'));
            store->setInt("money", money);
        }
        // SQLite would replay a leftover journal over the damaged file and could mend it, so the
        // case would no longer test the restore.
        ASSERT_FALSE(fs::exists(path + "-wal")) << "closing should leave one self-contained file";
        const std::string damaged = c.damage(fileContent(path));
        // The temporary stream is closed at the end of the statement, so the damaged bytes are in
        // the file before the store opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        if (c.newestBackupDamaged)
            std::ofstream(UserDefaults::backupPath(path, 1), std::ios::binary | std::ios::trunc) << "broken";

        testing::LogCapture log;
        auto store = UserDefaults::open(path, 5);
        EXPECT_EQ(store->path(), path);
        EXPECT_EQ(store->getInt("money"), c.money);
        EXPECT_EQ(store->getString("key599"), std::string(40, 'x'));
        EXPECT_EQ(log.countContaining("restored the backup " +
                                      UserDefaults::backupPath(path, c.newestBackupDamaged ? 2 : 1)),
                  1)
            << log.all();
        // The damaged store is kept aside even though a backup took its place, and it is the only
        // such file when backup 1 was broken too.
        EXPECT_EQ(filesStartingWith(caseDir.path(), "store.sqlite.corrupt-").size(), 1u);
    }
}

TEST_F(UserDefaultsTest, BackupsKeepTheLastFiveLaunches) {
    for (int launch = 1; launch <= 7; ++launch) UserDefaults::open(storePath_, 5)->setInt("launch", launch);
    // From n = 1, holding launch 6, to n = 5, holding launch 2. The copy with launch 1 was pushed
    // out when launch 7 began.
    for (int n = 1; n <= 5; ++n) {
        // The n-th newest backup was taken when launch 8 - n began, so it holds what launch 7 - n wrote.
        auto backup = UserDefaults::open(UserDefaults::backupPath(storePath_, n));
        EXPECT_EQ(backup->getInt("launch"), 7 - n) << "backup " << n;
    }
    EXPECT_FALSE(fs::exists(UserDefaults::backupPath(storePath_, 6)));
    // Each backup opened in the loop was closed at the end of its round, so no journal of these
    // checks is left to be counted.
    EXPECT_EQ(filesStartingWith(fs::path(storePath_).parent_path(), "store.sqlite.backup-").size(), 5u)
        << "no journal or partial copies beside the backups";
}

TEST_F(UserDefaultsTest, ADatabaseOfAnotherShapeIsKeptAside) {
    // SQLite creates a missing file but not a missing directory.
    fs::create_directories(fs::path(storePath_).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath_.c_str(), &db), SQLITE_OK) << "cannot prepare the foreign database";
    // A sound SQLite file whose table has the expected name but other columns, so checking the
    // file's integrity or the table's name alone would not reject it.
    sqlite3_exec(db, "CREATE TABLE entries (name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    testing::LogCapture log;
    auto store = UserDefaults::open(storePath_);
    store->setInt("money", 5);
    EXPECT_EQ(store->getInt("money"), 5);
    EXPECT_EQ(filesStartingWith(fs::path(storePath_).parent_path(), "store.sqlite.corrupt-").size(), 1u)
        << log.all();
}

TEST_F(UserDefaultsTest, AnUnreachablePlaceGivesAWorkingStoreInMemory) {
    // A plain file takes the name the directory would need, so the directory cannot be made,
    // whatever the user's rights. The last check shows that the file in the way is not cleared.
    dir_.write("occupied", "a file where the directory should be");
    testing::LogCapture log;
    auto store = UserDefaults::open(dir_.file("occupied/store.sqlite"));
    store->setInt("money", 9);
    EXPECT_EQ(store->getInt("money"), 9);
    // An empty path is how a caller can tell that the store has no file behind it.
    EXPECT_EQ(store->path(), "");
    EXPECT_EQ(log.countContaining("kept in memory"), 1) << log.all();
    EXPECT_EQ(fileContent(dir_.file("occupied")), "a file where the directory should be");
}

// A save the player may not write (root reads and writes anything, so the check runs as nobody then): the
// log says why and that nothing of the run is kept; the run plays the save from memory and the file is not
// touched. The save may have been closed cleanly or left with its journal by a killed game.
TEST_F(UserDefaultsTest, AReadOnlySaveIsPlayedAsItIsAndLeftUntouched) {
    struct Case {
        const char* name;
        bool killed;
        int money;  // what the run reads
    };
    const Case cases[] = {{"closed", false, 777}, {"killed with its journal", true, 888}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchDirectory caseDir;
        const std::string path = caseDir.file("save/store.sqlite");
        UserDefaults::open(path, 5)->setInt("money", 777);
        if (c.killed) {
            const pid_t writer = fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                // release() gives up the pointer without destroying the store, and _exit runs no
                // destructors, so 888 is left in the journal. The run must read the journal to see
                // it; the main file alone may still say 777.
                UserDefaults::open(path, 5).release()->setInt("money", 888);
                _exit(0);  // never closed: the journal stays beside the file
            }
            waitpid(writer, nullptr, 0);
            ASSERT_TRUE(fs::exists(path + "-wal"));
        }
        // Taken after the writer has ended, so the listing includes its journal and the backups.
        // The run may neither add to these files nor remove any.
        const std::vector<std::string> filesBefore = filesStartingWith(fs::path(path).parent_path(), "store");
        const std::string before = fileContent(path);
        // The other user must be able to pass through the scratch directory to reach the save.
        // Below it, 0555 bars creating or renaming files and 0444 bars writing the save itself.
        chmod(caseDir.path().c_str(), 0755);
        chmod(fs::path(path).parent_path().c_str(), 0555);
        chmod(path.c_str(), 0444);
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // A failed expectation in the forked child would not reach the parent's results, so the
        // child only reports text and the parent checks it.
        if (child == 0) {
            close(report[0]);
            // The group goes first, because a process that has given up root may no longer change
            // it. Exit code 2 is caught by the status check in the parent.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            std::string lines;
            setLogSink([&](LogLevel, const std::string& line) { lines += line + "\n"; });
            auto store = UserDefaults::open(path, 5);
            lines += "money " + std::to_string(store->getInt("money")) + " in " + store->path() +
                     (store->access() == UserDefaults::Access::ReadOnly ? " read-only" : " writable") + "\n";
            // The write must be taken in memory although the file refuses it; the next read shows
            // 1 while the file stays as it was.
            store->setInt("money", 1);
            lines += "then " + std::to_string(store->getInt("money")) + "\n";
            (void)!write(report[1], lines.data(), lines.size());
            _exit(0);
        }
        // The loop below ends only when no write end is left open, the parent's included. Reading
        // comes before waitpid, as a child with more to say than the pipe holds would otherwise
        // never exit.
        close(report[1]);
        std::string lines;
        char buffer[512];
        for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
            lines.append(buffer, static_cast<size_t>(n));
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Restored before the assertion, which leaves the test on failure, so that the scratch
        // directory can still be emptied.
        chmod(fs::path(path).parent_path().c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the child could not run as another user";
        EXPECT_NE(lines.find("the file is read-only"), std::string::npos) << lines;
        EXPECT_NE(lines.find("nothing of this run is kept"), std::string::npos) << lines;
        // SQLite's text for SQLITE_IOERR, which would tell the player nothing about the missing
        // write permission.
        EXPECT_EQ(lines.find("disk I/O error"), std::string::npos) << lines;
        EXPECT_NE(lines.find("money " + std::to_string(c.money) + " in " + path + " read-only\n"),
                  std::string::npos)
            << "the run plays the save:\n"
            << lines;
        EXPECT_NE(lines.find("then 1\n"), std::string::npos) << "and plays on in memory:\n" << lines;
        EXPECT_EQ(fileContent(path), before);
        EXPECT_EQ(filesStartingWith(fs::path(path).parent_path(), "store"), filesBefore);
    }
}

TEST_F(UserDefaultsTest, AStoreInUseElsewhereIsLeftAloneNotMovedAside) {
    // This handle lives to the end of the test and holds the save, so the second open meets a
    // locked file even within one process.
    auto first = UserDefaults::open(storePath_);
    first->setInt("money", 10);
    testing::LogCapture log;
    auto second = UserDefaults::open(storePath_);
    EXPECT_EQ(second->path(), "") << "a second game on the same save should run in memory";
    EXPECT_EQ(second->access(), UserDefaults::Access::InUse) << "and know why, to refuse to start";
    EXPECT_EQ(log.countContaining("in use by another process"), 1) << log.all();
    EXPECT_EQ(filesStartingWith(fs::path(storePath_).parent_path(), "store.sqlite.corrupt-").size(), 0u)
        << "a locked store is not a damaged one:\n"
        << log.all();
    first->setInt("money", 11);
    EXPECT_EQ(first->getInt("money"), 11);
}

TEST_F(UserDefaultsTest, SharedStoreUsedBeforeOpeningIsAnErrorOnceAndPersistsOnceOpened) {
    // A shared store left open earlier in the same program would keep the unopened case below from
    // arising.
    UserDefaults::closeShared();
    {
        testing::LogCapture log;
        UserDefaults::shared().setInt("money", 1);
        // A second use finds the store made by the first, so the value is there and the error is
        // not logged again.
        EXPECT_EQ(UserDefaults::shared().getInt("money"), 1) << "the in-memory store should hold values";
        EXPECT_EQ(log.countContaining("used before it is opened"), 1) << log.all();
    }
    {
        testing::LogCapture log;
        UserDefaults::openSharedInMemory().setInt("money", 2);
        EXPECT_EQ(UserDefaults::shared().getInt("money"), 2);
        EXPECT_EQ(log.countContaining("used before it is opened"), 0)
            << "a store opened in memory on purpose";
    }

    UserDefaults::openShared(storePath_).setInt("money", 300);
    EXPECT_EQ(UserDefaults::shared().getInt("money"), 300);
    // The shared store has to let go of the file first, or the open below would find it in use and
    // read 0 from memory.
    UserDefaults::closeShared();
    EXPECT_EQ(UserDefaults::open(storePath_)->getInt("money"), 300);
    UserDefaults::closeShared();
}

}  // namespace
}  // namespace engine
