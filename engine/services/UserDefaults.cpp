/*
 * Turns the typed getters and setters into calls on one Entry form, which the back end's lookUp,
 * write and writeMany read and store. Setters meet in set, which writes at once or, while a Batch
 * lives, collects values in batch_; getters ask batch_ first, so a value reads back before it is
 * saved. The outermost Batch hands its collection to setMany when it ends. A single slot holds the
 * process-wide store, and opening another one closes the previous one first.
 */
#include "engine/services/UserDefaults.h"

#include <limits>
#include <map>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

// What every store shares, wherever it keeps its values: the typed getters and setters, the dump and the
// process-wide store.
namespace engine {
namespace {

// Both directions of the name lookup use this table. The browser store saves these names in front
// of its values ("int:200"), so renaming one makes values already saved unreadable.
constexpr std::pair<UserDefaults::Type, std::string_view> kTypeNames[] = {
    {UserDefaults::Type::Int, "int"},
    {UserDefaults::Type::Bool, "bool"},
    {UserDefaults::Type::String, "string"}};

// A function-local static is built on first use, so the slot exists however early another file's
// initializer asks for it.
std::unique_ptr<UserDefaults>& sharedSlot() {
    static std::unique_ptr<UserDefaults> store;
    return store;
}

}  // namespace

std::int32_t UserDefaults::getInt(std::string_view key) const {
    const std::int64_t number = getInt64(key);
    // Checked before the cast, which would otherwise wrap: 3000000000 would read as -1294967296
    // instead of 0.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        warnOnce(key, "holds " + std::to_string(number) + ", outside the 32-bit range; reading 0");
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

std::int64_t UserDefaults::getInt64(std::string_view key) const {
    std::optional<Entry> entry;
    // The store is asked only when the batch has no value for the key. A batched value of another
    // type ends the search with an empty entry, so the older saved value doesn't show through.
    if (!inBatch(key, Type::Int, entry)) entry = lookUp(key, Type::Int);
    return entry ? entry->number : 0;
}

bool UserDefaults::getBool(std::string_view key) const {
    std::optional<Entry> entry;
    if (!inBatch(key, Type::Bool, entry)) entry = lookUp(key, Type::Bool);
    return entry && entry->number != 0;
}

std::string UserDefaults::getString(std::string_view key) const {
    std::optional<Entry> entry;
    if (!inBatch(key, Type::String, entry)) entry = lookUp(key, Type::String);
    // The entry is this call's own copy, so moving its text out leaves the batch untouched.
    return entry ? std::move(entry->text) : std::string();
}

void UserDefaults::setInt(std::string_view key, std::int32_t value) {
    set(key, Type::Int, value, {});
}

void UserDefaults::setInt64(std::string_view key, std::int64_t value) {
    set(key, Type::Int, value, {});
}

void UserDefaults::setBool(std::string_view key, bool value) {
    set(key, Type::Bool, value ? 1 : 0, {});
}

void UserDefaults::setString(std::string_view key, std::string_view value) {
    set(key, Type::String, 0, value);
}

void UserDefaults::set(std::string_view key, Type type, std::int64_t number, std::string_view text) {
    if (batchDepth_ == 0) {
        write(key, type, number, text);
        return;
    }
    // Key and text are copied because the caller's views may be gone by the time the batch is
    // written.
    Entry entry{std::string(key), type, number, std::string(text)};
    batch_.insert_or_assign(entry.key, std::move(entry));
}

bool UserDefaults::inBatch(std::string_view key, Type expected, std::optional<Entry>& found) const {
    const auto it = batch_.find(key);
    if (it == batch_.end()) return false;
    if (it->second.type == expected) {
        found = it->second;
    } else {
        warnOnce(key, "holds " + std::string(typeName(it->second.type)) + ", read as " +
                          std::string(typeName(expected)) + "; reading the empty value");
        found.reset();
    }
    // True even on a type mismatch: the pending value will replace the saved one, whatever its
    // type.
    return true;
}

void UserDefaults::setMany(const std::vector<Entry>& entries) {
    if (entries.empty()) return;
    // Inside a batch the entries join it and are written with the rest when the outermost Batch
    // ends.
    if (batchDepth_ > 0) {
        for (const Entry& entry : entries) batch_.insert_or_assign(entry.key, entry);
        return;
    }
    // The newest value of a key given twice, as separate writes would leave it.
    std::map<std::string, Entry, std::less<>> newest;
    for (const Entry& entry : entries) newest.insert_or_assign(entry.key, entry);
    std::vector<Entry> distinct;
    distinct.reserve(newest.size());
    // Leaves in key order: a=1, b=2, a=3 becomes a=3, b=2.
    for (auto& [key, entry] : newest) distinct.push_back(std::move(entry));
    writeMany(std::move(distinct));
}

UserDefaults::Batch::Batch(UserDefaults& store) : store_(store) {
    ++store_.batchDepth_;
}

UserDefaults::Batch::~Batch() {
    // With two nested batches the inner one takes the depth from 2 to 1 and returns; the outer one
    // reaches 0 and writes. The depth must be 0 before setMany runs, or the entries would go back
    // into batch_.
    if (--store_.batchDepth_ > 0) return;
    std::vector<Entry> entries;
    entries.reserve(store_.batch_.size());
    for (auto& [key, entry] : store_.batch_) entries.push_back(std::move(entry));
    // The texts have been moved out, so entries left here would hide the saved values from later
    // reads.
    store_.batch_.clear();
    store_.setMany(entries);
}

std::string UserDefaults::allEntriesJson() const {
    return entriesJson(allEntries());
}

std::string UserDefaults::entriesJson(const std::vector<Entry>& entries) {
    std::string json = "{";
    bool first = true;
    for (const Entry& entry : entries) {
        // No entries give "{}".
        json += first ? "" : ", ";
        first = false;
        json +=
            jsonQuoted(entry.key) + ": {\"type\": \"" + std::string(typeName(entry.type)) + "\", \"value\": ";
        switch (entry.type) {
            case Type::Int:
                json += std::to_string(entry.number);
                break;
            case Type::Bool:
                json += entry.number ? "true" : "false";
                break;
            case Type::String:
                json += jsonQuoted(entry.text);
                break;
        }
        json += "}";
    }
    return json + "}";
}

std::string UserDefaults::backupPath(const std::string& path, int n) {
    return path + ".backup-" + std::to_string(n);
}

void UserDefaults::warnOnce(std::string_view key, const std::string& problem) const {
    const std::string where = path_.empty() ? std::string("in memory") : path_;
    logWarningOnce("store " + where + ": key '" + std::string(key) + "' " + problem);
}

std::string_view UserDefaults::typeName(Type type) {
    for (const auto& [candidate, name] : kTypeNames) {
        if (candidate == type) return name;
    }
    return {};
}

std::optional<UserDefaults::Type> UserDefaults::typeFromName(std::string_view name) {
    for (const auto& [type, candidate] : kTypeNames) {
        if (candidate == name) return type;
    }
    return std::nullopt;
}

UserDefaults& UserDefaults::openShared(const std::string& path, int backups) {
    // The old store is flushed and destroyed before the new one opens, so references from earlier
    // calls to shared() are no longer valid.
    closeShared();
    sharedSlot() = open(path, backups);
    return *sharedSlot();
}

UserDefaults& UserDefaults::openSharedInMemory() {
    closeShared();
    sharedSlot() = openInMemory();
    return *sharedSlot();
}

UserDefaults& UserDefaults::shared() {
    if (!sharedSlot()) {
        logError("the saved store is used before it is opened; what is written now is lost");
        // Filling the slot keeps later calls from logging the error again until closeShared
        // empties it.
        sharedSlot() = openInMemory();
    }
    return *sharedSlot();
}

void UserDefaults::closeShared() {
    // Does nothing when no store is open, so closing twice is harmless.
    if (sharedSlot()) sharedSlot()->flush();
    sharedSlot().reset();
}

}  // namespace engine
