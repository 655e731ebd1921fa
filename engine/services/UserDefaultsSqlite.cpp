// The store kept in one SQLite file, with its ring of backups.
#include "engine/services/UserDefaults.h"

#include <sqlite3.h>
#include <unistd.h>  // Required for: write() of the trace

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/UserDefaultsSqliteFiles.h"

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
// Rows over the size limits: their bytes are counted without reading them as text.
constexpr const char* kOversizedCondition =
    "length(CAST(key AS BLOB)) > ?1 OR (typeof(value) IN ('text', 'blob') AND length(CAST(value AS BLOB)) > "
    "?2)";
constexpr const char* kOversizedLabel = "oversized";

bool meansUnreadable(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA ||
           primary == SQLITE_ERROR || primary == SQLITE_FORMAT;
}

bool meansInUse(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A store file emptied to zero bytes with no journal beside it to replay: what a power loss or a full disk
// can leave. (A new store in WAL mode may be empty on disk while its journal holds every write.)
bool isEmptiedFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) || fs::file_size(path, ec) != 0 || ec)
        return false;
    const std::string journal = path + "-wal";
    return !fs::exists(journal, ec) || fs::file_size(journal, ec) == 0;
}

// "file:" URI of a path, for SQLite's query parameters.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// Why a store whose backup the disk would not take a copy of is not opened.
std::string waitForBackup(const std::string& backup) {
    return "the backup " + backup +
           " could not be copied in its place; no older one is taken, the next launch tries again";
}

// Binds text by pointer for the duration of the step; an empty view still binds text, never NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<UserDefaults> UserDefaults::open(const std::string& path, int backups) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);

    // Only regular files are opened: a link would carry the writes out of the save's directory.
    storeFiles::setAsideIfOdd(path);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) storeFiles::setAsideIfOdd(path + suffix);
    for (int n = 1; n <= backups; ++n) storeFiles::setAsideIfOdd(backupPath(path, n));

    std::unique_ptr<UserDefaults> store(new UserDefaults());
    std::string reason;
    OpenResult result = OpenResult::Unreadable;
    bool anyBackup = false;
    // The newest backup could not be copied into the store's place (the disk is full).
    bool backupRefused = false;
    for (int n = 1; n <= backups && !anyBackup; ++n)
        anyBackup = fs::exists(fs::symlink_status(backupPath(path, n), ec));
    if (anyBackup && !fs::exists(fs::symlink_status(path, ec))) {
        // A journal without its store would be replayed into the backup put in its place.
        if (fs::exists(fs::symlink_status(path + "-wal", ec))) {
            const std::string keptAs = storeFiles::moveAside(path + "-wal");
            logWarning("store " + path + ": a journal without its store; kept as " + keptAs);
        }
        const storeFiles::Restore restored = storeFiles::restoreNewestBackup(path, backups);
        if (!restored.from.empty()) {
            logWarning("store " + path + ": missing; restored the backup " + restored.from);
        } else if (!restored.refused.empty()) {
            reason = waitForBackup(restored.refused);
            backupRefused = true;
        } else {
            logWarning("store " + path +
                       ": missing, and no backup beside it could be restored; starting anew");
        }
    }
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    if (!reason.empty()) {
        // An empty store in the backup's place would be taken for the save at the next launch.
        result = OpenResult::Unavailable;
    } else if (existed && !storeFiles::isWritable(path)) {
        result = OpenResult::ReadOnly;
        reason = "the file is read-only";
    } else if (backups > 0 && isEmptiedFile(path)) {
        reason = "the file is empty";
    } else {
        result = store->connect(path, reason);
    }
    if (result == OpenResult::Unreadable && fs::exists(fs::symlink_status(path, ec))) {
        const std::string keptAs = storeFiles::moveAside(path);
        if (keptAs.empty()) {
            logError("store " + path + ": cannot be read (" + reason + ") nor moved aside");
        } else {
            const storeFiles::Restore restored = storeFiles::restoreNewestBackup(path, backups);
            if (!restored.refused.empty()) {
                logWarning("store " + path + ": cannot be read (" + reason + "); kept as " + keptAs);
                reason = waitForBackup(restored.refused);
                backupRefused = true;
                result = OpenResult::Unavailable;
            } else {
                if (restored.from.empty()) {
                    logWarning("store " + path + ": cannot be read (" + reason + "); kept as " + keptAs +
                               ", starting from an empty store");
                } else {
                    logWarning("store " + path + ": cannot be read (" + reason + "); kept as " + keptAs +
                               ", restored the backup " + restored.from);
                }
                result = store->connect(path, reason);
            }
        }
    }
    switch (result) {
        case OpenResult::Opened:
            store->access_ = Access::Writable;
            store->backups_ = backups;
            // The game's save (the one with backups) is mended; other stores only refuse to read them.
            if (backups > 0) store->setAsideOversized();
            if (backups > 0) store->rotateBackups(backups);
            return store;
        case OpenResult::ReadOnly: {
            std::string copyProblem;
            if (store->copyReadOnly(path, copyProblem)) {
                logWarning("store " + path + ": " + reason +
                           "; the save is played as it is and nothing of this run is kept");
                return store;
            }
            reason += "; " + copyProblem;
            break;
        }
        case OpenResult::InUse: {
            logError("store " + path + ": in use by another process (" + reason +
                     "); the save is left alone");
            std::unique_ptr<UserDefaults> empty = openInMemory();
            empty->access_ = Access::InUse;
            return empty;
        }
        default:
            break;
    }
    // A store that could not even be set up (a full disk) leaves no empty file behind to be taken for a
    // damaged one.
    if (!existed) storeFiles::removeWithJournals(path);
    logError("store " + path + ": cannot be opened (" + reason +
             "); the save on disk is left untouched and values are kept in memory for this run only");
    std::unique_ptr<UserDefaults> memory = openInMemory();
    // Nothing of this run is kept: told as a full disk is, since that is what stands in the way.
    memory->fullDiskAtOpen_ = backupRefused;
    return memory;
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
    if (!unsaved_.empty() && !writeUnsaved()) {
        logError("store " + path_ + ": " + std::to_string(unsaved_.size()) +
                 " changes could not be written before closing and are lost");
    }
    disconnect();
}

