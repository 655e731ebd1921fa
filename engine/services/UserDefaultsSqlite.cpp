// The store kept in one SQLite file.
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

// Errors that say the file is not a store we can read, as opposed to one we may not reach right now.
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

std::unique_ptr<UserDefaults> UserDefaults::open(const std::string& path) {
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);

    std::unique_ptr<UserDefaults> store(new UserDefaults());
    std::string reason;
    OpenResult result = store->connect(path, reason);
    if (result == OpenResult::Unreadable && std::filesystem::exists(path, ec)) {
        const std::string keptAs = moveAside(path);
        if (keptAs.empty()) {
            logError("store " + path + ": cannot be read (" + reason + ") nor moved aside");
        } else {
            logWarning("store " + path + ": cannot be read (" + reason + "); kept as " + keptAs +
                       ", starting from an empty store");
            result = store->connect(path, reason);
        }
    }
    if (result == OpenResult::Opened) return store;
    logError("store " + path + ": cannot be opened (" + reason + "); values are kept in memory for this run");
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
        const bool healthy =
            code == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!healthy) {
            if (code == SQLITE_ROW) code = SQLITE_CORRUPT;
            return failed(code);
        }
        if (sqlite3_db_readonly(db_, "main") == 1) {
            reason = "the file is read-only";
            disconnect();
            return OpenResult::Unavailable;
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
            const sqlite3_int64 number = sqlite3_column_int64(select_, 1);
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                warnOnce(key, "holds " + std::to_string(number) + ", outside the 32-bit range; reading 0");
            } else {
                found = Entry{{}, expected, static_cast<std::int32_t>(number), {}};
            }
        }
    } else if (code != SQLITE_DONE) {
        warnOnce(key, std::string("cannot be read: ") + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void UserDefaults::write(std::string_view key, Type type, std::int32_t number, std::string_view text) {
    if (!upsert_) return;
    const std::string_view name = typeName(type);
    bindText(upsert_, 1, key);
    bindText(upsert_, 2, name);
    if (type == Type::String) {
        bindText(upsert_, 3, text);
    } else {
        sqlite3_bind_int(upsert_, 3, number);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        warnOnce(key, std::string("cannot be written: ") + sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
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
            entries.push_back(Entry{key, *type, *type == Type::Int ? getInt(key) : getBool(key), {}});
        }
    }
    sqlite3_reset(selectAll_);
    return entries;
}

}  // namespace engine
