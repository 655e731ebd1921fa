/*
 * Looks texts up in a table kept for the whole process and loaded on demand. A lookup that finds
 * the table empty picks the language directory, parses its strings file and then searches; a key
 * still not found gives the caller's fallback. An empty table is therefore the mark for "not
 * loaded", which reset relies on to make the next lookup read again. Loading also logs damaged
 * lines and keys the chosen table lacks, and keeps the entries it could read.
 */
#include "Localize.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/services/DeviceInfo.h"

namespace {

constexpr const char* kStringsFile = "Localizable.strings";
constexpr const char* kJapaneseDirectory = "ja.lproj";
constexpr const char* kBaseDirectory = "Base.lproj";

using Table = std::map<std::string, std::string, std::less<>>;

// Filled once per process by the first call that can read the file.
Table& table() {
    static Table strings;
    return strings;
}

// The explicit empty result matters: substr with npos as its start would throw on a text made
// wholly of stripped characters.
std::string_view stripFront(std::string_view text, std::string_view characters) {
    const size_t start = text.find_first_not_of(characters);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view stripBack(std::string_view text, std::string_view characters) {
    const size_t end = text.find_last_not_of(characters);
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// An entry line as the tables write them: "key" = "value"; with blanks around.
bool isEntryLine(std::string_view line) {
    line = stripBack(stripFront(line, " \t\r"), " \t\r");
    const size_t equals = line.find('=');
    // The shortest line that passes is "k"=""; with 7 characters, of which the key part takes 3.
    // The ";" known to end the line also keeps the part after "=" from being empty when front is
    // called on it.
    return line.size() >= 7 && line.front() == '"' && line.back() == ';' &&
           equals != std::string_view::npos && stripBack(line.substr(0, equals), " \t").size() >= 3 &&
           stripBack(line.substr(0, equals), " \t").back() == '"' &&
           stripFront(line.substr(equals + 1), " \t").front() == '"' && line[line.size() - 2] == '"';
}

Table readTable(const std::string& path, Localize::StringsProblems* problems) {
    Table strings;
    if (auto content = engine::FileUtils::readText(path)) Localize::parseStrings(*content, strings, problems);
    return strings;
}

void loadTable() {
    // The language directory sits inside the asset directory, so the search paths find it.
    const char* directory = Localize::languageDirectory(engine::DeviceInfo::languageCode());
    const std::string path =
        engine::FileUtils::fullPathForFilename(std::string(directory) + "/" + kStringsFile);
    if (path.empty()) return;
    Localize::StringsProblems problems;
    table() = readTable(path, &problems);
    if (table().empty()) {
        engine::logWarningOnce(std::string("Localize: no entries in ") + path);
        return;
    }
    if (problems.badLines > 0)
        engine::logWarningOnce("Localize: " + path + ": " + std::to_string(problems.badLines) +
                               " damaged line(s), the first at line " +
                               std::to_string(problems.firstBadLine) + "; their texts show the defaults");
    if (std::string_view(directory) == kBaseDirectory) return;
    // A cut or partly lost table leaves keys the base table has: those show the English defaults.
    const std::string basePath =
        engine::FileUtils::fullPathForFilename(std::string(kBaseDirectory) + "/" + kStringsFile);
    if (basePath.empty()) return;
    int lacking = 0;
    std::string firstLacking;
    // The map returned by readTable lives as long as the loop. Every missing key is counted but
    // only the first is kept, first in key order since the map is sorted.
    for (const auto& [key, value] : readTable(basePath, nullptr))
        if (!table().contains(key) && lacking++ == 0) firstLacking = key;
    if (lacking > 0)
        engine::logWarningOnce("Localize: " + path + " lacks " + std::to_string(lacking) + " key(s) of " +
                               basePath + " (the first \"" + firstLacking +
                               "\"); those show the English defaults");
}

}  // namespace

// Only the exact code "ja" gives the Japanese table; "en", "fr" or an empty code reads the base
// one.
const char* Localize::languageDirectory(std::string_view languageCode) {
    return languageCode == "ja" ? kJapaneseDirectory : kBaseDirectory;
}

bool Localize::japaneseDevice() {
    return std::string_view(languageDirectory(engine::DeviceInfo::languageCode())) == kJapaneseDirectory;
}

void Localize::parseStrings(std::string_view content, Table& strings, StringsProblems* problems) {
    int lineNumber = 0;
    bool inComment = false;
    while (!content.empty()) {
        const size_t lineEnd = content.find('\n');
        std::string_view line = content.substr(0, lineEnd);
        content = lineEnd == std::string_view::npos ? std::string_view{} : content.substr(lineEnd + 1);
        ++lineNumber;
        // These checks only count: a line found bad still goes on to the parsing below. When no
        // problems are asked for, as in the base table's read, they are skipped.
        if (problems) {
            const std::string_view bare = stripFront(line, " \t\r");
            const bool comment = inComment || bare.starts_with("/*") || bare.starts_with("//");
            if (bare.starts_with("/*") || inComment) inComment = line.find("*/") == std::string_view::npos;
            if ((!bare.empty() && !comment && !isEntryLine(line)) || !engine::isUtf8(line)) {
                if (problems->badLines++ == 0) problems->firstBadLine = lineNumber;
            }
        }

        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // The character just before "=" is dropped: normally the space, otherwise the key's closing quote.
        std::string_view key = line.substr(0, equals == 0 ? 0 : equals - 1);
        // From "nobutton" = "no.png"; the key part loses its quotes, and the value loses the
        // leading blank and quote and the closing quote and semicolon, leaving nobutton and
        // no.png.
        key = stripBack(stripFront(key, " \""), " \"");
        const std::string_view value = stripBack(stripFront(line.substr(equals + 1), " \""), " \";");
        strings.try_emplace(std::string(key), std::string(value));
    }
}

std::string Localize::LocalizedString(std::string_view key, std::string_view fallback) {
    if (table().empty()) loadTable();
    if (auto found = table().find(key); found != table().end()) return found->second;
    return std::string(fallback);
}

// A new language has to be in force before the next lookup, since that one loads the table for the
// code it finds.
void Localize::reset() {
    table().clear();
}
