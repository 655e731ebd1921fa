/*
 * Turns a key into display text in the language of the device. The first lookup finds the table
 * empty and lets loadTable read the strings file through parseStrings; later lookups are served
 * from memory until reset empties the table, after which the next one reads the file again. A key
 * that is not found gives the caller's fallback.
 */
#include "Localize.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

namespace {

constexpr const char* kStringsFile = "Localizable.strings";
constexpr const char* kJapaneseDirectory = "ja.lproj";
constexpr const char* kBaseDirectory = "Base.lproj";

using Table = std::map<std::string, std::string, std::less<>>;

// Filled once per process by the first call that can read the file.
Table& table() {
    // A static inside the function is built at the first call, so a lookup made during static
    // initialisation elsewhere still finds a table.
    static Table strings;
    return strings;
}

std::string_view stripFront(std::string_view text, std::string_view characters) {
    const size_t start = text.find_first_not_of(characters);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view stripBack(std::string_view text, std::string_view characters) {
    const size_t end = text.find_last_not_of(characters);
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

void loadTable() {
    // The language directory sits inside the asset directory, so the search paths find it.
    const char* directory = Localize::languageDirectory(engine::DeviceInfo::languageCode());
    const std::string path =
        engine::FileUtils::fullPathForFilename(std::string(directory) + "/" + kStringsFile);
    // The table stays empty, so the next lookup tries again.
    if (path.empty()) return;
    if (auto content = engine::FileUtils::readText(path)) Localize::parseStrings(*content, table());
    if (table().empty()) engine::logWarningOnce(std::string("Localize: no entries in ") + path);
}

}  // namespace

const char* Localize::languageDirectory(std::string_view languageCode) {
    return languageCode == "ja" ? kJapaneseDirectory : kBaseDirectory;
}

bool Localize::japaneseDevice() {
    // The view makes this compare characters; two plain pointers would be compared by address.
    return std::string_view(languageDirectory(engine::DeviceInfo::languageCode())) == kJapaneseDirectory;
}

void Localize::parseStrings(std::string_view content, Table& strings) {
    while (!content.empty()) {
        const size_t lineEnd = content.find('\n');
        // On a last line without a line break lineEnd is npos, and substr then takes all that is
        // left.
        std::string_view line = content.substr(0, lineEnd);
        content = lineEnd == std::string_view::npos ? std::string_view{} : content.substr(lineEnd + 1);

        // The first "=" splits the line, so further ones stay in the value. Lines without one,
        // such as blank lines, are skipped.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // The character just before "=" is dropped: normally the space, otherwise the key's closing quote.
        std::string_view key = line.substr(0, equals == 0 ? 0 : equals - 1);
        // Traced on "ok" = "Yes"; the key part loses its quotes and leaves ok, and the value part
        // loses spaces, quotes and the semicolon and leaves Yes.
        key = stripBack(stripFront(key, " \""), " \"");
        const std::string_view value = stripBack(stripFront(line.substr(equals + 1), " \""), " \";");
        // When a key appears twice, the first entry is kept.
        strings.try_emplace(std::string(key), std::string(value));
    }
}

std::string Localize::LocalizedString(std::string_view key, std::string_view fallback) {
    // An empty table is the sign for "not loaded", so a file without entries is read again at each
    // lookup.
    if (table().empty()) loadTable();
    if (auto found = table().find(key); found != table().end()) return found->second;
    return std::string(fallback);
}

void Localize::reset() {
    table().clear();
}