UserDefaults::OpenResult UserDefaults::connect(const std::string& path, std::string& reason) {
    disconnect();
    path_ = path;
    int code = sqlite3_open_v2(path.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    const auto failed = [&](int failure) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(failure);
        disconnect();
        if (meansInUse(failure)) return OpenResult::InUse;
        return meansUnreadable(failure) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    if (code != SQLITE_OK) return failed(code);
    const bool inMemory = path == kInMemoryName;
    // SQLite opens a file it may not write read-only without a word; the journal set-up would then fail
    // with a bare "disk I/O error".
    if (!inMemory && sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        disconnect();
        return OpenResult::ReadOnly;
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
    prepareStatements(code);
    if (code != SQLITE_OK) return failed(code);
    return OpenResult::Opened;
}

void UserDefaults::prepareStatements(int& code) {
    code = SQLITE_OK;
    for (auto [sql, statement] : {std::pair{kSelectValue, &select_}, std::pair{kUpsertValue, &upsert_},
                                  std::pair{kSelectAll, &selectAll_}}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
        if ((code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) !=
            SQLITE_OK)
            return;
    }
}

bool UserDefaults::copyReadOnly(const std::string& path, std::string& reason) {
    std::string memoryReason;
    if (connect(kInMemoryName, memoryReason) != OpenResult::Opened) {
        reason = "no store in memory (" + memoryReason + ")";
        return false;
    }
    // The file and the journal a killed game left beside it are read from a copy where SQLite may write
    // the journal's index; with no room for a copy, the file alone, as it was last checkpointed.
    const std::string copied = storeFiles::copyWithJournal(path);
    int code = SQLITE_CANTOPEN;
    for (const auto& [name, flags] :
         {std::pair{copied, SQLITE_OPEN_READONLY},
          std::pair{fileUri(path, "immutable=1"),
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI}}) {
        if (name.empty()) continue;
        sqlite3* source = nullptr;
        code = sqlite3_open_v2(name.c_str(), &source, flags, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main");
            code = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(db_);
            if (copy) sqlite3_backup_finish(copy);
            if (code == SQLITE_DONE) code = SQLITE_OK;
        }
        if (code != SQLITE_OK) reason = source ? sqlite3_errmsg(source) : sqlite3_errstr(code);
        sqlite3_close(source);
        if (code == SQLITE_OK) break;
    }
    if (!copied.empty()) storeFiles::removeCopy(copied);
    sqlite3_stmt* check = nullptr;
    if (code == SQLITE_OK && sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            code = SQLITE_CORRUPT;
            reason = "it fails its integrity check";
        }
    } else if (code == SQLITE_OK) {
        code = SQLITE_ERROR;
        reason = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (code == SQLITE_OK) prepareStatements(code);
    if (code != SQLITE_OK) {
        disconnect();
        return false;
    }
    path_ = path;
    access_ = Access::ReadOnly;
    setAsideOversized();
    return true;
}

void UserDefaults::disconnect() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &selectAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void UserDefaults::setAsideOversized() {
    if (!db_) return;
    sqlite3_stmt* find = nullptr;
    const std::string sql = std::string("SELECT key FROM entries WHERE ") + kOversizedCondition;
    std::vector<std::string> keys;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &find, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(find, 1, static_cast<sqlite3_int64>(kMaxKeyBytes));
        sqlite3_bind_int64(find, 2, static_cast<sqlite3_int64>(kMaxValueBytes));
        while (sqlite3_step(find) == SQLITE_ROW) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
            std::string key = bytes ? std::string(bytes, sqlite3_column_bytes(find, 0)) : std::string();
            // A key too long for the log is shown by its start.
            keys.push_back(key.size() > 64 ? key.substr(0, 64) + "..." : key);
        }
    }
    sqlite3_finalize(find);
    if (keys.empty()) return;
    std::string names;
    for (const std::string& key : keys) names += (names.empty() ? "'" : ", '") + key + "'";
    // The copy keeps them as they were; a store in memory has no file beside it to keep them in.
    const std::string kept = access_ == Access::Writable ? keepCopy(kOversizedLabel) : std::string();
    if (access_ == Access::Writable && kept.empty()) {
        logWarning("store " + path_ + ": " + names +
                   " over the size limit, no copy could be kept; they read empty");
        return;
    }
    sqlite3_stmt* drop = nullptr;
    const std::string remove = std::string("DELETE FROM entries WHERE ") + kOversizedCondition;
    int code = sqlite3_prepare_v2(db_, remove.c_str(), -1, &drop, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_bind_int64(drop, 1, static_cast<sqlite3_int64>(kMaxKeyBytes));
        sqlite3_bind_int64(drop, 2, static_cast<sqlite3_int64>(kMaxValueBytes));
        code = sqlite3_step(drop) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    sqlite3_finalize(drop);
    // The file shrinks back to the size of what the game keeps.
    if (code == SQLITE_OK) sqlite3_exec(db_, "VACUUM", nullptr, nullptr, nullptr);
    logWarning("store " + (path_.empty() ? std::string("in memory") : path_) + ": " + names +
               " over the size limit of " + std::to_string(kMaxValueBytes) + " bytes, set aside" +
               (kept.empty() ? std::string() : " in " + kept) +
               (code == SQLITE_OK ? std::string() : std::string(" but not dropped: ") + sqlite3_errmsg(db_)));
}

std::optional<UserDefaults::Entry> UserDefaults::lookUp(std::string_view key, Type expected) const {
    if (const auto kept = unsaved_.find(key); kept != unsaved_.end()) {
        if (kept->second.type == expected) return Entry{{}, expected, kept->second.number, kept->second.text};
        warnOnce(key, "holds " + std::string(typeName(kept->second.type)) + ", read as " +
                          std::string(typeName(expected)) + "; reading the empty value");
        return std::nullopt;
    }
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
            if (columnType != SQLITE_TEXT) {
                warnOnce(key, "holds a string that is not text; reading the empty string");
            } else if (const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select_, 1));
                       size > kMaxValueBytes) {
                warnOnce(key, "holds " + std::to_string(size) + " bytes, over the size limit of " +
                                  std::to_string(kMaxValueBytes) + "; reading the empty string");
            } else {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
                found = Entry{{}, expected, 0, std::string(bytes, size)};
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

// The trace's line for a write about to start.
std::string traceBegin(std::string_view key, UserDefaults::Type type, std::int64_t number,
                       std::string_view text) {
    std::string line = "B\t";
    escapeInto(line, key);
    line += "\t" + std::string(UserDefaults::typeName(type)) + "\t";
    if (type == UserDefaults::Type::String)
        escapeInto(line, text);
    else
        line += std::to_string(number);
    return line + "\n";
}
}  // namespace

