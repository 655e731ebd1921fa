#pragma once
// The user-defaults store: int, bool and string values by key in one SQLite file (in the browser, in the
// page's storage under the same keys and types). Every write is its own committed transaction, so a value
// survives the process being killed as soon as the setter returns.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Posted by a store after each write it could not keep (a full storage), and once when it keeps everything
// again; what it could not write it holds and writes when there is room.

class UserDefaults {
  public:
    enum class Type { Int, Bool, String };

    struct Entry {
        std::string key;
        Type type = Type::Int;
        std::int64_t number = 0;  // the int, or 0/1 for a bool
        std::string text;         // the string
    };

    // How the store that open() gave reaches its file.
    enum class Access {
        Writable,  // the save file itself, written as the game plays
        ReadOnly,  // a save the player may not write: played from a copy in memory, nothing is kept
        InUse,     // another process holds the save: an empty store in memory, the file left alone
        InMemory,  // no file at all
    };

    // The largest key and value (a string's bytes) the store writes or reads; the game's are far smaller.
    static constexpr std::size_t kMaxKeyBytes = 256;
    static constexpr std::size_t kMaxValueBytes = 4096;

    // Opens or creates the store file. A file that is not a readable store, or not a regular file at all
    // (a symbolic link, a directory), is renamed aside ("<name>.corrupt-<time>") and a fresh one begins;
    // a save that may not be written is played from a copy in memory; when no file can be used at all the
    // values live in memory for this run (also when another process holds the file). Every case is logged;
    // never null. With backups > 0 the store keeps a ring of that many copies beside it, "<name>.backup-1"
    // the newest: each open copies the store it found good into the ring (the oldest copy goes only once
    // the new one is complete), and a store that is missing or cannot be read (or a file emptied to zero
    // bytes) is replaced by the newest backup that can. Values over the size limits are kept aside in a
    // copy of the store ("<name>.oversized-<n>") and dropped from it.
    static std::unique_ptr<UserDefaults> open(const std::string& path, int backups = 0);
    // A store that lives in memory only.
    static std::unique_ptr<UserDefaults> openInMemory();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;
    ~UserDefaults();

