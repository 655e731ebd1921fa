// The store kept in one SQLite file, with its ring of backups.
#include "engine/services/UserDefaults.h"

#include <fcntl.h>  // Required for: open() of the store's directory to sync it
#include <sqlite3.h>
#include <unistd.h>  // Required for: fsync(), close()

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/Json.h"

namespace engine {
namespace {

constexpr const char* kInMemoryName = ":memory:";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectValue = "SELECT type, value FROM entries WHERE key = ?1";
constexpr const char* kUpsertValue =
    "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM entries ORDER BY key";

bool meansUnreadable(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA ||
           primary == SQLITE_ERROR || primary == SQLITE_FORMAT;
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
}

// Renames the store and its journal files to a free "<path>.corrupt-<time>" name; returns that name, or
// empty when the store itself could not be moved.
std::string moveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = path + ".corrupt-" + utcStamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return {};
    // A journal left beside a new, empty store would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

// A store file emptied to zero bytes with no journal beside it to replay: what a power loss or a full disk
// can leave. (A new store in WAL mode may be empty on disk while its journal holds every write.)
bool isEmptiedFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec) return false;
    const std::string journal = path + "-wal";
    return !fs::exists(journal, ec) || fs::file_size(journal, ec) == 0;
}

// A backup that opens, passes its check and holds the store's table.
bool isGoodBackup(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return false;
    sqlite3* db = nullptr;
    bool good = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    for (const char* sql : {"PRAGMA quick_check", "SELECT count(*) FROM entries"}) {
        if (!good) break;
        sqlite3_stmt* statement = nullptr;
        good = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
               sqlite3_step(statement) == SQLITE_ROW;
        if (good && std::string_view(sql).find("quick_check") != std::string_view::npos) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            good = text && std::string_view(text) == "ok";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return good;
}

// Puts the newest good backup of the ring in place of the store file (which must be gone); returns its
// name, or empty when there is none.
std::string restoreNewestBackup(const std::string& path, int backups) {
    for (int n = 1; n <= backups; ++n) {
        const std::string candidate = UserDefaults::backupPath(path, n);
        if (!isGoodBackup(candidate)) continue;
        std::error_code ec;
        std::filesystem::copy_file(candidate, path, std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec) return candidate;
        logWarning("store " + path + ": cannot restore " + candidate + " (" + ec.message() + ")");
    }
    return {};
}

// Syncs the directory so a newly created store file is still listed after a power loss.
void syncDirectoryOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Binds text by pointer for the duration of the step; an empty view still binds text, never NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<UserDefaults> UserDefaults::open(const std::string& path, int backups) {
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);

    std::unique_ptr<UserDefaults> store(new UserDefaults());
    std::string reason;
    OpenResult result = OpenResult::Unreadable;
    if (backups > 0 && isEmptiedFile(path))
        reason = "the file is empty";
    else
        result = store->connect(path, reason);
    if (result == OpenResult::Unreadable && std::filesystem::exists(path, ec)) {
        const std::string keptAs = moveAside(path);
        if (keptAs.empty()) {
            logError("store " + path + ": cannot be read (" + reason + ") nor moved aside");
        } else {
            const std::string restored = restoreNewestBackup(path, backups);
            if (restored.empty()) {
                logWarning("store " + path + ": cannot be read (" + reason + "); kept as " + keptAs +
                           ", starting from an empty store");
            } else {
                logWarning("store " + path + ": cannot be read (" + reason + "); kept as " + keptAs +
                           ", restored the backup " + restored);
            }
            result = store->connect(path, reason);
        }
    }
    if (result == OpenResult::Opened) {
        store->backups_ = backups;
        if (backups > 0) store->rotateBackups(backups);
        return store;
    }
    logError("store " + path + ": cannot be opened (" + reason +
             "); the save on disk is left untouched and values are kept in memory for this run only");
    return openInMemory();
}

std::unique_ptr<UserDefaults> UserDefaults::openInMemory() {
    std::unique_ptr<UserDefaults> store(new UserDefaults());
    std::string reason;
    if (store->connect(kInMemoryName, reason) != OpenResult::Opened) {
        logError("store in memory: cannot be created (" + reason + ")");
    }
    store->path_.clear();
    return store;
}

UserDefaults::~UserDefaults() {
    disconnect();
}