void UserDefaults::setWriteTrace(int fd) {
    writeTraceFd() = fd;
}

void UserDefaults::write(std::string_view key, Type type, std::int64_t number, std::string_view text) {
    if (!upsert_) return;
    if (key.size() > kMaxKeyBytes || text.size() > kMaxValueBytes) {
        warnOnce(key.substr(0, 64), "not written: " + std::to_string(key.size() + text.size()) +
                                        " bytes are over the size limit of " +
                                        std::to_string(kMaxValueBytes));
        return;
    }
    const bool traced = writeTraceFd() >= 0 && access_ == Access::Writable;
    if (traced) traceLine(traceBegin(key, type, number, text));
    Entry entry{std::string(key), type, number, std::string(text)};
    // Later writes queue behind the kept ones, so the file never holds a newer value under an older one.
    if (!unsaved_.empty()) {
        unsaved_[entry.key] = std::move(entry);
        retryUnsavedWrites();
        return;
    }
    const std::string_view name = typeName(type);
    bindText(upsert_, 1, key);
    bindText(upsert_, 2, name);
    if (type == Type::String) {
        bindText(upsert_, 3, text);
    } else {
        sqlite3_bind_int64(upsert_, 3, number);
    }
    const int code = sqlite3_step(upsert_);
    changedSinceBackup_ = true;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (code != SQLITE_DONE) {
        keepUnsaved(std::move(entry), code);
        return;
    }
    if (traced) traceLine("D\n");
}

