// The store in the browser: each key is one item of the page's storage, "ostrena:<key>", holding its type
// and value as "<type>:<value>" ("int:200", "bool:1", "string:recipi1"). Values are read once at opening
// and every write goes straight through, so it lasts when the setter returns. A value of an unknown type, or
// one that is not what its type says, reads as the SQLite store reads it: empty, logged once. The browser
// keeps the page's storage itself, so there is no ring of backups; a copy kept aside is a second set of
// items under its own prefix.
#include <charconv>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStorage.h"
#include "engine/services/UserDefaults.h"

namespace engine {

struct UserDefaults::BrowserValues {
    // Written through to the page's storage; false for a store that lives in memory only.
    bool persistent = false;
    // Key -> "<type>:<value>", as stored.
    std::map<std::string, std::string, std::less<>> items;
    // Keys whose last value the page's storage refused (full): kept here and tried again with every write.
    std::set<std::string, std::less<>> unwritten;
    // Some write has failed since the storage last kept everything.
    bool failing = false;
};

namespace {
constexpr std::string_view kKeyPrefix = "ostrena:";

// "ostrena.<label>-": each copy kept aside is a set of items "ostrena.<label>-<n>:<key>".
std::string copyPrefix(const std::string& label) {
    return std::string(kKeyPrefix.substr(0, kKeyPrefix.size() - 1)) + "." + label + "-";
}

// The numbers n of the copies "<prefix><n>:..." the page's storage holds.
std::set<long long> copyNumbers(const std::string& prefix) {
    std::set<long long> numbers;
    for (const auto& [key, value] : keyValueStorage::entries(prefix)) {
        const std::string_view rest = std::string_view(key).substr(prefix.size());
        long long n = 0;
        const auto [stop, problem] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (problem == std::errc() && stop != rest.data() && stop != rest.data() + rest.size() &&
            *stop == ':')
            numbers.insert(n);
    }
    return numbers;
}

// The label of the copy of the save an import keeps; only the newest such copy stays, so imports do not
// fill the page's few megabytes.
const std::string kImportCopyLabel = "before-import";

// Removes every copy under label but the one under newest (a prefix keepCopy returned).
void dropOlderCopies(const std::string& label, const std::string& newest) {
    const std::string base = copyPrefix(label);
    for (long long n : copyNumbers(base)) {
        const std::string prefix = base + std::to_string(n) + ":";
        if (prefix == newest) continue;
        std::string error;
        if (!keyValueStorage::replaceAll(prefix, {}, error))
            logWarning("store: cannot remove the older copy " + prefix + " (" + error + ")");
    }
}

struct Stored {
    std::string_view type;
    std::string_view value;
};

Stored split(std::string_view item) {
    const size_t colon = item.find(':');
    if (colon == std::string_view::npos) return {item, {}};
    return {item.substr(0, colon), item.substr(colon + 1)};
}
}  // namespace

std::unique_ptr<UserDefaults> UserDefaults::open(const std::string& path, int) {
    if (!keyValueStorage::available()) {
        logError("store " + path +
                 ": the browser keeps no storage for this page; values are kept in memory "
                 "for this visit");
        return openInMemory();
    }
    std::unique_ptr<UserDefaults> store(new UserDefaults());
    store->path_ = path;
    store->browser_ = {new BrowserValues{true, {}}, [](BrowserValues* values) { delete values; }};
    for (auto& [key, value] : keyValueStorage::entries(kKeyPrefix)) {
        if (value)
            store->browser_->items.emplace(key.substr(kKeyPrefix.size()), std::move(*value));
        else
            // As the SQLite store reads a value it cannot decode: absent, said once.
            store->warnOnce(key.substr(kKeyPrefix.size()),
                            "holds no text (a NUL or half of a UTF-16 pair); reading the empty value");
    }
    return store;
}

std::unique_ptr<UserDefaults> UserDefaults::openInMemory() {
    std::unique_ptr<UserDefaults> store(new UserDefaults());
    store->browser_ = {new BrowserValues{false, {}}, [](BrowserValues* values) { delete values; }};
    return store;
}

UserDefaults::~UserDefaults() = default;

std::optional<UserDefaults::Entry> UserDefaults::lookUp(std::string_view key, Type expected) const {
    const auto it = browser_->items.find(key);
    if (it == browser_->items.end()) return std::nullopt;
    const Stored stored = split(it->second);
    if (stored.type != typeName(expected)) {
        warnOnce(key, "holds " + std::string(stored.type) + ", read as " + std::string(typeName(expected)) +
                          "; reading the empty value");
        return std::nullopt;
    }
    if (expected == Type::String) return Entry{{}, expected, 0, std::string(stored.value)};
    std::int64_t number = 0;
    const char* end = stored.value.data() + stored.value.size();
    const auto [stop, problem] = std::from_chars(stored.value.data(), end, number);
    // Past 64 bits a value is not a whole number the SQLite store could hold either.
    if (stored.value.empty() || problem != std::errc() || stop != end) {
        warnOnce(key, "holds a " + std::string(typeName(expected)) + " that is not a number; reading 0");
        return std::nullopt;
    }
    return Entry{{}, expected, number, {}};
}

void UserDefaults::write(std::string_view key, Type type, std::int64_t number, std::string_view text) {
    writeMany({Entry{std::string(key), type, number, std::string(text)}});
}

void UserDefaults::writeMany(std::vector<Entry> entries) {
    for (Entry& entry : entries) {
        std::string item(typeName(entry.type));
        item += ':';
        item += entry.type == Type::String ? entry.text : std::to_string(entry.number);
        browser_->items.insert_or_assign(entry.key, std::move(item));
        if (browser_->persistent) browser_->unwritten.insert(std::move(entry.key));
    }
    if (!browser_->persistent) return;
    // What a full storage refused before goes with these, all in one pass, so values set together (and
    // kept back together) never reach the page's storage half.
    std::vector<std::pair<std::string, std::string>> items;
    for (const std::string& key : browser_->unwritten)
        items.emplace_back(std::string(kKeyPrefix) + key, browser_->items.find(key)->second);
    std::string error;
    if (keyValueStorage::writeAll(items, error)) {
        browser_->unwritten.clear();
    } else {
        for (const std::string& key : browser_->unwritten)
            warnOnce(key,
                     "cannot be written (" + error + "); kept for this visit and written when there is room");
    }
    browser_->failing = !browser_->unwritten.empty();
}

void UserDefaults::flush() {
    // Every write is already the browser's to keep.
}

std::vector<UserDefaults::Entry> UserDefaults::allEntries() const {
    std::vector<Entry> entries;
    for (const auto& [key, item] : browser_->items) {
        const Stored stored = split(item);
        const auto type = typeFromName(stored.type);
        // Read through the typed getters so the dump shows exactly what the game would read.
        if (!type) {
            warnOnce(key, "has the unknown type '" + std::string(stored.type) + "'");
        } else if (*type == Type::String) {
            entries.push_back(Entry{key, *type, 0, getString(key)});
        } else {
            entries.push_back(Entry{key, *type, *type == Type::Int ? getInt64(key) : getBool(key), {}});
        }
    }
    return entries;
}

bool UserDefaults::backupTo(const std::string& target) const {
    logWarning("store " + path_ + ": the page's storage keeps no copy at " + target);
    return false;
}

std::string UserDefaults::keepCopy(const std::string& label) const {
    if (!browser_->persistent) {
        logWarning("store in memory: no copy can be kept (" + label + ")");
        return {};
    }
    // A number after every copy already kept, so the highest number is always the newest copy.
    const std::string base = copyPrefix(label);
    const std::set<long long> numbers = copyNumbers(base);
    const std::string prefix = base + std::to_string(numbers.empty() ? 1 : *numbers.rbegin() + 1) + ":";
    for (const auto& [key, item] : browser_->items) {
        std::string error;
        if (!keyValueStorage::write(prefix + key, item, error)) {
            logWarning("store " + path_ + ": cannot keep a copy under " + prefix + " (" + error + ")");
            // Half a copy is no copy: it would only take the room the next one needs.
            keyValueStorage::replaceAll(prefix, {}, error);
            return {};
        }
    }
    return prefix;
}

bool UserDefaults::rotateBackups(int) const {
    return true;
}

bool UserDefaults::replaceAll(const std::vector<Entry>& entries) {
    std::map<std::string, std::string, std::less<>> items;
    for (const Entry& entry : entries) {
        std::string item(typeName(entry.type));
        item += ':';
        item += entry.type == Type::String ? entry.text : std::to_string(entry.number);
        items.insert_or_assign(entry.key, std::move(item));
    }
    if (browser_->persistent) {
        // The save as it stood, under its own prefix, before a single key changes.
        const std::string kept = keepCopy(kImportCopyLabel);
        if (kept.empty()) {
            logWarning("store " + path_ + ": no copy of the save could be kept; nothing was replaced");
            return false;
        }
        std::vector<std::pair<std::string, std::string>> stored;
        for (const auto& [key, item] : items) stored.emplace_back(std::string(kKeyPrefix) + key, item);
        std::string error;
        if (!keyValueStorage::replaceAll(kKeyPrefix, stored, error)) {
            logWarning("store " + path_ + ": replacing every key failed (" + error +
                       "); the save is unchanged");
            return false;
        }
        dropOlderCopies(kImportCopyLabel, kept);
    }
    browser_->items = std::move(items);
    return true;
}

// Each write goes straight to the page's storage; none is kept back to retry.
void UserDefaults::retryUnsavedWrites() {}

bool UserDefaults::diskFull() const {
    return browser_ && browser_->failing;
}

}  // namespace engine