UserDefaults::OpenResult UserDefaults::connect(const std::string& path, std::string& reason) {
    disconnect();
    path_ = path;
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto failed = [&](int failure) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(failure);
        const bool unreadable = meansUnreadable(failure);
        disconnect();
        return unreadable ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    if (code != SQLITE_OK) return failed(code);
    const bool inMemory = path == kInMemoryName;
    // SQLite opens a file it may not write read-only without a word; the journal set-up would then fail
    // with a bare "disk I/O error".
    if (!inMemory && sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        disconnect();
        return OpenResult::Unavailable;
    }
    // WAL with synchronous=NORMAL: a commit is in the journal file when the setter returns (safe against a
    // killed process) without a sync per write; flush() checkpoints, which syncs the database file. The
    // exclusive lock halves the cost of a write and keeps a second game off the same save.
    const char* setup =
        inMemory ? "PRAGMA journal_mode=MEMORY"
                 : "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL";
    if ((code = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(code);
    if ((code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(code);
    if (!inMemory) {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(check);
        const char* verdict =
            code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
        const bool healthy = verdict && std::string_view(verdict) == "ok";
        // The check's own words: SQLite's last message says nothing once the check itself ran.
        const std::string checkSays = code == SQLITE_ROW ? (verdict ? verdict : "no answer") : "";
        sqlite3_finalize(check);
        if (!healthy) {
            if (code != SQLITE_ROW) return failed(code);
            disconnect();
            reason = "it fails its integrity check: " + checkSays.substr(0, checkSays.find('\n'));
            return OpenResult::Unreadable;
        }
    }
    for (auto [sql, statement] : {std::pair{kSelectValue, &select_}, std::pair{kUpsertValue, &upsert_},
                                  std::pair{kSelectAll, &selectAll_}}) {
        if ((code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) !=
            SQLITE_OK) {
            return failed(code);
        }
    }
    return OpenResult::Opened;
}

void UserDefaults::disconnect() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &selectAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<UserDefaults::Entry> UserDefaults::lookUp(std::string_view key, Type expected) const {
    if (!select_) return std::nullopt;
    bindText(select_, 1, key);
    std::optional<Entry> found;
    const int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
        const std::string_view storedType(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                                          sqlite3_column_bytes(select_, 0));
        const int columnType = sqlite3_column_type(select_, 1);
        if (storedType != typeName(expected)) {
            warnOnce(key, "holds " + std::string(storedType) + ", read as " +
                              std::string(typeName(expected)) + "; reading the empty value");
        } else if (expected == Type::String) {
            if (columnType == SQLITE_TEXT) {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
                found = Entry{{}, expected, 0, std::string(bytes, sqlite3_column_bytes(select_, 1))};
            } else {
                warnOnce(key, "holds a string that is not text; reading the empty string");
            }
        } else if (columnType != SQLITE_INTEGER) {
            warnOnce(key, "holds a " + std::string(typeName(expected)) + " that is not a number; reading 0");
        } else {
            found = Entry{{}, expected, sqlite3_column_int64(select_, 1), {}};
        }
    } else if (code != SQLITE_DONE) {
        warnOnce(key, std::string("cannot be read: ") + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

namespace {
int& writeTraceFd() {
    static int fd = -1;
    return fd;
}

void escapeInto(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
}

void traceLine(const std::string& line) {
    const int fd = writeTraceFd();
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}
}  // namespace

void UserDefaults::setWriteTrace(int fd) {
    writeTraceFd() = fd;
}

void UserDefaults::write(std::string_view key, Type type, std::int64_t number, std::string_view text) {
    if (!upsert_) return;
    const bool traced = writeTraceFd() >= 0 && !path_.empty();
    if (traced) {
        std::string line = "B\t";
        escapeInto(line, key);
        line += "\t" + std::string(typeName(type)) + "\t";
        if (type == Type::String)
            escapeInto(line, text);
        else
            line += std::to_string(number);
        traceLine(line + "\n");
    }
    const std::string_view name = typeName(type);
    bindText(upsert_, 1, key);
    bindText(upsert_, 2, name);
    if (type == Type::String) {
        bindText(upsert_, 3, text);
    } else {
        sqlite3_bind_int64(upsert_, 3, number);
    }
    const bool written = sqlite3_step(upsert_) == SQLITE_DONE;
    changedSinceBackup_ = true;
    if (!written) warnOnce(key, std::string("cannot be written: ") + sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (traced && written) traceLine("D\n");
}

void UserDefaults::flush() {
    if (!db_ || path_.empty()) return;
    // With synchronous=NORMAL a completed checkpoint syncs the database file; TRUNCATE also empties the
    // journal.
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        logWarningOnce("store " + path_ + ": flush failed (" + sqlite3_errmsg(db_) + ")");
        return;
    }
    syncDirectoryOf(path_);
}

std::vector<UserDefaults::Entry> UserDefaults::allEntries() const {
    std::vector<Entry> entries;
    if (!selectAll_) return entries;
    while (sqlite3_step(selectAll_) == SQLITE_ROW) {
        const auto column = [&](int i) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, i));
            return bytes ? std::string(bytes, sqlite3_column_bytes(selectAll_, i)) : std::string();
        };
        const std::string key = column(0);
        const auto type = typeFromName(column(1));
        // Read through the typed getters so the dump shows exactly what the game would read.
        if (!type) {
            warnOnce(key, "has the unknown type '" + column(1) + "'");
        } else if (*type == Type::String) {
            entries.push_back(Entry{key, *type, 0, getString(key)});
        } else {
            entries.push_back(Entry{key, *type, *type == Type::Int ? getInt64(key) : getBool(key), {}});
        }
    }
    sqlite3_reset(selectAll_);
    return entries;
}

bool UserDefaults::backupTo(const std::string& target) const {
    if (!db_) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // Written beside the target and renamed over it, so a backup is never half a file.
    const std::string partial = target + ".partial";
    fs::remove(partial, ec);
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        code = sqlite3_errcode(copy);
        // A plain rollback journal: the copy is one self-contained file.
        if (code == SQLITE_OK)
            code = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    const std::string problem = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code);
    sqlite3_close(copy);
    if (code == SQLITE_OK) fs::rename(partial, target, ec);
    if (code != SQLITE_OK || ec) {
        fs::remove(partial, ec);
        logWarning("store " + path_ + ": cannot copy to " + target + " (" +
                   (code != SQLITE_OK ? problem : ec.message()) + ")");
        return false;
    }
    return true;
}

std::string UserDefaults::keepCopy(const std::string& label) const {
    if (path_.empty()) {
        logWarning("store in memory: no copy can be kept (" + label + ")");
        return {};
    }
    std::error_code ec;
    std::string target;
    for (int n = 1; target.empty() || std::filesystem::exists(target, ec); ++n)
        target = path_ + "." + label + "-" + std::to_string(n);
    return backupTo(target) ? target : std::string();
}

bool UserDefaults::rotateBackups(int backups) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove(backupPath(path_, backups), ec);
    for (int n = backups - 1; n >= 1; --n) {
        if (fs::exists(backupPath(path_, n), ec))
            fs::rename(backupPath(path_, n), backupPath(path_, n + 1), ec);
    }
    const bool copied = backupTo(backupPath(path_, 1));
    if (copied) changedSinceBackup_ = false;
    return copied;
}

bool UserDefaults::replaceAll(const std::vector<Entry>& entries) {
    if (!db_ || !upsert_) return false;
    const std::string where = path_.empty() ? std::string("in memory") : path_;
    if (!path_.empty()) {
        // A ring whose newest backup is still this very store needs no second copy of it.
        const bool kept = backups_ > 0 ? (!changedSinceBackup_ || rotateBackups(backups_))
                                       : !keepCopy("before-import").empty();
        if (!kept) {
            logWarning("store " + where + ": no copy of the save could be kept; nothing was replaced");
            return false;
        }
    }
    // One transaction: a kill or a failure anywhere leaves the old store whole.
    const auto fail = [&](const std::string& what) {
        logWarning("store " + where + ": replacing every key failed at " + what + " (" + sqlite3_errmsg(db_) +
                   "); the save is unchanged");
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("its start");
    if (sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("clearing the old keys");
    for (const Entry& entry : entries) {
        bindText(upsert_, 1, entry.key);
        bindText(upsert_, 2, typeName(entry.type));
        if (entry.type == Type::String)
            bindText(upsert_, 3, entry.text);
        else
            sqlite3_bind_int64(upsert_, 3, entry.number);
        if (sqlite3_step(upsert_) != SQLITE_DONE) return fail("the key '" + entry.key + "'");
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("its commit");
    changedSinceBackup_ = true;
    return true;
}

}  // namespace engine