void UserDefaults::writeMany(std::vector<Entry> entries) {
    if (!upsert_) return;
    // A value too big to write is refused alone, as its own write would be; the others still go together.
    std::erase_if(entries, [&](const Entry& entry) {
        if (entry.key.size() <= kMaxKeyBytes && entry.text.size() <= kMaxValueBytes) return false;
        warnOnce(std::string_view(entry.key).substr(0, 64),
                 "not written: " + std::to_string(entry.key.size() + entry.text.size()) +
                     " bytes are over the size limit of " + std::to_string(kMaxValueBytes));
        return true;
    });
    if (entries.empty()) return;
    const bool traced = writeTraceFd() >= 0 && access_ == Access::Writable;
    if (traced) {
        std::string lines = "T\t" + std::to_string(entries.size()) + "\n";
        for (const Entry& entry : entries)
            lines += traceBegin(entry.key, entry.type, entry.number, entry.text);
        traceLine(lines);
    }
    // Behind kept writes they all wait together; writeUnsaved puts every kept value in one transaction.
    if (!unsaved_.empty()) {
        for (Entry& entry : entries) {
            std::string key = entry.key;
            unsaved_[key] = std::move(entry);
        }
        retryUnsavedWrites();
        return;
    }
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = entries.begin(); code == SQLITE_OK && it != entries.end(); ++it) {
        bindText(upsert_, 1, it->key);
        bindText(upsert_, 2, typeName(it->type));
        if (it->type == Type::String)
            bindText(upsert_, 3, it->text);
        else
            sqlite3_bind_int64(upsert_, 3, it->number);
        code = sqlite3_step(upsert_) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    changedSinceBackup_ = true;
    if (code != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        diskFull_ = (code & 0xFF) == SQLITE_FULL;
        std::string keys;
        for (const Entry& entry : entries) keys += (keys.empty() ? "'" : ", '") + entry.key + "'";
        logWarning("store " + path_ + ": cannot write " + keys + " together (" + sqlite3_errstr(code) +
                   "); they and every later change are kept in memory and written once the file takes them");
        for (Entry& entry : entries) {
            std::string key = entry.key;
            unsaved_[key] = std::move(entry);
        }
        return;
    }
    if (traced) traceLine("D\n");
}

