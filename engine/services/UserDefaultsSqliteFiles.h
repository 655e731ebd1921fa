#pragma once
// The files around the SQLite store: what is kept aside, the backups that can stand in for it, and the
// checks that only regular files inside the save's directory are ever opened.
#include <string>

namespace engine::storeFiles {

// Renames the store and its journal files to a free "<path>.corrupt-<time>" name; returns that name, or
// empty when the store itself could not be moved.
std::string moveAside(const std::string& path);

// Renames whatever stands at path that is not a regular file (a symbolic link, dangling or not, a
// directory, a device) to a free "<path>.corrupt-<time>", logged; such a file is never opened. True when
// something was set aside.
bool setAsideIfOdd(const std::string& path);

// A regular file (no symbolic link) that opens, passes its check and holds the store's table.
bool isGoodBackup(const std::string& path);

// What restoreNewestBackup did.
struct Restore {
    std::string from;  // the backup put in place of the store; empty when none was
    // A good backup that the save's directory would not take (a full disk): nothing older stands in for
    // it, so that it is still the newest when the next launch tries again.
    std::string refused;
};

// Puts the newest good backup of the ring in place of the store file (which must be gone), through a
// partial copy renamed over it once complete. A backup that fails its check, or cannot be read, gives way
// to the next older one; one that cannot be written beside the store stops the search.
Restore restoreNewestBackup(const std::string& path, int backups);

// Removes a partial SQLite file and the journals it may have left.
void removeWithJournals(const std::string& path);

// Syncs the directory so a newly created or renamed file is still listed after a power loss.
void syncDirectoryOf(const std::string& path);

// Copies the store at path and its journal, if any, into a new temporary directory and returns the copy's
// path; empty when it cannot. removeCopy removes the copy and its directory.
std::string copyWithJournal(const std::string& path);
void removeCopy(const std::string& copy);

// Whether the process may write the existing file at path and create files beside it.
bool isWritable(const std::string& path);

}  // namespace engine::storeFiles
