/*
 * Moves, checks and copies the files that make up a SQLite store, and keeps no state between
 * calls. A store that cannot be used is renamed out of the way first; restoreNewestBackup then
 * walks the backups from number 1, tests each one read-only, and brings the first good one in
 * through a synced partial file, a rename and a directory sync. copyWithJournal and removeCopy
 * form a pair: the path the first returns is what the second must be given. File-system failures
 * come back as results or are ignored, not thrown.
 */
#include "engine/services/UserDefaultsSqliteFiles.h"

#include <fcntl.h>  // Required for: open() of the store's directory to sync it, AT_EACCESS
#include <sqlite3.h>
#include <unistd.h>  // Required for: fsync(), close(), faccessat()

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/UserDefaults.h"

namespace engine::storeFiles {
namespace {
namespace fs = std::filesystem;

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    // Sixteen characters for a four-digit year, well inside the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
}

// A free "<path>.corrupt-<time>[-n]" name.
std::string asideName(const std::string& path) {
    std::error_code ec;
    const std::string base = path + ".corrupt-" + utcStamp();
    std::string target = base;
    // symlink_status looks at the name itself, so a dangling link also counts as taken. Moves
    // within the same second get base, then base-2, then base-3.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    return target;
}

std::string kindOf(const fs::path& path, fs::file_status status) {
    std::error_code ec;
    switch (status.type()) {
        case fs::file_type::symlink: {
            // Reads the link's own text without following it, so a dangling link still tells its
            // target.
            const fs::path target = fs::read_symlink(path, ec);
            return "a symbolic link to " + (ec ? std::string("somewhere unknown") : target.string());
        }
        case fs::file_type::directory:
            return "a directory";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

// SQLite leaves -wal and -shm in write-ahead mode and -journal in rollback mode.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// Copies a regular file to a new one, synced, following no link at either end. readFailed says whether a
// failure came from the file copied rather than from where the copy goes.
std::error_code copyRegularFile(const std::string& from, const std::string& to, bool& readFailed) {
    const auto failure = [] { return std::error_code(errno, std::generic_category()); };
    // Set before the open, so a source that cannot be opened counts as a read failure, and cleared
    // after it, so failures on the destination do not.
    readFailed = true;
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return failure();
    readFailed = false;
    // O_EXCL makes anything already at the destination an error, which is why restoreNewestBackup
    // removes an old partial first.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        // Taken before close(), which may change errno.
        const std::error_code ec = failure();
        ::close(in);
        return ec;
    }
    std::error_code ec;
    char buffer[1 << 16];
    for (ssize_t n; !ec && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            ec = failure();
            readFailed = true;
            break;
        }
        // write() may take fewer bytes than asked: with n at 65536 and 40000 written, the next
        // turn sends the other 25536 from offset 40000.
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (written < 0) {
                ec = failure();
                break;
            }
            done += written;
        }
    }
    // A disk error may first show at fsync or close, so both can fail the copy; the earliest error
    // is the one returned.
    if (!ec && ::fsync(out) != 0) ec = failure();
    ::close(in);
    if (::close(out) != 0 && !ec) ec = failure();
    return ec;
}
}  // namespace

std::string moveAside(const std::string& path) {
    std::error_code ec;
    const std::string target = asideName(path);
    // The store goes first: if it cannot be moved, its journals stay beside it, still matching.
    fs::rename(path, target, ec);
    if (ec) return {};
    // A journal left beside a new, empty store would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        // SQLite finds a journal by the database name plus suffix, so the new name must carry the
        // same suffix.
        if (fs::exists(fs::symlink_status(path + suffix, ec))) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

bool setAsideIfOdd(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // A missing path, or one whose status cannot be read, gives false just as a regular file does.
    if (!fs::exists(status) || fs::is_regular_file(status)) return false;
    // Worked out before the rename, while a link can still be read at its old path.
    const std::string kind = kindOf(path, status);
    const std::string target = asideName(path);
    fs::rename(path, target, ec);
    if (ec) {
        logError("store " + path + ": is " + kind + ", not a regular file, and cannot be moved aside (" +
                 ec.message() + "); it is not opened");
        // True although nothing moved: the odd file still stands at path, and the caller must not
        // open it.
        return true;
    }
    logWarning("store " + path + ": is " + kind + ", not a regular file; kept as " + target +
               ", it is not opened");
    return true;
}

bool isGoodBackup(const std::string& path) {
    std::error_code ec;
    // SQLite accepts a zero-length file as an empty database, so size is checked before opening.
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) || fs::file_size(path, ec) == 0) return false;
    sqlite3* db = nullptr;
    bool good =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
    // The first row of quick_check must read "ok". The count gives a row even for an empty table,
    // but cannot be prepared when entries is missing.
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
    // Needed after a failed open too, since SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return good;
}

Restore restoreNewestBackup(const std::string& path, int backups) {
    const std::string partial = path + ".restoring";
    // With no backups, or none that pass, both fields of the result stay empty.
    for (int n = 1; n <= backups; ++n) {
        const std::string candidate = UserDefaults::backupPath(path, n);
        if (!isGoodBackup(candidate)) continue;
        std::error_code ec;
        // A copy cut short (a full disk, a kill) never takes the store's name.
        fs::remove(partial, ec);
        bool readFailed = false;
        ec = copyRegularFile(candidate, partial, readFailed);
        // Both names share a directory, so the rename swaps the file in whole. If it fails,
        // readFailed is still false and the search stops as for a failed write.
        if (!ec) fs::rename(partial, path, ec);
        if (!ec) {
            // The contents were synced by copyRegularFile; this makes the new name last as well.
            syncDirectoryOf(path);
            return {candidate, {}};
        }
        logWarning("store " + path + ": cannot restore " + candidate + " (" + ec.message() + ")");
        fs::remove(partial, ec);
        // Room may come back before an older copy is tried, and that copy would lose the play since.
        if (!readFailed) return {{}, candidate};
    }
    return {};
}

void removeWithJournals(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // A missing file is no error to fs::remove, and one failed removal does not stop the next.
    for (const char* suffix : kJournalSuffixes) fs::remove(path + suffix, ec);
}

void syncDirectoryOf(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    // A bare file name has an empty parent path, which means the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string copyWithJournal(const std::string& path) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "ostrena-save-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name from here on.
    if (ec || !::mkdtemp(pattern.data())) return {};
    const std::string copy = pattern + "/" + fs::path(path).filename().string();
    fs::copy_file(path, copy, ec);
    if (!ec && fs::is_regular_file(fs::symlink_status(path + "-wal", ec)))
        fs::copy_file(path + "-wal", copy + "-wal", ec);
    if (ec) {
        fs::remove_all(pattern, ec);
        return {};
    }
    return copy;
}

// Deletes the whole parent directory of its argument, so passing the store's own path would delete
// the save's directory.
void removeCopy(const std::string& copy) {
    std::error_code ec;
    fs::remove_all(fs::path(copy).parent_path(), ec);
}

// AT_EACCESS asks with the effective user and group, the ones open() is judged by.
bool isWritable(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, dir.empty() ? "." : dir.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace engine::storeFiles