void UserDefaults::keepUnsaved(Entry entry, int code) {
    diskFull_ = (code & 0xFF) == SQLITE_FULL;
    logWarning("store " + path_ + ": cannot write '" + entry.key + "' (" + sqlite3_errstr(code) +
               "); it and every later change are kept in memory and written once the file takes them");
    std::string key = entry.key;
    unsaved_[key] = std::move(entry);
}

bool UserDefaults::writeUnsaved() {
    if (!db_ || !upsert_) return false;
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = unsaved_.begin(); code == SQLITE_OK && it != unsaved_.end(); ++it) {
        const Entry& entry = it->second;
        bindText(upsert_, 1, entry.key);
        bindText(upsert_, 2, typeName(entry.type));
        if (entry.type == Type::String)
            bindText(upsert_, 3, entry.text);
        else
            sqlite3_bind_int64(upsert_, 3, entry.number);
        code = sqlite3_step(upsert_) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        diskFull_ = (code & 0xFF) == SQLITE_FULL;
        return false;
    }
    if (writeTraceFd() >= 0 && access_ == Access::Writable) {
        for (const auto& [key, entry] : unsaved_)
            traceLine(traceBegin(key, entry.type, entry.number, entry.text) + "D\n");
    }
    logInfo("store " + path_ + ": the file takes writes again; " + std::to_string(unsaved_.size()) +
            " kept changes written");
    unsaved_.clear();
    diskFull_ = false;
    return true;
}

bool UserDefaults::diskFull() const {
    return (diskFull_ && !unsaved_.empty()) || fullDiskAtOpen_;
}

void UserDefaults::retryUnsavedWrites() {
    if (!unsaved_.empty()) writeUnsaved();
}

void UserDefaults::flush() {
    retryUnsavedWrites();
    if (!db_ || access_ != Access::Writable) return;
    // With synchronous=NORMAL a completed checkpoint syncs the database file; TRUNCATE also empties the
    // journal.
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        logWarningOnce("store " + path_ + ": flush failed (" + sqlite3_errmsg(db_) + ")");
        return;
    }
    storeFiles::syncDirectoryOf(path_);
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
        if (unsaved_.count(key)) continue;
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
    if (unsaved_.empty()) return entries;
    for (const auto& [key, entry] : unsaved_) entries.push_back(entry);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

bool UserDefaults::backupTo(const std::string& target) const {
    if (!db_) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // Written beside the target and renamed over it, so a backup is never half a file.
    const std::string partial = target + ".partial";
    storeFiles::removeWithJournals(partial);
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(partial.c_str(), &copy,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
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
        // Nothing of a copy that failed stays behind: neither the file nor the journals it began.
        storeFiles::removeWithJournals(partial);
        logWarning("store " + path_ + ": cannot copy to " + target + " (" +
                   (code != SQLITE_OK ? problem : ec.message()) + ")");
        return false;
    }
    return true;
}

std::string UserDefaults::keepCopy(const std::string& label) const {
    if (path_.empty() || access_ != Access::Writable) {
        logWarning("store " + (path_.empty() ? std::string("in memory") : path_) + ": no copy can be kept (" +
                   label + ")");
        return {};
    }
    std::error_code ec;
    std::string target;
    for (int n = 1; target.empty() || std::filesystem::exists(std::filesystem::symlink_status(target, ec));
         ++n)
        target = path_ + "." + label + "-" + std::to_string(n);
    return backupTo(target) ? target : std::string();
}

bool UserDefaults::rotateBackups(int backups) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The new copy is complete before any older one moves: a full disk or a kill never costs the ring one.
    const std::string fresh = path_ + ".backup-new";
    if (!backupTo(fresh)) return false;
    // Each rename replaces the next name at once, so at every moment the ring holds as many copies as before.
    for (int n = backups - 1; n >= 1; --n) {
        if (fs::exists(fs::symlink_status(backupPath(path_, n), ec)))
            fs::rename(backupPath(path_, n), backupPath(path_, n + 1), ec);
    }
    fs::rename(fresh, backupPath(path_, 1), ec);
    if (ec) {
        logWarning("store " + path_ + ": cannot put the new backup in front (" + ec.message() + ")");
        return false;
    }
    changedSinceBackup_ = false;
    return true;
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
