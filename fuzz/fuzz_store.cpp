// The store's value decoding on any rows a damaged or hand-edited save can hold: each input line is one
// row, "key<TAB>type<TAB>kind<TAB>value" with kind i (integer), r (real), t (text), b (blob) or n (null).
// Opening the store, reading every key as each type and dumping it all must never crash.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/UserDefaults.h"

namespace {

// Cuts at the first three tabs only, so the fourth field is the rest of the line, tabs included:
// "k<TAB>string<TAB>t<TAB>a<TAB>b" gives the value "a<TAB>b". A line with fewer tabs gives fewer
// fields, and an empty line gives one empty field.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t tab; out.size() < 3 && (tab = line.find('\t')) != std::string_view::npos;) {
        out.push_back(line.substr(0, tab));
        line = line.substr(tab + 1);
    }
    out.push_back(line);
    return out;
}

void writeRows(const std::string& path, std::string_view text) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    // One transaction without syncs keeps each run cheap; the file is scratch and is deleted at
    // the end of the run.
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    // The value column has no declared type, so SQLite keeps each value in the class it was bound
    // as. That lets a row typed "int" really hold text, a real, a blob or null.
    sqlite3_exec(
        db, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::vector<std::string_view> f = fields(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only the first letter of the kind is looked at later, so it must not be empty. An empty
        // value is kept.
        if (f.size() < 4 || f[2].empty()) continue;
        sqlite3_bind_text(insert, 1, f[0].data(), static_cast<int>(f[0].size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, f[1].data(), static_cast<int>(f[1].size()), SQLITE_TRANSIENT);
        // strtoll and strtod need a terminating NUL, which a view into the input lacks. Text that
        // is no number gives 0, and an integer past 64 bits is clamped to the nearest limit.
        const std::string value(f[3]);
        switch (f[2][0]) {
            case 'i':
                sqlite3_bind_int64(insert, 3, std::strtoll(value.c_str(), nullptr, 10));
                break;
            case 'r':
                sqlite3_bind_double(insert, 3, std::strtod(value.c_str(), nullptr));
                break;
            case 'b':
                sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
                break;
            case 'n':
                sqlite3_bind_null(insert, 3);
                break;
            default:
                sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        // A repeated key replaces the earlier row, so the last line wins. Reset keeps the old
        // bindings, but each row binds all three again.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once per process; the process id keeps parallel fuzzers off each other's file.
    static const std::string path = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        // Memory-backed when the machine has it: the store syncs as a real save does.
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/ostrena-fuzz-store-" + std::to_string(getpid()) + ".sqlite";
    }();
    // A run that crashed leaves its files behind, and an old journal must not meet the new
    // database.
    for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());
    writeRows(path, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        // The inner block destroys the store, closing its database, before the files are unlinked
        // below.
        auto store = engine::UserDefaults::open(path);
        for (const auto& entry : store->allEntries()) {
            (void)store->getInt(entry.key);
            (void)store->getInt64(entry.key);
            (void)store->getBool(entry.key);
            (void)store->getString(entry.key);
        }
        (void)store->allEntriesJson();
    }
    for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());
    return 0;
}