    // A key never written reads 0, false or empty; so does a key read as another type than it holds.
    // A saved int outside 32 bits reads 0 (and is logged) here; clocks are read whole by getInt64.
    std::int32_t getInt(std::string_view key) const;
    std::int64_t getInt64(std::string_view key) const;
    bool getBool(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Writing a key of another type replaces it with the new type.
    void setInt(std::string_view key, std::int32_t value);
    void setInt64(std::string_view key, std::int64_t value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, std::string_view value);
    // Sets every entry in one transaction (in the page, one pass over its storage and one transaction of
    // its mirror): a killed process or a full disk leaves all of them written or none.
    void setMany(const std::vector<Entry>& entries);

    // While a Batch lives, the setters of its store collect their values (read back as set) and the Batch
    // writes them with setMany when it ends, so what belongs together, a payment and the debt it settles,
    // is never saved half. Batches may nest; the outermost one writes.
    class Batch {
      public:
        explicit Batch(UserDefaults& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        UserDefaults& store_;
    };

    // Makes every write so far durable against power loss (checkpoint and sync); called on going to the
    // background.
    void flush();

    // Every key with its type and value, ordered by key.
    std::vector<Entry> allEntries() const;
    // The same as one JSON object: {"key": {"type": "int", "value": 200}, ...}.
    std::string allEntriesJson() const;
    // Entries in the same JSON form, in the order given.
    static std::string entriesJson(const std::vector<Entry>& entries);
    // Puts entries in place of every key in one transaction, after pushing a copy of the store into its
    // ring of backups (a copy under its own label where there is no ring); false, logged, with nothing
    // changed, when the copy or the transaction fails.
    bool replaceAll(const std::vector<Entry>& entries);

    // The file behind the store (the save a read-only store was copied from); empty when it lives in memory.
    const std::string& path() const { return path_; }
    Access access() const { return access_; }

    // A write the file refused (a full disk) is kept in memory, read back as written, and retried with
    // every later write, on flush and here; the kept values reach the file together once it takes them.
    void retryUnsavedWrites();
    // Some writes wait in memory because the disk (or the browser's storage) was full when they were made,
    // or the whole run is played in memory because a full disk kept the save from coming back from its
    // newest backup.
    bool diskFull() const;

    // Writes a consistent copy of the store to target (replacing it) with SQLite's backup; false, logged,
    // when it cannot.
    bool backupTo(const std::string& target) const;
    // Copies the store to the first free "<name>.<label>-<n>" beside it and returns that path; empty, logged,
    // when the store lives in memory or the copy fails.
    std::string keepCopy(const std::string& label) const;
    // The n-th newest backup of the store file at path (n from 1).
    static std::string backupPath(const std::string& path, int n);

    static std::string_view typeName(Type type);

    // For the kill tests: with fd >= 0 every write of a store on disk is recorded on it, unbuffered, as
    // "B\tkey\ttype\tvalue\n" before it starts and "D\n" once it has returned (tabs, newlines and
    // backslashes in key and value escaped), so what had returned when a process was killed is known. A
    // write of several keys at once is "T\t<count>\n", a B line for each key, and one "D\n".
    static void setWriteTrace(int fd);
    static std::optional<Type> typeFromName(std::string_view name);

    // The process-wide store the game uses. Opening replaces (and flushes) the previous one.
    static UserDefaults& openShared(const std::string& path, int backups = 0);
    // Puts an empty in-memory store in place of the shared one, on purpose: what is written to it is dropped.
    static UserDefaults& openSharedInMemory();
    // The opened shared store. Used before one is opened it is an error in the log (once until the next
    // open), and an empty in-memory store takes what is written.
    static UserDefaults& shared();
    // Flushes and closes the shared store.
    static void closeShared();

  private:
    enum class OpenResult { Opened, Unreadable, Unavailable, InUse, ReadOnly };

    UserDefaults() = default;
    OpenResult connect(const std::string& path, std::string& reason);
    void disconnect();
    // The value of key when it holds the expected type (the entry's key is left empty).
    std::optional<Entry> lookUp(std::string_view key, Type expected) const;
    // Strings use text, ints and bools number.
    void write(std::string_view key, Type type, std::int64_t number, std::string_view text);
    // Goes to write, or into the open batch.
    void set(std::string_view key, Type type, std::int64_t number, std::string_view text);
    // The batch's value of key, when an open batch holds one (nullopt in found when it holds another type).
    bool inBatch(std::string_view key, Type expected, std::optional<Entry>& found) const;
    // The back end's one transaction for setMany; entries are within the size limits.
    void writeMany(std::vector<Entry> entries);
    void warnOnce(std::string_view key, const std::string& problem) const;
    // Puts a new copy of the store in front of the ring of backups and shifts the older ones along, the
    // oldest dropping out; a copy that cannot be made leaves the ring as it was.
    bool rotateBackups(int backups) const;
    // Replaces an empty store in memory with a copy of the save at path, opened for reading only.
    bool copyReadOnly(const std::string& path, std::string& reason);
    void prepareStatements(int& code);
    // Keeps values over the size limits aside in a copy of the store and drops them from it.
    void setAsideOversized();
    // One transaction with every kept write; true when the file took them.
    bool writeUnsaved();
    void keepUnsaved(Entry entry, int code);

    std::string path_;
    // The values the open batches collected, by key, newest value; the depth of nesting.
    std::map<std::string, Entry, std::less<>> batch_;
    int batchDepth_ = 0;
    Access access_ = Access::InMemory;
    // Writes the file refused, by key, newest value; and whether it said the disk was full.
    std::map<std::string, Entry, std::less<>> unsaved_;
    bool diskFull_ = false;
    // Played in memory because the full disk would not take the save back from its backup.
    bool fullDiskAtOpen_ = false;
    // The size of the ring of backups the store was opened with.
    int backups_ = 0;
    // Written since the newest backup was made (which is then no longer a copy of the store).
    mutable bool changedSinceBackup_ = true;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    // The browser build's values, mirrored into the page's storage (the SQLite build leaves it empty).
    struct BrowserValues;
    std::unique_ptr<BrowserValues, void (*)(BrowserValues*)> browser_{nullptr, nullptr};
};

}  // namespace engine
